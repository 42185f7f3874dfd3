/*
 * Edits one equipment row of a pricing sheet through controls bound to dsEdicao. PreparaCampos
 * builds the equipment query from the company and model of the sheet open in the module, then
 * connects the two handlers that derive values. EquipamentoMudou fetches prices, depreciation
 * months and maintenance for the chosen product, while MesesMudou recomputes the amortisation
 * alone. Both write to the dataset and then have dsEdicao reload, and they share FbOcupado so that
 * one does not set off the other. The flag starts raised and falls when the form is shown, which
 * keeps the stored values intact during loading.
 */
#include "precificacao_EditaEqpto.h"

#include "KOVALookupComboBox.h"
#include "kvCartoes.h"
#include "kvEditControls.h"
#include "kvEquipamento.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"
#include "precificacao.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Returns the control with its own type, so that it can be created, named and assigned to its
// member within one initialiser.
template <typename T>
T *Nomeia(T *poControle, const char *psNome)
{
    poControle->setObjectName(QLatin1String(psNome));
    return poControle;
}

// Builds a numeric editor that may be left empty and takes no negative value. With pbFixo it is
// disabled, which suits figures that come from the equipment chosen or are calculated; the dataset
// can still fill it.
TkvCurrencyEditDB *Numero(const char *psNome, int piCasas = 2, const QString &psSufixo = QString(), bool pbFixo = false)
{
    auto *LpValor = Nomeia(new TkvCurrencyEditDB, psNome);
    LpValor->Validador().SetPodeVazio(true);
    LpValor->setDecimals(piCasas);
    LpValor->setRange(0, 999999999999.0);
    LpValor->setSuffix(psSufixo);
    LpValor->setFixedWidth(120);
    LpValor->setEnabled(!pbFixo);
    return LpValor;
}

}  // namespace

