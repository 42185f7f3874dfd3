#pragma once

#include "nfs_tipo_servico.h"

#include <memory>
#include <vector>

// The request part of a batch: its header (number, issuer's CNPJ and municipal
// registration) and its RPS, which it owns. Each municipality writes the body.
class TNFSServEnviaLoteRPS_Envio : public TNFSTipoServico_Envio {
public:
    using TNFSTipoServico_Envio::TNFSTipoServico_Envio;

    TNFSNumeroLote &NumeroLote() { return FNumeroLote; }
    TNFSCnpj &CNPJ() { return FCNPJ; }
    TNFSInscricaoMunicipal &InscricaoMunicipal() { return FInscricaoMunicipal; }
    const TNFSNumeroLote &NumeroLote() const { return FNumeroLote; }
    const TNFSCnpj &CNPJ() const { return FCNPJ; }
    const TNFSInscricaoMunicipal &InscricaoMunicipal() const { return FInscricaoMunicipal; }
    const std::vector<std::unique_ptr<TNFSCRPS>> &ListaRPS() const { return FListaRPS; }

    // A new RPS of the current version, appended to the batch.
    TNFSCRPS &adicionaRPS();

protected:
    // The header and at least one RPS, checked in this order; TNFSExceptionCampoObrigatorio
    // names what is missing.
    void VerificaObrigatorios() const;

private:
    TNFSNumeroLote FNumeroLote;
    TNFSCnpj FCNPJ;
    TNFSInscricaoMunicipal FInscricaoMunicipal;
    std::vector<std::unique_ptr<TNFSCRPS>> FListaRPS;
};

// The batch's receipt, read from the reply's root element when it carries no messages.
class TNFSServEnviaLoteRPS_Retorno : public TNFSTipoServico_Retorno, public INFSServEnviaLoteRPS_Retorno {
public:
    int getNumeroLote() const override { return static_cast<int>(FNumeroLote.AsInteger()); }
    TDateTime getDataRecebimento() const override { return FDataRecebimento.AsDateTime(); }
    qint64 getProtocolo() const override { return FProtocolo.AsInteger(); }

    void setNumeroLote(const QString &psValor) { FNumeroLote.SetValor(psValor); }
    // Throws the date type's error for a text that is no date and time.
    void setDataRecebimento(const QString &psValor) { FDataRecebimento.SetValor(psValor); }
    void setProtocolo(const QString &psValor) { FProtocolo.SetValor(psValor); }

protected:
    void LerRetorno(_xmlDoc *poDoc) override;

private:
    TNFSNumeroLote FNumeroLote;
    TNFSTipoDateTime FDataRecebimento;
    TNFSNumeroProtocolo FProtocolo;
};

// A batch service: a municipality's request part and the receipt reader (or the
// municipality's own reader).
class TNFSServEnviaLoteRPS : public TNFSTipoServico, public INFSServEnviaLoteRPS {
public:
    TNFSServEnviaLoteRPS(std::unique_ptr<TNFSServEnviaLoteRPS_Envio> poEnvio, std::shared_ptr<INFSTipoMunicipio> poMunicipio,
                         std::unique_ptr<TNFSServEnviaLoteRPS_Retorno> poRetorno = nullptr);

    void setNumeroLote(int piValor) override { EnvioLote().NumeroLote().SetAsInteger(piValor); }
    int getNumeroLote() const override { return static_cast<int>(FpEnvio->NumeroLote().AsInteger()); }
    INFSServEnviaLoteRPS_Retorno &getRetorno() override { return *FpRetorno; }
    QString getCNPJ() const override { return FpEnvio->CNPJ().GetValor(); }
    QString getInscricaoMunicipal() const override { return FpEnvio->InscricaoMunicipal().GetValor(); }
    INFSCRPS &adicionaRPS() override { return EnvioLote().adicionaRPS(); }
    void setCNPJ(const QString &psValor) override { EnvioLote().CNPJ().SetValor(psValor); }
    void setInscricaoMunicipal(const QString &psValor) override { EnvioLote().InscricaoMunicipal().SetValor(psValor); }

    TNFSServEnviaLoteRPS_Envio &EnvioLote() { return *FpEnvio; }

private:
    TNFSServEnviaLoteRPS_Envio *FpEnvio;
    TNFSServEnviaLoteRPS_Retorno *FpRetorno;
};
