#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

class TkvCheckBoxCombo;

// "Bancos": the register of banks (vw_fin_banco), written by PKGFIN.BANCOCAD. Banks with a
// code up to 999 are the clearing system's: only the maker's administrators change them. A
// new bank has the provisional code 10000 until the procedure gives its own, which goes back
// into the row at once.
class TdmPCTB_banco : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmPCTB_banco(QObject *AOwner = nullptr);
    ~TdmPCTB_banco() override;

    static constexpr int CiCodigoProvisorio = 10000;

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void ExecutaAtualizacao() override;
};
extern TdmPCTB_banco *dmPCTB_banco;

class TFPCTB_Banco : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFPCTB_Banco(QObject *poDono);
    // "Situação:": active (preselected) and deactivated banks.
    TkvCheckBoxCombo *edFiltroSituacao;
};
