// The pricing sheet docked in a host screen, as the demo user joão (company 1, the projects
// screen granted): the input tokens typed and written back (answers from the message script),
// a cell saved with its materials and the sheet recomputed by the database, the server
// refusing a save, staffing and equipment rows, and the docking itself.
#include "PrecificacaoHospede.h"

#include "KOVAMensagem.h"
#include "kvOracleDataSet.h"
#include "kvRoteiroMensagens.h"
#include "KOVALookupComboBox.h"
#include "TelaTeste.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "precificacao.h"
#include "precificacao_EditaQuadro.h"
#include "precificacao_Visao.h"
#include "InstalacaoTeste.h"
#include "PastaXlsxTeste.h"
#include "kvPlanilhaVisual.h"
#include "kvRecalculoPlanilha.h"

#include <QDir>
#include <QGroupBox>
#include <QTimeEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Model 80: input tokens of every kind; sheet 80 (company 1) laid out from it.
const char *const CsFixture = R"SQL(
INSERT INTO gxr.glb_menu (codmenu, constipo, descrmenu, comando) VALUES (9801, 55, 'Projetos', 'TdmPROP_Projetos');
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (9801, 3);
INSERT INTO gxr.prop_modelo (codmodelo, descrmodelo) VALUES (80, 'Entradas');
INSERT INTO gxr.prop_celula (codcelula, codcelulapai, codmodelo, ordem, nomecelula, consformula, consdestaque, nomevariavel, formula) VALUES
  (801, NULL, 80, 1, 'Horas', 12, 40, 'HORAS', '[Horas=8]'),
  (802, NULL, 80, 2, 'Desconto', 12, 40, 'DESC', '[Desc=5;0;10*]'),
  (803, NULL, 80, 3, 'Carga', 12, 40, 'CARGA', '[H=220;200;240]'),
  (804, NULL, 80, 4, 'Teto', 12, 40, 'TETO', '[M=5;-99999999;100]'),
  (805, NULL, 80, 5, 'Limite', 12, 40, 'LIMITE', '240'),
  (806, NULL, 80, 6, 'Expressões', 12, 40, 'EXPR', '[Horas=8*20;100+100;{LIMITE}*] + 1'),
  (807, NULL, 80, 7, 'Dois títulos', 12, 40, 'DOIS', '[A=1] + [A=2]'),
  (808, NULL, 80, 8, 'Soma', 12, 43, 'SOMA', '{HORAS} + {DESC}');
INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codmodelo, constpformula) VALUES (80, 1, 80, 46);
)SQL";

// Holds the helpers the tests share. They work on the current row of QVersaoCelulas, so a test has
// to position the dataset before it prepares, reads or saves a cell.
class TPrecificacaoTeste : public TPrecificacaoHospede {
protected:
    const char *Fixture() const override { return CsFixture; }
    TdmGXR_Precificacao *Abre(int piPlanilha, bool pbSomenteLeitura = false) { return AbreModulo(piPlanilha, pbSomenteLeitura); }
    // Scans the rows by their 1-based record number and leaves the cursor on the match. FAIL needs
    // a void function and returns only from this one, so after a miss the calling test goes on
    // with the cursor on the last row.
    static void VaiParaCelula(TdmGXR_Precificacao &M, int piCelula)
    {
        for (int LiLinha = 1; LiLinha <= M.QVersaoCelulas->RecordCount(); ++LiLinha) {
            M.QVersaoCelulas->SetRecNo(LiLinha);
            if (M.QVersaoCelulas->FieldByName("CODCELULA").AsInteger() == piCelula)
                return;
        }
        FAIL() << "célula " << piCelula;
    }
    static QString Celula(TdmGXR_Precificacao &M, const char *psCampo)
    {
        return M.QVersaoCelulas->FieldByName(QLatin1String(psCampo)).AsString();
    }
    // Moves the cursor to the cell as a side effect. A test that reads a total and then edits
    // another cell must call VaiParaCelula again.
    static double Total(TdmGXR_Precificacao &M, int piCelula)
    {
        VaiParaCelula(M, piCelula);
        return M.QVersaoCelulas->FieldByName("TOTAL").AsFloat();
    }

};

TEST_F(TPrecificacaoTeste, EntradasDigitadasVoltamParaAFormula)
{
    // Messages must show 10,00 while the formula gets 9.5 with a point, so the steps run under a
    // locale that uses the comma.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TdmGXR_Precificacao *M = Abre(80);
    ASSERT_NE(M, nullptr);
    // Steps run in order; a cell's edit goes on until the next cell.
    const struct {
        // iEntrada is the zero-based place of the token in the formula; the list's record numbers
        // start at 1, hence the + 1 further down.
        int iCelula, iEntrada;
        QVariant vDigitado;
        int iResposta;  // 0: no question expected
        bool bGravou;
        const char *sFormula;
        // Once an out-of-range value is confirmed the cell stays flagged: after 12 is accepted,
        // typing 7 is within 0 to 10 and still expects 1.
        int iBloqueada;
        const char *sMensagem;
    } LaPassos[] = {
        {801, 0, 9, 0, true, "[Horas=9]", 0, ""},
        {802, 0, 12, mrYes, true, "[Desc=12;0*;10]", 1, "é superior ao máximo (10,00) permitido. Você pode confirmar"},
        {802, 0, 7, 0, true, "[Desc=7;0*;10]", 1, ""},
        {802, 0, 12, mrNo, false, "[Desc=7;0*;10]", 1, "Confirma valor informado?"},
        {803, 0, 250, 0, false, "[H=220;200;240]", 0, "Valor informado para H é superior ao máximo (240,00) permitido."},
        {803, 0, 199.5, 0, false, "[H=220;200;240]", 0, "é inferior ao mínimo (200,00) permitido."},
        {804, 0, 50, 0, true, "[M=50;-99999999;100]", 0, ""},
        {804, 0, QVariant(), 0, true, "[M=0;-99999999;100]", 0, ""},
        {806, 0, 210, 0, true, "[Horas=210;200*;240] + 1", 0, ""},
        {801, 0, 9.5, 0, true, "[Horas=9.5]", 0, ""},
        {807, 1, 5, 0, true, "[A=1] + [A=5]", 0, ""},
        {807, 0, 3, 0, true, "[A=3] + [A=5]", 0, ""},
    };
    // No cell has the code 0, so the first step always goes through the preparation below.
    int LiCelula = 0;
    for (const auto &P : LaPassos) {
        SCOPED_TRACE(P.sFormula);
        // A new cell drops the pending edits of the old one, the input row before the cell, then
        // moves and refills the input list through PreparaCelula. Steps on the same cell skip
        // this, so they build on the formula left by the step before.
        if (P.iCelula != LiCelula) {
            if (M->dxMemFormula->Active() && M->dxMemFormula->State() != dsBrowse)
                M->dxMemFormula->Cancel();
            M->QVersaoCelulas->Cancel();
            VaiParaCelula(*M, P.iCelula);
            M->PreparaCelula();
            LiCelula = P.iCelula;
        }
        // After a refusal the row is still in edit and the next step types over it, as 199.5 does
        // after 250. The list is repositioned only when no edit is pending.
        if (M->dxMemFormula->State() == dsBrowse)
            M->dxMemFormula->SetRecNo(P.iEntrada + 1);
        M->dxMemFormula->Edit();
        M->dxMemFormula->FieldByName("VALOR").SetValue(P.vDigitado);
        // The script must exist before GravaEntrada, which may show a message. An answer is queued
        // only when the step expects a question; a plain refusal is just recorded.
        TkvRoteiroMensagens LRoteiro;
        if (P.iResposta)
            LRoteiro.Responde(P.iResposta);
        // GravaEntrada checks the typed value against its bounds and rewrites the token in
        // FORMULAATUAL. When it returns false, the formula must be the one from before the step.
        EXPECT_EQ(M->GravaEntrada(), P.bGravou);
        EXPECT_EQ(Celula(*M, "FORMULAATUAL"), QString::fromUtf8(P.sFormula));
        EXPECT_EQ(M->QVersaoCelulas->FieldByName("CONSBLOQUEADA").AsInteger(), P.iBloqueada);
        if (*P.sMensagem) {
            ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
            EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(QString::fromUtf8(P.sMensagem))) << LRoteiro.Ultima().sTexto.toStdString();
        } else {
            EXPECT_TRUE(LRoteiro.Mensagens().isEmpty());
        }
        if (!P.bGravou) {
            // The refused row keeps its edit with the typed value.
            EXPECT_EQ(M->dxMemFormula->State(), dsEdit);
            EXPECT_EQ(M->dxMemFormula->FieldByName("VALOR").AsFloat(), P.vDigitado.toDouble());
        }
    }
    // The written-back formula is evaluated again; nothing is stored before the save.
    EXPECT_EQ(Celula(*M, "TOTAL").toDouble(), 8.0);
    // The last steps left cell 807 at [A=3] + [A=5], hence the 8 above, while the table still
    // holds the formula the sheet was laid out with.
    EXPECT_EQ(Banco("SELECT formulaatual FROM gxr.prop_planilhacelula WHERE codplanilha = 80 AND codcelula = 807"), "[A=1] + [A=2]");
    QLocale::setDefault(QLocale::c());
}

