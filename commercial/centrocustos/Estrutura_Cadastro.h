#pragma once

#include "FORMBaseCadastro.h"

class TkvComboBoxLookup;
class TkvTextEdit;

// "Edição de Hierarquia": a node's description and its parent ("Nível anterior:"), offered
// among the nodes of the same hierarchy but the node itself and those below it.
class TFCTCL_Estrutura_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Estrutura_Cadastro(QObject *poDono);
    TkvTextEdit *edClassificacao;
    TkvTextEdit *edDescricao;
    TkvComboBoxLookup *edPai;

protected:
    void PreparaCampos() override;
};
