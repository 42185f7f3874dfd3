/*
 * Calls a SOAP service on the local machine through TkvClienteSOAP, over TLS with certificates on
 * both sides. The path asked for selects how the server behaves: a normal reply, a fault, a text
 * that is not XML or a slow answer. A test builds a client, gives it a certificate through
 * ComCertificado and calls Chama, directly or through Erro when it expects an exception. What the
 * server recorded in Pedidos then shows what really arrived, and whether anything did.
 */
#include "kvCertificado.h"
#include "kvClienteSOAP.h"

#include "CertificadosTeste.h"
#include "InstalacaoTeste.h"
#include "ServidoresLocais.h"

#include <QElapsedTimer>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The local web service with its authority trusted through TLS/ArquivoCA.
class TClienteSOAP : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SAutoridade = new TAutoridadeTeste;
        SCertificado = new TkvCertificado(TkvCertificado::LePKCS12(
            SAutoridade->EmitePKCS12({"Empresa Cliente", "11222333000181"}, "s"), "s", "cliente.p12"));
    }
    static void TearDownTestSuite()
    {
        delete SCertificado;
        delete SAutoridade;
    }
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs without a
        // server.
        ASSERT_TRUE(FServidor.Ok());
        SAutoridade->Grava(FPasta.filePath("ac.pem"));
        FInstalacao.Define("TLS/ArquivoCA", FPasta.filePath("ac.pem"));
    }
    // The hook keeps a reference, not a copy: the certificate has to live for as long as the
    // client makes calls. The PEM texts are read when a request is about to be sent.
    static void ComCertificado(TkvClienteSOAP &pCliente, const TkvCertificado &pCertificado)
    {
        pCliente.DefineAntesDeEnviar([&pCertificado](TkvRequisicaoWeb &pRequisicao) {
            pRequisicao.aCertificadoPEM = pCertificado.CertificadoPEM();
            pRequisicao.aChavePEM = pCertificado.ChavePEM();
        });
    }
    // The exception a call raised, or a failure.
    EkvServicoWeb Erro(TkvClienteSOAP &pCliente, TkvVersaoSOAP peVersao = TkvVersaoSOAP::Soap11)
    {
        try {
            pCliente.Chama("<x/>", "urn:acao", peVersao);
        } catch (const EkvServicoWeb &E) {
            return E;
        }
        // The failure is already recorded here; the empty exception only gives the caller
        // something to inspect, as the function has to return a value.
        ADD_FAILURE() << "a chamada não falhou";
        return EkvServicoWeb(EkvServicoWeb::Falha, QString());
    }

    static inline TAutoridadeTeste *SAutoridade = nullptr;
    static inline TkvCertificado *SCertificado = nullptr;
    // A new server for each test, so Pedidos starts empty. The dereference relies on
    // SetUpTestSuite having run before the fixture is built.
    TServidorSOAPLocal FServidor{*SAutoridade};
    QTemporaryDir FPasta;
    TInstalacaoTeste FInstalacao;
};

