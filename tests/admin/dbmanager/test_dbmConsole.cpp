// The manager's shell and the SQL console, driven offscreen as the administrator would.
#include "DbmTeste.h"

#include "GXR_dbmQuery.h"
#include "kvEditorSQL.h"
#include "kvOracleSession.h"
#include "kvOracleQuery.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Gives null when the tab holds some other screen, such as "Tabelas do Sistema", or when the index
// is out of range. The tests here rely on tab 0, which a newly opened manager fills with "SQL 1".
TFGXR_dbmQuery *Console(TFGXR_dbmanager *poManager, int piAba = 0)
{
    return qobject_cast<TFGXR_dbmQuery *>(poManager->dockSQL()->widget(piAba));
}

// Replaces the whole editor text and then fires the same action a user would. A disabled action
// ignores trigger(), so nothing would run in that case.
void Executa(TFGXR_dbmQuery *poConsole, const QString &psSQL)
{
    poConsole->MemoPesquisa->setPlainText(psSQL);
    poConsole->acExecutar->trigger();
}

// Reads through the main session, a different connection from the console's. It therefore sees
// what the console has committed and not its pending work, which is what the commit test needs.
// The result is the first column as text.
QString ValorNaSessaoPrincipal(TDbmTeste &T, const QString &psSQL)
{
    auto LpQuery = T.P.dm->SessaoORCL->ExecuteQuery(psSQL, true);
    return LpQuery->FieldAsString(0);
}

// Opening the manager twice must leave one instance with its tabs untouched, and the titles follow
// the tab position.
TEST(dbmConsole, UmGerenciadorPorExecucaoENomesDasAbas)
{
    TDbmTeste T;
    TFGXR_dbmanager *LpManager = T.Abre();
    ASSERT_NE(LpManager, nullptr);
    EXPECT_EQ(T.Painel->windowTitle().toStdString(), "Dicionário do banco de dados");
    EXPECT_EQ(LpManager->dockSQL()->tabText(0).toStdString(), "SQL 1");
    // A second command 3 changes nothing.
    EXPECT_FALSE(TFGXR_dbmanager::Execute(T.Painel.get()));
    EXPECT_EQ(TFGXR_dbmanager::Instancia(), LpManager);
    EXPECT_EQ(LpManager->dockSQL()->count(), 1);

    LpManager->acNovaSQL->trigger();
    EXPECT_EQ(LpManager->dockSQL()->tabText(1).toStdString(), "SQL 2");
    LpManager->acTabelas->trigger();
    EXPECT_EQ(LpManager->dockSQL()->tabText(2).toStdString(), "Tabelas do Sistema");
    // The number counts all tabs, not just consoles: with "SQL 1", "SQL 2" and the tables screen
    // open, the third console is the fourth tab and is named "SQL 4".
    LpManager->acNovaSQL->trigger();
    EXPECT_EQ(LpManager->dockSQL()->tabText(3).toStdString(), "SQL 4");
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
}

