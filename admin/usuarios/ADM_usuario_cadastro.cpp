/*
 * Edits one user or group, with each control bound to a field of the row being edited. The
 * constructor binds the controls, gives the lookups their session and opens their lists, then lays
 * out the form. The type chosen in edTipo drives the rest: AjustaTipo shows or hides the personal
 * data and makes it required or optional, both when the form is prepared and when the type
 * changes. On insertion, typing the name also proposes the logon name.
 */
#include "ADM_usuario_cadastro.h"

#include "ADM_Usuario.h"
#include "KOVALookupComboBox.h"
#include "kvControladorPesquisa.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvNomeLogon.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>

TFADM_usuario_cadastro::TFADM_usuario_cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodUsuario(new TkvTextEdit)
    , edNome(new TkvEditNomeDB)
    , grpIdentificacao(new QGroupBox(QStringLiteral("Identificação")))
    , edNomeLogon(new TkvTextEdit)
    , edApelido(new TkvTextEdit)
    , edSituacao(new TkvComboBoxLookupConstante)
    , edDHCadastro(new TkvTextEdit)
    , grpDetalhes(new QGroupBox(QStringLiteral("Detalhes")))
    , edDepto(new TkvComboBoxLookupTabela)
    , edFuncao(new TkvTextEdit)
    , edEmail(new TkvTextEdit)
    , edTipo(new TkvComboBoxLookupConstante)
    , edConexoes(new QSpinBox)
{
    setObjectName(QStringLiteral("FADM_usuario_cadastro"));
    grpIdentificacao->setObjectName(QStringLiteral("grpIdentificacao"));
    grpDetalhes->setObjectName(QStringLiteral("grpDetalhes"));
    // Each row pairs a control with its object name and field. The last text is filled only for
    // the lookups, which keep a code in one field and its description in another, as CODDEPTO and
    // DEPTO.
    const struct {
        QWidget *pControle;
        const char *sNome, *sCampo, *sMostra;
    } CControles[] = {
        {edCodUsuario, "edCodUsuario", "CODUSUARIO", ""}, {edNome, "edNome", "NOME", ""},
        {edNomeLogon, "edNomeLogon", "NOMELOGON", ""},    {edApelido, "edApelido", "APELIDO", ""},
        {edSituacao, "edSituacao", "CONSSITUACAO", "SITUACAO"}, {edDHCadastro, "edDHCadastro", "DHCADASTRO", ""},
        {edDepto, "edDepto", "CODDEPTO", "DEPTO"},        {edFuncao, "edFuncao", "FUNCAO", ""},
        {edEmail, "edEmail", "EMAIL", ""},                {edTipo, "edTipo", "CONSGRUPO", "TIPOGRUPO"},
        {edConexoes, "edConexoes", "CONEXOESPERMITIDAS", ""},
    };
    for (const auto &LControle : CControles) {
        LControle.pControle->setObjectName(QLatin1String(LControle.sNome));
        dsEdicao->Liga(LControle.pControle, QLatin1String(LControle.sCampo), QLatin1String(LControle.sMostra));
    }
    // The user cannot type in these two, so they must be allowed to stay empty or the form could
    // never be accepted without them; NoFocus also keeps them out of the Tab order.
    for (TkvTextEdit *LpEdit : {edCodUsuario, edDHCadastro}) {
        LpEdit->setReadOnly(true);
        LpEdit->setFocusPolicy(Qt::NoFocus);
        LpEdit->Validador().SetPodeVazio(true);
        LpEdit->setFixedWidth(150);
    }
    edNome->setMaxLength(100);
    edNome->setMinimumWidth(360);
    edNomeLogon->setMaxLength(63);
    edApelido->setMaxLength(30);
    edFuncao->setMaxLength(60);
    edEmail->setMaxLength(200);
    // The spin box clamps to this range: a stored 0 would show as 1 and an 8 as 5.
    edConexoes->setRange(1, 5);
    for (TkvComboBoxLookupConstante *LpConstante : {edSituacao, edTipo})
        LpConstante->SetConstanteView(QStringLiteral("GLB_CONSTANTE"));
    // Group 4 is also the one the list's situation filter reads, so both offer the same codes.
    edSituacao->SetConstanteGrupo(4);
    edTipo->SetConstanteGrupo(69);
    // The condition is SQL text applied to the list of types; 82 is CiGrupoSistema, so that kind
    // cannot be picked here.
    edTipo->SetExpressaoLimitador(QStringLiteral("codconstante<>82"));
    edDepto->SetViewFonte(QStringLiteral("vw_glb_depto"));
    edDepto->SetViewCampoCodigo(QStringLiteral("CodDepto"));
    edDepto->SetViewCampoDescricao(QStringLiteral("Apelido"));
    // The session comes from the dataset being edited, and must be set before the lists are opened
    // below.
    if (auto *LpDados = dynamic_cast<IkvControladorPesquisa *>(poDono); LpDados && LpDados->DataSetEdit())
        for (TkvComboBoxLookupComum *LpLookup : std::initializer_list<TkvComboBoxLookupComum *>{edSituacao, edTipo, edDepto})
            LpLookup->SetSessaoORCL(LpDados->DataSetEdit()->Session());
    // The lists before the row is shown: a value shows its text only once its list is read.
    for (TkvComboBoxLookupComum *LpLookup : std::initializer_list<TkvComboBoxLookupComum *>{edSituacao, edTipo, edDepto})
        LpLookup->Abrir(kvfaAbrir);

    // These items apply to users and groups alike. What only a person has goes into the two boxes
    // further down, so that AjustaTipo can hide it box by box.
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Código:"), edCodUsuario);
    AdicionaItem(LpItens, QStringLiteral("Tipo do usuário:"), edTipo);
    AdicionaItem(LpItens, QStringLiteral("Nome completo:"), edNome);
    AdicionaItem(LpItens, QStringLiteral("Situação:"), edSituacao);
    AdicionaItem(LpItens, QStringLiteral("Cadastrado em:"), edDHCadastro);
    AdicionaItem(LpItens, QStringLiteral("Conexões simultâneas:"), edConexoes);
    LayoutCadastro()->addWidget(grpIdentificacao);
    LayoutCadastro()->addWidget(grpDetalhes);
    QFormLayout *LpIdentificacao = NovoLayoutItens(grpIdentificacao);
    AdicionaItem(LpIdentificacao, QStringLiteral("Nome de logon:"), edNomeLogon);
    AdicionaItem(LpIdentificacao, QStringLiteral("Apelido:"), edApelido);
    QFormLayout *LpDetalhes = NovoLayoutItens(grpDetalhes);
    AdicionaItem(LpDetalhes, QStringLiteral("Departamento:"), edDepto);
    AdicionaItem(LpDetalhes, QStringLiteral("Função:"), edFuncao);
    AdicionaItem(LpDetalhes, QStringLiteral("Email:"), edEmail);

    connect(edTipo, &TkvComboBoxLookupComum::ValorMudou, this, &TFADM_usuario_cadastro::AjustaTipo);
    // Only what the user types proposes a name: loading the row resets isModified. The edit's
    // own binding has written the name by then (it was connected first).
    connect(edNome, &QLineEdit::textChanged, this, [this](const QString &psNome) {
        // Each keystroke rebuilds the logon name from the whole name, replacing what the field
        // held. Emptying the name leaves the last proposal in place, and changing an existing user
        // never touches the logon name this way.
        if (TipoAcao() == tacIncluir && edNome->isModified() && !psNome.trimmed().isEmpty())
            edNomeLogon->setText(TkvNomeLogon::Propoe(psNome.toUpper()));
    });
}

void TFADM_usuario_cadastro::_preparaTela()
{
    // Applied after the base has prepared the form, because AjustaTipo reads the current value of
    // edTipo; this covers an opening in which the type does not change and so gives no signal.
    T_FormCadastro::_preparaTela();
    AjustaTipo();
}

// Kind 81 shows both boxes and requires logon name, nickname, function, email and department. With
// another kind, such as 83, or none chosen, the boxes are hidden and those fields become optional;
// left required, they would block the form over fields the user cannot see. Values already typed
// are not cleared.
void TFADM_usuario_cadastro::AjustaTipo()
{
    const bool LbPessoa = edTipo->ValorInteiro() == TdmADM_Usuario::CiUsuario;
    grpIdentificacao->setVisible(LbPessoa);
    grpDetalhes->setVisible(LbPessoa);
    for (TkvTextEdit *LpEdit : {edNomeLogon, edApelido, edFuncao, edEmail})
        LpEdit->Validador().SetPodeVazio(!LbPessoa);
    edDepto->Validador().SetPodeVazio(!LbPessoa);
}
