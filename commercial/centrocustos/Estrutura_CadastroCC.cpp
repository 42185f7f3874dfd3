/*
 * Asks for one cost centre in a small modal dialog and hands its id back to the caller. Escolhe is
 * the whole path: it builds the dialog on the given session, runs it and turns the outcome into an
 * id or null. Nothing is written here.
 */
#include "Estrutura_CadastroCC.h"

#include "kvDialogoItem.h"

#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"

#include <QPushButton>

TFCTCL_Estrutura_CadastroCC::TFCTCL_Estrutura_CadastroCC(TkvOracleSession *poSessao)
    : edCCusto(new TkvComboBoxLookup)
    , btnConfirmar(new QPushButton(QStringLiteral("Confirmar")))
    , btnCancelar(new QPushButton(QStringLiteral("Cancelar")))
{
    setObjectName(QStringLiteral("FCTCL_Estrutura_CadastroCC"));
    setWindowTitle(QStringLiteral("Centro de custo da estrutura hierárquica"));
    edCCusto->setObjectName(QStringLiteral("edCCusto"));
    edCCusto->setMinimumWidth(360);
    edCCusto->SetSessaoORCL(poSessao);
    // Uses the same condition as the outside list of the structure module, so both offer the same
    // cost centres.
    edCCusto->SetSQLText(QStringLiteral("SELECT c.CodCCusto AS Codigo, c.CodCC || ' - ' || c.v_Apelido AS Descricao"
                                        " FROM vw_cct_ccusto c WHERE NOT EXISTS (SELECT 1 FROM cct_hierarquiaestrcc a"
                                        " WHERE a.IdCCusto = c.CodCCusto) ORDER BY c.CodCC"));
    edCCusto->Abrir(kvfaAbrir);
    kvMontaDialogoItem(this, QStringLiteral("Centro de custo:"), edCCusto, btnConfirmar, btnCancelar);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] {
        // The dialog stays open until a value is chosen, so an accepted dialog carries a non-null
        // id.
        if (edCCusto->EditValue().isNull()) {
            TFkvMensagem::Aviso(windowTitle(), QString(), QStringLiteral("Informe o centro de custo."));
            return;
        }
        accept();
    });
}

QVariant TFCTCL_Estrutura_CadastroCC::Escolhe(TkvOracleSession *poSessao)
{
    // Lives on the stack, so the value is read before the dialog and its combo are destroyed on
    // return.
    TFCTCL_Estrutura_CadastroCC LForm(poSessao);
    return LForm.exec() == QDialog::Accepted ? LForm.edCCusto->EditValue() : QVariant();
}
