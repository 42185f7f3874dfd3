/*
 * Builds the edit forms for one row of a user's details. Each constructor makes its lookups, sets
 * their source and hands them to AdicionaLookup, which names, places, binds and opens them, so a
 * form is complete once constructed. Key lookups gather in FaChaves during construction, and
 * _preparaTela later locks or frees them by the action under way. The owner is expected to be the
 * TdmADM_Usuario: its session feeds the lists and its detail datasets tell them what is already
 * taken.
 */
#include "ADM_usuario_cadastroDetalhes.h"

#include "ADM_Usuario.h"
#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"

#include <QDoubleSpinBox>
#include <QFormLayout>

// The cast gives null when the owner is missing or of another class. It is done here, in the base,
// so that the derived constructors can already ask Modulo() for their detail dataset.
TFADM_usuario_cadastroDetalhe::TFADM_usuario_cadastroDetalhe(QObject *poDono)
    : T_FormCadastro(poDono)
    , FpModulo(qobject_cast<TdmADM_Usuario *>(poDono))
{
}

TdmADM_Usuario *TFADM_usuario_cadastroDetalhe::Modulo() const { return FpModulo; }

// Session and repetition are set before the list is opened at the end, so a source such as a view
// or SQL text must be set on the lookup before it is passed in.
void TFADM_usuario_cadastroDetalhe::AdicionaLookup(TkvComboBoxLookupComum *poLookup, const char *psNome,
                                                   const QString &psCaption, const char *psCampo, const char *psMostra,
                                                   TkvOracleDataSet *poRepeticao, bool pbChave)
{
    poLookup->setObjectName(QLatin1String(psNome));
    poLookup->setMinimumWidth(320);
    if (Modulo())
        poLookup->SetSessaoORCL(Modulo()->QPesquisa->Session());
    // With no dataset the list stays whole: the Alçadas form passes null for both its lookups, and
    // its other values are not held back here.
    if (poRepeticao)
        poLookup->SetGridRepeticao(poRepeticao, QLatin1String(psCampo));
    AdicionaItem(NovoLayoutItens(), psCaption, poLookup);
    dsEdicao->Liga(poLookup, QLatin1String(psCampo), QLatin1String(psMostra));
    // The list before the row is shown: a value shows its text only once its list is read.
    poLookup->Abrir(kvfaAbrir);
    // Only noted here: whether a key is locked depends on the action, which _preparaTela looks at.
    if (pbChave)
        FaChaves << poLookup;
}

// Callers wrap their query as SELECT * FROM (...) q. The inner WHERE and ORDER BY stay closed
// inside the parentheses, and the outer statement ends free for a condition of its own.
TkvComboBoxLookup *TFADM_usuario_cadastroDetalhe::LookupSQL(const QString &psSQL)
{
    auto *LpLookup = new TkvComboBoxLookup;
    LpLookup->SetSQLText(psSQL);
    return LpLookup;
}

// The state is set both ways on each call, so a form prepared for a change and then for an insert
// gets its keys unlocked again.
void TFADM_usuario_cadastroDetalhe::_preparaTela()
{
    T_FormCadastro::_preparaTela();
    for (TkvComboBoxLookupComum *LpChave : FaChaves)
        LpChave->SetSomenteLeitura(TipoAcao() != tacIncluir);
}

// The code comes out twice, as Codigo and as CodGrupo, the name of the bound field. The other SQL
// lists that have a repetition dataset do the same; the expense group list, which has none, does
// not.
TFADM_usuario_cadastroGrupo::TFADM_usuario_cadastroGrupo(QObject *poDono) : TFADM_usuario_cadastroDetalhe(poDono)
{
    setObjectName(QStringLiteral("FADM_usuario_cadastroGrupo"));
    // Active groups; the maker's group -2 only reaches its administrators through the view.
    AdicionaLookup(LookupSQL(QStringLiteral("SELECT * FROM (SELECT c.CodUsuario AS Codigo, c.ApelidoCompleto AS Descricao, "
                                            "c.CodUsuario AS CodGrupo FROM vw_glb_usuario c WHERE c.consGrupo IN (82, 83) "
                                            "AND c.consSituacao = 31 ORDER BY c.ApelidoCompleto) q")),
                   "edGrupo", QStringLiteral("Grupo:"), "CODGRUPO", "DESCRICAO", Modulo() ? Modulo()->QGrupos : nullptr,
                   true);
}

