#pragma once

#include "FORMBaseCadastro.h"

class TkvComboBoxLookup;

// A union whose collective agreement applies to the service type: linked (a union already in
// the type's grid is not offered) or unlinked, into the type's cache; written with the type.
class TFCTCL_Servico_CadastroSindicato : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Servico_CadastroSindicato(QObject *poDono);
    TkvComboBoxLookup *edSindicato;

protected:
    void PreparaCampos() override;
};
