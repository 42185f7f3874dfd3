/*
 * Lets the user check and edit an e-mail's subject, recipients and text in a modal dialog before
 * it is sent. Confirma builds the dialog on the stack, fills its three fields from the caller's
 * strings, waits in exec and writes the edited values back only after acceptance. Nothing is sent
 * from here: the caller acts on the returned bool.
 */
#include "KOVA_EnviaEmail_Confirma.h"

#include "KOVADataModule.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TTFKOVA_EnviaEmail_Confirma::TTFKOVA_EnviaEmail_Confirma()
{
    setObjectName(QStringLiteral("TFKOVA_EnviaEmail_Confirma"));
    setWindowTitle(QStringLiteral("Envio de email"));
    edAssunto = new QLineEdit(this);
    edAssunto->setObjectName(QStringLiteral("edAssunto"));
    edDestinatarios = new QLineEdit(this);
    edDestinatarios->setObjectName(QStringLiteral("edDestinatarios"));
    edMensagem = new QPlainTextEdit(this);
    edMensagem->setObjectName(QStringLiteral("edMensagem"));

    auto *LBotoes = new QDialogButtonBox(this);
    QPushButton *LCancelar = LBotoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    LCancelar->setObjectName(QStringLiteral("btCancelar"));
    QPushButton *LEnviar = LBotoes->addButton(QStringLiteral("Enviar"), QDialogButtonBox::AcceptRole);
    LEnviar->setObjectName(QStringLiteral("btEnviar"));
    // Makes Enter in either line edit accept the dialog; in the message field Enter still starts a
    // new line.
    LEnviar->setDefault(true);
    connect(LBotoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(LBotoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *LForm = new QFormLayout(this);
    LForm->addRow(QStringLiteral("Assunto:"), edAssunto);
    LForm->addRow(QStringLiteral("Destinatários:"), edDestinatarios);
    LForm->addRow(QStringLiteral("Mensagem:"), edMensagem);
    LForm->addRow(LBotoes);
    resize(560, 420);
    // The skin is optional: without the data module the dialog works with the default look.
    if (dmKOVA)
        dmKOVA->aplicaSkin(this);
}

bool TTFKOVA_EnviaEmail_Confirma::Confirma(QString &psAssunto, QString &psDestinatarios, QString &psMensagem)
{
    TTFKOVA_EnviaEmail_Confirma LDialogo;
    LDialogo.edAssunto->setText(psAssunto);
    LDialogo.edDestinatarios->setText(psDestinatarios);
    // Loaded as plain text, so HTML shows as its source and the tags are edited too.
    LDialogo.edMensagem->setPlainText(psMensagem);
    // Esc and closing the window also count as rejection; the caller's three strings then stay
    // untouched.
    if (LDialogo.exec() != QDialog::Accepted)
        return false;
    psAssunto = LDialogo.edAssunto->text();
    psDestinatarios = LDialogo.edDestinatarios->text();
    psMensagem = LDialogo.edMensagem->toPlainText();
    return true;
}
