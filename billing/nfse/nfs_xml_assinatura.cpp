/*
 * Signs a request's XML with the configured certificate and turns failures into messages for the
 * user. assinarXML wraps assinar, and when that throws it keeps the unsigned document on disk for
 * diagnosis.
 */
#include "nfs_xml_assinatura.h"

#include "kvArquivos.h"
#include "kvAssinaturaXML.h"
#include "nfs_webs_certificado.h"

#include <QDir>
#include <QTemporaryFile>

#include <stdexcept>

QString TNFSEAssinatura::assinar(const QString &sXML)
{
    // Read once, so that the message below names the very thumbprint that was looked up. It is
    // empty only when the installation's setting is empty too.
    const QString lsThumbprint = NFSEThumbprint();
    const std::optional<TkvCertificado> loCertificado = TNFSECertificado::getCertificate(lsThumbprint);
    if (!loCertificado)
        throw std::runtime_error(
            (lsThumbprint.isEmpty()
                 ? QStringLiteral("Nenhum certificado digital foi indicado para assinar a NFS-e.")
                 : QStringLiteral("O certificado digital %1 não foi encontrado: o documento não foi assinado.")
                       .arg(lsThumbprint))
                .toStdString());
    try {
        return QString::fromUtf8(kvAssinaturaXML::Assina(sXML.toUtf8(), *loCertificado));
    } catch (const EkvAssinaturaXML &E) {
        switch (E.Tipo()) {
        case EkvAssinaturaXML::ChaveInvalida:
            throw std::runtime_error("Invalid key.\\n");
        case EkvAssinaturaXML::Falha:
            throw std::runtime_error("Falha durante assinatura.\\n");
        default:
            throw;
        }
    }
}

QString TNFSEAssinatura::assinarXML(const QString &sXML)
{
    try {
        TNFSEAssinatura lAssinador;
        return lAssinador.assinar(sXML);
    } catch (const std::exception &E) {
        QDir().mkpath(kvArquivos::CaminhoTemporario());
        QTemporaryFile lArquivo(QDir(kvArquivos::CaminhoTemporario()).filePath(QStringLiteral("NFSE_Erro_XXXXXX.xml")));
        // Without this the file would be deleted as the throw below leaves the block, and the
        // message would name a file already gone.
        lArquivo.setAutoRemove(false);
        // When the document cannot be saved, the original error goes on unchanged.
        if (!lArquivo.open() || lArquivo.write(sXML.toUtf8()) < 0)
            throw;
        // Both texts go into one arg call, so a "%2" inside the error text is not taken for the
        // file name's place.
        throw std::runtime_error(
            QStringLiteral("%1 (XML gravado em %2)").arg(QString::fromUtf8(E.what()), lArquivo.fileName()).toStdString());
    }
}
