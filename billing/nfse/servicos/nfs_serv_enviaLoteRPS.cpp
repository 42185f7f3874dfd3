/*
 * Holds the city-independent part of sending a batch of RPS: collecting them, checking the
 * required header, and reading the receipt. Callers fill the header and add RPS through the
 * service; a city's request class then writes the body.
 */
#include "nfs_serv_enviaLoteRPS.h"

#include <libxml/tree.h>

TNFSCRPS &TNFSServEnviaLoteRPS_Envio::adicionaRPS()
{
    // Storing pointers keeps the returned reference valid when a later call makes the vector grow.
    FListaRPS.push_back(std::make_unique<TNFSCRPS>(Versao()));
    return *FListaRPS.back();
}

void TNFSServEnviaLoteRPS_Envio::VerificaObrigatorios() const
{
    if (!FNumeroLote.Preenchido())
        throw TNFSExceptionCampoObrigatorio(QStringLiteral("NumeroLote"));
    if (FCNPJ.GetValor().isEmpty())
        throw TNFSExceptionCampoObrigatorio(QStringLiteral("CNPJ"));
    if (FInscricaoMunicipal.GetValor().isEmpty())
        throw TNFSExceptionCampoObrigatorio(QStringLiteral("InscricaoMunicipal"));
    // An empty batch is reported under the name FListaRPS.Count, but only once the header fields
    // have passed.
    if (FListaRPS.empty())
        throw TNFSExceptionCampoObrigatorio(QStringLiteral("FListaRPS.Count"));
}

void TNFSServEnviaLoteRPS_Retorno::LerRetorno(_xmlDoc *poDoc)
{
    const _xmlNode *loRaiz = xmlDocGetRootElement(poDoc);
    FNumeroLote.SetValorPorXMLNodePai(loRaiz, QStringLiteral("NumeroLote"));
    FDataRecebimento.SetValorPorXMLNodePai(loRaiz, QStringLiteral("DataRecebimento"));
    FProtocolo.SetValorPorXMLNodePai(loRaiz, QStringLiteral("Protocolo"));
}

// Without a poRetorno the standard receipt reader is used. Both raw pointers refer to parts owned
// by the base.
TNFSServEnviaLoteRPS::TNFSServEnviaLoteRPS(std::unique_ptr<TNFSServEnviaLoteRPS_Envio> poEnvio,
                                           std::shared_ptr<INFSTipoMunicipio> poMunicipio,
                                           std::unique_ptr<TNFSServEnviaLoteRPS_Retorno> poRetorno)
    : TNFSTipoServico(std::move(poEnvio), poRetorno ? std::move(poRetorno) : std::make_unique<TNFSServEnviaLoteRPS_Retorno>(),
                      std::move(poMunicipio)),
      FpEnvio(static_cast<TNFSServEnviaLoteRPS_Envio *>(&Envio())),
      FpRetorno(static_cast<TNFSServEnviaLoteRPS_Retorno *>(&Retorno()))
{
}
