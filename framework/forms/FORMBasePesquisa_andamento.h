#pragma once

#include <QWidget>

class QLabel;

// A small window above the program's others that shows one line of progress while a loop
// works (the multi-row delete shows "Apagando " and the key of each row). The caller closes
// it, which frees it.
class T_FormPesquisa_Andamento : public QWidget {
    Q_OBJECT
public:
    // Creates the window with the text, shows it and lets it paint at once.
    static T_FormPesquisa_Andamento *MostraAndamento(const QString &psTitulo);

    QLabel *lbAndamento;

private:
    explicit T_FormPesquisa_Andamento(const QString &psTitulo);
};
