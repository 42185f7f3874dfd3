// The message dialog: what each operation shows, what it answers, the error texts and the
// support report. Scripted answers cover the layout; a few cases drive the real window.
#include "KOVAMensagem.h"
#include "ImprimeQt.h"
#include "kvErroBanco.h"
#include "kvAplicacao.h"
#include "kvRoteiroMensagens.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs pAcao on the modal dialog once it is open.
void QuandoAbrir(std::function<void(QWidget *)> pAcao)
{
    // The modal call that follows blocks the test, so this has to be called before it: the timer
    // fires only when the dialog's own event loop runs. The action is captured by value because
    // this function has returned by then.
    QTimer::singleShot(0, [pAcao] {
        // Waits up to five seconds for the dialog, and records a failure if none opens.
        if (QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000))
            pAcao(QApplication::activeModalWidget());
        else
            ADD_FAILURE() << "no dialog opened";
    });
}

TEST(Mensagem, CadaOperacaoMostraSeusBotoesImagemECopia)
{
    // The heading is empty in each case, so what varies is the operation alone: its buttons,
    // whether it has an image and whether its text can be copied.
    const struct {
        const char *sNome;
        std::function<void()> fChama;
        QStringList slBotoes;
        bool bImagem;
        bool bCopiar;
    } LCasos[] = {
        {"Aviso", [] { TFkvMensagem::Aviso("T", "", "b"); }, {"OK"}, true, false},
        {"Validacao", [] { TFkvMensagem::Validacao("T", "", "b"); }, {"OK"}, true, true},
        {"MensagemErro", [] { TFkvMensagem::MensagemErro("T", "", "b"); }, {"OK"}, true, true},
        {"Mensagem sem imagem", [] { TFkvMensagem::Mensagem("T", "", "b"); }, {"OK"}, false, false},
        {"Confirmar", [] { TFkvMensagem::Confirmar("T", "", "b"); }, {"Sim", "Não"}, false, false},
        {"Excluir", [] { TFkvMensagem::Excluir("T", "", "b"); }, {"Sim", "Não"}, true, false},
        {"Decidir", [] { TFkvMensagem::Decidir("T", "", "b"); }, {"Sim", "Não", "Cancelar"}, false, false},
        {"InstruirUsuario", [] { TFkvMensagem::InstruirUsuario("T", "", "b", 400, 300); }, {"OK"}, false, true},
    };
    // While this object lives, messages open no window: each is recorded and answered from the
    // script, or with a default when the script is empty.
    TkvRoteiroMensagens LRoteiro;
    for (const auto &LCaso : LCasos) {
        LCaso.fChama();
        const TkvMensagemRegistrada &LVisto = LRoteiro.Ultima();
        EXPECT_EQ(LVisto.sTituloJanela, "T") << LCaso.sNome;
        EXPECT_EQ(LVisto.slBotoes, LCaso.slBotoes) << LCaso.sNome;
        EXPECT_EQ(LVisto.bImagem, LCaso.bImagem) << LCaso.sNome;
        EXPECT_EQ(LVisto.bCopiar, LCaso.bCopiar) << LCaso.sNome;
    }
    // One record for each call: no operation raised a second message or skipped its own.
    EXPECT_EQ(LRoteiro.Mensagens().size(), std::size(LCasos));
    EXPECT_EQ(LRoteiro.PerguntasSemResposta(), 3);  // Confirmar, Excluir, Decidir
}

