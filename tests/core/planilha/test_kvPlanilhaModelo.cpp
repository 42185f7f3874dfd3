// Calculation templates: defined names and cells read from workbooks libxlsxwriter writes,
// values patched into a copy, the copy recalculated by the real engine (ssconvert), its
// failures, the A1 pull of attached workbooks and the check of a chosen template.
#include "PastaXlsxTeste.h"
#include "kvArquivos.h"
#include "kvEscritaPlanilha.h"
#include "kvPlanilha.h"
#include "kvPlanilhaCalculo.h"
#include "kvRecalculoPlanilha.h"
#include "kvReferenciaPlanilha.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <functional>

namespace {

// Every entry of an archive by name.
QMap<QString, QByteArray> Entradas(const QByteArray &psZip)
{
    // An archive that fails to open gives an empty map, because the loop below tests the handle
    // before each step. Callers that compare two maps therefore also need a check on content, as
    // two empty maps are equal.
    QMap<QString, QByteArray> LaEntradas;
    zip_error_t LErro;
    zip_error_init(&LErro);
    // The 0 tells libzip not to free the buffer. The bytes stay the property of psZip, which has
    // to live until the archive is closed.
    zip_source_t *LpFonte = zip_source_buffer_create(psZip.constData(), zip_uint64_t(psZip.size()), 0, &LErro);
    zip_t *LpZip = zip_open_from_source(LpFonte, ZIP_RDONLY, &LErro);
    for (zip_int64_t LiI = 0; LpZip && LiI < zip_get_num_entries(LpZip, 0); ++LiI) {
        zip_stat_t LStat;
        zip_stat_index(LpZip, zip_uint64_t(LiI), 0, &LStat);
        // The size in the stat record is the uncompressed one, so a single read fills the buffer
        // and its bytes need not be initialised first.
        QByteArray LsConteudo(qsizetype(LStat.size), Qt::Uninitialized);
        zip_file_t *LpArquivo = zip_fopen_index(LpZip, zip_uint64_t(LiI), 0);
        zip_fread(LpArquivo, LsConteudo.data(), LStat.size);
        zip_fclose(LpArquivo);
        LaEntradas.insert(QString::fromUtf8(LStat.name), LsConteudo);
    }
    // The archive was opened for reading only, so it is closed by discarding: nothing is written
    // back, and the source the archive took over is released with it.
    if (LpZip)
        zip_discard(LpZip);
    zip_error_fini(&LErro);
    return LaEntradas;
}

// Kept as UTF-8 bytes because libxlsxwriter takes char strings in that encoding. Comparisons with
// what the reader returns have to go through QString::fromUtf8.
const char *const CsMemoria = "Memória de Cálculo";

// Two sheets, the second active: names global, local to each sheet, over an area, over two
// areas, broken (#REF!) and pointing at a sheet that is not there.
QByteArray PastaDeNomes()
{
    // The write calls count rows and columns from zero while the defined names use A1 notation:
    // (0, 1) is $B$1, (2, 1) is $B$3 and (4, 2) is $C$5.
    return PastaXlsx([](lxw_workbook *W) {
        lxw_worksheet *LpDados = workbook_add_worksheet(W, "Dados");
        lxw_worksheet *LpMemoria = workbook_add_worksheet(W, CsMemoria);
        // Both sheets have a name Local, so the active sheet decides which one an unqualified
        // lookup finds. Without this call the first sheet would be active and Local would lead to
        // the text in Dados instead of the 3.
        worksheet_activate(LpMemoria);
        worksheet_write_number(LpMemoria, 0, 1, 10, nullptr);
        worksheet_write_number(LpMemoria, 2, 1, 3, nullptr);
        worksheet_write_string(LpDados, 4, 2, "local dos dados", nullptr);
        worksheet_write_number(LpDados, 1, 1, 22, nullptr);
        // libxlsxwriter does not calculate. It stores 0 as the result of the formula, so the name
        // Erro reads as 0 here and not as a division error.
        worksheet_write_formula(LpMemoria, 5, 0, "=1/0", nullptr);
        workbook_define_name(W, "Quadro_Postos", "='Memória de Cálculo'!$B$1");
        // A sheet name in front of the defined name makes it local to that sheet. This is how the
        // same name can be defined twice in one workbook.
        workbook_define_name(W, "'Memória de Cálculo'!Local", "='Memória de Cálculo'!$B$3");
        workbook_define_name(W, "Dados!Local", "=Dados!$C$5");
        workbook_define_name(W, "Dados!SoDosDados", "=Dados!$C$5");
        workbook_define_name(W, "Area", "=Dados!$B$2:$D$4");
        // The first area listed is $E$1, although $A$1 comes first on the sheet. A reader that
        // sorted the areas or merged them into one rectangle would give the wrong cell. Nothing is
        // written in $E$1, so the name has a cell but no value.
        workbook_define_name(W, "Duas", "=(Dados!$E$1,Dados!$A$1)");
        workbook_define_name(W, "Quebrado", "=#REF!");
        workbook_define_name(W, "Erro", "='Memória de Cálculo'!$A$6");
    });
}

}  // namespace

