/*
 * Builds the edit form of an employee-change request and binds its controls to the fields of the
 * record being edited. Everything but the approval area sits inside grDados, which the base form
 * hides during an analysis. Picking an employee in a new request sends the lookup's row to
 * TdmSRO_SAFE::CopiaFuncionario, and the copied values come back to the screen through the bound
 * fields. The small factories at the top fix the validation rule of each kind of control, and
 * ValidaCampos adds the checks that those rules can't make.
 */
#include "SRO_SAFE_Cadastro.h"

#include "SRO_SAFE.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Emptiness is allowed because the user can't type here: a mandatory read-only box would block
// saving with no way to correct it. The control has no parent until a layout takes it.
TkvTextEdit *SoLeitura()
{
    auto *LpEdit = new TkvTextEdit;
    LpEdit->setReadOnly(true);
    LpEdit->Validador().SetPodeVazio(true);
    return LpEdit;
}

// The read-only flag also decides the validation: a current-situation number may be empty, a
// proposed one may not.
TkvCurrencyEditDB *Numero(bool pbSoLeitura, int piDecimais, const QString &psSufixo = QString())
{
    auto *LpValor = new TkvCurrencyEditDB;
    LpValor->setDecimals(piDecimais);
    LpValor->setMaximum(9999999.99);
    // The number of decimals picks the lower limit. The adjustment percentage, created with 4
    // decimals, may go down to -100, so -5.0000 is accepted as a reduction; salaries and the other
    // percentages, created with 2, stop at 0.
    LpValor->setMinimum(piDecimais > 2 ? -100 : 0);
    LpValor->setSuffix(psSufixo);
    LpValor->setReadOnly(pbSoLeitura);
    LpValor->Validador().SetPodeVazio(pbSoLeitura);
    return LpValor;
}

// Makes a mandatory lookup but doesn't open it: the constructor's loop calls AbreLookup for each
// one, so a new list has to be added there too. The queries passed in give the key first as Codigo
// and the displayed text second, which is why they end in ORDER BY 2.
TkvComboBoxLookup *Lista(const QString &psSQL)
{
    auto *LpLookup = new TkvComboBoxLookup;
    LpLookup->SetSQLText(psSQL);
    LpLookup->Validador().SetPodeVazio(false);
    LpLookup->setMinimumWidth(260);
    return LpLookup;
}

// These match aliases in edFuncionario's query, so renaming one there means renaming it here. That
// query selects the company twice for this reason: once under its display alias and once under the
// plain name read here.
const char *const CaColunasFuncionario[] = {"IDEMPRESA", "EMPRESA", "IDCCUSTO", "CCUSTO", "IDFUNCAO", "FUNCAO", "SALARIO"};

}  // namespace

