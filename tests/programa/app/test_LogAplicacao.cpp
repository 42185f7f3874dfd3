// The yearly error log (entries, appending, two processes at once) and the skin the logon
// dialog proposes for a database.
#include "GXR_LOGON.h"
#include "Biblioteca_Utils.h"
#include "kvLogAplicacao.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writes entries to an error log in a temporary folder and reads them back with Le, looking at the
// text, the file's bytes and its permissions. Each test gets a FPasta of its own, so the entries
// it counts are those it wrote. One test forks to have two processes append to the same file. The
// last two leave the fixture aside: one checks where the year's log lies, the other which skin the
// logon dialog picks from the database name and the kept settings.
class TLogAplicacao : public ::testing::Test {
protected:
    QString Arquivo() const { return FPasta.path() + "/LOG/WQM-2025.err"; }
    QTemporaryDir FPasta;
};

TEST_F(TLogAplicacao, EntradaComUsuarioCortadoESemSenha)
{
    TkvLogAplicacao LLog(Arquivo());
    EXPECT_TRUE(QFileInfo(FPasta.path() + "/LOG").isDir());
    EXPECT_FALSE(QFile::exists(Arquivo()));    // nothing is written before the first error
    // One second of slack, so that an entry date kept without its milliseconds would still not
    // fall before this moment.
    const QDateTime LdAntes = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(LLog.Registra("operador_de_nome_muito_comprido", 1234, "host=srv port=5432 dbname=gxr", "gxr",
                              "ORA-20201: Período fechado"));
    ASSERT_TRUE(LLog.Registra("ana", 61, "service=prod dbname=gxr", "gxr", "linha 1\nlinha 2"));
    const QList<TkvEntradaLog> LaEntradas = TkvLogAplicacao::Le(Arquivo());
    ASSERT_EQ(LaEntradas.size(), 2);
    // The name alone has 31 characters and " [1234]" adds 7; cutting the 38 to 30 drops the code
    // and the last letter of the name. "ana [61]" below fits whole.
    EXPECT_EQ(LaEntradas[0].Usuario, "operador_de_nome_muito_comprid");    // "… [1234]" cut to 30
    EXPECT_EQ(LaEntradas[0].Usuario.size(), 30);
    // The two heading lines and the message are joined with CR LF, while line breaks inside the
    // message stay as they came, as the second entry shows.
    EXPECT_EQ(LaEntradas[0].Log, "SC: host=srv port=5432 dbname=gxr\r\nUC: gxr\r\nORA-20201: Período fechado");
    EXPECT_GE(LaEntradas[0].Data, LdAntes);
    EXPECT_LE(LaEntradas[0].Data, QDateTime::currentDateTime());
    EXPECT_EQ(LaEntradas[1].Usuario, "ana [61]");
    EXPECT_EQ(LaEntradas[1].Log, "SC: service=prod dbname=gxr\r\nUC: gxr\r\nlinha 1\nlinha 2");
    // Only the owner reads the log.
    EXPECT_EQ(QFile::permissions(Arquivo()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST_F(TLogAplicacao, OutraExecucaoAcrescentaESemErroNaoMexeNoArquivo)
{
    // The temporary object ends with the statement, so each such call stands for a separate run of
    // the program.
    ASSERT_TRUE(TkvLogAplicacao(Arquivo()).Registra("ana", 61, "s", "u", "primeiro"));
    const QByteArray LsAntes = [&] { QFile F(Arquivo()); F.open(QIODevice::ReadOnly); return F.readAll(); }();
    const QDateTime LdModificado = QFileInfo(Arquivo()).lastModified();

    // A run without errors: the file stays as it was.
    { TkvLogAplicacao LSemErro(Arquivo()); }
    EXPECT_EQ(QFileInfo(Arquivo()).lastModified(), LdModificado);

    // The first error of the next run keeps the earlier entry, byte for byte.
    ASSERT_TRUE(TkvLogAplicacao(Arquivo()).Registra("adm", 60, "s", "u", "segundo"));
    QFile LArquivo(Arquivo());
    ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(LArquivo.readAll().startsWith(LsAntes));
    const QList<TkvEntradaLog> LaEntradas = TkvLogAplicacao::Le(Arquivo());
    ASSERT_EQ(LaEntradas.size(), 2);
    EXPECT_TRUE(LaEntradas[1].Log.endsWith("segundo"));
}

TEST_F(TLogAplicacao, DoisProcessosGuardamTodasAsEntradas)
{
    constexpr int CiEntradas = 300;
    // The log object is created inside the lambda, after the fork, so each process opens the file
    // for itself and shares no handle with the other.
    auto LRegistra = [&](const char *psQuem) {
        TkvLogAplicacao LLog(Arquivo());
        for (int LiI = 0; LiI < CiEntradas; ++LiI)
            LLog.Registra(psQuem, LiI, "host=srv dbname=gxr", "gxr", QString(200, QLatin1Char('x')));
    };
    const pid_t LiFilho = fork();
    ASSERT_GE(LiFilho, 0);
    if (LiFilho == 0) {
        LRegistra("filho");
        // Leaves without running destructors or the rest of the test program; otherwise the child
        // would delete the folder the parent still uses and go on to further tests.
        _exit(0);
    }
    LRegistra("pai");
    int LiEstado = 0;
    // The child must have ended before the file is read, or its last entries could be missing from
    // the count of 600.
    ASSERT_EQ(waitpid(LiFilho, &LiEstado, 0), LiFilho);
    ASSERT_TRUE(WIFEXITED(LiEstado));
    const QList<TkvEntradaLog> LaEntradas = TkvLogAplicacao::Le(Arquivo());
    EXPECT_EQ(LaEntradas.size(), 2 * CiEntradas);
    int LiDoFilho = 0;
    for (const TkvEntradaLog &LEntrada : LaEntradas)
        LiDoFilho += LEntrada.Usuario.startsWith("filho") ? 1 : 0;
    // With 600 entries in all and 300 whose user starts with "filho", the other 300 are the
    // parent's: neither process overwrote the other's.
    EXPECT_EQ(LiDoFilho, CiEntradas);
}

TEST(LogAplicacao, ArquivoDoAnoNaPastaDeDadosDoUsuario)
{
    const QString LsArquivo = TkvLogAplicacao::ArquivoDoAno("WQM", QDate(2025, 3, 1));
    EXPECT_TRUE(LsArquivo.endsWith("/LOG/WQM-2025.err")) << LsArquivo.toStdString();
    EXPECT_TRUE(LsArquivo.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
}

TEST(LogonSkin, SkinDoBanco)
{
    QTemporaryDir LPasta;
    const QByteArray LsHome = qgetenv("HOME");
    // Set before the settings file is located, as test-mode paths lie under the home folder.
    qputenv("HOME", LPasta.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(tkvRegistroWindows::ArquivoRegistro());
    tkvRegistroWindows::GravaChave(TFGXR_LOGON::ChaveSkin(), "GXR", "Caramel");
    tkvRegistroWindows::GravaChave(TFGXR_LOGON::ChaveSkin(), "GXR_TESTE", "Black");
    // The name decides first: GXR_TESTE has "Black" kept and still gets "Pumpkin". After that
    // comes the kept skin, and "Basic" when there is none.
    const struct { const char *sBanco; const char *sSkin; } LCasos[] = {
        {"gxr", "Caramel"},           // the one kept for it, the name compared in capitals
        {"gxr_teste", "Pumpkin"},     // a test database always
        {"testes_rh", "Pumpkin"},
        {"producao", "Basic"},        // nothing kept
        {"", "Basic"},
    };
    for (const auto &LCaso : LCasos)
        EXPECT_EQ(TFGXR_LOGON::SkinDoBanco(LCaso.sBanco), LCaso.sSkin) << LCaso.sBanco;
    // Done while HOME still names the temporary folder, so that the file removed is the one this
    // test wrote.
    QFile::remove(tkvRegistroWindows::ArquivoRegistro());
    qputenv("HOME", LsHome);
}

}  // namespace
