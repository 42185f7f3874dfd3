// The import wizard on the demo database, driven as a user would: Conectar, the sheet,
// Mostrar, the automatic mapping, Processar with and without "Ignorar erros", the model.
#include "FORMBaseImporta.h"
#include "KOVADBGrid.h"
#include "ImprimeQt.h"
#include "ServidorTeste.h"
#include "UsuarioDemo.h"
#include "kvConfiguracaoRegional.h"
#include "kvErroBanco.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvRoteiroMensagens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// GXR_SOURCE_DIR is pasted onto the literal by the preprocessor, so it must itself be a string
// literal. The file name is read as Latin-1.
QString Fixture(const char *psNome)
{
    return QStringLiteral(GXR_SOURCE_DIR "/tests/fixtures/planilhas/") + QLatin1String(psNome);
}

// A test gets a temporary database and a session of its own, so rows written by one test don't
// show up in the counts of another.
class TFormImporta : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here also skips the test body, but TearDown still runs, with FpBanco and FpForm
        // unset.
        if (!TServidorTeste::Disponivel())
            GTEST_SKIP();
        // The tests expect comma decimals and day/month dates, such as the fixed value "7,5" and
        // 31/02/2024, so the regional settings are pinned before a form reads anything.
        TkvConfiguracaoRegional::DefineAtual(TkvConfiguracaoRegional::Brasileira());
        FpBanco = std::make_unique<TBancoTemporario>();
        TUsuarioDemo::Logon(Sessao, FpBanco->Nome());
    }
    void TearDown() override
    {
        // FpForm is null when SetUp skipped, when the test built its own form, or when the form
        // has already been deleted, since a QPointer clears itself.
        if (FpForm)
            FpForm->close();
        // The chooser is static and outlives the test. The one set by the model test captures a
        // local folder by reference, and that folder is gone by now, so it must not stay
        // installed.
        T_FormImporta::DefineEscolhaArquivo({});
    }

    // The demo's import opened on a file, its sheet shown.
    T_FormImporta &Abre(const char *psArquivo)
    {
        FpForm = T_FormImporta::Executar(QStringLiteral("pkgdemo"), QStringLiteral("exemploImporta"), &Sessao);
        FpForm->edCaminho->setText(Fixture(psArquivo));
        // The order matters: Conectar opens the file and offers its sheets, and Mostrar then loads
        // the chosen one into the grid.
        QTest::mouseClick(FpForm->btConectar, Qt::LeftButton);
        QTest::mouseClick(FpForm->btMostrar, Qt::LeftButton);
        return *FpForm;
    }
    // Gives one "parameter=sheet column" text per row of the mapping grid, for example
    // "PNVALOR=Valor". Columns 0 and 1 must be filled in each row, because item() returns null for
    // a cell that was never set.
    QStringList Mapa() const
    {
        auto *LpCampos = static_cast<QStandardItemModel *>(FpForm->gridConfig->model());
        QStringList LaMapa;
        for (int LiLinha = 0; LiLinha < LpCampos->rowCount(); ++LiLinha)
            LaMapa.append(LpCampos->item(LiLinha, 0)->text() + QLatin1Char('=') + LpCampos->item(LiLinha, 1)->text());
        return LaMapa;
    }
    // Asks the database through FpBanco and not through Sessao, so work still pending on the
    // session has to be committed before it can be checked here. The answer is text, hence
    // comparisons with "5" and not 5.
    QString Banco(const QString &psSQL) const { return FpBanco->Psql(psSQL).sSaida; }

    // Members are destroyed in reverse order, so the session goes before the database it is logged
    // on to. Keep FpBanco declared first.
    std::unique_ptr<TBancoTemporario> FpBanco;
    TkvOracleSession Sessao;
    QPointer<T_FormImporta> FpForm;
};

TEST_F(TFormImporta, ProcedimentoQueUserArgumentsNaoConheceERecusado)
{
    EXPECT_THROW(T_FormImporta::Executar("PKGDEMO", "NAOEXISTE", &Sessao), EkvErroDataSet);
    EXPECT_THROW(T_FormImporta::Executar("PKGNENHUM", "EXEMPLOIMPORTA", &Sessao), EkvErroDataSet);
    EXPECT_THROW(T_FormImporta::Executar("PKGDEMO; drop table demo_exemplo", "EXEMPLOIMPORTA", &Sessao), EkvErroDataSet);
    // The third name above carries a second statement; five rows still in the table show that it
    // was never run.
    EXPECT_EQ(Banco("select count(*) from gxr.demo_exemplo"), "5");
}

