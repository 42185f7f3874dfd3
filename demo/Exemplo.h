#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

class TkvComboBoxLookupEmpresa;
class TkvCurrencyEditDB;
class TkvFiltroInteiroEdit;
class TkvFiltroTextoEdit;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// The example register: the smallest complete module (controller, search form with two
// filters and the company filter, package write path), to copy for a new one.
class TdmExemplo : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmExemplo(QObject *AOwner = nullptr);

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
};

class TFExemplo_Pesquisa : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFExemplo_Pesquisa(QObject *poDono);

    TkvFiltroInteiroEdit *edFiltroCodigo;
    TkvFiltroTextoEdit *edFiltroNome;
    QAction *acImportar;
    QAction *acFicha;
    QAction *acPostos;
};

// The example's edit form: code and date read-only, company, name, value and active flag;
// company, name, value and active flag may be kept for the next record.
class TFExemplo_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFExemplo_Cadastro(QObject *poDono);

    TkvTextEdit *edCodExemplo;
    TkvComboBoxLookupEmpresa *edCodEmpresa;
    TkvTextEdit *edNome;
    TkvCurrencyEditDB *edValor;
    TkvTextEdit *edDataCadastro;
    TkvSimNaoComboBoxDB *edBoolAtivo;
};
