// The SMTP sender against a local server: address lists, TLS before the password, the
// server's own refusal texts.
#include "ImprimeQt.h"
#include "InstalacaoTeste.h"
#include "ServidoresLocais.h"
#include "kvEnvioSMTP.h"

#include <gtest/gtest.h>

namespace {

// Checks how recipient text is split into addresses, then sends a message to a local SMTP server
// and compares the outcome on both sides. The fixture starts a StartTLS server with a random
// password and sets TLS/ArquivoCA to that server's CA file. Each test sends through an account
// built on the server's port, then checks the returned text, which is empty on success, and what
// the server recorded. The last test starts its own server without TLS, so it does not use the
// fixture.
TEST(Enderecos, OPrimeiroSeparadorPresenteNaOrdemPontoEVirgulaVirgulaBarra)
{
    const std::pair<const char *, QStringList> CCasos[] = {
        {"a@x.com;b@y.com", {"a@x.com", "b@y.com"}},
        {"a@x.com, b@y.com", {"a@x.com", "b@y.com"}},
        {"a@x.com|b@y.com", {"a@x.com", "b@y.com"}},
        {"a@x.com;b@y.com,c@z.com", {"a@x.com", "b@y.com,c@z.com"}},
        {"a@x.com,b@y.com|c@z.com", {"a@x.com", "b@y.com|c@z.com"}},
        {"  a@x.com  ", {"a@x.com"}},
        {"a@x.com; ;", {"a@x.com"}},
        {"", {}},
    };
    for (const auto &[LsTexto, LEsperado] : CCasos)
        EXPECT_EQ(kvEmail::SeparaEnderecos(LsTexto), LEsperado) << LsTexto;
}

TkvMensagemEmail Mensagem()
{
    TkvMensagemEmail LMensagem;
    LMensagem.sAssunto = "Teste";
    LMensagem.sDe = "sistema@kova.com.br";
    LMensagem.slPara = {"cliente@exemplo.com.br"};
    LMensagem.sCorpoHtml = "<p>Olá</p>";
    return LMensagem;
}

class EnvioSMTP : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test runs against a server that did
        // not start.
        ASSERT_TRUE(FServidor.Ok());
        FInstalacao.Define("TLS/ArquivoCA", FServidor.ArquivoCA());
    }
    TkvContaEmail Conta(const QString &psSenha) const
    {
        return {"127.0.0.1", "sistema@kova.com.br", psSenha, FServidor.Porta()};
    }

    // Must stay declared before FServidor: members are built in declaration order and the server
    // takes this password.
    const QString FsSenha = TextoAleatorio(16);
    TServidorSMTPLocal FServidor{TServidorSMTPLocal::StartTLS, "sistema@kova.com.br", FsSenha,
                                 {"inexistente@exemplo.com.br"}};
    TInstalacaoTeste FInstalacao;
};

TEST_F(EnvioSMTP, AutenticaSobTLSEEntrega)
{
    EXPECT_EQ(TkvEnvioSMTP(Conta(FsSenha)).Envia(Mensagem()), "");
    EXPECT_EQ(FServidor.Autenticacoes(), QStringList{"sistema@kova.com.br tls ok"});
    ASSERT_EQ(FServidor.Mensagens().size(), 1);
    EXPECT_TRUE(FServidor.Mensagens().at(0)["tls"].toBool());
}

TEST_F(EnvioSMTP, SenhaRecusadaTrazATextoDoServidor)
{
    const QString LsErro = TkvEnvioSMTP(Conta("errada")).Envia(Mensagem());
    // Only the start is compared, up to the 535 code; the server's own wording follows it.
    EXPECT_TRUE(LsErro.startsWith(QStringLiteral("O servidor SMTP 127.0.0.1:%1 recusou o usuário ou a senha: 535 ")
                                      .arg(FServidor.Porta())))
        << LsErro.toStdString();
    EXPECT_TRUE(FServidor.Mensagens().isEmpty());
}

TEST_F(EnvioSMTP, DestinatarioRecusadoTrazATextoDoServidor)
{
    TkvMensagemEmail LMensagem = Mensagem();
    // The address in Para is accepted, yet one refused copy recipient stops the message for
    // everybody.
    LMensagem.slCC = {"inexistente@exemplo.com.br"};
    EXPECT_EQ(TkvEnvioSMTP(Conta(FsSenha)).Envia(LMensagem),
              QStringLiteral("O servidor SMTP 127.0.0.1:%1 recusou o envio: 550 5.1.1 <inexistente@exemplo.com.br>: "
                             "caixa postal inexistente neste servidor")
                  .arg(FServidor.Porta()));
    EXPECT_TRUE(FServidor.Mensagens().isEmpty());
}

TEST_F(EnvioSMTP, CertificadoQueNaoSeVerificaNaoRecebeASenha)
{
    // Undoes the setting made in SetUp, so the server's certificate no longer verifies.
    FInstalacao.Define("TLS/ArquivoCA", "");
    const QString LsErro = TkvEnvioSMTP(Conta(FsSenha)).Envia(Mensagem());
    EXPECT_TRUE(LsErro.startsWith(QStringLiteral("A conexão segura (TLS) com o servidor SMTP 127.0.0.1:%1 falhou: ")
                                      .arg(FServidor.Porta())))
        << LsErro.toStdString();
    // An empty list shows that the attempt ended before any login reached the server.
    EXPECT_EQ(FServidor.Autenticacoes(), QStringList());
}

TEST(EnvioSMTPSemTLS, ASenhaNaoVaiEOErroDizPorque)
{
    const QString LsSenha = TextoAleatorio(16);
    TServidorSMTPLocal LServidor(TServidorSMTPLocal::SemTLS, "sistema@kova.com.br", LsSenha);
    ASSERT_TRUE(LServidor.Ok());
    const TkvContaEmail LConta{"127.0.0.1", "sistema@kova.com.br", LsSenha, LServidor.Porta()};
    EXPECT_EQ(TkvEnvioSMTP(LConta).Envia(Mensagem()),
              QStringLiteral("O servidor SMTP 127.0.0.1:%1 não oferece conexão segura (TLS): a senha não foi "
                             "enviada e o e-mail não foi enviado.")
                  .arg(LServidor.Porta()));
    EXPECT_EQ(LServidor.Autenticacoes(), QStringList());
    EXPECT_TRUE(LServidor.Mensagens().isEmpty());

    // Without a password there is nothing to protect: the message goes unauthenticated.
    EXPECT_EQ(TkvEnvioSMTP({"127.0.0.1", "sistema@kova.com.br", "", LServidor.Porta()}).Envia(Mensagem()), "");
    ASSERT_EQ(LServidor.Mensagens().size(), 1);
    EXPECT_FALSE(LServidor.Mensagens().at(0)["autenticado"].toBool());
}

}  // namespace
