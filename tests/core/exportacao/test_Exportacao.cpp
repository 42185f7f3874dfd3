// The three kinds written from a grouped grid and read back: typed spreadsheet cells and the
// outline (a group closed on the screen stays closed), the page's escaped texts, the text file
// byte for byte; a failed export keeps the earlier file; names and the program-folder rule.
#include "FonteTeste.h"
#include "LerPlanilha.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty bytes, so a missing export fails the comparison that
// follows instead of stopping the test; the caller cannot tell it from an empty file.
QByteArray Conteudo(const QString &psArquivo)
{
    QFile LArquivo(psArquivo);
    return LArquivo.open(QIODevice::ReadOnly) ? LArquivo.readAll() : QByteArray();
}

}  // namespace

// Sheet rows follow the grid: row 1 the captions, 2 the closed group, 3 and 4 its data, 5 its
// footer, 6 the second group, 7 its data, 8 its footer and 9 the grand total. The cell and outline
// checks rely on these positions, so a line added to the test source shifts them.
TEST(Exportacao, PlanilhaTipadaComGruposEUmGrupoFechado)
{
    QTemporaryDir LPasta;
    const QString LsArquivo = LPasta.filePath(QStringLiteral("servicos.xlsx"));
    TkvOpcoesExportacao LOpcoes;
    // With bExpandir off the closed state of the first group has to reach the outline; the second
    // part of the test switches it on and expects that state to vanish.
    LOpcoes.bExpandir = false;
    kvExportacao::GravaXLSX(TFonteTeste(), LsArquivo, LOpcoes);

    QString LsTitulo;
    const auto LaCelulas = LerPlanilha(LsArquivo, &LsTitulo);
    EXPECT_EQ(LsTitulo, QStringLiteral("Serviços"));
    using TCelula = QPair<QString, QString>;
    // A cell is compared as a pair of kind and text: "s" for text, "n" for a number. A number is
    // stored with a decimal point and no thousands separator, so it stays usable in formulas.
    EXPECT_EQ(LaCelulas.value("A1"), TCelula("s", "Código"));
    EXPECT_EQ(LaCelulas.value("D1"), TCelula("s", "Início"));
    EXPECT_EQ(LaCelulas.value("A2"), TCelula("s", "Empresa: Matriz"));
    EXPECT_EQ(LaCelulas.value("A3"), TCelula("n", "1"));
    EXPECT_EQ(LaCelulas.value("B3"), TCelula("s", "Limpeza"));
    EXPECT_EQ(LaCelulas.value("C3"), TCelula("n", "1234.5"));
    EXPECT_EQ(LaCelulas.value("D3"), TCelula("n", "45366"));    // 15/03/2024 as a date serial
    EXPECT_FALSE(LaCelulas.contains("D4"));                      // no date: an empty cell
    EXPECT_EQ(LaCelulas.value("C5"), TCelula("n", "1244.5"));    // the group's footer
    // Markup, semicolon and quotes come back from the sheet exactly as the grid holds them; the
    // escaping each format needs must not show in the value read.
    EXPECT_EQ(LaCelulas.value("B7"), TCelula("s", "<b>x</b> a;\"b\""));
    EXPECT_EQ(LaCelulas.value("B9"), TCelula("s", "Total"));
    // The grand total counts the closed group too: 1244.5 from its footer plus 0.25 from the
    // second group gives 1244.75.
    EXPECT_EQ(LaCelulas.value("C9"), TCelula("n", "1244.75"));

    // The closed group: its rows and footer hidden under level 1, the group row collapsed.
    const auto LaLinhas = LerLinhasPlanilha(LsArquivo);
    // The collapsed mark belongs to the group's own row, which stays visible, while the hidden
    // mark belongs to the rows under it.
    EXPECT_TRUE(LaLinhas.value(2).bRecolhida);
    for (int r : {3, 4, 5}) {
        EXPECT_EQ(LaLinhas.value(r).iNivel, 1) << r;
        EXPECT_TRUE(LaLinhas.value(r).bOculta) << r;
    }
    for (int r : {7, 8}) {
        EXPECT_EQ(LaLinhas.value(r).iNivel, 1) << r;
        EXPECT_FALSE(LaLinhas.value(r).bOculta) << r;
    }
    // The grand total lies outside both groups, so it must not appear among the outlined rows.
    EXPECT_FALSE(LaLinhas.contains(9));

    // "Expandir": every group open.
    LOpcoes.bExpandir = true;
    // The second export goes to the same path, so it also shows that an existing file is replaced.
    kvExportacao::GravaXLSX(TFonteTeste(), LsArquivo, LOpcoes);
    for (const TLinhaPlanilha &LLinha : LerLinhasPlanilha(LsArquivo)) {
        EXPECT_FALSE(LLinha.bOculta);
        EXPECT_FALSE(LLinha.bRecolhida);
    }
}