TEST_F(TClienteSOAP, CertificadoDoClienteECabecalhosDeCadaVersao)
{
    struct TCaso {
        TkvVersaoSOAP eVersao;
        QString sTipo;
        QString sAcao;
        QString sEnvelope;
    };
    // SOAP 1.1 sends the action in quotes in a SOAPAction header of its own. SOAP 1.2 has no such
    // header and puts the action into the Content-Type, and its envelope has another namespace.
    const TCaso CCasos[] = {
        {TkvVersaoSOAP::Soap11, "text/xml; charset=utf-8", "\"urn:gxr:RecepcionarLoteRpsV3\"",
         "http://schemas.xmlsoap.org/soap/envelope/"},
        {TkvVersaoSOAP::Soap12, "application/soap+xml; charset=utf-8; action=\"urn:gxr:RecepcionarLoteRpsV3\"", "",
         "http://www.w3.org/2003/05/soap-envelope"},
    };
    for (const TCaso &lCaso : CCasos) {
        TkvClienteSOAP lCliente(FServidor.Endereco("retorno"));
        ComCertificado(lCliente, *SCertificado);
        const QByteArray laResposta =
            lCliente.Chama("<ns1:RecepcionarLoteRpsV3 xmlns:ns1=\"urn:gxr\"><arg0>cabeçalho</arg0></ns1:RecepcionarLoteRpsV3>",
                           "urn:gxr:RecepcionarLoteRpsV3", lCaso.eVersao, "<h:Lote xmlns:h=\"urn:gxr:h\">1</h:Lote>");
        // The Body's element comes back whole, with the namespace its prefix needs.
        EXPECT_TRUE(laResposta.startsWith("<ns1:RecepcionarLoteRpsV3Response xmlns:ns1=\"http://homologacao.ginfes.com.br\">"))
            << laResposta.toStdString();
        // The inner XML is still escaped: Chama returns the Body's element as XML and leaves its
        // text for the caller to decode.
        EXPECT_TRUE(laResposta.contains("&lt;ns3:Codigo&gt;E160"));

        const QJsonObject lPedido = FServidor.Pedidos().last();
        // The name the server read from the client's certificate, which shows that the hook's PEM
        // was used for the connection.
        EXPECT_EQ(lPedido["certificado"].toString(), "Empresa Cliente");
        const QJsonObject lCabecalhos = lPedido["cabecalhos"].toObject();
        EXPECT_EQ(lCabecalhos["content-type"].toString(), lCaso.sTipo);
        // A header that was not sent reads as an empty string here, which is what the SOAP 1.2
        // case expects.
        EXPECT_EQ(lCabecalhos["soapaction"].toString(), lCaso.sAcao);
        const QString lsCorpo = lPedido["corpo"].toString();
        EXPECT_TRUE(lsCorpo.contains("xmlns:soap=\"" + lCaso.sEnvelope + "\"")) << lsCorpo.toStdString();
        EXPECT_TRUE(lsCorpo.contains("<soap:Header><h:Lote xmlns:h=\"urn:gxr:h\">1</h:Lote></soap:Header>"));
        // The accented letter has to survive the trip to the server as UTF-8.
        EXPECT_TRUE(lsCorpo.contains("<arg0>cabeçalho</arg0>"));
    }
    // Two versions, two requests: no call was repeated behind the scenes.
    EXPECT_EQ(FServidor.Pedidos().size(), 2);
}

TEST_F(TClienteSOAP, FalhaVoltaEmPortugues)
{
    struct TCaso {
        const char *sCaminho;
        TkvVersaoSOAP eVersao;
        QString sMensagem;
    };
    // The fault's text and code sit in different elements in the two versions, yet both have to
    // end in the same sentence, with the code keeping its prefix.
    const TCaso CCasos[] = {
        {"falha11", TkvVersaoSOAP::Soap11,
         "O serviço web recusou a requisição: Lote com CNPJ do prestador nao autorizado (código soap:Server)"},
        {"falha12", TkvVersaoSOAP::Soap12,
         "O serviço web recusou a requisição: Servico temporariamente indisponivel (código soap:Receiver)"},
    };
    for (const TCaso &lCaso : CCasos) {
        TkvClienteSOAP lCliente(FServidor.Endereco(lCaso.sCaminho));
        ComCertificado(lCliente, *SCertificado);
        const EkvServicoWeb E = Erro(lCliente, lCaso.eVersao);
        EXPECT_EQ(E.Tipo(), EkvServicoWeb::Falha);
        EXPECT_EQ(QString::fromUtf8(E.what()), lCaso.sMensagem);
        // The status was 500, but a fault that can be read takes precedence: the type is Falha and
        // not StatusHTTP.
        EXPECT_EQ(lCliente.UltimoStatus(), 500);
    }
}

