// Batches of every municipality. Each folder under lotes/ holds entrada.txt (the
// municipality, the version when set, the header, "rps=" the RPS cases of ../rps, in order,
// and "rps<n>.<setter>=" values that change the n-th of them) and saida.xml, the unsigned
// document expected, kept one part a line for reading: its line breaks are not part of the
// expected text, and the written text must hold none. The document is the same whatever the
// workstation's number format. Signed, every version-3 batch validates against its
// municipality's schema folder, and its signatures verify with xmlsec1 and with ours; Recife's
// and Sorocaba's documents likewise against their published models.

#include "nfs_serv_enviaLoteRPS_municipios.h"
#include "nfs_serv_enviaLoteRPS_recife.h"
#include "nfs_serv_enviaLoteRPS_sorocaba.h"
#include "nfs_tipo_municipio.h"
#include "XMLValidate.h"

#include "AssinaturaTeste.h"
#include "CasosRPS.h"
#include "ImprimeQt.h"
#include "ServicosTeste.h"
#include "ServicoWebLocal.h"
#include "kvAssinaturaXML.h"
#include "kvServicosDados.h"
#include "kvXMLSeguro.h"
#include "nfs_xml_assinatura.h"

#include <QDateTime>
#include <QDir>
#include <QJsonObject>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// GXR_SOURCE_DIR must be a macro holding a string literal, as it is joined to the path at compile
// time. Batches and RPS cases are read from the source tree, so a folder added under lotes/ joins
// the tests without a change to the lists here.
const QString CPastaLotes = QStringLiteral(GXR_SOURCE_DIR "/tests/billing/nfse/servicos/lotes");
const QString CPastaRPS = QStringLiteral(GXR_SOURCE_DIR "/tests/billing/nfse/rps");
using namespace ServicosTeste;

// Keeps the messages in memory instead of showing them, dropping the first two arguments. Nothing
// empties the list during a test, so in a loop over cases the text printed for a late failure also
// holds the messages of the cases before it.
class TMensagensTeste : public IkvMensagemErro {
public:
    QStringList lTextos;
    void MensagemErro(const QString &, const QString &, const QString &psTexto, const QString &psDetalhe) override
    {
        lTextos << psTexto + QStringLiteral(": ") + psDetalhe;
    }
};

// The installation's roots, a company certificate chosen for the library and the local web
// service; the library's own schema folders.
class TLote : public TServicoWebLocal {
protected:
    // The base goes first because the lines after it write to FInstalacao, which comes from the
    // base. A test that needs more settings defines them in its own body, before it creates its
    // batch.
    void SetUp() override
    {
        TServicoWebLocal::SetUp();
        DefineRaizes(FInstalacao);
        // The name carries an ampersand and accented letters on purpose of the checks: XML text
        // can hold "&" only as an entity, so a document with this name has to escape it to be
        // readable.
        FInstalacao.Define("NFSE/Sorocaba.RazaoSocialRemetente", QStringLiteral("Limpeza & Conservação Ltda"));
        // The handler installed is the address of a member of this fixture. TearDown has to put
        // nullptr back, or the library would keep a pointer to an object destroyed at the end of
        // the test.
        IkvMensagemErro::Instala(&FMensagens);
    }
    void TearDown() override { IkvMensagemErro::Instala(nullptr); }

    // The batch of a case, filled as the batch module fills it.
    static std::shared_ptr<INFSServEnviaLoteRPS> Lote(const QMap<QString, QString> &paCaso)
    {
        // at() throws for a municipality missing from the table, so a misspelt name in entrada.txt
        // stops the test here instead of producing some other city's batch.
        std::shared_ptr<INFSServEnviaLoteRPS> loLote =
            TNFSTipoMunicipioFact::getObjetoPorTipo(CMunicipios.at(paCaso.value("municipio")))->createEnvioLoteRPS();
        // Must come before the RPS are added: an RPS copies the batch's version when it is
        // created, and setting it later would leave those RPS with 0. Without the key the batch
        // keeps its own default.
        if (paCaso.contains("versao"))
            loLote->setVersaoXML(paCaso.value("versao").toInt());
        // A key missing from entrada.txt reads as an empty text, which gives 0 here and an empty
        // CNPJ or registration below. No error is raised at this point.
        loLote->setNumeroLote(paCaso.value("NumeroLote").toInt());
        loLote->setCNPJ(paCaso.value("CNPJ"));
        loLote->setInscricaoMunicipal(paCaso.value("InscricaoMunicipal"));
        // "numeros=" renumbers the RPS, in order, where two cases share a number.
        const QStringList llNumeros = paCaso.value("numeros").split(',', Qt::SkipEmptyParts);
        // Empty parts are dropped, so an absent or empty "rps=" gives a batch with no RPS, and the
        // numbering of "rps<n>." counts just the names that remain.
        const QStringList llRPS = paCaso.value("rps").split(',', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < llRPS.size(); ++i) {
            INFSCRPS &loRPS = loLote->adicionaRPS();
            // Three layers are written on the same RPS and the last one wins: the shared case,
            // then the number from "numeros=", then the "rps<n>." values. A "rps2.setNumeroRps"
            // therefore overrides the second entry of "numeros=". The cast is to a reference, so
            // an RPS of another class throws instead of giving null.
            CasosRPS::Preenche(dynamic_cast<TNFSCRPS &>(loRPS), CasosRPS::LeEntrada(CPastaRPS, llRPS[i]));
            if (i < llNumeros.size())
                loRPS.setNumeroRps(llNumeros[i].toInt());
            // The dot is part of the prefix, which keeps "rps1." from matching the keys of a tenth
            // RPS, "rps10.". For the second RPS, "rps2.setISSRetido" loses its first five
            // characters and reaches Preenche as "setISSRetido".
            const QString lsPrefixo = QStringLiteral("rps%1.").arg(i + 1);
            QMap<QString, QString> laMudancas;
            for (auto liValor = paCaso.cbegin(); liValor != paCaso.cend(); ++liValor)
                if (liValor.key().startsWith(lsPrefixo))
                    laMudancas.insert(liValor.key().mid(lsPrefixo.size()), liValor.value());
            CasosRPS::Preenche(dynamic_cast<TNFSCRPS &>(loRPS), laMudancas);
        }
        return loLote;
    }
    static QMap<QString, QString> Caso(const QString &psCaso) { return CasosRPS::LeEntrada(CPastaLotes, psCaso); }
    // xmlsec1 --verify of the signature that the XPath names, trusting the test authority.
    bool VerificaXmlsec1(const QString &psXML, const QString &psAssinatura) const
    {
        // xmlsec1 has no DTD to tell it which attributes are identifiers, so the Id of LoteRps and
        // of InfRps is declared with the element's namespace. Without this the references to
        // "#..." inside the signatures could not be resolved. The XPath chooses the signature,
        // since a plain --verify looks at the first one it finds.
        const QString lsNs = TkvDocumentoXMLNs(psXML);
        return TXmlsec1::Executa(FPasta,
                                 {"--verify", "--trusted-pem", FPasta.filePath("ac.pem"), "--id-attr:Id",
                                  lsNs + ":LoteRps", "--id-attr:Id", lsNs + ":InfRps", "--node-xpath", psAssinatura},
                                 psXML.toUtf8());
    }
    // The default namespace of the root element.
    static QString TkvDocumentoXMLNs(const QString &psXML)
    {
        // The 7 is the length of the searched text, up to and including the quote. In <a
        // xmlns="urn:x"> the match is at 3, the value starts at 10 and the closing quote is at 15,
        // so five characters are taken. Prefixed declarations such as xmlns:tipos= do not match;
        // the root must declare a default namespace.
        const qsizetype liInicio = psXML.indexOf(QStringLiteral("xmlns=\"")) + 7;
        return psXML.mid(liInicio, psXML.indexOf(QLatin1Char('"'), liInicio) - liInicio);
    }