TEST(Mensagem, RoteiroRespondeEmOrdem)
{
    TkvRoteiroMensagens LRoteiro;
    // Answers are used up in the order they were queued, one for each message. The first mrOk goes
    // to Aviso, which gives false even so, mrYes to Confirmar, and so on until mrClose answers the
    // second MensagemAoUsuario.
    LRoteiro.Responde(mrOk).Responde(mrYes).Responde(mrNo).Responde(mrNo).Responde(mrOk).Responde(mrClose);
    EXPECT_FALSE(TFkvMensagem::Aviso("T", "", ""));
    EXPECT_TRUE(TFkvMensagem::Confirmar("T", "", ""));
    EXPECT_FALSE(TFkvMensagem::Excluir("T", "", ""));
    // Decidir returns the answer code itself, since it has three outcomes; the other questions
    // reduce theirs to true or false.
    EXPECT_EQ(TFkvMensagem::Decidir("T", "", ""), mrNo);
    // The text may also be RTF: its groups and control words are interpreted, and "\par" becomes
    // the line break at the end of the recorded text.
    EXPECT_TRUE(TFkvMensagem::MensagemAoUsuario("{\\rtf1 Aviso {\\b importante}\\par}"));
    EXPECT_FALSE(TFkvMensagem::MensagemAoUsuario("<p>aviso</p>"));
    // Index 4 is the fifth message, the RTF one.
    EXPECT_EQ(LRoteiro.Mensagens()[4].sTexto, "Aviso importante\n");
    EXPECT_EQ(LRoteiro.Mensagens()[4].slBotoes, QStringList({"OK, entendi", "Fechar"}));
    // Nothing left: a one-button message takes OK, a question Cancel.
    EXPECT_FALSE(TFkvMensagem::Validacao("T", "", ""));
    EXPECT_EQ(TFkvMensagem::Decidir("T", "", ""), mrCancel);
    // Only Decidir counts here: Validacao also found the script empty, but a message with one
    // button is not a question.
    EXPECT_EQ(LRoteiro.PerguntasSemResposta(), 1);
}

TEST(Mensagem, CabecalhoVazioDeixaAPrimeiraLinhaVazia)
{
    TkvRoteiroMensagens LRoteiro;
    TFkvMensagem::Mensagem("T", "", "corpo");
    // The line of the heading is kept even when empty, so the body starts on the second line. With
    // a heading, a blank line separates the two.
    EXPECT_EQ(LRoteiro.Ultima().sTexto, "\ncorpo");
    TFkvMensagem::Mensagem("T", "Cabeçalho <b>forte</b>", "corpo");
    EXPECT_EQ(LRoteiro.Ultima().sTexto, "Cabeçalho forte\n\ncorpo");
}

