// Batches of the ABRASF-style municipalities. Each folder under lotes/ holds entrada.txt (the
// municipality, the version when set, the header, and "rps=" the RPS cases of ../rps, in
// order) and saida.xml, the unsigned document expected, kept one part a line for reading: its
// line breaks are not part of the expected text, and the written text must hold none.
// Signed, every version-3 batch validates against its municipality's schema folder, and its
// signatures verify with xmlsec1 and with ours.

#include "nfs_serv_enviaLoteRPS_municipios.h"
#include "nfs_tipo_municipio.h"
#include "XMLValidate.h"

#include "AssinaturaTeste.h"
#include "CasosRPS.h"
#include "ImprimeQt.h"
#include "ServicoWebLocal.h"
#include "kvAssinaturaXML.h"
#include "kvServicosDados.h"
#include "kvXMLSeguro.h"

#include <QDateTime>
#include <QDir>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

const QString CPastaLotes = QStringLiteral(GXR_SOURCE_DIR "/tests/billing/nfse/servicos/lotes");
const QString CPastaRPS = QStringLiteral(GXR_SOURCE_DIR "/tests/billing/nfse/rps");
const QString CRaizABRASF = QStringLiteral("http://www.abrasf.org.br");
const QString CRaizProvedor = QStringLiteral("http://www.ginfes.com.br");

const std::map<QString, TNFSMunicipio> CMunicipios{
    {"SantoAndre", nfsMuniSantoAndre}, {"BeloHorizonte", nfsMuniMG_BeloHorizonte}, {"RioJaneiro", nfsMuniRJ},
    {"SaoCaetano", nfsMuniSaoCaetano}, {"SaoBernardo", nfsMuniSP_SBC},           {"Diadema", nfsMuniDiadema},
};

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
    void SetUp() override
    {
        TServicoWebLocal::SetUp();
        FInstalacao.Define("NFSE/Raiz.ABRASF", CRaizABRASF);
        FInstalacao.Define("NFSE/Raiz.Provedor", CRaizProvedor);
        IkvMensagemErro::Instala(&FMensagens);
    }
    void TearDown() override { IkvMensagemErro::Instala(nullptr); }

    // The batch of a case, filled as the batch module fills it.
    static std::shared_ptr<INFSServEnviaLoteRPS> Lote(const QMap<QString, QString> &paCaso)
    {
        std::shared_ptr<INFSServEnviaLoteRPS> loLote =
            TNFSTipoMunicipioFact::getObjetoPorTipo(CMunicipios.at(paCaso.value("municipio")))->createEnvioLoteRPS();
        if (paCaso.contains("versao"))
            loLote->setVersaoXML(paCaso.value("versao").toInt());
        loLote->setNumeroLote(paCaso.value("NumeroLote").toInt());
        loLote->setCNPJ(paCaso.value("CNPJ"));
        loLote->setInscricaoMunicipal(paCaso.value("InscricaoMunicipal"));
        // "numeros=" renumbers the RPS, in order, where two cases share a number.
        const QStringList llNumeros = paCaso.value("numeros").split(',', Qt::SkipEmptyParts);
        const QStringList llRPS = paCaso.value("rps").split(',', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < llRPS.size(); ++i) {
            INFSCRPS &loRPS = loLote->adicionaRPS();
            CasosRPS::Preenche(dynamic_cast<TNFSCRPS &>(loRPS), CasosRPS::LeEntrada(CPastaRPS, llRPS[i]));
            if (i < llNumeros.size())
                loRPS.setNumeroRps(llNumeros[i].toInt());
        }
        return loLote;
    }
    static QMap<QString, QString> Caso(const QString &psCaso) { return CasosRPS::LeEntrada(CPastaLotes, psCaso); }
    static QString Gera(INFSServico &poLote, bool pbAssinar)
    {
        poLote.Enviar(true, pbAssinar, false, false, QString());
        return poLote.getXMLEnvio();
    }
    // xmlsec1 --verify of the signature that the XPath names, trusting the test authority.
    bool VerificaXmlsec1(const QString &psXML, const QString &psAssinatura) const
    {
        const QString lsNs = TkvDocumentoXMLNs(psXML);
        return TXmlsec1::Executa(FPasta,
                                 {"--verify", "--trusted-pem", FPasta.filePath("ac.pem"), "--id-attr:Id",
                                  lsNs + ":LoteRps", "--id-attr:Id", lsNs + ":InfRps", "--node-xpath", psAssinatura},
                                 psXML.toUtf8());
    }
    // The default namespace of the root element.
    static QString TkvDocumentoXMLNs(const QString &psXML)
    {
        const qsizetype liInicio = psXML.indexOf(QStringLiteral("xmlns=\"")) + 7;
        return psXML.mid(liInicio, psXML.indexOf(QLatin1Char('"'), liInicio) - liInicio);
    }

    TMensagensTeste FMensagens;
};

