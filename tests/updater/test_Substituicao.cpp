// The updater's replacement of the program: the normal run, what an interrupted run leaves
// (killed after each step, and the real updater killed at random moments), and its command
// line.
#include "kvChamadaAtualizador.h"
#include "kvSubstituicaoPrograma.h"
#include "kvTypes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Substituicao : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dropping the last section of the path leaves the Update folder, which must exist before
        // Grava can create the file in it.
        ASSERT_TRUE(QDir().mkpath(Novo().section(u'/', 0, -2)));
        Grava(Atual(), FAntigo);
        Grava(Novo(), FNovo);
    }
    static void Grava(const QString &psArquivo, const QByteArray &paDados)
    {
        QFile LArquivo(psArquivo);
        ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        LArquivo.write(paDados);
        LArquivo.setPermissions(LArquivo.permissions() | QFileDevice::ExeOwner);
    }
    // A missing file reads as a marker text, so it can be mistaken neither for an empty file nor
    // for either program.
    static QByteArray Le(const QString &psArquivo)
    {
        QFile LArquivo(psArquivo);
        return LArquivo.open(QIODevice::ReadOnly) ? LArquivo.readAll() : QByteArray("<ausente>");
    }
    QString Atual() const { return FPasta.filePath(QStringLiteral("GXR")); }
    QString Novo() const { return FPasta.filePath(QStringLiteral("Update/GXR")); }
    // Only files directly in the root are listed, hidden ones included: a leftover working copy
    // there shows up, while the Update folder does not.
    QStringList Pasta() const { return QDir(FPasta.path()).entryList(QDir::Files | QDir::Hidden); }
    // The program's place holds a whole program, the old one or the new one.
    void ProgramaInteiro() const
    {
        const QByteArray LConteudo = Le(Atual());
        EXPECT_TRUE(LConteudo == FAntigo || LConteudo == FNovo) << "size " << LConteudo.size();
        EXPECT_TRUE(QFileInfo(Atual()).isExecutable());
    }

    QTemporaryDir FPasta;
    // The two programs differ in both text and length, so a truncated or mixed file equals neither
    // of them, and the size printed on failure hints at what was left.
    const QByteArray FAntigo = QByteArray("#!/bin/sh\n# antigo\n") + QByteArray(300000, 'a');
    const QByteArray FNovo = QByteArray("#!/bin/sh\n# novo\n") + QByteArray(500000, 'n');
};

TEST_F(Substituicao, ColocaONovoNoLugarENaoDeixaCopias)
{
    TkvSubstituicaoPrograma LSubstituicao(Novo(), Atual());
    // A successful replacement consumes the file in Update, which is why the same call further
    // down finds nothing to replace.
    EXPECT_EQ(LSubstituicao.Substitui(), TkvSubstituicaoPrograma::Substituido);
    EXPECT_EQ(Le(Atual()), FNovo);
    EXPECT_TRUE(QFileInfo(Atual()).isExecutable());
    EXPECT_FALSE(QFileInfo::exists(Novo()));
    EXPECT_EQ(Pasta(), QStringList{"GXR"});
    // Nothing more to do: the program is left as it is.
    EXPECT_EQ(LSubstituicao.Substitui(), TkvSubstituicaoPrograma::NadaASubstituir);
    EXPECT_EQ(Le(Atual()), FNovo);
}

TEST_F(Substituicao, MortoDepoisDeCadaPassoDeixaUmProgramaEAProximaVezTermina)
{
    // Both files are written anew in each round, so every kill starts from the same state whatever
    // the round before left.
    for (int LiPasso = 1; LiPasso <= 5; ++LiPasso) {
        SCOPED_TRACE(LiPasso);
        Grava(Atual(), FAntigo);
        Grava(Novo(), FNovo);
        // SIGKILL ends the whole process, so the replacement runs in a child that works on the
        // same folder. The child must leave through _exit: a normal return would run the fixture's
        // cleanup and delete the folder the parent is still using.
        const pid_t LiFilho = ::fork();
        ASSERT_GE(LiFilho, 0);
        if (LiFilho == 0) {
            TkvSubstituicaoPrograma LSubstituicao(Novo(), Atual());
            // The observer is called with the number of the step, and the child dies inside that
            // call, before any later step can run.
            LSubstituicao.DefineObservador([LiPasso](int piPasso) {
                if (piPasso == LiPasso)
                    ::raise(SIGKILL);
            });
            try {
                LSubstituicao.Substitui();
            } catch (...) {
            }
            ::_exit(0);
        }
        int LiEstado = 0;
        ASSERT_EQ(::waitpid(LiFilho, &LiEstado, 0), LiFilho);
        // This also proves that the step was reached: a child that never came to step LiPasso
        // would exit with 0 and fail here.
        ASSERT_TRUE(WIFSIGNALED(LiEstado) && WTERMSIG(LiEstado) == SIGKILL);
        ProgramaInteiro();

        // A new object knows nothing of the killed run and has to finish from the files on disk
        // alone. Its result is not checked, because after a late kill the new program may already
        // be in place.
        TkvSubstituicaoPrograma LDeNovo(Novo(), Atual());
        LDeNovo.Substitui();
        EXPECT_EQ(Le(Atual()), FNovo);
        EXPECT_EQ(Pasta(), QStringList{"GXR"}) << Pasta().join(' ').toStdString();
    }
}

