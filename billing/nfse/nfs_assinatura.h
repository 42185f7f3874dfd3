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
};
