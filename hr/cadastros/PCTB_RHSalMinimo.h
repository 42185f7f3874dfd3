#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "kvRegistroSistema.h"

class TkvCurrencyEditDB;
class TkvDateEdit;
class TkvTextEdit;

// "Salário Mínimo": the minimum wage by the date it takes effect, with its daily and hourly
// values (vw_rhu_salariominimo). Administrators keep it through PKGRHU.SALARIOMINIMOCAD;
// everyone else consults it.
class TdmPCTB_RHSalMinimo : public T_dmRegistroSistema {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmPCTB_RHSalMinimo(QObject *AOwner = nullptr);
    // The server lets only administrators write it: the others consult.
    bool PermiteEdicao() override;

protected:
    void PreencheParametros() override;
};

class TFPCTB_RHSalMinimo : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFPCTB_RHSalMinimo(QObject *poDono);
};

class TFPCTB_RHSalMinimo_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPCTB_RHSalMinimo_Cadastro(QObject *poDono);

    TkvDateEdit *edDtVigor;
    TkvCurrencyEditDB *edSalario;
    TkvTextEdit *edNormaLegal;
    TkvDateEdit *edDtDou;
};
