#pragma once

#include "FORMBaseCadastro.h"

class QDoubleSpinBox;
class TkvCheckBox;
class TkvTextEdit;

// "Contratos - Edição de Tipos de Serviço": description, invoice text, withholding rates,
// tax switches, LC 116 item and PIS/COFINS situations.
class TFCTCL_Servico_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Servico_Cadastro(QObject *poDono);
    TkvTextEdit *edCodServico;
    TkvTextEdit *edNomeServico;
    TkvTextEdit *edTextoNota;
    QDoubleSpinBox *edPercINSS;
    QDoubleSpinBox *edPercIRRF;
    TkvCheckBox *cbCalcSocial;
    TkvCheckBox *cbLiberadoOS;
    TkvCheckBox *cbFixarMatriz;
    TkvTextEdit *edCodLCP116;
    TkvTextEdit *edCSTPIS;
    TkvTextEdit *edCSTCOFINS;
};
