/*
 * Builds X.509 certificates in memory with fresh 2048-bit RSA keys, so the tests need no stored
 * key material. Constructing the authority yields a self-signed root, and its key then signs the
 * server and client certificates. Each issued certificate takes the same path: new key, bare
 * certificate, its own extensions, then Assina, which must come last because the signature covers
 * all that precedes it. Results leave as PEM or PKCS#12 bytes through a memory BIO, and failed
 * extensions or file writes throw.
 */
#include "CertificadosTeste.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace {

std::shared_ptr<EVP_PKEY> NovaChave()
{
    // The deleter is stored here, so the header can hold the pointer with only a forward
    // declaration of the type.
    return std::shared_ptr<EVP_PKEY>(EVP_RSA_gen(2048), EVP_PKEY_free);
}

void Extensao(X509 *poCertificado, X509 *poEmissor, int piNid, const char *psValor)
{
    X509V3_CTX lContexto;
    // The context tells "hash" whose public key to digest and "keyid" whose identifier to copy, so
    // the subject's key must already be set.
    X509V3_set_ctx(&lContexto, poEmissor, poCertificado, nullptr, nullptr, 0);
    X509_EXTENSION *loExtensao = X509V3_EXT_conf_nid(nullptr, &lContexto, piNid, psValor);
    if (!loExtensao)
        throw std::runtime_error("extensão de certificado inválida");
    // X509_add_ext stores a copy, so the local extension is still ours to free; -1 appends it.
    X509_add_ext(poCertificado, loExtensao, -1);
    X509_EXTENSION_free(loExtensao);
}

// Leaves the issuer unset and the certificate unsigned. Days count from now and may be negative:
// -1 gives -86400 seconds, a start one day ago.
std::shared_ptr<X509> NovoCertificado(EVP_PKEY *poChave, const QString &psNome, int piDiasInicio, int piDiasFim)
{
    std::shared_ptr<X509> loCertificado(X509_new(), X509_free);
    // Versions count from zero: 2 means v3, the version that allows extensions.
    X509_set_version(loCertificado.get(), 2);
    unsigned char laSerie[16];
    RAND_bytes(laSerie, sizeof laSerie);
    // With the top bit clear (0xFF becomes 0x7F) the serial fits 16 octets in DER, with no leading
    // zero octet to keep it positive.
    laSerie[0] &= 0x7F;
    BIGNUM *loSerie = BN_bin2bn(laSerie, sizeof laSerie, nullptr);
    BN_to_ASN1_INTEGER(loSerie, X509_get_serialNumber(loCertificado.get()));
    BN_free(loSerie);
    X509_gmtime_adj(X509_getm_notBefore(loCertificado.get()), long(piDiasInicio) * 86400);
    X509_gmtime_adj(X509_getm_notAfter(loCertificado.get()), long(piDiasFim) * 86400);
    X509_NAME *loNome = X509_get_subject_name(loCertificado.get());
    X509_NAME_add_entry_by_txt(loNome, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("GXR Testes"), -1, -1, 0);
    const QByteArray laNome = psNome.toUtf8();
    X509_NAME_add_entry_by_txt(loNome, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(laNome.constData()),
                               -1, -1, 0);
    X509_set_pubkey(loCertificado.get(), poChave);
    return loCertificado;
}

void Assina(X509 *poCertificado, X509 *poEmissor, EVP_PKEY *poChaveEmissor)
{
    X509_set_issuer_name(poCertificado, X509_get_subject_name(poEmissor));
    Extensao(poCertificado, poEmissor, NID_subject_key_identifier, "hash");
    // "always" makes this fail when the issuer has no subject key identifier, so the authority
    // must have received its own first.
    Extensao(poCertificado, poEmissor, NID_authority_key_identifier, "keyid:always");
    X509_sign(poCertificado, poChaveEmissor, EVP_sha256());
}

// The ICP-Brasil CNPJ field of the alternative names: otherName 2.16.76.1.3.3.
void CNPJAlternativo(X509 *poCertificado, const QString &psCNPJ)
{
    const QByteArray laCNPJ = psCNPJ.toLatin1();
    ASN1_OCTET_STRING *loTexto = ASN1_OCTET_STRING_new();
    ASN1_OCTET_STRING_set(loTexto, reinterpret_cast<const unsigned char *>(laCNPJ.constData()), int(laCNPJ.size()));
    ASN1_TYPE *loValor = ASN1_TYPE_new();
    // Ownership moves up from here: the value takes the string, the name takes the value and the
    // OID, and the list takes the name. Freeing the list frees them all.
    ASN1_TYPE_set(loValor, V_ASN1_OCTET_STRING, loTexto);
    GENERAL_NAME *loNome = GENERAL_NAME_new();
    GENERAL_NAME_set0_othername(loNome, OBJ_txt2obj("2.16.76.1.3.3", 1), loValor);
    GENERAL_NAMES *llNomes = sk_GENERAL_NAME_new_null();
    sk_GENERAL_NAME_push(llNomes, loNome);
    X509_add1_ext_i2d(poCertificado, NID_subject_alt_name, llNomes, 0, X509V3_ADD_DEFAULT);
    GENERAL_NAMES_free(llNomes);
}

// Consumes the BIO. The bytes are copied before the free because they belong to it, and the
// explicit length keeps zero bytes in binary DER intact.
QByteArray TextoBIO(BIO *poBio)
{
    char *lpDados = nullptr;
    const long liTamanho = BIO_get_mem_data(poBio, &lpDados);
    QByteArray laTexto(lpDados, int(liTamanho));
    BIO_free(poBio);
    return laTexto;
}