// Covers the lookup order for names: the active sheet's own name first, then one that is local to
// another sheet, as SoDosDados is found although Dados is not active.
TEST(PlanilhaModelo, NomesDefinidos)
{
    const std::unique_ptr<TkvPlanilha> P = TkvPlanilha::AbreDados(PastaDeNomes());
    EXPECT_EQ(P->AbaAtiva(), QString::fromUtf8(CsMemoria));
    const QString LsMemoria = QString::fromUtf8(CsMemoria);
    const struct {
        const char *sNome;
        std::optional<TkvCelulaPlanilha> Celula;
        QVariant vValor;
    } LaCasos[] = {
        {"Quadro_Postos", TkvCelulaPlanilha{LsMemoria, 0, 1}, 10.0},
        {"quadro_postos", TkvCelulaPlanilha{LsMemoria, 0, 1}, 10.0},            // case does not matter
        {"Local", TkvCelulaPlanilha{LsMemoria, 2, 1}, 3.0},                      // the active sheet's own
        {"SoDosDados", TkvCelulaPlanilha{"Dados", 4, 2}, QStringLiteral("local dos dados")},
        {"Area", TkvCelulaPlanilha{"Dados", 1, 1}, 22.0},                        // top-left cell
        {"Duas", TkvCelulaPlanilha{"Dados", 0, 4}, QVariant()},                  // first area, empty
        {"Erro", TkvCelulaPlanilha{LsMemoria, 5, 0}, 0.0},                       // the result libxlsxwriter stores
        {"Quebrado", std::nullopt, QVariant()},
        {"NaoExiste", std::nullopt, QVariant()},
    };
    // The cell and the value are checked apart because an invalid value alone is ambiguous: Duas
    // leads to an empty cell, while Quebrado and NaoExiste lead to no cell at all.
    for (const auto &LCaso : LaCasos) {
        SCOPED_TRACE(LCaso.sNome);
        EXPECT_EQ(P->Nome(QString::fromUtf8(LCaso.sNome)), LCaso.Celula);
        EXPECT_EQ(P->ValorDoNome(QString::fromUtf8(LCaso.sNome)), LCaso.vValor);
    }
}

// Tests the parsing of the reference text alone. No workbook is open, so a sheet named in a
// reference need not exist for the reference to be accepted.
TEST(PlanilhaModelo, ReferenciasDeNomes)
{
    // Results are zero-based and a range gives its top-left cell. A whole column starts at row 0
    // and a whole row at column 0, so $7:$7 is (6, 0). XFD is 24 × 676 + 6 × 26 + 4 = 16384, hence
    // index 16383, the last column of the format; XFE is one past it and refused. A doubled
    // apostrophe inside a quoted sheet name stands for one, and a quote left open is refused.
    const struct {
        const char *sReferencia;
        std::optional<TkvCelulaPlanilha> Celula;
    } LaCasos[] = {
        {"Aba!$B$3", TkvCelulaPlanilha{"Aba", 2, 1}},
        {"'O''Brien'!$A$1", TkvCelulaPlanilha{"O'Brien", 0, 0}},
        {"'Memória de Cálculo'!B3:C9", TkvCelulaPlanilha{QString::fromUtf8(CsMemoria), 2, 1}},
        {"(Aba!$C$3,Aba!$A$1)", TkvCelulaPlanilha{"Aba", 2, 2}},
        {"Aba!$B:$B", TkvCelulaPlanilha{"Aba", 0, 1}},
        {"Aba!$7:$7", TkvCelulaPlanilha{"Aba", 6, 0}},
        {"=Aba!$XFD$1048576", TkvCelulaPlanilha{"Aba", 1048575, 16383}},
        {"#REF!", std::nullopt},
        {"Aba!#REF!", std::nullopt},
        {"[1]Aba!$A$1", std::nullopt},
        {"0.5", std::nullopt},
        {"\"texto\"", std::nullopt},
        {"Aba!$XFE$1", std::nullopt},
        {"'Aba!$A$1", std::nullopt},
    };
    for (const auto &LCaso : LaCasos) {
        SCOPED_TRACE(LCaso.sReferencia);
        EXPECT_EQ(kvPlanilha::ReferenciaDoNome(QString::fromUtf8(LCaso.sReferencia)), LCaso.Celula);
    }
}