TEST_F(TFormImporta, ConectaMostraEMapeiaPelosNomesAlternativos)
{
    // Declared before the form opens, so that messages raised while connecting are recorded as
    // well.
    TkvRoteiroMensagens LRoteiro;
    T_FormImporta &LForm = Abre("importa.xlsx");
    EXPECT_EQ(LForm.windowTitle(), "Importação de Dados de Arquivo Excel");
    EXPECT_EQ(LForm.edPlanilha->currentText(), "Exemplos");
    EXPECT_TRUE(LForm.btMostrar->isEnabled());
    EXPECT_EQ(Mapa(), (QStringList{"PSNOME=Nome", "PNVALOR=Valor", "PDDATACADASTRO=Data", "PIBOOLATIVO=Ativo"}));
    auto *LpCampos = static_cast<QStandardItemModel *>(LForm.gridConfig->model());
    // In the mapping grid column 3 holds the description and column 5 the type; rows 1 and 2 are
    // PNVALOR and PDDATACADASTRO.
    EXPECT_EQ(LpCampos->item(1, 3)->text(), "Valor em reais, com até duas casas decimais");
    EXPECT_EQ(LpCampos->item(2, 5)->text(), "DATE");
    EXPECT_EQ(LpCampos->item(1, 5)->text(), "NUMBER");
    TkvOracleDataSet *LpLinhas = LForm.gridExcel->DataSet();
    ASSERT_NE(LpLinhas, nullptr);
    EXPECT_EQ(LpLinhas->RecordCount(), 10);
    // Four control columns come before the sheet's own, so "Nome" is field 4. Other checks read
    // the marks and the message by these positions.
    EXPECT_EQ(LpLinhas->FieldNames().mid(0, 5), (QStringList{"RECNO", "PROCESSADO", "VALIDADO", "MENSAGEMERRO", "Nome"}));
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty());

    // a file that is no spreadsheet: the error, and no sheet to choose
    LForm.edCaminho->setText(Fixture("danificada.xlsx"));
    QTest::mouseClick(LForm.btConectar, Qt::LeftButton);
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("danificada")) << LRoteiro.Ultima().sTexto.toStdString();
    // The previous file had connected and enabled both controls, so this shows that a failed
    // connection turns them off again.
    EXPECT_FALSE(LForm.edPlanilha->isEnabled());
    EXPECT_FALSE(LForm.btMostrar->isEnabled());

    // a hostile .xls: what the library does wrong ends the process that reads it, not this one
    LForm.edCaminho->setText(QStringLiteral(GXR_SOURCE_DIR "/tests/fuzz/regressoes/planilha/xls-aba-danificada-vaza.xls"));
    QTest::mouseClick(LForm.btConectar, Qt::LeftButton);
    ASSERT_EQ(LRoteiro.Mensagens().size(), 2);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("danificada")) << LRoteiro.Ultima().sTexto.toStdString();
}

// Ten rows, two of which fail: row 4 (the package refuses 1234.5678, which arrives as
// written) and row 7 (31/02/2024 does not exist).
TEST_F(TFormImporta, SemIgnorarErrosONadaFicaEOLogNomeiaAPrimeira)
{
    TkvRoteiroMensagens LRoteiro;
    T_FormImporta &LForm = Abre("importa.xlsx");
    // work another screen left pending on the shared session is not the import's to undo
    Sessao.ExecuteQuery("call pkgdemo.exemplocad('U', 1, 1, 'Pendente', 1500, 1)", true);
    QTest::mouseClick(LForm.btProcessar, Qt::LeftButton);
    // The run stops at row 4. The counter keeps the three rows that went through before it,
    // although none of them stays in the database.
    EXPECT_EQ(LForm.edProcessados->text(), "3");
    EXPECT_EQ(LForm.edErros->text(), "1");
    EXPECT_EQ(LForm.memoLog->toPlainText(), "Importado 04: ORA-20201: O valor 1234.5678 tem mais de duas casas decimais.");
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.startsWith("Processo de importação não foi completado."));
    // This commit makes both checks below meaningful: imported rows left in the transaction would
    // now be saved and counted, and a rollback of the whole transaction would have lost
    // "Pendente".
    Sessao.Commit();
    EXPECT_EQ(Banco("select count(*) from gxr.demo_exemplo where nome like 'Importado%'"), "0");
    EXPECT_EQ(Banco("select nome from gxr.demo_exemplo where codexemplo = 1"), "Pendente");
    EXPECT_FALSE(LForm.btCancelar->isVisible());
}

