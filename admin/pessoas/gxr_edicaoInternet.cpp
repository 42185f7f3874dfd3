/*
 * Builds the form for one internet address on top of the shared item dialog: the constructor binds
 * three controls to the row's columns, Execute runs the modal dialog, and the base calls back for
 * the first focus and just before posting.
 */
#include "gxr_edicaoInternet.h"

#include "KOVALookupComboBox.h"
#include "gxr_SubEditorPessoa.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"

#include <QApplication>
#include <QFormLayout>

TFgxr_edicaoInternet::TFgxr_edicaoInternet(QWidget *poPai, TkvOracleDataSet *poDataSet)
    : TFgxr_edicaoItem(poPai, QStringLiteral("%1 endereço de internet..."), QStringLiteral("Excluir endereço de internet"),
                       QStringLiteral("Confirma a exclusão deste endereço de internet?"))
    , edConsTpInternet(kvControlesPessoa::Constante("edConsTpInternet", 11, poDataSet->Session()))
    , edDescInternet(new TkvTextEdit)
    , edPadrao(new TkvSimNaoComboBoxDB)
{
    setObjectName(QStringLiteral("Fgxr_edicaoInternet"));
    edDescInternet->setObjectName(QStringLiteral("edDescInternet"));
    edDescInternet->setMinimumWidth(280);
    kvControlesPessoa::Minusculas(edDescInternet);
    edPadrao->setObjectName(QStringLiteral("edPadrao"));
    Itens()->addRow(QStringLiteral("Tipo do endereço:"), edConsTpInternet);
    Itens()->addRow(QStringLiteral("Endereço:"), edDescInternet);
    Itens()->addRow(QStringLiteral("Usar como padrão:"), edPadrao);
    dsEdicao->Liga(edConsTpInternet, QStringLiteral("CONSTPINTERNET"), QStringLiteral("V_TPINTERNET"));
    dsEdicao->Liga(edDescInternet, QStringLiteral("DESCINTERNET"));
    dsEdicao->Liga(edPadrao, QStringLiteral("V_CONSPADRAO"));
}

bool TFgxr_edicaoInternet::Execute(TkvTipoAcaoCadastro AAcao, TkvOracleDataSet *ADataSet)
{
    // The dialog reads the dataset's session while it is built, so ADataSet must not be null; the
    // dialog itself lives only for this call.
    TFgxr_edicaoInternet LDialogo(QApplication::activeWindow(), ADataSet);
    return LDialogo.Executa(AAcao, ADataSet);
}

QWidget *TFgxr_edicaoInternet::PrimeiroControle() const
{
    return edConsTpInternet;
}

// A default choice left blank is posted as 0, so the column doesn't reach Post as null. The base
// calls this inside its try, so an exception here is shown and the dialog stays open.
void TFgxr_edicaoInternet::PreparaGravacao()
{
    TkvCampo &LPadrao = DataSet()->FieldByName(QStringLiteral("V_CONSPADRAO"));
    if (LPadrao.IsNull())
        LPadrao.SetValue(0);
}