// Written values read back as they went in, new cells and rows in their places, the styled
// date cell still a date; every part but the sheet and the workbook is byte for byte the same.
TEST(PlanilhaModelo, EscritaIdaEVolta)
{
    // The starting sheet uses rows 1, 3, 5 and 10 and leaves gaps between them, so the writes
    // below can hit an existing cell, a new cell in an existing row and a row that does not exist
    // yet.
    const QByteArray LsOriginal = PastaXlsx([](lxw_workbook *W) {
        lxw_worksheet *A = workbook_add_worksheet(W, "Aba");
        lxw_format *LpData = workbook_add_format(W);
        format_set_num_format(LpData, "dd/mm/yyyy hh:mm");
        lxw_format *LpHora = workbook_add_format(W);
        format_set_num_format(LpHora, "hh:mm");
        worksheet_write_number(A, 0, 0, 1, nullptr);
        worksheet_write_formula(A, 0, 3, "=A1*2", nullptr);
        // A blank cell is stored only when it has a format. These two exist to carry a number
        // format that the later write must keep, since a date is stored as a plain number and only
        // the style makes it read back as a date.
        worksheet_write_blank(A, 4, 1, LpData);
        worksheet_write_blank(A, 2, 2, LpHora);
        worksheet_write_string(A, 9, 0, "fim", nullptr);
        // Font, fill and number format sit together on one cell, so a write that replaced the
        // style instead of only the value would show in several checks at once.
        lxw_format *LpDestaque = workbook_add_format(W);
        format_set_bold(LpDestaque);
        format_set_italic(LpDestaque);
        format_set_font_color(LpDestaque, 0x000080);
        format_set_bg_color(LpDestaque, 0xFFFF00);
        format_set_num_format(LpDestaque, "#,##0.00");
        worksheet_write_number(A, 9, 1, 1, LpDestaque);
    });
    const QDateTime LdMomento(QDate(2024, 2, 29), QTime(17, 45));
    // The rows come as 0, 0, 4, 2, 6, 0, 9, so the writer has to place each cell by its position
    // and not by its turn in the list. The text ends in a control character that XML 1.0 cannot
    // hold as it is, which means it must be written as an escape and turned back on reading.
    const QList<TkvEscritaCelula> LaEscritas = {
        {{"Aba", 0, 2, }, QStringLiteral("Ação & <preço> \"já\"\x01")},   // a new cell in the middle of row 1
        {{"Aba", 0, 3}, 2.5},                                               // over a formula
        {{"Aba", 4, 1}, LdMomento},                                         // styled as a date-time
        {{"Aba", 2, 2}, QDateTime(QDate(1899, 12, 30), QTime(8, 0))},       // 08:00 as the row keeps it
        {{"Aba", 6, 0}, -1234.5678},                                        // a new row between rows
        {{"Aba", 0, 0}, QVariant()},                                        // emptied
        {{"Aba", 9, 1}, 1234.5},                                            // bold, navy on yellow
    };
    const QByteArray LsNova = kvEscritaPlanilha::Escreve(LsOriginal, LaEscritas);
    const std::unique_ptr<TkvPlanilha> P = TkvPlanilha::AbreDados(LsNova);
    const TkvCelulasAba &C = P->Celulas(QStringLiteral("Aba"));
    EXPECT_EQ(C.value({0, 2}).vValor, QVariant(QStringLiteral("Ação & <preço> \"já\"\x01")));
    EXPECT_EQ(C.value({0, 3}).vValor, QVariant(2.5));
    // Writing a value has to remove the formula too. If it stayed, the next recalculation would
    // replace the 2.5 with A1*2.
    EXPECT_FALSE(C.value({0, 3}).bFormula);
    EXPECT_EQ(C.value({4, 1}).vValor, QVariant(LdMomento));
    // 08:00 on 30/12/1899 is day zero plus a third of a day. Under the hh:mm style the reader
    // gives back a bare time, without the date that went in.
    EXPECT_EQ(C.value({2, 2}).vValor, QVariant(QTime(8, 0)));
    EXPECT_EQ(kvPlanilha::TextoFormatado(C.value({2, 2})), QStringLiteral("08:00"));
    EXPECT_EQ(C.value({6, 0}).vValor, QVariant(-1234.5678));
    // An emptied cell is absent from the map, which is stricter than being present with an invalid
    // value.
    EXPECT_FALSE(C.contains({0, 0}));
    EXPECT_EQ(C.value({9, 0}).vValor, QVariant(QStringLiteral("fim")));
    const TkvValorCelula LDestaque = C.value({9, 1});
    EXPECT_TRUE(LDestaque.bNegrito && LDestaque.bItalico);
    EXPECT_EQ(LDestaque.sCorFonte, QStringLiteral("000080"));
    EXPECT_EQ(LDestaque.sCorFundo, QStringLiteral("FFFF00"));
    EXPECT_EQ(kvPlanilha::TextoFormatado(LDestaque), QStringLiteral("1.234,50"));
    EXPECT_FALSE(C.value({9, 0}).bNegrito);
    EXPECT_EQ(C.value({9, 0}).sCorFundo, QString());
    // Rows stay in order in the file (readers that stream rows rely on it).
    const TkvAbaPlanilha LAba = P->LeAba(QStringLiteral("Aba"));
    // Row 1 is the header and blank rows are left out, so the four are rows 3, 5, 7 and 10. Index
    // 2 is the inserted row 7 and index 3 is the old row 10; a new row appended at the end of the
    // sheet would swap them.
    ASSERT_EQ(LAba.aLinhas.size(), 4u);
    EXPECT_EQ(LAba.aLinhas[2][0], QVariant(-1234.5678));
    EXPECT_EQ(LAba.aLinhas[3][0], QVariant(QStringLiteral("fim")));

    const QMap<QString, QByteArray> LaAntes = Entradas(LsOriginal), LaDepois = Entradas(LsNova);
    // The keys come out sorted, so this compares which parts exist and not their order in the
    // archive.
    EXPECT_EQ(LaAntes.keys(), LaDepois.keys());
    for (auto It = LaAntes.cbegin(); It != LaAntes.cend(); ++It)
        if (It.key() != QLatin1String("xl/worksheets/sheet1.xml") && It.key() != QLatin1String("xl/workbook.xml"))
            EXPECT_EQ(LaDepois.value(It.key()), It.value()) << It.key().toStdString();
    // The patched file still holds the formula results from before the writes. This attribute
    // makes a spreadsheet program recalculate everything when it opens the file.
    EXPECT_TRUE(LaDepois.value(QStringLiteral("xl/workbook.xml")).contains("fullCalcOnLoad=\"1\""));

    // A sheet that is not there is an error, not a silent skip.
    EXPECT_THROW(kvEscritaPlanilha::Escreve(LsOriginal, {{{"Outra", 0, 0}, 1.0}}), EkvErroPlanilha);
}