// Cell 806 starts out of range: 8*20 is 160, below its minimum of 100+100 = 200. Filling the list
// must evaluate the value and both bounds without a message, since limits are checked only when an
// entry is saved. The maximum of 240 comes from cell 805 through {LIMITE}.
TEST_F(TPrecificacaoTeste, ListaDeEntradasLeOsLimitesSemVerificar)
{
    TdmGXR_Precificacao *M = Abre(80);
    ASSERT_NE(M, nullptr);
    VaiParaCelula(*M, 806);
    TkvRoteiroMensagens LRoteiro;
    M->PreparaCelula();
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty());
    ASSERT_EQ(M->dxMemFormula->RecordCount(), 1);
    EXPECT_EQ(M->dxMemFormula->FieldByName("TITULO").AsString(), "Horas");
    EXPECT_EQ(M->dxMemFormula->FieldByName("VALOR").AsFloat(), 160.0);
    EXPECT_EQ(M->dxMemFormula->FieldByName("VALORMINIMO").AsFloat(), 200.0);
    EXPECT_EQ(M->dxMemFormula->FieldByName("VALORMAXIMO").AsFloat(), 240.0);
    EXPECT_TRUE(M->dxMemFormula->FieldByName("CONSBLOQUEIA").AsBoolean());
    // The formula of cell 805 is the plain number 240 with no token, so its list must be empty and
    // not keep the row of cell 806. The move is repeated after Cancel so that the prepared row is
    // surely 805.
    VaiParaCelula(*M, 805);
    M->QVersaoCelulas->Cancel();
    VaiParaCelula(*M, 805);
    M->PreparaCelula();
    EXPECT_EQ(M->dxMemFormula->RecordCount(), 0);
}

// The input list is still filled for viewing, but the cell itself must not enter edit.
TEST_F(TPrecificacaoTeste, SomenteLeituraNaoAceitaEntradas)
{
    TdmGXR_Precificacao *M = Abre(80, true);
    ASSERT_NE(M, nullptr);
    VaiParaCelula(*M, 801);
    M->PreparaCelula();
    EXPECT_EQ(M->QVersaoCelulas->State(), dsBrowse);
    ASSERT_EQ(M->dxMemFormula->RecordCount(), 1);
    M->dxMemFormula->Edit();
    M->dxMemFormula->FieldByName("VALOR").SetValue(9);
    EXPECT_FALSE(M->GravaEntrada());
    // Unlike a value refused by its bounds, which stays in the row, a value typed in read-only
    // mode is put back to the stored 8.
    EXPECT_EQ(M->dxMemFormula->FieldByName("VALOR").AsFloat(), 8.0);
    EXPECT_EQ(Celula(*M, "FORMULAATUAL"), "[Horas=8]");
    // Editable again: the same module takes the edit.
    EXPECT_EQ(Abre(80, false), M);
    // The cell is not prepared again here: the list row from the read-only phase must still be
    // usable once the flag is lifted.
    M->dxMemFormula->Edit();
    M->dxMemFormula->FieldByName("VALOR").SetValue(9);
    EXPECT_TRUE(M->GravaEntrada());
    EXPECT_EQ(Celula(*M, "FORMULAATUAL"), "[Horas=9]");
}

// Follows one input from typing to the database: GravaEntrada changes the formula in the dataset,
// GravaCelula stores it, and the sum cell 808 shows the new result, 8 from HORAS plus 12 from
// DESC.
TEST_F(TPrecificacaoTeste, CelulaGravadaRecalculaAPlanilha)
{
    TdmGXR_Precificacao *M = Abre(80);
    ASSERT_NE(M, nullptr);
    VaiParaCelula(*M, 802);
    M->PreparaCelula();
    M->dxMemFormula->Edit();
    M->dxMemFormula->FieldByName("VALOR").SetValue(12);
    TkvRoteiroMensagens LRoteiro;
    // 12 is above the maximum of 10, so GravaEntrada asks for confirmation and needs this answer
    // to return true.
    LRoteiro.Responde(mrYes);
    ASSERT_TRUE(M->GravaEntrada());
    ASSERT_TRUE(M->GravaCelula());
    // One text joins the rewritten formula, the flag set by the confirmed excess, and the value
    // calculated for the cell.
    EXPECT_EQ(Banco("SELECT formulaatual || ' ' || consbloqueada || ' ' || valorcalc FROM gxr.prop_planilhacelula "
                    "WHERE codplanilha = 80 AND codcelula = 802"),
              "[Desc=12;0*;10] 1 12");
    // The sheet was refreshed: the reader of the cell has its new total.
    EXPECT_EQ(Total(*M, 808), 20.0);
    EXPECT_EQ(M->QVersaoCelulas->State(), dsBrowse);
}

