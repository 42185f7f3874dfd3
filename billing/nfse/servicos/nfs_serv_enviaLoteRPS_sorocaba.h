#pragma once

#include "nfs_serv_enviaLoteRPS_proprio.h"

// Sorocaba's batch: a ReqEnvioLoteRPS of the provider's layout under "NFSE/Raiz.Sorocaba"
// ("/WsNFe2/lote", types "/WsNFe2/tp"), a header with the sender's name (setting
// "NFSE/Sorocaba.RazaoSocialRemetente"), a Lote "lote:1ABCDZ" of RPS "rps:<number>" and one
// signature template referring to the Lote. The city code 1219, its name and the provider's
// name placeholder are fixed.
class TNFSServEnviaLoteRPSSorocaba_Envio : public TNFSServEnviaLoteRPS_Proprio_Envio {
public:
    TNFSServEnviaLoteRPSSorocaba_Envio();

protected:
    QString Documento() const override;

private:
    static QString RPS(const INFSCRPS &poRPS);
};

// Sorocaba's reply: an Erros holding Erro elements gives the messages; otherwise the receipt
// from Cabecalho, whose NumeroLote is both the batch number and the protocol.
class TNFSServEnviaLoteRPSSorocaba_Retorno : public TNFSServEnviaLoteRPS_Proprio_Retorno {
public:
    // The root's Erros when it holds an Erro, or nullptr; and one message per Erro of it.
    static const _xmlNode *NoErros(const _xmlNode *poRaiz);
    static void Mensagens(TNFSCListaMensagemRetorno &poLista, const _xmlNode *poErros);

protected:
    const _xmlNode *getNodeListaMensagemRetorno(_xmlDoc *poDoc) const override;
    void LerRecibo(const _xmlNode *poRaiz) override;
    void LerMensagens(TNFSCListaMensagemRetorno &poLista, const _xmlNode *poErros) override;
};

class TNFSServEnviaLoteRPSSorocaba : public TNFSServEnviaLoteRPS {
public:
    TNFSServEnviaLoteRPSSorocaba();
};