// Formulas of the inputs give the hand-computed figures after filling and recalculating: one
// engine run for all the names written.
TEST(PlanilhaModelo, PreencheERecalcula)
{
    // The second argument is the time-out in seconds.
    TkvPlanilhaCalculo LCalculo(TkvRecalculoPlanilha(QStringLiteral("ssconvert"), 30));
    LCalculo.Define(PastaXlsx([](lxw_workbook *W) {
        lxw_worksheet *A = workbook_add_worksheet(W, "Quadro");
        worksheet_write_number(A, 0, 1, 1, nullptr);
        worksheet_write_formula(A, 1, 1, "=B1*1.2", nullptr);
        worksheet_write_string(A, 2, 1, "Não", nullptr);
        worksheet_write_formula(A, 3, 1, "=IF(B3=\"Sim\",B1*0.1,0)", nullptr);
        worksheet_write_number(A, 4, 1, 0, nullptr);
        // A time of day is a fraction of a day, so the factor 24 turns it into hours: 08:00 is
        // 1/3, and 1/3 × 24 = 8.
        worksheet_write_formula(A, 5, 1, "=B5*24", nullptr);
        worksheet_write_formula(A, 6, 1, "=1/0", nullptr);
        workbook_define_name(W, "Quadro_Postos", "=Quadro!$B$1");
        workbook_define_name(W, "Quadro_Funcionarios", "=Quadro!$B$2");
        workbook_define_name(W, "ESCALA_TEMFOLGUISTA", "=Quadro!$B$3");
        workbook_define_name(W, "Folguistas", "=Quadro!$B$4");
        workbook_define_name(W, "Horario_Entrada", "=Quadro!$B$5");
        workbook_define_name(W, "Horas", "=Quadro!$B$6");
        workbook_define_name(W, "Erro", "=Quadro!$B$7");
    }));
    // A recalculated B2 would be 1 × 1.2 = 1.2. The 0 shows that Define only reads the stored
    // results and leaves the engine alone.
    EXPECT_EQ(LCalculo.Numero(QStringLiteral("Quadro_Funcionarios")), 0);   // libxlsxwriter stores no results
    // The counter is shared by the whole process and other tests may have moved it, so only the
    // difference counts.
    const int LiAntes = TkvRecalculoPlanilha::Execucoes();
    // A name the template does not have is skipped without an error: NaoExiste neither stops the
    // other three writes nor gains a value, and it reads as 0 below.
    LCalculo.EscreveNomes({{QStringLiteral("Quadro_Postos"), 10},
                           {QStringLiteral("ESCALA_TEMFOLGUISTA"), QStringLiteral("Sim")},
                           {QStringLiteral("Horario_Entrada"), QDateTime(QDate(1899, 12, 30), QTime(8, 0))},
                           {QStringLiteral("NaoExiste"), 99}});
    EXPECT_EQ(TkvRecalculoPlanilha::Execucoes(), LiAntes + 1);
    // With 10 posts, 10 × 1.2 = 12. Folguistas goes from 0 to 10 × 0.1 = 1 because the text
    // written to B3 now satisfies the IF.
    EXPECT_DOUBLE_EQ(LCalculo.Numero(QStringLiteral("Quadro_Funcionarios")), 12);
    EXPECT_DOUBLE_EQ(LCalculo.Numero(QStringLiteral("Folguistas")), 1);
    EXPECT_DOUBLE_EQ(LCalculo.Numero(QStringLiteral("Horas")), 8);
    EXPECT_EQ(LCalculo.Valor(QStringLiteral("ESCALA_TEMFOLGUISTA")), QVariant(QStringLiteral("Sim")));
    // Numero gives 0 both for a cell holding an error and for an unknown name, so a caller cannot
    // tell these from a real zero by the number alone.
    EXPECT_EQ(LCalculo.Numero(QStringLiteral("Erro")), 0);
    EXPECT_EQ(LCalculo.Numero(QStringLiteral("NaoExiste")), 0);
    // What is kept is the filled template, not the engine's copy.
    EXPECT_EQ(TkvPlanilha::AbreDados(LCalculo.Planilha())->ValorDoNome(QStringLiteral("Quadro_Postos")), QVariant(10.0));
    // The kept template still has the stored 0 for this formula while Numero answers 12: the
    // inputs are saved in the workbook, the recalculated results are held apart from it.
    EXPECT_EQ(TkvPlanilha::AbreDados(LCalculo.Planilha())->ValorDoNome(QStringLiteral("Quadro_Funcionarios")), QVariant(0.0));
}