// One value is followed through two connections: it is 1 at the start, 2 in the console while
// still 1 outside, 2 in both after the commit, and a pending 3 that is dropped on closing.
TEST(dbmConsole, AlteracaoSoApareceNaSessaoPrincipalDepoisDoCommit)
{
    TDbmTeste T;
    // Created and filled before the manager opens, by a separate psql run, so both sessions start
    // from the same committed row.
    T.ComoAdmin(QStringLiteral("CREATE TABLE rascunho.contas (a integer); INSERT INTO rascunho.contas VALUES (1);"));
    TFGXR_dbmanager *LpManager = T.Abre();
    TFGXR_dbmQuery *LpConsole = Console(LpManager);
    ASSERT_TRUE(LpConsole->Sessao()->Connected());
    EXPECT_FALSE(LpConsole->acCommit->isEnabled());

    // The table needs no schema prefix because "rascunho" comes first on the admin role's search
    // path.
    Executa(LpConsole, QStringLiteral("update contas set a = 2"));
    EXPECT_EQ(LpConsole->FpPainel[2]->text().toStdString(), "1 registros afetados.");
    // The duration varies from run to run, so just its shape is matched. The double space before
    // the unit and the two trailing ones are part of the expected text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Query: \\d+ h \\d+ min \\d+ seg \\d+  milessegundos  $"))
                    .match(LpConsole->FpPainel[0]->text()).hasMatch())
        << LpConsole->FpPainel[0]->text().toStdString();
    EXPECT_TRUE(LpConsole->acCommit->isEnabled());
    EXPECT_EQ(ValorNaSessaoPrincipal(T, QStringLiteral("SELECT a FROM rascunho.contas")).toStdString(), "1");
    // The console's own reads see its pending change.
    Executa(LpConsole, QStringLiteral("select a from contas"));
    EXPECT_EQ(LpConsole->cxGrid1DBTableViewMostra->model()->index(0, 0).data().toString().toStdString(), "2");
    EXPECT_EQ(LpConsole->FpPainel[2]->text().toStdString(), "1 registros encontrados.");

    // A query read through the cursor inside the pending work leaves "Commit" on.
    Executa(LpConsole, QStringLiteral("select a, g from contas, generate_series(1, 1200) g"));
    // One row joined with 1200 numbers gives 1200 rows, more than the 500 loaded at first, so the
    // cursor is still open here. Its handling must neither end the transaction nor hide that the
    // update is still pending.
    EXPECT_TRUE(LpConsole->acCommit->isEnabled());
    LpConsole->acCommit->trigger();
    EXPECT_FALSE(LpConsole->acCommit->isEnabled());
    EXPECT_FALSE(LpConsole->Sessao()->InTransaction());
    EXPECT_EQ(ValorNaSessaoPrincipal(T, QStringLiteral("SELECT a FROM rascunho.contas")).toStdString(), "2");

    // Pending work asks before the console closes; "Não" rolls it back.
    Executa(LpConsole, QStringLiteral("update contas set a = 3"));
    // The answer is queued before close(), because the question is asked while close() is running.
    T.Roteiro.Responde(mrNo);
    // True even after "Não": that answer discards the work but does not keep the console open.
    EXPECT_TRUE(LpConsole->close());
    EXPECT_EQ(ValorNaSessaoPrincipal(T, QStringLiteral("SELECT a FROM rascunho.contas")).toStdString(), "2");
}

// The server reports a position in the text it ran, which lacks the leading comment lines, and the
// console has to translate it back to the editor's own lines.
TEST(dbmConsole, ErroMostraALinhaEOCursorContaOsComentarios)
{
    TDbmTeste T;
    TFGXR_dbmQuery *LpConsole = Console(T.Abre());
    LpConsole->MemoPesquisa->setPlainText(QStringLiteral("-- primeira\n-- segunda\nselect 1,\n       nada from dual"));
    LpConsole->acExecutar->trigger();
    ASSERT_FALSE(T.Roteiro.Mensagens().isEmpty());
    EXPECT_EQ(T.Roteiro.Ultima().sTituloJanela.toStdString(), "Execução de SQL");
    EXPECT_TRUE(LpConsole->memoErro->isVisible());
    // The error box holds three lines: the message, the source line at fault and a caret under the
    // exact column.
    const QStringList LaLinhas = LpConsole->memoErro->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(LaLinhas.size(), 3);
    EXPECT_TRUE(LaLinhas[0].startsWith(QLatin1String("Erro : ORA-00904"))) << LaLinhas[0].toStdString();
    EXPECT_EQ(LaLinhas[1].toStdString(), "       nada from dual");
    EXPECT_EQ(LaLinhas[2].toStdString(), "       ^");
    // Line 2 of what ran is line 4 of the editor, after the two comment lines.
    EXPECT_EQ(LpConsole->MemoPesquisa->textCursor().blockNumber() + 1, 4);
    // Columns count from zero, so the seven leading spaces put "nada" at 7, the same place the
    // caret marks.
    EXPECT_EQ(LpConsole->MemoPesquisa->textCursor().positionInBlock(), 7);
    Captura(T.Painel.get(), QStringLiteral("console_erro"));

    // The next statement hides the error again.
    Executa(LpConsole, QStringLiteral("select 1 as um from dual"));
    EXPECT_FALSE(LpConsole->memoErro->isVisible());
}

