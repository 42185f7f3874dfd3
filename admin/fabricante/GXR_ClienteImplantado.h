#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "KOVADMMemoria.h"

class QSpinBox;
class TkvComboBoxLookup;
class TkvOracleSession;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// The maker's register of its customers' databases: each active one is checked live (disk
// and database space, the main program's version there) as the list loads.
class TdmGXR_ClienteImplantado : public T_DMMemoria {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_ClienteImplantado(QObject *AOwner = nullptr);

    TkvOracleSession *sessaoAvalia;

protected:
    void PreencheParametros() override;
    void AbreConsulta() override;
    void ExecutaAtualizacao() override;
    void memDadosBeforeOpenQuery(TkvOracleDataSet &poDataSet) override;

private:
    QString FsFiguras;
};

// The list under three bands: the customer, its server's storage, its database.
class TFGXR_ClienteImplantado : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_ClienteImplantado(QObject *poDono);
};

class TFGXR_ClienteImplantado_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_ClienteImplantado_Cadastro(QObject *poDono);

    TkvComboBoxLookup *edCodCliente;
    TkvTextEdit *edNomeConexao;
    TkvTextEdit *edNomeUsuario;
    TkvTextEdit *edTablespaceIdx;
    TkvSimNaoComboBoxDB *edBoolAtivo;
    QSpinBox *edPorta;
    TkvTextEdit *edNomeBanco;
};