// The equipment list is created with an empty query because its text depends on the sheet's
// company and model, which PreparaCampos reads. The feeding list has no such dependency and gets
// its query here.
TFPROP_Planilhas_EditaEquip::TFPROP_Planilhas_EditaEquip(TdmGXR_Precificacao *poModulo, QObject *poDono)
    : T_FormCadastro(poDono)
    , edEquipamento(Nomeia(kvNovoLookup(QString(), poModulo->QPesquisa->Session()), "edEquipamento"))
    , edObservacao(Nomeia(new TkvTextEdit, "edObservacao"))
    , edQuantidade(Numero("edQuantidade"))
    , edValor(Numero("edValor"))
    , grValoresProduto(Nomeia(new QGroupBox(QStringLiteral("Valores do Produto")), "grValoresProduto"))
    , edValorMkUpMi(Numero("edValorMkUpMi", 2, QString(), true))
    , edValorMkUpIn(Numero("edValorMkUpIn", 2, QString(), true))
    , edValorMkUpId(Numero("edValorMkUpId", 2, QString(), true))
    , edMesesDepreciacao(Numero("edMesesDepreciacao", 0))
    , edAmortizacao(Numero("edAmortizacao", 4, QStringLiteral(" %"), true))
    , edPercManutencao(Numero("edPercManutencao", 2, QStringLiteral(" %")))
    , edAlimentacao(Nomeia(kvNovoLookup(QStringLiteral("SELECT codconstante AS Codigo, descricao AS \"MOST_Alimentação\" "
                                                       "FROM vw_prop_constante WHERE codgrupo = 0 ORDER BY 1"),
                                        poModulo->QPesquisa->Session()),
                           "edAlimentacao"))
    , edValorAlimentacao(Numero("edValorAlimentacao"))
    , edDescricaoEspecial(Nomeia(new TkvTextEdit, "edDescricaoEspecial"))
    , btnDetalhes(Nomeia(new QPushButton(QStringLiteral("Detalhes do Produto")), "btnDetalhes"))
    , QDefinePreco(new TkvOracleDataSet(this))
    , FpModulo(poModulo)
{
    setObjectName(QStringLiteral("FPROP_Planilhas_EditaEquip"));
    setWindowTitle(QStringLiteral("Edição de Equipamentos da Planilha"));
    edEquipamento->setMinimumWidth(320);
    edAlimentacao->setMinimumWidth(200);
    btnDetalhes->setEnabled(false);
    // These three describe the equipment but are not required, so saving must accept them empty.
    edObservacao->Validador().SetPodeVazio(true);
    edDescricaoEspecial->Validador().SetPodeVazio(true);
    edAlimentacao->Validador().SetPodeVazio(true);
    QDefinePreco->setObjectName(QStringLiteral("QDefinePreco"));
    QDefinePreco->SetSession(poModulo->QPesquisa->Session());
    QDefinePreco->SetSQL(QStringLiteral("SELECT consPreco FROM vw_prop_modeloequipto WHERE CodModelo = :CodModelo "
                                        "AND CodLinha = :CodLinha"));
    QDefinePreco->DeclareVariable(QStringLiteral("CODMODELO"));
    QDefinePreco->DeclareVariable(QStringLiteral("CODLINHA"));

    QFormLayout *LpItens = NovoLayoutItens();
    // Kept for MostraEspecial, which hides a whole row, caption included, through the layout.
    FpItens = LpItens;
    AdicionaItem(LpItens, QStringLiteral("Equipamento:"), edEquipamento);
    AdicionaItem(LpItens, QStringLiteral("Observação:"), edObservacao);
    AdicionaItem(LpItens, QStringLiteral("Quantidade:"), edQuantidade);
    AdicionaItem(LpItens, QStringLiteral("Valor Unitário:"), edValor);
    auto *LpValores = new QFormLayout(grValoresProduto);
    LpValores->addRow(QStringLiteral("Preço mark-up mínimo:"), edValorMkUpMi);
    LpValores->addRow(QStringLiteral("Preço mark-up intermediário:"), edValorMkUpIn);
    LpValores->addRow(QStringLiteral("Preço mark-up ideal:"), edValorMkUpId);
    LpItens->addRow(grValoresProduto);
    AdicionaItem(LpItens, QStringLiteral("Meses depreciação:"), edMesesDepreciacao);
    AdicionaItem(LpItens, QStringLiteral("% amortização:"), edAmortizacao);
    AdicionaItem(LpItens, QStringLiteral("% manutenção:"), edPercManutencao);
    AdicionaItem(LpItens, QStringLiteral("Forma de alimentação:"), edAlimentacao);
    AdicionaItem(LpItens, QStringLiteral("Custo alimentação:"), edValorAlimentacao);
    AdicionaItem(LpItens, QStringLiteral("Descrição para equipamento especial:"), edDescricaoEspecial);
    LpItens->addRow(QString(), btnDetalhes);
    connect(btnDetalhes, &QPushButton::clicked, this, [this] {
        if (!edEquipamento->EditValue().isNull())
            T_dmGeral::MostraRegistro(QStringLiteral("TdmPROD_Produto"), edEquipamento->EditValue().toLongLong(), {});
    });
}

TFPROP_Planilhas_EditaEquip::~TFPROP_Planilhas_EditaEquip() = default;

// From here on a change of equipment or months counts as the user's own and may rewrite the row.
void TFPROP_Planilhas_EditaEquip::showEvent(QShowEvent *poEvento)
{
    T_FormCadastro::showEvent(poEvento);
    FbOcupado = false;
}

// Tells whether the row accepts values: a dataset must be bound and be in edit or insert state.
// Both change handlers ask this before writing.
bool TFPROP_Planilhas_EditaEquip::EmEdicao() const
{
    TkvOracleDataSet *Q = dsEdicao->DataSet();
    return Q && (Q->State() == dsEdit || Q->State() == dsInsert);
}

