#pragma once

#include "FORMBaseCadastro.h"

class TkvCampoRTF;
class TkvGradeDetalhe;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;
class TdmCRMP_TextoProp;

// A proposal text: description, title, main text (rich text), standard header and footer, and
// below, "Detalhes:", its items, edited one by one in their own form (a new text first saved).
class TFCRMP_TextoProp_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCRMP_TextoProp_Cadastro(QObject *poDono);

    TkvTextEdit *edID;
    TkvTextEdit *edDescricao;
    TkvTextEdit *edTitulo;
    TkvCampoRTF *edTexto;
    TkvSimNaoComboBoxDB *cbCabecalho;
    TkvSimNaoComboBoxDB *cbRodape;
    TkvGradeDetalhe *grDetalhes;

protected:
    void PreparaCampos() override;
    void LiberaDados() override;

private:
    void MostraItens();
    void AtualizaItens();
    TdmCRMP_TextoProp *Modulo() const;
};
