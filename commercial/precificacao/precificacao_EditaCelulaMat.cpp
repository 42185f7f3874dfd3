/*
 * Edits one product of a cell's list in the row that dsEdicao is bound to. DefineDados must supply
 * the sheet and cell datasets first, because PreparaCampos takes from them the company and the
 * model cell that limit the product list. Once the form is shown, a newly chosen product passes
 * through ProdutoMudou, which looks up how its line is priced and copies unit, price and markup
 * values into the row. Saving is left to the module, and a refusal there interrupts the action.
 */
#include "precificacao_EditaCelulaMat.h"

#include "KOVADBGrid.h"
#include "KOVALookupNegocio.h"
#include "kvCartoes.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "precificacao.h"

#include <QFormLayout>
#include <QPushButton>

TFPROP_Planilhas_EditaCelulaMat::TFPROP_Planilhas_EditaCelulaMat(TdmGXR_Precificacao *poModulo, QObject *poDono)
    : T_FormCadastro(poDono)
    , edProduto(new TkvComboBoxLookupProduto)
    , edQuantidade(new TkvCurrencyEditDB)
    , edValorUnit(new TkvCurrencyEditDB)
    , btnDetalhes(new QPushButton(QStringLiteral("Detalhes do Produto")))
    , QDefinePreco(new TkvOracleDataSet(this))
    , FpModulo(poModulo)
{
    setObjectName(QStringLiteral("FPROP_Planilhas_EditaCelulaMat"));
    setWindowTitle(QStringLiteral("Edição de Produto da Lista"));
    edProduto->setObjectName(QStringLiteral("edProduto"));
    edProduto->setMinimumWidth(320);
    edProduto->SetSessaoORCL(poModulo->QPesquisa->Session());
    edQuantidade->setObjectName(QStringLiteral("edQuantidade"));
    edQuantidade->setDecimals(2);
    edQuantidade->setRange(0, 999999999.0);
    edValorUnit->setObjectName(QStringLiteral("edValorUnit"));
    edValorUnit->setRange(0, 999999999999.0);
    btnDetalhes->setObjectName(QStringLiteral("btnDetalhes"));
    btnDetalhes->setEnabled(false);
    QDefinePreco->setObjectName(QStringLiteral("QDefinePreco"));
    QDefinePreco->SetSession(poModulo->QPesquisa->Session());
    QDefinePreco->SetSQL(QStringLiteral("SELECT consPreco FROM vw_prop_celulamaterial WHERE CodCelula = :CodCelula "
                                        "AND CodLinha = :CodLinha"));
    // Declared once here; ProdutoMudou only sets the two values before each opening.
    QDefinePreco->DeclareVariable(QStringLiteral("CODCELULA"));
    QDefinePreco->DeclareVariable(QStringLiteral("CODLINHA"));

    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Produto:"), edProduto);
    AdicionaItem(LpItens, QStringLiteral("Quantidade:"), edQuantidade);
    AdicionaItem(LpItens, QStringLiteral("Valor unitário:"), edValorUnit);
    LpItens->addRow(QString(), btnDetalhes);
    connect(btnDetalhes, &QPushButton::clicked, this, [this] {
        if (edProduto->ValorInteiro() > 0)
            T_dmGeral::MostraRegistro(QStringLiteral("TdmPROD_Produto"), edProduto->ValorInteiro(), {});
    });
}

TFPROP_Planilhas_EditaCelulaMat::~TFPROP_Planilhas_EditaCelulaMat() = default;

// Keeps plain pointers and takes no ownership, so both datasets must outlive the form's use of
// them. Call it before the form prepares its fields.
void TFPROP_Planilhas_EditaCelulaMat::DefineDados(TkvOracleDataSet *pdsPlanilha, TkvOracleDataSet *pdsCelula,
                                                  TkvGridDBTableView *poGrid)
{
    FdsPlanilha = pdsPlanilha;
    FdsCelula = pdsCelula;
    FoGrid = poGrid;
}

// The flag falls only after the base class has handled the event, so changes fired while the form
// is being filled do not overwrite the price stored in the row.
void TFPROP_Planilhas_EditaCelulaMat::showEvent(QShowEvent *poEvento)
{
    T_FormCadastro::showEvent(poEvento);
    FbOcupado = false;
}