TEST_F(Substituicao, RecuperaOProgramaQueFaltaDaCopiaGuardada)
{
    TkvSubstituicaoPrograma LSubstituicao(Novo(), Atual());
    // The state is built by hand: no program in its place, the old one under the saved copy's
    // name, a half-written copy, and no new version to fall back on.
    ASSERT_TRUE(QFile::rename(Atual(), LSubstituicao.CopiaAnterior()));
    Grava(LSubstituicao.CopiaEmGravacao(), "meio programa");
    QFile::remove(Novo());
    LSubstituicao.Recupera();
    EXPECT_EQ(Le(Atual()), FAntigo);
    EXPECT_EQ(Pasta(), QStringList{"GXR"});
}

TEST_F(Substituicao, AtualizadorRealMortoAQualquerMomentoNuncaDeixaSemPrograma)
{
    // Large files, so that some kills land in the middle of a copy.
    const QByteArray LAntigo = FAntigo + QByteArray(40 << 20, 'A');
    const QByteArray LNovo = FNovo + QByteArray(40 << 20, 'N');
    QProcessEnvironment LAmbiente = QProcessEnvironment::systemEnvironment();
    LAmbiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    int LiSubstituidos = 0;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        Grava(Atual(), LAntigo);
        // Not a program: a finished updater must start nothing here.
        QFile::setPermissions(Atual(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Grava(Novo(), LNovo);
        // Grava sets the execute bit, and this file may end up in the program's place, so it loses
        // the bit as well.
        QFile::setPermissions(Novo(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The updater gets no arguments, so it has only its own location in Update to go by.
        // QFile::copy does not overwrite, which is why each round removes this copy before the
        // next.
        QFile::copy(QStringLiteral(ATUALIZADOR), FPasta.filePath(QStringLiteral("Update/atualizador")));
        QProcess LAtualizador;
        LAtualizador.setProcessEnvironment(LAmbiente);
        LAtualizador.start(FPasta.filePath(QStringLiteral("Update/atualizador")), {});
        ASSERT_TRUE(LAtualizador.waitForStarted());
        // The first attempt comes after one second.
        QThread::msleep(950 + QRandomGenerator::global()->bounded(250));
        ::kill(pid_t(LAtualizador.processId()), SIGKILL);
        // The process must be gone before the files are read, or they could still be changing.
        LAtualizador.waitForFinished();
        const QByteArray LConteudo = Le(Atual());
        EXPECT_TRUE(LConteudo == LAntigo || LConteudo == LNovo) << "size " << LConteudo.size();
        // Adds 1 when the new program was already in place at the kill. The kill comes 950 to 1199
        // ms after the start, so the count varies from run to run and is only recorded, not
        // asserted.
        LiSubstituidos += LConteudo == LNovo;
        QFile::remove(FPasta.filePath(QStringLiteral("Update/atualizador")));
        // The next run finishes the work.
        TkvSubstituicaoPrograma(Novo(), Atual()).Substitui();
        EXPECT_EQ(Le(Atual()), LNovo);
        EXPECT_EQ(Pasta(), QStringList{"GXR"});
    }
    RecordProperty("substituidos_antes_de_morrer", LiSubstituidos);
}

TEST(ChamadaAtualizador, SeparaOProcessoEsperadoERepassaORestoNaOrdem)
{
    const TkvChamadaAtualizador LChamada = TkvChamadaAtualizador::Le(
        {"0123456789abcdef0123456789abcdef", "bl=/run/user/1000/gxr-logon-x y", "pid=4242"});
    EXPECT_EQ(LChamada.iPid, 4242);
    EXPECT_EQ(LChamada.slRepassar, (QStringList{"0123456789abcdef0123456789abcdef", "bl=/run/user/1000/gxr-logon-x y"}));
    // Without a valid number the argument is not taken for a pid and stays among those passed on.
    EXPECT_EQ(TkvChamadaAtualizador::Le({"pid=abc", "x"}).slRepassar, (QStringList{"pid=abc", "x"}));
    // With no pid the value is 0, which kvProcessoAtivo reports as not running, so there is
    // nothing to wait for.
    EXPECT_EQ(TkvChamadaAtualizador::Le({}).iPid, 0);
}

TEST(ChamadaAtualizador, ProcessoAtivoAteTerminar)
{
    EXPECT_TRUE(kvProcessoAtivo(::getpid()));
    const pid_t LiFilho = ::fork();
    ASSERT_GE(LiFilho, 0);
    if (LiFilho == 0)
        ::_exit(0);
    // Ended but not yet collected: it no longer runs.
    QElapsedTimer LRelogio;
    // An ended child keeps its pid until waitpid collects it, so a mere check that the pid exists
    // would keep this loop going until the 5 second limit and fail the next line.
    LRelogio.start();
    while (kvProcessoAtivo(LiFilho) && LRelogio.elapsed() < 5000)
        QThread::msleep(10);
    EXPECT_FALSE(kvProcessoAtivo(LiFilho));
    ::waitpid(LiFilho, nullptr, 0);
    EXPECT_FALSE(kvProcessoAtivo(LiFilho));
    EXPECT_FALSE(kvProcessoAtivo(0));
}

}  // namespace
