/*
 * Signs packages for publication and checks their signatures before installation, with OpenSSL.
 * The publisher's path is ChavePrivadaPublicacao, then Assina; the installation's is
 * ChavePublicaInstalacao, then Confere. Both sides choose the digest through SemResumo, so the
 * kind of key alone decides it and the two cannot disagree. The package is read whole into memory,
 * because the one-shot OpenSSL calls take all the bytes at once. Missing settings and unusable
 * keys throw, while a signature that does not match is an answer of Confere.
 */
#include "kvAssinaturaPacote.h"

#include "kvArquivos.h"
#include "kvConfiguracaoInstalacao.h"
#include "kvTypes.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

// These deleters let unique_ptr own the OpenSSL objects, so they are freed on every way out, the
// exceptions included.
struct TLiberaChave {
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
};
struct TLiberaContexto {
    void operator()(EVP_MD_CTX *p) const { EVP_MD_CTX_free(p); }
};
struct TLiberaBio {
    void operator()(BIO *p) const { BIO_free(p); }
};

std::unique_ptr<EVP_PKEY, TLiberaChave> LeChave(const QByteArray &paChavePEM)
{
    // The BIO reads straight from the array's memory without copying it, so paChavePEM must
    // outlive it, as it does within this call.
    std::unique_ptr<BIO, TLiberaBio> LBio(BIO_new_mem_buf(paChavePEM.constData(), int(paChavePEM.size())));
    std::unique_ptr<EVP_PKEY, TLiberaChave> LChave(
        LBio ? PEM_read_bio_PUBKEY(LBio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!LChave)
        throw EInOutError(QStringLiteral("A chave pública das atualizações (Atualizacao/ChavePublica) não é uma "
                                         "chave pública PEM válida."));
    return LChave;
}

// Ed25519 and Ed448 sign the message itself; the other kinds a SHA-256 digest of it.
bool SemResumo(const EVP_PKEY *pChave)
{
    const int LiTipo = EVP_PKEY_get_base_id(pChave);
    return LiTipo == EVP_PKEY_ED25519 || LiTipo == EVP_PKEY_ED448;
}

}  // namespace

QByteArray kvAssinaturaPacote::ChavePublicaInstalacao()
{
    const QString LsValor = TkvConfiguracaoInstalacao::Valor(QStringLiteral("Atualizacao"), QStringLiteral("ChavePublica")).trimmed();
    if (LsValor.isEmpty())
        throw EInOutError(QStringLiteral("A chave pública que confere as atualizações não está configurada "
                                         "(Atualizacao/ChavePublica em %1). Nenhuma atualização foi instalada.")
                              .arg(TkvConfiguracaoInstalacao::Arquivo()));
    // A value that begins as PEM is the key itself. The trim above took its last line break, which
    // is put back to end the text as a PEM file would.
    if (LsValor.startsWith(QStringLiteral("-----BEGIN")))
        return (LsValor + u'\n').toLatin1();
    // Any other value is taken as the path of the key's file.
    return kvArquivos::BytesArquivo(LsValor);
}

// The key is parsed before the package is read, so an unusable key throws without loading the
// file. The message carries HTML marks and names the file without its folder.
QString kvAssinaturaPacote::Confere(const QString &psArquivo, const QByteArray &paAssinatura, const QByteArray &paChavePEM)
{
    const auto LChave = LeChave(paChavePEM);
    const QByteArray LDados = kvArquivos::BytesArquivo(psArquivo);
    std::unique_ptr<EVP_MD_CTX, TLiberaContexto> LContexto(EVP_MD_CTX_new());
    // Ed25519 and Ed448 accept no separate digest, and OpenSSL wants a null one for them.
    const EVP_MD *LResumo = SemResumo(LChave.get()) ? nullptr : EVP_sha256();
    // Each OpenSSL call must return exactly 1. A mismatch gives 0 and other failures may give a
    // negative number, which would pass as true in a plain test; comparing with 1 refuses them
    // all.
    const bool LbValida = LContexto
        && EVP_DigestVerifyInit(LContexto.get(), nullptr, LResumo, nullptr, LChave.get()) == 1
        && EVP_DigestVerify(LContexto.get(), reinterpret_cast<const unsigned char *>(paAssinatura.constData()),
                            size_t(paAssinatura.size()), reinterpret_cast<const unsigned char *>(LDados.constData()),
                            size_t(LDados.size())) == 1;
    if (LbValida)
        return {};
    return QStringLiteral("A assinatura do pacote <b>%1</b> não confere com a chave pública da instalação: "
                          "o pacote não é o publicado ou foi alterado, e não foi instalado.<br>")
        .arg(QFileInfo(psArquivo).fileName());
}

