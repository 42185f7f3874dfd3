#pragma once

#include "nfs_serv_consultaRPS.h"

// The cancel's request: CancelarNfseEnvio holding the cancel order (the NFS-e's number, the
// issuer's CNPJ and municipal registration, the municipality's code and the cancel code),
// never signed; sent to the municipality's cancelarNfse. An order missing what it needs
// raises TNFSExceptionCampoObrigatorio naming the class, then the field, on lines of their own.
class TNFSServCancelaNFSE_Envio : public TNFSTipoServico_Envio {
public:
    explicit TNFSServCancelaNFSE_Envio(const TNFSLayoutConsulta &pLayout);

    TNFSCPedidoCancelamento &Pedido() { return FoPedido; }
    TNFSCIdentificacaoNfse &Nfse() { return FoPedido.InfPedidoCancelamento().IdentificacaoNfse(); }
    virtual std::unique_ptr<TNFSEWebService> CriaWebService() const;

protected:
    void GerarCorpo(QString &psId, QString &psCorpo) override;
    QString EnviarXML() override;

private:
    const TNFSLayoutConsulta &FLayout;
    TNFSCPedidoCancelamento FoPedido;
};

// The reply: Sucesso (a number; anything else fails the reading), the date and time of a
// DataHora beside it (none: 0) and the MensagemRetorno.
class TNFSServCancelaNFSE_Retorno : public TNFSTipoServico_Retorno {
public:
    TNFSServCancelaNFSE_Retorno() : FMensagemRetorno(3) {}

    int Sucesso() const { return FSucesso; }
    TDateTime DataHora() const { return FDataHora.AsDateTime(); }
    const TNFSCMensagemRetorno &MensagemRetorno() const { return FMensagemRetorno; }

protected:
    void LerRetorno(_xmlDoc *poDoc) override;

private:
    int FSucesso = 0;
    TNFSTipoDateTime FDataHora;
    TNFSCMensagemRetorno FMensagemRetorno;
};

class TNFSServCancelaNFSE : public TNFSTipoServico, public INFSServCancelaNFSe, public INFSServCancelaNfse_VS {
public:
    TNFSServCancelaNFSE(std::unique_ptr<TNFSServCancelaNFSE_Envio> poEnvio, std::shared_ptr<INFSTipoMunicipio> poMunicipio);

    void setCnpjPrestador(const QString &psValor) override { FpEnvio->Nfse().CNPJ().SetValor(psValor); }
    void setInscrMunicipalPrestador(const QString &psValor) override { FpEnvio->Nfse().InscricaoMunicipal().SetValor(psValor); }
    void setNumNFE(qint64 piValor) override { FpEnvio->Nfse().Numero().SetAsInteger(piValor); }
    void setCodMunicipio(const QString &psValor) override { FpEnvio->Nfse().CodigoMunicipio().SetValor(psValor); }
    void setCodCancelamento(const QString &psValor) override
    {
        FpEnvio->Pedido().InfPedidoCancelamento().CodCancelamento().SetValor(psValor);
    }
    QString getCnpjPrestador() const override { return FpEnvio->Nfse().CNPJ().GetValor(); }
    QString getInscrMunicipalPrestador() const override { return FpEnvio->Nfse().InscricaoMunicipal().GetValor(); }
    qint64 getNumNFE() const override { return FpEnvio->Nfse().Numero().AsInteger(); }
    QString getCodMunicipio() const override { return FpEnvio->Nfse().CodigoMunicipio().GetValor(); }
    QString getCodCancelamento() const override
    {
        return FpEnvio->Pedido().InfPedidoCancelamento().CodCancelamento().GetValor();
    }
    bool getSucesso() const override { return FpRetorno->Sucesso() == 1; }
    TDateTime getDataHora() const override { return FpRetorno->DataHora(); }
    QString getMensagemRetorno() const override { return FpRetorno->getMensagemRetorno(); }
    const TNFSServCancelaNFSE_Retorno &RetornoCancelamento() const { return *FpRetorno; }

private:
    TNFSServCancelaNFSE_Envio *FpEnvio;
    TNFSServCancelaNFSE_Retorno *FpRetorno;
};

// Rio de Janeiro's, the only municipality that cancels through the library.
class TNFSServCancelaNFSE_RJ_Envio : public TNFSServCancelaNFSE_Envio { public: TNFSServCancelaNFSE_RJ_Envio(); };
class TNFSServCancelaNFSE_RJ : public TNFSServCancelaNFSE { public: TNFSServCancelaNFSE_RJ(); };
