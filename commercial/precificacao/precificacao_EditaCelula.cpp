/*
 * Edits one cell of the pricing sheet in a modal form: its formulas, typed total, note,
 * calculation inputs and materials. Execute is the entry point: it creates the form, hands it the
 * module and the caller's datasets, shows it, and on leaving closes the memory sets and rereads
 * the cells. The form shares those datasets with the module, so an input posted by GravaEntrada
 * shows up in the formula fields bound here. Saving posts the pending input before the cell, and a
 * changed material puts the cell in edit so that it gets saved too.
 */
#include "precificacao_EditaCelula.h"

#include "KOVADBGrid.h"
#include "kvCartoes.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvRotuloItem.h"
#include "precificacao.h"
#include "precificacao_EditaCelulaMat.h"
#include "precificacao_Visao.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An input's value: up to four decimals, at least two (",0.00##").
class TkvValorEntrada : public TkvCurrencyEditDB {
public:
    // Four decimals are kept for typing and storing, while textFromValue may show fewer. Negative
    // values are within range and an empty input is valid.
    TkvValorEntrada()
    {
        setDecimals(4);
        setRange(-999999999999.0, 999999999999.0);
        Validador().SetPodeVazio(true);
    }
    // Shares TextoEntrada with the rest of the form's callers, so 1.5 reads 1,50 here as well.
    QString textFromValue(double pnValor) const override { return TFPROP_Planilhas_EditaCelula::TextoEntrada(pnValor); }
};

// Makes a formula box that is both read only and disabled: the user changes a formula through the
// inputs, whose values the module writes back into it.
TkvMemo *Formula(const char *psNome)
{
    auto *LpMemo = new TkvMemo;
    LpMemo->setObjectName(QLatin1String(psNome));
    LpMemo->setReadOnly(true);
    LpMemo->setEnabled(false);
    LpMemo->setFixedHeight(46);
    return LpMemo;
}

// Makes the card view for one input list, one record at a time. Inserting is switched off and the
// insert and delete buttons are hidden because the rows stand for the inputs of a formula: the
// user may change a value but not the set of inputs. PreparaCampos later decides on the edit
// button.
TkvCartoes *Entradas(const char *psNome)
{
    auto *LpCartoes = new TkvCartoes;
    LpCartoes->setObjectName(QLatin1String(psNome));
    LpCartoes->SetTituloCartao(QStringLiteral("Parâmetro [RecordIndex] de [RecordCount]"));
    LpCartoes->SetLayout(TkvCartoes::lyUmaLinha);
    LpCartoes->SetPermiteInserir(false);
    LpCartoes->Botao(TkvCartoes::nbInserir)->hide();
    LpCartoes->Botao(TkvCartoes::nbApagar)->hide();
    LpCartoes->DefineCampos({{QStringLiteral("TITULO"), QStringLiteral("Título"), {}, {}},
                             {QStringLiteral("VALOR"), QStringLiteral("Valor"), [] { return new TkvValorEntrada; }, {}}});
    LpCartoes->setMinimumHeight(140);
    return LpCartoes;
}

// A null or closed dataset counts as not being edited, so callers need no check of their own.
bool EmEdicao(const TkvOracleDataSet *poDados)
{
    return poDados && poDados->Active() && (poDados->State() == dsEdit || poDados->State() == dsInsert);
}

}  // namespace

// Formats with four decimals in Brazilian notation, then drops at most two trailing zeros, so two
// decimals remain. 1.5 goes from 1,5000 to 1,50; 2.345 from 2,3450 to 2,345; 1234.5678 stays
// 1.234,5678. The limit of two keeps 100 as 100,00 instead of eating into the decimals further.
QString TFPROP_Planilhas_EditaCelula::TextoEntrada(double pnValor)
{
    QString LsTexto = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pnValor, 'f', 4);
    // Trailing zeros beyond the second decimal go.
    for (int i = 0; i < 2 && LsTexto.endsWith(QLatin1Char('0')); ++i)
        LsTexto.chop(1);
    return LsTexto;
}

