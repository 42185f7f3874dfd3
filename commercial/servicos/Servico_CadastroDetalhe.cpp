/*
 * Two small forms that edit one row of a service type's details: a municipality's codes and the
 * ledger account of a billing event. Each constructor builds the controls and binds them to the
 * row through dsEdicao; PreparaCampos then opens the lookup, once the action and the data are
 * known. Both also fill the descriptive columns that the type's grids show, since a pending row
 * has not been read back from the database.
 */
#include "Servico_CadastroDetalhe.h"

#include "KOVALookupComboBox.h"
#include "kvControladorPesquisa.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>

TFCTCL_Servico_CadastroMunicipio::TFCTCL_Servico_CadastroMunicipio(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCidade(new TkvComboBoxLookup)
    , edItemLista(kvEmpresaControles::Texto("edItemLista", 20, true))
    , edCodCNAE(kvEmpresaControles::Texto("edCodCNAE", 20, true))
    , edCodTributacao(kvEmpresaControles::Texto("edCodTributacao", 30, true))
    , edTextoServicoNota(kvEmpresaControles::Texto("edTextoServicoNota", 2000, true))
{
    setObjectName(QStringLiteral("FCTCL_Servico_CadastroMunicipio"));
    edCidade->setObjectName(QStringLiteral("edCidade"));
    edCidade->setMinimumWidth(320);
    edTextoServicoNota->setMinimumWidth(420);
    // In a subquery: the repetition filter follows it.
    edCidade->SetSQLText(QStringLiteral("SELECT * FROM (SELECT c.CodEstadoCidade AS Codigo, c.CodEstadoCidade,"
                                        " c.Cidade || ' - ' || e.Sigla AS Descricao FROM vw_glb_estadocidade c"
                                        " JOIN vw_glb_estado e ON e.CodEstado = c.CodEstado ORDER BY 3) x"));
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Município:"), edCidade);
    AdicionaItem(LpItens, QStringLiteral("Item Lista:"), edItemLista);
    AdicionaItem(LpItens, QStringLiteral("CNAE:"), edCodCNAE);
    AdicionaItem(LpItens, QStringLiteral("Código de tributação:"), edCodTributacao);
    AdicionaItem(LpItens, QStringLiteral("Texto para Nota:"), edTextoServicoNota);
    // Two columns are bound: the city's code and MUNICIPIO, the name shown in the type's grid.
    dsEdicao->Liga(edCidade, QStringLiteral("CODESTADOCIDADE"), QStringLiteral("MUNICIPIO"));
    dsEdicao->Liga(edItemLista, QStringLiteral("ITEMLISTA"));
    dsEdicao->Liga(edCodCNAE, QStringLiteral("CODCNAE"));
    dsEdicao->Liga(edCodTributacao, QStringLiteral("CODTRIBUTACAO"));
    dsEdicao->Liga(edTextoServicoNota, QStringLiteral("TEXTOSERVICONOTA"));
}

// The city identifies the row, so it can be chosen only on inclusion; in the other actions it is
// locked and just its codes change. The repetition filter works on CODESTADOCIDADE, which is why
// the query also returns that column under its own name besides Codigo.
void TFCTCL_Servico_CadastroMunicipio::PreparaCampos()
{
    if (TipoAcao() == tacIncluir)
        edCidade->SetGridRepeticao(dsEdicao->DataSet(), QStringLiteral("CODESTADOCIDADE"));
    else
        edCidade->SetSomenteLeitura(true);
    // Opened last, so that the repetition filter is already set when the query runs.
    AbreLookup(edCidade, Dados() ? Dados()->Objeto() : nullptr);
}

// The event is fixed by the focused row and only shown; the account is the one thing to choose,
// and it may be left empty.
TFCTCL_Servico_CadastroConta::TFCTCL_Servico_CadastroConta(QObject *poDono)
    : T_FormCadastro(poDono)
    , edEvento(kvEmpresaControles::Texto("edEvento", 0, true))
    , edConta(new TkvComboBoxLookup)
{
    setObjectName(QStringLiteral("FCTCL_Servico_CadastroConta"));
    edEvento->setReadOnly(true);
    edEvento->setFocusPolicy(Qt::NoFocus);
    edConta->setObjectName(QStringLiteral("edConta"));
    edConta->setMinimumWidth(360);
    edConta->Validador().SetPodeVazio(true);
    edConta->SetSQLText(QStringLiteral("SELECT p.CodPlanoConta AS Codigo, p.CodResumido, p.DescrConta,"
                                       " p.CodResumido || ' - ' || p.DescrConta AS Descricao"
                                       " FROM vw_ctb_planoconta p WHERE p.CodResumido IS NOT NULL ORDER BY p.Estrutura"));
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Evento:"), edEvento);
    AdicionaItem(LpItens, QStringLiteral("Conta contábil:"), edConta);
    dsEdicao->Liga(edEvento, QStringLiteral("NOMETIPOCTB"));
    dsEdicao->Liga(edConta, QStringLiteral("CODPLANOCONTA"));
    // The grid shows the account's short code and name.
    connect(edConta, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        // Read at each change instead of being captured, because the constructor runs before the
        // form has its row.
        TkvOracleDataSet *LpDados = dsEdicao->DataSet();
        // Writes only to a row in edit. A value change in another state, such as while a row is
        // merely shown, must not touch the fields.
        if (!LpDados || LpDados->State() != dsEdit)
            return;
        // Clearing the account clears both texts too; otherwise the grid would go on showing the
        // previous account beside an empty code.
        const bool LbVazio = edConta->EditValue().isNull();
        LpDados->FieldByName(QStringLiteral("V_CODRESUMIDO"))
            .SetValue(LbVazio ? QVariant() : edConta->conteudoVariant(QStringLiteral("CODRESUMIDO")));
        LpDados->FieldByName(QStringLiteral("V_DESCRCONTA"))
            .SetValue(LbVazio ? QVariant() : edConta->conteudoVariant(QStringLiteral("DESCRCONTA")));
    });
}

void TFCTCL_Servico_CadastroConta::PreparaCampos()
{
    // The list depends on neither action nor row, so it is simply opened, with the data's object
    // as owner when there is one.
    AbreLookup(edConta, Dados() ? Dados()->Objeto() : nullptr);
}
