#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

// Shows an e-mail before it is sent: subject, recipients and text can still be edited.
class TTFKOVA_EnviaEmail_Confirma : public QDialog {
    Q_OBJECT
public:
    // True on "Enviar", with the edited values in the arguments; false on "Cancelar".
    static bool Confirma(QString &psAssunto, QString &psDestinatarios, QString &psMensagem);

private:
    TTFKOVA_EnviaEmail_Confirma();

    QLineEdit *edAssunto;
    QLineEdit *edDestinatarios;
    QPlainTextEdit *edMensagem;
};
