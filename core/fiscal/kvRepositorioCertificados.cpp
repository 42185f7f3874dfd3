/*
 * Loads the certificates of a folder and finds one by thumbprint or CNPJ. The constructor reads
 * the files in name order and collects failures as messages, and the searches share Ultimo, which
 * goes through the result from the end. Instalacao keeps one repository for the whole process and
 * rebuilds it when a signature of the settings file and the folder changes. Callers hold it
 * through a shared pointer, so a rebuild does not disturb those still using the older one.
 */
#include "kvRepositorioCertificados.h"

#include "Biblioteca_STR.h"
#include "kvConfiguracaoInstalacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace {

// The name order matters, since the searches prefer the last match. The empty check is needed
// because QDir reads an empty path as the current directory.
QFileInfoList ArquivosCertificado(const QString &psPasta)
{
    if (psPasta.isEmpty())
        return {};
    return QDir(psPasta).entryInfoList({QStringLiteral("*.p12"), QStringLiteral("*.pfx")},
                                       QDir::Files | QDir::Readable, QDir::Name);
}

// What the installation's repository was read from: settings file, folder and its files.
QString Assinatura(const QString &psPasta)
{
    // Built from names, sizes and modification times without opening the certificates, so it is
    // cheap enough for each call. Adding, removing or renaming a file changes the text, as does a
    // new password saved in the settings file.
    QString lsAssinatura = TkvConfiguracaoInstalacao::Arquivo() + QLatin1Char('|')
                           + QFileInfo(TkvConfiguracaoInstalacao::Arquivo()).lastModified().toString(Qt::ISODateWithMs)
                           + QLatin1Char('|') + psPasta;
    for (const QFileInfo &lArquivo : ArquivosCertificado(psPasta))
        lsAssinatura += QStringLiteral("|%1:%2:%3")
                            .arg(lArquivo.fileName())
                            .arg(lArquivo.size())
                            .arg(lArquivo.lastModified().toString(Qt::ISODateWithMs));
    return lsAssinatura;
}

} // namespace

// One bad file does not stop the load: an unreadable file, a wrong password or a broken container
// adds a message to FlErros and the next file follows.
TkvRepositorioCertificados::TkvRepositorioCertificados(const QString &psPasta, const TFonteSenha &pfSenha)
{
    for (const QFileInfo &lArquivo : ArquivosCertificado(psPasta)) {
        QFile lLeitura(lArquivo.filePath());
        if (!lLeitura.open(QIODevice::ReadOnly)) {
            FlErros << QStringLiteral("O arquivo de certificado \"%1\" não pôde ser lido.").arg(lArquivo.fileName());
            continue;
        }
        try {
            FlCertificados << TkvCertificado::LePKCS12(lLeitura.readAll(), pfSenha(lArquivo.fileName()),
                                                       lArquivo.fileName());
        } catch (const EkvCertificado &E) {
            FlErros << QString::fromStdString(E.what());
        }
    }
}

std::shared_ptr<const TkvRepositorioCertificados> TkvRepositorioCertificados::Instalacao()
{
    // SAcesso guards the two statics below, which must change together: the signature describes
    // the repository held.
    static std::mutex SAcesso;
    static QString SsAssinatura;
    static std::shared_ptr<const TkvRepositorioCertificados> SoRepositorio;
    const QString lsPasta = TkvConfiguracaoInstalacao::Valor(QStringLiteral("Certificados"), QStringLiteral("Pasta"));
    // Computed before the lock is taken, so listing a slow folder does not hold up other threads.
    const QString lsAssinatura = Assinatura(lsPasta);
    std::lock_guard lTrava(SAcesso);
    // The load runs under the lock, so threads that arrive together wait for one load instead of
    // repeating it.
    if (!SoRepositorio || lsAssinatura != SsAssinatura) {
        SoRepositorio = std::make_shared<TkvRepositorioCertificados>(lsPasta, [](const QString &psArquivo) {
            // A password stored under the file's name wins over the common one; an empty entry
            // counts as not set.
            const QString lsPropria = TkvConfiguracaoInstalacao::Valor(QStringLiteral("SenhasCertificados"), psArquivo);
            return lsPropria.isEmpty()
                       ? TkvConfiguracaoInstalacao::Valor(QStringLiteral("Certificados"), QStringLiteral("Senha"))
                       : lsPropria;
        });
        SsAssinatura = lsAssinatura;
    }
    return SoRepositorio;
}

const TkvCertificado *
TkvRepositorioCertificados::Ultimo(const std::function<bool(const TkvCertificado &)> &pfAceita) const
{
    // With "loja-1.pfx" and "loja-2.pfx" both accepted, the second is returned. The pointer refers
    // to an element of this repository, so the caller must keep the repository alive while using
    // it.
    for (auto lIt = FlCertificados.crbegin(); lIt != FlCertificados.crend(); ++lIt)
        if (pfAceita(*lIt))
            return &*lIt;
    return nullptr;
}

// Spaces around the text and letter case do not matter. Validity is not tested here, so an expired
// certificate can be returned.
const TkvCertificado *TkvRepositorioCertificados::PorThumbprint(const QString &psThumbprint) const
{
    const QString lsProcurado = psThumbprint.trimmed();
    if (lsProcurado.isEmpty())
        return nullptr;
    return Ultimo([&](const TkvCertificado &pCertificado) {
        return pCertificado.Thumbprint().compare(lsProcurado, Qt::CaseInsensitive) == 0;
    });
}

const TkvCertificado *TkvRepositorioCertificados::PorRaizCNPJ(const QString &psCNPJ, const QDateTime &pdAgora) const
{
    // "12.345.678/0001-95" is reduced to "12345678", which also matches a certificate issued to
    // branch 0002.
    const QString lsRaiz = Biblioteca_STR::SomenteDigitos(psCNPJ).left(8);
    // The check is needed because every CNPJ starts with an empty text, so a blank argument would
    // match them all.
    if (lsRaiz.size() != 8)
        return nullptr;
    return Ultimo([&](const TkvCertificado &pCertificado) {
        return pCertificado.CNPJ().startsWith(lsRaiz) && !pCertificado.Vencido(pdAgora);
    });
}

const TkvCertificado *TkvRepositorioCertificados::PorCNPJ(const QString &psCNPJ, const QDateTime &pdAgora) const
{
    const QString lsCNPJ = Biblioteca_STR::SomenteDigitos(psCNPJ);
    // Without this check a blank argument would equal the empty CNPJ of certificates that carry
    // none.
    if (lsCNPJ.size() != 14)
        return nullptr;
    return Ultimo([&](const TkvCertificado &pCertificado) {
        return pCertificado.CNPJ() == lsCNPJ && !pCertificado.Vencido(pdAgora);
    });
}
