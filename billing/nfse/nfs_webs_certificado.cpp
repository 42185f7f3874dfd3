/*
 * Holds the thumbprint and the TLS choice in process-wide variables and resolves a thumbprint to a
 * certificate. The transport and the signer both read the thumbprint at each use, so a change
 * counts from the next lookup.
 */
#include "nfs_webs_certificado.h"

#include "kvConfiguracaoInstalacao.h"
#include "kvRepositorioCertificados.h"

namespace {
QString GsThumbprint;
}

QString NFSEThumbprint()
{
    return GsThumbprint.isEmpty() ? TkvConfiguracaoInstalacao::Valor(QStringLiteral("NFSE"), QStringLiteral("Certificado"))
                                  : GsThumbprint;
}

void SetNFSEThumbprint(const QString &psThumbprint)
{
    // A text of blanks only becomes empty, which brings the installation's setting back into use.
    GsThumbprint = psThumbprint.trimmed();
}

namespace {
bool GbTLS13 = false;
}
bool NFSETLS13() { return GbTLS13; }
void SetNFSETLS13(bool pbTLS13) { GbTLS13 = pbTLS13; }

std::optional<TkvCertificado> TNFSECertificado::getCertificate(const QString &pvThumbPrint)
{
    const auto loRepositorio = TkvRepositorioCertificados::Instalacao();
    // The result is a copy, so the caller holds no pointer into the repository.
    if (const TkvCertificado *loCertificado = loRepositorio->PorThumbprint(pvThumbPrint))
        return *loCertificado;
    return std::nullopt;
}
