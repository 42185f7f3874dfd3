/*
 * Builds the form for answering one quotation request: five disabled fields tell which request it
 * is, and four others take the product, supplier, value and validity. The constructor creates the
 * controls and binds them to the row by column name. PreparaCampos depends on the row's data,
 * since it narrows the product lookup to the row's company before opening it.
 */
#include "precificacaoCotacao_Cadastro.h"

#include "KOVALookupNegocio.h"
#include "kvControladorPesquisa.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>
#include <QRegularExpressionValidator>

TFCRMP_Cotacao_Cadastro::TFCRMP_Cotacao_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edEmpresa(kvEmpresaControles::Texto("edEmpresa", 0, true))
    , edServico(kvEmpresaControles::Texto("edServico", 0, true))
    , edLocal(kvEmpresaControles::Texto("edLocal", 0, true))
    , edCliente(kvEmpresaControles::Texto("edCliente", 0, true))
    , edDescricao(kvEmpresaControles::Texto("edDescricao", 0, true))
    , edProduto(new TkvComboBoxLookupProduto)
    , edFornecedor(kvNovoLookup(QStringLiteral("SELECT c.CodFornecedor AS Codigo, v_Apelido AS Descricao FROM vw_glb_fornecedor c "
                                               "WHERE consSituacao = 151 AND consForneceProdutos = 1 ORDER BY 2"),
                                kvSessaoDoDono(poDono)))
    , edValorUnitario(kvEmpresaControles::Texto("edValorUnitario", 0, true))
    , edValidade(kvEmpresaControles::Data("edValidade", true))
{
    setObjectName(QStringLiteral("FCRMP_Cotacao_Cadastro"));
    setWindowTitle(QStringLiteral("Cotação de produto para proposta"));
    // Context from the query's joined views: disabled, so the user can read it but not type over
    // it.
    for (TkvTextEdit *LpFixo : {edEmpresa, edServico, edLocal, edCliente, edDescricao}) {
        LpFixo->setEnabled(false);
        LpFixo->setMinimumWidth(360);
    }
    edProduto->setMinimumWidth(360);
    // Product and supplier may both stay empty as far as the form's own validation goes.
    edProduto->Validador().SetPodeVazio(true);
    edFornecedor->setMinimumWidth(360);
    edFornecedor->Validador().SetPodeVazio(true);
    // Typed as the list shows it (1.234,56); empty is no value yet.
    edValorUnitario->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,15}(,[0-9]{0,2})?")), edValorUnitario));
    // The pattern above accepts 1234,5 and 1.234,56 but not 12,345: at most two digits may follow
    // the comma.
    edValorUnitario->setAlignment(Qt::AlignRight);
    edValorUnitario->setFixedWidth(130);
    QFormLayout *LpItens = NovoLayoutItens();
    // The two lookups are bound to a pair of columns, the code and its description (CODPRODUTO
    // with V_PRODUTO); the other controls use a single column.
    kvAdicionaItensCadastro(this, LpItens,
                            {{QStringLiteral("Empresa:"), edEmpresa, "edEmpresa", "NOMEEMPRESA"},
                             {QStringLiteral("Serviço:"), edServico, "edServico", "NOMESERVICO"},
                             {QStringLiteral("Local do serviço:"), edLocal, "edLocal", "CIDADESERVICO"},
                             {QStringLiteral("Cliente:"), edCliente, "edCliente", "V_CLIENTE"},
                             {QStringLiteral("Descrição do produto:"), edDescricao, "edDescricao", "DESCRICAOESPECIAL"},
                             {QStringLiteral("Produto:"), edProduto, "edProduto", "CODPRODUTO", "V_PRODUTO"},
                             {QStringLiteral("Fornecedor:"), edFornecedor, "edFornecedor", "CODFORNECEDOR", "V_FORNECEDOR"},
                             {QStringLiteral("Valor Unitário:"), edValorUnitario, "edValorUnitario", "VALORUNITARIO"},
                             {QStringLiteral("Validade cotação:"), edValidade, "edValidade", "DTVALIDADE"}});
}

void TFCRMP_Cotacao_Cadastro::PreparaCampos()
{
    // The products of the request's company.
    if (TkvOracleDataSet *Q = dsEdicao->DataSet(); Q && Q->Active() && !Q->IsEmpty())
        edProduto->SetCodigoEmpresa(Q->FieldByName(QStringLiteral("CODEMPRESA")).AsInteger());
    // Opened after the company is set, so that the list is read with it. Without a current row no
    // company is set, and without a module a null owner is passed.
    AbreLookup(edProduto, Dados() ? Dados()->Objeto() : nullptr);
}
