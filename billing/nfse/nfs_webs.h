#pragma once

#include "kvClienteSOAP.h"

#include <QString>

// The transport of the NFS-e library towards one municipality: six operations, each taking
// a request document and returning the reply document. Each municipality binds them to its
// web service through ChamaServico, which puts the hook before every request.
class TNFSEWebService {
public:
    virtual ~TNFSEWebService() = default;

    virtual QString cancelarNfse(const QString &PsXML) = 0;
    virtual QString enviarLoteRps(const QString &PsXML) = 0;
    virtual QString consultarNfse(const QString &PsXML) = 0;
    virtual QString consultarNfsePorRps(const QString &PsXML) = 0;
    virtual QString consultarSituacaoLoteRps(const QString &PsXML) = 0;
    virtual QString consultarLoteRps(const QString &PsXML) = 0;

    // Before each request: the company's client certificate (by the library's thumbprint)
    // and, when asked to, the proxy credentials, prompted once while both are empty.
    // Without a certificate the request is not sent: EkvServicoWeb "Não foi possível obter
    // o certificado.".
    static void ConfiguraRequisicao(TkvRequisicaoWeb &poRequisicao);

protected:
    // One SOAP call through the hook: the content of the reply's Body.
    static QByteArray ChamaServico(const QString &psEndereco, const QString &psAcao, const QByteArray &paCorpo,
                                   TkvVersaoSOAP peVersao, const QByteArray &paCabecalho = QByteArray());
};
