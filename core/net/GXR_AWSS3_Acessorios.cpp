// Accessory packages: downloaded, checked against their digest, then unpacked.
#include "GXR_AWSS3.h"

#include "kvArquivos.h"
#include "kvTypes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

// Companion files of the libraries package, moved from its "dlls" folder into the program
// folder; a file the package lacks is skipped.
const char *const CBibliotecas[] = {
    "libeay32.dll", "libexslt.dll", "libiconv.dll", "libxml2.dll", "libxslt.dll",
    "ssleay32.dll", "WebView2Loader.dll", "pt_BR.dic", "pt_BR.aff",
};
const char CAtualizador[] = "atualizador";

[[noreturn]] void Recusa(const QString &psPacote, const QString &psMotivo)
{
    throw EArmazenamentoNuvem(QStringLiteral("O pacote \"%1\" não foi instalado: %2").arg(psPacote, psMotivo));
}

// The nearest existing folder at or above psCaminho, resolved.
QString PastaExistente(QString psCaminho)
{
    while (!QFileInfo::exists(psCaminho) && psCaminho.contains(QLatin1Char('/')))
        psCaminho = QFileInfo(psCaminho).absolutePath();
    return QFileInfo(psCaminho).canonicalFilePath();
}

// Unpacks the archive into a fresh folder beside the program folder, then moves its files
// into place: an archive that fails half-way leaves the program folder untouched.
void InstalaConteudo(const QString &psPacote, const QString &psZip, const QString &psPrograma)
{
    QTemporaryDir LPreparo(psPrograma + QStringLiteral(".instalando-XXXXXX"));
    if (!LPreparo.isValid())
        Recusa(psPacote, QStringLiteral("não foi possível criar a pasta de preparo em %1.").arg(psPrograma));
    try {
        kvArquivos::DescompactarZipPasta(psZip, LPreparo.path());
    } catch (const std::exception &E) {
        Recusa(psPacote, QString::fromStdString(E.what()));
    }

    const QString LsPrograma = QFileInfo(psPrograma).canonicalFilePath() + QLatin1Char('/');
    const QDir LRaiz(LPreparo.path());
    QList<std::pair<QString, QString>> LMovimentos;
    QDirIterator LArquivos(LPreparo.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (LArquivos.hasNext()) {
        const QString LsOrigem = LArquivos.next();
        const QString LsDestino = LsPrograma + LRaiz.relativeFilePath(LsOrigem);
        // A link already in the program folder must not carry a file outside it.
        if (!(PastaExistente(QFileInfo(LsDestino).absolutePath()) + QLatin1Char('/')).startsWith(LsPrograma))
            Recusa(psPacote, QStringLiteral("a entrada \"%1\" seria gravada fora da pasta %2.")
                                 .arg(LRaiz.relativeFilePath(LsOrigem), psPrograma));
        LMovimentos.append({LsOrigem, LsDestino});
    }
    for (const auto &[LsOrigem, LsDestino] : LMovimentos) {
        QDir().mkpath(QFileInfo(LsDestino).absolutePath());
        QFile::remove(LsDestino);
        if (!QFile::rename(LsOrigem, LsDestino))
            throw EInOutError(QStringLiteral("Não foi possível gravar %1.").arg(LsDestino));
    }
}

void Copia(const QString &psOrigem, const QString &psDestino)
{
    if (!QFileInfo::exists(psOrigem))
        return;
    QFile::remove(psDestino);
    if (!QFile::copy(psOrigem, psDestino))
        throw EInOutError(QStringLiteral("Não foi possível copiar %1 para %2.").arg(psOrigem, psDestino));
}

}  // namespace

QStringList TdmGXR_AWSS3::parametrizarDLLs(bool pbInstalaCapiCom, const QString &psPastaPrograma)
{
    QString LsPrograma = psPastaPrograma.isEmpty() ? kvArquivos::CaminhoAplicacao() : psPastaPrograma;
    if (!LsPrograma.endsWith(QLatin1Char('/')))
        LsPrograma += QLatin1Char('/');
    QStringList LInstalados;
    InstalaPacote(CPacoteSchemas, LsPrograma, LInstalados);
    InstalaPacote(CPacoteBibliotecas, LsPrograma, LInstalados);
    if (LInstalados.contains(CPacoteBibliotecas)) {
        const QString LsBibliotecas = LsPrograma + QStringLiteral("dlls/");
        for (const char *LsArquivo : CBibliotecas)
            Copia(LsBibliotecas + QLatin1String(LsArquivo), LsPrograma + QLatin1String(LsArquivo));
        Copia(LsBibliotecas + QLatin1String(CAtualizador),
              LsPrograma + CPastaAtualizacao + QLatin1Char('/') + QLatin1String(CAtualizador));
    }
    // The certificate component's installer (pbInstalaCapiCom) needs Windows elevation and
    // has no counterpart here: certificates are PKCS#12 files.
    Q_UNUSED(pbInstalaCapiCom);
    return LInstalados;
}

void TdmGXR_AWSS3::InstalaPacote(const QString &psPacote, const QString &psPastaPrograma, QStringList &pslInstalados)
{
    const QString LsPasta = psPastaPrograma + CPastaAtualizacao;
    const QString LsMarca = LsPasta + QLatin1Char('/') + psPacote;
    if (QFileInfo::exists(LsMarca))
        return;
    const QString LsResumo = TkvConfiguracaoInstalacao::ResumoAcessorio(psPacote);
    if (LsResumo.isEmpty())
        Recusa(psPacote, QStringLiteral("a instalação não informa o resumo MD5 esperado (\"Acessorios/%1\" em %2).")
                             .arg(psPacote, TkvConfiguracaoInstalacao::Arquivo()));
    if (!QDir().mkpath(LsPasta))
        throw EInOutError(QStringLiteral("Não foi possível criar a pasta %1.").arg(LsPasta));

    QByteArray LDados;
    try {
        TdmGXR_AWSS3 LModulo(BucketFabricante());
        LDados = LModulo.Busca(CPastaAcessorios, psPacote);
    } catch (const EArmazenamentoNuvem &E) {
        Recusa(psPacote, QString::fromStdString(E.what()));
    }
    if (QCryptographicHash::hash(LDados, QCryptographicHash::Md5).toHex().toUpper() != LsResumo.toLatin1())
        Recusa(psPacote, QStringLiteral("o arquivo baixado não confere com o resumo MD5 esperado."));

    // Only a checked package is written, to a private file that becomes the mark at the end.
    QTemporaryFile LArquivo(LsPasta + QStringLiteral("/.") + psPacote + QStringLiteral(".XXXXXX"));
    if (!LArquivo.open() || LArquivo.write(LDados) != LDados.size() || !LArquivo.flush())
        throw EInOutError(QStringLiteral("Não foi possível gravar em %1: %2").arg(LsPasta, LArquivo.errorString()));
    LArquivo.close();
    InstalaConteudo(psPacote, LArquivo.fileName(), psPastaPrograma);
    if (!LArquivo.rename(LsMarca))
        throw EInOutError(QStringLiteral("Não foi possível gravar %1: %2").arg(LsMarca, LArquivo.errorString()));
    LArquivo.setAutoRemove(false);
    pslInstalados.append(psPacote);
}