// A person clicks the button with this caption.
void Clica(QWidget *poDialogo, const QString &psLegenda)
{
    // The dialog also holds buttons that the current operation does not show, so hidden ones are
    // passed over before the caption is compared.
    for (QPushButton *LBotao : poDialogo->findChildren<QPushButton *>())
        if (LBotao->isVisible() && LBotao->text() == psLegenda) {
            QTest::mouseClick(LBotao, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no visible button " << psLegenda.toStdString();
    // Closes the dialog so that the modal call returns; if it stayed open, the test would wait
    // forever.
    poDialogo->close();
}

TEST(Mensagem, CadaBotaoDaOResposta)
{
    // Results are brought to int so that one table serves all: true and false become 1 and 0,
    // while Decidir gives its own codes. Aviso, Validacao and MensagemErro give 0 even when OK is
    // clicked.
    const struct {
        const char *sOperacao;
        const char *sBotao;
        std::function<int()> fChama;
        int iEsperado;
    } LCasos[] = {
        {"Confirmar", "Sim", [] { return int(TFkvMensagem::Confirmar("T", "", "?")); }, 1},
        {"Confirmar", "Não", [] { return int(TFkvMensagem::Confirmar("T", "", "?")); }, 0},
        {"Excluir", "Sim", [] { return int(TFkvMensagem::Excluir("T", "", "?")); }, 1},
        {"Excluir", "Não", [] { return int(TFkvMensagem::Excluir("T", "", "?")); }, 0},
        {"Decidir", "Sim", [] { return TFkvMensagem::Decidir("T", "", "?"); }, mrYes},
        {"Decidir", "Não", [] { return TFkvMensagem::Decidir("T", "", "?"); }, mrNo},
        {"Decidir", "Cancelar", [] { return TFkvMensagem::Decidir("T", "", "?"); }, mrCancel},
        {"Aviso", "OK", [] { return int(TFkvMensagem::Aviso("T", "", "!")); }, 0},
        {"Validacao", "OK", [] { return int(TFkvMensagem::Validacao("T", "", "!")); }, 0},
        {"MensagemErro", "OK", [] { return int(TFkvMensagem::MensagemErro("T", "", "!")); }, 0},
        {"MensagemAoUsuario", "OK, entendi", [] { return int(TFkvMensagem::MensagemAoUsuario("aviso")); }, 1},
        {"MensagemAoUsuario", "Fechar", [] { return int(TFkvMensagem::MensagemAoUsuario("aviso")); }, 0},
    };
    for (const auto &LCaso : LCasos) {
        const QString LsBotao = QString::fromUtf8(LCaso.sBotao);
        // Scheduled before the call because fChama returns only after the dialog closes.
        QuandoAbrir([LsBotao](QWidget *poDialogo) { Clica(poDialogo, LsBotao); });
        EXPECT_EQ(LCaso.fChama(), LCaso.iEsperado) << LCaso.sOperacao << " / " << LCaso.sBotao;
        // The dialog must be gone before the next turn, or QuandoAbrir would find the old one and
        // click on it.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(Mensagem, FecharAJanelaEhCancelar)
{
    // Closing the window without a button counts as a refusal: false for Confirmar and mrCancel
    // for Decidir.
    QuandoAbrir([](QWidget *poDialogo) { poDialogo->close(); });
    EXPECT_FALSE(TFkvMensagem::Confirmar("T", "", "Continuar?"));
    QuandoAbrir([](QWidget *poDialogo) { poDialogo->close(); });
    EXPECT_EQ(TFkvMensagem::Decidir("T", "", "Salvar?"), mrCancel);
    // Esc does nothing; Enter takes the first button.
    QuandoAbrir([](QWidget *poDialogo) {
        // Both keys go to the same dialog. If Esc closed it, the answer would be false; true shows
        // that it was still open when Enter chose "Sim".
        QTest::keyClick(poDialogo, Qt::Key_Escape);
        QTest::keyClick(poDialogo, Qt::Key_Return);
    });
    EXPECT_TRUE(TFkvMensagem::Confirmar("T", "", "Continuar?"));
}

TEST(Mensagem, JustificativaObrigatoriaSoParaSim)
{
    QString LsAvisoVisto;
    QuandoAbrir([&LsAvisoVisto](QWidget *poDialogo) {
        auto *LComentario = poDialogo->findChild<QPlainTextEdit *>("edComentario");
        ASSERT_FALSE(LComentario->isHidden());
        // Spaces and a line break do not count as a comment. Enter typed in this field adds a line
        // and does not press the dialog's first button.
        QTest::keyClicks(LComentario, "   ");
        QTest::keyClick(LComentario, Qt::Key_Return);
        {
            // Created only now, when the real dialog is already open, so it catches just the
            // warning. The block ends its life before the second click.
            TkvRoteiroMensagens LAvisos;  // the warning the dialog raises, answered without a window
            QTest::mouseClick(poDialogo->findChild<QPushButton *>("bb1"), Qt::LeftButton);  // Sim
            ASSERT_EQ(LAvisos.Mensagens().size(), 1);
            LsAvisoVisto = LAvisos.Ultima().sTituloJanela + "|" + LAvisos.Ultima().sTexto;
        }
        // A refused "Sim" leaves the dialog open, so the user can write the comment or choose
        // another button.
        EXPECT_TRUE(poDialogo->isVisible());
        // "Não" is accepted without a comment.
        QTest::mouseClick(poDialogo->findChild<QPushButton *>("bb2"), Qt::LeftButton);  // Não
    });
    QString LsResposta = "x";
    EXPECT_FALSE(TFkvMensagem::ConfirmarComJustificativa("T", "", "Cancelar o contrato?", LsResposta));
    // The typed text comes back as it was, not trimmed, and replaces the earlier "x" even though
    // the answer was no.
    EXPECT_EQ(LsResposta, "   \n");
    // The warning has a heading and an empty body: heading, line break, blank line and nothing
    // after it.
    EXPECT_EQ(LsAvisoVisto, "Justificativa|Por favor, informe um comentário antes de continuar.\n\n");

    QuandoAbrir([](QWidget *poDialogo) {
        QTest::keyClicks(poDialogo->findChild<QPlainTextEdit *>("edComentario"), "cliente pediu");
        QTest::mouseClick(poDialogo->findChild<QPushButton *>("bb1"), Qt::LeftButton);
    });
    EXPECT_TRUE(TFkvMensagem::ConfirmarComJustificativa("T", "", "Cancelar o contrato?", LsResposta));
    EXPECT_EQ(LsResposta, "cliente pediu");
}

TEST(Mensagem, ErroSistemaEscolheTextoEImagemPeloErro)
{
    // Supplies the statement that the error text quotes for database errors.
    TFkvMensagem::Contexto().fUltimoSQL = [] { return QStringLiteral("DELETE FROM glb_usuario"); };
    // Each case throws its error so that it is caught as a plain std::exception, and the text then
    // has to be chosen by the real type behind that reference.
    const struct {
        const char *sNome;
        std::function<void()> fLanca;
        int iImagem;
        QStringList slContem;
        bool bSQL;
    } LCasos[] = {
        {"filho existe", [] { throw EkvErroBanco(2292, "ORA-00001 também citado"); }, 3,
         {"não poderá ser apagado.", "Mensagem original:", "ORA-02292: ORA-00001 também citado"}, true},
        {"chave única", [] { throw EkvErroBanco(1, "duplicada"); }, 3,
         {"A informação que digitou para <b>Usuários</b> já está presente", "ORA-00001: duplicada"}, true},
        {"outro do banco", [] { throw EkvErroBanco(20201, "Saldo insuficiente"); }, 1,
         {"ORA-20201: Saldo insuficiente"}, true},
        {"fora do banco", [] { throw std::runtime_error("falhou"); }, 1, {"falhou"}, false},
    };
    for (const auto &LCaso : LCasos) {
        try {
            LCaso.fLanca();
        } catch (const std::exception &E) {
            // Starts at a value no case expects, so an index that was never filled in is noticed.
            int LiImagem = -1;
            const QString LsTexto = TFkvMensagem::TextoErroSistema("Usuários", E, LiImagem);
            EXPECT_EQ(LiImagem, LCaso.iImagem) << LCaso.sNome;
            for (const QString &LsTrecho : LCaso.slContem)
                EXPECT_TRUE(LsTexto.contains(LsTrecho)) << LCaso.sNome << ": " << LsTexto.toStdString();
            // The statement appears only for database errors; "fora do banco" must not show it,
            // although fUltimoSQL is set for that case too.
            EXPECT_EQ(LsTexto.contains("SQL:\nDELETE FROM glb_usuario"), LCaso.bSQL) << LCaso.sNome;

            // A new script for each case, created after the text was checked; it lets ErroSistema
            // run without opening a window.
            TkvRoteiroMensagens LRoteiro;
            EXPECT_FALSE(TFkvMensagem::ErroSistema("Usuários", E));
            EXPECT_TRUE(LRoteiro.Ultima().bCopiar) << LCaso.sNome;
            EXPECT_EQ(LRoteiro.Ultima().bImagem, true) << LCaso.sNome;
            EXPECT_TRUE(LRoteiro.Ultima().sTexto.startsWith("\n")) << LCaso.sNome;  // no heading
        }
    }
    // The context is shared by the whole program, so the provider is removed before other tests
    // build messages.
    TFkvMensagem::Contexto() = {};
}

TEST(Mensagem, RelatorioDeSuporteCopiaEEnvia)
{
    TkvContextoMensagem &LContexto = TFkvMensagem::Contexto();
    LContexto.fNomeLogon = [] { return QStringLiteral("ana"); };
    LContexto.fBancoConectado = [] { return QStringLiteral("gxr@local"); };
    LContexto.fEnderecoSuporte = [] { return QStringLiteral("suporte@exemplo.com.br"); };
    // Stays empty if the e-mail action never reaches the function below.
    QStringList LslEnviado;
    LContexto.fEnviaEmailSuporte = [&LslEnviado](const QString &psAssunto, const QString &psPara, const QString &psCorpo) {
        LslEnviado = {psAssunto, psPara, psCorpo};
    };

    QString LsRelatorio;
    TkvRoteiroMensagens LRoteiro;
    // The third argument runs on the dialog before the scripted answer is given, so its actions
    // can be triggered as a user would. The clipboard is read right after the copy.
    LRoteiro.Responde(mrOk, {}, [&LsRelatorio](TFkvMensagem &poDialogo) {
        poDialogo.findChild<QAction *>("acCopiarClipboard")->trigger();
        LsRelatorio = QApplication::clipboard()->text();
        poDialogo.findChild<QAction *>("acEnviarEmail")->trigger();
    });
    IkvAplicacao::DefineTitulo("GXR");
    // The report takes the fourth argument after the "<hr>", and the message itself as plain text:
    // the "<b>" around 42 is gone.
    TFkvMensagem::MensagemErro("Contas a pagar", "Falha", "Título <b>42</b> bloqueado", "pilha oculta");

    for (const char *LsTrecho : {"<p>Sistema: <b>GXR</b></p>", "<p>Usuário logado: <b>ana</b></p>",
                                 "<p>Banco de Dados conectado: <b>gxr@local</b></p>",
                                 "<p>Mensagem de erro: </p>Falha\n\nTítulo 42 bloqueado<hr>pilha oculta</html>"})
        EXPECT_TRUE(LsRelatorio.contains(QString::fromUtf8(LsTrecho))) << LsRelatorio.toStdString();
    EXPECT_TRUE(LsRelatorio.startsWith("<html><hr><p>Sistema:"));
    // Ends the test if nothing was sent, because the lines below index the list.
    ASSERT_EQ(LslEnviado.size(), 3);
    // The window title becomes the subject, and the address comes from the context.
    EXPECT_EQ(LslEnviado[0], "Contas a pagar");
    EXPECT_EQ(LslEnviado[1], "suporte@exemplo.com.br");
    EXPECT_TRUE(LslEnviado[2].contains("Título 42 bloqueado"));
    // Also needed because the e-mail function holds a reference to LslEnviado, which ends with
    // this test.
    LContexto = {};
}

}  // namespace

namespace {

// Saves pictures of the dialogs for a person to look at (in GXR_CAPTURAS, or "capturas" in
// the test's folder), and checks that a short message gives a compact window.
TEST(Mensagem, CapturasParaRevisao)
{
    const QString LsPasta = qEnvironmentVariable("GXR_CAPTURAS", QStringLiteral("capturas"));
    ASSERT_TRUE(QDir().mkpath(LsPasta));
    TkvRoteiroMensagens LRoteiro;
    // Queues an answer whose callback photographs the dialog, so it must be called just before the
    // message it is meant for. The name is captured by value because the callback runs after this
    // lambda has returned.
    const auto LSalva = [&LsPasta, &LRoteiro](const char *psNome) {
        LRoteiro.Responde(mrOk, {}, [&LsPasta, psNome](TFkvMensagem &poDialogo) {
            // Fits the dialog to its text before the picture, since the size limits below apply to
            // the fitted window.
            poDialogo.adjustSize();
            const QPixmap LImagem = poDialogo.grab();
            EXPECT_GE(LImagem.width(), 575) << psNome;
            EXPECT_LT(LImagem.height(), 260) << psNome;  // sized to its text, no empty band
            EXPECT_TRUE(LImagem.save(LsPasta + "/" + psNome + ".png"));
        });
    };
    LSalva("mensagem-erro-sistema");
    TFkvMensagem::ErroSistema("Usuários", EkvErroBanco(1, "valor duplicado viola a restrição de unicidade \"glb_usuario_login\""));
    LSalva("mensagem-aviso");
    TFkvMensagem::Aviso("Faturamento", "Contrato sem postos ativos",
                        "O contrato <b>1234</b> não tem postos ativos em <color=\"clRed\">dezembro/2026</color>.<br>"
                        "Verifique:<br><ol>a vigência do contrato;<br>os postos de trabalho.</ol>");
    LSalva("mensagem-confirmar");
    // The queued mrOk only ends the dialog here; the answer is not used.
    TFkvMensagem::Confirmar("Contratos", "Encerrar o contrato?",
                            "O contrato <b>1234</b> será encerrado em <color=\"clRed\">31/12/2026</color>.<br>"
                            "<ul>Os postos serão desativados.<br>As escalas serão canceladas.</ul>");
    LSalva("mensagem-erro");
    TFkvMensagem::MensagemErro("Contas a pagar", "Houve um problema na gravação dos dados solicitada",
                               "ORA-20201: O título <b>000123</b> já foi <i>baixado</i> e não pode ser alterado.");
}

}  // namespace
