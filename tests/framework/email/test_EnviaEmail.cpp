// The sending window and its confirmation dialog, driven offscreen against a local SMTP
// server that decodes what it receives.
#include "ImprimeQt.h"
#include "InstalacaoTeste.h"
#include "KOVAMensagem.h"
#include "KOVA_EnviaEmail.h"
#include "ServidoresLocais.h"
#include "kvRoteiroMensagens.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Finds the sending window among the top-level widgets by object name, and yields null when there
// is none or it is hidden. The tests use the null result as proof that the window has closed.
QWidget *JanelaEnvio()
{
    // A widget closed through deleteLater stays in the top-level list until its deferred delete is
    // delivered. A null receiver delivers those events for every object, so a dying window is not
    // picked up below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *LJanela : QApplication::topLevelWidgets())
        if (LJanela->objectName() == "FKOVA_EnviaEmail" && LJanela->isVisible())
            return LJanela;
    return nullptr;
}

// Answers the confirmation dialog as soon as it opens, as the user would.
void QuandoConfirmar(std::function<void(QDialog &)> pfAcao)
{
    // The timer lives on the heap because it must outlast this function. The dialog blocks the
    // test inside its own event loop, and the timer fires from within that loop, so this helper
    // has to be called before the code that opens the dialog.
    auto *LEspera = new QTimer;
    // Both captures are copies: the parameter is gone by the first tick.
    QObject::connect(LEspera, &QTimer::timeout, [LEspera, pfAcao] {
        auto *LDialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // With no modal window yet, or a different one in front, the tick does nothing and the
        // next one, 10 ms later, looks again.
        if (!LDialogo || LDialogo->objectName() != "TFKOVA_EnviaEmail_Confirma")
            return;
        // Stopped before the action runs, since the action may process events and a second tick
        // would then answer the same dialog twice. The timer is released with deleteLater because
        // this code runs inside its own signal.
        LEspera->stop();
        LEspera->deleteLater();
        pfAcao(*LDialogo);
    });
    LEspera->start(10);
}

// Presses a button found by object name. The fatal assertion leaves only this helper, so a missing
// button is reported but the caller carries on.
void Clica(QWidget &poJanela, const char *psBotao)
{
    QPushButton *LBotao = poJanela.findChild<QPushButton *>(psBotao);
    ASSERT_TRUE(LBotao);
    QTest::mouseClick(LBotao, Qt::LeftButton);
}

