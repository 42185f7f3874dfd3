// The whole update as a workstation lives it: a program built as version 1.0.0.0 logs on,
// finds a newer build registered, downloads and checks it, starts the real updater and ends;
// the updater installs the build and starts it with the same logon, and the new version finds
// itself up to date. Also the tampered package and the refusal of a build that is ahead.
#include "KOVADBGrid.h"
#include "PublicacaoTeste.h"
#include "ServidorTeste.h"
#include "UsuarioDemo.h"
#include "VIZI_aplicativo.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRoteiroMensagens.h"
#include "kvArquivos.h"
#include "kvBilheteLogon.h"
#include "kvTypes.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty list as an empty one, so EsperaRelato can
// start polling before the program has created its report. Empty parts are dropped, so a closing
// line break adds no entry and the exact counts in the tests hold.
QStringList Linhas(const QString &psArquivo)
{
    QFile LArquivo(psArquivo);
    if (!LArquivo.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(LArquivo.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Processes whose program lies in the folder (the updater, a restarted GXR).
int ProgramasDaPasta(const QString &psPasta)
{
    int LiProgramas = 0;
    // The exe link of a process points at its program file. Entries of /proc that are no process,
    // or whose link cannot be read, give an empty target and do not match. The slash added to the
    // folder keeps /tmp/ab from matching /tmp/abc/GXR, and as a prefix it also takes in the Update
    // subfolder.
    for (const QString &LsPid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(LsPid)).symLinkTarget().startsWith(psPasta + u'/'))
            ++LiProgramas;
    return LiProgramas;
}

// The maker's administrator at the release tool.
class TAplicacaoFabricante : public IkvAplicacao {
public:
    TAplicacaoFabricante() { FDados.AdminKOVA = true; }
    // Hands out a reference to the member, so this object has to outlive its installation in
    // IkvAplicacao. The publishing test takes it out with Instala(nullptr) before its block ends.
    const TDadosLogon &DadosLogon() const override { return FDados; }
    void RegistraSessaoOrcl() override {}
    TDadosLogon FDados;
};

// Googletest builds a new fixture for each test, so a test has its own database, publication and
// installed folder. The program runs as a separate process, and what it did is read from its exit
// code, its report, the folder and the database.
class PontaAPonta : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TServidorTeste::Disponivel())
            GTEST_SKIP();
        ASSERT_TRUE(FPublicacao.Ok());
        // The installed layout the tests rely on: the program at the root of the folder and the
        // updater under Update. Starting from PROGRAMA_V1 makes the installed build the older one.
        FsPrograma = FInstalacao.filePath(QStringLiteral("GXR"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAMA_V1), FsPrograma));
        ASSERT_TRUE(QDir().mkpath(FInstalacao.filePath(QStringLiteral("Update"))));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ATUALIZADOR), FInstalacao.filePath(QStringLiteral("Update/atualizador"))));
    }

    void TearDown() override
    {
        // Nothing of the run may go on behind the test.
        QElapsedTimer LRelogio;
        LRelogio.start();
        // Polls every 100 ms for up to 20 seconds. The temporary folders are deleted with the
        // fixture right after this, so a program still running would lose its files under it.
        // After a skipped SetUp the folder is empty and the loop ends at once.
        while (ProgramasDaPasta(FInstalacao.path()) > 0 && LRelogio.elapsed() < 20000)
            QThread::msleep(100);
        EXPECT_EQ(ProgramasDaPasta(FInstalacao.path()), 0);
    }

    // Starts the installed GXR with a logon file, as the start menu's launcher does, and
    // returns its exit code.
    int IniciaPrograma()
    {
        TDadosLogon LDados;
        LDados.Servidor = TUsuarioDemo::Servidor(FBanco.Nome());
        LDados.UsuarioConexao = FBanco.Nome();
        LDados.Nomelogon = QStringLiteral("admin");
        LDados.Senha = LDados.SenhaDigitada = TUsuarioDemo::Senha();
        LDados.CodUsuario = -1;
        QProcess LProcesso;
        QProcessEnvironment LAmbiente = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program open its windows on a machine without a display.
        LAmbiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        LAmbiente.insert(QStringLiteral("GXR_INSTALACAO"), FPublicacao.Instalacao.Arquivo());
        // Both builds write to this one report. The restarted build gets the variable through the
        // updater, which is why the tests can read the whole run in a single list.
        LAmbiente.insert(QStringLiteral("GXR_TESTE_RELATORIO"), Relatorio());
        // Cache and settings go to a temporary folder, so neither the user's own files nor an
        // earlier run influence the result.
        LAmbiente.insert(QStringLiteral("XDG_CACHE_HOME"), FPastas.filePath(QStringLiteral("cache")));
        LAmbiente.insert(QStringLiteral("XDG_CONFIG_HOME"), FPastas.filePath(QStringLiteral("config")));
        LProcesso.setProcessEnvironment(LAmbiente);
        LProcesso.setProcessChannelMode(QProcess::ForwardedChannels);
        LProcesso.start(FsPrograma, kvBilheteLogon::Emite(LDados));
        // Waits for the process started here and no other. The updater and the build it restarts
        // live on after this returns, so their work has to be awaited with EsperaRelato.
        EXPECT_TRUE(LProcesso.waitForFinished(60000));
        return LProcesso.exitCode();
    }

    // Waits until the report holds psLinha (the restarted program runs on its own).
    bool EsperaRelato(const QString &psLinha)
    {
        QElapsedTimer LRelogio;
        LRelogio.start();
        while (!Linhas(Relatorio()).contains(psLinha) && LRelogio.elapsed() < 60000)
            QThread::msleep(100);
        // Reads the report once more after the loop, so a line written just as the 60 seconds ran
        // out still counts.
        return Linhas(Relatorio()).contains(psLinha);
    }

    QString Relatorio() const { return FPastas.filePath(QStringLiteral("relatorio.txt")); }
    // Returns nothing because googletest's fatal assertions compile only in void functions.
    void Registra(const QString &psVersao, const QString &psMD5)
    {
        const TServidorTeste::TResultado LResultado = FBanco.Psql(LinhaKovaApp(1, QStringLiteral("GXR"), {}, psVersao, psMD5));
        ASSERT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
    }

    TBancoTemporario FBanco;
    TPublicacaoTeste FPublicacao;
    QTemporaryDir FInstalacao;
    QTemporaryDir FPastas;
    QString FsPrograma;
};

