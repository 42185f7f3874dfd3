#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

class TkvFiltroDataEdit;

// "Log de ações do usuário": what one user did, newest first, from the change log
// (vw_glb_log). One module serves every call: opening it for another user reuses it.
class TdmGXR_logAcoes : public T_dmGeral {
    Q_OBJECT
public:
    explicit TdmGXR_logAcoes(QObject *AOwner = nullptr);
    ~TdmGXR_logAcoes() override;

    // Shows the log of the user, creating the module on the first call.
    static void ExecuteUsuario(int piCodUsuario);
    // The module now open, if any.
    static TdmGXR_logAcoes *Instancia();
    int CodUsuario() const { return FiCodUsuario; }

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void QPesquisaBeforeOpen() override;

private:
    int FiCodUsuario = 0;
};

// The log's list with the period filter, from today on when it opens.
class TFGXR_LogAcoes : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_LogAcoes(QObject *poDono);
    TkvFiltroDataEdit *edPeriodo;
};