// The setting must be a path here, never the key's text, because the permissions of the file are
// part of the check.
QByteArray kvAssinaturaPacote::ChavePrivadaPublicacao()
{
    const QString LsArquivo = TkvConfiguracaoInstalacao::Valor(QStringLiteral("Publicacao"), QStringLiteral("ChavePrivada"));
    if (LsArquivo.isEmpty())
        throw EInOutError(QStringLiteral("A chave privada que assina os pacotes não está configurada "
                                         "(Publicacao/ChavePrivada em %1).")
                              .arg(TkvConfiguracaoInstalacao::Arquivo()));
    const QFileInfo LInfo(LsArquivo);
    if (!LInfo.isFile())
        throw EInOutError(QStringLiteral("A chave privada que assina os pacotes não foi encontrada: %1").arg(LsArquivo));
    // A key that others can read is a key that others can use.
    const QFileDevice::Permissions LOutros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                             | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // One bit for group or others is enough to refuse: mode 600 passes, while 640 fails on the
    // group's read bit.
    if (LInfo.permissions() & LOutros)
        throw EInOutError(QStringLiteral("A chave privada %1 pode ser lida por outros usuários: deixe-a legível só "
                                         "pelo seu dono (chmod 600) antes de publicar.")
                              .arg(LsArquivo));
    return kvArquivos::BytesArquivo(LsArquivo);
}

QByteArray kvAssinaturaPacote::Assina(const QString &psArquivo, const QByteArray &paChavePEM)
{
    std::unique_ptr<BIO, TLiberaBio> LBio(BIO_new_mem_buf(paChavePEM.constData(), int(paChavePEM.size())));
    std::unique_ptr<EVP_PKEY, TLiberaChave> LChave(
        LBio ? PEM_read_bio_PrivateKey(LBio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!LChave)
        throw EInOutError(QStringLiteral("A chave privada da publicação (Publicacao/ChavePrivada) não é uma chave "
                                         "privada PEM sem senha."));
    const QByteArray LDados = kvArquivos::BytesArquivo(psArquivo);
    std::unique_ptr<EVP_MD_CTX, TLiberaContexto> LContexto(EVP_MD_CTX_new());
    const EVP_MD *LResumo = SemResumo(LChave.get()) ? nullptr : EVP_sha256();
    size_t LiTamanho = 0;
    const auto *LpDados = reinterpret_cast<const unsigned char *>(LDados.constData());
    // This first EVP_DigestSign has no output buffer: it only stores in LiTamanho the largest size
    // the signature can have.
    if (!LContexto || EVP_DigestSignInit(LContexto.get(), nullptr, LResumo, nullptr, LChave.get()) != 1
        || EVP_DigestSign(LContexto.get(), nullptr, &LiTamanho, LpDados, size_t(LDados.size())) != 1)
        throw EInOutError(QStringLiteral("Não foi possível assinar o pacote %1.").arg(QFileInfo(psArquivo).fileName()));
    QByteArray LAssinatura(qsizetype(LiTamanho), Qt::Uninitialized);
    // LiTamanho goes in as the room available and comes back as the bytes written.
    if (EVP_DigestSign(LContexto.get(), reinterpret_cast<unsigned char *>(LAssinatura.data()), &LiTamanho, LpDados,
                       size_t(LDados.size())) != 1)
        throw EInOutError(QStringLiteral("Não foi possível assinar o pacote %1.").arg(QFileInfo(psArquivo).fileName()));
    // An EC signature can be shorter than the largest size announced, and the unused bytes at the
    // end must not become part of it.
    LAssinatura.truncate(qsizetype(LiTamanho));
    return LAssinatura;
}