// GoogleTest builds a new fixture for each test, so each one starts with its own server, password,
// attachment folder, empty log and a window count of zero.
class EnviaEmail : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(FServidor.Ok());
        FInstalacao.Define("TLS/ArquivoCA", FServidor.ArquivoCA());
        FInstalacao.Define("EmailSistema/Host", "127.0.0.1");
        FInstalacao.Define("EmailSistema/Endereco", "sistema@kova.com.br");
        FInstalacao.Define("EmailSistema/Senha", FsSenha);
        FInstalacao.Define("EmailSistema/Porta", QString::number(FServidor.Porta()));
        FInstalacao.Define("Suporte/Email", "suporte@kova.com.br");
        // The log as it is shown, line by line, until the window goes.
        TFKOVA_EnviaEmail::DefineObservador([this](TFKOVA_EnviaEmail &poJanela) {
            // The cancel test relies on this count staying at zero to show that no sending window
            // was created.
            ++FiJanelas;
            auto *LMemo = poJanela.findChild<QPlainTextEdit *>("DisplayMemo");
            // The whole text is copied at each change because on success the window is gone before
            // the test can read it. With the memo as context object, the connection ends when the
            // memo is destroyed.
            QObject::connect(LMemo, &QPlainTextEdit::textChanged, LMemo,
                             [this, LMemo] { FsLog = LMemo->toPlainText(); });
        });
    }
    // The observer is static and captures this fixture, so it has to be removed before the fixture
    // is destroyed; a later window would otherwise call into a dead object.
    void TearDown() override { TFKOVA_EnviaEmail::DefineObservador({}); }

    // Writes a file into the temporary folder and returns its path. The QFile destructor closes
    // and flushes it on return, so the content is on disk before the caller sends it. The check is
    // an EXPECT because fatal assertions need a void function.
    QString Anexo(const QString &psNome, const QByteArray &paDados)
    {
        QFile LArquivo(FPasta.path() + '/' + psNome);
        EXPECT_TRUE(LArquivo.open(QIODevice::WriteOnly));
        LArquivo.write(paDados);
        return LArquivo.fileName();
    }

    // Sends a fixed message in which just the recipients, attachments and port vary. A negative
    // port stands for the local server's own; 0 is passed on as it is, which the failure test
    // needs.
    bool Envia(const QString &psPara, const QString &psAnexo, QString &psErro, int piPorta = -1)
    {
        return TFKOVA_EnviaEmail::Execute("127.0.0.1", "sistema@kova.com.br", FsSenha, "Aviso", "sistema@kova.com.br",
                                          psPara, "", "", "", "<p>Olá</p>", psAnexo, psErro,
                                          piPorta < 0 ? FServidor.Porta() : piPorta);
    }

    // Must stay declared before FServidor: members are initialised in declaration order, and the
    // server's initialiser reads this password.
    const QString FsSenha = TextoAleatorio(16);
    // The last argument lists the address that the failure test expects to be refused with a 550
    // reply.
    TServidorSMTPLocal FServidor{TServidorSMTPLocal::StartTLS, "sistema@kova.com.br", FsSenha,
                                 {"inexistente@exemplo.com.br"}};
    TInstalacaoTeste FInstalacao;
    QTemporaryDir FPasta;
    QString FsLog;
    int FiJanelas = 0;
};