// The widgets are created without a parent and get one when a layout takes them; the actions sit
// in no layout, so they are given the form as parent.
TFPROP_Planilhas_EditaCelula::TFPROP_Planilhas_EditaCelula(QObject *poDono)
    : T_FormCadastro(poDono)
    , edDescricao(new QLineEdit)
    , edFormulaOriginal(Formula("edFormulaOriginal"))
    , edFormulaAtual(Formula("edFormulaAtual"))
    , edFormulaAtualOper(Formula("edFormulaAtualOper"))
    , grValor(new QGroupBox)
    , edTotal(new TkvCurrencyEditDB)
    , edValorCalcOper(new TkvCurrencyEditDB)
    , edObservacao(new TkvMemo)
    , edMostraCli(new TkvCheckBox)
    , grParametros(new QGroupBox(QStringLiteral("Parâmetros para cálculo")))
    , crEntradas(Entradas("crEntradas"))
    , crEntradasOper(Entradas("crEntradasOper"))
    , grProdutos(new QGroupBox(QStringLiteral("Relação de produtos a serem fornecidos")))
    , grMateriais(new TkvGridDBTableView)
    , actIncluirProduto(new QAction(QStringLiteral("Incluir Produto"), this))
    , actAlterarProduto(new QAction(QStringLiteral("Alterar Produto"), this))
    , actExcluirProduto(new QAction(QStringLiteral("Excluir Produto"), this))
{
    setObjectName(QStringLiteral("FPROP_Planilhas_EditaCelula"));
    setWindowTitle(QStringLiteral("Edição de Célula de Planilha"));
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setEnabled(false);
    grValor->setObjectName(QStringLiteral("grValor"));
    edTotal->setObjectName(QStringLiteral("edTotal"));
    edTotal->setRange(-999999999999.0, 999999999999.0);
    edValorCalcOper->setObjectName(QStringLiteral("edValorCalcOper"));
    edValorCalcOper->setEnabled(false);
    // Nothing of the cell is required.
    for (TkvValidacaoPropria *LpControle : std::initializer_list<TkvValidacaoPropria *>{
             edFormulaOriginal, edFormulaAtual, edFormulaAtualOper, edTotal, edValorCalcOper, edObservacao})
        LpControle->Validador().SetPodeVazio(true);
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    edObservacao->setFixedHeight(52);
    edMostraCli->setObjectName(QStringLiteral("edMostraCli"));
    grParametros->setObjectName(QStringLiteral("grParametros"));
    grProdutos->setObjectName(QStringLiteral("grProdutos"));
    grMateriais->setObjectName(QStringLiteral("grMateriais"));
    // Cells of the material grid are not typed in place: changes go through AcaoProduto and its
    // own form.
    grMateriais->setEditTriggers(QAbstractItemView::NoEditTriggers);

    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Célula:"), edDescricao);
    AdicionaItem(LpItens, QStringLiteral("Fórmula original:"), edFormulaOriginal);
    AdicionaItem(LpItens, QStringLiteral("Fórmula atual:"), edFormulaAtual);
    // The label is kept along with the field so that MostraOperacional can hide both; hiding the
    // field alone would leave its caption behind.
    FpRotuloFormulaOper = AdicionaItem(LpItens, QStringLiteral("Fórmula Operacional:"), edFormulaAtualOper);
    QFormLayout *LpValor = NovoLayoutItens(grValor);
    AdicionaItem(LpValor, QStringLiteral("Valor para a Proposta:"), edTotal);
    FpRotuloValorOper = AdicionaItem(LpValor, QStringLiteral("Valor operacional:"), edValorCalcOper);
    LayoutCadastro()->addWidget(grValor);
    QFormLayout *LpNota = NovoLayoutItens();
    AdicionaItem(LpNota, QStringLiteral("Observação:"), edObservacao);
    AdicionaItem(LpNota, QStringLiteral("Mostrar ao Cliente"), edMostraCli);

    auto *LpParametros = new QFormLayout(grParametros);
    LpParametros->setRowWrapPolicy(QFormLayout::WrapAllRows);
    LpParametros->addRow(QStringLiteral("Proposta:"), crEntradas);
    LpParametros->addRow(QStringLiteral("Operacional:"), crEntradasOper);
    FpItemOper = crEntradasOper;
    // The label can be looked up only once addRow has put the field in the layout.
    FpRotuloOper = LpParametros->labelForField(crEntradasOper);
    LayoutCadastro()->addWidget(grParametros);

    auto *LpProdutos = new QVBoxLayout(grProdutos);
    LpProdutos->addWidget(grMateriais, 1);
    LpProdutos->addWidget(grMateriais->Rodape());
    LpProdutos->addWidget(grMateriais->Navegador());
    grMateriais->AcaoIncluir = actIncluirProduto;
    grMateriais->AcaoAlterar = actAlterarProduto;
    grMateriais->AcaoExcluir = actExcluirProduto;
    const std::pair<QAction *, TkvTipoAcaoCadastro> LaAcoes[] = {
        {actIncluirProduto, tacIncluir}, {actAlterarProduto, tacEditar}, {actExcluirProduto, tacExcluir}};
    for (const auto &[LpAcao, LeAcao] : LaAcoes) {
        // The action kind is stored on the action itself and read back when it fires, so one
        // handler serves all three.
        LpAcao->setProperty("tag", int(LeAcao));
        connect(LpAcao, &QAction::triggered, this, [this, LpAcao] { AcaoProduto(LpAcao->property("tag").toInt()); });
    }
    // A double click takes the same path as the button, so AcaoProduto's checks for a read only
    // form and an empty list cover it too.
    connect(grMateriais, &QAbstractItemView::doubleClicked, actAlterarProduto, &QAction::trigger);
    LayoutCadastro()->addWidget(grProdutos, 1);
    setMinimumSize(760, 640);
}

