#pragma once

#include "FORMBaseCadastro.h"

class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvTextEdit;

// The sub-forms of a model's scope, each bound by the model module to its detail and shown
// modally. The service and line pickers leave out what the model already lists.

// "Novo Serviço para o Modelo": a service that may use the model.
class TFPROP_Modelo_CadastroServico : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPROP_Modelo_CadastroServico(QObject *poDono);
    TkvComboBoxLookup *edServico;
};

// "Edição de Linha de Produto para Modelo de Planilha": a product line usable as equipment,
// its use in the proposal and its price formation.
class TFPROP_Modelo_CadastroLinha : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPROP_Modelo_CadastroLinha(QObject *poDono);
    TkvComboBoxLookup *edLinha;
    TkvComboBoxLookupConstante *edTpUso;
    TkvComboBoxLookupConstante *edPreco;
};

// "Edição de Linha de Produto para Cálculo de Célula de Proposta": a product line a cell's list
// may hold, as the equipment line.
class TFPROP_Modelo_EditaLinha : public TFPROP_Modelo_CadastroLinha {
    Q_OBJECT
public:
    explicit TFPROP_Modelo_EditaLinha(QObject *poDono);
};

// "Região de compra do modelo de proposta": a region whose price tables price the materials.
class TFPROP_Modelo_CadastroRegiao : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPROP_Modelo_CadastroRegiao(QObject *poDono);
    TkvComboBoxLookup *edRegiao;
};

// An indicator: a titled cell of the model whose value the contract list sums per title.
class TFPROP_Modelo_CadastroIndicadores : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPROP_Modelo_CadastroIndicadores(QObject *poDono);
    TkvComboBoxLookup *edCelula;
    TkvTextEdit *edTitulo;

protected:
    void PreparaCampos() override;
};
