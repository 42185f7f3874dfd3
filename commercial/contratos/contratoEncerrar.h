#pragma once

#include "FORMBaseCadastro.h"

class TkvDateEdit;
class TkvGridDBTableView;
class TkvTextEdit;
class TdmCTCL_Contratos;

// "Encerramento de Contrato": the closing date of the focused contract, refused while the
// contract has billing pending (references of its sheets, extras without invoice).
class TFCTCL_Contrato_Encerrar : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Contrato_Encerrar(QObject *poDono);

    TkvTextEdit *edNumero;
    TkvTextEdit *edNome;
    TkvTextEdit *edCCusto;
    TkvDateEdit *edInicio;
    TkvDateEdit *edTermino;
    TkvGridDBTableView *grPendentes;

protected:
    void PreparaCampos() override;
    void LiberaDados() override;
    bool ValidaCampos() override;

private:
    TdmCTCL_Contratos *FpModulo;
};
