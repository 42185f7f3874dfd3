/*
 * Two XML Signature skeletons are produced here by inserting the reference URI into fixed text.
 * Nothing is hashed or signed: the digest and signature value are left empty or hold a filler. The
 * two differ in prefix, spacing, transforms and the presence of a KeyInfo group, so one can't
 * replace the other.
 */
#include "nfs_assinatura.h"

#include <QString>

// The URI is escaped, quotes included, so it can't end the attribute early. The "#" must already
// be in psID, since none is added.
QString TNFSAssinatura::getXMLEmBranco(const QString &psID)
{
    // The identifiers are those the XML Signature standard assigns: Canonical XML 1.0 without
    // comments, RSA with SHA-1, the enveloped-signature transform and SHA-1.
    QString lsURI = psID.toHtmlEscaped();
    // Blanks between elements inside SignedInfo survive canonicalization and so count in the
    // signature; adding any here changes the signed bytes.
    return QStringLiteral(
               "<dsig:Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
               "<dsig:SignedInfo>"
               "<dsig:CanonicalizationMethod "
               "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"></dsig:CanonicalizationMethod>"
               "<dsig:SignatureMethod "
               "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"></dsig:SignatureMethod>"
               "<dsig:Reference URI=\"%1\">"
               "<dsig:Transforms>"
               "<dsig:Transform "
               "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"></dsig:Transform>"
               "</dsig:Transforms>"
               "<dsig:DigestMethod "
               "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"></dsig:DigestMethod>"
               "<dsig:DigestValue></dsig:DigestValue>"
               "</dsig:Reference>"
               "</dsig:SignedInfo>"
               "<dsig:SignatureValue>00</dsig:SignatureValue>"
               "</dsig:Signature>")
        .arg(lsURI);
}

// The value fills three places: digest, signature value and certificate. With "#R17" and the
// default, the result holds URI = "#R17" and "00" three times.
QString TNFSAssinatura::getXMLEmBrancoSemPrefixo(const QString &psURI, const QString &psValor)
{
    // Both texts go into one arg call, which replaces in a single pass, so a "%2" inside the URI
    // stays as it is.
    return QStringLiteral(
               "<Signature xmlns = \"http://www.w3.org/2000/09/xmldsig#\"> "
               "<SignedInfo> "
               "<CanonicalizationMethod Algorithm = \"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/> "
               "<SignatureMethod Algorithm = \"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/> "
               "<Reference URI = \"%1\"> "
               "<Transforms> "
               "<Transform Algorithm = \"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/> "
               "<Transform Algorithm = \"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/> "
               "</Transforms> "
               "<DigestMethod Algorithm = \"http://www.w3.org/2000/09/xmldsig#sha1\"/> "
               "<DigestValue>%2</DigestValue> "
               "</Reference> "
               "</SignedInfo> "
               "<SignatureValue>%2</SignatureValue> "
               "<KeyInfo> "
               "<X509Data> "
               "<X509Certificate>%2</X509Certificate> "
               "</X509Data> "
               "</KeyInfo> "
               "</Signature>")
        .arg(psURI.toHtmlEscaped(), psValor.toHtmlEscaped());
}
