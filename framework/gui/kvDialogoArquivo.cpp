#include "kvDialogoArquivo.h"

#include "Biblioteca_Utils.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString CsChave = QStringLiteral("Software\\KOVA\\GXR\\DialogosArquivo");

}  // namespace

TkvDialogoArquivo::TkvDialogoArquivo(const QString &psNome, std::function<void(QFileDialog &)> pPreparo)
    : FsNome(psNome), FPreparo(std::move(pPreparo))
{
}

TkvDialogoArquivo::~TkvDialogoArquivo() = default;

QString TkvDialogoArquivo::PastaLembrada(const QString &psNome) { return tkvRegistroWindows::LerChave(CsChave, psNome); }

QFileDialog *TkvDialogoArquivo::Dialogo()
{
    if (FpDialogo)
        return FpDialogo.get();
    // Made in the remembered folder (the user's documents the first time), so that it never
    // reads another one first nor takes the folder other Qt programs visited last.
    QString LsPasta = PastaLembrada(FsNome);
    if (LsPasta.isEmpty() || !QFileInfo(LsPasta).isDir())
        LsPasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(LsPasta).isDir())
        LsPasta = QDir::homePath();
    FpDialogo = std::make_unique<QFileDialog>(nullptr, QString(), LsPasta);
    QFileDialog *LpDialogo = FpDialogo.get();
    if (FPreparo)
        FPreparo(*LpDialogo);
    QObject::connect(LpDialogo, &QDialog::accepted, LpDialogo, [LpDialogo, LsNome = FsNome] {
        try {
            tkvRegistroWindows::GravaChave(CsChave, LsNome, LpDialogo->directory().absolutePath());
        } catch (const std::exception &) {
            // a settings file that cannot be written only costs the remembered folder
        }
    });
    return LpDialogo;
}