TEST_F(PontaAPonta, BaixaConfereAtualizaEReiniciaANovaVersaoJaAtualizada)
{
    // The MD5 returned by Publica is the one registered in the next line, and it is compared again
    // with the installed file at the end. Download, registration and installation are thus tied to
    // the same build.
    const QString LsMD5 = FPublicacao.Publica(QStringLiteral(PROGRAMA_V2), QStringLiteral("GXR"), QStringLiteral("1.1.0.0"));
    Registra(QStringLiteral("1.1.0.0"), LsMD5);

    EXPECT_EQ(IniciaPrograma(), 0);
    ASSERT_TRUE(EsperaRelato(QStringLiteral("inicio versao=1.1.0.0 argumentos=2"))) << Linhas(Relatorio()).join('\n').toStdString();
    // The old build reports situacao=2 in this run, so situacao=0 can come only from the new one.
    // It is also the last line expected, and waiting for it keeps the full comparison below from
    // reading a half-written report.
    ASSERT_TRUE(EsperaRelato(QStringLiteral("situacao=0"))) << Linhas(Relatorio()).join('\n').toStdString();
    EXPECT_EQ(Linhas(Relatorio()), (QStringList{
                                       "inicio versao=1.0.0.0 argumentos=2",
                                       "situacao=2",
                                       "atualizador=1",
                                       // the same logon reached the new build through the updater
                                       "inicio versao=1.1.0.0 argumentos=2",
                                       "situacao=0",
                                   }));
    EXPECT_EQ(kvArquivos::VersaoArquivo(FsPrograma), "1.1.0.0");
    EXPECT_EQ(kvTypes::MD5Arquivo(FsPrograma), LsMD5);
    EXPECT_TRUE(QFileInfo(FsPrograma).isExecutable());
    // The finished update leaves neither the new build in the Update folder nor a file with the
    // .anterior suffix beside the program.
    EXPECT_FALSE(QFileInfo::exists(FInstalacao.filePath(QStringLiteral("Update/GXR"))));
    EXPECT_FALSE(QFileInfo::exists(FsPrograma + QStringLiteral(".anterior")));
}

