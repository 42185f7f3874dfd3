#pragma once

#include <QMainWindow>

class QLabel;

// WQM's main window. On its first showing it activates the access control, which reads the
// user's grants within WQM's system; the status bar names the system and the user.
class TFWQMMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFWQMMain(QWidget *poPai = nullptr);

protected:
    void showEvent(QShowEvent *poEvento) override;

private:
    void MostraSituacao();

    QLabel *FlbSistema;
    QLabel *FlbUsuario;
    bool FbAtivado = false;
};
