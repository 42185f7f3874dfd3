#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Shows a user's one-time password once, with a button that copies it: the administrator
// hands it over; the user must change it at his next logon. It is never stored or logged.
class TFADM_SenhaProvisoria : public QDialog {
    Q_OBJECT
public:
    TFADM_SenhaProvisoria(const QString &psNomeLogon, const QString &psSenha, QWidget *pPai = nullptr);

    // Shows the dialog modally.
    static void Mostra(const QString &psNomeLogon, const QString &psSenha);

    QLineEdit *edSenha;
    QPushButton *btCopiar;
};
