#pragma once

#include "nfs_tipo_servico.h"

#include <memory>

class TNFSEWebService;

// What sets one municipality's consult or cancel request apart: its class name (named by a
// required-field error), its municipality, whether it is signed, whether it writes a document
// at all, and its web service.
struct TNFSLayoutConsulta {
    QString sClasse;
    TNFSMunicipio eMunicipio;
    bool bAssina;
    bool bDocumento;
    std::unique_ptr<TNFSEWebService> (*fWebService)();
};

// The request of a consult about a received batch: the issuer (CNPJ and municipal
// registration) and the batch's protocol. The body is the Prestador and the Protocolo; a
// missing CNPJ or protocol raises TNFSExceptionCampoObrigatorio with the class name.
class TNFSServConsultaRPS_Envio : public TNFSTipoServico_Envio {
public:
    TNFSCIdentificacaoPrestador &Prestador() { return FPrestador; }
    TNFSNumeroProtocolo &Protocolo() { return FProtocolo; }
    const TNFSCIdentificacaoPrestador &Prestador() const { return FPrestador; }
    const TNFSNumeroProtocolo &Protocolo() const { return FProtocolo; }
    const TNFSLayoutConsulta &Layout() const { return FLayout; }

    // A new web-service object of the municipality, for one call.
    virtual std::unique_ptr<TNFSEWebService> CriaWebService() const;

protected:
    TNFSServConsultaRPS_Envio(const TNFSLayoutConsulta &pLayout, const QString &psNomeServico,
                              const QString &psCaminhoNameSpace);

    void GerarCorpo(QString &psId, QString &psCorpo) override;
    // Empty where the municipality has no such document.
    QString GerarXML(bool pbAssinar) override;

private:
    const TNFSLayoutConsulta &FLayout;
    TNFSCIdentificacaoPrestador FPrestador;
    TNFSNumeroProtocolo FProtocolo;
};

// A consult service over its request part: the issuer and protocol go to the request.
template <class TInterface>
class TNFSServConsultaRPS : public TNFSTipoServico, public TInterface {
public:
    void setCNPJ(const QString &psValor) override { Pedido().Prestador().CNPJ().SetValor(psValor); }
    void setInscricaoMunicipal(const QString &psValor) override
    {
        Pedido().Prestador().InscricaoMunicipal().SetValor(psValor);
    }
    void setNumProtocolo(qint64 piValor) override { Pedido().Protocolo().SetAsInteger(piValor); }
    QString getCNPJ() const override { return FpPedido->Prestador().CNPJ().GetValor(); }
    QString getInscricaoMunicipal() const override { return FpPedido->Prestador().InscricaoMunicipal().GetValor(); }
    qint64 getNumProtocolo() const override { return FpPedido->Protocolo().AsInteger(); }

    TNFSServConsultaRPS_Envio &Pedido() { return *FpPedido; }

protected:
    TNFSServConsultaRPS(std::unique_ptr<TNFSServConsultaRPS_Envio> poEnvio, std::unique_ptr<TNFSTipoServico_Retorno> poRetorno,
                        std::shared_ptr<INFSTipoMunicipio> poMunicipio)
        : TNFSTipoServico(std::move(poEnvio), std::move(poRetorno), std::move(poMunicipio)),
          FpPedido(static_cast<TNFSServConsultaRPS_Envio *>(&Envio()))
    {
    }

private:
    TNFSServConsultaRPS_Envio *FpPedido;
};

// Web services, as the layouts name them.
namespace NFSWebServices {
std::unique_ptr<TNFSEWebService> StoAndre();
std::unique_ptr<TNFSEWebService> Diadema();
std::unique_ptr<TNFSEWebService> SaoCaetano();
std::unique_ptr<TNFSEWebService> SP_SBC();
std::unique_ptr<TNFSEWebService> RioJaneiro();
std::unique_ptr<TNFSEWebService> Recife();
std::unique_ptr<TNFSEWebService> Sorocaba();
} // namespace NFSWebServices
