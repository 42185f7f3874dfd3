/*
 * Builds the XML header texts that accompany a request: a constant for Belo Horizonte, and one
 * whose namespace is derived from a configured root.
 */
#include "nfs_webs_cabecalho.h"

namespace NFSCabecalho {

QString BeloHorizonte()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                          "<ns2:cabecalho versao=\"3\"><versaoDados>3</versaoDados></ns2:cabecalho>");
}

QString Provedor(const QString &psRaizProvedor)
{
    QString lsNamespace = psRaizProvedor + QStringLiteral("/cabecalho_v03.xsd");
    // The ampersand is replaced first; done later, it would escape again the ampersands that the
    // other two replacements insert.
    lsNamespace.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return QStringLiteral("<?xml version=\"1.0\"?><ns1:cabecalho versao=\"3\" xmlns:ns1=\"%1\">"
                          "<versaoDados>3</versaoDados></ns1:cabecalho> ")
        .arg(lsNamespace);
}

} // namespace NFSCabecalho