    TMensagensTeste FMensagens;
};

// A separate class because a TEST_P needs a fixture with a parameter, while the TEST_F tests of
// TLote run without one. The parameter is the name of a folder under lotes/.
class TLoteGolden : public TLote, public testing::WithParamInterface<QString> {};

// Builds the batch twice from the same folder, once under the current locale and once under the
// Brazilian one, and compares both texts with the same expected document.
TEST_P(TLoteGolden, DocumentoSemAssinaturaIgualAoEsperado)
{
    const std::shared_ptr<INFSServEnviaLoteRPS> loLote = Lote(Caso(GetParam()));
    const QString lsEscrito = Gera(*loLote, false);
    QString lsEsperado = QString::fromUtf8(CasosRPS::LeArquivo(CPastaLotes + '/' + GetParam() + "/saida.xml"));
    // Only "\n" is removed, so saida.xml must be saved without carriage returns; a "\r" would stay
    // in the expected text. The check that follows looks at the written text by itself, to tell a
    // stray line break from any other difference.
    lsEsperado.remove('\n');
    EXPECT_FALSE(lsEscrito.contains('\n'));
    EXPECT_EQ(lsEscrito, lsEsperado);

    // A Brazilian workstation writes the same bytes ("." in every number, never ",").
    const QLocale lLocal;
    // The default locale belongs to the whole process, so it is put back right after the writing
    // and before the comparison, or the later tests would run under it. The batch is created anew
    // after the switch, which covers reading the values as well as writing them. In this locale
    // 1234.56 would be shown as 1.234,56.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString lsBrasil = Gera(*Lote(Caso(GetParam())), false);
    QLocale::setDefault(lLocal);
    EXPECT_EQ(lsBrasil, lsEsperado);
}

// One test for each folder, named after it, so a failure points at its case and can be run alone
// through the filter. Google Test accepts only ASCII letters, digits and underscores in these
// names, and folder names have to keep to that, as santo_andre_v3 does.
INSTANTIATE_TEST_SUITE_P(Lotes, TLoteGolden,
                         testing::ValuesIn(QDir(CPastaLotes).entryList(QDir::Dirs | QDir::NoDotAndDotDot)),
                         [](const testing::TestParamInfo<QString> &pInfo) { return pInfo.param.toStdString(); });

// Signed, a version-3 batch passes its municipality's schema, xmlsec1 and our verifier, every
// signature of it (Belo Horizonte: one per RPS and the batch's); one changed byte fails them.
// "recusa=" names why a case that knowingly differs from its municipality's model is refused.
TEST_F(TLote, Versao3AssinadoValidaEConfere)
{
    int liCasos = 0;
    for (const QString &lsCaso : QDir(CPastaLotes).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QMap<QString, QString> laCaso = Caso(lsCaso);
        // Compared as text: a folder without "versao=", or with any value other than exactly "3",
        // is passed over and not counted.
        if (laCaso.value("versao") != QLatin1String("3"))
            continue;
        SCOPED_TRACE(lsCaso.toStdString());
        ++liCasos;
        const std::shared_ptr<INFSServEnviaLoteRPS> loLote = Lote(laCaso);
        const QString lsAssinado = Gera(*loLote, true);
        // A case with "recusa=" must be refused with a message that contains that text; acceptance
        // is a failure too. Just EValidateXMLError is caught, so an error of another kind ends the
        // test. The signature checks further down apply to refused cases as well, since a schema
        // refusal says nothing about the signing.
        if (laCaso.contains("recusa")) {
            try {
                loLote->validar(lsAssinado);
                ADD_FAILURE() << "aceito";
            } catch (const EValidateXMLError &E) {
                EXPECT_TRUE(QString::fromUtf8(E.what()).contains(laCaso.value("recusa"))) << E.what();
            }
        } else {
            EXPECT_NO_THROW(loLote->validar(lsAssinado)) << FMensagens.lTextos.join('\n').toStdString();
        }

        // In Belo Horizonte "rps=a,b" has one comma, which makes two RPS, and with the batch's own
        // signature three in all; elsewhere the answer is 1. The commas are counted raw while Lote
        // drops empty parts, so the list of such a case must have no blank entry.
        const int liAssinaturas =
            1 + (laCaso.value("municipio") == QLatin1String("BeloHorizonte") ? laCaso.value("rps").count(',') + 1 : 0);
        // The count matters as much as the verdict: a document that had lost one of its signatures
        // could still have every remaining one valid.
        const TkvVerificacaoXML lNossa = kvAssinaturaXML::Verifica(lsAssinado.toUtf8());
        EXPECT_TRUE(lNossa.bValida) << lNossa.sMotivo.toStdString();
        EXPECT_EQ(lNossa.iAssinaturas, liAssinaturas);
        // The parentheses make the index apply to the whole document, in document order and
        // starting at 1. Without them [2] would mean the second Signature within the same parent,
        // which finds nothing when the signatures sit in different elements.
        for (int i = 1; i <= liAssinaturas; ++i)
            EXPECT_TRUE(VerificaXmlsec1(lsAssinado, QStringLiteral("(//*[local-name()='Signature'])[%1]").arg(i)))
                << i << lsAssinado.toStdString();

        // The issuer's CNPJ is under every signature.
        QString lsAlterado = lsAssinado;
        // Changes the last digit from 5 to 6 wherever the number ends an element, keeping the
        // length, so the text stays well-formed and just the signed content differs. The case must
        // use this CNPJ, as without it the text would be unchanged and the checks below would
        // fail.
        lsAlterado.replace(QStringLiteral("12345678000195</"), QStringLiteral("12345678000196</"));
        EXPECT_FALSE(kvAssinaturaXML::Verifica(lsAlterado.toUtf8()).bValida);
        for (int i = 1; i <= liAssinaturas; ++i)
            EXPECT_FALSE(VerificaXmlsec1(lsAlterado, QStringLiteral("(//*[local-name()='Signature'])[%1]").arg(i))) << i;
    }
    // Guards against a loop that finds no folder and so checks nothing. Adding or removing a
    // version-3 case means changing this number.
    EXPECT_EQ(liCasos, 7);
}

