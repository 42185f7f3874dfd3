/*
 * Edits one customer's share of a contract's amounts, through a customer lookup and a percentage
 * bound to the dataset behind dsEdicao. A change of customer runs ClienteMudou, which copies the
 * document and address from the lookup's row into the record being edited.
 */
#include "contratoDivVerba.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"

#include <QDoubleSpinBox>
#include <QFormLayout>

// ClienteMudou asks the lookup for the aliases Documento and Endereco by name, so the query and
// that method must change together.
TFCTCL_ContratoDivVerba::TFCTCL_ContratoDivVerba(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCliente(kvEmpresaControles::Lookup(
          "edCliente", QStringLiteral("SELECT c.CodCliente AS Codigo, c.v_Nome AS Descricao, c.v_Documento AS Documento,"
                                      " c.v_Endereco AS Endereco"
                                      " FROM vw_glb_cliente c ORDER BY c.v_Documento")))
    , edPercentual(new TkvCurrencyEditDB)
{
    setObjectName(QStringLiteral("FCTCL_ContratoDivVerba"));
    setWindowTitle(QStringLiteral("Divisão de Verbas"));
    edPercentual->setObjectName(QStringLiteral("edPercentual"));
    // Four decimals let a third be entered as 33.3333; the range keeps one share between 0 and 100
    // but does not check the sum over the customers.
    edPercentual->setDecimals(4);
    edPercentual->setRange(0, 100);
    edPercentual->setMaximumWidth(140);
    edCliente->setMinimumWidth(380);
    AbreLookup(edCliente, poDono);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Cliente:"), edCliente);
    AdicionaItem(LpItens, QStringLiteral("% Divisão"), edPercentual);
    dsEdicao->Liga(edCliente, QStringLiteral("CODCLIENTE"), QStringLiteral("NOMECLIENTE"));
    dsEdicao->Liga(edPercentual, QStringLiteral("PERCDIVISAO"));
    connect(edCliente, &TkvComboBoxLookupComum::ValorMudou, this, [this] { ClienteMudou(); });
}

void TFCTCL_ContratoDivVerba::ClienteMudou()
{
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    // The lookup's value can also change while a record is merely shown, and writing to fields is
    // meant for edit or insert only.
    if (!LpDados || edCliente->EditValue().isNull() || (LpDados->State() != dsEdit && LpDados->State() != dsInsert))
        return;
    // The grid shows the customer's number, name and address before the save.
    LpDados->FieldByName(QStringLiteral("CNPJCLIENTE")).SetValue(edCliente->conteudoVariant(QStringLiteral("DOCUMENTO")));
    LpDados->FieldByName(QStringLiteral("ENDERECO")).SetValue(edCliente->conteudoVariant(QStringLiteral("ENDERECO")));
}
