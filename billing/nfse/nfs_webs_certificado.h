#pragma once

#include "kvCertificado.h"

#include <QString>

#include <optional>

// The certificate thumbprint the NFS-e library signs and connects with: one process-wide
// setting, empty at start. While it is empty the installation's NFSE/Certificado is used.
QString NFSEThumbprint();
void SetNFSEThumbprint(const QString &psThumbprint);
// The lowest TLS version of the NFS-e web services: false 1.2, true 1.3; process-wide, 1.2 at start.
bool NFSETLS13();
void SetNFSETLS13(bool pbTLS13);

// The company's certificate, looked up in the installation's certificate folder.
class TNFSECertificado {
public:
    TNFSECertificado() = delete;
    // The certificate whose thumbprint equals the text, without regard to case; of several,
    // the last; none for an empty text.
    static std::optional<TkvCertificado> getCertificate(const QString &pvThumbPrint);
};
