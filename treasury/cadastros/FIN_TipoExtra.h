#pragma once

#include "FIN_Controles.h"
#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"

class TkvComboBoxLookupCContabil;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// "Tipo de Valor Extra": interest, fines, discounts and other additions to a payable
// instalment, each posted to a ledger account; written by PKGFIN.CADTIPOVALOREXTRA.
class TdmFIN_TipoExtra : public T_dmRegistroFinanceiro {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmFIN_TipoExtra(QObject *AOwner = nullptr);

protected:
    void PreencheParametros() override;
};

class TFFIN_TipoExtra : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFFIN_TipoExtra(QObject *poDono);
};

class TFFIN_TipoExtra_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFFIN_TipoExtra_Cadastro(QObject *poDono);

    TkvTextEdit *edNomeTipoValor;
    TkvComboBoxLookupCContabil *edCodPlanoConta;
    TkvSimNaoComboBoxDB *edConsDebito;
    TkvSimNaoComboBoxDB *edBoolAtivo;
};
