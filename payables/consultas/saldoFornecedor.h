#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "KOVADMMemoria.h"

#include <QPointer>

class TkvCurrencyEditDB;
class TkvGridDBTableView;
class TkvTextEdit;

// "Saldos por fornecedor": each supplier with accounting entries in the companies released to
// the user, with the sum of their values (debit less credit), read only; opening one shows
// its entries (QHistorico) in TFSPAG_SaldoFornecedor_Consulta.
class TdmSPAG_SaldoFornecedor : public T_DMMemoria {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmSPAG_SaldoFornecedor(QObject *AOwner = nullptr);

    TkvOracleDataSet *QHistorico;

    // "Detalhe": the sheet of the focused entry's origin.
    void Detalhe();

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
};

class TFSPAG_SaldoFornecedor : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFSPAG_SaldoFornecedor(QObject *poDono);
};

// The supplier ("Fornecedor:" with name, trade name, taxpayer number and balance) and his
// entries; "Detalhe" opens the focused entry's origin.
class TFSPAG_SaldoFornecedor_Consulta : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFSPAG_SaldoFornecedor_Consulta(QObject *poDono);

    TkvTextEdit *edNome;
    TkvTextEdit *edApelido;
    TkvTextEdit *edDocumento;
    TkvCurrencyEditDB *edSaldo;
    TkvGridDBTableView *grHistorico;
    QAction *acDetalhe;

protected:
    void PreparaCampos() override;
    void LiberaDados() override;

private:
    QPointer<TdmSPAG_SaldoFornecedor> FpModulo;
};
