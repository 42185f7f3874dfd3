/*
 * Builds the form that edits one extra value of a billing month: its kind, amount, note and
 * whether it repeats. The kinds come from a lookup on the page's Oracle session, and each kind
 * carries a behaviour code that decides whether the amount is shown as a percentage. PreparaCampos
 * takes that code from the row, and TipoMudou takes it from the lookup and writes it back to the
 * row. Both go through AplicaFormato, whose suffix is also what ValorPercentual reads.
 */
#include "Planilhas_EditaReferenciaAcDc.h"

#include "Planilhas_Referencias.h"
#include "kvReferenciasRegras.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>

TFCTCL_Planilhas_EditaReferenciaAcDc::TFCTCL_Planilhas_EditaReferenciaAcDc(QObject *poDono)
    : T_FormCadastro(poDono)
    , edTipo(kvEmpresaControles::Lookup("edTipo", QStringLiteral("SELECT o.CodOutros AS Codigo, o.DescrOutros AS Descricao,"
                                                                  " o.consComportamento AS Comportamento"
                                                                  " FROM vw_ctcl_outrosvaloresativo o ORDER BY o.DescrOutros")))
    , edValor(new TkvCurrencyEditDB)
    , edObservacao(kvEmpresaControles::Texto("edObservacao", 200, false))
    , edRepetir(new TkvSimNaoComboBoxDB)
{
    setObjectName(QStringLiteral("FCTCL_Planilhas_EditaReferenciaAcDc"));
    setWindowTitle(QStringLiteral("Edição de Acréscimo/Desconto de uma Referência"));
    edTipo->Validador().SetPodeVazio(false);
    edTipo->setMinimumWidth(300);
    edValor->setObjectName(QStringLiteral("edValor"));
    edValor->setRange(-1e12, 1e12);
    edValor->setDecimals(2);
    edValor->setMaximumWidth(160);
    edValor->Validador().SetPodeVazio(false);
    edRepetir->setObjectName(QStringLiteral("edRepetir"));
    edRepetir->Validador().SetPodeVazio(false);
    // The lookup needs its session before Abrir runs its query. With an owner of another class the
    // cast gives null and no session is set here.
    if (auto *LpPagina = qobject_cast<TFCTCL_Planilhas_Referencias *>(poDono))
        edTipo->SetSessaoORCL(LpPagina->Sessao());
    edTipo->Abrir(kvfaAbrir);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Tipo do valor:"), edTipo);
    AdicionaItem(LpItens, QStringLiteral("Valor:"), edValor);
    AdicionaItem(LpItens, QStringLiteral("Observação/motivo:"), edObservacao);
    AdicionaItem(LpItens, QStringLiteral("Repetir:"), edRepetir);
    dsEdicao->Liga(edTipo, QStringLiteral("CODOUTROS"), QStringLiteral("V_OUTROS"));
    dsEdicao->Liga(edValor, QStringLiteral("VALOR"));
    dsEdicao->Liga(edObservacao, QStringLiteral("OBSERVACAO"));
    dsEdicao->Liga(edRepetir, QStringLiteral("CONSREPETIR"));
    // Connected after the opening and the binding, so signals raised while the form is being built
    // do not reach TipoMudou.
    connect(edTipo, &TkvComboBoxLookupComum::ValorMudou, this, [this] { TipoMudou(); });
}

// Formats from the code stored in the row, so an existing value gets its suffix before the user
// touches the kind.
void TFCTCL_Planilhas_EditaReferenciaAcDc::PreparaCampos()
{
    if (TkvOracleDataSet *LpDados = dsEdicao->DataSet())
        AplicaFormato(LpDados->FieldByName(QStringLiteral("CONSCOMPORTAMENTO")).AsInteger());
}

bool TFCTCL_Planilhas_EditaReferenciaAcDc::ValorPercentual() const
{
    // The suffix is the only record of the mode. Giving edValor a suffix for another purpose would
    // make this answer true.
    return !edValor->suffix().isEmpty();
}

// Only the suffix changes and the number is not converted: with behaviour 163 a typed 5 reads as 5
// %, and with a non-percentage kind the same 5 is an amount.
void TFCTCL_Planilhas_EditaReferenciaAcDc::AplicaFormato(int piComportamento)
{
    // ",0.## %" for a percentage, ",0.00" for an amount.
    edValor->setSuffix(kvReferenciasRegras::Percentual(piComportamento) ? QStringLiteral(" %") : QString());
}

void TFCTCL_Planilhas_EditaReferenciaAcDc::TipoMudou()
{
    // COMPORTAMENTO is the alias given in the lookup's SELECT, so the two must change together.
    const int LiComportamento = edTipo->conteudoVariant(QStringLiteral("COMPORTAMENTO")).toInt();
    AplicaFormato(LiComportamento);
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    // No control is bound to CONSCOMPORTAMENTO, so it is copied by hand. PreparaCampos depends on
    // it when the row is opened again. The state test keeps a change of the lookup from writing to
    // a row that is not being edited.
    if (LpDados && (LpDados->State() == dsEdit || LpDados->State() == dsInsert))
        LpDados->FieldByName(QStringLiteral("CONSCOMPORTAMENTO")).SetValue(LiComportamento);
}
