/*
 * Turns the bytes of a PKCS#12 file into a certificate object and hands its parts back as DER or
 * PEM. LePKCS12 decodes the container, opens it with the password, gives the key and certificate
 * to shared pointers, and then works out thumbprint, serial, validity, holder and CNPJ once, so
 * later reads use stored values. Copies of the object share the same OpenSSL key and certificate.
 * The export methods serialise from those handles on each call.
 */
#include "kvCertificado.h"

#include "Biblioteca_STR.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509v3.h>

namespace {

QDateTime DataASN1(const ASN1_TIME *poTempo)
{
    tm ltData{};
    // The null test has to come first: ASN1_TIME_to_tm reads a null time as the current moment. A
    // missing or unreadable time gives an invalid QDateTime.
    if (!poTempo || ASN1_TIME_to_tm(poTempo, &ltData) != 1)
        return {};
    // A tm counts years from 1900 and months from 0, so year 125 and month 2 become March 2025.
    return QDateTime(QDate(ltData.tm_year + 1900, ltData.tm_mon + 1, ltData.tm_mday),
                     QTime(ltData.tm_hour, ltData.tm_min, ltData.tm_sec), Qt::UTC);
}

// Takes ownership of poBio. The pointer from BIO_get_mem_data belongs to the BIO, so the bytes are
// copied before it is freed.
QByteArray TextoBIO(BIO *poBio)
{
    char *lpDados = nullptr;
    const long liTamanho = BIO_get_mem_data(poBio, &lpDados);
    QByteArray laTexto(lpDados, int(liTamanho));
    BIO_free(poBio);
    return laTexto;
}

// The ICP-Brasil company certificate carries the CNPJ as the otherName 2.16.76.1.3.3.
QString CNPJAlternativo(X509 *poCertificado)
{
    auto *llNomes = static_cast<GENERAL_NAMES *>(
        X509_get_ext_d2i(poCertificado, NID_subject_alt_name, nullptr, nullptr));
    if (!llNomes)
        return {};
    QString lsCNPJ;
    // The 1 makes OpenSSL accept the dotted number form and no object names.
    ASN1_OBJECT *loOID = OBJ_txt2obj("2.16.76.1.3.3", 1);
    for (int i = 0; i < sk_GENERAL_NAME_num(llNomes) && lsCNPJ.isEmpty(); ++i) {
        const GENERAL_NAME *loNome = sk_GENERAL_NAME_value(llNomes, i);
        // The name's value is a union, so d.otherName may be read once the type is known to be
        // GEN_OTHERNAME.
        if (loNome->type != GEN_OTHERNAME || OBJ_cmp(loNome->d.otherName->type_id, loOID) != 0)
            continue;
        const ASN1_TYPE *loValor = loNome->d.otherName->value;
        // Issuers encode it as an OCTET STRING or as one of the string types.
        if (loValor && loValor->type != V_ASN1_BOOLEAN && loValor->type != V_ASN1_NULL
            && loValor->type != V_ASN1_OBJECT) {
            const ASN1_STRING *loTexto = loValor->value.asn1_string;
            // The length is passed explicitly because an ASN.1 string need not end in a zero byte.
            lsCNPJ = Biblioteca_STR::SomenteDigitos(QString::fromLatin1(reinterpret_cast<const char *>(ASN1_STRING_get0_data(loTexto)),
                                                   ASN1_STRING_length(loTexto)));
        }
    }
    ASN1_OBJECT_free(loOID);
    GENERAL_NAMES_free(llNomes);
    // A result of another length counts as absent, which lets LePKCS12 fall back to the common
    // name.
    return lsCNPJ.size() == 14 ? lsCNPJ : QString();
}

// Empty when the subject has no common name; text beyond 511 bytes is cut to leave room for the
// terminator.
QString NomeComum(X509 *poCertificado)
{
    char lsCN[512] = {};
    if (X509_NAME_get_text_by_NID(X509_get_subject_name(poCertificado), NID_commonName, lsCN, sizeof lsCN) < 0)
        return {};
    return QString::fromUtf8(lsCN);
}

} // namespace

