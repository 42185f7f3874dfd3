// The manager's spreadsheet loader: into a table with its commit period, through a package
// procedure, through the administrator's block, into a new table; errors on their own row.
#include "DbmTeste.h"

#include "GXR_dbmImporta.h"
#include "kvConfiguracaoRegional.h"
#include "kvEditorSQL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <xlsxwriter.h>

#include <gtest/gtest.h>

namespace {

// A sheet "Dados" with a header row and text cells (a number where the text reads as one).
QString Planilha(const QString &psArquivo, const QStringList &paCabecalho, const QList<QStringList> &paLinhas)
{
    lxw_workbook *LpLivro = workbook_new(psArquivo.toUtf8().constData());
    lxw_worksheet *LpFolha = workbook_add_worksheet(LpLivro, "Dados");
    // Headers take row 0, which is why the data below is written at r + 1.
    for (int c = 0; c < paCabecalho.size(); ++c)
        worksheet_write_string(LpFolha, 0, lxw_col_t(c), paCabecalho.at(c).toUtf8().constData(), nullptr);
    for (int r = 0; r < paLinhas.size(); ++r)
        for (int c = 0; c < paLinhas.at(r).size(); ++c) {
            bool LbNumero = false;
            const double LnValor = paLinhas.at(r).at(c).toDouble(&LbNumero);
            if (LbNumero)
                worksheet_write_number(LpFolha, lxw_row_t(r + 1), lxw_col_t(c), LnValor, nullptr);
            else
                worksheet_write_string(LpFolha, lxw_row_t(r + 1), lxw_col_t(c), paLinhas.at(r).at(c).toUtf8().constData(), nullptr);
        }
    // The file is written at this point, so the path can be handed to the form only after it.
    workbook_close(LpLivro);
    return psArquivo;
}

// Google Test builds a new fixture for each test, so each one gets its own database, form and
// temporary folder, and no imported row leaks into the next.
class TDbmImporta : public ::testing::Test {
protected:
    void SetUp() override
    {
        TkvConfiguracaoRegional::DefineAtual(TkvConfiguracaoRegional::Brasileira());
        // The transacao default stores the id of the transaction that inserted the row. Counting
        // its distinct values later shows how many commits the import made.
        T.ComoAdmin(QStringLiteral("CREATE TABLE rascunho.importados (nome varchar(60) NOT NULL, valor numeric(12,2),"
                                   " transacao bigint DEFAULT txid_current());"));
        FpForm = qobject_cast<TFGXR_dbmImporta *>(T.Abre()->AbreImportacao());
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use FpForm
        // without checking it.
        ASSERT_NE(FpForm, nullptr);
    }
    // Presses the buttons in the order a user must: connect to the file, show the sheet, process
    // it. The kind of import and its options have to be set before the call, since processing
    // starts at once.
    void Processa(const QString &psArquivo)
    {
        FpForm->edCaminho->setText(psArquivo);
        QTest::mouseClick(FpForm->btConectar, Qt::LeftButton);
        QTest::mouseClick(FpForm->btMostrar, Qt::LeftButton);
        QTest::mouseClick(FpForm->btProcessar, Qt::LeftButton);
    }
    // Runs outside the form's session, so it sees what the import has committed and nothing still
    // pending.
    QString Banco(const QString &psSQL) { return T.P.Psql(psSQL); }

    TDbmTeste T;
    QTemporaryDir FPasta;
    TFGXR_dbmImporta *FpForm = nullptr;
};

TEST_F(TDbmImporta, TabelaComPeriodoDeCommit)
{
    // The first row carries an apostrophe and a decimal, to prove that both survive the import.
    // The loop starts at 2, so the sheet has 2500 rows in all.
    QList<QStringList> LaLinhas{{QStringLiteral("D'Ávila"), QStringLiteral("10.5")}};
    for (int i = 2; i <= 2500; ++i)
        LaLinhas.append({QStringLiteral("Nome %1").arg(i), QString::number(i)});
    FpForm->SetForma(TFGXR_dbmImporta::fgTabela);
    FpForm->edTabelas->setCurrentText(QStringLiteral("IMPORTADOS"));
    EXPECT_EQ(FpForm->edPeriodicidade->value(), 1000);
    Processa(Planilha(FPasta.filePath("a.xlsx"), {"NOME", "VALOR"}, LaLinhas));
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Dados importados com sucesso."))) << T.Roteiro.Ultima().sTexto.toStdString();
    // With a period of 1000, 2500 rows need three transactions: two full ones and a last one for
    // the remaining 500. Without that last commit the tail would be lost.
    EXPECT_EQ(Banco("SELECT count(*) || '/' || count(DISTINCT transacao) FROM rascunho.importados").toStdString(), "2500/3");
    EXPECT_EQ(Banco("SELECT string_agg(n::text, ',' ORDER BY n) FROM (SELECT count(*) n FROM rascunho.importados"
                    " GROUP BY transacao) x").toStdString(),
              "500,1000,1000");
    EXPECT_EQ(Banco("SELECT valor FROM rascunho.importados WHERE nome = 'D''Ávila'").toStdString(), "10.50");
    Captura(T.Painel.get(), QStringLiteral("importacao"));
}

TEST_F(TDbmImporta, ErroFicaNaSuaLinhaEAMensagemContaOQueJaFoiGravado)
{
    // The third row has a word where a number is expected, with good rows on both sides, so the
    // test can tell what was kept before it and what happens after it.
    const QString LsArquivo = Planilha(FPasta.filePath("b.xlsx"), {"NOME", "VALOR"},
                                       {{"um", "1"}, {"dois", "2"}, {"tres", "três"}, {"quatro", "4"}, {"cinco", "5"}});
    FpForm->SetForma(TFGXR_dbmImporta::fgTabela);
    FpForm->edTabelas->setCurrentText(QStringLiteral("IMPORTADOS"));
    // A period of 2 places a commit right before the failing third row.
    FpForm->edPeriodicidade->setValue(2);
    Processa(LsArquivo);
    // Rows 1 and 2 were committed before row 3 failed; the rest is undone and the message says so.
    EXPECT_EQ(Banco("SELECT string_agg(nome, ',' ORDER BY valor) FROM rascunho.importados").toStdString(), "um,dois");
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("antes deste erro: 2."))) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_TRUE(FpForm->memoLog->toPlainText().contains(QStringLiteral("tres"))) << FpForm->memoLog->toPlainText().toStdString();

    // With "Ignorar erros" only the failing row is left out.
    Banco("DELETE FROM rascunho.importados");
    FpForm->cbIgnorarErros->setChecked(true);
    // The sheet is already loaded, so pressing the process button is enough. The table was emptied
    // first because the two rows committed by the earlier run would otherwise be imported again.
    QTest::mouseClick(FpForm->btProcessar, Qt::LeftButton);
    EXPECT_EQ(Banco("SELECT string_agg(nome, ',' ORDER BY valor) FROM rascunho.importados").toStdString(), "um,dois,quatro,cinco");
    // The earlier run also failed on one row, so a result of 1 shows that the count starts again
    // with each run.
    EXPECT_EQ(FpForm->Erros(), 1);
}

