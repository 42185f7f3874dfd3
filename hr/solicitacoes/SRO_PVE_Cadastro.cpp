/*
 * Builds the vacancy form and decides which parts of it can be seen, filled in and left empty. The
 * controls are bound to the fields of the module's request, so the post copied by
 * TdmSRO_PVE::PreencheFuncionario appears in them without further code. The chosen reason drives
 * MotivoMudou, which switches between a replacement and a vacancy described by hand; AjustaModo
 * applies that first and then the restrictions of recording a hire. ValidaCampos adds the checks
 * that the controls' own validators do not cover.
 */
#include "SRO_PVE_Cadastro.h"

#include "SRO_PVE.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// Empty is accepted because the user cannot fill these in: a refusal would block the save with no
// way to correct it.
TkvTextEdit *SoLeitura()
{
    auto *LpEdit = new TkvTextEdit;
    LpEdit->setReadOnly(true);
    LpEdit->Validador().SetPodeVazio(true);
    return LpEdit;
}

// The callers in this form all keep the default, so salary, additions and percentages are shown
// with two decimals but cannot be typed.
TkvCurrencyEditDB *Valor(bool pbSoLeitura = true)
{
    auto *LpValor = new TkvCurrencyEditDB;
    LpValor->setDecimals(2);
    LpValor->setMaximum(9999999.99);
    LpValor->setReadOnly(pbSoLeitura);
    return LpValor;
}

// Prepares the lookup without opening it; the constructor does that for all of them through
// AbreLookup. An optional lookup can still become required later, as MotivoMudou and AjustaModo do
// by setting the validator again.
TkvComboBoxLookup *Lista(const QString &psSQL, bool pbObrigatorio)
{
    auto *LpLookup = new TkvComboBoxLookup;
    LpLookup->SetSQLText(psSQL);
    LpLookup->Validador().SetPodeVazio(!pbObrigatorio);
    LpLookup->setMinimumWidth(300);
    return LpLookup;
}

// The employees of the companies released to the user: anyone may be replaced, only an active
// one is hired.
const QString CsFuncionarios = QStringLiteral(
    "SELECT f.CodFuncionario AS Codigo, f.v_Nome AS \"MOST_Nome\", f.v_RE AS \"CODI_RE\", f.Empresa AS \"EMPR_Empresa\","
    " f.v_Situacao AS \"SITU_Situação\" FROM vwu_rhu_funcionario f %1 ORDER BY 2");

}  // namespace

