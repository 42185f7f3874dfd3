#pragma once

#include "FORMBaseCadastro.h"

class QGroupBox;
class TkvCheckBox;
class TkvEditorLogo;
class TkvTextEdit;

// A bank: its clearing number and digit (editable only for the clearing system's banks, code
// up to 999), names, logo, whether it is active and the bank files it is approved for.
class TFPCTB_banco_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPCTB_banco_Cadastro(QObject *poDono);

    TkvTextEdit *edCodBanco;
    TkvTextEdit *edNumero;
    TkvTextEdit *edDigito;
    TkvTextEdit *edDescBanco;
    TkvTextEdit *edApelido;
    TkvEditorLogo *edLogo;
    TkvCheckBox *ckAtivo;
    QGroupBox *grHomologacao;
    TkvCheckBox *ckCNABCOB240;
    TkvCheckBox *ckCNABCOB400;
    TkvCheckBox *ckCNABPagto;
    TkvCheckBox *ckCNABHolerite;

protected:
    void _preparaTela() override;
};