TEST_F(TPrecificacaoTeste, MateriaisGravadosComACelulaMovemOTotal)
{
    // Demo sheet 1: "Materiais" (4) is <TOTALLISTA> = 2 × 1,50 + 3 × 2,25; "Insumos" (2) reads it.
    TdmGXR_Precificacao *M = Abre(1);
    ASSERT_NE(M, nullptr);
    // Taken before any change, because cell 2 adds more than the materials; the later check looks
    // at how far it moves, not at its absolute value.
    const double LnInsumos = Total(*M, 2);
    EXPECT_EQ(Total(*M, 4), 9.75);
    // Reading the two totals moved the cursor, so the cell is selected again before it is
    // prepared.
    VaiParaCelula(*M, 4);
    M->PreparaCelula();
    ASSERT_EQ(M->QCelulaProdutos->RecordCount(), 2);

    // Below its floor: refused, nothing kept.
    M->QCelulaProdutos->First();
    M->QCelulaProdutos->Edit();
    // The first material costs 1.50 a unit, so a minimum of 2 makes the price too low.
    M->QCelulaProdutos->FieldByName("VALORMKUPMI").SetValue(2);
    {
        // The script lives in its own block, so the count of one message covers this attempt
        // alone.
        TkvRoteiroMensagens LRoteiro;
        EXPECT_FALSE(M->GravaMaterial());
        ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
        EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, "Formação de Preço de Proposta");
        EXPECT_EQ(LRoteiro.Ultima().sTexto.trimmed(),
                  "O valor informado é inferior ao valor mínimo parametrizado, favor corrigir o valor antes de gravar.");
    }
    // The minimum is cleared so that the second floor, 1.6 against 1.50, is the one that refuses,
    // with its own wording. No new Edit is needed because a refused row stays in edit.
    M->QCelulaProdutos->FieldByName("VALORMKUPMI").Clear();
    M->QCelulaProdutos->FieldByName("VALORMKUPIN").SetValue(1.6);
    {
        TkvRoteiroMensagens LRoteiro;
        EXPECT_FALSE(M->GravaMaterial());
        ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
        EXPECT_EQ(LRoteiro.Ultima().sTexto.trimmed(),
                  "O valor informado é inferior ao valor parametrizado, favor corrigir o valor antes de gravar.");
    }
    // With both floors empty the price is accepted again, and the new quantity gives 4 × 1.50 = 6.
    M->QCelulaProdutos->FieldByName("VALORMKUPIN").Clear();
    M->QCelulaProdutos->FieldByName("QUANTIDADE").SetValue(4);
    ASSERT_TRUE(M->GravaMaterial());
    EXPECT_EQ(M->QCelulaProdutos->FieldByName("V_TOTAL").AsFloat(), 6.0);
    // A new material goes through the same GravaMaterial; its total is 1.5 × 1.25 = 1.875, kept
    // with all three decimals.
    M->QCelulaProdutos->Append();
    M->QCelulaProdutos->FieldByName("CODPRODUTO").SetValue(3);
    M->QCelulaProdutos->FieldByName("QUANTIDADE").SetValue(1.5);
    M->QCelulaProdutos->FieldByName("VALORUNIT").SetValue(1.25);
    ASSERT_TRUE(M->GravaMaterial());
    EXPECT_EQ(M->QCelulaProdutos->FieldByName("V_TOTAL").AsFloat(), 1.875);
    // Both materials have been accepted, yet the table still has its two old rows: they wait in
    // the dataset until the cell is saved.
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.prop_planilhacelulamat WHERE codplanilha = 1"), "2");

    ASSERT_TRUE(M->GravaCelula());
    // The stored list is now 4 × 1.50 + 3 × 2.25 + 1.5 × 1.25, that is 6 + 6.75 + 1.875 = 14.625.
    EXPECT_EQ(Total(*M, 4), 14.625);
    // The parent must move by the same difference, 4.875. The tolerance absorbs floating-point
    // error in the sum.
    EXPECT_NEAR(Total(*M, 2), LnInsumos + 14.625 - 9.75, 1e-9);
    // Ordering inside string_agg makes the result independent of the order in which rows are
    // stored.
    EXPECT_EQ(Banco("SELECT string_agg(codproduto || ':' || quantidade, ' ' ORDER BY codproduto) FROM gxr.prop_planilhacelulamat "
                    "WHERE codplanilha = 1"),
              "1:4 2:3 3:1.5");
}

TEST_F(TPrecificacaoTeste, RecusaDoServidorMantemAEdicao)
{
    TdmGXR_Precificacao *M = Abre(80);
    ASSERT_NE(M, nullptr);
    VaiParaCelula(*M, 801);
    M->PreparaCelula();
    M->dxMemFormula->Edit();
    M->dxMemFormula->FieldByName("VALOR").SetValue(10);
    ASSERT_TRUE(M->GravaEntrada());
    // Taking away the user's link to the company after the entry was accepted makes the refusal
    // come from the database and not from a check on the input.
    Banco("DELETE FROM gxr.glb_relusuarioempresa WHERE codusuario = 3 AND codempresa = 1");
    {
        TkvRoteiroMensagens LRoteiro;
        EXPECT_FALSE(M->GravaCelula());
        ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
        EXPECT_FALSE(LRoteiro.Ultima().sTexto.isEmpty());
    }
    // The cell stays in edit with the new formula, while the table keeps the old one. That lets
    // the save below succeed without anything being typed again.
    EXPECT_EQ(M->QVersaoCelulas->State(), dsEdit);
    EXPECT_EQ(Celula(*M, "FORMULAATUAL"), "[Horas=10]");
    EXPECT_EQ(Banco("SELECT formulaatual FROM gxr.prop_planilhacelula WHERE codplanilha = 80 AND codcelula = 801"), "[Horas=8]");
    Banco("INSERT INTO gxr.glb_relusuarioempresa (codusuario, codempresa) VALUES (3, 1)");
    EXPECT_TRUE(M->GravaCelula());
    EXPECT_EQ(Banco("SELECT formulaatual || ' ' || valorcalc FROM gxr.prop_planilhacelula WHERE codplanilha = 80 AND codcelula = 801"),
              "[Horas=10] 10");
    // The refresh after the successful save gives 10 from HORAS plus the untouched 5 from DESC.
    EXPECT_EQ(Total(*M, 808), 15.0);
}

TEST_F(TPrecificacaoTeste, QuadroEEquipamentoPeloPacote)
{
    // Demo sheet 1 has no address: a new staffing row takes the national holidays.
    TdmGXR_Precificacao *M = Abre(1);
    ASSERT_NE(M, nullptr);
    const double LnMaoObra = Total(*M, 1);
    // Append alone must fill the defaults, a monthly load of 220 hours and the holidays, which are
    // compared with the server function itself because their number is not fixed here.
    M->QVersaoQuadro->Append();
    EXPECT_EQ(M->QVersaoQuadro->FieldByName("CARGAHORARIAMES").AsInteger(), 220);
    EXPECT_EQ(M->QVersaoQuadro->FieldByName("HORASFERIADOS").AsString(),
              FpP->Banco.PsqlComo("joao", "SELECT pkgprop.getferiados(NULL)").sSaida.trimmed());
    M->QVersaoQuadro->FieldByName("V_HORAS").SetValue(8);
    M->QVersaoQuadro->FieldByName("FUNCTOTAL").SetValue(2);
    M->QVersaoQuadro->FieldByName("TOTALSALARIO").SetValue(5200);
    ASSERT_TRUE(M->GravaQuadro());
    // Row 1 belongs to the demo sheet, so excluding it leaves just the row added here.
    EXPECT_EQ(Banco("SELECT horasdia || ' ' || funcionarios || ' ' || salariototal || ' ' || cargahorariames "
                    "FROM gxr.prop_planilhaquadro WHERE codplanilha = 1 AND idplanilhaquadro <> 1"),
              "8 2 5200 220");
    // The labour cell follows the sum of the rows' TOTALSALARIO. The demo row brings 10400 and the
    // new one 5200, so the total grows by 15600 / 10400, one and a half times. The two employees
    // do not multiply the 5200.
    EXPECT_NEAR(Total(*M, 1), LnMaoObra * 15600.0 / 10400.0, 1e-6);

    // The equipment row is saved on its own by GravaEquipamento, with no GravaCelula, and cell 5
    // must already show the new total afterwards.
    M->QVersaoEquip->First();
    M->QVersaoEquip->Edit();
    M->QVersaoEquip->FieldByName("QUANTIDADE").SetValue(4);
    ASSERT_TRUE(M->GravaEquipamento());
    EXPECT_EQ(Banco("SELECT quantidade FROM gxr.prop_planilhaequip WHERE codplanilha = 1"), "4");
    EXPECT_EQ(Total(*M, 5), 200.0);
}