// The check bites: a signed batch with one deliberate fault is refused by its municipality's
// schema, naming what is wrong.
TEST_F(TLote, FalhaDeliberadaRecusadaPeloSchema)
{
    // Each row replaces sDe with sPara, an empty sPara removing it, and expects sMotivo somewhere
    // in the refusal. The error may name a neighbour of the fault: with QuantidadeRps removed, the
    // schema complains about ListaRps, the element it meets in that place. The 16-digit
    // registration breaks a length limit, not the format.
    const struct {
        const char *sCaso;
        QString sDe, sPara;
        QString sMotivo;
    } CCasos[] = {
        {"santo_andre_v3", "<tipos:QuantidadeRps>1</tipos:QuantidadeRps>", "",
         "ListaRps': This element is not expected"},
        {"diadema_v3", "<tipos:QuantidadeRps>1<", "<tipos:QuantidadeRps>x<", "'x' is not a valid value"},
        {"belo_horizonte_v3", " versao=\"1.00\"", "", "The attribute 'versao' is required"},
        {"belo_horizonte_v3", "<InscricaoMunicipal>1234567</InscricaoMunicipal>",
         "<InscricaoMunicipal>1234567890123456</InscricaoMunicipal>", "[facet 'maxLength']"},
        {"rio_janeiro_v3", "<tipos:NumeroLote>22<", "<tipos:NumeroLote>-22<", "'-22' is not a valid value"},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(lCaso.sCaso);
        const std::shared_ptr<INFSServEnviaLoteRPS> loLote = Lote(Caso(QLatin1String(lCaso.sCaso)));
        // The fault is put in after the signing, so the signature no longer matches the text. That
        // does not disturb the test, because the refusal expected is about the structure or the
        // values, in the schema's words.
        QString lsXML = Gera(*loLote, true);
        // Exactly one match is required: with none the document would go in unchanged, and with
        // more the edit would reach past the intended fault. Being an ASSERT, it leaves the test,
        // and the remaining rows are not run.
        ASSERT_EQ(lsXML.count(lCaso.sDe), 1);
        lsXML.replace(lCaso.sDe, lCaso.sPara);
        try {
            loLote->validar(lsXML);
            ADD_FAILURE() << "aceito: " << lsXML.toStdString();
        } catch (const std::exception &E) {
            EXPECT_TRUE(QString::fromUtf8(E.what()).contains(lCaso.sMotivo)) << E.what();
        }
    }
}

// ---------------------------------------------------------------------------------------
// Failures while writing the batch, all reported as "Erro ao enviar".

// A batch whose body is only the required-data check, and whose sending answers a prepared
// reply.
class TEnvioBase : public TNFSServEnviaLoteRPS_Envio {
public:
    // Has to be filled before the object is moved into a batch, which then owns it through a
    // unique_ptr. Left empty, it stands for an empty reply.
    QString sResposta;

protected:
    // The check comes before the assignment, and a missing value throws, so the body is not
    // written in that case. The constant body leaves the failures of the shared check free of any
    // city's own format.
    void GerarCorpo(QString &, QString &psCorpo) override
    {
        VerificaObrigatorios();
        psCorpo = QStringLiteral("<Lote/>");
    }
    // Replaces the sending step, so the tests that use this class need no server and the reply
    // goes straight to the code that reads it.
    QString EnviarXML() override { return sResposta; }
};

TEST_F(TLote, CamposObrigatorios)
{
    const QString CRLF = QStringLiteral("\r\n");
    // iRPS is the number of the single RPS, and 0 means that none is added. The first row lacks
    // everything and reports just NumeroLote, which shows that the check stops at its first
    // finding. Diadema and Santo André wrap the failure with the batch and the RPS being written;
    // the RPS is -1 when the batch has none, as in the last row.
    const struct {
        const char *sMunicipio; // empty: the base check alone
        int iLote;
        const char *sCNPJ, *sIM;
        int iRPS;
        bool bSemDescricao;
        QString sMensagem;
    } CCasos[] = {
        {"", 0, "", "", 0, false, "NumeroLote"},
        {"", 1, "", "1", 1, false, "CNPJ"},
        {"", 1, "1", "", 1, false, "InscricaoMunicipal"},
        {"", 1, "1", "1", 0, false, "FListaRPS.Count"},
        {"RioJaneiro", 22, "12345678000195", "", 1, false, "TNFSServEnviaLoteRPSRioJaneiro_Envio:InscricaoMunicipal"},
        {"BeloHorizonte", 0, "", "", 0, false, "TNFSServEnviaLoteRPSBeloHorizonte_Envio:NumeroLote"},
        // Belo Horizonte and Rio de Janeiro pass any other failure as it is.
        {"RioJaneiro", 22, "12345678000195", "1", 23, true,
         "Problema com Dados do Serviço: campo Descrição é obrigatório." + CRLF + "TNFSCDadosServico:FDiscriminacao"},
        {"Diadema", 15, "12345678000195", "1", 23, true,
         "Problema com o lote 15, RPS 23" + CRLF + "TNFSServEnviaLoteRPSDiadema_Envio" + CRLF
             + "Problema com Dados do Serviço: campo Descrição é obrigatório." + CRLF + "TNFSCDadosServico:FDiscriminacao"},
        {"SantoAndre", 15, "12345678000195", "1", 0, false,
         "Problema com o lote 15, RPS -1" + CRLF + "TNFSServEnviaLoteRPSStoAndre_Envio" + CRLF + "FListaRPS.Count"},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(lCaso.sMensagem.toStdString());
        // An empty name is recognised by its first character being the terminator. Those rows use
        // the base batch with TEnvioBase, so their messages have no class name in front, unlike
        // the rows that go through a municipality.
        const std::shared_ptr<INFSServEnviaLoteRPS> loLote =
            *lCaso.sMunicipio ? TNFSTipoMunicipioFact::getObjetoPorTipo(CMunicipios.at(lCaso.sMunicipio))->createEnvioLoteRPS()
                              : std::make_shared<TNFSServEnviaLoteRPS>(std::make_unique<TEnvioBase>(), nullptr);
        loLote->setVersaoXML(3);
        loLote->setNumeroLote(lCaso.iLote);
        loLote->setCNPJ(lCaso.sCNPJ);
        loLote->setInscricaoMunicipal(lCaso.sIM);
        if (lCaso.iRPS) {
            INFSCRPS &loRPS = loLote->adicionaRPS();
            // The shared case supplies a complete RPS, and then its number is replaced by the
            // row's and, where asked, its description is emptied. Any failure then comes from what
            // the row names and not from other missing data.
            CasosRPS::Preenche(dynamic_cast<TNFSCRPS &>(loRPS), CasosRPS::LeEntrada(CPastaRPS, "so_valor_servico"));
            loRPS.setNumeroRps(lCaso.iRPS);
            if (lCaso.bSemDescricao)
                loRPS.setDiscriminacao(QString());
        }
        const TNFSExceptionTipoServico E = Falha(*loLote);
        EXPECT_EQ(QString::fromUtf8(E.what()), lCaso.sMensagem);
        EXPECT_EQ(E.Motivo(), "Erro ao enviar");
        // A failure during the writing leaves no document behind, so a caller cannot take a
        // half-written batch for the one that was sent.
        EXPECT_TRUE(loLote->getXMLEnvio().isEmpty());
    }
}

