// The record sheet of an example (loaded under the wait dialog, its report button), a sheet
// whose load fails, and the light list and edit dialogs over the work posts.
#include "ModuloTeste.h"
#include "JanelaTeste.h"

#include "DemoFicha.h"
#include "KOVAAguarde.h"
#include "KOVADBGrid.h"
#include "kvAplicacao.h"
#include "kvEditControls.h"
#include "kvFROracle.h"
#include "KOVAMensagem.h"
#include "kvModeloGrade.h"

#include <QAction>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The list dialog over example 1's posts, driven by pfAcoes once it shows.
bool ListaDePostos(const std::function<void(TFDemoPostos_Lista &)> &pfAcoes)
{
    // The list is read once the window shows.
    QuandoAbrir<TFDemoPostos_Lista>(
        [pfAcoes](TFDemoPostos_Lista &L) {
            // The actions run first, while the list is still open; accept() then closes it, which
            // lets Execute below return with the list's result.
            pfAcoes(L);
            L.accept();
        },
        [](TFDemoPostos_Lista &L) { return L.tvCadastro->model() && L.tvCadastro->model()->rowCount() > 0; });
    // The hook above has to be registered before this call, because the dialog is driven and
    // closed from inside it.
    return TFkvForm::Execute([] { return new TFDemoPostos_Lista(1); });
}

// Selects the grid row of post piCodigo.
void FocaPosto(TFDemoPostos_Lista &L, int piCodigo)
{
    // Walks the dataset's records, not the grid's rows, and lets the model translate the record
    // found into a grid index. With no match the current row stays where it was.
    TkvGridDBTableView *LpGrade = L.tvCadastro;
    TkvOracleDataSet *LpDados = LpGrade->DataSet();
    for (int r = 0; r < LpDados->RecordCount(); ++r)
        if (LpDados->ValorCelula(r, LpDados->FieldByName(QStringLiteral("CODPOSTO")).Index()).toInt() == piCodigo)
            LpGrade->setCurrentIndex(LpGrade->Modelo()->IndiceDaLinha(r));
}

// Selecting the old text first makes the typed keys replace it. Without that, a new quantity would
// be mixed with the digits already in the field.
void Digita(QLineEdit *poEdit, const QString &psTexto)
{
    poEdit->setFocus();
    poEdit->selectAll();
    QTest::keyClicks(poEdit, psTexto);
}

}  // namespace

// The sheet is checked from inside the hook while it is open; what is compared after it closes is
// copied to local variables first.
TEST(Ficha, MostraOExemploComSeusPostosERelatorios)
{
    // Without a test server the test ends here and counts as passed, not as skipped.
    if (!TServidorTeste::Disponivel())
        return;
    // Logged on as the administrator, whose grants the report button reads.
    TPrincipalTeste P(QStringLiteral("admin"));
    dmPrincipal = P.dm.get();
    // Declared after P, so it runs before P is destroyed: the global pointer is cleared while the
    // object it points to still exists.
    const auto LLimpa = qScopeGuard([] { dmPrincipal = nullptr; });
    QStringList LaRelatorios;
    QString LsPostos;
    QuandoAbrir<TFDemoFicha_Exemplo>([&](TFDemoFicha_Exemplo &F) {
        EXPECT_EQ(F.windowTitle(), QStringLiteral("Ficha do exemplo Limpeza predial"));
        EXPECT_EQ(F.ID(), 1);
        EXPECT_EQ(F.edEmpresa->text().isEmpty(), false);
        EXPECT_EQ(F.edAtivo->text(), QStringLiteral("Sim"));
        LsPostos = F.tvPostos->Modelo()->index(0, F.tvPostos->Coluna(QStringLiteral("NOME"))).data().toString();
        for (QAction *LpAcao : F.bbrelatorio->Menu()->actions())
            LaRelatorios << LpAcao->text();
        EXPECT_TRUE(F.bbrelatorio->isVisible());
        // Either way of being modal is accepted.
        EXPECT_TRUE(F.isModal() || F.windowModality() == Qt::ApplicationModal);
        FotoJanela(F, "ficha-exemplo");
        F.close();
    });
    // The factory form is used so that the menu code is set on the report button before the sheet
    // is loaded and shown; the 1 is the record, read back through F.ID().
    T_FormFicha::MostraFicha([] {
        auto *LpFicha = new TFDemoFicha_Exemplo;
        LpFicha->bbrelatorio->KOVAOptions.CodigoMenu = 40;    // the example module's reports
        return LpFicha;
    }, 1);
    EXPECT_EQ(LsPostos, QStringLiteral("TORRE A - TÉRREO"));
    EXPECT_EQ(LaRelatorios, QStringList({"Exemplos por empresa"}));
    // No event loop is running here, so pending deferred deletions are delivered by hand. After
    // that, a sheet still among the top-level windows would mean that closing it did not free it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *LpJanela : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFDemoFicha_Exemplo *>(LpJanela), nullptr);
}