TEST_F(TPrecificacaoTeste, FeriadosDaCidade)
{
    // Returns the trimmed count, or the error text when the command fails. The text lets a failed
    // expectation show the cause, and lets the unknown city be checked by its message.
    const auto LConta = [this](const char *psCidade) {
        const auto R = FpP->Banco.PsqlComo("joao", QStringLiteral("SELECT pkgprop.getferiados(%1)").arg(QLatin1String(psCidade)));
        return R.iCodigo == 0 ? R.sSaida.trimmed() : R.sErro;
    };
    // toInt gives 0 for an error text, so a failed query shows up in the checks below instead of
    // passing as a count.
    const int LiPais = LConta("NULL").toInt();
    EXPECT_TRUE(LConta("NULL").toInt() > 0) << LConta("NULL").toStdString();
    EXPECT_GE(LiPais, 9);
    EXPECT_EQ(LConta("3550308").toInt(), LiPais + 2);  // the state's and the city's own
    EXPECT_EQ(LConta("3509502").toInt(), LiPais + 1);  // the state's
    // A city without holidays of its own, or of its state, gets exactly the national count.
    EXPECT_EQ(LConta("3304557").toInt(), LiPais);
    EXPECT_TRUE(LConta("999").contains("Cidade não encontrada: 999.")) << LConta("999").toStdString();
    // Another user without a sheet screen may not ask.
    const auto R = FpP->Banco.PsqlComo("maria", "SELECT pkgprop.getferiados(NULL)");
    EXPECT_NE(R.iCodigo, 0);
}

// The module, its view and the host's place for it have to change together: reopening the same
// sheet keeps them, another sheet replaces them, and closing the host releases them.
TEST_F(TPrecificacaoTeste, EncaixeNaTelaHospedeira)
{
    TdmGXR_Precificacao *A = Abre(80);
    ASSERT_NE(A, nullptr);
    auto *LpVisao = qobject_cast<TFGXR_Precificacao *>(A->FormPesq());
    ASSERT_NE(LpVisao, nullptr);
    EXPECT_EQ(LpVisao->parentWidget(), FpLocal);
    EXPECT_EQ(LpVisao->tlCelulas->model()->rowCount(), 8);
    EXPECT_FALSE(A->BloqueiaEdicao());

    // The same sheet: the module and its open datasets are kept; read-only only flips the flag.
    A->QVersaoCelulas->SetRecNo(3);
    EXPECT_EQ(Abre(80, true), A);
    EXPECT_TRUE(A->BloqueiaEdicao());
    EXPECT_EQ(A->QVersaoCelulas->RecNo(), 3);
    EXPECT_EQ(Abre(80, false), A);
    EXPECT_FALSE(A->BloqueiaEdicao());

    // Another sheet: A's module is freed, a new one shows it in the same place.
    QPointer<TdmGXR_Precificacao> LpA(A);
    TdmGXR_Precificacao *B = Abre(1, true);
    ASSERT_NE(B, nullptr);
    EXPECT_TRUE(LpA.isNull());
    EXPECT_TRUE(B->BloqueiaEdicao());
    EXPECT_EQ(B->FiCodPlanilha, 1);
    EXPECT_EQ(T_DMBase::ModulosAbertos().size(), 1);
    auto *LpVisaoB = qobject_cast<TFGXR_Precificacao *>(B->FormPesq());
    ASSERT_NE(LpVisaoB, nullptr);
    EXPECT_EQ(LpVisaoB->parentWidget(), FpLocal);
    // Freeing the module must take its view along; otherwise two views would share the same
    // parent.
    EXPECT_EQ(FpLocal->findChildren<TFGXR_Precificacao *>().size(), 1);
    // The tree is expanded: "Insumos" shows its three children.
    QAbstractItemModel *LpArvore = LpVisaoB->tlCelulas->model();
    const QModelIndex LInsumos = LpArvore->index(1, 0);
    EXPECT_TRUE(LInsumos.data().toString().endsWith("Insumos")) << LInsumos.data().toString().toStdString();
    EXPECT_EQ(LpArvore->rowCount(LInsumos), 3);
    EXPECT_TRUE(LpVisaoB->tlCelulas->isExpanded(LInsumos));
    EXPECT_EQ(LpArvore->index(1, 2, LInsumos).data().toString(), "9,75");

    FpHost->show();
    // QPixmap::save does not create directories, so the path has to exist first.
    QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
    FpHost->grab().save(QStringLiteral(CAPTURAS_DIR "/precificacao.png"));

    // Closing the host leaves no open module.
    FpHost.reset();
    EXPECT_TRUE(FoOwner.isNull());
    EXPECT_TRUE(T_DMBase::ModulosAbertos().isEmpty());
}

TEST(PrecificacaoVisao, TotalComoAArvoreMostra)
{
    // Totals get two decimals, a comma and a point for thousands. 0.001, which would round to
    // 0,00, is shown as empty text, as a null is.
    EXPECT_EQ(TFGXR_Precificacao::TextoTotal(1234.5), "1.234,50");
    EXPECT_EQ(TFGXR_Precificacao::TextoTotal(-3), "-3,00");
    EXPECT_EQ(TFGXR_Precificacao::TextoTotal(0.001), "");
    EXPECT_EQ(TFGXR_Precificacao::TextoTotal(QVariant()), "");
}

