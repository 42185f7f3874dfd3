#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "kvRegistroSistema.h"

class QSpinBox;
class TkvComboBoxLookupCCusto;
class TkvComboBoxLookupConstante;
class TkvComboBoxLookupEmpresa;
class TkvCurrencyEditDB;

// "Funcionamento do módulo": per company, the time limits and the function checks of the duty
// roster map and the value limits of its FT entries, written through PKGGLB.EMPRESAPARAMSROCAD.
class TdmSRO_Funciona : public T_dmRegistroSistema {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmSRO_Funciona(QObject *AOwner = nullptr);

protected:
    void PreencheParametros() override;
};

class TFSRO_Funciona : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFSRO_Funciona(QObject *poDono);
};

class TFSRO_FuncionaCadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFSRO_FuncionaCadastro(QObject *poDono);

    TkvComboBoxLookupEmpresa *edIdEmpresa;
    QSpinBox *edDiasMpltAtraso;
    QSpinBox *edDiasMpltAdiant;
    QSpinBox *edDiasMpltRecAdm;
    TkvComboBoxLookupConstante *edConsFuncaoAloc;
    TkvComboBoxLookupConstante *edConsFuncaoCobr;
    TkvComboBoxLookupCCusto *edIdCCustoProcDm;
    TkvCurrencyEditDB *edFTLimiteMin;
    TkvCurrencyEditDB *edFTLimiteMax;

protected:
    // The company is chosen only when the row is included.
    void PreparaCampos() override;
};
