#pragma once

#include "nfs_webs_municipal.h"

// The cities of the provider's service (proxy ServiceGinfesImpl): production only, at
// "<Cidade>.Producao" + "/ServiceGinfesImpl", in the namespace "<Cidade>.Namespace". Every
// call is a V3 operation whose arg0 is the provider's header (namespace root "Raiz.Provedor")
// and arg1 the document; the cancel is not offered.
class TNFSEWebService_Ginfes : public TNFSEWebServiceMunicipal {
protected:
    TNFSEWebService_Ginfes(const QString &psCidade, const TNFSProxySOAP &poProxy);
    QStringList Valores(const TNFSOperacaoSOAP &poOperacao, const QString &PsXML) const override;

private:
    QString FsCabecalho;
};

class TNFSEWebService_GinfesDiadema : public TNFSEWebService_Ginfes {
public:
    TNFSEWebService_GinfesDiadema();
};

class TNFSEWebService_GinfesSaoCaetano : public TNFSEWebService_Ginfes {
public:
    TNFSEWebService_GinfesSaoCaetano();
};

// São Bernardo do Campo: the same service, called RPC/literal.
class TNFSEWebService_Ginfes_SP_SBC : public TNFSEWebService_Ginfes {
public:
    TNFSEWebService_Ginfes_SP_SBC();
};
