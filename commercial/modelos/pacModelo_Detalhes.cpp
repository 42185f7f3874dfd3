/*
 * Builds the small dialogs that add or change one detail row of a model: a service, a product
 * line, a purchase region or an indicator. Each constructor lays out its fields, binds them to the
 * row through dsEdicao and opens its lookups with the owner it was given. The indicator form
 * differs: its cell list depends on the row's model, so it is opened in PreparaCampos. When the
 * owner is the model module, the service and line lookups are also tied to the module's detail
 * datasets.
 */
#include "pacModelo_Detalhes.h"

#include "pacModelo.h"

#include "KOVALookupComboBox.h"
#include "kvControlesModelo.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>

using kvEmpresaControles::Lookup;

namespace {

using kvControlesModelo::Constante;

// The model module that opened the form, if any.
TdmPROP_Modelo *Modulo(QObject *poDono) { return qobject_cast<TdmPROP_Modelo *>(poDono); }

}  // namespace

// The ordering sits inside a subquery because a WHERE cannot follow an ORDER BY; wrapped as x, the
// query still accepts one at its end. CodServico is selected twice, once as Codigo for the lookup
// and once under its own name, so that the appended filter finds a CODSERVICO column in x.
TFPROP_Modelo_CadastroServico::TFPROP_Modelo_CadastroServico(QObject *poDono)
    : T_FormCadastro(poDono)
    // The repetition filter is appended as a WHERE on CODSERVICO.
    , edServico(Lookup("edServico", QStringLiteral("SELECT x.* FROM (SELECT s.CodServico AS Codigo, s.NomeServico AS Descricao, "
                                                   "s.CodServico FROM vw_ctcl_servico s ORDER BY 2) x")))
{
    setObjectName(QStringLiteral("FPROP_Modelo_CadastroServico"));
    setWindowTitle(QStringLiteral("Novo Serviço para o Modelo"));
    edServico->setMinimumWidth(320);
    AdicionaItem(NovoLayoutItens(), QStringLiteral("Nome do serviço:"), edServico);
    dsEdicao->Liga(edServico, QStringLiteral("CODSERVICO"), QStringLiteral("V_NOMESERVICO"));
    // Set before the lookup is opened below, so the filter is in place for the first read. With
    // any other owner there is no list to compare with and all services are offered.
    if (TdmPROP_Modelo *LpModulo = Modulo(poDono))
        edServico->SetGridRepeticao(LpModulo->QServicos, QStringLiteral("CODSERVICO"));
    T_FormCadastro::AbreLookup(edServico, poDono);
}

// The line query is wrapped like the service query and repeats CodLinha under its own name for the
// same reason.
TFPROP_Modelo_CadastroLinha::TFPROP_Modelo_CadastroLinha(QObject *poDono)
    : T_FormCadastro(poDono)
    , edLinha(Lookup("edLinha", QStringLiteral("SELECT x.* FROM (SELECT l.CodLinha AS Codigo, l.DescrLinha AS Descricao, "
                                               "l.CodLinha FROM vw_prop_linhaproduto l ORDER BY 2) x")))
    , edTpUso(Constante("edTpUso", 5))
    , edPreco(Constante("edPreco", 2))
{
    setObjectName(QStringLiteral("FPROP_Modelo_CadastroLinha"));
    setWindowTitle(QStringLiteral("Edição de Linha de Produto para Modelo de Planilha"));
    edLinha->setMinimumWidth(320);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Linha de Produto:"), edLinha);
    AdicionaItem(LpItens, QStringLiteral("Uso do produto na proposta:"), edTpUso);
    AdicionaItem(LpItens, QStringLiteral("Formação de preço na proposta:"), edPreco);
    // Each lookup is bound to the stored code and to a V_ column; the V_ names are the ones the
    // model's line grid shows.
    dsEdicao->Liga(edLinha, QStringLiteral("CODLINHA"), QStringLiteral("V_NOMELINHA"));
    dsEdicao->Liga(edTpUso, QStringLiteral("CONSTPUSO"), QStringLiteral("V_TPUSO"));
    dsEdicao->Liga(edPreco, QStringLiteral("CONSPRECO"), QStringLiteral("V_PRECO"));
    if (TdmPROP_Modelo *LpModulo = Modulo(poDono))
        edLinha->SetGridRepeticao(LpModulo->QLinhas, QStringLiteral("CODLINHA"));
    // The casts give the two lookup classes the single pointer type that the braced list needs.
    for (TkvComboBoxLookupComum *LpLookup : {static_cast<TkvComboBoxLookupComum *>(edLinha),
                                             static_cast<TkvComboBoxLookupComum *>(edTpUso),
                                             static_cast<TkvComboBoxLookupComum *>(edPreco)})
        T_FormCadastro::AbreLookup(LpLookup, poDono);
}