// The staffing row editor on the demo sheet computed here (mode 93): the Vigilante (2200.00,
// hazard 30 %, 44 h a week, overtime 50 %) on the 5x2 scale (weekly overtime).
TEST_F(TPrecificacaoTeste, EditorDoQuadroCalculaEGrava)
{
    // The mode is changed before Abre, so that the module opens with the model already computed
    // here.
    Banco("UPDATE gxr.prop_modelo SET consformaquadro = 93 WHERE codmodelo = 1");
    TdmGXR_Precificacao *M = Abre(1);
    ASSERT_NE(M, nullptr);
    const double LnMaoObra = Total(*M, 1);
    // Reads the row being edited, not the widgets, and rounds to two places so that floating-point
    // noise does not break the text comparisons.
    const auto C = [](TFPROP_Planilhas_EditaQuadro &F, const char *psCampo) {
        return QString::number(F.dsEdicao->DataSet()->FieldByName(QLatin1String(psCampo)).AsFloat(), 'f', 2).toStdString();
    };
    M->QVersaoQuadro->First();
    // The first function opens the editor and the second one acts on it while it is open. An
    // ASSERT that fails inside leaves only that inner function, and the checks after the window
    // still run.
    EXPECT_TRUE(ComJanela<TFPROP_Planilhas_EditaQuadro>([M] { M->quadroAcao(tacEditar); }, [&](TFPROP_Planilhas_EditaQuadro &F) {
        EXPECT_EQ(F.windowTitle(), QStringLiteral("Editando Quadro de PAC..."));
        EXPECT_FALSE(F.edPadraoSind->isVisible());
        EXPECT_EQ(F.edPadraoSind->Valor(), QVariant(0));  // every function of the agreement
        EXPECT_EQ(F.edCodFuncao->DataSetPesquisa()->RecordCount(), 3);
        EXPECT_FALSE(F.grMemoria->isVisible());
        EXPECT_TRUE(F.grRemuneracao->isEnabled());
        EXPECT_EQ(F.SalarioMinimo(), TkvDecimal(1412));
        // No call asks for a calculation: setting these controls is enough for the dependent
        // fields of the row to follow.
        F.edIntervalo->setValue(1);
        F.edCargaHorariaMes->setValue(220);
        F.edCodFuncao->SetEditValue(901);
        F.edCodEscala->SetEditValue(1);
        F.edHrInicio->setTime(QTime(8, 0));
        F.edHrTermino->setTime(QTime(18, 0));
        // 9 h a day, 45 a week: 1 h over 44, × 4.29 a month; 64.35 rounded, then × 1.2.
        EXPECT_EQ(C(F, "CARGAHORARIA"), "10.00");
        // The ten hours between 8:00 and 18:00 include the one-hour break, so nine are worked.
        EXPECT_EQ(C(F, "V_HORAS"), "9.00");
        EXPECT_EQ(C(F, "SALARIO"), "2200.00");
        // Hazard pay is 30 % of the wage: 2200 × 0.30.
        EXPECT_EQ(C(F, "V_PERICULOSIDADE"), "660.00");
        EXPECT_EQ(C(F, "HORASEXTRASQT"), "4.29");
        // The hour is worth 2200 / 220 = 10, or 15 with the 50 % overtime; 4.29 × 15 = 64.35, and
        // × 1.2 gives 77.22.
        EXPECT_EQ(C(F, "V_HORASEXTRAS"), "77.22");
        // Wage, hazard pay and overtime together: 2200 + 660 + 77.22.
        EXPECT_EQ(C(F, "TOTALSALARIO"), "2937.22");
        // An hour earlier: 10 h a day, 6 h a week over.
        F.edHrInicio->setTime(QTime(7, 0));
        EXPECT_EQ(C(F, "CARGAHORARIA"), "11.00");
        // Ten hours on five days make 50, six over the 44 of the agreement: 6 × 4.29 = 25.74. At
        // 15 an hour that is 386.10, and × 1.2 gives 463.32.
        EXPECT_EQ(C(F, "HORASEXTRASQT"), "25.74");
        EXPECT_EQ(C(F, "V_HORASEXTRAS"), "463.32");
        EXPECT_EQ(C(F, "TOTALSALARIO"), "3323.32");
        EXPECT_EQ(C(F, "FUNCTOTAL"), "2.00");
        // The monthly pay times the two employees of the row: 3323.32 × 2.
        EXPECT_EQ(C(F, "TOTALFUNCAO"), "6646.64");
        EXPECT_EQ(F.edTotalSalario->value(), 3323.32);
        // A wage below the minimum for the day's load (1412 / 8 × 8) is refused on leaving.
        {
            TkvRoteiroMensagens LRoteiro;
            F.edSalario->setValue(1411.99);
            // Setting the value in code does not emit editingFinished, which Qt sends when the
            // user leaves the field or presses Enter, so the signal is raised by hand to run the
            // check.
            emit F.edSalario->editingFinished();
            ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
            EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(QStringLiteral("Valor do salário não pode ser inferior ao mínimo.")));
            F.edSalario->setValue(1412);
            emit F.edSalario->editingFinished();
            // 1412 equals the minimum and must pass, so the count stays at the one message from
            // before.
            EXPECT_EQ(LRoteiro.Mensagens().size(), 1);
        }
        // The refused and minimum wages would otherwise end up in the saved row; going back to
        // 2200 restores the totals checked after saving.
        F.edSalario->setValue(2200);
        // A contaminated environment keeps the insalubrity percentage from being chosen.
        EXPECT_TRUE(F.edPercInsalubridade->isEnabled());
        F.edConsAmbContam->SetValor(1);
        EXPECT_FALSE(F.edPercInsalubridade->isEnabled());
        F.edConsAmbContam->SetValor(0);
        Foto(F, "quadro_edicao");
        // Saves through the form's own action, which must also close the window.
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible());
    }));
    // The casts fix the number of decimals, so the text does not depend on how the columns store
    // them. The totals are those of the 7:00 start.
    EXPECT_EQ(Banco("SELECT concat_ws(' ', codfuncao, codescala, to_char(hrinicio, 'HH24:MI'), to_char(hrtermino, 'HH24:MI'), "
                    "intervalo::numeric(9,2), cargahoraria::numeric(9,2), v_horas::numeric(9,2), salario::numeric(12,2), "
                    "v_periculosidade::numeric(12,2), horasextrasqt::numeric(9,2), v_horasextras::numeric(12,2), "
                    "functotal::numeric(9,2), totalsalario::numeric(12,2), totalfuncao::numeric(12,2)) "
                    "FROM gxr.vw_prop_planilhaquadro WHERE idplanilhaquadro = 1"),
              "901 1 07:00 18:00 1.00 11.00 10.00 2200.00 660.00 25.74 463.32 2.00 3323.32 6646.64");
    // The labour cell reads the rows' pay per employee.
    EXPECT_NEAR(Total(*M, 1), LnMaoObra * 3323.32 / 10400.0, 1e-6);

    // Opened again, the row still follows its fields: ending an hour earlier, back to 9 h a day.
    M->QVersaoQuadro->First();
    // This time the window is left without the save action. The totals react to the new end time,
    // but the stored pay checked afterwards is still 3323.32.
    EXPECT_TRUE(ComJanela<TFPROP_Planilhas_EditaQuadro>([M] { M->quadroAcao(tacEditar); }, [&](TFPROP_Planilhas_EditaQuadro &F) {
        EXPECT_EQ(C(F, "TOTALSALARIO"), "3323.32");
        F.edHrTermino->setTime(QTime(17, 0));
        EXPECT_EQ(C(F, "HORASEXTRASQT"), "4.29");
        EXPECT_EQ(C(F, "TOTALSALARIO"), "2937.22");
    }));
    EXPECT_EQ(Banco("SELECT salariototal FROM gxr.prop_planilhaquadro WHERE idplanilhaquadro = 1"), "3323.32");

    // Stored totals that disagree with the row are shown as they are when viewing or deleting.
    Banco("UPDATE gxr.prop_planilhaquadro SET salariototal = 1234.56 WHERE idplanilhaquadro = 1");
    // The UPDATE went past the datasets, so the sheet must be read again before the editor can
    // show 1234.56.
    M->Atualizar(false);
    // In both modes the dataset must stay in browse: opening must not recalculate, or the stored
    // 1234.56 would be replaced by the computed pay. The delete is opened but not confirmed, so
    // the row is still there at the end.
    for (const TkvTipoAcaoCadastro LeAcao : {tacConsultar, tacExcluir}) {
        M->QVersaoQuadro->First();
        EXPECT_TRUE(ComJanela<TFPROP_Planilhas_EditaQuadro>([M, LeAcao] { M->quadroAcao(LeAcao); }, [&](TFPROP_Planilhas_EditaQuadro &F) {
            EXPECT_EQ(F.edTotalSalario->value(), 1234.56);
            EXPECT_EQ(F.dsEdicao->DataSet()->State(), dsBrowse);
        }));
    }
    EXPECT_EQ(Banco("SELECT salariototal FROM gxr.prop_planilhaquadro WHERE idplanilhaquadro = 1"), "1234.56");
}

