/*
 * Swaps a program file for a new build through two side files: a copy of the old program and a
 * full copy of the new one, which is then renamed into place. Each replacement starts with the
 * recovery step, which settles what an interrupted run left. The new build is deleted only after
 * the rename, so a run cut short earlier can start over from it.
 */
#include "kvSubstituicaoPrograma.h"

#include "kvArquivos.h"
#include "kvTypes.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

void Remove(const QString &psArquivo)
{
    if (QFileInfo::exists(psArquivo) && !QFile::remove(psArquivo))
        throw EInOutError(QStringLiteral("Não foi possível apagar %1").arg(psArquivo));
}

// A whole copy on disk before it is renamed over anything.
void Copia(const QString &psOrigem, const QString &psDestino)
{
    // QFile::copy does not overwrite, so an existing target has to go first.
    Remove(psDestino);
    QFile LOrigem(psOrigem);
    if (!LOrigem.copy(psDestino))
        throw EInOutError(QStringLiteral("Não foi possível copiar %1 para %2: %3").arg(psOrigem, psDestino, LOrigem.errorString()));
    // Flushes the copy to disk before the caller renames or deletes anything that depends on it.
    QFile LDestino(psDestino);
    if (!LDestino.open(QIODevice::ReadWrite) || ::fsync(LDestino.handle()) != 0)
        throw EInOutError(QStringLiteral("Não foi possível gravar %1").arg(psDestino));
}

}  // namespace

TkvSubstituicaoPrograma::TkvSubstituicaoPrograma(const QString &psNovo, const QString &psAtual)
    : FsNovo(psNovo), FsAtual(psAtual)
{
}

QString TkvSubstituicaoPrograma::CopiaAnterior() const
{
    return FsAtual + QStringLiteral(".anterior");
}

QString TkvSubstituicaoPrograma::CopiaEmGravacao() const
{
    // Staying in the program's folder lets a plain rename put the file in place: /a/GXR gives
    // /a/.GXR.novo.
    const QFileInfo LAtual(FsAtual);
    return LAtual.absolutePath() + QStringLiteral("/.") + LAtual.fileName() + QStringLiteral(".novo");
}

void TkvSubstituicaoPrograma::Passo(int piPasso) const
{
    if (FObservador)
        FObservador(piPasso);
}

void TkvSubstituicaoPrograma::Recupera()
{
    // The program's place is only ever renamed over, so a program there is a whole one and
    // the kept copy is no longer needed.
    if (!QFileInfo::exists(FsAtual) && QFileInfo::exists(CopiaAnterior()))
        kvArquivos::SubstituiArquivo(CopiaAnterior(), FsAtual);
    else
        Remove(CopiaAnterior());
    Remove(CopiaEmGravacao());
}

TkvSubstituicaoPrograma::TResultado TkvSubstituicaoPrograma::Substitui()
{
    Recupera();
    // Also the case after a run interrupted at step 4: recovery has just dropped the kept copy,
    // and nothing is left to do.
    if (!QFileInfo::exists(FsNovo))
        return NadaASubstituir;
    if (QFileInfo::exists(FsAtual))
        Copia(FsAtual, CopiaAnterior());
    Passo(1);
    Copia(FsNovo, CopiaEmGravacao());
    Passo(2);
    kvArquivos::SubstituiArquivo(CopiaEmGravacao(), FsAtual);
    Passo(3);
    Remove(FsNovo);
    Passo(4);
    Remove(CopiaAnterior());
    Passo(5);
    return Substituido;
}
