#pragma once

#include "nfs_serv_enviaLoteRPS_proprio.h"

// Recife's batch: a PedidoEnvioLoteRPS in the city's namespace ("NFSE/Raiz.Recife" + "/nfe"),
// no XML declaration, a header of totals, one RPS element per RPS carrying its signature
// text's signature, and one signature template for the whole document.
class TNFSServEnviaLoteRPSRecife_Envio : public TNFSServEnviaLoteRPS_Proprio_Envio {
public:
    TNFSServEnviaLoteRPSRecife_Envio();

    // The 99 characters the city signs per RPS: the issuer's registration, the series, the
    // number, the date, the taxation, status and withholding letters, the net value and the
    // deductions in cents, the service code and the taker's CPF or CNPJ, each at its width.
    static QString TextoAssinaturaRPS(const INFSCRPS &poRPS);

protected:
    QString Documento() const override;
    // The Assinatura of an RPS from its signature text. What the city accepts there is not
    // settled: it goes out empty.
    virtual QString AssinaRPS(const QString &psTexto) const;

private:
    QString RPS(const INFSCRPS &poRPS) const;
};

// Recife's reply: Cabecalho/Sucesso "false" gives the Alerta and Erro elements as messages
// (code = the element's first letter + Codigo); otherwise the receipt from
// Cabecalho/InformacoesLote, whose NumeroLote is both the batch number and the protocol.
class TNFSServEnviaLoteRPSRecife_Retorno : public TNFSServEnviaLoteRPS_Proprio_Retorno {
public:
    // The Alerta and Erro children of poRaiz, from the first Alerta (or else the first Erro)
    // while the siblings are so named; every reply of the city lists its messages so.
    static void Mensagens(TNFSCListaMensagemRetorno &poLista, const _xmlNode *poRaiz);

protected:
    const _xmlNode *getNodeListaMensagemRetorno(_xmlDoc *poDoc) const override;
    void LerRecibo(const _xmlNode *poRaiz) override;
    void LerMensagens(TNFSCListaMensagemRetorno &poLista, const _xmlNode *poRaiz) override;
};

class TNFSServEnviaLoteRPSRecife : public TNFSServEnviaLoteRPS {
public:
    TNFSServEnviaLoteRPSRecife();
};