// Including: only the agreement's standard functions until "Usar padrão do sindicato:" says no;
// a sheet priced by its template shows "Memória de Cálculo" and leaves the pay alone.
TEST_F(TPrecificacaoTeste, EditorDoQuadroIncluindoEPorModelo)
{
    TdmGXR_Precificacao *M = Abre(1);
    ASSERT_NE(M, nullptr);
    EXPECT_TRUE(ComJanela<TFPROP_Planilhas_EditaQuadro>([M] { M->quadroAcao(tacIncluir); }, [&](TFPROP_Planilhas_EditaQuadro &F) {
        EXPECT_TRUE(F.edPadraoSind->isVisible());
        EXPECT_EQ(F.edPadraoSind->Valor(), QVariant(1));
        // The list holds two of the agreement's three functions while the standard filter is on.
        EXPECT_EQ(F.edCodFuncao->DataSetPesquisa()->RecordCount(), 2);
        EXPECT_TRUE(F.grMemoria->isVisible());
        EXPECT_FALSE(F.grRemuneracao->isEnabled());
        // Function 902 is chosen first so that the change of filter has something to clear: the
        // list grows to three and the choice must be empty again.
        F.edCodFuncao->SetEditValue(902);
        F.edPadraoSind->SetValor(0);
        EXPECT_EQ(F.edCodFuncao->DataSetPesquisa()->RecordCount(), 3);
        EXPECT_TRUE(F.edCodFuncao->EditValue().isNull());
        // Hours follow the times; the pay is the template's.
        F.edHrInicio->setTime(QTime(22, 0));
        F.edHrTermino->setTime(QTime(6, 0));
        TkvOracleDataSet *D = F.dsEdicao->DataSet();
        EXPECT_EQ(D->FieldByName("CARGAHORARIA").AsFloat(), 8.0);
        // The shift crosses midnight: 22:00 to 6:00 counts as eight hours, not a negative span,
        // and the break, not set here, takes one off.
        EXPECT_EQ(D->FieldByName("V_HORAS").AsFloat(), 7.0);
        EXPECT_EQ(D->FieldByName("CONSNOTURNO").AsInteger(), 1);
        EXPECT_TRUE(D->FieldByName("TOTALSALARIO").Value().isNull());
    }));
    // The form was not saved, so the sheet keeps only its demo row.
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.prop_planilhaquadro WHERE codplanilha = 1"), "1");
}

// A calculation template whose figures are easy by hand: employees are the posts, × 1.2 with
// relief staff; hazard pay is the wage × its percentage; the salary adds an adjustment typed
// in B9; the DSR cell is an error (#DIV/0!, read as 0); every other result is missing (0).
QByteArray ModeloDeTeste()
{
    // libxlsxwriter takes zero-based rows and columns, so row 5, column 1 below is cell B6 in the
    // formulas.
    return PastaXlsx([](lxw_workbook *W) {
        lxw_worksheet *A = workbook_add_worksheet(W, "Memória de Cálculo");
        lxw_format *LpMoeda = workbook_add_format(W);
        // The amounts carry a number format because a test reads their displayed text, such as
        // 2.860,00, and not just the value.
        format_set_num_format(LpMoeda, "#,##0.00");
        const char *const LaRotulos[] = {"Postos", "Salário base", "% Periculosidade", "Tem folguista", "Horas noturnas",
                                         "Funcionários", "Periculosidade", "Salário total", "Ajuste", "Total da função", "DSR"};
        for (int LiLinha = 0; LiLinha < 11; ++LiLinha)
            worksheet_write_string(A, lxw_row_t(LiLinha), 0, LaRotulos[LiLinha], nullptr);
        worksheet_write_number(A, 0, 1, 0, nullptr);
        worksheet_write_number(A, 1, 1, 0, LpMoeda);
        worksheet_write_number(A, 2, 1, 0, nullptr);
        // The text must match the comparison in B6 exactly: anything other than Sim counts as no
        // relief staff.
        worksheet_write_string(A, 3, 1, "Não", nullptr);
        worksheet_write_number(A, 4, 1, 0, nullptr);
        // The library stores formulas without calculating them; real results appear only after the
        // engine has recalculated the workbook.
        worksheet_write_formula(A, 5, 1, "=IF(B4=\"Sim\",B1*1.2,B1)", nullptr);
        worksheet_write_formula(A, 6, 1, "=ROUND(B2*B3,2)", LpMoeda);
        // B9 enters here, so an adjustment typed in the grid reaches both the salary and the
        // function's total in B10.
        worksheet_write_formula(A, 7, 1, "=B2+B7+B9", LpMoeda);
        worksheet_write_number(A, 8, 1, 0, LpMoeda);
        worksheet_write_formula(A, 9, 1, "=ROUND(B8*B6,2)", LpMoeda);
        worksheet_write_formula(A, 10, 1, "=B9/0", nullptr);
        worksheet_set_column(A, 0, 0, 18, nullptr);
        // These names are the link between row and template: inputs are written to named cells and
        // results are read from them. The adjustment in B9 has no name, so it can only be typed in
        // the grid, and a result without a name reads as 0.
        const std::pair<const char *, const char *> LaNomes[] = {
            {"Quadro_Postos", "$B$1"}, {"Quadro_SalarioBase", "$B$2"}, {"Parametro_PercPericulosidade", "$B$3"},
            {"ESCALA_TEMFOLGUISTA", "$B$4"}, {"Horario_Noturno", "$B$5"}, {"Quadro_Funcionarios", "$B$6"},
            {"Adicionais_Periculosidade", "$B$7"}, {"Total_Salario", "$B$8"}, {"Total_Funcao", "$B$10"}, {"DSR_Valor", "$B$11"}};
        // The sheet name contains spaces, so the reference needs the single quotes around it.
        for (const auto &[LsNome, LsCelula] : LaNomes)
            workbook_define_name(W, LsNome, (QByteArray("='Memória de Cálculo'!") + LsCelula).constData());
    });
}

}  // namespace