TEST_F(PontaAPonta, PacoteAdulteradoNaoSubstituiNadaEDizPorque)
{
    const QString LsOriginal = kvTypes::MD5Arquivo(FsPrograma);
    const QString LsMD5 = FPublicacao.Publica(QStringLiteral(PROGRAMA_V2), QStringLiteral("GXR"), QStringLiteral("1.1.0.0"),
                                              TPublicacaoTeste::Adulterado);
    Registra(QStringLiteral("1.1.0.0"), LsMD5);

    EXPECT_EQ(IniciaPrograma(), 0);
    const QStringList LslRelato = Linhas(Relatorio());
    // Three lines, exactly: start, situation and message. An attempt to start the updater would
    // have added an atualizador line, as in the successful run.
    ASSERT_EQ(LslRelato.size(), 3) << LslRelato.join('\n').toStdString();
    EXPECT_EQ(LslRelato.at(0), "inicio versao=1.0.0.0 argumentos=2");
    EXPECT_EQ(LslRelato.at(1), "situacao=0") << "the old build goes on";
    EXPECT_TRUE(LslRelato.at(2).startsWith("mensagem Atualização do Sistema | Arquivo GXR")) << LslRelato.at(2).toStdString();
    EXPECT_TRUE(LslRelato.at(2).contains("A assinatura do pacote GXR.1.1.0.0.zip não confere com a chave pública da instalação"))
        << LslRelato.at(2).toStdString();
    EXPECT_TRUE(LslRelato.at(2).contains("Falha ao baixar arquivo, tentar novamente?"));
    EXPECT_EQ(kvTypes::MD5Arquivo(FsPrograma), LsOriginal);
    QStringList LslUpdate;
    // Hidden files and subfolders are included, so a partial download under a dotted name or a
    // leftover unpacking folder would show up in the list.
    for (QDirIterator LItens(FInstalacao.filePath(QStringLiteral("Update")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         LItens.hasNext();)
        LslUpdate << QDir(FInstalacao.path()).relativeFilePath(LItens.next());
    EXPECT_EQ(LslUpdate, QStringList{"Update/atualizador"}) << "nothing of the package was unpacked or left";
}

TEST_F(PontaAPonta, BuildAFrenteDaBaseRecusaOAcesso)
{
    // QFile::copy does not overwrite an existing file, so the old build has to go first.
    ASSERT_TRUE(QFile::remove(FsPrograma));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAMA_V2), FsPrograma));
    Registra(QStringLiteral("1.0.9.0"), {});

    EXPECT_EQ(IniciaPrograma(), 0);
    const QStringList LslRelato = Linhas(Relatorio());
    ASSERT_EQ(LslRelato.size(), 3) << LslRelato.join('\n').toStdString();
    EXPECT_EQ(LslRelato.at(1), "situacao=3");
    EXPECT_TRUE(LslRelato.at(2).startsWith(
        QStringLiteral("mensagem Atualização do GXR | Executável não compatível, acesso não autorizado. A base de dados %1 ")
            .arg(FBanco.Nome())))
        << LslRelato.at(2).toStdString();
}