TEST(Ficha, CargaQueFalhaNaoMostraAFichaEChegaAoTratador)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T(1);
    QStringList LaErros;
    // The handler keeps a reference to LaErros, so it must be removed before this test returns.
    IkvAplicacao::InstalaTratadorExcecao([&](QObject *, const std::exception &E) { LaErros << QString::fromUtf8(E.what()); });
    bool LbMostrou = false;
    // Expected not to run. Should the sheet open after all, the flag records it and close() keeps
    // the test from waiting on an open window.
    QuandoAbrir<TFDemoFicha_Exemplo>([&](TFDemoFicha_Exemplo &F) {
        LbMostrou = true;
        F.close();
    });
    T_FormFicha::MostraFicha<TFDemoFicha_Exemplo>(999);
    IkvAplicacao::InstalaTratadorExcecao({});
    // Runs what is still queued before the flag is read, so a window shown late would be noticed
    // too.
    QCoreApplication::processEvents();
    EXPECT_FALSE(LbMostrou);
    // Comparing the whole list also proves that the failure was reported exactly once.
    EXPECT_EQ(LaErros, QStringList({"Exemplo 999 não encontrado."}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *LpJanela : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFDemoFicha_Exemplo *>(LpJanela), nullptr);
}

TEST(DialogosLeves, IncluiComLegendaRecusaEMantemOQueFoiDigitado)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T(1);
    InstalaDialogosDoSistema();    // the save's error box, as the program has it
    const bool LbAlterado = ListaDePostos([&](TFDemoPostos_Lista &L) {
        FotoJanela(L, "lista-postos");
        EXPECT_FALSE(L.FiltroExpandido());    // Filtrar ran, "Ocultar filtro automaticamente" folded it
        EXPECT_FALSE(L.acFiltroOn->isEnabled());
        EXPECT_TRUE(L.acFiltroOff->isEnabled());
        // Registered before acIncluir is triggered, since the edit dialog is handled from within
        // that call.
        QuandoAbrir<TFDemoPosto_Edicao>([&](TFDemoPosto_Edicao &E) {
            EXPECT_EQ(E.windowTitle(), QStringLiteral("Incluindo posto de trabalho"));
            EXPECT_FALSE(E.buExcluir->isVisible());
            EXPECT_EQ(E.buGravar->text(), QStringLiteral("G&ravar"));
            Digita(E.edNome, QStringLiteral("GUARITA NORTE"));
            // Zero places is the value refused: the first save fails and the dialog must stay
            // open.
            Digita(E.edQuantidade, QStringLiteral("0"));
            FotoJanela(E, "edicao-posto");
            E.buGravar->click();
            // Refused by the package: open, with what was typed.
            EXPECT_TRUE(E.isVisible());
            EXPECT_EQ(E.edNome->text(), QStringLiteral("GUARITA NORTE"));
            // Just the quantity is retyped. The row read at the end, with GUARITA NORTE and 3,
            // therefore also shows that the name survived the refusal.
            Digita(E.edQuantidade, QStringLiteral("3"));
            E.buGravar->click();
            EXPECT_FALSE(E.isVisible());
        });
        L.acIncluir->trigger();
    });
    EXPECT_TRUE(LbAlterado);
    // Stops the test before at(0) would read an empty list.
    ASSERT_GE(T.Roteiro.Mensagens().size(), 1);
    EXPECT_TRUE(T.Roteiro.Mensagens().at(0).sTexto.contains(QStringLiteral("O posto precisa de pelo menos uma vaga.")))
        << T.Roteiro.Mensagens().at(0).sTexto.toStdString();
    // The 1 before the colon is the example the list was opened for, the 3 is the corrected
    // quantity.
    EXPECT_EQ(T.Psql("SELECT codexemplo || ':' || quantidade FROM gxr.demo_posto WHERE nome = 'GUARITA NORTE'"),
              QStringLiteral("1:3"));
}