// The demo sheet's model priced by its template (kind 94): choosing a function writes its
// defaults and the pay inputs in one engine run and the results reach the row; a value typed
// in the template moves the totals; saving stores them.
TEST_F(TPrecificacaoTeste, EditorDoQuadroPeloModeloDeCalculo)
{
    // The workbook travels as hex inside the SQL text, and decode turns it back into bytes. The
    // same string is used at the end to compare the stored template.
    const QString LsModelo = QString::fromLatin1(ModeloDeTeste().toHex());
    Banco(QStringLiteral("UPDATE gxr.prop_modelo SET consformaquadro = 94, modeloquadro = decode('%1', 'hex') WHERE codmodelo = 1")
              .arg(LsModelo));
    TdmGXR_Precificacao *M = Abre(1);
    ASSERT_NE(M, nullptr);
    const auto C = [](TFPROP_Planilhas_EditaQuadro &F, const char *psCampo) {
        return QString::number(F.dsEdicao->DataSet()->FieldByName(QLatin1String(psCampo)).AsFloat(), 'f', 2).toStdString();
    };
    M->QVersaoQuadro->First();
    EXPECT_TRUE(ComJanela<TFPROP_Planilhas_EditaQuadro>([M] { M->quadroAcao(tacEditar); }, [&](TFPROP_Planilhas_EditaQuadro &F) {
        EXPECT_TRUE(F.grMemoria->isVisible());
        EXPECT_FALSE(F.grRemuneracao->isEnabled());
        // An empty calculation would make the later lookups by name meaningless, so the function
        // stops here.
        ASSERT_FALSE(F.Calculo().Vazia());
        EXPECT_EQ(F.edMemoria->AbaAtual(), QStringLiteral("Memória de Cálculo"));
        EXPECT_EQ(F.edMemoria->Grade()->horizontalHeaderItem(1)->text(), QStringLiteral("B"));
        EXPECT_FALSE(F.edMemoria->SomenteLeitura());
        // Opened: the row's posts went in (2), no relief staff yet.
        EXPECT_EQ(C(F, "FUNCTOTAL"), "2.00");
        // The counter is shared by the whole process, so the test compares differences. Each
        // choice may cost one run of the engine, however many cells it writes.
        const int LiAntes = TkvRecalculoPlanilha::Execucoes();
        F.edCodFuncao->SetEditValue(901);
        EXPECT_EQ(TkvRecalculoPlanilha::Execucoes(), LiAntes + 1);
        EXPECT_EQ(C(F, "SALARIO"), "2200.00");
        EXPECT_EQ(C(F, "V_PERICULOSIDADE"), "660.00");
        // 2200 plus 30 % hazard pay is 2860, and the two posts without relief staff make 5720.
        EXPECT_EQ(C(F, "TOTALSALARIO"), "2860.00");
        EXPECT_EQ(C(F, "TOTALFUNCAO"), "5720.00");
        EXPECT_EQ(C(F, "V_DSR"), "0.00");             // #DIV/0!
        EXPECT_EQ(C(F, "V_HORASEXTRAS"), "0.00");     // no such name in the template
        // 6x1 has 20 % relief staff: "Sim", 2.4 employees.
        F.edCodEscala->SetEditValue(3);
        EXPECT_EQ(TkvRecalculoPlanilha::Execucoes(), LiAntes + 2);
        // Sim in B4 turns the two posts into 2 × 1.2 = 2.4 employees, and the pay follows: 2860 ×
        // 2.4 = 6864.
        EXPECT_EQ(C(F, "FUNCTOTAL"), "2.40");
        EXPECT_EQ(C(F, "TOTALFUNCAO"), "6864.00");
        // The night hours of one shift, 22:00 to 06:00 in the night 22 h to 5 h: 7.
        F.edHrInicio->setTime(QTime(22, 0));
        F.edHrTermino->setTime(QTime(6, 0));
        EXPECT_EQ(F.Calculo().Numero(QStringLiteral("Horario_Noturno")), 7.0);
        EXPECT_EQ(F.Calculo().Valor(QStringLiteral("ESCALA_TEMFOLGUISTA")), QVariant(QStringLiteral("Sim")));
        // An adjustment typed in the template: 2960 a month, 7104 for the function.
        QTableWidgetItem *LpAjuste = F.edMemoria->Grade()->item(8, 1);
        ASSERT_NE(LpAjuste, nullptr);
        EXPECT_EQ(F.edMemoria->Grade()->item(7, 1)->text(), QStringLiteral("2.860,00"));
        // Changing the item's text acts like typing in the grid: it recalculates the template and
        // carries the results back to the row.
        LpAjuste->setText(QStringLiteral("100"));
        // 2200 + 660 + 100 = 2960, times 2.4 employees = 7104.
        EXPECT_EQ(F.edTotalFuncao->value(), 7104.0);
        EXPECT_EQ(C(F, "TOTALSALARIO"), "2960.00");
        EXPECT_EQ(F.edMemoria->Grade()->item(7, 1)->text(), QStringLiteral("2.960,00"));
        F.showNormal();
        F.resize(F.sizeHint());
        Foto(F, "quadro_memoria_calculo");
        EXPECT_GT(F.edMemoria->Abas()->height(), 0);
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible());
    }));
    // The adjustment has no column of its own; it is visible only in the saved totals, since 2960
    // is 100 more than wage and hazard pay together.
    EXPECT_EQ(Banco("SELECT concat_ws(' ', codfuncao, codescala, salario::numeric(12,2), v_periculosidade::numeric(12,2), "
                    "functotal::numeric(9,2), totalsalario::numeric(12,2), totalfuncao::numeric(12,2)) "
                    "FROM gxr.vw_prop_planilhaquadro WHERE idplanilhaquadro = 1"),
              "901 3 2200.00 660.00 2.40 2960.00 7104.00");
    // The stored template is the model's, never the filled or recalculated copy.
    EXPECT_EQ(Banco("SELECT md5(modeloquadro) = md5(decode('" + LsModelo + "', 'hex')) "
                    "FROM gxr.prop_modelo WHERE codmodelo = 1"), QStringLiteral("t"));
}

