#pragma once

#include <QString>

// Signs an NFS-e request in place: every signature template of the document is filled with
// the certificate of the library's thumbprint (enveloped, Canonical XML 1.0, RSA-SHA1,
// SHA-1, one X509Data).
class TNFSEAssinatura {
public:
    // The signed document. Throws std::runtime_error: the XML does not parse, no
    // certificate has the thumbprint (nothing is sent unsigned), no Signature element, the
    // key does not sign.
    QString assinar(const QString &sXML);
    // Signs with a signer of its own. On any error the document is written to a file of
    // its own in the temporary folder and the error, naming that file, reaches the caller.
    static QString assinarXML(const QString &sXML);
};
