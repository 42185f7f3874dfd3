/*
 * Recalculates a workbook by running an external program on files. The bytes are written to a
 * fresh temporary folder, the program reads them and writes a second file, and that file's bytes
 * are returned. Each failure on the way is thrown as one kind of error with a text for the user.
 */
#include "kvRecalculoPlanilha.h"

#include "kvArquivos.h"
#include "kvConfiguracaoInstalacao.h"
#include "kvPlanilha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>

namespace {

// Shared by all instances and atomic, so runs on different threads are counted correctly.
std::atomic<int> GiExecucoes{0};
const QString CsPadrao = QStringLiteral("ssconvert");

EkvErroPlanilha Erro(const QString &psMotivo)
{
    return EkvErroPlanilha(QStringLiteral("Não foi possível recalcular a planilha: %1").arg(psMotivo));
}

}  // namespace

TkvRecalculoPlanilha::TkvRecalculoPlanilha()
    : FsPrograma(TkvConfiguracaoInstalacao::Valor(QStringLiteral("Planilha"), QStringLiteral("Recalculo")).trimmed())
{
    // A missing, non-numeric, zero or negative setting keeps the 30 seconds of the member's
    // initialiser.
    bool LbOk = false;
    const int LiSegundos = TkvConfiguracaoInstalacao::Valor(QStringLiteral("Planilha"), QStringLiteral("TempoLimite")).toInt(&LbOk);
    if (LbOk && LiSegundos > 0)
        FiSegundos = LiSegundos;
    if (FsPrograma.isEmpty())
        FsPrograma = CsPadrao;
}

TkvRecalculoPlanilha::TkvRecalculoPlanilha(QString psPrograma, int piSegundos)
    : FsPrograma(std::move(psPrograma))
    , FiSegundos(piSegundos > 0 ? piSegundos : 30)
{
}

int TkvRecalculoPlanilha::Execucoes() { return GiExecucoes.load(); }

QByteArray TkvRecalculoPlanilha::Recalcula(const QByteArray &psPlanilha) const
{
    const QString LsNome = QFileInfo(FsPrograma).fileName();
    // A bare name is looked up on the PATH; a path must be an executable file.
    const QString LsPrograma = FsPrograma.contains(QLatin1Char('/')) ? FsPrograma : QStandardPaths::findExecutable(FsPrograma);
    // Tested before any file is created. A directory can carry the executable permission too,
    // hence the separate isDir test.
    if (LsPrograma.isEmpty() || !QFileInfo(LsPrograma).isExecutable() || QFileInfo(LsPrograma).isDir())
        throw Erro(QStringLiteral("o programa %1 (pacote gnumeric) não está instalado.").arg(LsNome.isEmpty() ? CsPadrao : LsNome));

    kvArquivos::CriaPastasTrabalho();
    // The folder and both files go when this object is destroyed, on return and on each throw
    // below; the X's become a unique suffix, so parallel runs do not collide.
    QTemporaryDir LPasta(QDir(kvArquivos::CaminhoTemporario()).filePath(QStringLiteral("recalculo-XXXXXX")));
    if (!LPasta.isValid())
        throw Erro(QStringLiteral("a pasta de trabalho %1 não pôde ser usada.").arg(kvArquivos::CaminhoTemporario()));
    const QString LsEntrada = LPasta.filePath(QStringLiteral("entrada.xlsx"));
    const QString LsSaida = LPasta.filePath(QStringLiteral("saida.xlsx"));
    QFile LArquivo(LsEntrada);
    // The flush brings out a failed disk write here, before the engine could read a truncated
    // workbook.
    if (!LArquivo.open(QIODevice::WriteOnly) || LArquivo.write(psPlanilha) != psPlanilha.size() || !LArquivo.flush())
        throw Erro(QStringLiteral("a planilha não pôde ser gravada na pasta de trabalho."));
    LArquivo.close();

    QProcess LProcesso;
    LProcesso.setProgram(LsPrograma);
    LProcesso.setArguments({QStringLiteral("--recalc"), QStringLiteral("--export-type=Gnumeric_Excel:xlsx2"), LsEntrada, LsSaida});
    LProcesso.setWorkingDirectory(LPasta.path());
    // Standard output is discarded and only the error channel is kept, as the source of the
    // failure text below.
    LProcesso.setStandardOutputFile(QProcess::nullDevice());
    LProcesso.setProcessChannelMode(QProcess::SeparateChannels);
    ++GiExecucoes;
    LProcesso.start();
    if (!LProcesso.waitForStarted())
        throw Erro(QStringLiteral("o programa %1 (pacote gnumeric) não pôde ser iniciado: %2").arg(LsNome, LProcesso.errorString()));
    if (!LProcesso.waitForFinished(FiSegundos * 1000)) {
        LProcesso.kill();
        // Waits up to 5 seconds for the killed process to end, so that it is normally gone before
        // its folder is removed.
        LProcesso.waitForFinished(5000);
        throw Erro(QStringLiteral("o programa %1 não terminou em %2 %3.")
                       .arg(LsNome).arg(FiSegundos).arg(FiSegundos == 1 ? QStringLiteral("segundo") : QStringLiteral("segundos")));
    }
    const QString LsMensagens = QString::fromUtf8(LProcesso.readAllStandardError()).trimmed();
    QFile LResultado(LsSaida);
    // A clean exit is not enough: the output file must also open, since the program could end with
    // code 0 and write nothing.
    if (LProcesso.exitStatus() != QProcess::NormalExit || LProcesso.exitCode() != 0 || !LResultado.open(QIODevice::ReadOnly)) {
        // The last line of the error output, at most 300 characters; the trim above keeps a final
        // line break from making it empty.
        const QString LsMotivo = LsMensagens.section(QLatin1Char('\n'), -1).left(300);
        throw Erro(QStringLiteral("o programa %1 terminou com erro%2").arg(LsNome, LsMotivo.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (%1).").arg(LsMotivo)));
    }
    return LResultado.readAll();
}