void TFPROP_Planilhas_EditaEquip::PreparaCampos()
{
    // Control, field that holds the value, and field that holds the text to show. The third is
    // given for the two lookups, which store a code; for the others the null pointer becomes an
    // empty name in the loop below.
    const std::initializer_list<std::tuple<QWidget *, const char *, const char *>> LaLigacoes = {
        {edEquipamento, "CODPRODUTO", "NOMEEQUIPAMENTO"},
        {edObservacao, "OBSERVACAO", nullptr},
        {edQuantidade, "QUANTIDADE", nullptr},
        {edValor, "VALOR", nullptr},
        {edValorMkUpMi, "VALORMKUPMI", nullptr},
        {edValorMkUpIn, "VALORMKUPIN", nullptr},
        {edValorMkUpId, "VALORMKUPID", nullptr},
        {edMesesDepreciacao, "MESESDEPRECIACAO", nullptr},
        {edAmortizacao, "AMORTIZACAO", nullptr},
        {edPercManutencao, "PERCMANUTENCAO", nullptr},
        {edAlimentacao, "CONSALIMENTACAO", "ALIMENTACAO"},
        {edValorAlimentacao, "VALORALIMENTACAO", nullptr},
        {edDescricaoEspecial, "DESCRICAOESPECIAL", nullptr}};
    for (const auto &[LpControle, LsCampo, LsMostra] : LaLigacoes)
        dsEdicao->Liga(LpControle, QLatin1String(LsCampo), LsMostra ? QLatin1String(LsMostra) : QString());
    // The sheet's company (its head office's lines) and model (its equipment lines).
    TkvOracleDataSet *P = FpModulo->QPesquisa;
    // With the sheet's query closed both codes become -1 instead of being read from a dataset
    // without a row.
    const qint64 LiEmpresa = P->Active() ? P->FieldByName(QStringLiteral("CODEMPRESA")).AsInteger() : -1;
    const qint64 LiModelo = P->Active() ? P->FieldByName(QStringLiteral("CODMODELO")).AsInteger() : -1;
    // The columns after the caption are not for display alone: EquipamentoMudou passes the
    // selected row to kvEquipamento::Escolhe and takes CodLinha from it, so removing one changes
    // the price. In the caption, apelido 'Gerador' with codinterno 'G12' reads 'Gerador (G12)'.
    // Both numbers inserted are integers.
    edEquipamento->AplicaSQL(
        QStringLiteral("SELECT c.codproduto AS Codigo, c.apelido || coalesce(' (' || c.codinterno || ')', '') AS \"MOST_Equipamento\", "
                       "c.CodLinha, c.v_Preco, c.v_CustoUnitarioMkIde, c.CustoUnitario, c.v_CustoUnitarioMkInt, "
                       "c.v_CustoUnitarioMkMin, c.MesesDeprComercial, c.PERCMANUTENCAOCML FROM vw_cpro_produto c "
                       "WHERE EXISTS (SELECT w.codlinha FROM cpro_linhaconfig w WHERE w.codlinha = c.codlinha AND "
                       "w.codempresa = (SELECT z.codmatriz FROM vw_glb_empresa z WHERE z.codempresa = %1)) "
                       "AND EXISTS (SELECT w.codlinha FROM vw_prop_modeloequipto w WHERE w.codlinha = c.codlinha "
                       "AND w.codmodelo = %2) AND c.conssituacao = 256 ORDER BY 2")
            .arg(LiEmpresa)
            .arg(LiModelo));
    // After the binding's own handlers: the row holds the new choice.
    connect(edEquipamento, &TkvComboBoxLookupComum::ValorMudou, this, &TFPROP_Planilhas_EditaEquip::EquipamentoMudou,
            Qt::UniqueConnection);
    // The unique connection keeps a repeated preparation from attaching the handler twice. It
    // works with a member function such as this one, not with a lambda.
    connect(edMesesDepreciacao, &QDoubleSpinBox::valueChanged, this, &TFPROP_Planilhas_EditaEquip::MesesMudou,
            Qt::UniqueConnection);
    btnDetalhes->setEnabled(!edEquipamento->EditValue().isNull());
    MostraEspecial();
}

// The free description is offered when the form allows it and no equipment is chosen. Otherwise
// its row is both disabled and hidden; the text already in the field is not cleared here.
void TFPROP_Planilhas_EditaEquip::MostraEspecial()
{
    const bool LbEspecial = FbPodeEspecial && edEquipamento->EditValue().isNull();
    edDescricaoEspecial->setEnabled(LbEspecial);
    FpItens->setRowVisible(edDescricaoEspecial, LbEspecial);
}

