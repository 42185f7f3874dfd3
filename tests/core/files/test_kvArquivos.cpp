/*
 * Checks the file helpers against real files in temporary folders: versions read from a program or
 * from the manifest beside a file, raw bytes, the working folder, listings by mask and spreadsheet
 * kinds. Grava prepares the files, creating missing folders on the way. The working folder test
 * redirects the configuration and cache folders through environment variables, which belong to the
 * whole process, and unsets them at its end.
 */
#include "Biblioteca_Utils.h"
#include "kvArquivos.h"
#include "kvTypes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

// The file is closed when this returns, so its content is on hand for the next call. A failed
// ASSERT leaves only this function; the calling test goes on with the failure recorded.
void Grava(const QString &psCaminho, const QByteArray &pDados)
{
    QDir().mkpath(QFileInfo(psCaminho).path());
    QFile LArquivo(psCaminho);
    ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly)) << psCaminho.toStdString();
    LArquivo.write(pDados);
}

TEST(kvArquivos, VersaoDoProgramaEmbutidaNoExecutavel)
{
    const QString LsEsperada = QStringLiteral(GXR_VERSAO_PROJETO ".0.0.0").section(u'.', 0, 3);
    EXPECT_EQ(kvArquivos::VersaoAplicacao(), LsEsperada);

    // A copy of this test program (it links the core) is read from its bytes, as the update
    // check reads an installed program; a program without the mark has no version.
    QTemporaryDir LPasta;
    const QString LsCopia = LPasta.filePath(QStringLiteral("GXR"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/proc/self/exe"), LsCopia));
    EXPECT_EQ(kvArquivos::VersaoArquivo(LsCopia), LsEsperada);
    EXPECT_EQ(kvArquivos::VersaoArquivo(QStringLiteral(AJUDANTE_ARGUMENTOS)), QString());

    // An ELF file without the mark (a shared library) has its version in the manifest; the
    // compiled-in version goes before a manifest.
    const QString LsBiblioteca = LPasta.filePath(QStringLiteral("libcompanheira.so"));
    // The helper program serves as the library because the check above has shown it carries no
    // mark; only the manifest can then supply a version.
    ASSERT_TRUE(QFile::copy(QStringLiteral(AJUDANTE_ARGUMENTOS), LsBiblioteca));
    Grava(kvArquivos::ManifestoVersao(LsBiblioteca), "2.4\n");
    EXPECT_EQ(kvArquivos::VersaoArquivo(LsBiblioteca), QStringLiteral("2.4.0.0"));
    // The manifest contradicts the mark on purpose: the answer must stay the compiled-in version.
    Grava(kvArquivos::ManifestoVersao(LsCopia), "9.9\n");
    EXPECT_EQ(kvArquivos::VersaoArquivo(LsCopia), LsEsperada);
}

TEST(kvArquivos, VersaoDeArquivoCompanheiroPeloManifesto)
{
    QTemporaryDir LPasta;
    const QString LsArquivo = LPasta.filePath(QStringLiteral("modelo.fr3"));
    Grava(LsArquivo, "conteúdo");
    EXPECT_EQ(kvArquivos::VersaoArquivo(LsArquivo), QString());  // no manifest
    struct {
        const char *sManifesto, *sVersao;
    } const CCasos[] = {
        {"1.2.3.4\n", "1.2.3.4"},
        {"  7.1 \r\nlixo\r\n", "7.1.0.0"},
        {"1.0.2024.315", "1.0.2024.315"},
        {"1.2.3.4.5", ""},
        {"versão 1", ""},
        {"", ""},
    };
    for (const auto &c : CCasos) {
        Grava(kvArquivos::ManifestoVersao(LsArquivo), c.sManifesto);
        EXPECT_EQ(kvArquivos::VersaoArquivo(LsArquivo), QString::fromUtf8(c.sVersao)) << c.sManifesto;
    }
    // A manifest left behind by a removed file says nothing.
    QFile::remove(LsArquivo);
    EXPECT_EQ(kvArquivos::VersaoArquivo(LsArquivo), QString());
}

TEST(kvArquivos, BytesArquivo)
{
    QTemporaryDir LPasta;
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end: three bytes plus the six of " texto" make 9.
    const QByteArray LDados("\x00\x01\xff texto", 9);
    Grava(LPasta.filePath(QStringLiteral("a.bin")), LDados);
    EXPECT_EQ(kvArquivos::BytesArquivo(LPasta.filePath(QStringLiteral("a.bin"))), LDados);
    // A missing file raises an error, so it cannot be mistaken for an empty one.
    EXPECT_THROW(kvArquivos::BytesArquivo(LPasta.filePath(QStringLiteral("falta.bin"))), EInOutError);
}

TEST(kvArquivos, PastaDeTrabalhoPadraoOuConfigurada)
{
    QTemporaryDir LPasta;
    // Set before the first call below, so that neither the settings nor the working folder of the
    // person running the tests is touched.
    qputenv("XDG_CONFIG_HOME", LPasta.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", LPasta.filePath(QStringLiteral("cache")).toLocal8Bit());

    EXPECT_EQ(kvArquivos::CaminhoTemporario(), LPasta.filePath(QStringLiteral("cache/kova_temp/")));

    // Stored without a final slash but returned with one, which lets callers append a name
    // directly, as done below for "views" and "files".
    tkvRegistroWindows::GravaChave(QStringLiteral("KOVA"), QStringLiteral("PastaTrabalho"), LPasta.filePath(QStringLiteral("trabalho")));
    const QString LsConfigurada = kvArquivos::CaminhoTemporario();
    EXPECT_EQ(LsConfigurada, LPasta.filePath(QStringLiteral("trabalho/")));

    kvArquivos::CriaPastasTrabalho();
    EXPECT_TRUE(QFileInfo(LsConfigurada + QStringLiteral("views")).isDir());
    EXPECT_TRUE(QFileInfo(LsConfigurada + QStringLiteral("files")).isDir());
    // Neither the group nor others may read the working folder.
    EXPECT_EQ(QFileInfo(LsConfigurada).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CACHE_HOME");
}

TEST(kvArquivos, CaminhoAplicacaoEhAPastaDoPrograma)
{
    // The link is resolved first, so the result is the folder of the real program, with a final
    // slash.
    EXPECT_EQ(kvArquivos::CaminhoAplicacao(), QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + u'/');
}

// Gives each test its own fresh tree. It mixes upper and lower case, a hidden file, a hidden
// folder, files at the root and a folder named like a file, so that each listing has something to
// leave out.
class TesteListas : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char *LsArquivo : {"a.txt", "B.TXT", ".oculto.txt", "c.csv", "sub1/d.txt", "sub1/f.csv",
                                      "sub1/sub2/e.txt", "sub3/h.TXT", ".git/g.txt", "x.txt/dentro.csv"})
            Grava(FPasta.filePath(QString::fromUtf8(LsArquivo)), "x");
    }
    QTemporaryDir FPasta;
};

TEST_F(TesteListas, ListaSoArquivosDaMascaraSemOcultos)
{
    QStringList LslNomes = kvArquivos::Lista(FPasta.filePath(QStringLiteral("*.txt")));
    LslNomes.sort();
    // "x.txt" is a folder; the mask ignores case, as on Windows.
    EXPECT_EQ(LslNomes, QStringList({QStringLiteral("B.TXT"), QStringLiteral("a.txt")}));
    EXPECT_EQ(kvArquivos::Lista(FPasta.filePath(QStringLiteral("nada*.doc"))), QStringList());
}

TEST_F(TesteListas, ListaRecursivaSoDasSubpastasEmPreOrdem)
{
    const QString LsRaiz = FPasta.path();
    const QStringList LslArquivos = kvArquivos::ListaRecursiva(LsRaiz, QStringLiteral("*.txt"));
    QStringList LslOrdenados = LslArquivos;
    LslOrdenados.sort();
    // "a.txt" and "B.TXT" match but sit in the root itself, which this listing leaves out, and the
    // hidden ".git" is not entered.
    EXPECT_EQ(LslOrdenados, QStringList({LsRaiz + QStringLiteral("/sub1/d.txt"), LsRaiz + QStringLiteral("/sub1/sub2/e.txt"),
                                         LsRaiz + QStringLiteral("/sub3/h.TXT")}));
    // Order is checked on the unsorted list: the files of a folder come before those of its
    // subfolders. The order between sibling folders is left open.
    EXPECT_LT(LslArquivos.indexOf(LsRaiz + QStringLiteral("/sub1/d.txt")),
              LslArquivos.indexOf(LsRaiz + QStringLiteral("/sub1/sub2/e.txt")));
    // A trailing "/" changes nothing; a folder named like the mask is searched, not listed.
    QStringList LslCsv = kvArquivos::ListaRecursiva(LsRaiz + u'/', QStringLiteral("*.csv"));
    LslCsv.sort();
    EXPECT_EQ(LslCsv, QStringList({LsRaiz + QStringLiteral("/sub1/f.csv"), LsRaiz + QStringLiteral("/x.txt/dentro.csv")}));
}

TEST(kvArquivos, TipoPlanilhaPelaExtensao)
{
    EXPECT_EQ(kvArquivos::TipoPlanilha(QStringLiteral("planilha.Xlsx")), TkvTipoPlanilha::XLSX);
    EXPECT_EQ(kvArquivos::TipoPlanilha(QStringLiteral("/tmp/Importa.XLS")), TkvTipoPlanilha::XLS);
    EXPECT_EQ(kvArquivos::TipoPlanilha(QStringLiteral("dados.csv")), TkvTipoPlanilha::Nenhuma);
    // Without a dot the name has no extension, even though it spells one.
    EXPECT_EQ(kvArquivos::TipoPlanilha(QStringLiteral("xlsx")), TkvTipoPlanilha::Nenhuma);
}

}  // namespace