TEST(Exportacao, TextoByteAByte)
{
    QTemporaryDir LPasta;
    const QString LsArquivo = LPasta.filePath(QStringLiteral("servicos.txt"));
    TkvOpcoesExportacao LOpcoes;
    LOpcoes.bExpandir = false;
    // The expected literals are cut after \xF3 and \xED because a hex escape takes in as many hex
    // digits as follow: the "d" of "digo" and the "c" of "cio" would otherwise become part of the
    // escape. Group captions stand alone on their line, the other lines have four quoted fields,
    // inner quotes are doubled, and the total still includes the closed group.
    kvExportacao::GravaTexto(TFonteTeste(), LsArquivo, LOpcoes);
    // Windows-1252: "ó" is F3, "í" ED, "ç" E7. The closed group keeps only its caption.
    const QByteArray LEsperado = QByteArray("\"C\xF3" "digo\";\"Nome\";\"Valor\";\"In\xED" "cio\"\r\n"
                                            "\"Empresa: Matriz\"\r\n"
                                            "\"Empresa: Filial\"\r\n"
                                            "\"3\";\"<b>x</b> a;\"\"b\"\"\";\"0,25\";\"01/12/2024\"\r\n"
                                            "\"\";\"\";\"0,25\";\"\"\r\n"
                                            "\"\";\"Total\";\"1.244,75\";\"\"\r\n");
    EXPECT_EQ(Conteudo(LsArquivo), LEsperado);
}

TEST(Exportacao, PaginaComTextosEscapados)
{
    QTemporaryDir LPasta;
    const QString LsArquivo = LPasta.filePath(QStringLiteral("servicos.html"));
    // Default options open the closed group: the value 1.234,50 looked for below belongs to one of
    // its rows.
    kvExportacao::GravaHTML(TFonteTeste(), LsArquivo, TkvOpcoesExportacao());
    const QString LsPagina = QString::fromUtf8(Conteudo(LsArquivo));
    EXPECT_TRUE(LsPagina.contains(QStringLiteral("<th>Código</th><th>Nome</th><th>Valor</th><th>Início</th>")));
    EXPECT_TRUE(LsPagina.contains(QStringLiteral("<td>&lt;b&gt;x&lt;/b&gt; a;&quot;b&quot;</td>"))) << LsPagina.toStdString();
    EXPECT_FALSE(LsPagina.contains(QStringLiteral("<b>x</b>")));
    EXPECT_TRUE(LsPagina.contains(QStringLiteral("<td style=\"text-align:right\">1.234,50</td>")));
    // The group caption spans the whole table, so colspan has to equal the four columns of the
    // source.
    EXPECT_TRUE(LsPagina.contains(QStringLiteral("<tr class=\"grupo\"><td colspan=\"4\">Empresa: Matriz</td></tr>")));
    EXPECT_TRUE(LsPagina.contains(QStringLiteral("<title>Serviços</title>")));
    // Without "Expandir" the closed group's rows are left out.
    TkvOpcoesExportacao LFechado;
    LFechado.bExpandir = false;
    LFechado.bSemFormatacao = true;
    kvExportacao::GravaHTML(TFonteTeste(), LsArquivo, LFechado);
    const QString LsFechada = QString::fromUtf8(Conteudo(LsArquivo));
    EXPECT_FALSE(LsFechada.contains(QStringLiteral("Limpeza")));
    // This check also gives weight to the two negative ones around it, since an unreadable page
    // would come back empty and contain neither text.
    EXPECT_TRUE(LsFechada.contains(QStringLiteral("Empresa: Matriz")));
    EXPECT_FALSE(LsFechada.contains(QStringLiteral("<style>")));
}

