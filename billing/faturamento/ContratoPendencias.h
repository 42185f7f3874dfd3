#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMMemoria.h"

// "Pendências de contratos": what keeps contracts from being complete, grouped by kind — cost
// centres in use outside every hierarchy, and approved commercial sheets not yet tied to a
// contract; read-only, counted in the footer.
class TdmGXR_ContratoPendencias : public T_DMMemoria {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_ContratoPendencias(QObject *AOwner = nullptr);

protected:
    void PreencheParametros() override;
    QList<TkvCampoDicionario> CamposPadrao() const override;
};

class TFGXR_ContratoPendencias : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_ContratoPendencias(QObject *poDono);
    void ApresentaDados() override;
};
