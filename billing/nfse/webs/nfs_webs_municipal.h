#pragma once

#include "nfs_webs.h"
#include "nfs_webs_proxy.h"

#include <array>
#include <exception>
#include <functional>

// A municipality's binding of the six operations: each maps onto one operation of the city's
// proxy (or none: an empty reply, nothing sent), wrapped as the city wants, and goes out
// through ChamaServico to the address the installation gives. Nothing is fetched to find the
// service: the address and the namespace come from the settings, read when the object is made.
class TNFSEWebServiceMunicipal : public TNFSEWebService {
public:
    // The six operations, in slot order.
    enum TOperacao { Cancelar, Enviar, ConsultarNfse, ConsultarNfsePorRps, ConsultarSituacao, ConsultarLote };
    // The proxy operation of each; nullptr: none.
    using TMapa = std::array<const char *, 6>;

    QString cancelarNfse(const QString &PsXML) final { return Executa(Cancelar, PsXML); }
    QString enviarLoteRps(const QString &PsXML) final { return Executa(Enviar, PsXML); }
    QString consultarNfse(const QString &PsXML) final { return Executa(ConsultarNfse, PsXML); }
    QString consultarNfsePorRps(const QString &PsXML) final { return Executa(ConsultarNfsePorRps, PsXML); }
    QString consultarSituacaoLoteRps(const QString &PsXML) final { return Executa(ConsultarSituacao, PsXML); }
    QString consultarLoteRps(const QString &PsXML) final { return Executa(ConsultarLote, PsXML); }

protected:
    struct TLigacao {
        QString sEndereco;
        QString sNamespace;
    };

    TNFSEWebServiceMunicipal(const TNFSProxySOAP &poProxy, const TMapa &paMapa);

    // Binds by the city's rule. When the rule fails (a missing setting, a mode without a
    // service), the object has no binding and every mapped operation raises that error
    // before sending anything.
    void Liga(const std::function<TLigacao()> &pfRegra);

    // The values of the operation's properties (or arguments), in order, for the request
    // document PsXML.
    virtual QStringList Valores(const TNFSOperacaoSOAP &poOperacao, const QString &PsXML) const = 0;

    // The city's address by the usual rule: production when "<Cidade>.Producao" is set and
    // "<Cidade>.Homologacao" is not, else homologation.
    static QString EnderecoPorModo(const QString &psCidade);

private:
    QString Executa(TOperacao peOperacao, const QString &PsXML);

    const TNFSProxySOAP &FoProxy;
    TMapa FaMapa;
    QString FsEndereco;
    QString FsNamespace;
    std::exception_ptr FoErroLigacao;
};
