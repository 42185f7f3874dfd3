/*
 * Builds the form for one row of a month's revenue split, binding a cost centre, a value and a
 * description to the row being edited. The centre's list is loaded through the page's session when
 * the form is created. The row keeps both the centre's id and its CODCC: the binding handles the
 * id, while CCustoMudou copies the code from the chosen lookup line.
 */
#include "Planilhas_EditaReferenciaRateio.h"

#include "Planilhas_Referencias.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>

// The lookup's filter limits which centres can be picked: situation 15 and kinds 30, 31 or 38,
// ordered by CodCC. CodCC is in the SELECT because CCustoMudou reads it from the chosen line.
TFCTCL_Planilhas_EditaReferenciaRateio::TFCTCL_Planilhas_EditaReferenciaRateio(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCCusto(kvEmpresaControles::Lookup("edCCusto", QStringLiteral("SELECT c.CodCCusto AS Codigo, c.DescrCCusto AS Descricao,"
                                                                      " c.CodCC AS CodCC FROM vw_cct_ccusto c"
                                                                      " WHERE c.consSituacao = 15 AND c.consTpCCusto IN (30, 31, 38)"
                                                                      " ORDER BY c.CodCC")))
    , edValor(new TkvCurrencyEditDB)
    , edDescricao(kvEmpresaControles::Texto("edDescricao", 200, true))
{
    setObjectName(QStringLiteral("FCTCL_Planilhas_EditaReferenciaRateio"));
    setWindowTitle(QStringLiteral("Rateio de receita"));
    edCCusto->Validador().SetPodeVazio(false);
    edCCusto->setMinimumWidth(320);
    edValor->setObjectName(QStringLiteral("edValor"));
    edValor->setRange(-1e12, 1e12);
    edValor->setDecimals(2);
    edValor->setMaximumWidth(160);
    edValor->Validador().SetPodeVazio(false);
    // The session has to be in place before Abrir, which loads the list. It comes from the page,
    // so only a TFCTCL_Planilhas_Referencias owner supplies one.
    if (auto *LpPagina = qobject_cast<TFCTCL_Planilhas_Referencias *>(poDono))
        edCCusto->SetSessaoORCL(LpPagina->Sessao());
    edCCusto->Abrir(kvfaAbrir);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Centro de custo:"), edCCusto);
    AdicionaItem(LpItens, QStringLiteral("Valor:"), edValor);
    AdicionaItem(LpItens, QStringLiteral("Descrição:"), edDescricao);
    dsEdicao->Liga(edCCusto, QStringLiteral("IDCCUSTO"), QStringLiteral("CCUSTO"));
    dsEdicao->Liga(edValor, QStringLiteral("VALOR"));
    dsEdicao->Liga(edDescricao, QStringLiteral("DESCRICAO"));
    connect(edCCusto, &TkvComboBoxLookupComum::ValorMudou, this, [this] { CCustoMudou(); });
}

void TFCTCL_Planilhas_EditaReferenciaRateio::CCustoMudou()
{
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    // Writes only while the row is in edit or insert. An emptied centre leaves CODCC as it was,
    // and the field itself is marked as not accepting empty.
    if (LpDados && (LpDados->State() == dsEdit || LpDados->State() == dsInsert) && !edCCusto->EditValue().isNull())
        LpDados->FieldByName(QStringLiteral("CODCC")).SetValue(edCCusto->conteudoVariant(QStringLiteral("CODCC")));
}
