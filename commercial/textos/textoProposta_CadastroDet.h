#pragma once

#include "FORMBaseCadastro.h"

class QComboBox;
class QSpinBox;
class TkvCampoRTF;
class TkvTextEdit;

// An item of a proposal text: its number (the order), caption, opening and closing texts (rich
// text) and what goes between them.
class TFCRMP_TextoProp_CadastroDet : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCRMP_TextoProp_CadastroDet(QObject *poDono);

    QSpinBox *edItem;
    TkvTextEdit *edLegenda;
    TkvCampoRTF *edTextoInicial;
    TkvCampoRTF *edTextoFinal;
    QComboBox *cbComplemento;

protected:
    void PreparaCampos() override;

private:
    void Escreve(const char *psCampo, const QVariant &pvValor);
};
