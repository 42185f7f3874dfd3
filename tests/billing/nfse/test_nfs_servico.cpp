/*
 * Drives one service object through generating, signing, validating, sending and reading the
 * reply, with no network: the request part records what it would send and hands back a prepared
 * reply. The fixture writes a key file and a small schema into one temporary folder, points the
 * installation settings and the municipality at it, then gives the service its request and reply
 * parts. Tests change the outcome through raw pointers to those two parts, which the service owns,
 * so the pointers hold only as long as that service. Failures are told apart by the stage and text
 * of the exception raised.
 */
#include "XMLValidate.h"
#include "kvArquivos.h"
#include "kvAssinaturaXML.h"
#include "kvServicosDados.h"
#include "nfs_tipo_servico.h"
#include "nfs_webs_certificado.h"

#include "CertificadosTeste.h"
#include "InstalacaoTeste.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString CRaiz = QStringLiteral("http://www.ginfes.com.br");
// Serves both as the schema's file name in the temporary folder and as the last step of the
// request's namespace. CRaiz, a slash and this must equal the targetNamespace that SetUp writes
// out literally, so the three change together.
const QString CCaminho = QStringLiteral("servico_teste_envio_v03.xsd");

// A municipality of the provider family: default namespace of the request, tipos, dsig.
class TMunicipioTeste : public INFSTipoMunicipio {
public:
    explicit TMunicipioTeste(QString psRaizSchema) : FsRaizSchema(std::move(psRaizSchema)) {}
    void SetAcessoInternet(const QString &, const QString &) override {}
    QString getRaizNameSpace() const override { return CRaiz; }
    QString getRaizSchema() const override { return FsRaizSchema; }
    QString getCaminhoNamespace() const override { return QString(); }
    QString getAtributosNameSpace(const INFSTipoServico_Envio &poEnvio) const override
    {
        return QStringLiteral("xmlns=\"%1/%2\" xmlns:tipos=\"%1/tipos_v03.xsd\" "
                              "xmlns:dsig=\"http://www.w3.org/2000/09/xmldsig#\" ")
            .arg(CRaiz, poEnvio.getCaminhoNameSpace());
    }
    std::shared_ptr<INFSServEnviaLoteRPS> createEnvioLoteRPS() override { return nullptr; }
    std::shared_ptr<INFSServConsultaSituacaoLoteRPS> createConsultaSituacaoLoteRps() override { return nullptr; }
    std::shared_ptr<INFSServCancelaNFSe> createCancelaNFSe() override { return nullptr; }
    std::shared_ptr<INFSServConsultaLoteRPS> createConsultaLoteRps() override { return nullptr; }

private:
    QString FsRaizSchema;
};

// A batch request whose sending hands back a prepared reply.
class TEnvioTeste : public TNFSTipoServico_Envio {
public:
    using TNFSTipoServico_Envio::TNFSTipoServico_Envio;
    // Written into NumeroLote, which the schema types as a non-negative integer: a word here keeps
    // the XML well formed but breaks validation.
    QString sNumero = QStringLiteral("7");
    QString sCnpj = QStringLiteral("11222333000181");
    QString sResposta;
    // One entry per EnviarXML call, so an empty list proves that nothing was sent.
    QStringList lEnviados;

protected:
    void SetVersao(int piValor) override
    {
        // The base goes first, so that whatever it gives these fields is replaced by the test's
        // values.
        TNFSTipoServico_Envio::SetVersao(piValor);
        FbDeveAssinar = true;
        FsNomeServico = QStringLiteral("EnviarLoteRpsEnvio");
        FsCaminhoNameSpace = CCaminho;
    }
    void GerarCorpo(QString &psId, QString &psCorpo) override
    {
        if (sCnpj.isEmpty())
            throw ExceptionCampoObrigatorio(QStringLiteral("Campo obrigatório: Cnpj"));
        // The identifier handed back carries the '#' of a reference URI, while the element's Id
        // does not; both must name the same L1 or the signature would refer to nothing.
        psId = QStringLiteral("#L1");
        psCorpo = QStringLiteral("<LoteRps Id=\"L1\"><NumeroLote>%1</NumeroLote><Cnpj>%2</Cnpj></LoteRps>")
                      .arg(sNumero, sCnpj);
    }
    QString EnviarXML() override
    {
        lEnviados << FsXML;
        return sResposta;
    }
};

