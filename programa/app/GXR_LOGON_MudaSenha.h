#pragma once

#include <QDialog>

#include <memory>

class QAction;
namespace Ui { class TFGXR_LOGON_MudaSenha; }

// The logged-on user chooses a new password: at the first logon after a reset, and from the
// main window's command. The database keeps it (the role's own password).
class TFGXR_LOGON_MudaSenha : public QDialog {
    Q_OBJECT
public:
    explicit TFGXR_LOGON_MudaSenha(QWidget *poPai = nullptr);
    ~TFGXR_LOGON_MudaSenha() override;

    // The new password once the database took it; empty when cancelled.
    static QString Execute();

    static constexpr int CiTamanhoMinimo = 5;

private:
    void AtualizaOK();
    void Confirma();

    std::unique_ptr<Ui::TFGXR_LOGON_MudaSenha> FpUi;
    QAction *acOK;
    QAction *acCancela;
    QString FsSenhaNova;
};