TFADM_usuario_cadastroEmpresa::TFADM_usuario_cadastroEmpresa(QObject *poDono) : TFADM_usuario_cadastroDetalhe(poDono)
{
    setObjectName(QStringLiteral("FADM_usuario_cadastroEmpresa"));
    // Scope and situation are passed empty, while the Alçadas form asks for esAtivas.
    auto *LpEmpresa = new TkvDBComboBoxLookupEmpresa;
    LpEmpresa->SetEscopo({});
    LpEmpresa->SetSituacao({});
    AdicionaLookup(LpEmpresa, "edEmpresa", QStringLiteral("Empresa:"), "CODEMPRESA", "EMPRESA",
                   Modulo() ? Modulo()->QEmpresas : nullptr, true);
}

TFADM_usuario_cadastroLocal::TFADM_usuario_cadastroLocal(QObject *poDono) : TFADM_usuario_cadastroDetalhe(poDono)
{
    setObjectName(QStringLiteral("FADM_usuario_cadastroLocal"));
    // The view and its two columns have to be named before AdicionaLookup, since that call opens
    // the list.
    auto *LpLocal = new TkvComboBoxLookupTabela;
    LpLocal->SetViewFonte(QStringLiteral("vw_cpro_localestoque"));
    LpLocal->SetViewCampoCodigo(QStringLiteral("CodLocalEstoque"));
    LpLocal->SetViewCampoDescricao(QStringLiteral("v_Apelido"));
    AdicionaLookup(LpLocal, "edLocal", QStringLiteral("Local de estoque:"), "CODLOCALESTOQUE", "LOCALESTOQUE",
                   Modulo() ? Modulo()->QLocais : nullptr, true);
}

TFADM_usuario_cadastroOperacao::TFADM_usuario_cadastroOperacao(QObject *poDono) : TFADM_usuario_cadastroDetalhe(poDono)
{
    setObjectName(QStringLiteral("FADM_usuario_cadastroOperacao"));
    auto *LpOperacao = new TkvComboBoxLookupTabela;
    LpOperacao->SetViewFonte(QStringLiteral("vw_cpro_operacao"));
    LpOperacao->SetViewCampoCodigo(QStringLiteral("CodOperacao"));
    LpOperacao->SetViewCampoDescricao(QStringLiteral("DescrOperacao"));
    AdicionaLookup(LpOperacao, "edOperacao", QStringLiteral("Operação:"), "CODOPERACAO", "OPERACAO",
                   Modulo() ? Modulo()->QOperacoes : nullptr, true);
}