// The initialisers create the controls and the body places them in groups. In the employee query
// the LEFT JOIN keeps an employee whose cost centre has no match in the view; his CCusto is then
// null instead of his row disappearing from the list.
TFSRO_SAFE_Cadastro::TFSRO_SAFE_Cadastro(QObject *poDono)
    : TFSRO_Solicitacao_Cadastro(poDono, QStringLiteral("Aprovações"))
    , grDados(new QGroupBox)
    , edFuncionario(Lista(QStringLiteral(
          "SELECT f.CodFuncionario AS Codigo, f.v_Nome AS \"MOST_Nome\", f.v_RE AS \"CODI_RE\", f.Empresa AS \"EMPR_Empresa\","
          " f.CodEmpresa AS IdEmpresa, f.Empresa, f.v_CodCCusto AS IdCCusto, c.DescrCCusto AS CCusto, f.CodFuncao AS IdFuncao,"
          " f.v_Funcao AS Funcao, f.Salario"
          "  FROM vwu_rhu_funcionario f LEFT JOIN vw_cct_ccusto c ON c.CodCCusto = f.v_CodCCusto"
          " WHERE f.ConsSituacao = 90 ORDER BY 2")))
    , edVigencia(new TkvDateEdit)
    , edMotivo(Lista(QStringLiteral("SELECT m.IdSAFEMotivo AS Codigo, m.DescSAFEMotivo AS \"MOST_Motivo\" FROM rhu_safemotivo m"
                                    " WHERE m.ConsAtivo = 1 ORDER BY 2")))
    , grAtual(new QGroupBox(QStringLiteral("Situação Atual")))
    , edAtualCCusto(SoLeitura())
    , edAtualFuncao(SoLeitura())
    , edAtualSalario(Numero(true, 2))
    , edAtualEscala(SoLeitura())
    , edAtualHoraIni(SoLeitura())
    , edAtualHoraFim(SoLeitura())
    , edAtualPericul(Numero(true, 2, QStringLiteral("%")))
    , edAtualInsalub(Numero(true, 2, QStringLiteral("%")))
    , grProposta(new QGroupBox(QStringLiteral("Situação Proposta")))
    , edPropCCusto(Lista(QStringLiteral("SELECT c.CodCCusto AS Codigo, c.DescrCCusto AS \"MOST_Centro de custo\","
                                        " c.Empresa AS \"EMPR_Empresa\" FROM vw_cct_ccusto c"
                                        " WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(c.CodEmpresa) ORDER BY 2")))
    , edPropFuncao(Lista(QStringLiteral("SELECT f.CodFuncao AS Codigo, f.DescFuncao AS \"MOST_Função\" FROM vw_rhu_funcao f"
                                        " WHERE f.ConsAtivo = 1 ORDER BY 2")))
    , edPropEscala(Lista(QStringLiteral("SELECT e.CodEscala AS Codigo, e.DescrEscala AS \"MOST_Escala\" FROM vw_rhu_escala e"
                                        " WHERE e.ConsAtivo = 1 AND e.ConsPodeAlocar = 1 ORDER BY 2")))
    , edPropHoraIni(SoLeitura())
    , edPropHoraFim(SoLeitura())
    , edPropSalario(Numero(false, 2))
    , edPropReajuste(Numero(false, 4, QStringLiteral(" %")))
    , edPropPericul(Numero(false, 2, QStringLiteral("%")))
    , edPropInsalub(Numero(false, 2, QStringLiteral("%")))
    , grSubstituicao(new QGroupBox(QStringLiteral("Funcionário substituído:")))
    , edObservacao(new TkvMemo)
{
    setObjectName(QStringLiteral("FSRO_SAFE_Cadastro"));
    setWindowTitle(QStringLiteral("Solicitação de Alteração de Funcionário"));
    // Covers the five controls made by Lista; it runs before the employee's change signal is
    // connected at the end, so opening the lists can't trigger the copy.
    for (TkvComboBoxLookup *LpLookup : {edFuncionario, edMotivo, edPropCCusto, edPropFuncao, edPropEscala})
        AbreLookup(LpLookup, poDono);
    edVigencia->Validador().SetPodeVazio(false);
    edObservacao->setFixedHeight(54);
    edObservacao->Validador().SetPodeVazio(true);
    grDados->setObjectName(QStringLiteral("grDados"));
    grAtual->setObjectName(QStringLiteral("grAtual"));
    grProposta->setObjectName(QStringLiteral("grProposta"));
    grSubstituicao->setObjectName(QStringLiteral("grSubstituicao"));

    auto *LpDados = new QVBoxLayout(grDados);
    LpDados->setContentsMargins(0, 0, 0, 0);
    auto *LpTopo = new QWidget;
    LpDados->addWidget(LpTopo);
    // Each entry gives the label, the control, its object name and its field. A lookup names a
    // second field for the description beside the key, as with IDFUNCIONARIO and NOMEFUNCIONARIO.
    kvAdicionaItensCadastro(this, NovoLayoutItens(LpTopo),
                            {{QStringLiteral("Funcionário:"), edFuncionario, "edFuncionario", "IDFUNCIONARIO", "NOMEFUNCIONARIO"},
                             {QStringLiteral("Vigência:"), edVigencia, "edVigencia", "DTAGENDADA"},
                             {QStringLiteral("Motivo da Alteração:"), edMotivo, "edMotivo", "IDSAFEMOTIVO", "MOTIVO"}});
    // Equal stretch factors keep the two situations the same width, so their rows can be compared
    // side by side.
    auto *LpLado = new QHBoxLayout;
    LpLado->addWidget(grAtual, 1);
    LpLado->addWidget(grProposta, 1);
    LpDados->addLayout(LpLado);
    // This side binds the descriptions directly, such as ATUAL_CCUSTO, because nothing is chosen
    // here and no key is needed.
    kvAdicionaItensCadastro(this, NovoLayoutItens(grAtual),
                            {{QStringLiteral("Centro de custo:"), edAtualCCusto, "edAtualCCusto", "ATUAL_CCUSTO"},
                             {QStringLiteral("Função:"), edAtualFuncao, "edAtualFuncao", "ATUAL_FUNCAO"},
                             {QStringLiteral("Salário:"), edAtualSalario, "edAtualSalario", "ATUAL_SALARIO"},
                             {QStringLiteral("Escala:"), edAtualEscala, "edAtualEscala", "ATUAL_ESCALA"},
                             {QStringLiteral("Horário de:"), edAtualHoraIni, "edAtualHoraIni", "V_ATUAL_HORAINI"},
                             {QStringLiteral("até:"), edAtualHoraFim, "edAtualHoraFim", "V_ATUAL_HORAFIM"},
                             {QStringLiteral("% Periculosidade:"), edAtualPericul, "edAtualPericul", "ATUAL_PERCPERIC"},
                             {QStringLiteral("% Insalubridade:"), edAtualInsalub, "edAtualInsalub", "ATUAL_PERCINSALUB"}});
    kvAdicionaItensCadastro(this, NovoLayoutItens(grProposta),
                            {{QStringLiteral("Centro de custo:"), edPropCCusto, "edPropCCusto", "PROPO_IDCCUSTO", "PROPO_CCUSTO"},
                             {QStringLiteral("Função:"), edPropFuncao, "edPropFuncao", "PROPO_IDFUNCAO", "PROPO_FUNCAO"},
                             {QStringLiteral("Escala:"), edPropEscala, "edPropEscala", "PROPO_IDESCALA", "PROPO_ESCALA"},
                             {QStringLiteral("Horário de:"), edPropHoraIni, "edPropHoraIni", "V_PROPO_HORAINI"},
                             {QStringLiteral("até:"), edPropHoraFim, "edPropHoraFim", "V_PROPO_HORAFIM"},
                             {QStringLiteral("Salário:"), edPropSalario, "edPropSalario", "PROPO_SALARIO"},
                             {QStringLiteral("% Reajuste:"), edPropReajuste, "edPropReajuste", "PROPO_PERCREAJUSTE"},
                             {QStringLiteral("% Periculosidade:"), edPropPericul, "edPropPericul", "PROPO_PERCPERIC"},
                             {QStringLiteral("% Insalubridade:"), edPropInsalub, "edPropInsalub", "PROPO_PERCINSALUB"}});
    // These three boxes have no member of their own; other code can reach them through the object
    // name given here.
    kvAdicionaItensCadastro(this, NovoLayoutItens(grSubstituicao),
                            {{QStringLiteral("Funcionário substituído:"), SoLeitura(), "edFuncionarioSub", "NOMEFUNCIONARIOSUB"},
                             {QStringLiteral("SAFE Casada:"), SoLeitura(), "edSAFESub", "IDSAFESUB"},
                             {QStringLiteral("Justificativa da alteração:"), SoLeitura(), "edMotivoSub", "MOTIVOSUB"}});
    LpDados->addWidget(grSubstituicao);
    grSubstituicao->hide();
    auto *LpNotas = new QWidget;
    LpDados->addWidget(LpNotas);
    kvAdicionaItensCadastro(this, NovoLayoutItens(LpNotas),
                            {{QStringLiteral("Observações:"), edObservacao, "edObservacao", "OBSERVACAO"}});
    LayoutCadastro()->addWidget(grDados);
    // Disabling the group disables every control inside it. AjustaModo repeats this each time the
    // form is prepared.
    grAtual->setEnabled(false);
    // Connected last, once all the controls exist and are bound.
    connect(edFuncionario, &TkvComboBoxLookupComum::ValorMudou, this, &TFSRO_SAFE_Cadastro::FuncionarioMudou);
}