// An RPS takes the version the batch has when it is added; never set, that is 0.
TEST(TNFSServEnviaLoteRPS, RPSComAVersaoDoLote)
{
    TNFSServEnviaLoteRPS loLote(std::make_unique<TEnvioBase>(), nullptr);
    // The version is read from the implementing class, as the test holds the RPS through its
    // interface; hence the cast, which throws if the object is of another class.
    auto lfVersao = [](INFSCRPS &poRPS) { return dynamic_cast<TNFSCRPS &>(poRPS).Versao(); };
    EXPECT_EQ(lfVersao(loLote.adicionaRPS()), 0);
    loLote.setVersaoXML(2);
    EXPECT_EQ(lfVersao(loLote.adicionaRPS()), 2);
    EXPECT_EQ(loLote.EnvioLote().ListaRPS().size(), 2u);
    // The setter stores the text without its accents: "ç" becomes "c" and "í" becomes "i". The
    // getter returns the stored form and not what was passed in.
    loLote.setCNPJ(QStringLiteral("Açaí"));
    EXPECT_EQ(loLote.getCNPJ(), "Acai");
}

// ---------------------------------------------------------------------------------------
// The receipt.

TEST(TNFSServEnviaLoteRPS_Retorno, Recibo)
{
    const TDateTime CRecebido = Funcoes_Data::QDateTimeToDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // What the rows fix: prefixes make no difference, only direct children of the root are read,
    // and an absent or non-numeric value gives 0 without an error. When the reply has messages the
    // receipt is not read, so the last row expects protocol 0 although the reply carries 9.
    const struct {
        const char *sCaso;
        QString sResposta;
        int iLote;
        TDateTime dRecebido;
        // 64 bits are needed: 123456789012345 is far above 2147483647, the largest signed 32-bit
        // value.
        qint64 iProtocolo;
        QString sMensagens;
    } CCasos[] = {
        {"protocolo além de 32 bits, inteiro",
         "<EnviarLoteRpsResposta xmlns=\"urn:r\"><NumeroLote>15</NumeroLote><DataRecebimento>2024-03-05T14:07:09"
         "</DataRecebimento><Protocolo>123456789012345</Protocolo></EnviarLoteRpsResposta>",
         15, CRecebido, 123456789012345, ""},
        {"prefixo ns3",
         "<ns3:EnviarLoteRpsResposta xmlns:ns3=\"urn:r\"><ns3:NumeroLote>15</ns3:NumeroLote><ns3:DataRecebimento>"
         "2024-03-05T14:07:09</ns3:DataRecebimento><ns3:Protocolo>123456789012345</ns3:Protocolo>"
         "</ns3:EnviarLoteRpsResposta>",
         15, CRecebido, 123456789012345, ""},
        {"protocolo que não é número; sem data",
         "<EnviarLoteRpsResposta><Protocolo>abc</Protocolo></EnviarLoteRpsResposta>", 0, 0, 0, ""},
        {"só os filhos diretos da raiz",
         "<EnviarLoteRpsResposta><Outro><Protocolo>7</Protocolo></Outro></EnviarLoteRpsResposta>", 0, 0, 0, ""},
        {"mensagens",
         "<ns3:EnviarLoteRpsResposta xmlns:ns3=\"urn:r\"><ns3:ListaMensagemRetorno><ns3:MensagemRetorno>"
         "<ns3:Codigo>E160</ns3:Codigo><ns3:Mensagem>Arquivo em desacordo com o XML Schema.</ns3:Mensagem>"
         "</ns3:MensagemRetorno></ns3:ListaMensagemRetorno><ns3:Protocolo>9</ns3:Protocolo></ns3:EnviarLoteRpsResposta>",
         0, 0, 0, "E160-Arquivo em desacordo com o XML Schema."},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(lCaso.sCaso);
        auto loEnvio = std::make_unique<TEnvioBase>();
        loEnvio->sResposta = lCaso.sResposta;
        TNFSServEnviaLoteRPS loLote(std::move(loEnvio), nullptr);
        // The document is handed in ready-made. This batch has no number, CNPJ or RPS, and the
        // required-data check in GerarCorpo would refuse it if the body were generated here.
        loLote.Enviar(true, false, false, true, QStringLiteral("<Lote/>"));
        INFSServEnviaLoteRPS_Retorno &loRecibo = loLote.getRetorno();
        EXPECT_EQ(loRecibo.getNumeroLote(), lCaso.iLote);
        EXPECT_DOUBLE_EQ(loRecibo.getDataRecebimento(), lCaso.dRecebido);
        EXPECT_EQ(loRecibo.getProtocolo(), lCaso.iProtocolo);
        EXPECT_EQ(loRecibo.getMensagemRetorno(), lCaso.sMensagens);
    }
}

TEST(TNFSServEnviaLoteRPS_Retorno, DataInvalida)
{
    // The month is 13. A date that is present but impossible is an error of the reply, unlike an
    // absent date, which Recibo expects to be read as 0.
    auto loEnvio = std::make_unique<TEnvioBase>();
    loEnvio->sResposta = QStringLiteral("<EnviarLoteRpsResposta><DataRecebimento>2024-13-05T14:07:09</DataRecebimento>"
                                        "</EnviarLoteRpsResposta>");
    TNFSServEnviaLoteRPS loLote(std::move(loEnvio), nullptr);
    EXPECT_EQ(Falha(loLote, QStringLiteral("<Lote/>")).Motivo(), "Erro ao interpretar retorno");
}

// ---------------------------------------------------------------------------------------
// Sending: a Santo André batch reaches the provider's RecepcionarLoteRpsV3 with the header and
// the signed document, and the receipt comes back.