// A missing engine, one that runs past the time-out and one that fails: the message says so,
// and the workbook in use stays as it was.
TEST(PlanilhaModelo, FalhasDoRecalculo)
{
    // A working folder of this test's own, so that other tests' runs are not counted.
    QTemporaryDir LCache;
    // A variable that is not set comes back as a null array and one set to nothing as an empty
    // one. The guard below relies on that difference to unset the variable or to put its value
    // back.
    const QByteArray LsCacheAntes = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(LCache.path()));
    // The guard also runs when an ASSERT leaves the test early. Being declared after the temporary
    // folder, it restores the variable before that folder is deleted.
    const auto LRestaura = qScopeGuard([&] {
        if (LsCacheAntes.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", LsCacheAntes);
    });
    // Stops the test if the variable had no effect, since the listing at the end would then look
    // at a folder other tests also use.
    ASSERT_TRUE(kvArquivos::CaminhoTemporario().startsWith(LCache.path()));
    QTemporaryDir LDir;
    // Writes a small shell program to stand in for the engine. It uses EXPECT because ASSERT
    // returns without a value, which a function returning a path cannot do.
    auto Script = [&](const char *psNome, const char *psCorpo) {
        const QString LsCaminho = LDir.filePath(QLatin1String(psNome));
        QFile LArquivo(LsCaminho);
        EXPECT_TRUE(LArquivo.open(QIODevice::WriteOnly));
        LArquivo.write(QByteArray("#!/bin/sh\n") + psCorpo + "\n");
        // Closed before it is used, as Linux refuses to execute a file that is still open for
        // writing.
        LArquivo.close();
        LArquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return LsCaminho;
    };
    const QByteArray LsModelo = PastaXlsx([](lxw_workbook *W) {
        lxw_worksheet *A = workbook_add_worksheet(W, "Quadro");
        worksheet_write_number(A, 0, 0, 7, nullptr);
        workbook_define_name(W, "Entrada", "=Quadro!$A$1");
    });
    // The scripts are created while this table is built, and none of them is called ssconvert, so
    // the first path stays missing. Messages show only the program's base name. The error output
    // is quoted in parentheses without its line end, and left out when there is none. The last
    // script exits with 0 but writes no result, so a good exit code alone is not taken as success.
    const struct {
        QString sPrograma;
        int iSegundos;
        const char *sMensagem;
    } LaCasos[] = {
        {LDir.filePath(QStringLiteral("ssconvert")), 30,
         "Não foi possível recalcular a planilha: o programa ssconvert (pacote gnumeric) não está instalado."},
        {QStringLiteral("gxr-programa-que-nao-existe"), 30,
         "Não foi possível recalcular a planilha: o programa gxr-programa-que-nao-existe (pacote gnumeric) não está instalado."},
        {Script("lento", "sleep 20"), 1, "Não foi possível recalcular a planilha: o programa lento não terminou em 1 segundo."},
        {Script("falha", "echo 'arquivo ilegível' >&2; exit 3"), 30,
         "Não foi possível recalcular a planilha: o programa falha terminou com erro (arquivo ilegível)."},
        {Script("mudo", "exit 0"), 30, "Não foi possível recalcular a planilha: o programa mudo terminou com erro."},
    };
    for (const auto &LCaso : LaCasos) {
        SCOPED_TRACE(LCaso.sPrograma.toStdString());
        TkvPlanilhaCalculo LCalculo(TkvRecalculoPlanilha(LCaso.sPrograma, LCaso.iSegundos));
        LCalculo.Define(LsModelo);
        try {
            LCalculo.EscreveNomes({{QStringLiteral("Entrada"), 8}});
            ADD_FAILURE() << "recalculou";
        } catch (const EkvErroPlanilha &E) {
            EXPECT_EQ(QString::fromUtf8(E.what()), QString::fromUtf8(LCaso.sMensagem));
        }
        // The patched workbook replaces the one in use only after a successful recalculation.
        // After a failure the bytes are the original ones and the input still reads 7, not the 8
        // that was being written.
        EXPECT_EQ(LCalculo.Planilha(), LsModelo);
        EXPECT_EQ(LCalculo.Numero(QStringLiteral("Entrada")), 7);
    }
    // The working files go with the run, failed or not.
    TkvPlanilhaCalculo LCerto(TkvRecalculoPlanilha(QStringLiteral("ssconvert"), 30));
    LCerto.Define(LsModelo);
    LCerto.EscreveNomes({{QStringLiteral("Entrada"), 8}});
    EXPECT_EQ(LCerto.Numero(QStringLiteral("Entrada")), 8);
    // Listing a folder that does not exist gives an empty list as well, so the next check means
    // something only if the folder is there.
    EXPECT_TRUE(QDir(kvArquivos::CaminhoTemporario()).exists());
    EXPECT_EQ(QDir(kvArquivos::CaminhoTemporario()).entryList({QStringLiteral("recalculo-*")}, QDir::Dirs | QDir::Hidden),
              QStringList());
}

