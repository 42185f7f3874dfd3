// The payable titles' spreadsheet imports, offscreen as João on XLSX files written here: the
// simple import (one title per row) through the generic wizard, and the apportionment of a
// title being edited, whose rows join "Dados Contábeis" and are stored by the title's save.
#include "CadastroTeste.h"

#include "FIN_Titulo.h"
#include "FIN_Titulo_Cadastro.h"
#include "FIN_Titulo_ImportaRateio.h"
#include "KOVAMensagem.h"
#include "kvConfiguracaoRegional.h"
#include "kvGradeDetalhe.h"
#include "kvRodapeGrade.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include "ImprimeQt.h"

namespace {

// A cell: text, or a number, or a date "yyyy-mm-dd".
using TCelula = std::variant<std::string, double>;

// Writes the rows to an XLSX file with a single sheet, "Dados", and returns its path. The first
// row holds the headings. paDatas lists the zero-based columns whose text becomes real dates: in
// the simple import {4, 8} means Emissao and Vencimento. The file lives in the temporary folder
// and goes away with it.
QString Planilha(const QTemporaryDir &pPasta, const char *psNome, const std::vector<std::vector<TCelula>> &paLinhas,
                 const std::vector<int> &paDatas = {})
{
    const QString LsArquivo = pPasta.filePath(QLatin1String(psNome));
    lxw_workbook *LpLivro = workbook_new(LsArquivo.toUtf8().constData());
    lxw_worksheet *LpAba = workbook_add_worksheet(LpLivro, "Dados");
    lxw_format *LpData = workbook_add_format(LpLivro);
    format_set_num_format(LpData, "dd/mm/yyyy");
    for (size_t i = 0; i < paLinhas.size(); ++i)
        for (size_t j = 0; j < paLinhas[i].size(); ++j) {
            const lxw_row_t LLinha = lxw_row_t(i);
            const lxw_col_t LColuna = lxw_col_t(j);
            // Numbers are tested first, so a numeric cell stays a number even in a column listed
            // in paDatas. The i > 0 in the next test keeps the heading of a date column as text.
            if (const double *LpNumero = std::get_if<double>(&paLinhas[i][j])) {
                worksheet_write_number(LpAba, LLinha, LColuna, *LpNumero, nullptr);
            } else if (i > 0 && std::find(paDatas.begin(), paDatas.end(), int(j)) != paDatas.end()) {
                int LiAno = 0, LiMes = 0, LiDia = 0;
                // Splits the text into year, month and day: 2026-12-01 gives 2026, 12 and 1.
                std::sscanf(std::get<std::string>(paLinhas[i][j]).c_str(), "%d-%d-%d", &LiAno, &LiMes, &LiDia);
                lxw_datetime LData{LiAno, LiMes, LiDia, 0, 0, 0};
                // A spreadsheet stores a date as a plain number, and the dd/mm/yyyy format is what
                // marks the cell as a date for whoever reads it.
                worksheet_write_datetime(LpAba, LLinha, LColuna, &LData, LpData);
            } else {
                worksheet_write_string(LpAba, LLinha, LColuna, std::get<std::string>(paLinhas[i][j]).c_str(), nullptr);
            }
        }
    // libxlsxwriter writes the file to disk when the workbook is closed, so the path is of use
    // only after this call, which also frees the sheet and the format.
    workbook_close(LpLivro);
    return LsArquivo;
}

// Takes the import form through its first steps in the order a user would: choose the file,
// connect, show the rows. Processing is left to the caller, who may first tick cbIgnorarErros or
// prepare an answer.
void Carrega(T_FormImporta &pForm, const QString &psArquivo)
{
    pForm.edCaminho->setText(psArquivo);
    QTest::mouseClick(pForm.btConectar, Qt::LeftButton);
    QTest::mouseClick(pForm.btMostrar, Qt::LeftButton);
}

// Common ground of both tests: the titles' module opened as João, and a temporary folder for the
// spreadsheets. Each test writes its file with Planilha, loads it with Carrega, presses
// btProcessar and compares the form's counters and log with what the database holds.
struct TImporta : TCadastro {
    TImporta() : TCadastro("TdmFIN_Titulo", "joao", 3)
    {
        // The totals checked on the edit form are texts such as 1.500,00, so the regional format
        // is fixed here instead of being left to the machine running the tests.
        TkvConfiguracaoRegional::DefineAtual(TkvConfiguracaoRegional::Brasileira());
    }
    // Gives null when the module is of another class, so the cast does not replace the check on
    // pModulo that each test makes first.
    TdmFIN_Titulo *Modulo() const { return qobject_cast<TdmFIN_Titulo *>(pModulo); }
    QTemporaryDir Pasta;
};

// Five rows: three good, one payee unknown, one cost centre of another company.
TEST(TitulosImportacao, SimplesCriaUmTituloPorLinhaOuNada)
{
    // Without a test server the test ends here with no check made.
    if (!TServidorTeste::Disponivel())
        return;
    TImporta T;
    ASSERT_NE(T.pModulo, nullptr);
    const std::string LsAurora = "44.555.666/0001-81", LsSeg = "11.444.777/0001-61";
    // The second row has the unknown payee and the fourth the cost centre 201, so a good row comes
    // before, between and after the bad ones. The numbers 8001 to 8005 share the prefix by which
    // the query below finds them.
    const QString LsArquivo = Planilha(
        T.Pasta, "titulos.xlsx",
        {{"Empresa", "CNPJ", "Tipo", "Numero", "Emissao", "CODCC", "Classificacao", "Valor", "Vencimento"},
         {1.0, LsAurora, 1.0, 8001.0, "2026-12-01", 104.0, "02.03", 100.0, "2027-01-04"},
         {1.0, "00.000.000/0001-00", 1.0, 8002.0, "2026-12-01", 104.0, "02.03", 200.0, "2027-01-05"},
         {1.0, LsSeg, 3.0, 8003.0, "2026-12-02", 101.0, "02.02", 300.5, "2027-01-06"},
         {1.0, LsAurora, 1.0, 8004.0, "2026-12-02", 201.0, "02.03", 400.0, "2027-01-07"},
         {1.0, LsSeg, 1.0, 8005.0, "2026-12-03", 102.0, "02.04", 500.0, "2027-01-08"}},
        {4, 8});
    // Gives the count, then number:inclusion form:release:accounting rows:instalments for each
    // imported title, as in 8001:54:42:1:1. With no title found, the coalesce turns the null into
    // a dash and the result is 0|-.
    const QString LsImportados = "SELECT count(*) || '|' || coalesce(string_agg(concat_ws(':', t.numerodocumento, "
                                 "t.consformainclusao, t.consliberacao, (SELECT count(*) FROM gxr.fin_titulovalor r "
                                 "WHERE r.codtitulo = t.codtitulo), (SELECT count(*) FROM gxr.fin_titulovencimento v "
                                 "WHERE v.codtitulo = t.codtitulo)), ',' ORDER BY t.numerodocumento), '-') "
                                 "FROM gxr.fin_titulo t WHERE t.numerodocumento LIKE '800%'";
    {
        // First pass, with errors not ignored. Held in a QPointer because the form may be gone
        // once it is closed.
        QPointer<T_FormImporta> LpForm = T_FormImporta::Executar("pkgfin", "tituloImportaSimples", T.pModulo->QPesquisa->Session());
        Carrega(*LpForm, LsArquivo);
        // The OK is queued before the click because mouseClick comes back only after the button's
        // handler has run. The second pass, with errors ignored, needs no answer.
        T.Roteiro.Responde(mrOk);
        QTest::mouseClick(LpForm->btProcessar, Qt::LeftButton);
        // One error although the file has two bad rows: processing stops at the first. Title 8001,
        // which came before it, is not kept either.
        EXPECT_EQ(LpForm->edErros->text(), "1");
        EXPECT_EQ(T.Psql(LsImportados), "0|-");
        LpForm->close();
    }
    QPointer<T_FormImporta> LpForm = T_FormImporta::Executar("pkgfin", "tituloImportaSimples", T.pModulo->QPesquisa->Session());
    Carrega(*LpForm, LsArquivo);
    // With errors ignored, a bad row is counted and logged and the import goes on, giving 3
    // processed and 2 errors out of five rows.
    LpForm->cbIgnorarErros->setChecked(true);
    QTest::mouseClick(LpForm->btProcessar, Qt::LeftButton);
    EXPECT_EQ(LpForm->edProcessados->text(), "3");
    EXPECT_EQ(LpForm->edErros->text(), "2");
    const QString LsLog = LpForm->memoLog->toPlainText();
    EXPECT_TRUE(LsLog.contains("Favorecido com CNPJ/CPF 00.000.000/0001-00 não encontrado.")) << LsLog.toStdString();
    EXPECT_TRUE(LsLog.contains("Centro de custo com código 201 não encontrado na empresa 1.")) << LsLog.toStdString();
    EXPECT_EQ(T.Psql(LsImportados), "3|8001:54:42:1:1,8003:54:42:1:1,8005:54:42:1:1");
    LpForm->close();
}

// Title 4512 edited: its one row taken out, three rows imported through the grid's
// "Importar lançamentos" (cost centre 999 refused), the two that were found stored by
// "Gravar" (1,000.00 + 500.00 = its instalments).
TEST(TitulosImportacao, RateioEntraNosDadosContabeisEGravaComOTitulo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TImporta T;
    ASSERT_NE(T.pModulo, nullptr);
    // The refused cost centre sits between the two good rows, so the import must carry on after it
    // to reach the 500.00. The good rows add up to 1,500.00, the total the save needs.
    const QString LsArquivo =
        Planilha(T.Pasta, "rateio.xlsx",
                 {{"CODCC", "CCONTABIL", "CLASSIFICACAO", "Valor"},
                  {101.0, "3.2.1.01.001", "02.03", 1000.0},
                  {999.0, "3.2.1.01.001", "02.03", 50.0},
                  {104.0, "21", "02.02", 500.0}});
    T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("4512"));
    // The first function opens the edit form, the second works on it while it is open. The result
    // tells whether the form appeared at all; without checking it below, a form that did not open
    // would skip the checks inside unnoticed.
    const bool LbViu = ComJanela<TFFIN_Titulo_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFFIN_Titulo_Cadastro &F) {
        TkvOracleDataSet *LpValores = T.Modulo()->QValoresCTB;
        // With its one row removed, the title's total falls to 0,00, so whatever shows up later
        // comes from the import.
        F.grValores->acExcluir->trigger();
        EXPECT_EQ(F.lbValorTotal->text(), "0,00");
        // "Importar lançamentos" on the accounting grid's navigator opens the import.
        QToolButton *LpBotao = nullptr;
        // The navigator's button is found through its default action, which is what ties it to
        // acImportarLancamentos. A failed ASSERT here leaves the lambda, not the test, so the
        // checks after the window still run.
        for (QToolButton *LpFilho : F.findChildren<QToolButton *>())
            if (LpFilho->defaultAction() == F.acImportarLancamentos)
                LpBotao = LpFilho;
        ASSERT_NE(LpBotao, nullptr);
        // Opened from the active edit form, the import is a window of its own.
        QApplication::setActiveWindow(&F);
        LpBotao->click();
        QPointer<TFSPAG_Titulo_Importa> LpImporta;
        // The click returns no form, so the import is looked up among the top-level windows; the
        // visibility test passes over one that was already closed.
        for (QWidget *LpJanela : QApplication::topLevelWidgets())
            if (auto *LpForm = qobject_cast<TFSPAG_Titulo_Importa *>(LpJanela); LpForm && LpForm->isVisible())
                LpImporta = LpForm;
        ASSERT_NE(LpImporta, nullptr);
        Carrega(*LpImporta, LsArquivo);
        LpImporta->cbIgnorarErros->setChecked(true);
        QTest::mouseClick(LpImporta->btProcessar, Qt::LeftButton);
        EXPECT_EQ(LpImporta->edErros->text(), "1");
        EXPECT_TRUE(LpImporta->memoLog->toPlainText().contains(
            "Centro de custo com código 999 não encontrado no banco de dados."))
            << LpImporta->memoLog->toPlainText().toStdString();
        // The rows are already in the edit form's own dataset, before any save, with the codes 101
        // and 104 resolved to the cost centres' names.
        EXPECT_EQ(T.Coluna(QStringLiteral("CCUSTO"), LpValores), (QStringList{"ED. AURORA - PORTARIA (101)", "SEDE (104)"}));
        EXPECT_EQ(T.Coluna(QStringLiteral("VALOR"), LpValores), (QStringList{"1000", "500"}));
        // Closed, it goes, and the title's total follows the rows it added.
        LpImporta->close();
        // Closing leaves the deletion as a posted event. Sending it now destroys the form at once,
        // so the QPointer turns null and the totals are read after it is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(LpImporta.isNull());
        EXPECT_EQ(F.lbValorTotal->text(), "1.500,00");
        EXPECT_EQ(F.grValores->Grade()->Rodape()->Texto(QStringLiteral("VALOR")), "1.500,00");
        // The form hides only if the save went through; otherwise the text of the last message is
        // printed to explain the failure.
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Roteiro.Ultima().sTexto.toStdString();
    });
    EXPECT_TRUE(LbViu);
    // What is stored are the database's keys, not the spreadsheet's codes: cost centre 104 becomes
    // 4, account 21 becomes 1003 and classification 02.02 becomes 8. Ordering by the numeric value
    // puts 500.00 before 1000.00.
    EXPECT_EQ(T.Psql("SELECT string_agg(concat_ws(':', r.codccusto, r.codplanoconta, r.codclassificacao, r.valor), ',' "
                     "ORDER BY r.valor) FROM gxr.fin_titulovalor r JOIN gxr.fin_titulo t USING (codtitulo) "
                     "WHERE t.numerodocumento = '4512'"),
              "4:1003:8:500.00,1:1005:9:1000.00");
}

}  // namespace
