// Extracting a ZIP archive into a folder. The property: whatever the archive holds (names
// with "..", absolute paths, links, entries below a link), nothing is written outside the
// target folder: the folder around it holds only the archive and the target afterwards, and
// nothing inside the target leads out of it.
#include "comum.h"
#include "kvArquivos.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pDados, size_t piTamanho)
{
    if (piTamanho > 500000)
        return -1;
    const QString LsFora = fuzz::Pasta() + QStringLiteral("/fora");
    QDir(LsFora).removeRecursively();
    QDir().mkpath(LsFora);
    const QString LsArquivo = LsFora + QStringLiteral("/entrada.zip");
    {
        QFile LArquivo(LsArquivo);
        if (!LArquivo.open(QIODevice::WriteOnly))
            fuzz::Falha("a pasta de trabalho não aceita o arquivo", LArquivo.errorString() + u' '
                        + QDir(LsFora).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).join(u' '));
        LArquivo.write(reinterpret_cast<const char *>(pDados), qint64(piTamanho));
    }
    const QString LsAlvo = LsFora + QStringLiteral("/alvo");
    try {
        kvArquivos::DescompactarZipPasta(LsArquivo, LsAlvo);
    } catch (const std::exception &) {
    }
    const QStringList LaFora = QDir(LsFora).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &LsNome : LaFora)
        if (LsNome != QLatin1String("entrada.zip") && LsNome != QLatin1String("alvo"))
            fuzz::Falha("arquivo gravado fora da pasta", LsNome);
    const QString LsRaiz = QFileInfo(LsAlvo).canonicalFilePath();
    QDirIterator LItem(LsAlvo, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (LItem.hasNext()) {
        const QFileInfo LInfo(LItem.next());
        if (LInfo.isSymLink())
            fuzz::Falha("ligação simbólica extraída", LInfo.filePath());
        const QString LsCanonico = LInfo.canonicalFilePath();
        if (!LsCanonico.isEmpty() && !LsCanonico.startsWith(LsRaiz + u'/'))
            fuzz::Falha("caminho que leva para fora", LInfo.filePath());
    }
    QDir(LsFora).removeRecursively();
    return 0;
}