class TLoteGolden : public TLote, public testing::WithParamInterface<QString> {};

TEST_P(TLoteGolden, DocumentoSemAssinaturaIgualAoEsperado)
{
    const std::shared_ptr<INFSServEnviaLoteRPS> loLote = Lote(Caso(GetParam()));
    const QString lsEscrito = Gera(*loLote, false);
    QString lsEsperado = QString::fromUtf8(CasosRPS::LeArquivo(CPastaLotes + '/' + GetParam() + "/saida.xml"));
    lsEsperado.remove('\n');
    EXPECT_FALSE(lsEscrito.contains('\n'));
    EXPECT_EQ(lsEscrito, lsEsperado);
}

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
        if (laCaso.value("versao") != QLatin1String("3"))
            continue;
        SCOPED_TRACE(lsCaso.toStdString());
        ++liCasos;
        const std::shared_ptr<INFSServEnviaLoteRPS> loLote = Lote(laCaso);
        const QString lsAssinado = Gera(*loLote, true);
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

        const int liAssinaturas =
            1 + (laCaso.value("municipio") == QLatin1String("BeloHorizonte") ? laCaso.value("rps").count(',') + 1 : 0);
        const TkvVerificacaoXML lNossa = kvAssinaturaXML::Verifica(lsAssinado.toUtf8());
        EXPECT_TRUE(lNossa.bValida) << lNossa.sMotivo.toStdString();
        EXPECT_EQ(lNossa.iAssinaturas, liAssinaturas);
        for (int i = 1; i <= liAssinaturas; ++i)
            EXPECT_TRUE(VerificaXmlsec1(lsAssinado, QStringLiteral("(//*[local-name()='Signature'])[%1]").arg(i)))
                << i << lsAssinado.toStdString();

        // The issuer's CNPJ is under every signature.
        QString lsAlterado = lsAssinado;
        lsAlterado.replace(QStringLiteral("12345678000195</"), QStringLiteral("12345678000196</"));
        EXPECT_FALSE(kvAssinaturaXML::Verifica(lsAlterado.toUtf8()).bValida);
        for (int i = 1; i <= liAssinaturas; ++i)
            EXPECT_FALSE(VerificaXmlsec1(lsAlterado, QStringLiteral("(//*[local-name()='Signature'])[%1]").arg(i))) << i;
    }
    EXPECT_EQ(liCasos, 7);
}

// The check bites: a signed batch with one deliberate fault is refused by its municipality's
// schema, naming what is wrong.
TEST_F(TLote, FalhaDeliberadaRecusadaPeloSchema)
{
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
        QString lsXML = Gera(*loLote, true);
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
    QString sResposta;

protected:
    void GerarCorpo(QString &, QString &psCorpo) override
    {
        VerificaObrigatorios();
        psCorpo = QStringLiteral("<Lote/>");
    }
    QString EnviarXML() override { return sResposta; }
};

TNFSExceptionTipoServico Falha(INFSServico &poServico, const QString &psXML = QString())
{
    try {
        poServico.Enviar(true, false, false, !psXML.isEmpty(), psXML);
    } catch (const TNFSExceptionTipoServico &E) {
        return E;
    }
    ADD_FAILURE() << "não falhou";
    return TNFSExceptionTipoServico(QString(), QString());
}