TEST_F(TLote, SantoAndreNoServicoLocal)
{
    // Both settings point the production service at the local server and must be in place before
    // the batch is created and sent.
    FInstalacao.Define("NFSE/SantoAndre.Namespace", "urn:teste:santo-andre");
    FInstalacao.Define("NFSE/SantoAndre.Producao", FServidor.Endereco("ginfes-recibo/santo-andre"));
    const std::shared_ptr<INFSServEnviaLoteRPS> loLote = Lote(Caso("santo_andre_v3"));
    loLote->enviar();

    const QList<QJsonObject> llPedidos = FServidor.Pedidos();
    ASSERT_EQ(llPedidos.size(), 1);
    // The setting ends at /santo-andre; the last segment is added by the sending code, so the
    // configured address must not include it.
    EXPECT_EQ(llPedidos[0]["caminho"].toString(), "/ginfes-recibo/santo-andre/ServiceGinfesImpl");
    const TkvDocumentoXML loEnvelope = TkvDocumentoXML::Le(llPedidos[0]["corpo"].toString().toUtf8());
    // The prefixes of the envelope are left open, as the search is by "Body" and the operation's
    // name. The pointer is checked before its children are read, and the failure prints the whole
    // request.
    const auto *loOperacao = kvXML::Filho(kvXML::Filho(loEnvelope.Raiz(), "Body"), "RecepcionarLoteRpsV3");
    ASSERT_NE(loOperacao, nullptr) << llPedidos[0]["corpo"].toString().toStdString();
    EXPECT_EQ(kvXML::Texto(kvXML::Filho(loOperacao, "arg0")).toUtf8(),
              CasosRPS::LeArquivo(QStringLiteral(GXR_SOURCE_DIR "/tests/billing/nfse/webs/cabecalhos/provedor.xml")));
    // The batch travels as text inside arg1, escaped in the envelope. Once unescaped it must equal
    // the document kept by the batch character for character, as any change on the way would break
    // the signature verified in the next line.
    EXPECT_EQ(kvXML::Texto(kvXML::Filho(loOperacao, "arg1")), loLote->getXMLEnvio());
    EXPECT_TRUE(kvAssinaturaXML::Verifica(loLote->getXMLEnvio().toUtf8()).bValida);

    EXPECT_EQ(loLote->getRetorno().getNumeroLote(), 15);
    // This protocol also exceeds 32 bits, so the full width is covered from the network reply to
    // the getter.
    EXPECT_EQ(loLote->getRetorno().getProtocolo(), 123456789012345);
    EXPECT_EQ(loLote->getRetorno().getMensagemRetorno(), QString());
}

// ---------------------------------------------------------------------------------------
// Recife's and Sorocaba's documents of their own.

// Each keeps, where the city takes it so, what its published model refuses (docs/nfse.md).
struct TDiferenca {
    // sDe is the text as the city takes it, sPara the same place in the model's form, and sMotivo
    // a part of the schema's refusal when sDe is left as it is.
    QString sDe, sPara, sMotivo;
};
struct TModeloPublicado {
    QString sSchema, sNamespace;
    // Goes straight into the xmlsec1 arguments, option and value as separate items. It is empty
    // for Recife, whose signature is verified without declaring any identifier.
    QStringList lIds; // xmlsec1's --id-attr
    std::vector<TDiferenca> aDiferencas;
};
// The prefix of the folder name decides: "recife..." gets Recife's model and any other name gets
// Sorocaba's, so a case of a third city needs a branch here. In Recife the city code loses its
// last digit, 2611606 becoming 261160, while the model wants seven. Sorocaba's differences are
// elements that the model requires and the document leaves out.
TModeloPublicado Modelo(const QString &psCaso)
{
    if (psCaso.startsWith(QLatin1String("recife")))
        return {"PAULISTANA/PedidoEnvioLoteRPS_v01.xsd", CRaizRecife + "/nfe", {},
                {{"Versao=\"2\"", "Versao=\"1\"", "'Versao': The value '2' does not match the fixed value constraint '1'"},
                 {"<InscricaoPrestador>000123456<", "<InscricaoPrestador>00123456<", "'InscricaoPrestador': [facet 'pattern']"},
                 {"<Cidade>261160<", "<Cidade>2611606<", "'Cidade': [facet 'pattern'] The value '261160'"},
                 {"<Cidade>355030<", "<Cidade>3550308<", "'Cidade': [facet 'pattern'] The value '355030'"}}};
    return {"DSF/ReqEnvioLoteRPS.xsd", CRaizSorocaba + "/WsNFe2/lote", {"--id-attr:Id", "Lote"},
            {{"<RPS Id=\"rps:5\">", "<RPS Id=\"rps:5\"><Assinatura></Assinatura>", "Expected is ( Assinatura )"},
             {"<RPS Id=\"rps:17\">", "<RPS Id=\"rps:17\"><Assinatura></Assinatura>", "Expected is ( Assinatura )"},
             {"99</SeriePrestacao><CPFCNPJTomador>",
              "99</SeriePrestacao><InscricaoMunicipalTomador></InscricaoMunicipalTomador><CPFCNPJTomador>",
              "Expected is ( InscricaoMunicipalTomador )"},
             {"</CEPTomador><CodigoAtividade>", "</CEPTomador><EmailTomador></EmailTomador><CodigoAtividade>",
              "Expected is ( EmailTomador )"}}};
}
// The document with every difference but piExceto given the model's form.
QString NoModelo(const TModeloPublicado &pModelo, QString psXML, int piExceto = -1)
{
    // The default -1 equals no index, so every difference is applied; an index leaves that one as
    // the city takes it. Each replacement reaches all occurrences, and a text that is not in the
    // document changes nothing. psXML is a copy, so the caller's document is kept.
    for (int i = 0; i < static_cast<int>(pModelo.aDiferencas.size()); ++i)
        if (i != piExceto)
            psXML.replace(pModelo.aDiferencas[i].sDe, pModelo.aDiferencas[i].sPara);
    return psXML;
}
// Signed, the schema's refusal; empty when valid.
QString Validacao(const TModeloPublicado &pModelo, const QString &psXML)
{
    const QString lsSchema = QStringLiteral(GXR_SOURCE_DIR "/billing/nfse/schemas/") + pModelo.sSchema;
    // The signing happens here, after the caller's changes, so the signature element is present
    // for the schema and covers the changed text. Problems other than a schema refusal are not
    // turned into a returned text; they go on to the test as exceptions.
    const TkvDocumentoXML loDoc = TkvDocumentoXML::Le(TNFSEAssinatura::assinarXML(psXML).toUtf8());
    try {
        ValidateAgainstSchema(loDoc.Documento(), lsSchema, pModelo.sNamespace, QFileInfo(lsSchema).path());
    } catch (const EValidateXMLError &E) {
        return QString::fromUtf8(E.what());
    }
    return QString();
}