// The pull of an attached workbook: single-letter references on the active sheet.
TEST(PlanilhaModelo, LeituraA1)
{
    const std::unique_ptr<TkvPlanilha> P = TkvPlanilha::AbreDados(PastaXlsx([](lxw_workbook *W) {
        lxw_worksheet *LpPrimeira = workbook_add_worksheet(W, "Primeira");
        lxw_worksheet *LpAtiva = workbook_add_worksheet(W, "Totais");
        worksheet_activate(LpAtiva);
        // This value marks the wrong sheet: reading A1 from the first sheet would give 111 instead
        // of 1.5.
        worksheet_write_number(LpPrimeira, 0, 0, 111, nullptr);
        worksheet_write_number(LpAtiva, 0, 0, 1.5, nullptr);
        worksheet_write_number(LpAtiva, 98, 25, 2599, nullptr);
        worksheet_write_string(LpAtiva, 1, 1, "texto", nullptr);
        // A number stored as text. The pull accepts it as 42, while the text in B2 above is
        // unreadable.
        worksheet_write_string(LpAtiva, 2, 1, "42", nullptr);
    }));
    // There are three outcomes: a number, nothing (the reference is fine but the cell is empty)
    // and unreadable. Spaces around the reference and lower case are accepted. Two letters, a
    // leading equals sign, row 0 and functions are unreadable, and nValor is 0 whenever no number
    // was found.
    const struct {
        const char *sFormula;
        TkvLeituraA1::TTipo eTipo;
        double nValor;
    } LaCasos[] = {
        {"A1", TkvLeituraA1::tlValor, 1.5},         // the active sheet, not the first
        {"z99", TkvLeituraA1::tlValor, 2599},
        {" B3 ", TkvLeituraA1::tlValor, 42},
        {"C1", TkvLeituraA1::tlNada, 0},            // an empty cell of a row in use
        {"A50", TkvLeituraA1::tlNada, 0},           // an empty row
        {"B2", TkvLeituraA1::tlIlegivel, 0},        // a text
        {"AA3", TkvLeituraA1::tlIlegivel, 0},
        {"=B2", TkvLeituraA1::tlIlegivel, 0},
        {"B0", TkvLeituraA1::tlIlegivel, 0},
        {"", TkvLeituraA1::tlIlegivel, 0},
        {"SOMA(A1:A3)", TkvLeituraA1::tlIlegivel, 0},
    };
    for (const auto &LCaso : LaCasos) {
        SCOPED_TRACE(LCaso.sFormula);
        const TkvLeituraA1 L = kvReferenciaPlanilha::LeA1(*P, QString::fromUtf8(LCaso.sFormula));
        EXPECT_EQ(L.eTipo, LCaso.eTipo);
        EXPECT_EQ(L.nValor, LCaso.nValor);
    }
}

