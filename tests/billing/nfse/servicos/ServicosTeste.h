#pragma once

#include "InstalacaoTeste.h"
#include "nfs_serv_intf.h"

#include <gtest/gtest.h>

#include <QString>

#include <map>

// What the services' tests share: the municipalities by the names the test cases give them,
// the namespace roots the tests' installation defines (the published models' own, so that
// documents validate), and running a service.
namespace ServicosTeste {

inline const std::map<QString, TNFSMunicipio> CMunicipios{
    {"SantoAndre", nfsMuniSantoAndre}, {"BeloHorizonte", nfsMuniMG_BeloHorizonte}, {"RioJaneiro", nfsMuniRJ},
    {"SaoCaetano", nfsMuniSaoCaetano}, {"SaoBernardo", nfsMuniSP_SBC},           {"Diadema", nfsMuniDiadema},
    {"Recife", nfsMuniRecife},         {"Sorocaba", nfsMuniSorocaba},
};
inline const QString CRaizABRASF = QStringLiteral("http://www.abrasf.org.br");
inline const QString CRaizProvedor = QStringLiteral("http://www.ginfes.com.br");
// The roots under which Recife's and Sorocaba's published models declare their namespaces.
inline const QString CRaizRecife = QStringLiteral("http://www.prefeitura.sp.gov.br");
inline const QString CRaizSorocaba = QStringLiteral("http://localhost:8080");

inline void DefineRaizes(TInstalacaoTeste &poInstalacao)
{
    poInstalacao.Define("NFSE/Raiz.ABRASF", CRaizABRASF);
    poInstalacao.Define("NFSE/Raiz.Provedor", CRaizProvedor);
    poInstalacao.Define("NFSE/Raiz.Recife", CRaizRecife);
    poInstalacao.Define("NFSE/Raiz.Sorocaba", CRaizSorocaba);
}


// The request written (signed when asked), nothing validated or sent.
inline QString Gera(INFSServico &poServico, bool pbAssinar)
{
    poServico.Enviar(true, pbAssinar, false, false, QString());
    return poServico.getXMLEnvio();
}

// The error of a run that must fail: generated (or psXML, then also sent).
inline TNFSExceptionTipoServico Falha(INFSServico &poServico, const QString &psXML = QString())
{
    try {
        poServico.Enviar(true, false, false, !psXML.isEmpty(), psXML);
    } catch (const TNFSExceptionTipoServico &E) {
        return E;
    }
    ADD_FAILURE() << "não falhou";
    return TNFSExceptionTipoServico(QString(), QString());
}

} // namespace ServicosTeste