// A reply that is not XML comes back as it is: the service's reader makes a message of it.
TEST_F(TClienteSOAP, RespostaQueNaoEhXML)
{
    TkvClienteSOAP lCliente(FServidor.Endereco("naoxml"));
    ComCertificado(lCliente, *SCertificado);
    EXPECT_EQ(lCliente.Chama("<x/>", "a", TkvVersaoSOAP::Soap11), "Servico em manutencao, tente mais tarde");
    // A status of error without a reply to read is an error.
    TkvClienteSOAP lSemGravacao(FServidor.Endereco("nao-existe"));
    // Needed here too: without a certificate the call would end in SemCertificado before any
    // status came back.
    ComCertificado(lSemGravacao, *SCertificado);
    EXPECT_EQ(Erro(lSemGravacao).Tipo(), EkvServicoWeb::StatusHTTP);
}

TEST_F(TClienteSOAP, RespostaLentaExpira)
{
    // The time limits come from the settings, so they are put in place before the client is built.
    FInstalacao.Define("ServicosWeb/TempoConexao", "1");
    FInstalacao.Define("ServicosWeb/TempoResposta", "1");
    TkvClienteSOAP lCliente(FServidor.Endereco("lento/retorno"));
    ComCertificado(lCliente, *SCertificado);
    QElapsedTimer lRelogio;
    lRelogio.start();
    const EkvServicoWeb E = Erro(lCliente);
    EXPECT_EQ(E.Tipo(), EkvServicoWeb::Transporte);
    EXPECT_TRUE(QString::fromUtf8(E.what()).contains("não respondeu a tempo")) << E.what();
    // elapsed() counts milliseconds: the call has to give up in under 2.9 seconds.
    EXPECT_LT(lRelogio.elapsed(), 2900);
}

// Neither side trusts what its own authority did not issue.
TEST_F(TClienteSOAP, AutoridadesDesconhecidasSaoRecusadas)
{
    const TAutoridadeTeste lOutra(QStringLiteral("AC Estranha"));
    lOutra.Grava(FPasta.filePath("outra.pem"));
    {
        // First the client's side: it now trusts only the other authority, so it refuses the
        // server's certificate although its own is good.
        FInstalacao.Define("TLS/ArquivoCA", FPasta.filePath("outra.pem"));
        TkvClienteSOAP lCliente(FServidor.Endereco("retorno"));
        ComCertificado(lCliente, *SCertificado);
        const EkvServicoWeb E = Erro(lCliente);
        EXPECT_EQ(E.Tipo(), EkvServicoWeb::Transporte);
        EXPECT_TRUE(QString::fromUtf8(E.what()).contains("não foi reconhecido")) << E.what();
        // Put back so that the next block can fail only because of the client's certificate.
        FInstalacao.Define("TLS/ArquivoCA", FPasta.filePath("ac.pem"));
    }
    {
        // Now the server's side: the certificate comes from an authority the server does not know.
        // It is declared before the client, whose hook refers to it.
        const TkvCertificado lEstranho =
            TkvCertificado::LePKCS12(lOutra.EmitePKCS12({"Intruso", "99888777000166"}, "s"), "s", "intruso.p12");
        TkvClienteSOAP lCliente(FServidor.Endereco("retorno"));
        ComCertificado(lCliente, lEstranho);
        EXPECT_EQ(Erro(lCliente).Tipo(), EkvServicoWeb::Transporte);
    }
    // Covers both blocks: neither call got as far as a request recorded by the server.
    EXPECT_TRUE(FServidor.Pedidos().isEmpty());
}

TEST_F(TClienteSOAP, SemCertificadoNadaEhEnviado)
{
    // ComCertificado is left out on purpose: with no certificate the call has to stop before
    // anything reaches the server.
    TkvClienteSOAP lCliente(FServidor.Endereco("retorno"));
    const EkvServicoWeb E = Erro(lCliente);
    EXPECT_EQ(E.Tipo(), EkvServicoWeb::SemCertificado);
    EXPECT_STREQ(E.what(), "Não foi possível obter o certificado.");
    EXPECT_TRUE(FServidor.Pedidos().isEmpty());
}

} // namespace
