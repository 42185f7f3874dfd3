// The one-time logon file: it carries the logon to the next start and nothing else can use it.
#include "ImprimeQt.h"
#include "kvBilheteLogon.h"
#include "kvControleAplicacao.h"
#include "kvServidorBanco.h"
#include "kvTypes.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks how a logon is written to a one-time file and read back, and how connection strings are
// composed and taken apart. SetUp points XDG_RUNTIME_DIR at a temporary folder and fills FDados.
// Emite turns such data into two arguments, a token and "bl=" plus a path, and Resgata needs both
// to return the data. The tests redeem one file twice and spoil others in several ways, expecting
// EInOutError for every redemption but the first of an intact file.
class TBilhete : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FPasta.isValid());
        qputenv("XDG_RUNTIME_DIR", FPasta.path().toUtf8());
        QFile::setPermissions(FPasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        FDados.Servidor = "host=127.0.0.1 port=5432 dbname=gxr";
        FDados.UsuarioConexao = "gxr";
        FDados.Nomelogon = "ana";
        // A space, an equals sign, a semicolon, a quote and a non-ASCII letter: a file format that
        // split or encoded the password wrongly would give back another text.
        FDados.SenhaDigitada = "s3nh@ com espaço=e;aspas'";
    }
    void TearDown() override { qunsetenv("XDG_RUNTIME_DIR"); }

    QTemporaryDir FPasta;
    TDadosLogon FDados;
};

TEST_F(TBilhete, EntregaOsDadosUmaVezSo)
{
    const QStringList LaArgumentos = kvBilheteLogon::Emite(FDados);
    ASSERT_EQ(LaArgumentos.size(), 2);
    EXPECT_TRUE(kvBilheteLogon::PareceToken(LaArgumentos[0]));
    ASSERT_TRUE(LaArgumentos[1].startsWith("bl=" + FPasta.path() + "/"));
    const QString LsArquivo = LaArgumentos[1].mid(3);
    // Nothing of the secret on the command line; the file is the user's alone.
    EXPECT_FALSE(LaArgumentos.join(' ').contains("s3nh"));
    // Owner and user bits are masked out, so any group or other bit left over makes the set
    // non-empty and fails.
    EXPECT_EQ(QFile::permissions(LsArquivo) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                                 | QFileDevice::WriteUser),
              QFileDevice::Permissions());

    const TDadosLogon LLido = kvBilheteLogon::Resgata(LaArgumentos[0], LsArquivo);
    EXPECT_EQ(LLido.Servidor, FDados.Servidor);
    EXPECT_EQ(LLido.UsuarioConexao, "gxr");
    EXPECT_EQ(LLido.Nomelogon, "ana");
    EXPECT_EQ(LLido.Senha, FDados.SenhaDigitada);
    EXPECT_EQ(LLido.CodUsuario, -1);
    EXPECT_FALSE(QFile::exists(LsArquivo));
    EXPECT_THROW(kvBilheteLogon::Resgata(LaArgumentos[0], LsArquivo), EInOutError);

    // Handed on again (the updater passes it to the restarted program): the password goes too.
    const QStringList LaRepasse = kvBilheteLogon::Emite(LLido);
    EXPECT_EQ(kvBilheteLogon::Resgata(LaRepasse[0], LaRepasse[1].mid(3)).Senha, FDados.SenhaDigitada);
}