TEST_F(EnviaEmail, MensagemComAcentosEDoisAnexosChegaIntacta)
{
    QByteArray LBinario;
    // As 7 and 256 share no factor, each run of 256 bytes holds every byte value once. Zero comes
    // at i = 0, line feed at i = 38 (266 - 256 = 10) and carriage return at i = 75 (525 - 512 =
    // 13), the bytes a text conversion would damage.
    for (int i = 0; i < 70000; ++i)
        LBinario.append(char(i * 7 % 256));
    const QString LsA = Anexo("relatório março.pdf", "%PDF-1.4 conteúdo");
    const QString LsB = Anexo("dados.bin", LBinario);
    // Accents, an en dash and an emoji outside the basic plane force the subject through header
    // encoding, and it must decode to the same string.
    const QString LsAssunto = "Relatório de ocorrências – março/2024: ação concluída, não há pendências 😀";
    const QString LsTexto = "<p>Olá, segue o relatório de <b>ação</b> e manutenção.</p>";

    // Filled beforehand so that the empty value expected later proves that a successful send
    // clears it.
    QString LsErro = "não mexido";
    // The To list is split by semicolons and the Cc list by a comma, and both must work. The
    // attachment list ends in a semicolon, which must not count as a third, empty file.
    EXPECT_TRUE(TFKOVA_EnviaEmail::Execute("127.0.0.1", "sistema@kova.com.br", FsSenha, LsAssunto,
                                           "sistema@kova.com.br", "ana@exemplo.com.br;bia@exemplo.com.br",
                                           "caio@exemplo.com.br, davi@exemplo.com.br", "oculto@exemplo.com.br",
                                           "respostas@kova.com.br", LsTexto, LsA + ";" + LsB + ";", LsErro,
                                           FServidor.Porta()));
    EXPECT_EQ(LsErro, "");
    EXPECT_EQ(JanelaEnvio(), nullptr);

    ASSERT_EQ(FServidor.Mensagens().size(), 1);
    const QJsonObject LMensagem = FServidor.Mensagens().at(0);
    EXPECT_EQ(LMensagem["assunto"].toString(), LsAssunto);
    EXPECT_EQ(LMensagem["html"].toString(), LsTexto);
    EXPECT_EQ(LMensagem["charset"].toString(), "utf-8");
    EXPECT_EQ(LMensagem["de"].toString(), "sistema@kova.com.br");
    EXPECT_EQ(LMensagem["para"].toString(), "ana@exemplo.com.br, bia@exemplo.com.br");
    EXPECT_EQ(LMensagem["cc"].toString(), "caio@exemplo.com.br, davi@exemplo.com.br");
    EXPECT_EQ(LMensagem["responder_para"].toString(), "respostas@kova.com.br");
    // The read receipt goes to the sender's address, not to the separate reply address given in
    // the call.
    EXPECT_EQ(LMensagem["confirmacao_leitura"].toString(), "sistema@kova.com.br");
    // The hidden recipient must be among the delivery addresses, while the raw message checked
    // next must not mention it.
    EXPECT_EQ(LMensagem["destinatarios"].toVariant().toStringList(),
              QStringList({"ana@exemplo.com.br", "bia@exemplo.com.br", "caio@exemplo.com.br",
                           "davi@exemplo.com.br", "oculto@exemplo.com.br"}));
    EXPECT_FALSE(FServidor.MensagensBrutas().at(0).contains("oculto@"));
    EXPECT_TRUE(LMensagem["tls"].toBool() && LMensagem["autenticado"].toBool());
    const QJsonArray LAnexos = LMensagem["anexos"].toArray();
    ASSERT_EQ(LAnexos.size(), 2);
    EXPECT_EQ(LAnexos[0]["nome"].toString(), "relatório março.pdf");
    EXPECT_EQ(QByteArray::fromBase64(LAnexos[0]["conteudo"].toString().toLatin1()), "%PDF-1.4 conteúdo");
    EXPECT_EQ(LAnexos[1]["nome"].toString(), "dados.bin");
    EXPECT_EQ(QByteArray::fromBase64(LAnexos[1]["conteudo"].toString().toLatin1()), LBinario);

    // The log the user saw, stage by stage.
    const QStringList LEsperado = {
        "Conectando ao servidor SMTP...", "Conectando ao servidor...", "     Host:127.0.0.1",
        "     Usuário:sistema@kova.com.br", "     Porta:" + QString::number(FServidor.Porta()), "Enviando Dados...",
        "Iniciando o envio de: " + LsAssunto, "> Iniciando processo de envio.",
        "> Configurando o cabeçalho do e-mail.", "> Logando no servidor de e-mail.", "> Iniciando os envios.",
        "> Processando lista de destinatários.", "> Processando lista CC.", "> Processando lista BCC.",
        "> Processando lista ReplyTo.", "> Enviando dados.", "> Fazendo Logout no servidor de e-mail.",
        "> Terminando e limpando.", "Depois de Enviar o email: " + LsAssunto, "Dados enviados...",
        "E-mail Enviado com sucesso!"};
    // Comparing the complete list fixes the order of the stages as well as their wording; an extra
    // or missing line also fails.
    EXPECT_EQ(FsLog.split('\n'), LEsperado);
}

