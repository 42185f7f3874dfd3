#pragma once

#include "NFSeEnvio_Base.h"

// The first-generation engine: web-service user, password and secret phrase from the
// establishment's installation secrets, schemas per provider, the cancel of a loaded NFS-e.
class TFNFSE_Envio : public TFNFSEEnvio_Base {
    Q_OBJECT
public:
    using TFNFSEEnvio_Base::TFNFSEEnvio_Base;
    void ConfiguraComponente(int piIDEmpresaFat) override;

protected:
    QString TextoStatus(TNFSEStatus peStatus) const override;
    void CancelarNFSeJanela() override;
};

// The second generation: no web-service user, password or phrase; the access key; one schema
// folder; one RPS per batch for proRLZ; no cancel from the window.
class TFNFSE_EnvioV2 : public TFNFSEEnvio_Base {
    Q_OBJECT
public:
    TFNFSE_EnvioV2(TkvOracleSession *poSessao, std::unique_ptr<INFSEComponente> poComponente, QWidget *poPai = nullptr);
    void ConfiguraComponente(int piIDEmpresaFat) override;
    int MaxNFEnvio() const override;

protected:
    QString TextoStatus(TNFSEStatus peStatus) const override;
};

// The engine of an establishment's send version: 1 the first generation, any other the second.
TFNFSEEnvio_Base *CriaMotorNFSE(int piVersaoEnvio, TkvOracleSession *poSessao, std::unique_ptr<INFSEComponente> poComponente,
                                QWidget *poPai = nullptr);
