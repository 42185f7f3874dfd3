#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

class TkvCertificado;

// Why a document could not be signed or checked.
class EkvAssinaturaXML : public std::runtime_error {
public:
    enum TTipo { XMLInvalido, SemAssinatura, ChaveInvalida, Falha };
    EkvAssinaturaXML(TTipo peTipo, const QString &psMensagem)
        : std::runtime_error(psMensagem.toStdString()), FeTipo(peTipo) {}
    TTipo Tipo() const { return FeTipo; }

private:
    TTipo FeTipo;
};

// The outcome of checking every signature of a document.
struct TkvVerificacaoXML {
    bool bValida = false;
    int iAssinaturas = 0;
    QString sMotivo;      // why it failed, empty when valid
    QString sThumbprint;  // of the certificate in the last signature's KeyInfo
};

// Enveloped XML signatures (xmlsec1 over OpenSSL), shared by the fiscal documents: NFS-e
// and NF-e sign with RSA-SHA1, REINF with RSA-SHA256.
namespace kvAssinaturaXML {

enum class TAlgoritmo { RsaSha1, RsaSha256 };

// Fills every Signature element of the XML Signature namespace, in document order, with
// the certificate's key: digest and signature values, and a KeyInfo holding one X509Data
// with the signer's certificate only (any KeyInfo already there is replaced). References
// by "#id" find the element whose attribute psAtributoId carries that id. Throws
// EkvAssinaturaXML.
QByteArray Assina(const QByteArray &paXML, const TkvCertificado &pCertificado,
                  const QString &psAtributoId = QStringLiteral("Id"));

// An empty signature template, one line, unprefixed in the XML Signature namespace:
// Canonical XML 1.0, enveloped-signature and Canonical XML 1.0 transforms, SHA-256 or
// SHA-1 and RSA to match, one Reference with psURI ("#id", or empty for the whole
// document), and an empty KeyInfo/X509Data for the certificate.
QString Modelo(TAlgoritmo peAlgoritmo, const QString &psURI);

// Checks every signature of the document against the certificate its KeyInfo carries
// (integrity and signer, not the certificate's chain). References may point only inside
// the document; nothing is fetched.
TkvVerificacaoXML Verifica(const QByteArray &paXML, const QString &psAtributoId = QStringLiteral("Id"));

} // namespace kvAssinaturaXML
