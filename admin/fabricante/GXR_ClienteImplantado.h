#pragma once

#include "KOVADMMemoria.h"

class TkvOracleSession;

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
