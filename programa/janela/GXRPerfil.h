#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

// The user's profile ("Perfil do usuário"): who is logged on, the menu options to open at
// start (a double click marks or unmarks a row and stores it at once), the pending-issue
// alerts and the spelling checker.
class TGXRPerfil : public QDialog {
    Q_OBJECT
public:
    explicit TGXRPerfil(QWidget *poPai);

    QLineEdit *edIDUsuario;
    QLineEdit *edNomeLogon;
    QTreeWidget *gridMenu;
    QCheckBox *ckAlertasPendencias;
    QSpinBox *edAlertasTempo;
    QCheckBox *ckCorretorOrtografico;
    QCheckBox *ckAutoCorrecao;

    // Lists the options that may open at start, from the rows the menu is built from.
    void CarregaOpcoes();

private:
    void gridMenuDblClick(QTreeWidgetItem *poItem);
};