// Checks that a refusal tells a file of another kind from a damaged workbook, and that an accepted
// template raises nothing.
TEST(PlanilhaModelo, VerificacaoDoModelo)
{
    // Gives the message of the refusal, or an empty string when the template is accepted.
    const auto Recusa = [](const QByteArray &psDados) {
        try {
            kvReferenciaPlanilha::VerificaModelo(psDados);
        } catch (const EkvErroPlanilha &E) {
            return QString::fromUtf8(E.what());
        }
        return QString();
    };
    EXPECT_EQ(Recusa(PastaDeNomes()), QString());
    EXPECT_EQ(Recusa("Nome;Valor\nAna;1\n"), QStringLiteral("O arquivo não foi aceito como modelo de cálculo: O arquivo não é uma planilha Excel XLSX."));
    EXPECT_EQ(Recusa(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(512, '\0')),
              QStringLiteral("O arquivo não foi aceito como modelo de cálculo: O arquivo não é uma planilha Excel XLSX."));
    // The data starts like a zip archive, so it is taken for a workbook and fails later, when its
    // contents cannot be read. That is why the message speaks of damage and not of a wrong file
    // type.
    EXPECT_TRUE(Recusa(QByteArray("PK\x03\x04") + QByteArray(100, 'x')).contains(QStringLiteral("danificada")));
}