TEST_F(TFormImporta, IgnorandoErrosOitoLinhasGravadasEDuasNoLog)
{
    TkvRoteiroMensagens LRoteiro;
    T_FormImporta &LForm = Abre("importa.xlsx");
    LForm.cbIgnorarErros->setChecked(true);
    QTest::mouseClick(LForm.btProcessar, Qt::LeftButton);
    EXPECT_EQ(LForm.edProcessados->text(), "8");
    EXPECT_EQ(LForm.edErros->text(), "2");
    EXPECT_EQ(LForm.memoLog->toPlainText(),
              "Importado 04: ORA-20201: O valor 1234.5678 tem mais de duas casas decimais.\n"
              "Importado 07: Data inválida: 31/02/2024");
    // The log's background changes when there are errors; the path field serves as the ordinary
    // colour to compare with.
    EXPECT_NE(LForm.memoLog->palette().color(QPalette::Base), LForm.edCaminho->palette().color(QPalette::Base));
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_EQ(LRoteiro.Ultima().sTexto.trimmed(), "Dados importados com sucesso.");
    EXPECT_FALSE(Sessao.InTransaction());
    // Each row becomes "last two characters of the name:value:date:active". Row 05 has no value,
    // shown as "-", and gets the current date, which the expected text asks of the same server.
    // Rows 04 and 07 are absent.
    EXPECT_EQ(Banco("select string_agg(right(nome, 2) || ':' || coalesce(valor::text, '-') || ':' || "
                    "to_char(datacadastro, 'DD/MM/YYYY') || ':' || boolativo, ' ' order by nome) "
                    "from gxr.demo_exemplo where nome like 'Importado%'"),
              "01:100.50:10/01/2024:1 02:200.00:15/02/2024:1 03:0.01:01/03/2024:0 05:-:" +
                  Banco("select to_char(localtimestamp, 'DD/MM/YYYY')") +
                  ":1 06:99999999.99:30/04/2024:1 08:80.00:01/05/2024:1 09:90.90:01/06/2024:0 10:10.00:31/12/2024:1");

    // each row carries its marks and its message (shown under it in the grid)
    TkvOracleDataSet *LpLinhas = LForm.gridExcel->DataSet();
    // Joins PROCESSADO and VALIDADO for each row: "11" went through, "10" was tried and failed.
    // The two "10" stand at indexes 3 and 6, which are rows 4 and 7.
    QStringList LaMarcas;
    for (int LiLinha = 0; LiLinha < LpLinhas->RecordCount(); ++LiLinha)
        LaMarcas.append(LpLinhas->TextoCelula(LiLinha, 1) + LpLinhas->TextoCelula(LiLinha, 2));
    EXPECT_EQ(LaMarcas, (QStringList{"11", "11", "11", "10", "11", "11", "10", "11", "11", "11"}));
    EXPECT_EQ(LpLinhas->TextoCelula(6, 3), "Data inválida: 31/02/2024");
    EXPECT_EQ(LForm.gridExcel->CampoPrevia(), "MENSAGEMERRO");

    // Saves a picture of the form only when GXR_TELAS names a folder; no check depends on it.
    if (const QByteArray LsPasta = qgetenv("GXR_TELAS"); !LsPasta.isEmpty()) {
        LForm.resize(1280, 760);
        LForm.grab().save(QString::fromLocal8Bit(LsPasta) + QStringLiteral("/importacao-com-erros.png"));
    }
}

