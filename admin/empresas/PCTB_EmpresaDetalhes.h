#pragma once

#include "FORMBaseCadastro.h"

class QFormLayout;
class TkvComboBoxLookup;
class TkvComboBoxLookupCContabil;
class TkvComboBoxLookupConstante;
class TkvCurrencyEditDB;
class TkvDateEdit;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// The dialogs of the company form's details. Each binds its controls to the detail dataset
// its controller hands it (CriaCadastro).
class TFGXR_Empresa_CadParam : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_Empresa_CadParam(QObject *poDono);
    TkvTextEdit *edParamNome;
    TkvTextEdit *edParamValor;
    TkvSimNaoComboBoxDB *edConsPublico;
};

class TFGXR_Empresa_CadNF : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_Empresa_CadNF(QObject *poDono);
    TkvComboBoxLookupConstante *edConsTpNF;
    TkvComboBoxLookupConstante *edConsTpEmissao;
    TkvTextEdit *edSerie;
    TkvTextEdit *edModelo;
    TkvDateEdit *edDtImplantacao;
};

class TFPCTB_EmpresaCadRegime : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPCTB_EmpresaCadRegime(QObject *poDono);
    TkvTextEdit *edAnoReferencia;
    TkvComboBoxLookupConstante *edConsRegime;
    TkvComboBoxLookupConstante *edConsIncidTrib;
};

class TFGXR_Empresa_CadImposto : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_Empresa_CadImposto(QObject *poDono);
    TkvTextEdit *edImposto;
    TkvCurrencyEditDB *edAliquotaRet;
    TkvCurrencyEditDB *edAliquotaPag;
};

class TFGXR_Empresa_CadEventoCtb : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_Empresa_CadEventoCtb(QObject *poDono);
    TkvTextEdit *edEvento;
    TkvComboBoxLookupCContabil *edCodPlanoConta;
    TkvComboBoxLookup *edCodFornecedor;
    TkvTextEdit *edDiaVencimento;
    TkvComboBoxLookup *edCodTipoDocumento;
};

class TFPCTB_empresa_cadastroQuadroSocio : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPCTB_empresa_cadastroQuadroSocio(QObject *poDono);
    TkvDateEdit *edDtAlteracao;
};

// A partner of the focused shareholder structure: the partner (a person), the exit date,
// the country, the ECF qualification and the share of the capital.
class TFPCTB_empresa_cadastroSocio : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPCTB_empresa_cadastroSocio(QObject *poDono);
    TkvComboBoxLookup *edCodSocio;
    TkvDateEdit *edDtSaida;
    TkvTextEdit *edCodPais;
    TkvTextEdit *edQualifECF;
    TkvCurrencyEditDB *edPercCapital;
};

// An NFS-e issuer setting: the municipality, the municipal registration and the version of
// the sending library.
class TFGXR_Empresa_CadEmissor : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_Empresa_CadEmissor(QObject *poDono);
    TkvComboBoxLookup *edCodEstadoCidade;
    TkvTextEdit *edInscricaoMunicipal;
    TkvTextEdit *edVersaoEnvio;
};