// The release tool publishes the new build as the maker would: the program registered, its
// file loaded from the programs' folder, signed with the maker's key and uploaded; then the
// old build installed on a workstation updates itself to it.
TEST_F(PontaAPonta, FerramentaDeAplicativosPublicaEOProgramaSeAtualiza)
{
    TChavesTeste LChaves;
    const QString LsPublica = LChaves.Gera(QStringLiteral("fabricante"));
    ASSERT_FALSE(LsPublica.isEmpty());
    QFile::setPermissions(LChaves.Privada(QStringLiteral("fabricante")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The two settings have to name a matching pair: the package is signed with the private key
    // when published and checked with the public key when the old build downloads it.
    FPublicacao.Instalacao.Define("Publicacao/ChavePrivada", LChaves.Privada(QStringLiteral("fabricante")));
    FPublicacao.Instalacao.Define("Atualizacao/ChavePublica", LsPublica);
    QTemporaryDir LProgramas;
    FPublicacao.Instalacao.Define("Publicacao/PastaProgramas", LProgramas.path());
    ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAMA_V2), LProgramas.filePath(QStringLiteral("GXR"))));
    ASSERT_EQ(FBanco.Psql("INSERT INTO gxr.glb_sistema (codsistema, sigla, descricao, apelido) VALUES (16, 'GXR', 'Programa', 'GXR')").iCodigo, 0);
    {
        TAplicacaoFabricante LAplicacao;
        IkvAplicacao::Instala(&LAplicacao);
        TkvRoteiroMensagens LRoteiro;
        TdmPrincipal LPrincipal(nullptr);
        // The global points at a local object, so it is cleared again before the block ends. The
        // module is deleted before that, while the session it works with still exists.
        dmPrincipal = &LPrincipal;
        // The programs are published by one of the maker's administrators.
        ASSERT_EQ(FBanco.Psql("UPDATE gxr.glb_usuario SET consadminkova = 1 WHERE login = 'admin'").iCodigo, 0);
        TUsuarioDemo::Logon(*LPrincipal.SessaoORCL, FBanco.Nome());
        // ExecuteDock looks the class up by its name at run time, and a string gives the linker
        // nothing to follow. The reference to the meta object does.
        Q_UNUSED(TdmVIZI_aplicativo::staticMetaObject);
        T_DMBase *LpModulo = T_DMBase::ExecuteDock(QStringLiteral("TdmVIZI_aplicativo"), 1, QString(), QString(), false, false);
        ASSERT_NE(LpModulo, nullptr);
        LpModulo->FinalizaApresentacao(true);
        LpModulo->Filtrar();
        auto *LpAplicativos = qobject_cast<TdmVIZI_aplicativo *>(LpModulo);
        // The program GXR among the registered ones, as the user picks it in the list.
        for (int LiLinha = 1; LiLinha <= LpAplicativos->QPesquisa->RecordCount(); ++LiLinha) {
            // Record numbers start at 1. The loop stops on the GXR row or runs out on the last
            // one, so the expectation after it tells a found row from a missing one.
            LpAplicativos->QPesquisa->SetRecNo(LiLinha);
            if (LpAplicativos->QPesquisa->FieldByName(QStringLiteral("SIGLA")).AsString() == QLatin1String("GXR"))
                break;
        }
        EXPECT_EQ(LpAplicativos->QPesquisa->FieldByName(QStringLiteral("SIGLA")).AsString(), "GXR")
            << (LRoteiro.Mensagens().isEmpty() ? std::string() : LRoteiro.Ultima().sTexto.toStdString());
        LpAplicativos->AbreArquivos();
        LpAplicativos->QAplicativo->Insert();
        EXPECT_TRUE(LpAplicativos->CarregaArquivoApp(LProgramas.filePath(QStringLiteral("GXR"))))
            << (LRoteiro.Mensagens().isEmpty() ? std::string() : LRoteiro.Ultima().sTexto.toStdString());
        EXPECT_EQ(LpAplicativos->QAplicativo->RecordCount(), 1);
        delete LpModulo;
        dmPrincipal = nullptr;
        IkvAplicacao::Instala(nullptr);
    }
    EXPECT_EQ(FBanco.Psql("SELECT concat_ws('|', codsistema, nomedoarquivo, caminho, versao, versaomajor, versaobuild, md5)"
                          " FROM gxr.kova_app").sSaida,
              "16|GXR||1.1.0.0|1|0|" + kvTypes::MD5Arquivo(QStringLiteral(PROGRAMA_V2)));
    // Publishing also raised the minimum version of the system's row, which the INSERT above had
    // left unset.
    EXPECT_EQ(FBanco.Psql("SELECT versaominima FROM gxr.glb_sistema WHERE codsistema = 16").sSaida, "1.1.0.0");

    EXPECT_EQ(IniciaPrograma(), 0);
    ASSERT_TRUE(EsperaRelato(QStringLiteral("situacao=0"))) << Linhas(Relatorio()).join('\n').toStdString();
    EXPECT_EQ(Linhas(Relatorio()).first(), "inicio versao=1.0.0.0 argumentos=2");
    EXPECT_TRUE(Linhas(Relatorio()).contains("inicio versao=1.1.0.0 argumentos=2"));
    EXPECT_EQ(kvArquivos::VersaoArquivo(FsPrograma), "1.1.0.0");
}

}  // namespace