// Every difference alone is refused, naming it, and with all of them in the model's form the
// signed document validates. Signed as written, it passes xmlsec1 and our verifier, and one
// changed byte fails both.
TEST_F(TLote, ProprioAssinadoValidaNoModeloEConfere)
{
    for (const char *lsCaso : {"recife_dois_rps", "sorocaba_dois_rps"}) {
        SCOPED_TRACE(lsCaso);
        const TModeloPublicado lModelo = Modelo(QLatin1String(lsCaso));
        const std::shared_ptr<INFSServEnviaLoteRPS> loLote = Lote(Caso(QLatin1String(lsCaso)));
        const QString lsXML = Gera(*loLote, false);
        EXPECT_EQ(Validacao(lModelo, NoModelo(lModelo, lsXML)), QString());
        // One difference at a time stays in the city's form while the others follow the model, so
        // the refusal can come from that one alone. The text must be present first, since a
        // difference that no longer occurs would prove nothing.
        for (int i = 0; i < static_cast<int>(lModelo.aDiferencas.size()); ++i) {
            ASSERT_TRUE(lsXML.contains(lModelo.aDiferencas[i].sDe)) << i;
            const QString lsMotivo = Validacao(lModelo, NoModelo(lModelo, lsXML, i));
            EXPECT_TRUE(lsMotivo.contains(lModelo.aDiferencas[i].sMotivo)) << i << ": " << lsMotivo.toStdString();
        }

        // Signed again as written, with no change towards the model, because this is the form that
        // is sent. There is one signature for the whole document, although the batch has two RPS,
        // so xmlsec1 needs no XPath to choose it.
        const QString lsAssinado = Gera(*loLote, true);
        const TkvVerificacaoXML lNossa = kvAssinaturaXML::Verifica(lsAssinado.toUtf8());
        EXPECT_TRUE(lNossa.bValida) << lNossa.sMotivo.toStdString();
        EXPECT_EQ(lNossa.iAssinaturas, 1);
        const QStringList llXmlsec = QStringList{"--verify", "--trusted-pem", FPasta.filePath("ac.pem")} + lModelo.lIds;
        EXPECT_TRUE(TXmlsec1::Executa(FPasta, llXmlsec, lsAssinado.toUtf8())) << lsAssinado.toStdString();
        QString lsAlterado = lsAssinado;
        // Makes sure there is something to alter; otherwise the two refusals expected below would
        // be asked of an untouched document.
        ASSERT_TRUE(lsAlterado.contains(QStringLiteral(">98765432000198<")));
        lsAlterado.replace(QStringLiteral(">98765432000198<"), QStringLiteral(">98765432000199<"));
        EXPECT_FALSE(kvAssinaturaXML::Verifica(lsAlterado.toUtf8()).bValida);
        EXPECT_FALSE(TXmlsec1::Executa(FPasta, llXmlsec, lsAlterado.toUtf8()));
    }
}

// The model's check bites on these documents too: one deliberate fault in a document otherwise
// in the model's form is refused, naming what is wrong.
TEST_F(TLote, ProprioFalhaDeliberadaRecusada)
{
    // An empty sDe means that the case is faulty as it stands: recife_vazio has no RPS, and the
    // schema asks for one. The other texts are searched after NoModelo has run, so they must be
    // written in the model's form.
    const struct {
        const char *sCaso;
        QString sDe, sPara, sMotivo;
    } CCasos[] = {
        {"recife_vazio", "", "", "Expected is ( RPS )"},
        {"recife_dois_rps", "<CodigoServico>81214</CodigoServico><AliquotaServicos>0.02<",
         "<CodigoServico>812140</CodigoServico><AliquotaServicos>0.02<",
         "'CodigoServico'"},
        {"recife_dois_rps", "<StatusRPS>N</StatusRPS><TributacaoRPS>T</TributacaoRPS>",
         "<TributacaoRPS>T</TributacaoRPS><StatusRPS>N</StatusRPS>", "'TributacaoRPS': This element is not expected"},
        {"sorocaba_dois_rps", "<SerieRPS>NF</SerieRPS><NumeroRPS>17<", "<SerieRPS>AB</SerieRPS><NumeroRPS>17<",
         "'SerieRPS'"},
        {"sorocaba_dois_rps", "<Itens><Item><DiscriminacaoServico>Limpeza<", "<Itens><Item><DiscriminacaoServico><",
         "'DiscriminacaoServico'"},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(lCaso.sMotivo.toStdString());
        const TModeloPublicado lModelo = Modelo(QLatin1String(lCaso.sCaso));
        // The fault goes in before Validacao signs the text, so the signature matches the faulty
        // document and the schema's complaint is about the fault itself.
        QString lsXML = NoModelo(lModelo, Gera(*Lote(Caso(QLatin1String(lCaso.sCaso))), false));
        if (!lCaso.sDe.isEmpty()) {
            ASSERT_EQ(lsXML.count(lCaso.sDe), 1);
            lsXML.replace(lCaso.sDe, lCaso.sPara);
        }
        // The second call is there for the failure message; it is evaluated when the expectation
        // fails and costs nothing otherwise.
        EXPECT_TRUE(Validacao(lModelo, lsXML).contains(lCaso.sMotivo)) << Validacao(lModelo, lsXML).toStdString();
    }
}

// Recife's RPS signature text: 99 characters of eleven fixed-width fields, the values in cents
// rounded (never truncated); the registration over 15 characters keeps 15 there and 9 in the
// document's key.
TEST_F(TLote, RecifeTextoDaAssinaturaDoRPS)
{
    // The widths are 15, 5, 15, 8, 1, 1, 1, 15, 15, 8 and 15, which add up to 99. Numbers are
    // padded with zeros on the left and the series with spaces on the right. The first amount is
    // net of deductions: 1234.56 - 100.00 = 1134.56, or 113456 cents. The last field is a type
    // digit, 2 for CNPJ or 1 for CPF, and 14 digits.
    const QString CBase = QStringLiteral("000000000123456" "1    " "000000000000005" "20240131" "F" "N" "N"
                                         "000000000113456" "000000000010000" "00081214" "298765432000198");
    // The expected texts are cut from CBase by position: taxation at 43, withheld ISS at 45, the
    // two amounts from 46 to 75 and the taker from 84. In the rounding row 1.44 - 0.29 gives 115
    // cents and the deduction 29; in binary floating point 0.29 * 100 falls just below 29, so
    // truncation would write 28.
    const struct {
        const char *sCaso;
        QMap<QString, QString> aValores;
        QString sTexto;
        QString sNoDocumento;
    } CCasos[] = {
        {"CNPJ de fora de Recife", {}, CBase, "<TributacaoRPS>F</TributacaoRPS>"},
        {"inscrição além de 15",
         {{"setPrestadorIM", "1234567890123456789"}},
         "123456789012345" + CBase.mid(15),
         "<InscricaoPrestador>123456789</InscricaoPrestador>"},
        {"CPF", {{"setTomadorCPF", "12345678909"}}, CBase.left(84) + "100012345678909", "<CPF>12345678909</CPF>"},
        {"tomador em Recife", {{"setTomadorEndCidade", "2611606"}}, CBase.left(43) + "T" + CBase.mid(44),
         "<TributacaoRPS>T</TributacaoRPS>"},
        {"ISS retido", {{"setISSRetido", "true"}}, CBase.left(45) + "S" + CBase.mid(46), "<ISSRetido>true</ISSRetido>"},
        {"centavos arredondados",
         {{"setValorServicos", "1.44"}, {"setValorDeducoes", "0.29"}},
         CBase.left(46) + "000000000000115" "000000000000029" + CBase.mid(76),
         "<ValorDeducoes>0.29</ValorDeducoes>"},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(lCaso.sCaso);
        const std::shared_ptr<INFSServEnviaLoteRPS> loLote =
            TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniRecife)->createEnvioLoteRPS();
        TNFSCRPS &loRPS = dynamic_cast<TNFSCRPS &>(loLote->adicionaRPS());
        QMap<QString, QString> laValores{{"setPrestadorIM", "123456"},
                                         {"setNumeroRps", "5"},
                                         {"setDataEmissao", "2024-01-31T08:00:00"},
                                         {"setTomadorEndCidade", "3550308"},
                                         {"setISSRetido", "false"},
                                         {"setValorServicos", "1234.56"},
                                         {"setValorDeducoes", "100.00"},
                                         {"setCodCNAE", "8121400"},
                                         {"setTomadorCNPJ", "98765432000198"}};
        // Inserting a map replaces the values of keys already present, so the row wins over the
        // common values. The CPF row adds its key beside the common CNPJ, and its expected text
        // has the CPF in the taker's field.
        laValores.insert(lCaso.aValores);
        CasosRPS::Preenche(loRPS, laValores);
        const QString lsTexto = TNFSServEnviaLoteRPSRecife_Envio::TextoAssinaturaRPS(loRPS);
        EXPECT_EQ(lsTexto.size(), 99);
        EXPECT_EQ(lsTexto, lCaso.sTexto);
        // The signature text and the document are built from the same RPS, so the row's effect is
        // looked for in both. They may differ in form: the long registration keeps 15 digits in
        // one and 9 in the other.
        EXPECT_TRUE(Gera(*loLote, false).contains(lCaso.sNoDocumento));
    }
}

