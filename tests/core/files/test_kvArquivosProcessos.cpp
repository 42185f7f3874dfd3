/*
 * Starts real processes through the helper program, which writes its name, working folder and
 * arguments to a file that Registro reads back. ExecuteEsperando returns after the child has
 * ended, so its record is read at once; Execute and Executar return earlier, so their record is
 * waited for. A list of difficult arguments shows that no shell comes between.
 */
#include "kvArquivos.h"
#include "kvTypes.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

// What the helper program recorded: its name, its working folder, then its arguments.
QStringList Registro(const QString &psArquivo, int piEsperaMs = 0)
{
    // With no wait given the file is looked for just once. Its presence is enough to start
    // reading, because the helper writes under another name and renames at the end.
    QDeadlineTimer LPrazo(piEsperaMs);
    while (!QFile::exists(psArquivo) && !LPrazo.hasExpired())
        QThread::msleep(20);
    QFile LArquivo(psArquivo);
    if (!LArquivo.open(QIODevice::ReadOnly))
        return {};
    QStringList LslPartes;
    for (const QByteArray &LParte : LArquivo.readAll().split('\0'))
        LslPartes << QString::fromUtf8(LParte);
    LslPartes.removeLast();  // after the last NUL
    return LslPartes;
}

// Arguments a shell would split, expand or act upon.
const QStringList CArgumentosDificeis = {
    QStringLiteral("com espaço"), QStringLiteral("\"aspas duplas\""), QStringLiteral("'simples'"),
    QStringLiteral("a;rm -rf x"), QStringLiteral("$(id)"), QStringLiteral("`id`"), QStringLiteral("*"),
    QStringLiteral("> saida"), QString(), QStringLiteral("lg=ana@x|y&z")};

TEST(kvArquivos, ExecuteEsperandoPassaOsArgumentosSemShell)
{
    QTemporaryDir LPasta;
    const QString LsSaida = LPasta.filePath(QStringLiteral("registro"));
    const int LiCodigo = kvArquivos::ExecuteEsperando(QStringLiteral(AJUDANTE_ARGUMENTOS),
                                                      QStringList{LsSaida} + CArgumentosDificeis);
    // The helper exits with the number of arguments after the output file, ten here, so this also
    // shows that the empty argument was passed on.
    EXPECT_EQ(LiCodigo, CArgumentosDificeis.size());  // the child's exit code comes back
    const QStringList LslRegistro = Registro(LsSaida);
    // The record holds name and folder before the arguments, hence the 2; the parts after them are
    // compared next.
    ASSERT_EQ(LslRegistro.size(), 2 + CArgumentosDificeis.size());
    EXPECT_EQ(LslRegistro.mid(2), CArgumentosDificeis);
    EXPECT_FALSE(QFile::exists(LPasta.filePath(QStringLiteral("saida"))));
}

TEST(kvArquivos, ExecuteEsperandoDeProgramaInexistenteLevantaErro)
{
    EXPECT_THROW(kvArquivos::ExecuteEsperando(QStringLiteral("/nao/existe/programa"), {}), EInOutError);
}

// Programs and records live in separate folders, so a record never appears among the candidates
// Execute chooses from. FAgora is taken once per test, which keeps the ages of the copies
// consistent.
class TesteInicioPrograma : public testing::Test {
protected:
    // The copies are made moments apart, so the modification time is set by hand to give each a
    // definite age.
    QString CopiaAjudante(const QString &psNome, const QDateTime &pData)
    {
        const QString LsCaminho = FPasta.filePath(psNome);
        EXPECT_TRUE(QFile::copy(QStringLiteral(AJUDANTE_ARGUMENTOS), LsCaminho));
        QFile LArquivo(LsCaminho);
        EXPECT_TRUE(LArquivo.open(QIODevice::ReadWrite));
        EXPECT_TRUE(LArquivo.setFileTime(pData, QFileDevice::FileModificationTime));
        return LsCaminho;
    }
    QTemporaryDir FPasta;
    QTemporaryDir FSaida;
    const QDateTime FAgora = QDateTime::currentDateTime();
};

TEST_F(TesteInicioPrograma, ExecuteIniciaOMaisNovoDoPrefixo)
{
    CopiaAjudante(QStringLiteral("Atualizador"), FAgora.addDays(-2));
    CopiaAjudante(QStringLiteral("Atualizador2"), FAgora.addDays(-1));
    CopiaAjudante(QStringLiteral("Outro"), FAgora);  // newer, but another prefix
    QFile LManifesto(FPasta.filePath(QStringLiteral("Atualizador3.versao")));  // newest, not a program
    ASSERT_TRUE(LManifesto.open(QIODevice::WriteOnly));
    LManifesto.close();

    const QString LsSaida = FSaida.filePath(QStringLiteral("registro"));
    ASSERT_TRUE(kvArquivos::Execute(FPasta.path() + u'/', QStringLiteral("Atualizador"),
                                    QStringList{LsSaida} + CArgumentosDificeis));
    // The program runs on its own after Execute returns, so up to ten seconds are allowed for its
    // record.
    const QStringList LslRegistro = Registro(LsSaida, 10000);
    ASSERT_EQ(LslRegistro.size(), 2 + CArgumentosDificeis.size());
    // "Atualizador2" is one day old against two for "Atualizador", so it wins among the programs
    // with this prefix.
    EXPECT_EQ(LslRegistro[0], QStringLiteral("Atualizador2"));
    // The program starts in its own folder. Both paths are made canonical because the temporary
    // folder may be reached through a link.
    EXPECT_EQ(QFileInfo(LslRegistro[1]).canonicalFilePath(), QFileInfo(FPasta.path()).canonicalFilePath());
    EXPECT_EQ(LslRegistro.mid(2), CArgumentosDificeis);

    // With no program for the prefix nothing is started and the answer is false.
    EXPECT_FALSE(kvArquivos::Execute(FPasta.path() + u'/', QStringLiteral("Nenhum"), {LsSaida}));
}

TEST_F(TesteInicioPrograma, ExecutarIniciaProgramaEEntregaDocumentoAoAbridor)
{
    const QString LsPrograma = CopiaAjudante(QStringLiteral("backup"), FAgora);
    const QString LsSaida = FSaida.filePath(QStringLiteral("registro"));
    ASSERT_TRUE(kvArquivos::Executar(LsPrograma, {LsSaida, QStringLiteral("a b")}));
    const QStringList LslRegistro = Registro(LsSaida, 10000);
    EXPECT_EQ(LslRegistro.mid(2), QStringList{QStringLiteral("a b")});

    // A document is handed over, never run, and says whether the desktop took it.
    const QString LsDocumento = FPasta.filePath(QStringLiteral("nota.pdf"));
    QFile LArquivo(LsDocumento);
    ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly));
    LArquivo.close();
    // Without an opener nobody can take the document, so the answer is false.
    kvArquivos::DefineAbridorArquivos({});
    EXPECT_FALSE(kvArquivos::Executar(LsDocumento));
    QStringList LslAbertos;
    // The opener records into a local list held by reference, so it has to be cleared again before
    // the test ends, as the last line does.
    kvArquivos::DefineAbridorArquivos([&](const QString &psArquivo) { LslAbertos << psArquivo; return true; });
    // The argument is dropped: the opener receives just the path, and its own answer is what
    // Executar returns.
    EXPECT_TRUE(kvArquivos::Executar(LsDocumento, {QStringLiteral("ignorado")}));
    EXPECT_EQ(LslAbertos, QStringList{LsDocumento});
    kvArquivos::DefineAbridorArquivos({});
}

}  // namespace
