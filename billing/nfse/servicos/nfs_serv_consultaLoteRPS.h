#pragma once

#include "nfs_serv_consultaRPS.h"

#include <vector>

// The batch consult's request: ConsultarLoteRpsEnvio, signed where the layout signs; sent to
// the municipality's consultarLoteRps.
class TNFSServConsLoteRPS_Envio : public TNFSServConsultaRPS_Envio {
public:
    explicit TNFSServConsLoteRPS_Envio(const TNFSLayoutConsulta &pLayout);

protected:
    QString EnviarXML() override;
};

// The reply: the NFS-e of ListaNfse, from its first CompNfse and every element after it; no
// ListaNfse, no NFS-e.
class TNFSServConsLoteRPS_Retorno : public TNFSTipoServico_Retorno, public INFSServConsultaLoteRPS_Retorno {
public:
    int getNfseCount() const override { return static_cast<int>(FListaNfse.size()); }
    INFSCNfe &getNfse(int piIndex) const override;

protected:
    void LerRetorno(_xmlDoc *poDoc) override;
    // A new NFS-e of version 3, appended to the list.
    TNFSCCompNfse &NovaNfse();

private:
    std::vector<std::unique_ptr<TNFSCCompNfse>> FListaNfse;
};

class TNFSServConsLoteRPS : public TNFSServConsultaRPS<INFSServConsultaLoteRPS> {
public:
    TNFSServConsLoteRPS(std::unique_ptr<TNFSServConsLoteRPS_Envio> poEnvio, std::shared_ptr<INFSTipoMunicipio> poMunicipio,
                        std::unique_ptr<TNFSServConsLoteRPS_Retorno> poRetorno = nullptr);
    INFSServConsultaLoteRPS_Retorno &getRetorno() override { return *FpRetorno; }

private:
    TNFSServConsLoteRPS_Retorno *FpRetorno;
};

// Per municipality; Recife's and Sorocaba's documents and readers are their own
// (nfs_serv_consultaLoteRPS_proprio.h).
class TNFSServConsLoteRPS_StoAndre_Envio : public TNFSServConsLoteRPS_Envio { public: TNFSServConsLoteRPS_StoAndre_Envio(); };
class TNFSServConsLoteRPS_Diadema_Envio : public TNFSServConsLoteRPS_Envio { public: TNFSServConsLoteRPS_Diadema_Envio(); };
class TNFSServConsLoteRPS_SaoCaetano_Envio : public TNFSServConsLoteRPS_Envio { public: TNFSServConsLoteRPS_SaoCaetano_Envio(); };
class TNFSServConsLoteRPS_SP_SBC_Envio : public TNFSServConsLoteRPS_Envio { public: TNFSServConsLoteRPS_SP_SBC_Envio(); };
class TNFSServConsLoteRPS_RJ_Envio : public TNFSServConsLoteRPS_Envio { public: TNFSServConsLoteRPS_RJ_Envio(); };

class TNFSServConsLoteRPS_StoAndre : public TNFSServConsLoteRPS { public: TNFSServConsLoteRPS_StoAndre(); };
class TNFSServConsLoteRPS_Diadema : public TNFSServConsLoteRPS { public: TNFSServConsLoteRPS_Diadema(); };
class TNFSServConsLoteRPS_SaoCaetano : public TNFSServConsLoteRPS { public: TNFSServConsLoteRPS_SaoCaetano(); };
class TNFSServConsLoteRPS_SP_SBC : public TNFSServConsLoteRPS { public: TNFSServConsLoteRPS_SP_SBC(); };
class TNFSServConsLoteRPS_RJ : public TNFSServConsLoteRPS { public: TNFSServConsLoteRPS_RJ(); };