// Hiding this one group hides the whole request and leaves its room to the report preview; outside
// an analysis the base form shows it again.
QList<QWidget *> TFSRO_SAFE_Cadastro::DadosOcultosNaAnalise() const { return {grDados}; }

// Runs at the end of the base form's visibility changes, so the hiding done here is what remains.
void TFSRO_SAFE_Cadastro::AjustaModo()
{
    grAtual->setEnabled(false);
    grSubstituicao->hide();
    // The zero timer postpones the drop-down until control returns to the event loop, after the
    // current preparation has finished. Passing edPropCCusto as context cancels the call if the
    // control is destroyed first.
    if (TipoAcao() == tacIncluir && Modo() == TdmSRO_Solicitacao::TModo::Normal)
        QTimer::singleShot(0, edPropCCusto, [this] { edPropCCusto->MostraLista(); });
}

// Copies only while a new request is being entered. On an existing one, the copy would replace the
// saved proposal with the employee's present data. A cleared lookup is ignored, so the values
// copied earlier stay.
void TFSRO_SAFE_Cadastro::FuncionarioMudou()
{
    auto *LpModulo = qobject_cast<TdmSRO_SAFE *>(Modulo());
    if (!LpModulo || edFuncionario->EditValue().isNull() || TipoAcao() != tacIncluir)
        return;
    // The values come from the row the lookup already holds, keyed by the same names, so the
    // module needs no second query for them.
    QVariantMap LaLinha;
    for (const char *LsColuna : CaColunasFuncionario)
        LaLinha.insert(QLatin1String(LsColuna), edFuncionario->conteudoVariant(QLatin1String(LsColuna)));
    LpModulo->CopiaFuncionario(LaLinha);
}

// The proposal's spin boxes always hold a number: what they must not lack is the field.
bool TFSRO_SAFE_Cadastro::ValidaCampos()
{
    bool LbValido = TFSRO_Solicitacao_Cadastro::ValidaCampos();
    // ExigeCampos stands to the left of && so that it runs even when the base check has failed.
    // With an invalid date and no salary, for example, the user gets both messages at once. Only
    // inclusion demands these four fields.
    if (TipoAcao() == tacIncluir)
        LbValido = ExigeCampos({{"PROPO_SALARIO", "Salário"}, {"PROPO_PERCREAJUSTE", "% Reajuste"},
                                {"PROPO_PERCPERIC", "% Periculosidade"}, {"PROPO_PERCINSALUB", "% Insalubridade"}})
                   && LbValido;
    return LbValido;
}