// The reason's query brings FuncSubst along because Substituicao reads it from the chosen row;
// dropping the column breaks the replacement logic. CsFuncionarios serves both employee lookups:
// %1 becomes empty for the one replaced and the ConsSituacao = 90 condition for the one hired. The
// cost centres are limited to the companies released to the user, except for an administrator. The
// hired employee starts as optional, since he is asked for only when a hire is recorded.
TFSRO_PVE_Cadastro::TFSRO_PVE_Cadastro(QObject *poDono)
    : TFSRO_Solicitacao_Cadastro(poDono, QStringLiteral("Aprovação"))
    , grCabecalho(new QGroupBox)
    , edIDPVE(SoLeitura())
    , edDHPVE(SoLeitura())
    , edStatus(SoLeitura())
    , edDHStatus(SoLeitura())
    , grMotivo(new QGroupBox)
    , edMotivo(Lista(QStringLiteral("SELECT m.IdPVEMotivo AS Codigo, m.DescPVEMotivo AS \"MOST_Motivo\", m.ConsFuncSubst AS FuncSubst"
                                    "  FROM rhu_pvemotivo m WHERE m.ConsAtivo = 1 AND m.ConsPodeManual = 1 ORDER BY 2"),
                     true))
    , edFuncionarioSub(Lista(CsFuncionarios.arg(QString()), true))
    , grCCusto(new QGroupBox(QStringLiteral("Dados do centro de custo")))
    , edCCusto(Lista(QStringLiteral("SELECT c.CodCCusto AS Codigo, c.DescrCCusto AS \"MOST_Centro de custo\","
                                    " c.Empresa AS \"EMPR_Empresa\", c.CidadeUF AS EndOperacional"
                                    "  FROM vw_cct_ccusto c WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(c.CodEmpresa)"
                                    " ORDER BY 2"),
                     true))
    , edCCustoTexto(SoLeitura())
    , edLocalizacao(SoLeitura())
    , grVaga(new QGroupBox(QStringLiteral("Informações da vaga")))
    , edFuncao(Lista(QStringLiteral("SELECT f.CodFuncao AS Codigo, f.DescFuncao AS \"MOST_Função\" FROM vw_rhu_funcao f"
                                    " WHERE f.ConsAtivo = 1 ORDER BY 2"),
                     true))
    , edEscala(Lista(QStringLiteral("SELECT e.CodEscala AS Codigo, e.DescrEscala AS \"MOST_Escala\" FROM vw_rhu_escala e"
                                    " WHERE e.ConsAtivo = 1 ORDER BY 2"),
                     true))
    , edHoraIni(SoLeitura())
    , edHoraFim(SoLeitura())
    , edSalario(Valor())
    , edPericul(Valor())
    , edInsalub(Valor())
    , edGratificacao(Valor())
    , edAjudaCusto(Valor())
    , grContratado(new QGroupBox)
    , edFuncionario(Lista(CsFuncionarios.arg(QStringLiteral("WHERE f.ConsSituacao = 90")), false))
{
    setObjectName(QStringLiteral("FSRO_PVE_Cadastro"));
    setWindowTitle(QStringLiteral("Solicitação de Vaga"));
    // A lookup added to the form has to be included in this list too, or it is not opened here.
    for (TkvComboBoxLookup *LpLookup : {edMotivo, edFuncionarioSub, edCCusto, edFuncao, edEscala, edFuncionario})
        AbreLookup(LpLookup, poDono);
    grCabecalho->setObjectName(QStringLiteral("grCabecalho"));
    grMotivo->setObjectName(QStringLiteral("grMotivo"));
    grCCusto->setObjectName(QStringLiteral("grCCusto"));
    grVaga->setObjectName(QStringLiteral("grVaga"));
    grContratado->setObjectName(QStringLiteral("grContratado"));

    // Groups appear in the order of these calls. An item gives caption, control, object name and
    // bound field; a lookup also names the field holding its text, so IDCCUSTO keeps the code
    // while CCUSTO keeps the description.
    const auto LGrupo = [this](QGroupBox *poGrupo, std::initializer_list<TkvItemCadastro> paItens) {
        LayoutCadastro()->addWidget(poGrupo);
        kvAdicionaItensCadastro(this, NovoLayoutItens(poGrupo), paItens);
    };
    LGrupo(grCabecalho, {{QStringLiteral("PVE:"), edIDPVE, "edIDPVE", "IDPVE"},
                         {QStringLiteral("Cadastrado em:"), edDHPVE, "edDHPVE", "DHPVE"},
                         {QStringLiteral("Status atual:"), edStatus, "edStatus", "PVESTATUS"},
                         {QStringLiteral("Status atual em:"), edDHStatus, "edDHStatus", "DHSTATUS"}});
    LGrupo(grMotivo, {{QStringLiteral("Motivo:"), edMotivo, "edMotivo", "IDPVEMOTIVO", "MOTIVO"},
                      {QStringLiteral("Funcionário substituído:"), edFuncionarioSub, "edFuncionarioSub", "IDFUNCIONARIOSUB",
                       "NOMEFUNCIONARIOSUB"}});
    // Two controls share the caption "Centro de custo:": the lookup for a vacancy described by
    // hand and the plain text for a replacement. MotivoMudou shows one at a time, together with
    // its label.
    LGrupo(grCCusto, {{QStringLiteral("Centro de custo:"), edCCusto, "edCCusto", "IDCCUSTO", "CCUSTO"},
                      {QStringLiteral("Centro de custo:"), edCCustoTexto, "edCCustoTexto", "CCUSTO"},
                      {QStringLiteral("Localização:"), edLocalizacao, "edLocalizacao", "ENDOPERACIONAL"}});
    // The times are bound to the V_ texts, not to HORAINI and HORAFIM, which are the values saved.
    LGrupo(grVaga, {{QStringLiteral("Função:"), edFuncao, "edFuncao", "IDFUNCAO", "FUNCAO"},
                    {QStringLiteral("Escala:"), edEscala, "edEscala", "IDESCALA", "ESCALA"},
                    {QStringLiteral("Horário de:"), edHoraIni, "edHoraIni", "V_HORAINI"},
                    {QStringLiteral("até:"), edHoraFim, "edHoraFim", "V_HORAFIM"},
                    {QStringLiteral("Salário:"), edSalario, "edSalario", "SALARIO"},
                    {QStringLiteral("% Periculosidade:"), edPericul, "edPericul", "PERCPERICUL"},
                    {QStringLiteral("% Insalubridade:"), edInsalub, "edInsalub", "PERCINSALUB"},
                    {QStringLiteral("Gratificação:"), edGratificacao, "edGratificacao", "GRATIFICACAO"},
                    {QStringLiteral("Ajuda de custo:"), edAjudaCusto, "edAjudaCusto", "AJUDACUSTO"}});
    LGrupo(grContratado, {{QStringLiteral("Funcionário contratado:"), edFuncionario, "edFuncionario", "IDFUNCIONARIO",
                           "NOMEFUNCIONARIO"}});
    // Connected after the groups are built, because MotivoMudou searches their layouts for the
    // labels.
    connect(edMotivo, &TkvComboBoxLookupComum::ValorMudou, this, &TFSRO_PVE_Cadastro::MotivoMudou);
    // Only Normal mode copies the employee's post: when a hire is being recorded, a change of this
    // lookup must leave the request's data alone. PreencheFuncionario additionally requires an
    // insert.
    connect(edFuncionarioSub, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        if (auto *LpModulo = qobject_cast<TdmSRO_PVE *>(Modulo()); LpModulo && Modo() == TdmSRO_Solicitacao::TModo::Normal)
            LpModulo->PreencheFuncionario();
    });
}

