// What the fuzz targets share: the Qt application some readers need, a scratch folder, and
// the stop for a property that does not hold.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// A folder of this process in the temporary folder ($TMPDIR), removed at a normal end (a
// search that stops at a finding leaves it; scripts/fuzz points TMPDIR under var/fuzz).
inline const QString &Pasta()
{
    static QTemporaryDir LPasta(QDir::tempPath() + QStringLiteral("/gxr-fuzz-XXXXXX"));
    static const QString LsCaminho = LPasta.path();
    return LsCaminho;
}

// The input as a file of the scratch folder.
inline QString Arquivo(const uint8_t *pDados, size_t piTamanho, const char *psNome)
{
    const QString LsCaminho = Pasta() + u'/' + QLatin1String(psNome);
    QFile LArquivo(LsCaminho);
    if (!LArquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    LArquivo.write(reinterpret_cast<const char *>(pDados), qint64(piTamanho));
    return LsCaminho;
}

// A property of the reader that failed: reported like a crash, with the input saved.
[[noreturn]] inline void Falha(const char *psPropriedade, const QString &psDetalhe = QString())
{
    std::fprintf(stderr, "\n*** propriedade violada: %s\n%s\n", psPropriedade, psDetalhe.toUtf8().constData());
    std::abort();
}

}  // namespace fuzz
