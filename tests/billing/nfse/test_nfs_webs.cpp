/*
 * Sends a request through a small TNFSEWebService subclass to a web service running locally, and
 * checks what arrived there. The fixture's FServidor records each request with the certificate
 * presented, while TPedeTeste stands in for the person who types the proxy's user and password.
 * The prompt and the credentials are shared by the whole process through static functions, so the
 * fixture installs the prompt before each test and clears everything afterwards.
 */
#include "nfs_webs.h"
#include "nfs_webs_certificado.h"
#include "nfs_webs_usuario.h"

#include "ServicoWebLocal.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A municipality's binding of the six operations, on the local web service.
class TWebServiceTeste : public TNFSEWebService {
public:
    explicit TWebServiceTeste(QString psEndereco) : FsEndereco(std::move(psEndereco)) {}
    QString cancelarNfse(const QString &) override { return QString(); }
    // The document travels as text inside arg1, so it is escaped first; unescaped, its tags would
    // become elements of the SOAP body. The reply's bytes are decoded as UTF-8.
    QString enviarLoteRps(const QString &PsXML) override
    {
        return QString::fromUtf8(ChamaServico(FsEndereco, QStringLiteral("RecepcionarLoteRpsV3"),
                                              "<ns1:RecepcionarLoteRpsV3 xmlns:ns1=\"urn:gxr\"><arg1>"
                                                  + PsXML.toHtmlEscaped().toUtf8() + "</arg1></ns1:RecepcionarLoteRpsV3>",
                                              TkvVersaoSOAP::Soap11));
    }
    QString consultarNfse(const QString &) override { return QString(); }
    QString consultarNfsePorRps(const QString &) override { return QString(); }
    QString consultarSituacaoLoteRps(const QString &) override { return QString(); }
    QString consultarLoteRps(const QString &) override { return QString(); }

private:
    QString FsEndereco;
};

// Answers the credentials prompt from a list; counts the prompts.
class TPedeTeste : public INFSPedeUsuarioProxy {
public:
    // One entry per expected prompt, in order: nullopt is a cancelled prompt, a pair is the user
    // and password typed.
    QList<std::optional<std::pair<QString, QString>>> lRespostas;
    int iPedidos = 0;
    bool Pede(QString &psUsuario, QString &psSenha) override
    {
        // Asking past the end of the list yields an empty optional, so an unexpected prompt counts
        // as cancelled and still shows up in iPedidos. A cancelled prompt leaves both strings
        // untouched.
        const auto lResposta = lRespostas.value(iPedidos++);
        if (!lResposta)
            return false;
        psUsuario = lResposta->first;
        psSenha = lResposta->second;
        return true;
    }
};

class TWebService : public TServicoWebLocal {
protected:
    void SetUp() override
    {
        TServicoWebLocal::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it has to be checked
        // before going on.
        if (HasFatalFailure())
            return;
        INFSPedeUsuarioProxy::Instala(&FPede);
    }
    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture is destroyed. Switching the prompt off and emptying the credentials keeps what
        // one test typed out of the next.
        INFSPedeUsuarioProxy::Instala(nullptr);
        NFSWebUsuario::SetPedeCredenciais(false);
        NFSWebUsuario::SetCredenciais(QString(), QString());
    }

    TPedeTeste FPede;
};

TEST_F(TWebService, CertificadoDaEmpresaNaConexao)
{
    TWebServiceTeste lServico(FServidor.Endereco("retorno"));
    const QString lsResposta = lServico.enviarLoteRps(QStringLiteral("<EnviarLoteRpsEnvio/>"));
    EXPECT_TRUE(lsResposta.contains("RecepcionarLoteRpsV3Response"));
    // Stops the test here if nothing arrived, since the lines below read the first request.
    ASSERT_EQ(FServidor.Pedidos().size(), 1);
    EXPECT_EQ(FServidor.Pedidos().first()["certificado"].toString(), "Empresa NFS-e");
    EXPECT_TRUE(FServidor.Pedidos().first()["corpo"].toString().contains("&lt;EnviarLoteRpsEnvio/&gt;"));
    // The prompt is off unless switched on.
    EXPECT_EQ(FPede.iPedidos, 0);
}

TEST_F(TWebService, SemCertificadoNadaEhEnviado)
{
    // Points the setting at a certificate that cannot be obtained; the call must fail before it
    // contacts the service, as the empty request list confirms.
    FInstalacao.Define("NFSE/Certificado", "ABCDEF");
    TWebServiceTeste lServico(FServidor.Endereco("retorno"));
    try {
        lServico.enviarLoteRps(QStringLiteral("<EnviarLoteRpsEnvio/>"));
        ADD_FAILURE() << "enviado sem certificado";
    } catch (const EkvServicoWeb &E) {
        EXPECT_STREQ(E.what(), "Não foi possível obter o certificado.");
    }
    EXPECT_TRUE(FServidor.Pedidos().isEmpty());
}

// The prompt comes while both credentials are empty: cancelled, it comes again; answered
// with a user and no password, never again. What was typed reaches the proxy.
TEST_F(TWebService, CredenciaisDoProxy)
{
    // This proxy accepts the user joana with an empty password, the case where only one of the two
    // credentials is filled.
    TProxyLocal lProxy(QStringLiteral("joana"), QString());
    ASSERT_TRUE(lProxy.Ok());
    FInstalacao.Define("ServicosWeb/Proxy", lProxy.Endereco());
    NFSWebUsuario::SetPedeCredenciais(true);
    // The first prompt is cancelled and the second answered, so three sends must give exactly two
    // prompts.
    FPede.lRespostas = {std::nullopt, std::pair<QString, QString>("joana", "")};
    TWebServiceTeste lServico(FServidor.Endereco("retorno"));

    EXPECT_THROW(lServico.enviarLoteRps(QStringLiteral("<a/>")), EkvServicoWeb);  // the proxy refuses
    EXPECT_EQ(FPede.iPedidos, 1);
    EXPECT_TRUE(lServico.enviarLoteRps(QStringLiteral("<a/>")).contains("RecepcionarLoteRpsV3Response"));
    EXPECT_TRUE(lServico.enviarLoteRps(QStringLiteral("<a/>")).contains("RecepcionarLoteRpsV3Response"));
    EXPECT_EQ(FPede.iPedidos, 2);

    // Every tunnel the proxy opened carried the typed credentials (a client may first ask
    // without them, to learn the proxy's scheme).
    QStringList llCredenciais;
    for (const QJsonObject &lPedido : lProxy.Pedidos())
        if (!lPedido["credenciais"].isNull())
            llCredenciais << lPedido["credenciais"].toString();
    // One entry per successful send, each the user, a colon and the empty password.
    EXPECT_EQ(llCredenciais, QStringList({"joana:", "joana:"}));
    // Two and not three: the send the proxy refused never reached the service.
    EXPECT_EQ(FServidor.Pedidos().size(), 2);
}

} // namespace
