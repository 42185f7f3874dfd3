#pragma once

#include "FORMBaseCadastro.h"

class TkvComboBoxLookup;
class TkvTextEdit;

// The other two details of a service type, edited into the type's cache.

// A municipality's codes for the type's invoices: the city (one not yet in the grid when
// included), the list item, CNAE, taxation code and the invoice text.
class TFCTCL_Servico_CadastroMunicipio : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Servico_CadastroMunicipio(QObject *poDono);
    TkvComboBoxLookup *edCidade;
    TkvTextEdit *edItemLista;
    TkvTextEdit *edCodCNAE;
    TkvTextEdit *edCodTributacao;
    TkvTextEdit *edTextoServicoNota;

protected:
    void PreparaCampos() override;
};

// The ledger account of one billing event, among the accounts with a short code (none: the
// event has no account).
class TFCTCL_Servico_CadastroConta : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Servico_CadastroConta(QObject *poDono);
    TkvTextEdit *edEvento;
    TkvComboBoxLookup *edConta;

protected:
    void PreparaCampos() override;
};
