#pragma once

#include <QDialog>

class QLineEdit;

// The proxy-credentials dialog of the NFS-e transport: user and password, OK.
class TFNFSWebUsuario : public QDialog {
    Q_OBJECT
public:
    explicit TFNFSWebUsuario(QWidget *poPai = nullptr);

    QString Usuario() const;
    QString Senha() const;

private:
    QLineEdit *edUsuario;
    QLineEdit *edSenha;
};

// Installs the dialog as the transport's credentials prompt (start-up of the program).
void InstalaTelasNFSE();
