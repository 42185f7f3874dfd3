#pragma once

#include "FORMBaseCadastro.h"

class TkvCheckBox;
class TkvComboBoxLookup;
class TkvCurrencyEditDB;
class TkvMemo;
class TkvTextEdit;

// The prospect's contacts, qualified services and tags, each edited into its cache.

// "Edição de Contato de Prospecção".
class TFPRSP_Prospeccao_CadastroContato : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPRSP_Prospeccao_CadastroContato(QObject *poDono);
    TkvComboBoxLookup *edTipo;
    TkvTextEdit *edNome;
    TkvTextEdit *edDepartamento;
    TkvTextEdit *edDDD;
    TkvTextEdit *edTelefone;
    TkvTextEdit *edRamal;
    TkvTextEdit *edEmail;
    TkvTextEdit *edCelular;
    TkvTextEdit *edFax;
    TkvTextEdit *edInternet;
    TkvTextEdit *edAniversario;
    TkvMemo *edObservacao;
};

// "Edição de Qualificação da Prospecção": a service the prospect may buy, with its current
// supplier, staff, equipment and potential value.
class TFPRSP_Prospeccao_CadastroServico : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPRSP_Prospeccao_CadastroServico(QObject *poDono);
    TkvComboBoxLookup *edServico;
    TkvCheckBox *cbAtivo;
    TkvComboBoxLookup *edEstrutura;
    TkvComboBoxLookup *edTerceira;
    TkvTextEdit *edQuadro;
    TkvTextEdit *edEquipamento;
    TkvCurrencyEditDB *edValorPotencial;
    TkvCurrencyEditDB *edVerba;

protected:
    void GravaDados() override;
};

// "Marcador de processo de prospecção": one tag.
class TFPRSP_Prospeccao_CadastroEtiqueta : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPRSP_Prospeccao_CadastroEtiqueta(QObject *poDono);
    TkvComboBoxLookup *edEtiqueta;

protected:
    void PreparaCampos() override;
};