class TRetornoTeste : public TNFSTipoServico_Retorno {
public:
    int iLeituras = 0;
    bool bFalha = false;

protected:
    void LerRetorno(_xmlDoc *) override
    {
        // Counted before the deliberate failure, so a reading that throws counts too.
        ++iLeituras;
        if (bFalha)
            throw std::runtime_error("Protocolo ilegível");
    }
};

class TMensagensTeste : public IkvMensagemErro {
public:
    QStringList lTextos;
    void MensagemErro(const QString &, const QString &, const QString &psTexto, const QString &) override
    {
        lTextos << psTexto;
    }
};

class TServico : public testing::Test {
protected:
    static void SetUpTestSuite() { SAutoridade = new TAutoridadeTeste; }
    static void TearDownTestSuite() { delete SAutoridade; }

    // Also called by hand between the cases of LeituraDaResposta, so it must bear repeating on one
    // fixture: it rewrites the files and puts a new service in place of the old one.
    void SetUp() override
    {
        const QString lsThumbprint =
            SAutoridade->GravaPKCS12(FPasta.filePath("empresa.p12"), {"Empresa", "11222333000181"}, "s");
        FInstalacao.Define("Certificados/Pasta", FPasta.path());
        // Must be the password the key file was written with above.
        FInstalacao.Define("Certificados/Senha", "s");
        // The library's thumbprint, typed in lower case.
        SetNFSEThumbprint(lsThumbprint.toLower());
        // The file is flushed and closed when this local goes out of scope, before a test body
        // reads the schema. The signature is accepted only after LoteRps, and its content is
        // skipped, so no signature schema has to be imported.
        QFile lSchema(FPasta.filePath(CCaminho));
        lSchema.open(QIODevice::WriteOnly);
        lSchema.write("<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' elementFormDefault='qualified' "
                      "targetNamespace='http://www.ginfes.com.br/servico_teste_envio_v03.xsd'>"
                      "<xs:element name='EnviarLoteRpsEnvio'><xs:complexType><xs:sequence>"
                      "<xs:element name='LoteRps'><xs:complexType><xs:sequence>"
                      "<xs:element name='NumeroLote' type='xs:nonNegativeInteger'/>"
                      "<xs:element name='Cnpj'><xs:simpleType><xs:restriction base='xs:string'>"
                      "<xs:length value='14'/></xs:restriction></xs:simpleType></xs:element>"
                      "</xs:sequence><xs:attribute name='Id' type='xs:ID'/></xs:complexType></xs:element>"
                      "<xs:any namespace='http://www.w3.org/2000/09/xmldsig#' processContents='skip' minOccurs='0'/>"
                      "</xs:sequence></xs:complexType></xs:element></xs:schema>");
        auto loEnvio = std::make_unique<TEnvioTeste>(std::make_shared<TMunicipioTeste>(FPasta.path()));
        auto loRetorno = std::make_unique<TRetornoTeste>();
        // Taken before the moves below, which leave both unique pointers empty.
        FpEnvio = loEnvio.get();
        FpRetorno = loRetorno.get();
        FoServico = std::make_shared<TNFSTipoServico>(std::move(loEnvio), std::move(loRetorno));
        FoServico->setVersaoXML(3);
        IkvMensagemErro::Instala(&FMensagens);
    }
    void TearDown() override
    {
        // FMensagens dies with the fixture, so the installed pointer must be withdrawn first.
        IkvMensagemErro::Instala(nullptr);
        SetNFSEThumbprint(QString());
    }
    // The exception of a run, with its stage.
    TNFSExceptionTipoServico Falha(bool pbValidar, bool pbEnviar)
    {
        try {
            FoServico->Enviar(true, true, pbValidar, pbEnviar, QString());
        } catch (const TNFSExceptionTipoServico &E) {
            return E;
        }
        // ADD_FAILURE does not stop the test; the empty exception returned next lets the caller go
        // on to its own checks.
        ADD_FAILURE() << "o serviço não falhou";
        return TNFSExceptionTipoServico(QString(), QString());
    }

    static inline TAutoridadeTeste *SAutoridade = nullptr;
    QTemporaryDir FPasta;
    TInstalacaoTeste FInstalacao;
    TMensagensTeste FMensagens;
    TEnvioTeste *FpEnvio = nullptr;
    TRetornoTeste *FpRetorno = nullptr;
    std::shared_ptr<INFSServico> FoServico;
};