TEST_F(TLote, CamposObrigatorios)
{
    const QString CRLF = QStringLiteral("\r\n");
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
        const std::shared_ptr<INFSServEnviaLoteRPS> loLote =
            *lCaso.sMunicipio ? TNFSTipoMunicipioFact::getObjetoPorTipo(CMunicipios.at(lCaso.sMunicipio))->createEnvioLoteRPS()
                              : std::make_shared<TNFSServEnviaLoteRPS>(std::make_unique<TEnvioBase>(), nullptr);
        loLote->setVersaoXML(3);
        loLote->setNumeroLote(lCaso.iLote);
        loLote->setCNPJ(lCaso.sCNPJ);
        loLote->setInscricaoMunicipal(lCaso.sIM);
        if (lCaso.iRPS) {
            INFSCRPS &loRPS = loLote->adicionaRPS();
            CasosRPS::Preenche(dynamic_cast<TNFSCRPS &>(loRPS), CasosRPS::LeEntrada(CPastaRPS, "so_valor_servico"));
            loRPS.setNumeroRps(lCaso.iRPS);
            if (lCaso.bSemDescricao)
                loRPS.setDiscriminacao(QString());
        }
        const TNFSExceptionTipoServico E = Falha(*loLote);
        EXPECT_EQ(QString::fromUtf8(E.what()), lCaso.sMensagem);
        EXPECT_EQ(E.Motivo(), "Erro ao enviar");
        EXPECT_TRUE(loLote->getXMLEnvio().isEmpty());
    }
}

// An RPS takes the version the batch has when it is added; never set, that is 0.
TEST(TNFSServEnviaLoteRPS, RPSComAVersaoDoLote)
{
    TNFSServEnviaLoteRPS loLote(std::make_unique<TEnvioBase>(), nullptr);
    auto lfVersao = [](INFSCRPS &poRPS) { return dynamic_cast<TNFSCRPS &>(poRPS).Versao(); };
    EXPECT_EQ(lfVersao(loLote.adicionaRPS()), 0);
    loLote.setVersaoXML(2);
    EXPECT_EQ(lfVersao(loLote.adicionaRPS()), 2);
    EXPECT_EQ(loLote.EnvioLote().ListaRPS().size(), 2u);
    loLote.setCNPJ(QStringLiteral("Açaí"));
    EXPECT_EQ(loLote.getCNPJ(), "Acai");
}

// ---------------------------------------------------------------------------------------
// The receipt.

TEST(TNFSServEnviaLoteRPS_Retorno, Recibo)
{
    const TDateTime CRecebido = Funcoes_Data::QDateTimeToDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    const struct {
        const char *sCaso;
        QString sResposta;
        int iLote;
        TDateTime dRecebido;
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
    FInstalacao.Define("NFSE/SantoAndre.Namespace", "urn:teste:santo-andre");
    FInstalacao.Define("NFSE/SantoAndre.Producao", FServidor.Endereco("ginfes-recibo/santo-andre"));
    const std::shared_ptr<INFSServEnviaLoteRPS> loLote = Lote(Caso("santo_andre_v3"));
    loLote->enviar();

    const QList<QJsonObject> llPedidos = FServidor.Pedidos();
    ASSERT_EQ(llPedidos.size(), 1);
    EXPECT_EQ(llPedidos[0]["caminho"].toString(), "/ginfes-recibo/santo-andre/ServiceGinfesImpl");
    const TkvDocumentoXML loEnvelope = TkvDocumentoXML::Le(llPedidos[0]["corpo"].toString().toUtf8());
    const auto *loOperacao = kvXML::Filho(kvXML::Filho(loEnvelope.Raiz(), "Body"), "RecepcionarLoteRpsV3");
    ASSERT_NE(loOperacao, nullptr) << llPedidos[0]["corpo"].toString().toStdString();
    EXPECT_EQ(kvXML::Texto(kvXML::Filho(loOperacao, "arg0")).toUtf8(),
              CasosRPS::LeArquivo(QStringLiteral(GXR_SOURCE_DIR "/tests/billing/nfse/webs/cabecalhos/provedor.xml")));
    EXPECT_EQ(kvXML::Texto(kvXML::Filho(loOperacao, "arg1")), loLote->getXMLEnvio());
    EXPECT_TRUE(kvAssinaturaXML::Verifica(loLote->getXMLEnvio().toUtf8()).bValida);

    EXPECT_EQ(loLote->getRetorno().getNumeroLote(), 15);
    EXPECT_EQ(loLote->getRetorno().getProtocolo(), 123456789012345);
    EXPECT_EQ(loLote->getRetorno().getMensagemRetorno(), QString());
}

} // namespace
