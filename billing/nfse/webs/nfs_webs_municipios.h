#pragma once

#include "nfs_webs_municipal.h"

// Belo Horizonte (proxy nfse): only the batch is sent, and only in production, that is with
// "BeloHorizonte.Producao" set and no "BeloHorizonte.Homologacao"; otherwise sending fails.
// The request carries the fixed header and the document.
class TNFSEWebService_BeloHorizonte : public TNFSEWebServiceMunicipal {
public:
    TNFSEWebService_BeloHorizonte();

protected:
    QStringList Valores(const TNFSOperacaoSOAP &poOperacao, const QString &PsXML) const override;
};

// Recife (proxy LoteNFeSoap, namespace "Raiz.Recife" + "/nfe"): production when only
// "Recife.Producao" is set, else homologation. Every request carries schema version 2.
class TNFSEWebService_Recife : public TNFSEWebServiceMunicipal {
public:
    TNFSEWebService_Recife();

protected:
    QStringList Valores(const TNFSOperacaoSOAP &poOperacao, const QString &PsXML) const override;
};

// Rio de Janeiro (proxy NfseSoap): production when "RioJaneiro.Producao" is set, else
// homologation.
class TNFSEWebService_RioJaneiro : public TNFSEWebServiceMunicipal {
public:
    TNFSEWebService_RioJaneiro();

protected:
    QStringList Valores(const TNFSOperacaoSOAP &poOperacao, const QString &PsXML) const override;
};

// Sorocaba (proxy LoteRps): production when only "Sorocaba.Producao" is set, else
// homologation.
class TNFSEWebService_Sorocaba : public TNFSEWebServiceMunicipal {
public:
    TNFSEWebService_Sorocaba();

protected:
    QStringList Valores(const TNFSOperacaoSOAP &poOperacao, const QString &PsXML) const override;
};