// Binds the controls to the cell's columns and the lists to their datasets. Execute calls it
// before CriaCadastro; the sheet and material datasets are also kept for AcaoProduto.
void TFPROP_Planilhas_EditaCelula::Liga(TkvOracleDataSet *poCelula, TkvOracleDataSet *poCampos,
                                        TkvOracleDataSet *poCamposOper, TkvOracleDataSet *poProdutos,
                                        TkvOracleDataSet *poPlanilha)
{
    FpPlanilha = poPlanilha;
    FpProdutos = poProdutos;
    dsEdicao->Liga(edDescricao, QStringLiteral("V_DESCRICAO"));
    dsEdicao->Liga(edFormulaOriginal, QStringLiteral("FORMULAORIGINAL"));
    dsEdicao->Liga(edFormulaAtual, QStringLiteral("FORMULAATUAL"));
    dsEdicao->Liga(edFormulaAtualOper, QStringLiteral("FORMULAATUALOPER"));
    dsEdicao->Liga(edTotal, QStringLiteral("TOTAL"));
    // A cell query without this column leaves the control unbound instead of failing on a missing
    // field.
    if (poCelula->FindField(QStringLiteral("VALORCALCOPER")))
        dsEdicao->Liga(edValorCalcOper, QStringLiteral("VALORCALCOPER"));
    dsEdicao->Liga(edObservacao, QStringLiteral("OBSERVACAO"));
    dsEdicao->Liga(edMostraCli, QStringLiteral("CONSMOSTRACLI"));
    crEntradas->SetDataSet(poCampos);
    crEntradasOper->SetDataSet(poCamposOper);
    grMateriais->SetDataSet(poProdutos);
    TFGXR_Precificacao::DefineColunas(grMateriais, {{QStringLiteral("V_PRODUTO"), QStringLiteral("Nome do Produto"), 260, true, QString()},
                                {QStringLiteral("VALORUNIT"), QStringLiteral("Vl.Unitário"), 90, true, QStringLiteral("#,##0.00")},
                                {QStringLiteral("V_UNIDADE"), QStringLiteral("Un."), 40, true, QString()},
                                {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 80, true, QStringLiteral(",0.##")},
                                {QStringLiteral("V_TOTAL"), QStringLiteral("Valor Total"), 100, true, QStringLiteral("#,##0.00")}});
    // The footer adds up the same V_TOTAL column the grid shows, so materials of 10,00 and 25,50
    // give 35,50.
    grMateriais->Rodape()->DefineResumos({{QStringLiteral("V_TOTAL"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")}});
}

// Shows or hides the operational side as a whole: formula, value and inputs, each with its label.
// A label that was not found is null and is skipped.
void TFPROP_Planilhas_EditaCelula::MostraOperacional(bool pb)
{
    for (QWidget *LpItem : {static_cast<QWidget *>(edFormulaAtualOper), static_cast<QWidget *>(edValorCalcOper),
                            FpItemOper, FpRotuloOper, FpRotuloFormulaOper, FpRotuloValorOper})
        if (LpItem)
            LpItem->setVisible(pb);
}

void TFPROP_Planilhas_EditaCelula::PreparaCampos()
{
    TkvOracleDataSet *Q = dsEdicao->DataSet();
    const int LiTipo = Q->FieldByName(QStringLiteral("CONSFORMULA")).AsInteger();
    // The total can be typed on cells of kind 10 or 11; on another kind, say 12, the whole group
    // is disabled. Enabling the group does not wake edValorCalcOper, which was disabled on its own
    // in the constructor.
    grValor->setEnabled(LiTipo == 10 || LiTipo == 11);
    // Looked up with FindField, so a query without the column hides the materials group just as a
    // value of zero does.
    const TkvCampo *LpLista = Q->FindField(QStringLiteral("V_CONSLISTA"));
    grProdutos->setVisible(LpLista && LpLista->AsInteger() > 0);
    // The commercial input list decides for the whole group: closed or empty, it hides the
    // operational inputs along with its own.
    grParametros->setVisible(crEntradas->DataSet() && crEntradas->DataSet()->Active() && !crEntradas->DataSet()->IsEmpty());
    // Read only: nothing enters edit by itself.
    crEntradas->SetEditaSoInserindo(SomenteLeitura());
    crEntradasOper->SetEditaSoInserindo(SomenteLeitura());
    crEntradas->Botao(TkvCartoes::nbAlterar)->setVisible(!SomenteLeitura());
    for (QAction *LpAcao : {actIncluirProduto, actAlterarProduto, actExcluirProduto})
        LpAcao->setEnabled(!SomenteLeitura());
    grMateriais->SetSomenteLeitura(SomenteLeitura());
    grMateriais->AtualizaControles();
}

// The order matters: GravaEntrada puts the typed value into FormulaAtual, and the base then saves
// the cell with that formula. When the input is refused, the exception leaves before the base
// runs, so the cell is not saved and the input keeps its edit.
void TFPROP_Planilhas_EditaCelula::GravaDados()
{
    // The input being typed first: its check and its write-back into the formula.
    if (!FpModulo->GravaEntrada())
        throw EkvAcaoInterrompida();
    T_FormCadastro::GravaDados();
}

void TFPROP_Planilhas_EditaCelula::AcaoProduto(int piAcao)
{
    if (SomenteLeitura() || !FpProdutos)
        return;
    // Changing or deleting needs a current material; including one does not, so it goes ahead on
    // an empty list.
    if (piAcao != tacIncluir && (!FpProdutos->Active() || FpProdutos->IsEmpty()))
        return;
    // The guarded pointer turns null if the form is destroyed while shown, and deleting null
    // afterwards does nothing.
    QPointer<TFPROP_Planilhas_EditaCelulaMat> LpForm(new TFPROP_Planilhas_EditaCelulaMat(FpModulo, this));
    LpForm->DefineDados(FpPlanilha, dsEdicao->DataSet(), grMateriais);
    LpForm->CriaCadastro(FpModulo, FpProdutos, TkvTipoAcaoCadastro(piAcao), QStringLiteral("Material"));
    LpForm->Apresenta();
    delete LpForm.data();
    // A removed or changed material changes the cell: Gravar saves it.
    if (FpProdutos->UpdatesPending() && !EmEdicao(dsEdicao->DataSet())) {
        // Reached only with material updates pending, so closing the material form without a
        // change leaves the cell alone. A cell already in edit is not put in edit again, which
        // keeps what was typed so far.
        dsEdicao->DataSet()->Edit();
    }
    grMateriais->AtualizaControles();
}

// Shows the editor modally on the current cell. The input and material sets must be filled
// beforehand and come back closed, so they have to be filled again before the next call.
// DatasetCelula ends up reread, with no edit open, and on the same cell if it is still there.
void TFPROP_Planilhas_EditaCelula::Execute(TdmGXR_Precificacao *poDados, TkvOracleDataSet *DataSetPlanilha,
                                           TkvOracleDataSet *DatasetCelula, TkvOracleDataSet *DataSetCampos,
                                           TkvOracleDataSet *DataSetCamposOper, TkvOracleDataSet *DataSetProdutos,
                                           bool pbPodeEditar, bool pbOperacional)
{
    // Kept by key because the refresh at the end may leave the dataset on another row.
    const QVariant LvCelula = DatasetCelula->FieldByName(QStringLiteral("CODCELULA")).Value();
    QPointer<TFPROP_Planilhas_EditaCelula> LpForm(new TFPROP_Planilhas_EditaCelula(nullptr));
    // Set before the form is prepared, so the cleanup runs on an exception as well as on a normal
    // close.
    const auto LFim = qScopeGuard([&] {
        // The form goes first, so that its controls are no longer bound to the datasets when these
        // are closed.
        delete LpForm.data();
        // Whatever was left unsaved goes: the inputs, the materials in memory, the cell's edit.
        DataSetCampos->Close();
        DataSetCamposOper->Close();
        DataSetProdutos->Close();
        if (EmEdicao(DatasetCelula))
            DatasetCelula->Cancel();
        DatasetCelula->Refresh();
        // Record numbers start at 1 and ValorCelula rows at 0: record 3 is read as row 2. If the
        // cell is gone after the refresh, no row matches and the position stays where the refresh
        // left it.
        for (int LiLinha = 1; LiLinha <= DatasetCelula->RecordCount(); ++LiLinha)
            if (DatasetCelula->ValorCelula(LiLinha - 1, DatasetCelula->FieldByName(QStringLiteral("CODCELULA")).Index()) == LvCelula) {
                DatasetCelula->SetRecNo(LiLinha);
                break;
            }
    });
    // The module and the read only state are set before the form is shown: GravaDados and
    // AcaoProduto use FpModulo without a null check, and PreparaCampos reads SomenteLeitura to
    // decide what can be edited.
    LpForm->FpModulo = poDados;
    LpForm->FbPodeEditar = pbPodeEditar;
    LpForm->SetSomenteLeitura(!pbPodeEditar);
    LpForm->Liga(DatasetCelula, DataSetCampos, DataSetCamposOper, DataSetProdutos, DataSetPlanilha);
    LpForm->MostraOperacional(pbOperacional);
    LpForm->CriaCadastro(poDados, DatasetCelula, pbPodeEditar ? tacEditar : tacConsultar, QStringLiteral("Célula"));
    // Set again after CriaCadastro, so the window carries this title whatever that call put there.
    LpForm->setWindowTitle(QStringLiteral("Edição de Célula de Planilha"));
    LpForm->Apresenta();
}