TkvCertificado TkvCertificado::LePKCS12(const QByteArray &paDados, const QString &psSenha, const QString &psNome)
{
    BIO *loEntrada = BIO_new_mem_buf(paDados.constData(), int(paDados.size()));
    PKCS12 *loArquivo = d2i_PKCS12_bio(loEntrada, nullptr);
    BIO_free(loEntrada);
    if (!loArquivo) {
        // Empties this thread's OpenSSL error queue, so a later call does not report this failure
        // as its own.
        ERR_clear_error();
        throw EkvCertificado(QStringLiteral("O arquivo de certificado \"%1\" não é um PKCS#12 legível.").arg(psNome));
    }
    EVP_PKEY *loChave = nullptr;
    X509 *loCertificado = nullptr;
    const QByteArray laSenha = psSenha.toUtf8();
    const bool lbLido = PKCS12_parse(loArquivo, laSenha.constData(), &loChave, &loCertificado, nullptr) == 1;
    PKCS12_free(loArquivo);
    ERR_clear_error();
    // Parsing can succeed on a file without a key, hence the separate tests and messages. Both
    // free functions accept null, so a half-filled result is released too.
    if (!lbLido || !loChave || !loCertificado) {
        EVP_PKEY_free(loChave);
        X509_free(loCertificado);
        throw EkvCertificado(lbLido ? QStringLiteral("O certificado \"%1\" não traz a chave privada.").arg(psNome)
                                    : QStringLiteral("Senha incorreta para o certificado \"%1\".").arg(psNome));
    }

    TkvCertificado lCertificado;
    lCertificado.FsArquivo = psNome;
    // The deleters are given here because the header sees the OpenSSL types as incomplete. The raw
    // loCertificado stays usable below while lCertificado holds it.
    lCertificado.FpChave.reset(loChave, EVP_PKEY_free);
    lCertificado.FpCertificado.reset(loCertificado, X509_free);
    unsigned char laResumo[EVP_MAX_MD_SIZE];
    unsigned int liResumo = 0;
    X509_digest(loCertificado, EVP_sha1(), laResumo, &liResumo);
    lCertificado.FsThumbprint =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(laResumo), int(liResumo)).toHex().toUpper());
    BIGNUM *loSerie = ASN1_INTEGER_to_BN(X509_get0_serialNumber(loCertificado), nullptr);
    // BN_bn2hex allocates through OpenSSL, so the text must go back through OPENSSL_free.
    char *lsSerie = BN_bn2hex(loSerie);
    lCertificado.FsSerie = QString::fromLatin1(lsSerie);
    OPENSSL_free(lsSerie);
    BN_free(loSerie);
    lCertificado.FdValidoDe = DataASN1(X509_get0_notBefore(loCertificado));
    lCertificado.FdValidoAte = DataASN1(X509_get0_notAfter(loCertificado));
    lCertificado.FsTitular = NomeComum(loCertificado);
    lCertificado.FsCNPJ = CNPJAlternativo(loCertificado);
    // The common name is the second source: "EMPRESA: SUL:12345678000195" is cut at the last colon
    // and gives 12345678000195. An 11-digit number after the colon leaves the CNPJ empty.
    if (lCertificado.FsCNPJ.isEmpty()) {
        const qsizetype liDoisPontos = lCertificado.FsTitular.lastIndexOf(QLatin1Char(':'));
        const QString lsDigitos = liDoisPontos < 0 ? QString() : Biblioteca_STR::SomenteDigitos(lCertificado.FsTitular.mid(liDoisPontos + 1));
        if (lsDigitos.size() == 14)
            lCertificado.FsCNPJ = lsDigitos;
    }
    return lCertificado;
}

// Also true before the validity starts. Both limits themselves count as valid.
bool TkvCertificado::Vencido(const QDateTime &pdAgora) const
{
    return pdAgora > FdValidoAte || pdAgora < FdValidoDe;
}

QByteArray TkvCertificado::CertificadoDER() const
{
    // A null output pointer makes i2d_X509 allocate the buffer. Its negative result on failure
    // becomes a length of zero.
    unsigned char *lpDados = nullptr;
    const int liTamanho = i2d_X509(FpCertificado.get(), &lpDados);
    QByteArray laDER(reinterpret_cast<const char *>(lpDados), qMax(liTamanho, 0));
    OPENSSL_free(lpDados);
    return laDER;
}

QByteArray TkvCertificado::CertificadoPEM() const
{
    BIO *loSaida = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(loSaida, FpCertificado.get());
    return TextoBIO(loSaida);
}

QByteArray TkvCertificado::ChavePEM() const
{
    BIO *loSaida = BIO_new(BIO_s_secmem());
    PEM_write_bio_PrivateKey(loSaida, FpChave.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return TextoBIO(loSaida);
}
