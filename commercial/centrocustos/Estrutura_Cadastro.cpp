/*
 * Edits one node: its description and its parent, with the classification shown but not editable.
 * The constructor builds the fields and ties them to their columns; PreparaCampos then fills the
 * parent list from the module that owns the data, as the choices depend on its hierarchy and on
 * the node being edited.
 */
#include "Estrutura_Cadastro.h"

#include "Estrutura.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>

TFCTCL_Estrutura_Cadastro::TFCTCL_Estrutura_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edClassificacao(kvEmpresaControles::Texto("edClassificacao", 0, true))
    , edDescricao(kvEmpresaControles::Texto("edDescricao", 100, false))
    , edPai(new TkvComboBoxLookup)
{
    setObjectName(QStringLiteral("FCTCL_Estrutura_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Hierarquia"));
    edPai->setObjectName(QStringLiteral("edPai"));
    // An empty parent is valid: it is a node at the top of the tree.
    edPai->Validador().SetPodeVazio(true);
    edPai->setMinimumWidth(360);
    edClassificacao->setReadOnly(true);
    edClassificacao->setFocusPolicy(Qt::NoFocus);
    edClassificacao->setFixedWidth(140);
    edDescricao->setMinimumWidth(360);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Classificação:"), edClassificacao);
    AdicionaItem(LpItens, QStringLiteral("Descrição:"), edDescricao);
    AdicionaItem(LpItens, QStringLiteral("Nível anterior:"), edPai, true);
    dsEdicao->Liga(edClassificacao, QStringLiteral("CODCLASSIFICACAO"));
    dsEdicao->Liga(edDescricao, QStringLiteral("DESCHIERARQUIAESTR"));
    dsEdicao->Liga(edPai, QStringLiteral("IDHIERARQUIAESTRPAI"));
}

void TFCTCL_Estrutura_Cadastro::PreparaCampos()
{
    // Without a structure module the hierarchy is 0, the same value the module holds before one is
    // chosen.
    auto *LpModulo = qobject_cast<TdmCTCL_Estrutura *>(Dados() ? Dados()->Objeto() : nullptr);
    const int LiHierarquia = LpModulo ? LpModulo->IDHierarquia() : 0;
    // A node is never offered as a parent of itself or of a node above it.
    const QVariant LvNo = LpModulo && TipoAcao() != tacIncluir ? LpModulo->NoAtual() : QVariant();
    // An insert has no node to exclude, so -1 stands in for its id.
    const qint64 LiNo = LvNo.isNull() ? -1 : LvNo.toLongLong();
    // The NOT EXISTS drops the edited node and its descendants, which would otherwise close a
    // cycle. Editing 1.2 hides 1.2 and 1.2.1, while 1.20 stays on offer because the pattern is
    // 1.2.% with the dot included.
    edPai->SetSQLText(QStringLiteral("SELECT h.IdHierarquiaEstr AS Codigo, h.CodClassificacao || ' ' || h.DescHierarquiaEstr"
                                     " AS Descricao FROM vw_cct_hierarquiaestr h WHERE h.IdHierarquia = %1"
                                     " AND NOT EXISTS (SELECT 1 FROM vw_cct_hierarquiaestr s WHERE s.IdHierarquiaEstr = %2"
                                     " AND (h.CodClassificacao = s.CodClassificacao OR h.CodClassificacao LIKE s.CodClassificacao || '.%'))"
                                     " ORDER BY h.CodClassificacao")
                          .arg(LiHierarquia)
                          .arg(LiNo));
    AbreLookup(edPai, LpModulo);
    edPai->ReabrirAoUsar();
    edPai->Abrir(kvfaAbrir);
}