// Rows arrive in blocks of 500 as the user scrolls: 500, then 1000, then the remaining 200 for
// 1200.
TEST(dbmConsole, GridModeLeOCursorAoRolar)
{
    TDbmTeste T;
    TFGXR_dbmQuery *LpConsole = Console(T.Abre());
    QAbstractItemModel *LpModelo = LpConsole->cxGrid1DBTableViewMostra->model();
    Executa(LpConsole, QStringLiteral("select g as numero, 'linha ' || g as texto from generate_series(1, 1200) g"));
    EXPECT_EQ(LpModelo->rowCount(), 500);
    EXPECT_EQ(LpModelo->headerData(1, Qt::Horizontal).toString().toStdString(), "TEXTO");
    // A cursor open is no pending work of the user's.
    EXPECT_FALSE(LpConsole->acCommit->isEnabled());
    LpConsole->cxGrid1DBTableViewMostra->scrollToBottom();
    // The next block is loaded in response to scrolling and may need the event loop, so the count
    // is polled for up to two seconds instead of being read at once.
    QTRY_COMPARE_WITH_TIMEOUT(LpModelo->rowCount(), 1000, 2000);
    LpConsole->cxGrid1DBTableViewMostra->scrollToBottom();
    QTRY_COMPARE_WITH_TIMEOUT(LpModelo->rowCount(), 1200, 2000);
    EXPECT_EQ(LpModelo->index(1199, 1).data().toString().toStdString(), "linha 1200");
    EXPECT_EQ(LpConsole->FpPainel[2]->text().toStdString(), "1200 registros encontrados.");
    // Once the last row has been read, the transaction that held the cursor must be over as well.
    EXPECT_FALSE(LpConsole->Sessao()->InTransaction());

    // With the mode off, the same number of rows is loaded in one go, without scrolling.
    LpConsole->acGridMode->setChecked(false);
    Executa(LpConsole, QStringLiteral("select g from generate_series(1, 1200) g"));
    EXPECT_EQ(LpModelo->rowCount(), 1200);
}

// The console itself lets the statement through; the refusal comes from the server, through the
// rights of the role that logged on.
TEST(dbmConsole, PapelSemDireitoERecusadoPeloServidor)
{
    TDbmTeste T(QStringLiteral("maria"));
    TFGXR_dbmQuery *LpConsole = Console(T.Abre());
    ASSERT_TRUE(LpConsole->Sessao()->Connected());
    EXPECT_EQ(LpConsole->Sessao()->LogonUsername().toStdString(), "maria");
    Executa(LpConsole, QStringLiteral("delete from gxr.glb_usuario"));
    EXPECT_TRUE(LpConsole->memoErro->toPlainText().startsWith(QLatin1String("Erro : ORA-01031")))
        << LpConsole->memoErro->toPlainText().toStdString();
    EXPECT_EQ(T.P.Psql(QStringLiteral("SELECT count(*) > 0 FROM gxr.glb_usuario")).toStdString(), "t");
}

TEST(dbmConsole, ConsultasGuardadasVaoParaOEditor)
{
    TDbmTeste T;
    TFGXR_dbmQuery *LpConsole = Console(T.Abre());
    ASSERT_GE(LpConsole->edConsulta->count(), 4);
    LpConsole->edConsulta->setCurrentIndex(3);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is emitted by hand to load the query.
    emit LpConsole->edConsulta->activated(3);
    EXPECT_TRUE(LpConsole->MemoPesquisa->toPlainText().contains(QLatin1String("user_objects")));
    LpConsole->acExecutar->trigger();
    // The number of objects depends on the database, so just the ending is compared.
    EXPECT_TRUE(LpConsole->FpPainel[2]->text().endsWith(QLatin1String(" registros encontrados.")));
    EXPECT_FALSE(LpConsole->memoErro->isVisible());
}

}  // namespace
