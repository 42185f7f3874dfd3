/*
 * Signs XML documents and checks their signatures with libxml2 and xmlsec, using OpenSSL for keys
 * and certificates. Both directions start alike: the library is initialised, the bytes are parsed,
 * the id attribute is registered and the Signature elements are collected in document order.
 * Signing needs such an element already in place, like the one Modelo builds, then rebuilds its
 * KeyInfo, fills it in and serialises the tree. Checking stops at the first signature that does
 * not match. Failures travel as EkvAssinaturaXML, which Verifica turns into a reason text.
 */
#include "kvAssinaturaXML.h"

#include "kvCertificado.h"

#include <libxml/tree.h>
#include <libxml/valid.h>

#include <xmlsec/crypto.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/errors.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <QSet>

#include <memory>
#include <mutex>
#include <vector>

namespace {

// The xmlsec callback gets no context pointer, so its text is passed on through this variable.
// Being per thread, it keeps one thread's failure out of another's exception.
thread_local QString GsUltimoErro;

// xmlsec reports on stderr by default; keep its last reason for the exception instead.
void GuardaErro(const char *, int, const char *, const char *psObjeto, const char *psAssunto, int piMotivo,
                const char *psMensagem)
{
    // Each report overwrites the one before. With subject a, object b and message c the text reads
    // "reason (a em b: c)"; a null object or an empty message drops its part along with its
    // separator.
    GsUltimoErro = QStringLiteral("%1 (%2%3%4)")
                       .arg(QString::fromUtf8(xmlSecErrorsGetMsg(piMotivo) ? xmlSecErrorsGetMsg(piMotivo) : ""),
                            QString::fromUtf8(psAssunto ? psAssunto : ""),
                            psObjeto ? QStringLiteral(" em ") + QString::fromUtf8(psObjeto) : QString(),
                            psMensagem && *psMensagem ? QStringLiteral(": ") + QString::fromUtf8(psMensagem) : QString());
}

void IniciaXmlsec()
{
    static std::once_flag SIniciado;
    // An exception leaves the once_flag unset, so a failed start is tried again on the next call.
    // GuardaErro is installed only after every step has succeeded.
    std::call_once(SIniciado, [] {
        xmlInitParser();
        if (xmlSecInit() < 0 || xmlSecCheckVersion() != 1 || xmlSecCryptoAppInit(nullptr) < 0
            || xmlSecCryptoInit() < 0)
            throw EkvAssinaturaXML(EkvAssinaturaXML::Falha, QStringLiteral("A biblioteca de assinatura XML "
                                                                           "(xmlsec1) não pôde ser iniciada."));
        xmlSecErrorsSetCallback(GuardaErro);
    });
}

// These deleters tie the C objects to scopes, so the exceptions thrown below release them. Locals
// are destroyed in reverse order, which lets a context go before the document whose nodes it used.
struct TLiberaDoc {
    void operator()(xmlDocPtr poDoc) const { xmlFreeDoc(poDoc); }
};
using TDoc = std::unique_ptr<xmlDoc, TLiberaDoc>;

struct TLiberaChave {
    void operator()(xmlSecKeyPtr poChave) const { xmlSecKeyDestroy(poChave); }
};
using TChave = std::unique_ptr<xmlSecKey, TLiberaChave>;

struct TLiberaContexto {
    void operator()(xmlSecDSigCtxPtr poContexto) const { xmlSecDSigCtxDestroy(poContexto); }
};
using TContexto = std::unique_ptr<xmlSecDSigCtx, TLiberaContexto>;

// Our own documents and outside ones alike: no network, no DTD, no entity substituted.
TDoc LeDocumento(const QByteArray &paXML)
{
    xmlDocPtr loDoc = xmlReadMemory(paXML.constData(), int(paXML.size()), nullptr, nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // Without a root element there is nothing to sign or check, so that case is refused like a
    // parse failure.
    if (!loDoc || !xmlDocGetRootElement(loDoc)) {
        const xmlError *loErro = xmlGetLastError();
        const QString lsMotivo = loErro && loErro->message ? QString::fromUtf8(loErro->message).trimmed()
                                                           : QStringLiteral("documento vazio");
        // No TDoc owns the document yet, so it is freed by hand before the throw; xmlFreeDoc
        // accepts null.
        xmlFreeDoc(loDoc);
        throw EkvAssinaturaXML(EkvAssinaturaXML::XMLInvalido,
                               QStringLiteral("Falha na Assinatura: não foi possível carregar o arquivo XML para o "
                                              "assinador! (%1)").arg(lsMotivo));
    }
    return TDoc(loDoc);
}

void ElementosEmOrdem(xmlNodePtr poNo, const std::function<void(xmlNodePtr)> &pfVisita)
{
    // Visits each element before its children, and also the siblings that follow poNo. The walk
    // reads children and next after the visit, so pfVisita must not free or unlink the node it is
    // given.
    for (xmlNodePtr loNo = poNo; loNo; loNo = loNo->next)
        if (loNo->type == XML_ELEMENT_NODE) {
            pfVisita(loNo);
            ElementosEmOrdem(loNo->children, pfVisita);
        }
}

// Registers the attribute as the document's ID type, so that "#id" references resolve. An
// id given twice is refused: which element a reference meant would be ambiguous.
void RegistraIds(xmlDocPtr poDoc, const QString &psAtributo)
{
    const QByteArray laNome = psAtributo.toUtf8();
    QString lsRepetido;
    ElementosEmOrdem(xmlDocGetRootElement(poDoc), [&](xmlNodePtr poNo) {
        xmlAttrPtr loAtributo = xmlHasProp(poNo, reinterpret_cast<const xmlChar *>(laNome.constData()));
        // xmlHasProp can also return a default declared in a DTD, which is not an attribute node
        // and cannot be registered as an ID.
        if (!loAtributo || loAtributo->type != XML_ATTRIBUTE_NODE)
            return;
        xmlChar *lsValor = xmlNodeListGetString(poDoc, loAtributo->children, 1);
        // With ids A, B, A the third lookup finds the first A and records the repetition. The
        // throw waits until the walk is over, because leaving from here would skip xmlFree. An
        // attribute without content yields null and is not registered.
        if (lsValor && xmlGetID(poDoc, lsValor))
            lsRepetido = QString::fromUtf8(reinterpret_cast<const char *>(lsValor));
        else if (lsValor)
            xmlAddID(nullptr, poDoc, lsValor, loAtributo);
        xmlFree(lsValor);
    });
    if (!lsRepetido.isEmpty())
        throw EkvAssinaturaXML(EkvAssinaturaXML::XMLInvalido,
                               QStringLiteral("O identificador \"%1\" aparece mais de uma vez no XML.").arg(lsRepetido));
}

std::vector<xmlNodePtr> Assinaturas(xmlDocPtr poDoc)
{
    std::vector<xmlNodePtr> llAssinaturas;
    ElementosEmOrdem(xmlDocGetRootElement(poDoc), [&](xmlNodePtr poNo) {
        // The namespace has to match as well as the name, so a Signature element from another
        // vocabulary is ignored.
        if (xmlSecCheckNodeName(poNo, xmlSecNodeSignature, xmlSecDSigNs))
            llAssinaturas.push_back(poNo);
    });
    // The list is never returned empty, so callers can loop over it without a check of their own.
    if (llAssinaturas.empty())
        throw EkvAssinaturaXML(EkvAssinaturaXML::SemAssinatura, QStringLiteral("A Tag Signature não foi encontrada no XML."));
    return llAssinaturas;
}

TChave ChaveDe(const TkvCertificado &pCertificado)
{
    TChave loChave(xmlSecKeyCreate());
    // The adopt call below takes over one reference to the key. The extra one counted here lets
    // pCertificado keep its own after loChave is destroyed.
    EVP_PKEY_up_ref(pCertificado.Chave());
    xmlSecKeyDataPtr loValor = xmlSecOpenSSLEvpKeyAdopt(pCertificado.Chave());
    if (!loValor || xmlSecKeySetValue(loChave.get(), loValor) < 0)
        throw EkvAssinaturaXML(EkvAssinaturaXML::ChaveInvalida,
                               QStringLiteral("A chave privada do certificado \"%1\" não serve para assinar.")
                                   .arg(pCertificado.Arquivo()));
    xmlSecKeyDataPtr loX509 = xmlSecKeyEnsureData(loChave.get(), xmlSecOpenSSLKeyDataX509Id);
    // Both adopt calls take ownership of the X509 they receive, hence a separate duplicate for
    // each while pCertificado keeps its certificate.
    if (!loX509 || xmlSecOpenSSLKeyDataX509AdoptKeyCert(loX509, X509_dup(pCertificado.Certificado())) < 0
        || xmlSecOpenSSLKeyDataX509AdoptCert(loX509, X509_dup(pCertificado.Certificado())) < 0)
        throw EkvAssinaturaXML(EkvAssinaturaXML::ChaveInvalida,
                               QStringLiteral("O certificado \"%1\" não pôde ser posto na assinatura.")
                                   .arg(pCertificado.Arquivo()));
    return loChave;
}

// Whatever KeyInfo the template had goes; one X509Data with one certificate comes instead.
void RefazKeyInfo(xmlNodePtr poAssinatura)
{
    while (xmlNodePtr loAntigo = xmlSecFindChild(poAssinatura, xmlSecNodeKeyInfo, xmlSecDSigNs)) {
        // xmlFreeNode does not detach a node from its parent, so unlinking must come first;
        // otherwise the tree would keep pointers to freed memory and the loop would find the same
        // node again.
        xmlUnlinkNode(loAntigo);
        xmlFreeNode(loAntigo);
    }
    xmlNodePtr loKeyInfo = xmlSecTmplSignatureEnsureKeyInfo(poAssinatura, nullptr);
    xmlNodePtr loX509 = loKeyInfo ? xmlSecTmplKeyInfoAddX509Data(loKeyInfo) : nullptr;
    // The certificate node is added empty; signing writes into it the certificate that ChaveDe put
    // in the key.
    if (!loX509 || !xmlSecTmplX509DataAddCertificate(loX509))
        throw EkvAssinaturaXML(EkvAssinaturaXML::Falha, QStringLiteral("Falha durante assinatura: KeyInfo."));
}

// References stay inside the document: an outside URI is never fetched.
void SoDentroDoDocumento(xmlSecDSigCtxPtr poContexto)
{
    // Accepts URI="" for the whole document and "#id" for one element. Any other kind makes
    // signing or verifying fail, so this must be set before either runs.
    poContexto->enabledReferenceUris =
        xmlSecTransformUriType(xmlSecTransformUriTypeEmpty | xmlSecTransformUriTypeSameDocument);
}

QByteArray Texto(xmlDocPtr poDoc)
{
    xmlChar *lpTexto = nullptr;
    int liTamanho = 0;
    // This dump adds no indentation. Whitespace inserted into signed content would change its
    // digest and invalidate the signature just made.
    xmlDocDumpMemoryEnc(poDoc, &lpTexto, &liTamanho, "UTF-8");
    QByteArray laTexto(reinterpret_cast<const char *>(lpTexto), liTamanho);
    xmlFree(lpTexto);
    return laTexto;
}

} // namespace

namespace kvAssinaturaXML {

QByteArray Assina(const QByteArray &paXML, const TkvCertificado &pCertificado, const QString &psAtributoId)
{
    IniciaXmlsec();
    TDoc loDoc = LeDocumento(paXML);
    // Must precede signing: a "#id" reference is resolved through the document's ID table, which
    // this call fills.
    RegistraIds(loDoc.get(), psAtributoId);
    // The nodes are collected before any is changed, so replacing KeyInfo cannot disturb the tree
    // walk.
    const std::vector<xmlNodePtr> llAssinaturas = Assinaturas(loDoc.get());
    const TChave loChave = ChaveDe(pCertificado);
    for (xmlNodePtr loAssinatura : llAssinaturas) {
        RefazKeyInfo(loAssinatura);
        TContexto loContexto(xmlSecDSigCtxCreate(nullptr));
        SoDentroDoDocumento(loContexto.get());
        // The key is lent to the context and taken back before the context goes: a copy
        // per signature would cost OpenSSL its cached precomputations.
        loContexto->signKey = loChave.get();
        GsUltimoErro.clear();
        const int liResultado = xmlSecDSigCtxSign(loContexto.get(), loAssinatura);
        // Done before the result is tested, so the throw below also destroys a context that no
        // longer holds the key; otherwise both it and loChave would free it.
        loContexto->signKey = nullptr;
        if (liResultado < 0)
            throw EkvAssinaturaXML(EkvAssinaturaXML::Falha, QStringLiteral("Falha durante assinatura: %1").arg(GsUltimoErro));
    }
    return Texto(loDoc.get());
}

QString Modelo(TAlgoritmo peAlgoritmo, const QString &psURI)
{
    // Chooses signature method and digest together: RsaSha256 gives rsa-sha256 with sha256, any
    // other value rsa-sha1 with sha1.
    const bool lbSha256 = peAlgoritmo == TAlgoritmo::RsaSha256;
    // The enveloped-signature transform leaves the Signature element itself out of the digest,
    // which its own values would otherwise change. DigestValue and SignatureValue stay empty until
    // Assina fills them. The single arg call replaces all markers in one pass, so a "%1" inside
    // psURI remains literal, and escaping keeps quotes and ampersands from breaking the attribute.
    return QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                          "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                          "<SignatureMethod Algorithm=\"%1\"/>"
                          "<Reference URI=\"%2\"><Transforms>"
                          "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
                          "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                          "</Transforms><DigestMethod Algorithm=\"%3\"/><DigestValue/></Reference></SignedInfo>"
                          "<SignatureValue/><KeyInfo><X509Data><X509Certificate/></X509Data></KeyInfo></Signature>")
        .arg(lbSha256 ? QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256")
                      : QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1"),
             psURI.toHtmlEscaped(),
             lbSha256 ? QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256")
                      : QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1"));
}

TkvVerificacaoXML Verifica(const QByteArray &paXML, const QString &psAtributoId)
{
    TkvVerificacaoXML lResultado;
    try {
        IniciaXmlsec();
        TDoc loDoc = LeDocumento(paXML);
        RegistraIds(loDoc.get(), psAtributoId);
        const std::vector<xmlNodePtr> llAssinaturas = Assinaturas(loDoc.get());
        std::unique_ptr<xmlSecKeysMngr, void (*)(xmlSecKeysMngrPtr)> loChaves(xmlSecKeysMngrCreate(),
                                                                             xmlSecKeysMngrDestroy);
        if (!loChaves || xmlSecCryptoAppDefaultKeysMngrInit(loChaves.get()) < 0)
            throw EkvAssinaturaXML(EkvAssinaturaXML::Falha, QStringLiteral("Gerenciador de chaves indisponível."));
        for (xmlNodePtr loAssinatura : llAssinaturas) {
            TContexto loContexto(xmlSecDSigCtxCreate(loChaves.get()));
            SoDentroDoDocumento(loContexto.get());
            // The key comes from the certificate in KeyInfo; whose it is, the caller judges.
            loContexto->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
            GsUltimoErro.clear();
            // A negative result means the signature could not be processed at all. A processed
            // signature that does not match is reported through status, tested below.
            if (xmlSecDSigCtxVerify(loContexto.get(), loAssinatura) < 0)
                throw EkvAssinaturaXML(EkvAssinaturaXML::Falha, QStringLiteral("Assinatura ilegível: %1").arg(GsUltimoErro));
            // Counted before the status test, so the number also names the culprit: if the second
            // of three fails, iAssinaturas is 2 and the reason says signature 2.
            ++lResultado.iAssinaturas;
            if (loContexto->status != xmlSecDSigStatusSucceeded) {
                lResultado.sMotivo = QStringLiteral("A assinatura %1 não confere com o documento.").arg(lResultado.iAssinaturas);
                return lResultado;
            }
            // Both pointers are borrowed from the context's key and must not be freed or used once
            // loContexto goes out of scope.
            xmlSecKeyDataPtr loX509 = xmlSecKeyGetData(loContexto->signKey, xmlSecOpenSSLKeyDataX509Id);
            X509 *loCertificado = loX509 ? xmlSecOpenSSLKeyDataX509GetKeyCert(loX509) : nullptr;
            unsigned char laResumo[EVP_MAX_MD_SIZE];
            unsigned int liResumo = 0;
            // SHA-1 yields 20 bytes, so the thumbprint has 40 uppercase hex digits. With several
            // signatures, the last one that provides a certificate sets it.
            if (loCertificado && X509_digest(loCertificado, EVP_sha1(), laResumo, &liResumo) == 1)
                lResultado.sThumbprint = QString::fromLatin1(
                    QByteArray(reinterpret_cast<const char *>(laResumo), int(liResumo)).toHex().toUpper());
        }
        // Reached only when every signature matched; a mismatch returns earlier and an exception
        // skips this line.
        lResultado.bValida = true;
    } catch (const EkvAssinaturaXML &E) {
        // Only EkvAssinaturaXML becomes a result, so a malformed or unsigned document comes back
        // with a reason; other exception types pass through to the caller.
        lResultado.sMotivo = QString::fromStdString(E.what());
    }
    return lResultado;
}

} // namespace kvAssinaturaXML
