#pragma once

#include "FORMBasePesquisa.h"

// The list of "Relatórios do Sistema": its layout is not saved; "Editar o relatório" (also a
// button) and "Exportar FR3" in the actions and special-actions menus, "Duplicar relatório"
// in the special-actions menu.
class TFCSIS_Relatorio : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFCSIS_Relatorio(QObject *poDono);

    QAction *acEditarRelatorio;
    QAction *acExportarFR3;
    QAction *acDuplicarRelatorio;
};
