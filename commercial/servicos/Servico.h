#pragma once

#include "KOVADMTela.h"

// "Serviços": the service types billing taxes invoices by, shared by every company. A new
// type starts with INSS 11 %, IRRF 1 %, PIS/COFINS situation 300, taxes computed and allowed
// in service orders; saving calls SERVICOCAD and commits once; a type in use is not deleted.
class TdmCTCL_Servico : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmCTCL_Servico(QObject *AOwner = nullptr);

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
};