// The standard template (scripts/gera-pac-quadro) holds every name the staffing row editor
// exchanges, opens in the reader and in ssconvert, and prices a row as worked out by hand:
// 2200.00 with 30 % hazard pay, 08:00 to 18:00 with an hour's break on a 5x2 scale (21.43
// days, 45 hours a week: 1 over 44, × 4.29 = 4.29 overtime hours at 10.00 × 1.5 = 64.35),
// DSR 20 % of it (12.87): 2937.22 a month, 5874.44 for two posts.
TEST(PlanilhaModelo, ModeloPadraoDoQuadro)
{
    QFile LArquivo(QStringLiteral(GXR_SOURCE_DIR "/db/prop/modelos/PAC_Quadro.xlsx"));
    ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
    const QByteArray LsModelo = LArquivo.readAll();
    // A refusal throws, and the uncaught exception ends the test here, before the names are looked
    // up.
    kvReferenciaPlanilha::VerificaModelo(LsModelo);
    const std::unique_ptr<TkvPlanilha> P = TkvPlanilha::AbreDados(LsModelo);
    for (const char *LsNome :
         {"Parametro_PisoFuncao", "Parametro_PercInsalubridade", "Parametro_PercPericulosidade", "Parametro_PercRiscoVida",
          "Parametro_PercGratificacao", "Parametro_PercHE", "Parametro_PercADN", "Parametro_SalarioMinimo",
          "Escala_HorasMesSindicato", "Parametro_BaseInsalubridade", "ESCALA_NOME", "ESCALA_DIASUTEIS", "ESCALA_FOLGAS",
          "ESCALA_TEMFOLGUISTA", "ESCALA_CALCHE", "Horario_Entrada", "Horario_Saida", "Horario_Noturno", "Horario_Intervalo",
          "Quadro_Postos", "Quadro_SalarioBase", "Adicionais_Outros", "Horas_Extras_Feriados", "HorasExtras_Outros",
          "Horario_HorasSemana", "Horario_HorasMes", "Quadro_Funcionarios", "Quadro_Gratificacao", "Quadro_SalarioGrat",
          "Adicionais_Insalubridade", "Adicionais_Periculosidade", "Adicionais_RiscoVida", "Adicionais_RiscoVidaFeriados",
          "Adicionais_RiscoVidaReduzida", "Adicionais_Noturno", "HorasExtras_ValorHoraReduzida", "HorasExtras_ValorFeriados",
          "HorasExtras_HorasIntrajornada", "HorasExtras_ValorIntrajornada", "HorasExtras_Horas", "HorasExtras_ValorHE",
          "DSR_Valor", "Total_Salario", "Total_Funcao"})
        EXPECT_TRUE(P->Nome(QString::fromLatin1(LsNome)).has_value()) << LsNome;

    TkvPlanilhaCalculo LCalculo(TkvRecalculoPlanilha(QStringLiteral("ssconvert"), 30));
    LCalculo.Define(LsModelo);
    // Percentages go in as fractions, so 30 % is 0.3. Entry and exit are times on day zero, while
    // the break is a plain number of hours.
    LCalculo.EscreveNomes({{QStringLiteral("Quadro_SalarioBase"), 2200}, {QStringLiteral("Parametro_PercPericulosidade"), 0.3},
                           {QStringLiteral("ESCALA_DIASUTEIS"), 5}, {QStringLiteral("ESCALA_FOLGAS"), 2},
                           {QStringLiteral("ESCALA_CALCHE"), QStringLiteral("Semana")},
                           {QStringLiteral("Horario_Entrada"), QDateTime(QDate(1899, 12, 30), QTime(8, 0))},
                           {QStringLiteral("Horario_Saida"), QDateTime(QDate(1899, 12, 30), QTime(18, 0))},
                           {QStringLiteral("Horario_Intervalo"), 1}, {QStringLiteral("Quadro_Postos"), 2}});
    // From 08:00 to 18:00 is 10 hours, less 1 for the break leaves 9, and 9 × 5 days = 45.
    EXPECT_DOUBLE_EQ(LCalculo.Numero(QStringLiteral("Horario_HorasSemana")), 45);
    EXPECT_DOUBLE_EQ(LCalculo.Numero(QStringLiteral("HorasExtras_Horas")), 4.29);
    EXPECT_DOUBLE_EQ(LCalculo.Numero(QStringLiteral("HorasExtras_ValorHE")), 64.35);
    EXPECT_DOUBLE_EQ(LCalculo.Numero(QStringLiteral("DSR_Valor")), 12.87);
    // 2200.00 + 660.00 of hazard pay + 64.35 + 12.87 = 2937.22. EXPECT_DOUBLE_EQ accepts only a
    // few units in the last binary place, so a template that stopped rounding its amounts to cents
    // would fail here.
    EXPECT_DOUBLE_EQ(LCalculo.Numero(QStringLiteral("Total_Salario")), 2937.22);
    EXPECT_DOUBLE_EQ(LCalculo.Numero(QStringLiteral("Total_Funcao")), 5874.44);
}

// Values as the workbook view shows them, by their number formats.
TEST(PlanilhaModelo, TextoPeloFormato)
{
    // A second section formats negative numbers and supplies its own sign: -3 under (#,##0.00)
    // becomes (3,00) with no minus, while the other case has the minus written in the section. A
    // percent sign multiplies by 100, so 0.125 gives 12,50%. From a bracketed currency code only
    // the symbol is shown, colour names in brackets are dropped, and General stops at ten decimals
    // for 1/3.
    const struct {
        QVariant vValor;
        const char *sFormato;
        const char *sTexto;
    } LaCasos[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {1234.5, "0.00", "1234,50"},
        {-1234.5, "#,##0.00;[Red]-#,##0.00", "-1.234,50"},
        {-3.0, "#,##0.00;(#,##0.00)", "(3,00)"},
        {0.125, "0.00%", "12,50%"},
        {10.0, "[$R$-416] #,##0.00", "R$ 10,00"},
        {10.0, "\"Total: \"0", "Total: 10"},
        {2.4, "", "2,4"},
        {1.0 / 3, "General", "0,3333333333"},
        {QTime(8, 0), "hh:mm", "08:00"},
        {QDate(2024, 1, 31), "dd/mm/yyyy", "31/01/2024"},
        {QDateTime(QDate(2024, 1, 31), QTime(17, 45, 10)), "dd/mm/yyyy hh:mm:ss", "31/01/2024 17:45:10"},
        {true, "", "VERDADEIRO"},
        {QStringLiteral("#DIV/0!"), "", "#DIV/0!"},
    };
    for (const auto &LCaso : LaCasos) {
        SCOPED_TRACE(LCaso.sFormato);
        EXPECT_EQ(kvPlanilha::TextoFormatado({LCaso.vValor, QString::fromUtf8(LCaso.sFormato), false}),
                  QString::fromUtf8(LCaso.sTexto));
    }
}