// The replies of Recife and Sorocaba, read through the safe reader; failures reach the caller
// as reply-interpretation errors with the reader's text, the messages read before them kept.
TEST(TNFSServEnviaLoteRPSProprio_Retorno, Respostas)
{
    const TDateTime CEnviado = Funcoes_Data::QDateTimeToDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // %1 is the content of Cabecalho and %2 what follows it. Cabecalho resets the default
    // namespace while the root has one, so the reader has to find its elements in both situations;
    // Sorocaba's template has a prefixed root with unprefixed children.
    const QString CRecife = QStringLiteral("<RetornoEnvioLoteRPS xmlns=\"http://www.prefeitura.sp.gov.br/nfe\">"
                                           "<Cabecalho xmlns=\"\" Versao=\"1\">%1</Cabecalho>%2</RetornoEnvioLoteRPS>");
    const QString CSorocaba =
        QStringLiteral("<ns1:RetornoEnvioLoteRPS xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\">%1"
                       "</ns1:RetornoEnvioLoteRPS>");
    // %1 is the code, %2 the description and %3 the RPS number, which the reader turns into the
    // correction "Analisar a RPS" with that number.
    const QString CErroSorocaba =
        QStringLiteral("<Erro><Codigo>%1</Codigo><Descricao>%2</Descricao><ChaveRPS><InscricaoPrestador>123456"
                       "</InscricaoPrestador><SerieRPS>NF</SerieRPS><NumeroRPS>%3</NumeroRPS></ChaveRPS></Erro>");
    // sCorrecoes has one entry for each message, empty when no RPS is named, hence the double ";"
    // of the first row. Recife's messages start with A for an alert or E for an error; Sorocaba's
    // have no letter. These replies bring no protocol, so an accepted batch reports its number
    // twice, as 4321 and 4321. A message that cannot be read in full is left out, and the ones
    // before it stay.
    const struct {
        const char *sCaso;
        bool bRecife;
        QString sResposta;
        QString sMensagens, sCorrecoes;
        int iLote;
        qint64 iProtocolo;
        TDateTime dEnviado;
        QString sErro; // empty: read
    } CCasos[] = {
        {"Recife recusado: alertas e erro", true,
         CRecife.arg("<Sucesso>false</Sucesso>",
                     "<Alerta><Codigo>201</Codigo><Descricao>Alerta um</Descricao><ChaveRPS>5</ChaveRPS></Alerta>"
                     "<Alerta><Codigo>202</Codigo><Descricao>Alerta dois</Descricao></Alerta>"
                     "<Erro><Codigo>203</Codigo><Descricao>Erro &amp; fim</Descricao><ChaveRPS><InscricaoPrestador>"
                     "12345678</InscricaoPrestador><SerieRPS>1</SerieRPS><NumeroRPS>17</NumeroRPS></ChaveRPS></Erro>"),
         "A201-Alerta um;A202-Alerta dois;E203-Erro & fim", "Analisar a RPS 5;;Analisar a RPS 17", 0, 0, 0, ""},
        {"Recife recusado: só erro", true,
         CRecife.arg("<Sucesso>false</Sucesso>", "<Erro><Codigo>1</Codigo><Descricao>Falha</Descricao></Erro>"),
         "E1-Falha", "", 0, 0, 0, ""},
        {"Recife aceito", true,
         CRecife.arg("<Sucesso>true</Sucesso><InformacoesLote><NumeroLote>4321</NumeroLote><InscricaoPrestador>"
                     "12345678</InscricaoPrestador><DataEnvioLote>2024-03-05T14:07:09</DataEnvioLote>"
                     "</InformacoesLote>",
                     ""),
         "", "", 4321, 4321, CEnviado, ""},
        {"Recife sem Cabecalho", true, "<RetornoEnvioLoteRPS><Sucesso>true</Sucesso></RetornoEnvioLoteRPS>", "", "", 0,
         0, 0, "o retorno não tem o elemento Cabecalho"},
        {"Recife aceito sem InformacoesLote", true, CRecife.arg("<Sucesso>true</Sucesso>", ""), "", "", 0, 0, 0,
         "Ocorreu um erro ao capturar retorno do protocolo - o retorno não tem o elemento InformacoesLote"},
        {"Recife: alerta sem código", true,
         CRecife.arg("<Sucesso>false</Sucesso>",
                     "<Alerta><Codigo>201</Codigo></Alerta><Alerta><Descricao>sem código</Descricao></Alerta>"),
         "A201-", "", 0, 0, 0,
         "Ocorreu um erro ao tentar interpretar as mensagens de retorno - o retorno não tem o elemento Codigo"},
        {"Sorocaba: dois erros", false,
         CSorocaba.arg("<Cabecalho><Sucesso>false</Sucesso></Cabecalho><Alertas/><Erros>"
                       + CErroSorocaba.arg("1", "Primeiro", "5") + CErroSorocaba.arg("2", "Segundo", "17")
                       + "</Erros>"),
         "1-Primeiro;2-Segundo", "Analisar a RPS 5;Analisar a RPS 17", 0, 0, 0, ""},
        {"Sorocaba: Erros vazio, sem Cabecalho", false, CSorocaba.arg("<Erros></Erros>"), "", "", 0, 0, 0,
         "Ocorreu um erro ao capturar retorno do protocolo - o retorno não tem o elemento Cabecalho"},
        {"Sorocaba: segundo erro sem NumeroRPS", false,
         CSorocaba.arg("<Erros>" + CErroSorocaba.arg("1", "Primeiro", "5")
                       + "<Erro><Codigo>2</Codigo><Descricao>Segundo</Descricao><ChaveRPS/></Erro></Erros>"),
         "1-Primeiro", "Analisar a RPS 5", 0, 0, 0,
         "Ocorreu um erro ao tentar interpretar as mensagens de retorno - o retorno não tem o elemento NumeroRPS"},
        {"Sorocaba aceito", false,
         CSorocaba.arg("<Cabecalho><CodCidade>6291</CodCidade><Sucesso>true</Sucesso><NumeroLote>98765"
                       "</NumeroLote><DataEnvioLote>2024-03-05T14:07:09</DataEnvioLote></Cabecalho>"
                       "<Alertas/><Erros/>"),
         "", "", 98765, 98765, CEnviado, ""},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(lCaso.sCaso);
        auto loEnvio = std::make_unique<TEnvioBase>();
        loEnvio->sResposta = lCaso.sResposta;
        // The reader of the city is passed to the batch as its third argument, while sending is
        // still the prepared reply of TEnvioBase. This tests the reading without the city's own
        // writing or its service.
        std::unique_ptr<TNFSServEnviaLoteRPS_Retorno> loRetorno;
        if (lCaso.bRecife)
            loRetorno = std::make_unique<TNFSServEnviaLoteRPSRecife_Retorno>();
        else
            loRetorno = std::make_unique<TNFSServEnviaLoteRPSSorocaba_Retorno>();
        TNFSServEnviaLoteRPS loLote(std::move(loEnvio), nullptr, std::move(loRetorno));
        if (lCaso.sErro.isEmpty()) {
            EXPECT_NO_THROW(loLote.Enviar(true, false, false, true, QStringLiteral("<Lote/>")));
        } else {
            const TNFSExceptionTipoServico E = Falha(loLote, QStringLiteral("<Lote/>"));
            EXPECT_EQ(QString::fromUtf8(E.what()), lCaso.sErro);
            EXPECT_EQ(E.Motivo(), "Erro ao interpretar retorno");
        }
        // Checked after failures too: the messages read before the error, and zeros in the
        // receipt, must be there when the caller catches the exception.
        EXPECT_EQ(loLote.getRetorno().getMensagemRetorno(), lCaso.sMensagens);
        QStringList llCorrecoes;
        // The corrections are taken from the implementing object through Retorno(), one by one, so
        // the joined text also proves how many messages there are and in which order.
        for (int i = 0; i < loLote.Retorno().ListaMensagemRetorno().getListCount(); ++i)
            llCorrecoes << loLote.Retorno().ListaMensagemRetorno().getMensagemRetorno(i).Correcao().GetValor();
        EXPECT_EQ(llCorrecoes.join(';'), lCaso.sCorrecoes);
        EXPECT_EQ(loLote.getRetorno().getNumeroLote(), lCaso.iLote);
        EXPECT_EQ(loLote.getRetorno().getProtocolo(), lCaso.iProtocolo);
        EXPECT_DOUBLE_EQ(loLote.getRetorno().getDataRecebimento(), lCaso.dEnviado);
    }
}