TEST(DialogosLeves, FecharComAlteracoesPerguntaSimNaoCancelar)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T(1);
    // One round of editing post 1: open the list, change the name, press Esc twice. The first Esc
    // is answered with Cancelar, the second with piResposta, which decides whether the name is
    // saved.
    auto Edita = [&](int piResposta, const QString &psNome) {
        ListaDePostos([&](TFDemoPostos_Lista &L) {
            FocaPosto(L, 1);
            QuandoAbrir<TFDemoPosto_Edicao>([&](TFDemoPosto_Edicao &E) {
                EXPECT_EQ(E.windowTitle(), QStringLiteral("Alterando posto de trabalho"));
                Digita(E.edNome, psNome);
                // Cancelar keeps the dialog open; then the answer under test.
                T.Roteiro.Responde(mrCancel).Responde(piResposta);
                QTest::keyClick(&E, Qt::Key_Escape);
                EXPECT_TRUE(E.isVisible());
                QTest::keyClick(&E, Qt::Key_Escape);
                EXPECT_FALSE(E.isVisible());
            });
            L.acEditar->trigger();
        });
    };
    Edita(mrNo, QStringLiteral("DESCARTADO"));
    EXPECT_EQ(T.Psql("SELECT nome FROM gxr.demo_posto WHERE codposto = 1"), QStringLiteral("TORRE A - TÉRREO"));
    // One question per Esc. Counted before the next round, which adds its own messages to the same
    // script.
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 2);
    EXPECT_EQ(T.Roteiro.Mensagens().at(0).sTituloJanela, QStringLiteral("Alterando posto de trabalho"));
    EXPECT_TRUE(T.Roteiro.Mensagens().at(0).sTexto.contains(QStringLiteral("Cancelar editando")));
    EXPECT_TRUE(T.Roteiro.Mensagens().at(0).sTexto.contains(QStringLiteral("Você está editando dados. Deseja gravar antes de sair?")));
    // The same steps with Sim: the name must now reach the database.
    Edita(mrYes, QStringLiteral("TORRE A - SUBSOLO"));
    EXPECT_EQ(T.Psql("SELECT nome FROM gxr.demo_posto WHERE codposto = 1"), QStringLiteral("TORRE A - SUBSOLO"));
}

TEST(DialogosLeves, ConfirmarEmCacheNaoGravaEExcluirPergunta)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T(1);
    ListaDePostos([&](TFDemoPostos_Lista &L) {
        FocaPosto(L, 1);
        TkvOracleDataSet *LpDados = L.tvCadastro->DataSet();
        // With cached updates on, the dialog's button reads Confirmar and the new name stays in
        // the dataset, as the check after Execute shows.
        LpDados->SetCachedUpdates(true);
        QuandoAbrir<TFDemoPosto_Edicao>([&](TFDemoPosto_Edicao &E) {
            EXPECT_EQ(E.buGravar->text(), QStringLiteral("Confirmar"));
            EXPECT_EQ(E.buGravar->width(), 110);
            Digita(E.edNome, QStringLiteral("SÓ NA MEMÓRIA"));
            E.buGravar->click();
            EXPECT_FALSE(E.isVisible());
        });
        EXPECT_TRUE(TFkvFormCadastro::Execute<TFDemoPosto_Edicao>(tacEditar, LpDados, L.tvCadastro));
        EXPECT_EQ(LpDados->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("SÓ NA MEMÓRIA"));
        // Cached mode ends before the deletion, which has to reach the database.
        LpDados->SetCachedUpdates(false);

        // Excluir asks, then deletes through the package and commits.
        FocaPosto(L, 1);
        // Queued before the dialog opens, because the click on buExcluir asks for confirmation at
        // once.
        T.Roteiro.Responde(mrYes);
        QuandoAbrir<TFDemoPosto_Edicao>([&](TFDemoPosto_Edicao &E) {
            EXPECT_EQ(E.windowTitle(), QStringLiteral("Excluir posto de trabalho"));
            EXPECT_TRUE(E.buExcluir->isVisible());
            EXPECT_FALSE(E.buGravar->isVisible());
            E.buExcluir->click();
        });
        EXPECT_TRUE(TFkvFormCadastro::Execute<TFDemoPosto_Edicao>(tacExcluir, LpDados, L.tvCadastro));
    });
    // Zero covers both halves: post 1 is gone, and no row carries the name confirmed only in
    // memory.
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.demo_posto WHERE codposto = 1 OR nome = 'SÓ NA MEMÓRIA'"), QStringLiteral("0"));
    // A single message means that confirming in the cache asked nothing; the one question came
    // from the deletion.
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirma a exclusão deste registro?")));
}