TEST_F(TBilhete, RecusaOQueNaoFoiEmitidoParaEstaChamada)
{
    // fEstraga gets the token by reference but the path as const: it can swap the token or change
    // the file, not redirect the path.
    struct TCaso {
        const char *sNome;
        std::function<void(QString &psToken, const QString &psArquivo)> fEstraga;
        const char *sMotivo;
    };
    auto LReescreve = [](const QString &psArquivo, const QByteArray &psDe, const QByteArray &psPara) {
        QFile LArquivo(psArquivo);
        ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
        QByteArray LsConteudo = LArquivo.readAll();
        LArquivo.close();
        LsConteudo.replace(psDe, psPara);
        ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        LArquivo.write(LsConteudo);
    };
    const TCaso LCasos[] = {
        {"outro token", [](QString &psToken, const QString &) { psToken = QString(32, 'a'); }, "não foi emitido"},
        {"vencido", [&](QString &, const QString &psArquivo) {
             // Issued at second 5000, criado=5000 becomes criado=4400 followed by a line
             // antes=5000: the file looks ten minutes old and the former value sits under another
             // key.
             LReescreve(psArquivo, "criado=", "criado=" + QByteArray::number(QDateTime::currentSecsSinceEpoch() - 600) + "\nantes=");
         }, "expirou"},
        {"legível por outros", [](QString &, const QString &psArquivo) {
             QFile::setPermissions(psArquivo, QFile::permissions(psArquivo) | QFileDevice::ReadOther);
         }, "outros usuários"},
        {"fora da pasta", [&](QString &, const QString &psArquivo) {
             // The copy lands beside the temporary folder with its contents and token intact, so
             // its place is what sets it apart from a valid file.
             QFile::copy(psArquivo, FPasta.path() + "/../fora-" + QFileInfo(psArquivo).fileName());
         }, "fora da pasta"},
    };
    for (const TCaso &LCaso : LCasos) {
        const QStringList LaArgumentos = kvBilheteLogon::Emite(FDados);
        QString LsToken = LaArgumentos[0];
        QString LsArquivo = LaArgumentos[1].mid(3);
        LCaso.fEstraga(LsToken, LsArquivo);
        if (QString(LCaso.sNome) == "fora da pasta")
            LsArquivo = FPasta.path() + "/../fora-" + QFileInfo(LsArquivo).fileName();
        try {
            kvBilheteLogon::Resgata(LsToken, LsArquivo);
            ADD_FAILURE() << LCaso.sNome << ": aceito";
        } catch (const EInOutError &E) {
            EXPECT_TRUE(QString::fromUtf8(E.what()).contains(LCaso.sMotivo)) << LCaso.sNome << ": " << E.what();
        }
        // For "fora da pasta" this is the copy, which the clean-up of FPasta would not reach; the
        // file first issued stays inside and goes with the folder.
        QFile::remove(LsArquivo);
    }
}

TEST(ServidorBanco, ConexaoComValoresCitadosEHostDoServidor)
{
    const QString LsConexao = kvServidorBanco::ComporConexao(
        {{"host", "db.exemplo.com.br"}, {"port", "5432"}, {"dbname", "minha base' x\\y"}, {"sslmode", ""}});
    // The empty sslmode is left out. The database name holds spaces, so it is put in single
    // quotes, with a backslash before its own quote and its own backslash; ValorConexao undoes
    // both below.
    EXPECT_EQ(LsConexao, "host=db.exemplo.com.br port=5432 dbname='minha base\\' x\\\\y'");
    EXPECT_EQ(kvServidorBanco::ValorConexao(LsConexao, "dbname"), "minha base' x\\y");
    EXPECT_EQ(kvServidorBanco::ValorConexao(LsConexao, "port"), "5432");
    EXPECT_EQ(kvServidorBanco::ValorConexao(LsConexao, "user"), "");

    // The server's short name comes from HOST in an Oracle descriptor, from host= in a PostgreSQL
    // string, and from service= when the string has no host.
    EXPECT_EQ(TkvControleAplicacao::TextoServidor(
                  "(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=10.0.0.5)(PORT=1521))(CONNECT_DATA=(SERVICE_NAME=XE)))"),
              "10.0.0.5");
    EXPECT_EQ(TkvControleAplicacao::TextoServidor(LsConexao), "db.exemplo.com.br");
    EXPECT_EQ(TkvControleAplicacao::TextoServidor("service=orclGXR dbname=gxr"), "orclGXR");
}

}  // namespace