// A descendant with fields of its own: a header with a dot, a mapped column the sheet lacks
// (one warning per run, then null), a fixed value, and Cancelar after the current row.
class TImportaDescendente : public T_FormImporta {
public:
    QStringList aValores;

protected:
    void DefineCampos() override
    {
        AdicionaCampo("OBS.EXTRA", "", "TEXT", "");
        AdicionaCampo("PSNOME", "#NOME#", "TEXT", "");
        AdicionaCampo("SUMIDA", "", "TEXT", "", "ColunaQueNaoExiste");
        // With CsValorFixo in place of a sheet column, the last argument is the value itself, the
        // same for each row.
        AdicionaCampo("FIXO", "", "NUMBER", "", kvImportacao::CsValorFixo, "7,5");
    }
    // Records the row as text instead of sending it to the database, for example "Ana|x|nulo|7.5",
    // where "7,5" has become the number 7.5.
    void ProcessaLinha() override
    {
        aValores.append(QStringList{ValorCampo("PSNOME").toString(), ValorCampo("OBS.EXTRA").toString(),
                                    ValorCampo("SUMIDA").isNull() ? "nulo" : "?",
                                    kvImportacao::ValorParaTipo(ValorCampo("FIXO"), "NUMBER").toString()}
                            .join('|'));
        // Counts the rows of the current run only because the test empties aValores before each
        // one.
        if (aValores.size() == 2)
            acCancelar->trigger();
    }
};

TEST_F(TFormImporta, DescendenteComCamposProprios)
{
    TkvRoteiroMensagens LRoteiro;
    // Built directly and not through Executar, so the session must be set and the form shown by
    // hand.
    TImportaDescendente LForm;
    LForm.SetSessao(&Sessao);
    LForm.show();
    LForm.edCaminho->setText(Fixture("tipos.xlsx"));
    QTest::mouseClick(LForm.btConectar, Qt::LeftButton);
    EXPECT_EQ(LForm.edPlanilha->count(), 3);
    QTest::mouseClick(LForm.btMostrar, Qt::LeftButton);
    // The second run shows that neither the cancellation nor the warning already given carries
    // over from the first.
    for (int LiVez = 0; LiVez < 2; ++LiVez) {
        LForm.aValores.clear();
        QTest::mouseClick(LForm.btProcessar, Qt::LeftButton);
        EXPECT_EQ(LForm.aValores, (QStringList{"Ana|x|nulo|7.5", "Bruno||nulo|7.5"}));
        EXPECT_EQ(LForm.Processados(), 2);
    }
    QStringList LaAvisos;
    // The runs may record other messages too, so only those naming the missing column are counted.
    for (const TkvMensagemRegistrada &LMensagem : LRoteiro.Mensagens())
        if (LMensagem.sTexto.contains("ColunaQueNaoExiste"))
            LaAvisos.append(LMensagem.sTexto);
    ASSERT_EQ(LaAvisos.size(), 2);    // once per run
    EXPECT_TRUE(LaAvisos[0].startsWith("O campo ColunaQueNaoExiste não existe na planilha selecionada."));
}

TEST_F(TFormImporta, ModeloGravadoELidoDeVolta)
{
    TkvRoteiroMensagens LRoteiro;
    QTemporaryDir LPasta;
    // Stands in for the file dialog. It answers with an .xls name, while the checks below expect
    // the model under the same name with .xlsx.
    T_FormImporta::DefineEscolhaArquivo([&](QWidget *, bool pbSalvar, const QString &) {
        EXPECT_TRUE(pbSalvar);
        return LPasta.filePath("modelo.xls");
    });
    FpForm = T_FormImporta::Executar("PKGDEMO", "EXEMPLOIMPORTA", &Sessao);
    QTest::mouseClick(FpForm->btModelo, Qt::LeftButton);
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(LPasta.filePath("modelo.xlsx"))) << LRoteiro.Ultima().sTexto.toStdString();
    auto LPlanilha = TkvPlanilha::Abre(LPasta.filePath("modelo.xlsx"));
    EXPECT_EQ(LPlanilha->LeAba("Dados Para Carga").aColunas,
              (QStringList{"PSNOME", "PNVALOR", "PDDATACADASTRO", "PIBOOLATIVO"}));
    const TkvAbaPlanilha LInstrucoes = LPlanilha->LeAba("Instruções");
    // Must stop the test on failure, since the next line reads the sixth row directly.
    ASSERT_EQ(LInstrucoes.aLinhas.size(), 9u);
    EXPECT_EQ(LInstrucoes.aLinhas[5][1], QVariant("Nome do exemplo (obrigatório, até 100 letras)"));
}

}  // namespace