TEST_F(EnviaEmail, FalhaFicaNaJanelaComOMotivoAteFechar)
{
    const QString LsExiste = Anexo("existe.pdf", "pdf");
    struct TCaso {
        const char *sCaso;
        QString sPara;
        QString sAnexo;
        int iPorta;
        QString sErro;   // start of the error text
        QString sLinha;  // a line the log must show
    };
    // In the first case one valid recipient does not save the message: a single refusal fails it
    // all. In the last, port 0 is expected to become 587 in both the error and the log.
    const TCaso CCasos[] = {
        {"destinatário recusado", "ana@exemplo.com.br;inexistente@exemplo.com.br", "", -1,
         QStringLiteral("O servidor SMTP 127.0.0.1:%1 recusou o envio: 550 5.1.1 <inexistente@exemplo.com.br>: "
                        "caixa postal inexistente neste servidor").arg(FServidor.Porta()),
         "> Processando lista de destinatários."},
        {"anexo ausente", "ana@exemplo.com.br", LsExiste + ";" + FPasta.path() + "/sumiu.pdf", -1,
         "Anexo não encontrado: " + FPasta.path() + "/sumiu.pdf", "*** Erro ao Enviar o email: Aviso"},
        {"porta 0", "ana@exemplo.com.br", "", 0, "Não foi possível comunicar com o servidor SMTP 127.0.0.1:587: ",
         "     Porta:587"},
    };
    for (const TCaso &LCaso : CCasos) {
        SCOPED_TRACE(LCaso.sCaso);
        // Without this, a line left by the previous case could satisfy the checks of the next.
        FsLog.clear();
        QString LsErro;
        EXPECT_FALSE(Envia(LCaso.sPara, LCaso.sAnexo, LsErro, LCaso.iPorta));
        // Only the start is compared, because the connection error goes on with a reason that the
        // test does not fix.
        EXPECT_TRUE(LsErro.startsWith(LCaso.sErro)) << LsErro.toStdString();
        const QStringList LLog = FsLog.split('\n');
        EXPECT_TRUE(LLog.contains(LCaso.sLinha)) << FsLog.toStdString();
        // The log must close with the failure heading, the same error text the caller received,
        // and the final notice. The error has to fit on one line, since the log is split at line
        // breaks.
        EXPECT_EQ(LLog.mid(LLog.size() - 3), QStringList({"*** Erro ao Enviar o email: Aviso", LsErro,
                                                          "E-mail não enviado!"}));
        EXPECT_FALSE(FsLog.contains(FsSenha));

        // Execute has already returned, yet after a failure the window stays open for the user to
        // read. QPointer turns null if the window is deleted.
        QPointer<QWidget> LJanela = JanelaEnvio();
        ASSERT_TRUE(LJanela);
        // Screenshots are taken only when the variable names a folder. The case "anexo ausente" is
        // saved as envia-email-anexo-ausente.png.
        if (!qEnvironmentVariableIsEmpty("GXR_PASTA_CAPTURAS"))
            LJanela->grab().save(qEnvironmentVariable("GXR_PASTA_CAPTURAS") + "/envia-email-" +
                                 QString(LCaso.sCaso).replace(' ', '-') + ".png");
        Clica(*LJanela, "cxButton1");
        // The window must be gone before the next case, or JanelaEnvio could return this one
        // instead of the new one.
        EXPECT_EQ(JanelaEnvio(), nullptr);
    }
    // The missing attachment was found before anything reached the server.
    EXPECT_TRUE(FServidor.Mensagens().isEmpty());
    EXPECT_FALSE(FsLog.contains("Conectando ao servidor SMTP...") && FsLog.contains("sumiu.pdf"));
}