TEST(Exportacao, FalhaMantemArquivoAnterior)
{
    QTemporaryDir LPasta;
    TFonteTeste LFonte;
    // Makes the source fail partway, after a writer has had the chance to produce some output.
    LFonte.iFalhaNaLinha = 5;
    // The three writers share one signature, so a table of function pointers puts each through the
    // same failure.
    const struct {
        const char *sNome;
        void (*fGrava)(const IkvFonteExportacao &, const QString &, const TkvOpcoesExportacao &);
    } LaCasos[] = {{"a.xlsx", kvExportacao::GravaXLSX}, {"a.html", kvExportacao::GravaHTML}, {"a.txt", kvExportacao::GravaTexto}};
    for (const auto &LCaso : LaCasos) {
        const QString LsArquivo = LPasta.filePath(QLatin1String(LCaso.sNome));
        QFile LAnterior(LsArquivo);
        // Without the earlier file there would be nothing to preserve, so the test stops here if
        // it cannot be created.
        ASSERT_TRUE(LAnterior.open(QIODevice::WriteOnly));
        LAnterior.write("anterior");
        LAnterior.close();
        EXPECT_THROW(LCaso.fGrava(LFonte, LsArquivo, TkvOpcoesExportacao()), std::runtime_error) << LCaso.sNome;
        EXPECT_EQ(Conteudo(LsArquivo), QByteArray("anterior")) << LCaso.sNome;
    }
    // Nothing left behind beside them.
    EXPECT_EQ(QDir(LPasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST(Exportacao, NomesEPastaDoSistema)
{
    EXPECT_EQ(kvExportacao::NomeComExtensao(QStringLiteral("/dados/consulta.txt"), QStringLiteral("xlsx")),
              QStringLiteral("/dados/consulta.xlsx"));
    EXPECT_EQ(kvExportacao::NomeComExtensao(QStringLiteral("/dados/consulta"), QStringLiteral("html")),
              QStringLiteral("/dados/consulta.html"));
    // Only what follows the last dot of the file name is replaced; the dots in "v1.2" and
    // "relatorio.final" stay.
    EXPECT_EQ(kvExportacao::NomeComExtensao(QStringLiteral("/dados/v1.2/relatorio.final.xls"), QStringLiteral("xlsx")),
              QStringLiteral("/dados/v1.2/relatorio.final.xlsx"));
    EXPECT_EQ(kvExportacao::PastaDoSistema(QStringLiteral("/opt/gxr")), QStringLiteral("/opt/gxr"));
    // A path ending in the modules folder gives its parent, so both locations lead to the same
    // program folder.
    EXPECT_EQ(kvExportacao::PastaDoSistema(QStringLiteral("/opt/gxr/Modulos")), QStringLiteral("/opt/gxr"));

    // Folder by folder, on the real paths: links resolved, ".." taken out.
    QTemporaryDir LRaiz;
    const QString LsSistema = LRaiz.filePath(QStringLiteral("gxr"));
    ASSERT_TRUE(QDir().mkpath(LsSistema + QStringLiteral("/Modulos")));
    ASSERT_TRUE(QDir().mkpath(LRaiz.filePath(QStringLiteral("gxr2"))));
    ASSERT_TRUE(QFile::link(LsSistema, LRaiz.filePath(QStringLiteral("atalho"))));
    // Despite its name the variable holds the gxr folder, by the rule checked just above, which is
    // why targets beside Modulos count as inside.
    const QString LsModulos = kvExportacao::PastaDoSistema(LsSistema + QStringLiteral("/Modulos"));
    // "gxr2" and "gxra.xlsx" begin with the same letters as the folder yet lie outside it, so a
    // plain text prefix test would fail. "gxr/../a.xlsx" steps out, "gxr/sub/../a.xlsx" stays in
    // although "sub" is never created, and "atalho" is a link leading inside.
    const struct {
        const char *sAlvo;
        bool bDentro;
    } LaCasos[] = {
        {"gxr/a.xlsx", true},          {"gxr/sub/novo/a.xlsx", true},   {"gxr/Modulos/a.xlsx", true},
        {"gxr2/a.xlsx", false},        {"gxr/../a.xlsx", false},        {"gxr/sub/../a.xlsx", true},
        {"atalho/a.xlsx", true},       {"gxra.xlsx", false},            {"outra/a.xlsx", false},
    };
    for (const auto &LCaso : LaCasos) {
        const QString LsAlvo = LRaiz.filePath(QLatin1String(LCaso.sAlvo));
        EXPECT_EQ(kvExportacao::DentroDaPasta(LsAlvo, LsModulos), LCaso.bDentro) << LCaso.sAlvo;
    }
}
