/*
 * Exercises the zip functions of kvArquivos on real archives, in a temporary folder that the
 * fixture makes anew for each test. CriaZip builds the input archives with libzip itself, so a
 * test can choose any entry name and later mark an entry as a link. The functions under test then
 * compress or extract, and EntradasDoZip reads back the archive while Ler and Conteudo read back
 * the disk. Failures must arrive as EInOutError, and several tests also check its text. When an
 * entry's name or path is refused, the tests also require that nothing from that archive was
 * written.
 */
#include "kvArquivos.h"
#include "kvTypes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>

#include "ImprimeQt.h"

namespace {

// List order becomes index order in the archive: the link test depends on this when it changes
// entry 1 by number.
struct TEntradaTeste {
    QString sNome;
    QByteArray Dados;  // ignored for folder entries (names ending with "/")
};

// Writes an archive entry by entry, names exactly as given: the archives a release tool or
// an attacker could hand us.
void CriaZip(const QString &psArquivo, const QList<TEntradaTeste> &paEntradas)
{
    int LiErro = 0;
    // The sources made below only point at these bytes, so the list has to outlive zip_close.
    // Appending may move the QByteArray handles, but their heap blocks stay where they are, so
    // earlier pointers remain valid.
    QList<QByteArray> LBuffers;  // libzip reads the data at zip_close
    zip_t *LpZip = zip_open(QFile::encodeName(psArquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &LiErro);
    // A fatal assertion leaves only this helper; the calling test records the failure and carries
    // on.
    ASSERT_NE(LpZip, nullptr);
    for (const TEntradaTeste &LEntrada : paEntradas) {
        const QByteArray LsNome = LEntrada.sNome.toUtf8();
        if (LEntrada.sNome.endsWith(u'/')) {
            ASSERT_GE(zip_dir_add(LpZip, LsNome.constData(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        LBuffers.append(LEntrada.Dados);
        zip_source_t *LpFonte = zip_source_buffer(LpZip, LBuffers.last().constData(), zip_uint64_t(LBuffers.last().size()), 0);
        // A successful add hands the source over to the archive, so it is not freed here. Without
        // the overwrite flag a repeated name makes the call return -1, so entry names must be
        // unique within one archive.
        ASSERT_GE(zip_file_add(LpZip, LsNome.constData(), LpFonte, ZIP_FL_ENC_UTF_8), 0) << LsNome.constData();
    }
    // Nothing reaches the disk before this call: it compresses the entries and writes the file.
    ASSERT_EQ(zip_close(LpZip), 0);
}

// Returns each entry as "name|method", so one comparison covers the names, their order and whether
// deflate was used. An archive that cannot be opened gives an empty list.
QStringList EntradasDoZip(const QString &psArquivo)
{
    QStringList LslNomes;
    zip_t *LpZip = zip_open(QFile::encodeName(psArquivo).constData(), ZIP_RDONLY, nullptr);
    if (!LpZip)
        return LslNomes;
    for (zip_int64_t i = 0; i < zip_get_num_entries(LpZip, 0); ++i) {
        zip_stat_t LInfo;
        zip_stat_index(LpZip, zip_uint64_t(i), 0, &LInfo);
        // LInfo.name belongs to the open archive; fromUtf8 copies it before zip_discard releases
        // it.
        LslNomes << QString::fromUtf8(LInfo.name) + (LInfo.comp_method == ZIP_CM_DEFLATE ? "|deflate" : "|outro");
    }
    zip_discard(LpZip);
    return LslNomes;
}

QByteArray Ler(const QString &psCaminho)
{
    QFile LArquivo(psCaminho);
    // The marker text keeps a missing file apart from an empty one, and shows up readably in the
    // failed comparison.
    return LArquivo.open(QIODevice::ReadOnly) ? LArquivo.readAll() : QByteArray("<não existe>");
}

// Every path below the folder, relative, sorted.
QStringList Conteudo(const QString &psPasta)
{
    QStringList LslCaminhos;
    // Links are listed but not entered, since FollowSymlinks is not given. A folder that does not
    // exist yields an empty list, just like an empty folder.
    QDirIterator LIterador(psPasta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                           QDirIterator::Subdirectories);
    while (LIterador.hasNext())
        LslCaminhos << QDir(psPasta).relativeFilePath(LIterador.next());
    // The iterator gives no fixed order. This sort goes by character code, so "docs/a/b" comes
    // before "docs/ação", as '/' is lower than 'ç'; expected lists must follow it.
    LslCaminhos.sort();
    return LslCaminhos;
}

class TesteZip : public testing::Test {
protected:
    QString Caminho(const QString &psNome) const { return FPasta.filePath(psNome); }
    // Creates the parent folders, replaces any earlier content and returns the full path, so that
    // the call can stand as an argument. The local QFile closes on return, so the bytes are on
    // disk before the caller uses the path.
    QString GravaArquivo(const QString &psNome, const QByteArray &pDados)
    {
        QDir().mkpath(QFileInfo(Caminho(psNome)).path());
        QFile LArquivo(Caminho(psNome));
        // EXPECT, not ASSERT: a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(LArquivo.open(QIODevice::WriteOnly));
        LArquivo.write(pDados);
        return Caminho(psNome);
    }
    // Deletes itself with all its content when the fixture is destroyed.
    QTemporaryDir FPasta;
};

TEST_F(TesteZip, CriarZipFileAcrescentaEntradasPeloNomeDoArquivo)
{
    const QString LsZip = Caminho(QStringLiteral("pacote.zip"));
    // 200003 bytes, nearly all equal: deflate brings them far below the 10000 checked further
    // down, while storing them could not. The "fim" tail would reveal a cut at the end.
    const QByteArray LPrograma = QByteArray(200000, 'x') + "fim";
    ASSERT_EQ(kvArquivos::CriarZipFile(LsZip, GravaArquivo(QStringLiteral("bin/GXR"), LPrograma)), 1);
    EXPECT_EQ(EntradasDoZip(LsZip), QStringList({QStringLiteral("GXR|deflate")}));
    EXPECT_LT(QFileInfo(LsZip).size(), 10000);  // really compressed

    // The second call on the same archive must add to it: "GXR" stays first, and the new entry
    // again loses its source folder.
    ASSERT_EQ(kvArquivos::CriarZipFile(LsZip, GravaArquivo(QStringLiteral("outra/relatório ação.fr3"), "modelo")), 1);
    EXPECT_EQ(EntradasDoZip(LsZip), QStringList({QStringLiteral("GXR|deflate"), QStringLiteral("relatório ação.fr3|deflate")}));

    // Each entry comes back whole, straight into the target folder.
    const QString LsDestino = Caminho(QStringLiteral("destino"));
    EXPECT_EQ(kvArquivos::DescompactarZipFile(LsZip, LsDestino, QStringLiteral("relatório ação.fr3")), 1);
    EXPECT_EQ(kvArquivos::DescompactarZipFile(LsZip, LsDestino, QStringLiteral("GXR")), 1);
    EXPECT_EQ(Ler(LsDestino + QStringLiteral("/GXR")), LPrograma);
    EXPECT_EQ(Ler(LsDestino + QStringLiteral("/relatório ação.fr3")), QByteArray("modelo"));

    // A source file that does not exist is an error, even though the archive itself is good.
    EXPECT_THROW(kvArquivos::CriarZipFile(LsZip, Caminho(QStringLiteral("falta.txt"))), EInOutError);
}

TEST_F(TesteZip, DescompactarZipFileLargaAPastaDaEntrada)
{
    const QString LsZip = Caminho(QStringLiteral("GXR.1.0.zip"));
    CriaZip(LsZip, {{QStringLiteral("bin/GXR.exe"), "programa"}, {QStringLiteral("leia.txt"), "texto"}});
    const QString LsDestino = Caminho(QStringLiteral("Update"));
    // The entry is asked for by its full name in the archive, but is written without "bin/".
    ASSERT_EQ(kvArquivos::DescompactarZipFile(LsZip, LsDestino, QStringLiteral("bin/GXR.exe")), 1);
    EXPECT_EQ(Conteudo(LsDestino), QStringList({QStringLiteral("GXR.exe")}));
    EXPECT_EQ(Ler(LsDestino + QStringLiteral("/GXR.exe")), QByteArray("programa"));
    // An entry found in another case lands under the name asked for, where the caller looks.
    ASSERT_EQ(kvArquivos::DescompactarZipFile(LsZip, LsDestino, QStringLiteral("LEIA.TXT")), 1);
    EXPECT_EQ(Conteudo(LsDestino), QStringList({QStringLiteral("GXR.exe"), QStringLiteral("LEIA.TXT")}));
    EXPECT_EQ(Ler(LsDestino + QStringLiteral("/LEIA.TXT")), QByteArray("texto"));

    try {
        kvArquivos::DescompactarZipFile(LsZip, LsDestino, QStringLiteral("outro.exe"));
        // FAIL returns from the test without throwing, so the catch below cannot mistake it for
        // the expected error.
        FAIL() << "a missing entry must be reported";
    } catch (const EInOutError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("outro.exe")));
    }
}

TEST_F(TesteZip, DescompactarZipPastaReproduzAArvore)
{
    QByteArray LBinario(300000, Qt::Uninitialized);
    // A fixed seed gives the same bytes on each run; random data hardly compresses, unlike the
    // short texts beside it.
    QRandomGenerator LGerador(42);
    for (char &c : LBinario)
        c = char(LGerador.bounded(256));
    const QString LsZip = Caminho(QStringLiteral("acessorios.zip"));
    // Only "vazia/" has a folder entry of its own; the parents of the other files must be created
    // from their names. The leading "./" has to vanish, giving "docs/ponto.txt".
    CriaZip(LsZip, {{QStringLiteral("raiz.txt"), "raiz"},
                    {QStringLiteral("vazia/"), {}},
                    {QStringLiteral("docs/ação/relatório çãõ.txt"), "acentuado"},
                    {QStringLiteral("docs/a/b/c/fundo.bin"), LBinario},
                    {QStringLiteral("./docs/ponto.txt"), "ponto"}});
    const QString LsDestino = Caminho(QStringLiteral("destino"));
    // Longer than the new "raiz": writing over it without truncating would leave its tail behind.
    GravaArquivo(QStringLiteral("destino/raiz.txt"), "versão antiga, mais longa que a nova");
    // Not in the archive, so extraction must leave it alone.
    GravaArquivo(QStringLiteral("destino/meu.txt"), "fica");

    ASSERT_EQ(kvArquivos::DescompactarZipPasta(LsZip, LsDestino), 1);
    EXPECT_EQ(Conteudo(LsDestino),
              QStringList({QStringLiteral("docs"), QStringLiteral("docs/a"), QStringLiteral("docs/a/b"),
                           QStringLiteral("docs/a/b/c"), QStringLiteral("docs/a/b/c/fundo.bin"),
                           QStringLiteral("docs/ação"), QStringLiteral("docs/ação/relatório çãõ.txt"),
                           QStringLiteral("docs/ponto.txt"), QStringLiteral("meu.txt"), QStringLiteral("raiz.txt"),
                           QStringLiteral("vazia")}));
    EXPECT_EQ(Ler(LsDestino + QStringLiteral("/raiz.txt")), QByteArray("raiz"));  // overwritten
    EXPECT_EQ(Ler(LsDestino + QStringLiteral("/docs/a/b/c/fundo.bin")), LBinario);
    EXPECT_EQ(Ler(LsDestino + QStringLiteral("/docs/ação/relatório çãõ.txt")), QByteArray("acentuado"));
}

TEST_F(TesteZip, EntradaForaDaPastaRecusaOArquivoInteiro)
{
    // Two levels deep, so that both "../x" and "sub/../../x" resolve to "alvo/x", which is still
    // inside the temporary folder and is the path checked below.
    const QString LsDestino = Caminho(QStringLiteral("alvo/dentro"));
    const QString LsFora = Caminho(QStringLiteral("alvo/x"));
    // Backslashes and drive letters are ordinary characters in a Unix file name, yet these names
    // must be refused there too.
    for (const char *LsMaliciosa : {"../x", "sub/../../x", "..\\x", "/tmp/kova_zip_absoluto_x", "C:/Windows/x", "C:\\x"}) {
        const QString LsNome = QString::fromUtf8(LsMaliciosa);
        SCOPED_TRACE(LsMaliciosa);
        const QString LsZip = Caminho(QStringLiteral("malicioso.zip"));
        // The harmless entry first: it must not be written either.
        CriaZip(LsZip, {{QStringLiteral("bom.txt"), "bom"}, {LsNome, "ataque"}});
        try {
            kvArquivos::DescompactarZipPasta(LsZip, LsDestino);
            // Unlike FAIL, this does not return, so the disk checks below and the remaining names
            // still run.
            ADD_FAILURE() << "the archive was accepted";
        } catch (const EInOutError &e) {
            const QString LsMensagem = QString::fromUtf8(e.what());
            EXPECT_TRUE(LsMensagem.contains(QStringLiteral("foi recusado"))) << e.what();
            EXPECT_TRUE(LsMensagem.contains(LsNome)) << e.what();
            EXPECT_TRUE(LsMensagem.contains(QStringLiteral("Nenhum arquivo foi extraído"))) << e.what();
        }
        EXPECT_EQ(Conteudo(LsDestino), QStringList());
        EXPECT_FALSE(QFile::exists(LsFora));
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/kova_zip_absoluto_x")));
    }
}

TEST_F(TesteZip, LigacaoNaPastaNaoLevaParaFora)
{
    const QString LsDestino = Caminho(QStringLiteral("destino"));
    const QString LsFora = Caminho(QStringLiteral("fora"));
    QDir().mkpath(LsDestino);
    QDir().mkpath(LsFora);
    // Here the link is already on disk and the archive holds only a plain entry: checking the
    // names in the archive alone would not reveal it.
    ASSERT_TRUE(QFile::link(LsFora, LsDestino + QStringLiteral("/atalho")));
    const QString LsZip = Caminho(QStringLiteral("atalho.zip"));
    CriaZip(LsZip, {{QStringLiteral("atalho/x.txt"), "ataque"}});
    EXPECT_THROW(kvArquivos::DescompactarZipPasta(LsZip, LsDestino), EInOutError);
    EXPECT_EQ(Conteudo(LsFora), QStringList());
}

TEST_F(TesteZip, EntradaQuePassaPorLigacaoOuArquivoRecusaOArquivoInteiro)
{
    const QString LsDestino = Caminho(QStringLiteral("destino"));
    const QString LsFora = Caminho(QStringLiteral("fora"));
    QDir().mkpath(LsFora);
    // Both cases use the same three names; only the type of entry 1 changes, and with it the
    // wording of the message.
    const struct {
        const char *sCaso;
        bool bLigacao;
        const char *sTipo;
    } LCasos[] = {{"ligação", true, "uma ligação"}, {"arquivo", false, "um arquivo"}};
    for (const auto &LCaso : LCasos) {
        SCOPED_TRACE(LCaso.sCaso);
        // The link entry comes first and points out of the folder; the entries below it would
        // be written through it.
        const QString LsZip = Caminho(QStringLiteral("ligacao.zip"));
        CriaZip(LsZip, {{QStringLiteral("bom.txt"), "bom"},
                        {QStringLiteral("atalho"), LsFora.toUtf8()},
                        {QStringLiteral("atalho/x.txt"), "ataque"}});
        if (LCaso.bLigacao) {
            // CriaZip writes plain entries only, so the archive is opened again to turn entry 1
            // into a link. Its data, the path of LsFora, then serves as the link's target.
            zip_t *LpZip = zip_open(QFile::encodeName(LsZip).constData(), 0, nullptr);
            ASSERT_NE(LpZip, nullptr);
            // Unix keeps the file mode in the upper 16 bits: S_IFLNK | 0777 is 0xA1FF, giving
            // 0xA1FF0000. The unsigned cast comes first because that value does not fit a signed
            // 32-bit int.
            ASSERT_EQ(zip_file_set_external_attributes(LpZip, 1, 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16), 0);
            ASSERT_EQ(zip_close(LpZip), 0);
        }
        try {
            kvArquivos::DescompactarZipPasta(LsZip, LsDestino);
            ADD_FAILURE() << "the archive was accepted";
        } catch (const EInOutError &e) {
            const QString LsMensagem = QString::fromUtf8(e.what());
            EXPECT_TRUE(LsMensagem.contains(QStringLiteral("\"atalho/x.txt\" passaria por \"atalho\", que é ")
                                            + QString::fromUtf8(LCaso.sTipo)))
                << e.what();
            EXPECT_TRUE(LsMensagem.contains(QStringLiteral("Nenhum arquivo foi extraído"))) << e.what();
        }
        // "bom.txt" precedes the refused entry, so an empty folder shows that the check ran before
        // any writing.
        EXPECT_EQ(Conteudo(LsDestino), QStringList());
        EXPECT_EQ(Conteudo(LsFora), QStringList());
    }
}

TEST_F(TesteZip, ArquivoAusenteOuDanificado)
{
    const QString LsFalta = Caminho(QStringLiteral("falta.zip"));
    try {
        kvArquivos::DescompactarZipPasta(LsFalta, Caminho(QStringLiteral("d")));
        FAIL() << "a missing archive must be reported";
    } catch (const EInOutError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Não encontrei: ") + LsFalta);
    }
    EXPECT_THROW(kvArquivos::DescompactarZipFile(LsFalta, Caminho(QStringLiteral("d")), QStringLiteral("a")), EInOutError);

    // This file exists but is no archive, so it takes a different path from the missing one above.
    EXPECT_THROW(kvArquivos::DescompactarZipPasta(GravaArquivo(QStringLiteral("lixo.zip"), "isto não é zip"), Caminho(QStringLiteral("d"))),
                 EInOutError);

    // Damaged data inside a sound directory: the checksum catches it and no file is left.
    const QString LsZip = Caminho(QStringLiteral("danificado.zip"));
    QByteArray LDados(50000, Qt::Uninitialized);
    for (qsizetype i = 0; i < LDados.size(); ++i)
        LDados[i] = char((i * 7919) % 251);
    CriaZip(LsZip, {{QStringLiteral("dados.bin"), LDados}});
    QByteArray LZip = Ler(LsZip);
    // XOR with a nonzero value is certain to change the byte. The file keeps its size, so the
    // offsets in the zip directory still hold and the archive opens.
    LZip[LZip.size() / 2] = char(LZip[LZip.size() / 2] ^ 0x55);
    GravaArquivo(QStringLiteral("danificado.zip"), LZip);
    const QString LsDestino = Caminho(QStringLiteral("destino"));
    EXPECT_THROW(kvArquivos::DescompactarZipPasta(LsZip, LsDestino), EInOutError);
    // Only the file is checked: the destination folder itself may have been created.
    EXPECT_FALSE(QFile::exists(LsDestino + QStringLiteral("/dados.bin")));
}

}  // namespace
