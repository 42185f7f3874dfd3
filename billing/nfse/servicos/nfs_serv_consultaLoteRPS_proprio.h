#pragma once

#include "nfs_serv_consultaLoteRPS.h"

// Recife's batch consult: a PedidoConsultaLote in the city's namespace ("NFSE/Raiz.Recife" +
// "/nfe"), its Cabecalho (version 2) holding the sender's CNPJ and, as NumeroLote, the
// protocol, then a signature template for the whole document; signed whenever signing is
// asked.
class TNFSServConsLoteRPS_Recife_Envio : public TNFSServConsLoteRPS_Envio {
public:
    TNFSServConsLoteRPS_Recife_Envio();

protected:
    QString GerarXML(bool pbAssinar) override;
};

// Recife's reply: Alerta and Erro children of the root give the messages (as for its batch),
// and the NFe children the NFS-e, with or without messages; DataEmissaoNFe gives both dates.
class TNFSServConsLoteRPS_Recife_Retorno : public TNFSServConsLoteRPS_Retorno {
protected:
    const _xmlNode *getNodeListaMensagemRetorno(_xmlDoc *poDoc) const override;
    void LerListaMensagemRetorno(TNFSCListaMensagemRetorno &poLista, const _xmlNode *poRaiz) override;
    void LerRetorno(_xmlDoc *poDoc) override;

private:
    void LerNotas(const _xmlNode *poRaiz);
};

// Sorocaba's batch consult: a ReqConsultaLote under "NFSE/Raiz.Sorocaba" whose Cabecalho
// holds the city code 1219, the sender's CNPJ, version 1 and, as NumeroLote, the protocol;
// never signed.
class TNFSServConsLoteRPS_Sorocaba_Envio : public TNFSServConsLoteRPS_Envio {
public:
    TNFSServConsLoteRPS_Sorocaba_Envio();

protected:
    QString GerarXML(bool pbAssinar) override;
};

// Sorocaba's reply: an Erros holding an Erro gives the messages; otherwise the ConsultaNFSe
// elements of the list, the NFS-e's own date left empty.
class TNFSServConsLoteRPSSorocaba_Retorno : public TNFSServConsLoteRPS_Retorno {
protected:
    const _xmlNode *getNodeListaMensagemRetorno(_xmlDoc *poDoc) const override;
    void LerListaMensagemRetorno(TNFSCListaMensagemRetorno &poLista, const _xmlNode *poErros) override;
    void LerRetorno(_xmlDoc *poDoc) override;
};

class TNFSServConsLoteRPS_Recife : public TNFSServConsLoteRPS { public: TNFSServConsLoteRPS_Recife(); };
class TNFSServConsLoteRPS_Sorocaba : public TNFSServConsLoteRPS { public: TNFSServConsLoteRPS_Sorocaba(); };