// The base constructor has already created, bound and opened the three fields when this body runs.
// Only the object name and the title are replaced, so a change to the base form's fields reaches
// this form too.
TFPROP_Modelo_EditaLinha::TFPROP_Modelo_EditaLinha(QObject *poDono) : TFPROP_Modelo_CadastroLinha(poDono)
{
    setObjectName(QStringLiteral("FPROP_Modelo_EditaLinha"));
    setWindowTitle(QStringLiteral("Edição de Linha de Produto para Cálculo de Célula de Proposta"));
}

// No repetition filter is used here, so the query can end in its own ORDER BY without a wrapping
// subquery.
TFPROP_Modelo_CadastroRegiao::TFPROP_Modelo_CadastroRegiao(QObject *poDono)
    : T_FormCadastro(poDono)
    , edRegiao(Lookup("edRegiao", QStringLiteral("SELECT r.CodRegiaoCompra AS Codigo, r.DescrRegiaoCompra AS Descricao "
                                                 "FROM vw_prop_regiaocompra r ORDER BY Descricao")))
{
    setObjectName(QStringLiteral("FPROP_Modelo_CadastroRegiao"));
    setWindowTitle(QStringLiteral("Região de compra do modelo de proposta"));
    edRegiao->setMinimumWidth(320);
    AdicionaItem(NovoLayoutItens(), QStringLiteral("Região de compra:"), edRegiao);
    dsEdicao->Liga(edRegiao, QStringLiteral("CODREGIAOCOMPRA"), QStringLiteral("V_DESCRREGIAOCOMPRA"));
    T_FormCadastro::AbreLookup(edRegiao, poDono);
}

// The cell query needs :CodModelo, which comes from the row, so the constructor binds the field
// but does not open its list.
TFPROP_Modelo_CadastroIndicadores::TFPROP_Modelo_CadastroIndicadores(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCelula(Lookup("edCelula", QStringLiteral("SELECT c.CodCelula AS Codigo, c.NomeCelula AS Descricao "
                                                 "FROM vw_prop_celula c WHERE c.CodModelo = :CodModelo ORDER BY Descricao")))
    , edTitulo(kvEmpresaControles::Texto("edTitulo", 100, false))
{
    setObjectName(QStringLiteral("FPROP_Modelo_CadastroIndicadores"));
    setWindowTitle(QStringLiteral("Indicadores de proposta do modelo"));
    edCelula->setMinimumWidth(320);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Célula para buscar o indicador:"), edCelula);
    AdicionaItem(LpItens, QStringLiteral("Título do indicador:"), edTitulo);
    // The row keeps the chosen cell in IDCELULA although the lookup's key is CodCelula: picking
    // cell 12 writes 12 to IDCELULA.
    dsEdicao->Liga(edCelula, QStringLiteral("IDCELULA"), QStringLiteral("V_NOMECELULA"));
    dsEdicao->Liga(edTitulo, QStringLiteral("TITULO"));
}

void TFPROP_Modelo_CadastroIndicadores::PreparaCampos()
{
    // The cells of the row's model.
    const TkvOracleDataSet *LpLinha = dsEdicao->DataSet();
    const TkvCampo *LpModelo = LpLinha ? LpLinha->FindField(QStringLiteral("CODMODELO")) : nullptr;
    // A row without a CODMODELO field, or no dataset at all, gives 0 as the model. The variable
    // has to be set before the list is opened on the next line.
    edCelula->DataSetPesquisa()->SetVariable(QStringLiteral("CodModelo"), LpModelo ? LpModelo->AsVariant() : QVariant(0));
    // Dados() is not passed as it is, because AbreLookup takes a QObject; the cast finds that side
    // of the data module, or null.
    T_FormCadastro::AbreLookup(edCelula, Dados() ? dynamic_cast<QObject *>(Dados()) : nullptr);
}
