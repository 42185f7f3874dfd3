#pragma once

#include "FORMBaseCadastro.h"

class TkvComboBoxLookupEmpresa;
class TkvCurrencyEditDB;

// A company that sells the service type: included (a company already in the type's grid is
// not offered), its withholding rate changed, or removed; into the type's cache.
class TFCTCL_Servico_CadastroEmpresa : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Servico_CadastroEmpresa(QObject *poDono);
    TkvComboBoxLookupEmpresa *edEmpresa;
    TkvCurrencyEditDB *edPercRetencao;

protected:
    void PreparaCampos() override;
};