// Rewrites the row's derived values after a change of equipment. The chosen list row and the
// pricing kind of its line go to kvEquipamento::Escolhe, whose result is copied field by field.
// The button and the description row are updated first, because they must be right during loading
// too.
void TFPROP_Planilhas_EditaEquip::EquipamentoMudou()
{
    const bool LbComEquipamento = !edEquipamento->EditValue().isNull();
    btnDetalhes->setEnabled(LbComEquipamento);
    MostraEspecial();
    if (FbOcupado || !EmEdicao())
        return;
    // Writing MESESDEPRECIACAO and reloading can move the months editor, which would call
    // MesesMudou in the middle of this update. The guard lowers the flag on every way out,
    // exceptions included.
    FbOcupado = true;
    const auto LFim = qScopeGuard([this] { FbOcupado = false; });
    TkvOracleDataSet *Q = dsEdicao->DataSet();
    const auto LCampo = [Q](const char *psNome) -> TkvCampo & { return Q->FieldByName(QLatin1String(psNome)); };
    kvEquipamento::TkvPrecoEquipamento LPreco;
    if (LbComEquipamento) {
        // Copies the selected list row under upper-case names, so the lookups by key below do not
        // depend on how the database returns the column names.
        QVariantMap LmProduto;
        if (TkvOracleDataSet *LpLista = edEquipamento->DataSetPesquisa(); LpLista && LpLista->Active())
            for (const QString &LsCampo : LpLista->FieldNames())
                LmProduto.insert(LsCampo.toUpper(), edEquipamento->conteudoVariant(LsCampo));
        QDefinePreco->Close();
        QDefinePreco->SetVariable(QStringLiteral("CODMODELO"), FpModulo->QPesquisa->FieldByName(QStringLiteral("CODMODELO")).Value());
        QDefinePreco->SetVariable(QStringLiteral("CODLINHA"), LmProduto.value(QStringLiteral("CODLINHA")));
        QDefinePreco->Open();
        // Zero stands for a line that the model does not configure; the choice of price is then
        // left to Escolhe.
        const int LiConsPreco = QDefinePreco->IsEmpty() ? 0 : QDefinePreco->FieldByName(QStringLiteral("CONSPRECO")).AsInteger();
        QDefinePreco->Close();
        LPreco = kvEquipamento::Escolhe(LmProduto, LiConsPreco);
        // Months and maintenance are written inside this branch so that clearing the equipment
        // does not wipe what the user typed.
        LCampo("MESESDEPRECIACAO").SetValue(LPreco.MesesDepreciacao);
        LCampo("PERCMANUTENCAO").SetValue(LPreco.PercManutencao);
    }
    // Without an equipment the prices and the amortisation are zero; months, maintenance and
    // feeding stay.
    LCampo("VALOR").SetValue(LPreco.Valor.ParaDouble());
    LCampo("VALORMKUPMI").SetValue(LPreco.ValorMkUpMi.ParaDouble());
    LCampo("VALORMKUPIN").SetValue(LPreco.ValorMkUpIn.ParaDouble());
    LCampo("VALORMKUPID").SetValue(LPreco.ValorMkUpId.ParaDouble());
    LCampo("AMORTIZACAO").SetValue(LPreco.Amortizacao.ParaDouble());
    // The values above went into the dataset, not into the controls, so the reload comes after the
    // last of them.
    dsEdicao->Carrega();
}

// Keeps the amortisation in step with the months typed. Prices and maintenance do not depend on
// the months and stay untouched.
void TFPROP_Planilhas_EditaEquip::MesesMudou()
{
    if (FbOcupado || !EmEdicao())
        return;
    // The reload below sets the months editor again; the flag stops that from entering this
    // handler a second time.
    FbOcupado = true;
    const auto LFim = qScopeGuard([this] { FbOcupado = false; });
    TkvOracleDataSet *Q = dsEdicao->DataSet();
    Q->FieldByName(QStringLiteral("AMORTIZACAO")).SetValue(kvEquipamento::Amortizacao(edMesesDepreciacao->value()).ParaDouble());
    dsEdicao->Carrega();
}

// The module checks and keeps the row. When it answers false, the exception interrupts the save so
// that the form does not treat the row as accepted.
void TFPROP_Planilhas_EditaEquip::GravaDados()
{
    if (!FpModulo->GravaEquipamento())
        throw EkvAcaoInterrompida();
}
