// No secret of the installation reaches a log line, an error text or an exception text,
// whichever way the outside service refuses.
#include "GXR_AWSS3.h"
#include "ImprimeQt.h"
#include "InstalacaoTeste.h"
#include "ServidoresLocais.h"
#include "kvEnvioSMTP.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Provokes refusals from a local S3 server and two local SMTP servers, gathers every text they
// produce and searches it for the secrets in use. Returned messages, exception texts, Qt log
// messages and captured stdout and stderr all end up in this one list. It is global because the Qt
// message handler is a plain function and has no other way to reach it. The test first proves that
// the expected refusals occurred, since an empty output would also contain no secret.
QStringList SSaida;

void CapturaMensagemQt(QtMsgType, const QMessageLogContext &, const QString &psTexto)
{
    SSaida.append(psTexto);
}

TEST(Segredos, NenhumSegredoEmSaidaMensagemOuExcecao)
{
    TServidorS3Local LS3({"cliente"});
    const QString LsSenha = TextoAleatorio(24);
    TServidorSMTPLocal LSMTP(TServidorSMTPLocal::StartTLS, "sistema@kova.com.br", LsSenha);
    TServidorSMTPLocal LSemTLS(TServidorSMTPLocal::SemTLS, "sistema@kova.com.br", LsSenha);
    ASSERT_TRUE(LS3.Ok() && LSMTP.Ok() && LSemTLS.Ok());
    TInstalacaoTeste LInstalacao;
    // A wrong secret makes the store refuse the operations; it is searched for at the end along
    // with the server's real one.
    const QString LsSecretaErrada = TextoAleatorio(40);
    LInstalacao.Define("S3/Endpoint", LS3.Endpoint());
    LInstalacao.Define("S3/ChaveAcesso", LS3.ChaveAcesso());
    LInstalacao.Define("S3/ChaveSecreta", LsSecretaErrada);
    QTemporaryDir LPasta;
    QFile LArquivo(LPasta.path() + "/a.pdf");
    ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly));
    LArquivo.write("pdf");
    // Closing flushes the content, so the upload finds the complete file.
    LArquivo.close();

    SSaida.clear();
    const QtMessageHandler LAnterior = qInstallMessageHandler(&CapturaMensagemQt);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();

    SSaida << TdmGXR_AWSS3::upLoadArquivo("cliente", "anexos", LArquivo.fileName());
    // The unary plus turns each lambda into a function pointer. Both then have the same type,
    // which the braced list needs.
    for (auto LOperacao : {+[] { TdmGXR_AWSS3::downloadStream("cliente", "anexos", "a.pdf"); },
                           +[] { TdmGXR_AWSS3::apagadArquivo("cliente", "anexos", "a.pdf"); }}) {
        try {
            LOperacao();
            // Keeps an unexpected success visible in the text printed when a check fails.
            SSaida << "sem erro";
        } catch (const std::exception &E) {
            SSaida << QString::fromUtf8(E.what());
        }
    }
    TkvMensagemEmail LMensagem;
    LMensagem.sAssunto = "Teste";
    LMensagem.sDe = "sistema@kova.com.br";
    LMensagem.slPara = {"suporte@kova.com.br"};
    const quint16 CPortas[] = {LSMTP.Porta(), LSemTLS.Porta()};
    // Two servers with and without the CA file give four attempts. The StartTLS server fails on
    // the certificate without the CA and on the password with it; the other one is refused for
    // lack of TLS.
    for (quint16 LiPorta : CPortas)
        for (const QString &LsCA : {QString(), LSMTP.ArquivoCA()}) {
            LInstalacao.Define("TLS/ArquivoCA", LsCA);
            // The wrong password contains the real one, so searching for LsSenha also finds a leak
            // of the value actually sent.
            SSaida << TkvEnvioSMTP({"127.0.0.1", "sistema@kova.com.br", LsSenha + "x", LiPorta}).Envia(LMensagem);
        }

    // The captures must end before the texts are joined, or their content would be missing from
    // the search.
    SSaida << QString::fromLocal8Bit(testing::internal::GetCapturedStderr());
    SSaida << QString::fromLocal8Bit(testing::internal::GetCapturedStdout());
    qInstallMessageHandler(LAnterior);

    const QString LsTudo = SSaida.join('\n');
    // The refusals really happened, each with its own text...
    EXPECT_TRUE(LsTudo.contains("recusou o acesso")) << LsTudo.toStdString();
    EXPECT_TRUE(LsTudo.contains("recusou o usuário ou a senha")) << LsTudo.toStdString();
    EXPECT_TRUE(LsTudo.contains("não oferece conexão segura")) << LsTudo.toStdString();
    EXPECT_TRUE(LsTudo.contains("A conexão segura (TLS)")) << LsTudo.toStdString();
    // ...and none carried a secret.
    for (const QString &LsSegredo : {LsSecretaErrada, LsSenha, LS3.ChaveSecreta()})
        EXPECT_FALSE(LsTudo.contains(LsSegredo)) << LsTudo.toStdString();
}

}  // namespace