// On the local web service Recife's batch reaches EnvioLoteRPS (schema version 2) and
// Sorocaba's enviar, each the signed document; the recorded receipts, valid against the
// published reply schemas, are read.
TEST_F(TLote, RecifeESorocabaNoServicoLocal)
{
    FInstalacao.Define("NFSE/Recife.Producao", FServidor.Endereco("recife-recibo/producao"));
    FInstalacao.Define("NFSE/Sorocaba.Namespace", "urn:teste:sorocaba");
    FInstalacao.Define("NFSE/Sorocaba.Producao", FServidor.Endereco("sorocaba-recibo/producao"));
    const struct {
        const char *sCaso, *sCaminho, *sOperacao, *sDocumento;
        // Names and values alternate, so {"VersaoSchema", "2"} is one part of the request. The
        // empty list says that nothing besides the document is checked.
        QStringList lOutros; // the request's other parts, in order
        int iLote;
        qint64 iProtocolo;
        QString sSchemaRetorno, sNamespaceRetorno;
    } CCasos[] = {
        {"recife_dois_rps", "/recife-recibo/producao", "EnvioLoteRPSRequest", "MensagemXML", {"VersaoSchema", "2"}, 31,
         31, "PAULISTANA/RetornoEnvioLoteRPS_v01.xsd", CRaizRecife + "/nfe"},
        {"sorocaba_dois_rps", "/sorocaba-recibo/producao", "enviar", "mensagemXml", {}, 41, 41,
         "DSF/RetornoEnvioLoteRPS.xsd", CRaizSorocaba + "/WsNFe2/lote"},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(lCaso.sCaso);
        // The server keeps the requests of the earlier rows, so the count is compared with the one
        // taken just before sending, and the request examined is the last.
        const qsizetype liAntes = FServidor.Pedidos().size();
        const std::shared_ptr<INFSServEnviaLoteRPS> loLote = Lote(Caso(QLatin1String(lCaso.sCaso)));
        loLote->enviar();
        const QList<QJsonObject> llPedidos = FServidor.Pedidos();
        ASSERT_EQ(llPedidos.size(), liAntes + 1);
        EXPECT_EQ(llPedidos.last()["caminho"].toString(), lCaso.sCaminho);
        const TkvDocumentoXML loEnvelope = TkvDocumentoXML::Le(llPedidos.last()["corpo"].toString().toUtf8());
        const auto *loOperacao = kvXML::Filho(kvXML::Filho(loEnvelope.Raiz(), "Body"), lCaso.sOperacao);
        ASSERT_NE(loOperacao, nullptr) << llPedidos.last()["corpo"].toString().toStdString();
        for (qsizetype i = 0; i + 1 < lCaso.lOutros.size(); i += 2)
            EXPECT_EQ(kvXML::Texto(kvXML::Filho(loOperacao, lCaso.lOutros[i])), lCaso.lOutros[i + 1]);
        // Compared with the document kept by the batch after unescaping, so what was signed is
        // what arrived. The element's name differs by city: MensagemXML in Recife, mensagemXml in
        // Sorocaba.
        EXPECT_EQ(kvXML::Texto(kvXML::Filho(loOperacao, lCaso.sDocumento)), loLote->getXMLEnvio());
        EXPECT_TRUE(kvAssinaturaXML::Verifica(loLote->getXMLEnvio().toUtf8()).bValida);
        EXPECT_EQ(loLote->getRetorno().getMensagemRetorno(), QString());
        EXPECT_EQ(loLote->getRetorno().getNumeroLote(), lCaso.iLote);
        EXPECT_EQ(loLote->getRetorno().getProtocolo(), lCaso.iProtocolo);
        const QString lsSchema = QStringLiteral(GXR_SOURCE_DIR "/billing/nfse/schemas/") + lCaso.sSchemaRetorno;
        // Checks the recorded reply itself, as it was received. A recording that strayed from the
        // published schema could be read without complaint and still say little about the real
        // service.
        const TkvDocumentoXML loRetorno = TkvDocumentoXML::Le(loLote->getXMLRetorno().toUtf8());
        EXPECT_NO_THROW(ValidateAgainstSchema(loRetorno.Documento(), lsSchema, lCaso.sNamespaceRetorno,
                                              QFileInfo(lsSchema).path()));
    }
}

} // namespace