TFADM_usuario_cadastroHierarquia::TFADM_usuario_cadastroHierarquia(QObject *poDono)
    : TFADM_usuario_cadastroDetalhe(poDono)
{
    setObjectName(QStringLiteral("FADM_usuario_cadastroHierarquia"));
    AdicionaLookup(LookupSQL(QStringLiteral("SELECT * FROM (SELECT c.IDHierarquiaEstr AS Codigo, "
                                            "c.CodClassificacao || ' ' || c.DescHierarquiaEstr AS Descricao, "
                                            "c.IDHierarquiaEstr FROM vw_cct_hierarquiaestr c ORDER BY c.CodClassificacao) q")),
                   "edHierarquia", QStringLiteral("Hierarquia:"), "IDHIERARQUIAESTR", "DESCHIERARQUIAESTR",
                   Modulo() ? Modulo()->QHierarquia : nullptr, true);
    // One row per check box: object name, bound field, caption. Captions hold accents and are read
    // as UTF-8 below; names and fields are plain ASCII, so QLatin1String is enough. A new flag
    // needs only a new row here.
    const struct {
        const char *sNome, *sCampo, *sCaption;
    } CFlags[] = {{"ckFinanceiro", "CONSFINANCEIRO", "Financeiro"},
                  {"ckFinanceiroLib", "CONSFINANCEIROLIB", "Financeiro - Liberações"},
                  {"ckOperacional", "CONSOPERACIONAL", "Operacional"},
                  {"ckOperacionalLib", "CONSOPERACIONALLIB", "Operacional - Liberações"},
                  {"ckRelGerencial", "CONSRELGERENCIAL", "Relatórios gerenciais"}};
    // Created once, outside the loop, so that the flags share one layout, whereas each lookup gets
    // its own.
    QFormLayout *LpItens = NovoLayoutItens();
    for (const auto &LFlag : CFlags) {
        auto *LpCheck = new TkvCheckBox;
        LpCheck->setObjectName(QLatin1String(LFlag.sNome));
        AdicionaItem(LpItens, QString::fromUtf8(LFlag.sCaption), LpCheck);
        dsEdicao->Liga(LpCheck, QLatin1String(LFlag.sCampo));
    }
}

TFADM_usuario_cadastroAlcadas::TFADM_usuario_cadastroAlcadas(QObject *poDono)
    : TFADM_usuario_cadastroDetalhe(poDono)
    , edPerPermitido(new QDoubleSpinBox)
{
    setObjectName(QStringLiteral("FADM_usuario_cadastroAlcadas"));
    auto *LpEmpresa = new TkvDBComboBoxLookupEmpresa;
    LpEmpresa->SetEscopo({});
    LpEmpresa->SetSituacao(TkvEmpresaSituacao{esAtivas});
    AdicionaLookup(LpEmpresa, "edEmpresa", QStringLiteral("Empresa:"), "CODEMPRESA", "V_EMPRESA", nullptr, true);
    AdicionaLookup(LookupSQL(QStringLiteral("SELECT * FROM (SELECT c.CodGrupo AS Codigo, c.NomeGrupo AS Descricao "
                                            "FROM vw_fin_orcamentogrupo c ORDER BY c.NomeGrupo) q")),
                   "edGrupo", QStringLiteral("Grupo de despesas:"), "CODGRUPO", "V_GRUPO", nullptr, true);
    edPerPermitido->setObjectName(QStringLiteral("edPerPermitido"));
    // The spin box rounds to these four decimals and keeps the value within the range: 12.34567
    // becomes 12.3457, and 120 set from code becomes 100.
    edPerPermitido->setDecimals(4);
    edPerPermitido->setRange(0, 100);
    edPerPermitido->setSuffix(QStringLiteral(" %"));
    AdicionaItem(NovoLayoutItens(), QStringLiteral("Percentual permitido:"), edPerPermitido);
    dsEdicao->Liga(edPerPermitido, QStringLiteral("PER_PERMITIDO"));
}

// The reverse of the Grupo form: here a group receives a user. The list takes active persons (81)
// with a code above zero, so reserved codes of zero or below are not offered.
TFADM_usuario_cadastroUsuarioGrupo::TFADM_usuario_cadastroUsuarioGrupo(QObject *poDono)
    : TFADM_usuario_cadastroDetalhe(poDono)
{
    setObjectName(QStringLiteral("FADM_usuario_cadastroUsuarioGrupo"));
    AdicionaLookup(LookupSQL(QStringLiteral("SELECT * FROM (SELECT c.CodUsuario AS Codigo, c.ApelidoCompleto AS Descricao, "
                                            "c.CodUsuario FROM vw_glb_usuario c WHERE c.consGrupo = 81 "
                                            "AND c.consSituacao = 31 AND c.CodUsuario > 0 ORDER BY c.ApelidoCompleto) q")),
                   "edUsuario", QStringLiteral("Usuário:"), "CODUSUARIO", "USUARIO",
                   Modulo() ? Modulo()->QUsuariosGrupo : nullptr, true);
}
