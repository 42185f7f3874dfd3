#pragma once

#include <QString>

// The empty enveloped-signature template of a request: the signer fills its digest and
// signature value in place.
class TNFSAssinatura {
public:
    TNFSAssinatura() = delete;

    // One line, elements under the prefix "dsig", which the enclosing document declares.
    // psID is the Reference URI as given ("#L1", say).
    static QString getXMLEmBranco(const QString &psID);
    // The template a document carries per signed part (an RPS): unprefixed, the XML
    // Signature namespace its default one, elements separated by one blank, a blank on each
    // side of every attribute's "=", and "00" in the digest, the signature value and the
    // certificate (psValor in their place when given). psURI as given ("#R17").
    static QString getXMLEmBrancoSemPrefixo(const QString &psURI, const QString &psValor = QStringLiteral("00"));
};
