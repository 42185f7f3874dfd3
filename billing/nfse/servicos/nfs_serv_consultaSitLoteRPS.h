#pragma once

#include "nfs_serv_consultaRPS.h"

// The situation consult's request: ConsultarSituacaoLoteRpsEnvio, signed where the layout
// signs; sent to the municipality's consultarSituacaoLoteRps.
class TNFSServConsSitLoteRPS_Envio : public TNFSServConsultaRPS_Envio {
public:
    explicit TNFSServConsSitLoteRPS_Envio(const TNFSLayoutConsulta &pLayout);

protected:
    QString EnviarXML() override;
};

// The reply: the batch number and its situation (1 to 4). A Situacao that is no number from
// 0 to 255 fails the reading.
class TNFSServConsSitLoteRPS_Retorno : public TNFSTipoServico_Retorno {
public:
    qint64 NumeroLote() const { return FNumeroLote.AsInteger(); }
    quint8 Situacao() const { return FSituacao; }

protected:
    void LerRetorno(_xmlDoc *poDoc) override;

private:
    TNFSNumeroLote FNumeroLote;
    quint8 FSituacao = 0;
};

class TNFSServConsSitLoteRPS : public TNFSServConsultaRPS<INFSServConsultaSituacaoLoteRPS> {
public:
    TNFSServConsSitLoteRPS(std::unique_ptr<TNFSServConsSitLoteRPS_Envio> poEnvio, std::shared_ptr<INFSTipoMunicipio> poMunicipio,
                           std::unique_ptr<TNFSServConsSitLoteRPS_Retorno> poRetorno = nullptr);
    quint8 getSituacaoLote() const override { return FpRetorno->Situacao(); }
    QString getMensagemRetorno() const override { return FpRetorno->getMensagemRetorno(); }

private:
    TNFSServConsSitLoteRPS_Retorno *FpRetorno;
};

// Per municipality. Recife and Sorocaba write no document and send nothing; their
// consult always answers 4, so that the caller goes on to the batch consult.
class TNFSServConsSitLoteRPS_StoAndre_Envio : public TNFSServConsSitLoteRPS_Envio { public: TNFSServConsSitLoteRPS_StoAndre_Envio(); };
class TNFSServConsSitLoteRPS_Diadema_Envio : public TNFSServConsSitLoteRPS_Envio { public: TNFSServConsSitLoteRPS_Diadema_Envio(); };
class TNFSServConsSitLoteRPS_SaoCaetano_Envio : public TNFSServConsSitLoteRPS_Envio { public: TNFSServConsSitLoteRPS_SaoCaetano_Envio(); };
class TNFSServConsSitLoteRPS_SP_SBC_Envio : public TNFSServConsSitLoteRPS_Envio { public: TNFSServConsSitLoteRPS_SP_SBC_Envio(); };
class TNFSServConsSitLoteRPS_RJ_Envio : public TNFSServConsSitLoteRPS_Envio { public: TNFSServConsSitLoteRPS_RJ_Envio(); };
class TNFSServConsSitLoteRPS_Recife_Envio : public TNFSServConsSitLoteRPS_Envio { public: TNFSServConsSitLoteRPS_Recife_Envio(); };
class TNFSServConsSitLoteRPS_Sorocaba_Envio : public TNFSServConsSitLoteRPS_Envio { public: TNFSServConsSitLoteRPS_Sorocaba_Envio(); };

// Recife's reply reader reads nothing.
class TNFSServConsSitLoteRPS_Recife_Retorno : public TNFSServConsSitLoteRPS_Retorno {
protected:
    void LerRetorno(_xmlDoc *) override {}
};

class TNFSServConsSitLoteRPS_StoAndre : public TNFSServConsSitLoteRPS { public: TNFSServConsSitLoteRPS_StoAndre(); };
class TNFSServConsSitLoteRPS_Diadema : public TNFSServConsSitLoteRPS { public: TNFSServConsSitLoteRPS_Diadema(); };
class TNFSServConsSitLoteRPS_SaoCaetano : public TNFSServConsSitLoteRPS { public: TNFSServConsSitLoteRPS_SaoCaetano(); };
class TNFSServConsSitLoteRPS_SP_SBC : public TNFSServConsSitLoteRPS { public: TNFSServConsSitLoteRPS_SP_SBC(); };
class TNFSServConsSitLoteRPS_RJ : public TNFSServConsSitLoteRPS { public: TNFSServConsSitLoteRPS_RJ(); };
class TNFSServConsSitLoteRPS_Recife : public TNFSServConsSitLoteRPS {
public:
    TNFSServConsSitLoteRPS_Recife();
    quint8 getSituacaoLote() const override { return 4; }
};
class TNFSServConsSitLoteRPS_Sorocaba : public TNFSServConsSitLoteRPS {
public:
    TNFSServConsSitLoteRPS_Sorocaba();
    quint8 getSituacaoLote() const override { return 4; }
};