// Generate and sign, not send: the signed document is kept, the reply part untouched.
TEST_F(TServico, GeraEAssinaSemEnviar)
{
    FoServico->Enviar(true, true, false, false, QString());
    const QString lsXML = FoServico->getXMLEnvio();
    EXPECT_TRUE(lsXML.contains("<EnviarLoteRpsEnvio xmlns=\"http://www.ginfes.com.br/servico_teste_envio_v03.xsd\""));
    const TkvVerificacaoXML lVerificacao = kvAssinaturaXML::Verifica(lsXML.toUtf8());
    EXPECT_TRUE(lVerificacao.bValida) << lVerificacao.sMotivo.toStdString() << lsXML.toStdString();
    // SetUp stored the thumbprint in lower case, yet the certificate was found; the verifier
    // reports it in upper case, hence the conversion.
    EXPECT_EQ(lVerificacao.sThumbprint, NFSEThumbprint().toUpper());
    // The signature is the root's last child.
    EXPECT_TRUE(lsXML.trimmed().endsWith("</dsig:Signature></EnviarLoteRpsEnvio>")) << lsXML.toStdString();
    EXPECT_TRUE(FpEnvio->lEnviados.isEmpty());
    EXPECT_TRUE(FoServico->getXMLRetorno().isEmpty());
    EXPECT_EQ(FpRetorno->iLeituras, 0);
}

// A ready document goes out as it is, though the sign flag is set.
TEST_F(TServico, DocumentoProntoVaiComoEsta)
{
    // Has neither namespace nor signature, so finding it unchanged in lEnviados shows that it was
    // neither generated again nor signed.
    const QString lsPronto = QStringLiteral("<EnviarLoteRpsEnvio><LoteRps Id=\"L9\"/></EnviarLoteRpsEnvio>");
    FpEnvio->sResposta = QStringLiteral("<Resposta/>");
    FoServico->Enviar(true, true, false, true, lsPronto);
    EXPECT_EQ(FpEnvio->lEnviados, QStringList{lsPronto});
    EXPECT_EQ(FoServico->getXMLEnvio(), lsPronto);
    EXPECT_EQ(FpRetorno->iLeituras, 1);
}

TEST_F(TServico, LeituraDaResposta)
{
    struct TCaso {
        const char *sCaso;
        QString sResposta;
        QString sMensagens;  // a pattern
        // Stays 0 when the reply yields messages: the service's own reader runs only for a reply
        // without them.
        int iLeituras;
    };
    const TCaso CCasos[] = {
        {"lista de duas mensagens, com prefixo",
         "<ns3:EnviarLoteRpsResposta xmlns:ns3=\"urn:r\"><ns3:ListaMensagemRetorno>"
         "<ns3:MensagemRetorno><ns3:Codigo>E160</ns3:Codigo><ns3:Mensagem>Schema</ns3:Mensagem></ns3:MensagemRetorno>"
         "<ns3:MensagemRetorno><ns3:Codigo>E45</ns3:Codigo><ns3:Mensagem>CNPJ</ns3:Mensagem></ns3:MensagemRetorno>"
         "</ns3:ListaMensagemRetorno></ns3:EnviarLoteRpsResposta>",
         "^E160-Schema;E45-CNPJ$", 0},
        {"sem lista: o leitor do serviço", "<EnviarLoteRpsResposta><Protocolo>1</Protocolo></EnviarLoteRpsResposta>", "^$",
         1},
        {"não é XML", "Servico fora do ar", "^E00-Servico fora do ar-XML inv", 0},
        {"entidades do DTD não são expandidas",
         "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\"><!ENTITY y \"EXPANDIDA\">]>"
         "<r><ListaMensagemRetorno><MensagemRetorno><Codigo>A1</Codigo><Mensagem>&x;&y;fim</Mensagem>"
         "</MensagemRetorno></ListaMensagemRetorno></r>",
         "^A1-fim$", 0},
    };
    for (const TCaso &lCaso : CCasos) {
        // A new service for each case, since messages and the reading count would otherwise carry
        // over from the one before.
        SetUp();
        FpEnvio->sResposta = lCaso.sResposta;
        FoServico->enviar();
        const QString lsMensagens = dynamic_cast<TNFSTipoServico &>(*FoServico).Retorno().getMensagemRetorno();
        EXPECT_TRUE(QRegularExpression(lCaso.sMensagens).match(lsMensagens).hasMatch())
            << lCaso.sCaso << ": " << lsMensagens.toStdString();
        EXPECT_EQ(FpRetorno->iLeituras, lCaso.iLeituras) << lCaso.sCaso;
        EXPECT_EQ(FoServico->getXMLRetorno(), lCaso.sResposta);
    }
    // Messages accumulate over the service's life.
    FoServico->enviar();
    // The last case left A1 in the list once, and sending again reads the same reply: 1 + 1 = 2.
    EXPECT_EQ(dynamic_cast<TNFSTipoServico &>(*FoServico).Retorno().ListaMensagemRetorno().getListCount(), 2);
}

