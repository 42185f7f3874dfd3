#pragma once

#include "FORMBaseCadastro.h"

class TkvComboBoxLookup;
class TkvComboBoxLookupProduto;
class TkvDateEdit;
class TkvTextEdit;

// One quotation request: where the equipment goes (read only) and the quotation typed: a
// product of the request's company, an active supplier of products, the unit value (empty keeps
// the request pending) and until when the quotation holds.
class TFCRMP_Cotacao_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCRMP_Cotacao_Cadastro(QObject *poDono);

    TkvTextEdit *edEmpresa;
    TkvTextEdit *edServico;
    TkvTextEdit *edLocal;
    TkvTextEdit *edCliente;
    TkvTextEdit *edDescricao;
    TkvComboBoxLookupProduto *edProduto;
    TkvComboBoxLookup *edFornecedor;
    TkvTextEdit *edValorUnitario;
    TkvDateEdit *edValidade;

protected:
    void PreparaCampos() override;
};