// The sheet's headers are the procedure's parameter names, and each data row becomes one call. A
// count of 1 rules out a second call for the same row.
TEST_F(TDbmImporta, ProcedimentoDoPacoteUmaVezPorLinha)
{
    FpForm->SetForma(TFGXR_dbmImporta::fgProcedimento);
    FpForm->edPacotes->setCurrentText(QStringLiteral("PKGDEMO"));
    FpForm->edProcedimentos->setCurrentText(QStringLiteral("EXEMPLOCAD"));
    Processa(Planilha(FPasta.filePath("c.xlsx"), {"PSACAO", "PSNOME", "PNVALOR"}, {{"I", "Pelo pacote", "12.5"}}));
    EXPECT_EQ(Banco("SELECT count(*) || '/' || max(valor) FROM gxr.demo_exemplo WHERE nome = 'Pelo pacote'").toStdString(), "1/12.50");
}

TEST_F(TDbmImporta, ScriptLeOsValoresDaLinha)
{
    Banco("INSERT INTO rascunho.importados (nome, valor) VALUES ('um', 1), ('dois', 2)");
    FpForm->SetForma(TFGXR_dbmImporta::fgScript);
    // The names after the colons are sheet headers, and each row supplies their values. The cast
    // makes a value that is not a number fail on the server.
    FpForm->edScriptAtualizacao->setPlainText(
        QStringLiteral("begin update rascunho.importados set valor = :VALOR::numeric where nome = :NOME ;"));
    Processa(Planilha(FPasta.filePath("d.xlsx"), {"NOME", "VALOR"}, {{"um", "10"}, {"dois", "O'Neil; drop table x"}}));
    // Both rows fall within one commit period, so the failure of the second also undoes the first:
    // "um" goes back from 10 to 1.
    EXPECT_EQ(Banco("SELECT string_agg(nome || '=' || valor, ',' ORDER BY nome) FROM rascunho.importados").toStdString(), "dois=2.00,um=1.00");
    // A value is a value: the second row fails on its own (not a number) and nothing of its text runs.
    EXPECT_EQ(FpForm->Erros(), 1) << FpForm->memoLog->toPlainText().toStdString();

    FpForm->cbIgnorarErros->setChecked(true);
    QTest::mouseClick(FpForm->btProcessar, Qt::LeftButton);
    // Now the failing row is skipped alone: "um" keeps its 10 and "dois" its old 2.
    EXPECT_EQ(Banco("SELECT string_agg(nome || '=' || valor, ',' ORDER BY nome) FROM rascunho.importados").toStdString(), "dois=2.00,um=10.00")
        << FpForm->memoLog->toPlainText().toStdString() << T.Roteiro.Ultima().sTexto.toStdString();

    // A name that is no column of the sheet fails the row.
    FpForm->edScriptAtualizacao->setPlainText(QStringLiteral("begin update rascunho.importados set valor = :OUTRO::numeric;"));
    QTest::mouseClick(FpForm->btProcessar, Qt::LeftButton);
    EXPECT_TRUE(FpForm->memoLog->toPlainText().contains(QStringLiteral("'OUTRO' não encontrado"))) << FpForm->memoLog->toPlainText().toStdString();
}

// The headers become column names in lower case, without accents and with underscores for spaces:
// "Código" gives codigo and "Nome do cliente" gives nome_do_cliente.
TEST_F(TDbmImporta, NovaTabelaProvisoria)
{
    FpForm->SetForma(TFGXR_dbmImporta::fgNovaTabela);
    Processa(Planilha(FPasta.filePath("e.xlsx"), {"Código", "Nome do cliente"}, {{"1", "Ana"}, {"2", "Bia"}}));
    EXPECT_EQ(Banco("SELECT string_agg(codigo || ':' || nome_do_cliente, ',' ORDER BY codigo) FROM rascunho.prov_tab1").toStdString(),
              "1:Ana,2:Bia");
    // The first column is text of up to 100 characters although its cells hold numbers, so the
    // type does not follow the content.
    EXPECT_EQ(Banco("SELECT format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid = 'rascunho.prov_tab1'::regclass"
                    " AND attnum = 1").toStdString(),
              "character varying(100)");
}

}  // namespace
