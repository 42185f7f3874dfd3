#pragma once

#include "FORMBasePesquisa.h"

class TkvCheckBoxCombo;
class TdmFUNC_Funcionario;

// The employees' list: situation (active ticked on open) and company filters; "Cancelar" in
// place of the delete, "Demitir", "Reativar funcionário" and "Importar Dados", each enabled
// by the focused employee's situation.
class TFFUNC_Funcionario : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFFUNC_Funcionario(QObject *poDono);

    TkvCheckBoxCombo *cbSituacao;
    TkvCheckBoxCombo *cbEmpresa;
    QAction *acDemitir;
    QAction *acReativar;
    QAction *acImportar;

    bool PermiteApagar(const QModelIndex &pRegistro) override;
    bool PermiteAlterar(const QModelIndex &pRegistro) override;
    // Demitir and Reativar for the focused employee.
    void AtualizaAcoesFuncionario();

private:
    TdmFUNC_Funcionario *Modulo() const;
};