// The header is left out of the list, so the request under analysis can still be identified.
QList<QWidget *> TFSRO_PVE_Cadastro::DadosOcultosNaAnalise() const { return {grMotivo, grCCusto, grVaga, grContratado}; }

// With no reason chosen the answer is false and the form behaves as for a vacancy described by
// hand. The cast only gets round the const of this method in order to call ConteudoInteger.
bool TFSRO_PVE_Cadastro::Substituicao() const
{
    return !edMotivo->EditValue().isNull() && const_cast<TkvComboBoxLookup *>(edMotivo)->ConteudoInteger(QStringLiteral("FUNCSUBST")) == 1;
}

// The reason decides between a replacement (the employee shown and required, the post his)
// and a post described by hand.
void TFSRO_PVE_Cadastro::MotivoMudou()
{
    // Two facts give three cases. Including with FUNCSUBST 1: the employee is shown, enabled and
    // required, and the other groups are locked. Including with another reason: he is hidden and
    // optional, and the groups open. Any other action or mode: he is shown but disabled and
    // optional, and the groups are locked.
    const bool LbSubstituicao = Substituicao();
    const bool LbInclui = TipoAcao() == tacIncluir && Modo() == TdmSRO_Solicitacao::TModo::Normal;
    // The caption is a separate widget of the form layout; hiding only the lookup would leave it
    // standing alone.
    if (QWidget *LpRotulo = grMotivo->layout() ? qobject_cast<QFormLayout *>(grMotivo->layout())->labelForField(edFuncionarioSub)
                                               : nullptr)
        LpRotulo->setVisible(LbSubstituicao || !LbInclui);
    edFuncionarioSub->setVisible(LbSubstituicao || !LbInclui);
    edFuncionarioSub->setEnabled(LbInclui && LbSubstituicao);
    // Required exactly when enabled, so a lookup that is hidden or locked cannot hold up the save.
    edFuncionarioSub->Validador().SetPodeVazio(!(LbInclui && LbSubstituicao));
    // In a replacement these data come from the employee's post, so they are locked against
    // typing.
    grCCusto->setEnabled(LbInclui && !LbSubstituicao);
    grVaga->setEnabled(LbInclui && !LbSubstituicao);
    auto *LpItens = qobject_cast<QFormLayout *>(grCCusto->layout());
    // The two visibilities are opposites, so one cost centre control is on screen whatever the
    // reason.
    for (auto [LpControle, LbVisivel] : {std::pair<QWidget *, bool>{edCCusto, !LbSubstituicao}, {edCCustoTexto, LbSubstituicao}}) {
        LpControle->setVisible(LbVisivel);
        if (QWidget *LpRotulo = LpItens ? LpItens->labelForField(LpControle) : nullptr)
            LpRotulo->setVisible(LbVisivel);
    }
    // Qt keeps a child that was disabled explicitly in that state when its parent is enabled, so
    // the location stays locked even when grCCusto opens.
    edLocalizacao->setEnabled(false);
}

// MotivoMudou goes first because it sets the same groups from the reason; the locks for recording
// a hire then have the last word. The reason's group is locked only here.
void TFSRO_PVE_Cadastro::AjustaModo()
{
    const bool LbContratacao = Modo() == TdmSRO_Solicitacao::TModo::Contratacao;
    MotivoMudou();
    grContratado->setVisible(LbContratacao);
    // Follows the group's visibility: required when shown, optional when hidden, so an ordinary
    // inclusion is not refused for lacking a hire.
    edFuncionario->Validador().SetPodeVazio(!LbContratacao);
    if (LbContratacao) {
        grMotivo->setEnabled(false);
        grCCusto->setEnabled(false);
        grVaga->setEnabled(false);
        setWindowTitle(QStringLiteral("Informação de contratação"));
    }
    if (TipoAcao() != tacIncluir)
        grCabecalho->setEnabled(true);
    // A request being included has no number, date or status yet, so the header would be empty.
    grCabecalho->setVisible(TipoAcao() != tacIncluir);
}

// The vacancy's data are required even while a replacement keeps them read-only: an inactive
// replaced employee leaves them empty.
bool TFSRO_PVE_Cadastro::ValidaCampos()
{
    // The base's result is kept and ExigeCampos stands on the left of &&, so it runs even when the
    // base has already failed: with the base false and the three fields filled, the result is
    // still false. The other order would skip the second check.
    bool LbValido = TFSRO_Solicitacao_Cadastro::ValidaCampos();
    if (TipoAcao() == tacIncluir && Modo() == TdmSRO_Solicitacao::TModo::Normal)
        LbValido = ExigeCampos({{"IDCCUSTO", "Centro de custo"}, {"IDFUNCAO", "Função"}, {"IDESCALA", "Escala"}}) && LbValido;
    return LbValido;
}
