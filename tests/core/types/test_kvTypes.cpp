/*
 * Checks helpers that join pieces of text, compute the MD5 of a file, fill a file information
 * record and sort Oracle error texts into kinds with a title, heading and message. The joining and
 * Oracle checks run from tables of cases, each reporting its input on failure. The file checks
 * share a fixture that writes small files into a temporary folder and passes their paths to the
 * helpers. They also cover files that are missing, empty or impossible to open.
 */
#include "kvArquivos.h"
#include "kvTypes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

TEST(TkvStrAux, Concatena)
{
    struct {
        const char *sAtual, *sNova, *sOperador, *sEsperado;
    } const CCasos[] = {
        {"", "", " AND ", ""},
        {"a=1", "", " AND ", "a=1"},          // nothing new: no operator either
        {"", "b=2", " AND ", "b=2"},          // no leading operator
        {"a=1", "b=2", " AND ", "a=1 AND b=2"},
        {"a=1 AND b=2", "c=3", " OR ", "a=1 AND b=2 OR c=3"},
        {"x", "y", "", "xy"},
    };
    for (const auto &c : CCasos) {
        // concatena changes its first argument in place, so each case needs its own copy to work
        // on.
        QString LsAtual = QString::fromUtf8(c.sAtual);
        TkvStrAux::concatena(LsAtual, QString::fromUtf8(c.sNova), QString::fromUtf8(c.sOperador));
        EXPECT_EQ(LsAtual, QString::fromUtf8(c.sEsperado)) << c.sAtual << " + " << c.sNova;
    }
}

// GoogleTest builds a new fixture object for each test, so each one starts with an empty folder,
// which QTemporaryDir removes on destruction.
class TesteArquivos : public testing::Test {
protected:
    QString Cria(const QString &psNome, const QByteArray &pDados)
    {
        const QString LsCaminho = FPasta.filePath(psNome);
        QFile LArquivo(LsCaminho);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does
        // not compile in a function that returns a QString.
        EXPECT_TRUE(LArquivo.open(QIODevice::WriteOnly));
        // The QFile closes and flushes when it goes out of scope on return, so the caller can read
        // the complete content straight away.
        LArquivo.write(pDados);
        return LsCaminho;
    }
    QTemporaryDir FPasta;
};

TEST_F(TesteArquivos, MD5Arquivo)
{
    // A path that does not exist gives an empty text, not an exception; compare the folder case
    // below, which throws.
    EXPECT_EQ(kvTypes::MD5Arquivo(FPasta.filePath(QStringLiteral("falta.bin"))), QString());
    EXPECT_EQ(kvTypes::MD5Arquivo(Cria(QStringLiteral("vazio.bin"), {})),
              QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    EXPECT_EQ(kvTypes::MD5Arquivo(Cria(QStringLiteral("raposa.txt"), "The quick brown fox jumps over the lazy dog")),
              QStringLiteral("9E107D9D372BB6826BD81D3542A419D6"));
    // Larger than any read block: one million "a" (RFC 1321 test suite style).
    EXPECT_EQ(kvTypes::MD5Arquivo(Cria(QStringLiteral("grande.bin"), QByteArray(1000000, 'a'))),
              QStringLiteral("7707D6AE4E027C70EEA2A935C2296F21"));
}

TEST_F(TesteArquivos, MD5DeArquivoQueNaoAbreLevantaErro)
{
    // It exists, but is no file that can be read.
    EXPECT_THROW(kvTypes::MD5Arquivo(FPasta.path()), EInOutError);
}

TEST_F(TesteArquivos, PreencheInfoArquivoLimpaOsDemaisCampos)
{
    const QString LsArquivo = Cria(QStringLiteral("modelo.fr3"), "x");
    Cria(QStringLiteral("modelo.fr3.versao"), "2.3\n");
    // Every field starts with an old value, so one that the call leaves untouched shows up in the
    // checks below.
    TFILEINF LInfo{QStringLiteral("antigo"), QStringLiteral("outro"), 45000.5, 7, QStringLiteral("9.9.9.9")};
    kvTypes::PreencheInfoArquivo(LsArquivo, LInfo);
    EXPECT_EQ(LInfo.FullName, LsArquivo);
    EXPECT_EQ(LInfo.Version, QStringLiteral("2.3.0.0"));
    EXPECT_EQ(LInfo.AlternateName, QString());
    EXPECT_EQ(LInfo.Tag, 0);
    EXPECT_EQ(LInfo.DateTime, 0);

    kvTypes::PreencheInfoArquivo(Cria(QStringLiteral("sem_versao.dll"), "y"), LInfo);
    EXPECT_EQ(LInfo.Version, QString());
}

TEST(ErroOracle, ClassificacaoDoTexto)
{
    using E = kvTypes::TkvErroOracle;
    // For ORA-20001 the text after the code is split at the next "ORA-": what precedes it becomes
    // the heading, trailing space included, and the rest the message. With no second code the
    // heading is empty and the message is "msg". ORA-12571 is recognised even after the leading
    // "xx ", unlike ORA-20001.
    const struct {
        const char *sTexto;
        E::TTipo eTipo;
        const char *sTitulo, *sCabecalho, *sMensagem;
    } LCasos[] = {
        {"ORA-20001: msg", E::LeiaComAtencao, "Leia com atenção", "", "msg"},
        {"ORA-20001: Meta não lançada ORA-20201: O período está fechado", E::LeiaComAtencao, "Leia com atenção",
         "Meta não lançada ", "ORA-20201: O período está fechado"},
        {"ORA-03113: end-of-file on communication channel", E::QuedaConexao, "Conexão Oracle",
         "Houve queda na conexão com o banco de dados!", "Se o problema persistir entre em contato com o Dept. de Suporte."},
        {"xx ORA-12571: TNS:packet writer failure", E::QuedaConexao, "Conexão Oracle",
         "Houve queda na conexão com o banco de dados!", "Se o problema persistir entre em contato com o Dept. de Suporte."},
        {"ORA-12170: timeout expired", E::ServidorInacessivel, "Conexão Oracle", "Servidor de banco de dados não acessível",
         "ORA-12170: timeout expired"},
        // Only at the start: a message that quotes the code is any other error.
        {"ORA-20201: ORA-20001: x", E::Outro, "Servidor de banco de dados Oracle não acessível", "Erro reportado pelo sistema!",
         "ORA-20201: ORA-20001: x"},
    };
    for (const auto &LCaso : LCasos) {
        const E LErro = kvTypes::ClassificaErroOracle(QString::fromUtf8(LCaso.sTexto));
        EXPECT_EQ(LErro.eTipo, LCaso.eTipo) << LCaso.sTexto;
        EXPECT_EQ(LErro.sTitulo, QString::fromUtf8(LCaso.sTitulo)) << LCaso.sTexto;
        EXPECT_EQ(LErro.sCabecalho, QString::fromUtf8(LCaso.sCabecalho)) << LCaso.sTexto;
        EXPECT_EQ(LErro.sMensagem, QString::fromUtf8(LCaso.sMensagem)) << LCaso.sTexto;
    }
    // The error of the reconnection is not taken for another lost connection.
    EXPECT_EQ(kvTypes::ClassificaErroOracle("ORA-03113: x", false).eTipo, E::Outro);
}

}  // namespace