TEST_F(EnviaEmail, ConfirmacaoPermiteEditarAntesDeEnviar)
{
    const QString LsAnexo = Anexo("planilha.xlsx", "xlsx");
    QStringList LVisto;
    // Registered before MensagemSistema, which blocks while the dialog is open. The reference to
    // LVisto stays valid because the action runs during that call.
    QuandoConfirmar([&LVisto](QDialog &poDialogo) {
        auto *LAssunto = poDialogo.findChild<QLineEdit *>("edAssunto");
        auto *LPara = poDialogo.findChild<QLineEdit *>("edDestinatarios");
        auto *LMensagem = poDialogo.findChild<QPlainTextEdit *>("edMensagem");
        // Read before any typing, so it records what the dialog was opened with.
        LVisto = {poDialogo.windowTitle(), LAssunto->text(), LPara->text(), LMensagem->toPlainText()};
        LAssunto->selectAll();
        QTest::keyClicks(LAssunto, "Assunto revisto");
        // Nothing is selected here, unlike the subject, so the typing extends the address already
        // there and both recipients are expected.
        QTest::keyClicks(LPara, ",bia@exemplo.com.br");
        LMensagem->selectAll();
        QTest::keyClicks(LMensagem, "Primeira linha");
        QTest::keyClick(LMensagem, Qt::Key_Return);
        QTest::keyClicks(LMensagem, "Segunda linha");
        Clica(poDialogo, "btEnviar");
    });
    EXPECT_TRUE(TFKOVA_EnviaEmail::MensagemSistema("Assunto", "ana@exemplo.com.br", "caio@exemplo.com.br",
                                                   "oculto@exemplo.com.br", "Texto", LsAnexo));
    EXPECT_EQ(LVisto, QStringList({"Envio de email", "Assunto", "ana@exemplo.com.br", "Texto"}));

    ASSERT_EQ(FServidor.Mensagens().size(), 1);
    const QJsonObject LMensagem = FServidor.Mensagens().at(0);
    EXPECT_EQ(LMensagem["assunto"].toString(), "Assunto revisto");
    // The line break typed with Return has to arrive as a br element, because the body is sent as
    // HTML.
    EXPECT_EQ(LMensagem["html"].toString(), "Primeira linha<br>Segunda linha");
    // The call names no sender, so this address comes from the settings made in SetUp.
    EXPECT_EQ(LMensagem["de"].toString(), "sistema@kova.com.br");
    EXPECT_EQ(LMensagem["responder_para"].toString(), "sistema@kova.com.br");
    EXPECT_EQ(LMensagem["destinatarios"].toVariant().toStringList(),
              QStringList({"ana@exemplo.com.br", "bia@exemplo.com.br", "caio@exemplo.com.br",
                           "oculto@exemplo.com.br"}));
    EXPECT_EQ(LMensagem["anexos"].toArray().size(), 1);
}

TEST_F(EnviaEmail, CancelarNaoContataOServidor)
{
    QuandoConfirmar([](QDialog &poDialogo) { Clica(poDialogo, "btCancelar"); });
    EXPECT_FALSE(TFKOVA_EnviaEmail::MensagemSistema("Assunto", "ana@exemplo.com.br", "", "", "Texto", ""));
    // Cancelling ends the operation before a sending window is even created.
    EXPECT_EQ(FiJanelas, 0);
    EXPECT_TRUE(FServidor.Mensagens().isEmpty());
}

TEST_F(EnviaEmail, RelatorioDeErroSegueParaOSuporte)
{
    InstalaEmailSuporte();
    QString LsPara;
    QuandoConfirmar([&LsPara](QDialog &poDialogo) {
        LsPara = poDialogo.findChild<QLineEdit *>("edDestinatarios")->text();
        Clica(poDialogo, "btEnviar");
    });
    TkvRoteiroMensagens LRoteiro;
    // The dialogs nest: the scripted answer triggers the e-mail action inside the error message,
    // that action opens the confirmation, and the timer set above answers it.
    LRoteiro.Responde(mrOk, {}, [](TFkvMensagem &poDialogo) {
        poDialogo.findChild<QAction *>("acEnviarEmail")->trigger();
    });
    TFkvMensagem::MensagemErro("Contas a pagar", "Falha", "Título 42 bloqueado");
    // The context is static, so it is emptied to keep this error's data out of later tests.
    TFkvMensagem::Contexto() = {};

    EXPECT_EQ(LsPara, "suporte@kova.com.br");
    ASSERT_EQ(FServidor.Mensagens().size(), 1);
    const QJsonObject LMensagem = FServidor.Mensagens().at(0);
    EXPECT_EQ(LMensagem["assunto"].toString(), "Contas a pagar");
    EXPECT_EQ(LMensagem["destinatarios"].toVariant().toStringList(), QStringList{"suporte@kova.com.br"});
    EXPECT_TRUE(LMensagem["html"].toString().contains("Título 42 bloqueado")) << LMensagem["html"].toString().toStdString();
}

}  // namespace