void TFPROP_Planilhas_EditaCelulaMat::PreparaCampos()
{
    dsEdicao->Liga(edProduto, QStringLiteral("CODPRODUTO"), QStringLiteral("V_PRODUTO"));
    dsEdicao->Liga(edQuantidade, QStringLiteral("QUANTIDADE"));
    dsEdicao->Liga(edValorUnit, QStringLiteral("VALORUNIT"));
    // After the binding's own handler: the row holds the product chosen.
    connect(edProduto, &TkvComboBoxLookupComum::ValorMudou, this, &TFPROP_Planilhas_EditaCelulaMat::ProdutoMudou,
            Qt::UniqueConnection);
    // The sheet's company (its head office's lines) and the lines the model cell lists.
    edProduto->SetCodigoEmpresa(FdsPlanilha ? FdsPlanilha->FieldByName(QStringLiteral("CODEMPRESA")).AsInteger() : -1);
    // The code is a 64-bit integer, so the text put into the filter below is digits only; -1
    // stands for no cell dataset.
    const qint64 LiCelula = FdsCelula ? FdsCelula->FieldByName(QStringLiteral("CODCELULA")).AsInteger() : -1;
    edProduto->SetFiltroInicial(QStringLiteral("EXISTS (SELECT m.codlinha FROM vw_prop_celulamaterial m WHERE m.codlinha = c.codlinha "
                                               "AND m.codcelula = %1)")
                                    .arg(LiCelula));
    edProduto->ReabrirAoUsar();
    btnDetalhes->setEnabled(dsEdicao->DataSet() && !dsEdicao->DataSet()->FieldByName(QStringLiteral("CODPRODUTO")).IsNull());
}

// Brings the data of a newly chosen product into the row. The button follows the choice even while
// loading, but the row is written only after the form is shown, in edit or insert state, and with
// a product code above zero.
void TFPROP_Planilhas_EditaCelulaMat::ProdutoMudou()
{
    btnDetalhes->setEnabled(edProduto->ValorInteiro() > 0);
    TkvOracleDataSet *Q = dsEdicao->DataSet();
    if (FbOcupado || !Q || (Q->State() != dsEdit && Q->State() != dsInsert) || edProduto->ValorInteiro() <= 0)
        return;
    const auto LCampo = [Q](const char *psNome) -> TkvCampo & { return Q->FieldByName(QLatin1String(psNome)); };
    LCampo("V_UNIDADE").SetValue(edProduto->ConteudoString(QStringLiteral("V_UNIDADE")));
    // Closed before the variables change, so that the opening below runs for the new line.
    QDefinePreco->Close();
    QDefinePreco->SetVariable(QStringLiteral("CODCELULA"), FdsCelula->FieldByName(QStringLiteral("CODCELULA")).Value());
    QDefinePreco->SetVariable(QStringLiteral("CODLINHA"), edProduto->conteudoVariant(QStringLiteral("CODLINHA")));
    QDefinePreco->Open();
    // A consPreco of 21 gives VALORUNIT the value of V_CUSTOUNITARIOMKIDE; another value, or no
    // row for this cell and line, gives CUSTOUNITARIO.
    const bool LbMarkup = !QDefinePreco->IsEmpty() && QDefinePreco->FieldByName(QStringLiteral("CONSPRECO")).AsInteger() == 21;
    QDefinePreco->Close();
    const auto LValor = [this](const char *psCampo) { return edProduto->conteudoVariant(QLatin1String(psCampo)); };
    LCampo("VALORUNIT").SetValue(LbMarkup ? LValor("V_CUSTOUNITARIOMKIDE") : LValor("CUSTOUNITARIO"));
    // The three markup values are copied whichever price was taken above, since the price can
    // still be edited afterwards.
    LCampo("VALORMKUPMI").SetValue(LValor("V_CUSTOUNITARIOMKMIN"));
    LCampo("VALORMKUPIN").SetValue(LValor("V_CUSTOUNITARIOMKINT"));
    LCampo("VALORMKUPID").SetValue(LValor("V_CUSTOUNITARIOMKIDE"));
    dsEdicao->Carrega();
}

// A false result becomes an exception, so the caller does not go on as if the row had been
// accepted.
void TFPROP_Planilhas_EditaCelulaMat::GravaDados()
{
    // The price floors; the change stays in memory until the cell is saved.
    if (!FpModulo->GravaMaterial())
        throw EkvAcaoInterrompida();
}