// Without the engine, or with one that runs past the time-out, the user is told why, the row
// keeps its values and the form still saves what was typed.
TEST_F(TPrecificacaoTeste, EditorDoQuadroSemOMotorDeCalculo)
{
    Banco(QStringLiteral("UPDATE gxr.prop_modelo SET consformaquadro = 94, modeloquadro = decode('%1', 'hex') WHERE codmodelo = 1")
              .arg(QString::fromLatin1(ModeloDeTeste().toHex())));
    // The directory is removed with its contents at the end of the test. No ssconvert is ever
    // created in it, so the first case points at a program that does not exist.
    QTemporaryDir LDir;
    const QString LsLento = LDir.filePath(QStringLiteral("lento"));
    {
        QFile LScript(LsLento);
        ASSERT_TRUE(LScript.open(QIODevice::WriteOnly));
        // Twenty seconds is well beyond the one-second limit set below, so the run has to be cut
        // off for the test to go on.
        LScript.write("#!/bin/sh\nsleep 20\n");
        LScript.close();
        // Without the execute permission the script would fail to start, which is a different case
        // from running too long.
        LScript.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const struct {
        QString sPrograma;
        // Each case picks another function because the first one saves its choice, and the second
        // must still be a change.
        int iFuncao;
        const char *sMensagem;
    } LaCasos[] = {
        {LDir.filePath(QStringLiteral("ssconvert")), 902,
         "Não foi possível recalcular a planilha: o programa ssconvert (pacote gnumeric) não está instalado."},
        {LsLento, 903, "Não foi possível recalcular a planilha: o programa lento não terminou em 1 segundo."},
    };
    TdmGXR_Precificacao *M = Abre(1);
    ASSERT_NE(M, nullptr);
    for (const auto &LCaso : LaCasos) {
        SCOPED_TRACE(LCaso.sMensagem);
        // Created for each case, so the program path and the time limit apply from the moment the
        // editor is opened.
        TInstalacaoTeste LInstalacao;
        LInstalacao.Define(QStringLiteral("Planilha/Recalculo"), LCaso.sPrograma);
        LInstalacao.Define(QStringLiteral("Planilha/TempoLimite"), QStringLiteral("1"));
        const QString LsTotais = QStringLiteral("SELECT concat_ws(' ', salario::numeric(12,2), totalsalario::numeric(12,2), "
                                                "totalfuncao::numeric(12,2)) FROM gxr.vw_prop_planilhaquadro WHERE idplanilhaquadro = 1");
        const QString LsAntes = Banco(LsTotais);
        M->QVersaoQuadro->First();
        // The script has to exist before the editor opens, because opening already tries a
        // calculation and shows the first message.
        TkvRoteiroMensagens LRoteiro;
        EXPECT_TRUE(ComJanela<TFPROP_Planilhas_EditaQuadro>([M] { M->quadroAcao(tacEditar); }, [&](TFPROP_Planilhas_EditaQuadro &F) {
            // Opening tried once already.
            ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
            EXPECT_EQ(LRoteiro.Ultima().sTexto.trimmed(), QString::fromUtf8(LCaso.sMensagem));
            TkvOracleDataSet *D = F.dsEdicao->DataSet();
            // Kept before the choice of function, so that a partly applied calculation would show
            // as a difference.
            const QVariant LvSalario = D->FieldByName("SALARIO").Value(), LvTotal = D->FieldByName("TOTALFUNCAO").Value();
            F.edCodFuncao->SetEditValue(LCaso.iFuncao);
            // A first failure does not switch the calculation off: the next change tries again and
            // reports again.
            ASSERT_EQ(LRoteiro.Mensagens().size(), 2);
            EXPECT_EQ(LRoteiro.Ultima().sTexto.trimmed(), QString::fromUtf8(LCaso.sMensagem));
            EXPECT_EQ(D->FieldByName("SALARIO").Value(), LvSalario);
            EXPECT_EQ(D->FieldByName("TOTALFUNCAO").Value(), LvTotal);
            // The wage of the chosen function must not remain in the calculation after the failed
            // run; the cell reads 0, as in the template.
            EXPECT_EQ(F.Calculo().Numero(QStringLiteral("Quadro_SalarioBase")), 0.0);
            F.edObservacao->setPlainText(QStringLiteral("sem motor de cálculo"));
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible());
        }));
        // The form was saved, as the note checked next proves, so equal totals mean that the
        // failed calculation wrote nothing to them.
        EXPECT_EQ(Banco(LsTotais), LsAntes);
        EXPECT_EQ(Banco("SELECT observacao FROM gxr.vw_prop_planilhaquadro WHERE idplanilhaquadro = 1"),
                  QStringLiteral("sem motor de cálculo"));
    }
}


// The demo model's standard template (scripts/gera-pac-quadro) on the demo sheet: a new row
// for two Vigilantes (2200.00, 30 % hazard) on 5x2, 08:00 to 18:00 with an hour's break, comes
// out as worked by hand: 45 hours a week, 4.29 overtime hours (64.35), DSR 12.87, 2937.22 a
// month, 5874.44 for the function.
TEST_F(TPrecificacaoTeste, EditorDoQuadroComOModeloPadrao)
{
    // The first 94 is the way of calculating and the last one is the key of the model whose
    // template is copied. Both are set before Abre.
    Banco("UPDATE gxr.prop_modelo SET consformaquadro = 94, "
          "modeloquadro = (SELECT m.modeloquadro FROM gxr.prop_modelo m WHERE m.codmodelo = 94) WHERE codmodelo = 1");
    TdmGXR_Precificacao *M = Abre(1);
    ASSERT_NE(M, nullptr);
    const auto C = [](TFPROP_Planilhas_EditaQuadro &F, const char *psCampo) {
        return QString::number(F.dsEdicao->DataSet()->FieldByName(QLatin1String(psCampo)).AsFloat(), 'f', 2).toStdString();
    };
    EXPECT_TRUE(ComJanela<TFPROP_Planilhas_EditaQuadro>([M] { M->quadroAcao(tacIncluir); }, [&](TFPROP_Planilhas_EditaQuadro &F) {
        ASSERT_FALSE(F.Calculo().Vazia());
        F.edHrInicio->setTime(QTime(8, 0));
        F.edHrTermino->setTime(QTime(18, 0));
        F.edIntervalo->setValue(1);
        F.edQuantidade->setValue(2);
        F.edCodFuncao->SetEditValue(901);
        F.edCodEscala->SetEditValue(1);
        EXPECT_EQ(F.Calculo().Valor(QStringLiteral("ESCALA_CALCHE")), QVariant(QStringLiteral("Semana")));
        EXPECT_EQ(F.Calculo().Valor(QStringLiteral("Parametro_BaseInsalubridade")), QVariant(QStringLiteral("Salário Base")));
        // Nine hours a day on five days; the one hour above 44 gives the 4.29 a month, and 4.29 ×
        // 15 = 64.35.
        EXPECT_EQ(C(F, "HORASSEMANA"), "45.00");
        EXPECT_EQ(C(F, "HORASEXTRASQT"), "4.29");
        EXPECT_EQ(C(F, "V_HORASEXTRAS"), "64.35");
        EXPECT_EQ(C(F, "V_PERICULOSIDADE"), "660.00");
        // A new row brings the year's holidays of the city: each worth 2 × 9 h × 10.00 / 12.
        TkvOracleDataSet *D = F.dsEdicao->DataSet();
        // The number of holidays depends on the calendar, so the expected value is built from what
        // the row received: 2 × 9 × 10 / 12 = 15 for each.
        const double LnFeriados = D->FieldByName("HORASFERIADOS").AsFloat();
        EXPECT_DOUBLE_EQ(D->FieldByName("V_FERIADOS").AsFloat(), 15 * LnFeriados);
        // No holidays, typed in the template itself.
        const std::optional<TkvCelulaPlanilha> LFeriados = F.Calculo().Valores()->Nome(QStringLiteral("Horas_Extras_Feriados"));
        ASSERT_TRUE(LFeriados.has_value());
        // The grid is an input path too: zero typed over the holidays has to reach HORASFERIADOS
        // in the row, not only the template's results.
        F.edMemoria->Grade()->item(LFeriados->iLinha, LFeriados->iColuna)->setText(QStringLiteral("0"));
        EXPECT_EQ(C(F, "HORASFERIADOS"), "0.00");
        EXPECT_EQ(C(F, "V_FERIADOS"), "0.00");
        EXPECT_EQ(C(F, "V_DSR"), "12.87");
        // With the holidays gone the sum is 2200 + 660 + 64.35 + 12.87 = 2937.22, and the two
        // posts double it to 5874.44.
        EXPECT_EQ(C(F, "TOTALSALARIO"), "2937.22");
        EXPECT_EQ(C(F, "TOTALFUNCAO"), "5874.44");
        F.showNormal();
        F.resize(F.sizeHint());
        Foto(F, "quadro_modelo_padrao");
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible());
    }));
    // Joining the totals of all rows except the demo one also shows that exactly one row was
    // added.
    EXPECT_EQ(Banco("SELECT string_agg(totalfuncao::numeric(12,2)::text, ' ') FROM gxr.vw_prop_planilhaquadro "
                    "WHERE codplanilha = 1 AND idplanilhaquadro <> 1"),
              "5874.44");
}
