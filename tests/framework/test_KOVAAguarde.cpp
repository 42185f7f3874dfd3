// The wait window: what it shows, how the operation runs inside it, and that it never stays.
#include "KOVAAguarde.h"
#include "KOVAMensagem.h"
#include "ImprimeQt.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Values copied out of the window while it exists; no window is left to ask once Aguarde returns.
struct TVisto {
    QString sTitulo;
    QString sMensagem;
    QColor oCorPrimeiraLinha;
    bool bImagem = false;
    bool bVisivel = false;
};

int JanelasAbertas()
{
    // topLevelWidgets() also lists hidden windows, so a wait window that was hidden but not
    // destroyed is counted too.
    int LiTotal = 0;
    for (QWidget *LJanela : QApplication::topLevelWidgets())
        LiTotal += LJanela->objectName() == "FkvAguarde" ? 1 : 0;
    return LiTotal;
}

TEST(Aguarde, MostraMotivoTituloEImagem)
{
    // Static so that the observer, a lambda without captures, can write to it.
    static TVisto SVisto;
    // The observer is shared by all calls and receives the window of each one, so it serves both
    // calls below and has to be removed at the end.
    TFkvAguarde::DefineObservador([](TFkvAguarde &poJanela) {
        SVisto.sTitulo = poJanela.findChild<QLabel *>("dxLayoutItemMensagem")->text();
        SVisto.sMensagem = poJanela.findChild<QTextEdit *>("memoMensagem")->toPlainText();
        QTextCursor LCursor(poJanela.findChild<QTextEdit *>("memoMensagem")->document());
        // Position 1 reads the format of the first character.
        LCursor.setPosition(1);
        SVisto.oCorPrimeiraLinha = LCursor.charFormat().foreground().color();
        // isHidden() tells whether the label itself was hidden, whatever the state of its window.
        // In the second call the window is never shown, and isVisible() would answer false even
        // for an image that is in use.
        SVisto.bImagem = !poJanela.findChild<QLabel *>("imAguarde")->isHidden();
        SVisto.bVisivel = poJanela.isVisible();
    });

    // With no operation and kvamNenhum the window falls back to its default title and text, and
    // has no image.
    TFkvAguarde::Aguarde(nullptr, kvamNenhum, true);
    EXPECT_EQ(SVisto.sTitulo, "Aguarde, sistema processando informações");
    EXPECT_TRUE(SVisto.sMensagem.startsWith("O processo solicitado está em execução.\n\nDurante o processamento"));
    EXPECT_TRUE(SVisto.sMensagem.endsWith("Se receber o aviso \"O sistema não está respondendo\", "
                                          "não interrompa o sistema, pois ele está trabalhando."));
    EXPECT_EQ(SVisto.oCorPrimeiraLinha, QColor(0, 0, 255));
    EXPECT_FALSE(SVisto.bImagem);
    EXPECT_TRUE(SVisto.bVisivel);

    // The last argument keeps the window off the screen, yet it is built and filled and the
    // observer still sees it. Brackets in the title become HTML tags, and the text follows the
    // kvamBancoLendo reason.
    TFkvAguarde::Aguarde("[B]Obtendo[/B] dados", nullptr, kvamBancoLendo, false);
    EXPECT_EQ(SVisto.sTitulo, "<b>Obtendo</b> dados");
    EXPECT_TRUE(SVisto.sMensagem.startsWith("Localizando dados no servidor de banco de dados."));
    EXPECT_TRUE(SVisto.bImagem);
    EXPECT_FALSE(SVisto.bVisivel);
    TFkvAguarde::DefineObservador({});
    EXPECT_EQ(JanelasAbertas(), 0);
}

TEST(Aguarde, OperacaoRodaDentroDaChamadaEAvancaOProgresso)
{
    // Aguarde fills this pointer before it runs the operation. The lambda captures it by
    // reference, so it sees the window and not the null set here.
    TFkvAguarde *LJanelaDoChamador = nullptr;
    // The values tell failures apart: -1 means the operation did not run, -2 that the bar was
    // hidden, and 5 is one step for each turn of the loop.
    int LiPosicao = -1;
    QObject *LRemetente = nullptr;
    TFkvAguarde::Aguarde(
        "Calculando",
        [&](QObject *poRemetente) {
            LRemetente = poRemetente;
            LJanelaDoChamador->progressoDefineMaximo(5);
            for (int LiPasso = 0; LiPasso < 5; ++LiPasso)
                LJanelaDoChamador->progressoPasso();
            auto *LBarra = LJanelaDoChamador->findChild<QProgressBar *>("pbAguarde");
            LiPosicao = LBarra->isHidden() ? -2 : LBarra->value();
        },
        kvamBancoEspera, true, LJanelaDoChamador);
    EXPECT_EQ(LiPosicao, 5);
    // The operation receives the window itself as its sender.
    EXPECT_EQ(LRemetente, LJanelaDoChamador);
    EXPECT_EQ(JanelasAbertas(), 0);
}

TEST(Aguarde, ErroDaOperacaoChegaAoChamadorSemDeixarJanela)
{
    // The exception crosses Aguarde with its type unchanged, and the window is gone by the time
    // the caller catches it.
    EXPECT_THROW(TFkvAguarde::Aguarde([](QObject *) { throw std::runtime_error("falhou"); }, kvamBancoGravando, true),
                 std::runtime_error);
    EXPECT_EQ(JanelasAbertas(), 0);
}

TEST(Aguarde, CamadaDeDadosUsaAJanelaInstalada)
{
    InstalaDialogosDoSistema();
    bool LbViuJanela = false;
    // The data layer knows only IkvAguarde; the installation above makes this call open the real
    // window, which is counted from inside the operation while it is still open.
    IkvAguarde::Executa("Aguarde, obtendo dados.", [&LbViuJanela] { LbViuJanela = JanelasAbertas() == 1; },
                        kvamBancoLendo, true);
    EXPECT_TRUE(LbViuJanela);
    EXPECT_TRUE(bool(TFkvMensagem::Contexto().fEnviaEmailSuporte));
    // The context and both installed handlers are global, so they are cleared for the tests that
    // follow.
    TFkvMensagem::Contexto() = {};
    IkvAguarde::Instala(nullptr);
    IkvMensagemErro::Instala(nullptr);
}

}  // namespace

namespace {

// Saves a picture of the wait window mid-way for a person to look at (in GXR_CAPTURAS, or
// "capturas" in the test's folder).
TEST(Aguarde, CapturaParaRevisao)
{
    const QString LsPasta = qEnvironmentVariable("GXR_CAPTURAS", QStringLiteral("capturas"));
    // mkpath creates the missing parent folders and also succeeds when the folder already exists.
    ASSERT_TRUE(QDir().mkpath(LsPasta));
    TFkvAguarde *LJanela = nullptr;
    TFkvAguarde::Aguarde(
        "[B]Aguarde[/B], obtendo dados.",
        [&](QObject *) {
            LJanela->progressoDefineMaximo(10);
            for (int LiPasso = 0; LiPasso < 4; ++LiPasso)
                LJanela->progressoPasso();
            // The picture is taken inside the operation, the only time the window exists, with the
            // bar at 4 of 10.
            EXPECT_EQ(LJanela->findChild<QProgressBar *>("pbAguarde")->value(), 4);
            EXPECT_TRUE(LJanela->grab().save(LsPasta + "/aguarde.png"));
        },
        kvamBancoLendo, true, LJanela);
}

}  // namespace
