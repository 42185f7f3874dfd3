#pragma once

#include "KOVALookupComboBox.h"

// The lookups that carry the business filters: companies, ledger accounts, products, cost
// centres and employees. Properties take effect at the next opening unless said otherwise;
// integer codes below -1 are stored as -1.

class TkvComboBoxLookupEmpresa : public TkvComboBoxLookupComum {
    Q_OBJECT
public:
    explicit TkvComboBoxLookupEmpresa(QWidget *pPai = nullptr);
    void SetEscopo(TkvEmpresaEscopo p) { FParams.Escopo = p; }
    void SetSituacao(TkvEmpresaSituacao p) { FParams.Situacao = p; }
    // Kept for the screens; the list does not use it.
    TkvEmpresaEmissaoNF EmissaoNF() const { return FEmissaoNF; }
    void SetEmissaoNF(TkvEmpresaEmissaoNF p) { FEmissaoNF = p; }
    qint32 CodMatriz() const { return FParams.iCodMatriz; }
    qint32 CodGrupo() const { return FParams.iCodGrupo; }
    // These two reload the list.
    void SetCodMatriz(qint32 pi);
    void SetCodGrupo(qint32 pi);
    // DOCUMENTO of the selected company; empty without one.
    QString CNPJEmpresa();

protected:
    QString MontaSQL() override;

private:
    TkvLookupEmpresaParams FParams;
    TkvEmpresaEmissaoNF FEmissaoNF;
};

class TkvComboBoxLookupCContabil : public TkvComboBoxLookupComum {
    Q_OBJECT
public:
    explicit TkvComboBoxLookupCContabil(QWidget *pPai = nullptr);
    TkvContaContabilTipo Tipo() const { return FParams.Tipo; }
    void SetTipo(TkvContaContabilTipo p) { FParams.Tipo = p; }
    void SetEscopo(TkvContaContabilEscopo p) { FParams.Escopo = p; }
    void SetSituacao(TkvContaContabilSituacao p) { FParams.eSituacao = p; }
    void SetCodigoFornecedor(qint32 pi) { FParams.iCodigoFornecedor = qMax(pi, -1); }
    void SetCodEmpresa(qint32 pi) { FParams.iCodEmpresa = qMax(pi, -1); }

protected:
    QString MontaSQL() override;

private:
    TkvLookupCContabilParams FParams;
};

class TkvComboBoxLookupProduto : public TkvComboBoxLookupComum {
    Q_OBJECT
public:
    explicit TkvComboBoxLookupProduto(QWidget *pPai = nullptr);
    const TkvLookupProdutoParams &Parametros() const { return FParams; }
    void SetCodigoEmpresa(qint32 pi) { FParams.iCodigoEmpresa = qMax(pi, -1); }
    void SetCodigoOperacao(qint32 pi) { FParams.iCodigoOperacao = qMax(pi, -1); }
    // Reloads the list.
    void SetCodigoFornecedor(qint32 pi);
    void SetCodProdutoSimilar(qint32 pi) { FParams.iCodProdutoSimilar = qMax(pi, -1); }
    void SetCodCCusto(qint32 pi) { FParams.iCodCCusto = qMax(pi, -1); }
    void SetCodFuncao(qint32 pi) { FParams.iCodFuncao = qMax(pi, -1); }
    void SetSituacao(TkvProdutoSituacao p) { FParams.Situacao = p; }
    void SetEscopo(TkvProdutoEscopo p) { FParams.Escopo = p; }
    void SetTipo(TkvProdutoTipo p) { FParams.Tipo = p; }
    void SetEstoque(TkvProdutoEstoque p) { FParams.Estoque = p; }
    void SetLimitar(bool pb) { FParams.bLimitar = pb; }

protected:
    QString MontaSQL() override;

private:
    TkvLookupProdutoParams FParams;
};

// Choosing a cost centre steers the account kinds of a linked ledger-account lookup.
class TkvComboBoxLookupCCusto : public TkvComboBoxLookupComum {
    Q_OBJECT
public:
    explicit TkvComboBoxLookupCCusto(QWidget *pPai = nullptr);
    void SetCodigoEmpresa(qint32 pi) { FParams.iCodigoEmpresa = qMax(pi, -1); }
    void SetCodigoFilial(qint32 pi) { FParams.iCodigoFilial = qMax(pi, -1); }
    void SetSituacao(TkvCCustoSituacao p) { FParams.Situacao = p; }
    void SetTipo(TkvCCustoTipo p) { FParams.Tipo = p; }
    void SetChave(TkvCCustoChave pe) { FParams.eChave = pe; }
    void SetLimitaUsuario(bool pb) { FParams.bLimitaUsuario = pb; }
    void SetEditConta(TkvComboBoxLookupCContabil *pConta) { FpEditConta = pConta; }

protected:
    QString MontaSQL() override;
    void AposMudarValor() override;

private:
    TkvLookupCCustoParams FParams;
    QPointer<TkvComboBoxLookupCContabil> FpEditConta;
};

// What is typed in the edit box narrows the list the next time it is built.
class TkvComboBoxLookupFuncionario : public TkvComboBoxLookupComum {
    Q_OBJECT
public:
    explicit TkvComboBoxLookupFuncionario(QWidget *pPai = nullptr);
    // Empties the value and closes the list.
    void SetCodEmpresa(qint32 pi);
    void SetCodMatriz(qint32 pi) { FParams.iCodMatriz = qMax(pi, -1); }
    void SetSituacao(TkvFuncionarioSituacao p) { FParams.Situacao = p; }
    void SetBase(TkvFuncionarioBase pe) { FParams.eBase = pe; }
    void SetLimitaUsEmp(bool pb) { FParams.bLimitaUsEmp = pb; }

protected:
    QString MontaSQL() override;
    bool AntesAbrirLista() override;

private:
    TkvLookupFuncionarioParams FParams;
};

// The data-aware forms, bound through the form's data source (TkvFonteDados::Liga).
using TkvDBComboBoxLookupEmpresa = TkvComboBoxLookupEmpresa;
using TkvDBComboBoxLookupCContabil = TkvComboBoxLookupCContabil;
using TkvDBComboBoxLookupCCusto = TkvComboBoxLookupCCusto;