// The stage depends on where the exception arises: an empty Cnpj stops GerarCorpo, before anything
// is sent, while bFalha makes the reader throw after a reply has arrived.
TEST_F(TServico, EstagioDasFalhas)
{
    FpEnvio->sCnpj.clear();
    TNFSExceptionTipoServico E = Falha(false, true);
    EXPECT_EQ(E.Motivo(), "Erro ao enviar");
    EXPECT_STREQ(E.what(), "Campo obrigatório: Cnpj");

    FpEnvio->sCnpj = QStringLiteral("11222333000181");
    FpEnvio->sResposta = QStringLiteral("<Resposta/>");
    FpRetorno->bFalha = true;
    E = Falha(false, true);
    EXPECT_EQ(E.Motivo(), "Erro ao interpretar retorno");
    EXPECT_STREQ(E.what(), "Protocolo ilegível");
}

// A schema violation: the eight-digit code, the box shown once, the stage "Erro ao enviar".
TEST_F(TServico, ValidacaoDeSchema)
{
    FpEnvio->sResposta = QStringLiteral("<Resposta/>");
    FoServico->Enviar(true, true, true, true, QString());
    EXPECT_TRUE(FMensagens.lTextos.isEmpty());
    EXPECT_EQ(FpEnvio->lEnviados.size(), 1);

    // The same request passed validation just above with number 7, so this value alone causes the
    // refusal.
    FpEnvio->sNumero = QStringLiteral("sete");
    const TNFSExceptionTipoServico E = Falha(true, true);
    EXPECT_EQ(E.Motivo(), "Erro ao enviar");
    EXPECT_TRUE(QRegularExpression("^Validate XML Error \\([0-9a-f]{8}\\), Reason: linha \\d+: .*NumeroLote")
                    .match(QString::fromUtf8(E.what()))
                    .hasMatch())
        << E.what();
    EXPECT_EQ(FMensagens.lTextos, QStringList{"Erro de validação de schema"});
    // Still the one document of the first, valid run: the refused one never reached EnviarXML.
    EXPECT_EQ(FpEnvio->lEnviados.size(), 1);
}

// Without the certificate nothing goes out unsigned: the error names where the document
// was kept.
TEST_F(TServico, SemCertificadoNaoAssina)
{
    // Matches no certificate in the folder; TearDown clears it again.
    SetNFSEThumbprint(QStringLiteral("00112233"));
    const TNFSExceptionTipoServico E = Falha(false, true);
    EXPECT_EQ(E.Motivo(), "Erro ao enviar");
    const QString lsMensagem = QString::fromUtf8(E.what());
    EXPECT_TRUE(lsMensagem.startsWith("O certificado digital 00112233 não foi encontrado")) << E.what();
    const QRegularExpressionMatch lArquivo = QRegularExpression("XML gravado em (.*)\\)$").match(lsMensagem);
    ASSERT_TRUE(lArquivo.hasMatch());
    EXPECT_TRUE(lArquivo.captured(1).startsWith(kvArquivos::CaminhoTemporario()));
    QFile lDespejo(lArquivo.captured(1));
    ASSERT_TRUE(lDespejo.open(QIODevice::ReadOnly));
    // The placeholder 00 shows that the kept document holds the blank template, not a finished
    // signature.
    EXPECT_TRUE(lDespejo.readAll().contains("<dsig:SignatureValue>00</dsig:SignatureValue>"));
    // The file lies outside FPasta, whose automatic removal would not reach it.
    lDespejo.remove();
    EXPECT_TRUE(FpEnvio->lEnviados.isEmpty());
}

} // namespace
