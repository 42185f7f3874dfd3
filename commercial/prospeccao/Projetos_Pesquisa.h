#pragma once

#include "FORMBasePesquisa.h"

class QToolButton;
class TkvCheckBoxCombo;
class TkvControleAcessoTela;

// The projects' list: the status filter (open kinds ticked) and "Planilhas do projeto", shown
// only to holders of the proposal sheets' entry; its button tells the others why not.
class TFPROP_Projetos : public T_FormPesquisa {
    Q_OBJECT
public:
    static const QString CsMsgSemAcesso;

    explicit TFPROP_Projetos(QObject *poDono);

    TkvCheckBoxCombo *cbStatus;
    QAction *acPlanilhas;
    QToolButton *btnPlanilhas;
    TkvControleAcessoTela *acAcessoPlanilhas;

    void PreparaFiltros();

private:
    bool FbFiltrosProntos = false;
};