void GravaArquivo(const QString &psArquivo, const QByteArray &paDados)
{
    QFile lArquivo(psArquivo);
    if (!lArquivo.open(QIODevice::WriteOnly) || lArquivo.write(paDados) != paDados.size())
        throw std::runtime_error("não foi possível gravar " + psArquivo.toStdString());
}

} // namespace

TAutoridadeTeste::TAutoridadeTeste(const QString &psNome) : FpChave(NovaChave())
{
    FpCertificado = NovoCertificado(FpChave.get(), psNome, -1, 30);
    X509 *loAC = FpCertificado.get();
    // Issuer equal to subject makes this a root; the subject name must be filled in before it is
    // copied.
    X509_set_issuer_name(loAC, X509_get_subject_name(loAC));
    Extensao(loAC, loAC, NID_basic_constraints, "critical,CA:TRUE");
    Extensao(loAC, loAC, NID_key_usage, "critical,keyCertSign,cRLSign");
    Extensao(loAC, loAC, NID_subject_key_identifier, "hash");
    X509_sign(loAC, FpChave.get(), EVP_sha256());
}

TAutoridadeTeste::~TAutoridadeTeste() = default;

QByteArray TAutoridadeTeste::CertificadoPEM() const
{
    BIO *loSaida = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(loSaida, FpCertificado.get());
    return TextoBIO(loSaida);
}

void TAutoridadeTeste::Grava(const QString &psArquivo) const
{
    GravaArquivo(psArquivo, CertificadoPEM());
}

void TAutoridadeTeste::EmiteServidor(const QString &psCertificado, const QString &psChave) const
{
    const auto loChave = NovaChave();
    const auto loCertificado = NovoCertificado(loChave.get(), QStringLiteral("127.0.0.1"), -1, 30);
    Extensao(loCertificado.get(), FpCertificado.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    Extensao(loCertificado.get(), FpCertificado.get(), NID_ext_key_usage, "serverAuth");
    Assina(loCertificado.get(), FpCertificado.get(), FpChave.get());
    BIO *loCert = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(loCert, loCertificado.get());
    GravaArquivo(psCertificado, TextoBIO(loCert));
    BIO *loKey = BIO_new(BIO_s_mem());
    // No cipher is passed, so the key is written unencrypted and loads without a password.
    PEM_write_bio_PrivateKey(loKey, loChave.get(), nullptr, nullptr, 0, nullptr, nullptr);
    GravaArquivo(psChave, TextoBIO(loKey));
}

QByteArray TAutoridadeTeste::EmitePKCS12(const TDadosCertificadoTeste &pDados, const QString &psSenha) const
{
    const auto loChave = NovaChave();
    // With the flag set, name "Loja" and CNPJ "123" give "Loja:123"; otherwise a non-empty CNPJ
    // goes into the alternative name.
    const QString lsNome = pDados.bCNPJNoNome ? pDados.sNome + QLatin1Char(':') + pDados.sCNPJ : pDados.sNome;
    const auto loCertificado = NovoCertificado(loChave.get(), lsNome, pDados.iDiasInicio, pDados.iDiasFim);
    if (!pDados.bCNPJNoNome && !pDados.sCNPJ.isEmpty())
        CNPJAlternativo(loCertificado.get(), pDados.sCNPJ);
    Extensao(loCertificado.get(), FpCertificado.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    Extensao(loCertificado.get(), FpCertificado.get(), NID_ext_key_usage, "clientAuth");
    Assina(loCertificado.get(), FpCertificado.get(), FpChave.get());
    const QByteArray laSenha = psSenha.toUtf8();
    const QByteArray laNome = pDados.sNome.toUtf8();
    // The chain is null, so the file carries no authority certificate; the zeros select the
    // library's default algorithms and iteration counts.
    PKCS12 *loArquivo = PKCS12_create(laSenha.constData(), laNome.constData(), loChave.get(), loCertificado.get(),
                                      nullptr, 0, 0, 0, 0, 0);
    BIO *loSaida = BIO_new(BIO_s_mem());
    i2d_PKCS12_bio(loSaida, loArquivo);
    PKCS12_free(loArquivo);
    return TextoBIO(loSaida);
}

QString TAutoridadeTeste::GravaPKCS12(const QString &psArquivo, const TDadosCertificadoTeste &pDados,
                                      const QString &psSenha) const
{
    // Issued once and parsed back for the thumbprint: a second call would create another key and
    // serial, hence a different digest.
    const QByteArray laDados = EmitePKCS12(pDados, psSenha);
    GravaArquivo(psArquivo, laDados);
    // This BIO reads laDados in place, so the array must outlive it.
    BIO *loEntrada = BIO_new_mem_buf(laDados.constData(), int(laDados.size()));
    PKCS12 *loArquivo = d2i_PKCS12_bio(loEntrada, nullptr);
    BIO_free(loEntrada);
    EVP_PKEY *loChave = nullptr;
    X509 *loCertificado = nullptr;
    PKCS12_parse(loArquivo, psSenha.toUtf8().constData(), &loChave, &loCertificado, nullptr);
    PKCS12_free(loArquivo);
    unsigned char laResumo[EVP_MAX_MD_SIZE];
    unsigned int liResumo = 0;
    X509_digest(loCertificado, EVP_sha1(), laResumo, &liResumo);
    EVP_PKEY_free(loChave);
    X509_free(loCertificado);
    // The 20 digest bytes become 40 hex digits; a byte 0x0A is written "0A".
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(laResumo), int(liResumo)).toHex().toUpper());
}
