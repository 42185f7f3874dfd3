// A run of the report engine over rows given in memory: groups and their totals, pages and
// their numbers, wrapped texts, a detail dataset, parameters as binds; PDF and XLSX read back.
#include "LerPlanilha.h"
#include "kvRelDefinicao.h"
#include "kvRelExecucao.h"
#include "kvRelPlanilha.h"

#include <QPdfDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Rows of two datasets; records every statement with its binds.
class TFonteMemoria : public IkvRelFonteDados {
public:
    // In order of execution, so index 0 is the first statement the engine ran. The list grows over
    // repeated runs with the same source.
    std::vector<std::pair<QString, TkvRelBinds>> aConsultas;
    // Contracts 1 to 5 belong to ACME and the rest to Brasil Ltda, so the default of 9 gives
    // groups of 5 and 4 rows.
    int iContratos = 9;
    TkvRelTabela Consulta(const QString &psSQL, const TkvRelBinds &paBinds) override
    {
        aConsultas.emplace_back(psSQL, paBinds);
        TkvRelTabela LTabela;
        // The statement's text chooses the table: only the SQL of the Postos dataset contains
        // "postos".
        if (psSQL.contains(QLatin1String("postos"))) {
            LTabela.aColunas = {"POSTO"};
            // The detail row is built from the bind itself. If the engine did not pass the
            // master's CODCONTRATO, no row would come back and the texts "Posto do contrato" would
            // be missing from the report.
            for (const auto &[LsNome, LvValor] : paBinds)
                if (LsNome == QLatin1String("CODCONTRATO"))
                    LTabela.aLinhas.push_back({QStringLiteral("Posto do contrato %1").arg(LvValor.toInt())});
            return LTabela;
        }
        LTabela.aColunas = {"CODCONTRATO", "CLIENTE", "VALOR", "INICIO"};
        // Rows of one client are contiguous, so each client makes one group. Values are multiples
        // of 1000.5, which gives totals with a fraction. QDate(2026, 1, i) is a valid date only up
        // to i = 31; later rows carry an invalid date.
        for (int i = 1; i <= iContratos; ++i)
            LTabela.aLinhas.push_back({qlonglong(i), i <= 5 ? QStringLiteral("ACME") : QStringLiteral("Brasil Ltda"),
                                       1000.5 * i, QDate(2026, 1, i)});
        return LTabela;
    }
};

// The XML declaration must be the very first characters, hence no line break after the opening
// parenthesis. Tests reach the bands by position: 0 title, 1 page header, 2 group header, 3
// contracts, 4 posts, 5 group footer, 6 summary, 7 page footer. PCALC has the incomplete
// expression "1 +", which the run must turn into an error text. A4 with 10 mm margins leaves 190
// by 277 mm.
const char CsDefinicao[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio nome="Contratos por cliente">
  <pagina papel="A4" orientacao="retrato" margemEsquerda="10" margemSuperior="10" margemDireita="10" margemInferior="10"/>
  <dados nome="Contratos" trocaFiltro="1">
    <sql>SELECT * FROM contratos WHERE inicio >= :PINICIO AND cliente LIKE :PNOME</sql>
    <parametro nome="PINICIO" tipo="data" expressao="edInicio.KOVADate"/>
    <parametro nome="PNOME" tipo="texto" expressao="edNome.KOVAText"/>
    <parametro nome="PCALC" tipo="desconhecido" expressao="1 +"/>
  </dados>
  <dados nome="Postos" mestre="Contratos" camposMestre="CODCONTRATO">
    <sql>SELECT posto FROM postos WHERE codcontrato = :CODCONTRATO</sql>
  </dados>
  <variavel nome="Titulo" expressao="'Contratos ' + 'ativos'"/>
  <banda tipo="titulo" altura="12"><objeto tipo="texto" x="0" y="0" largura="190" altura="10" tamanho="14" negrito="1">[Titulo]</objeto></banda>
  <banda tipo="cabecalhoPagina" altura="8"><objeto tipo="texto" x="0" y="0" largura="60" altura="6" negrito="1">Cliente</objeto><objeto tipo="texto" x="150" y="0" largura="40" altura="6" alinhamento="direita">Valor</objeto></banda>
  <banda tipo="cabecalhoGrupo" altura="7" condicao="Contratos.CLIENTE"><objeto tipo="texto" x="0" y="0" largura="100" altura="6" negrito="1">Cliente: [Contratos.CLIENTE]</objeto></banda>
  <banda tipo="detalhe" altura="6" dados="Contratos">
    <objeto tipo="campo" dados="Contratos" campo="CODCONTRATO" x="0" y="0" largura="20" altura="6"/>
    <objeto tipo="campo" dados="Contratos" campo="INICIO" x="25" y="0" largura="30" altura="6" formato="dd/mm/yyyy"/>
    <objeto tipo="texto" x="60" y="0" largura="40" altura="6" quebra="1">[IIF(Contratos.CODCONTRATO = 2, 'Um texto bem longo que não cabe numa linha só e quebra em várias linhas dentro da banda', 'curto')]</objeto>
    <objeto tipo="campo" dados="Contratos" campo="VALOR" x="150" y="0" largura="40" altura="6" formato="#.##0,00" alinhamento="direita"/>
  </banda>
  <banda tipo="detalhe" altura="5" dados="Postos"><objeto tipo="campo" dados="Postos" campo="POSTO" x="30" y="0" largura="100" altura="5"/></banda>
  <banda tipo="rodapeGrupo" altura="8"><objeto tipo="texto" x="100" y="0" largura="90" altura="6" alinhamento="direita">Total do cliente: [FormatFloat('#.##0,00', SUM(Contratos.VALOR))] ([COUNT()] contratos)</objeto></banda>
  <banda tipo="sumario" altura="8"><objeto tipo="texto" x="100" y="0" largura="90" altura="6" alinhamento="direita" formato="#.##0,00">Total geral: [SUM(Contratos.VALOR)]</objeto></banda>
  <banda tipo="rodapePagina" altura="8"><objeto tipo="texto" x="0" y="0" largura="190" altura="6" alinhamento="centro">Página [PAGE] / [TOTALPAGES]</objeto></banda>
</relatorio>)";

// Definition, data source and control values of one run. Tests change these members before calling
// Executa and read the recorded statements from oFonte afterwards.
struct TRodada {
    TkvRelDefinicao oDef = TkvRelDefinicao::Le(QByteArray(CsDefinicao));
    TFonteMemoria oFonte;
    // Keys are in upper case because the callback looks names up through toUpper():
    // edInicio.KOVADate in the definition finds EDINICIO.KOVADATE.
    std::map<QString, QVariant> aControles{{"EDINICIO.KOVADATE", QDate(2026, 1, 1)},
                                           {"EDNOME.KOVATEXT", QStringLiteral("x'; DROP TABLE glb_usuario; --")}};
    TkvRelDocumento Executa()
    {
        TkvRelExecucao LExecucao(oDef, oFonte);
        // Plays the part of the dialog: a parameter's expression asks for a control by name. False
        // means the name is unknown, and pvValor is then left untouched.
        LExecucao.fValorControle = [this](const QString &psNome, QVariant &pvValor) {
            const auto LItem = aControles.find(psNome.toUpper());
            if (LItem == aControles.end())
                return false;
            pvValor = LItem->second;
            return true;
        };
        return LExecucao.Executa();
    }
};

// Pages are joined by a line break, so startsWith checks the top of the first page and endsWith
// the foot of the last.
QString TextoTodo(const TkvRelDocumento &pDoc)
{
    QStringList LaPaginas;
    for (int p = 0; p < pDoc.Paginas(); ++p)
        LaPaginas << pDoc.TextoPagina(p);
    return LaPaginas.join(u'\n');
}

TEST(RelExecucao, GruposTotaisPaginasEDetalhes)
{
    TRodada LRodada;
    const TkvRelDocumento LDoc = LRodada.Executa();
    const QString LsTexto = TextoTodo(LDoc);
    // Title, page header and first group header come out in this order, each object's text on its
    // own line.
    EXPECT_TRUE(LsTexto.startsWith("Contratos ativos\nCliente\nValor\nCliente: ACME")) << LsTexto.toStdString();
    // ACME: contracts 1..5 = 1000.5 * 15; Brasil: 6..9 = 1000.5 * 30.
    EXPECT_TRUE(LsTexto.contains("Total do cliente: 15.007,50 (5 contratos)")) << LsTexto.toStdString();
    EXPECT_TRUE(LsTexto.contains("Total do cliente: 30.015,00 (4 contratos)"));
    EXPECT_TRUE(LsTexto.contains("Total geral: 45.022,50"));
    // Contract 3 starts on 3 January, so this shows day before month, as the dd/mm/yyyy format
    // asks.
    EXPECT_TRUE(LsTexto.contains("03/01/2026"));
    EXPECT_TRUE(LsTexto.contains("Posto do contrato 7")) << "detail rows bound to their master row";
    // The declared heights add up to about 165 mm: 12 title, 8 page header, 2 × 7 group headers, 9
    // × 11 rows with their posts, 2 × 8 group footers, 8 summary and 8 page footer. Even with the
    // stretched band this stays below the 277 mm available.
    EXPECT_EQ(LDoc.Paginas(), 1);
    EXPECT_TRUE(LsTexto.endsWith("Página 1 / 1"));
    // One bookmark per group, labelled with the value of the group's condition.
    ASSERT_EQ(LDoc.aMarcadores.size(), 2u);
    EXPECT_EQ(LDoc.aMarcadores[1].sTexto, "Brasil Ltda");

    // The wrapped text of contract 2 stretches its band: the next row starts lower.
    const auto &LItens = LDoc.aPaginas[0].aItens;
    double LnY2 = 0, LnY3 = 0, LnY4 = 0;
    for (const TkvRelItem &LItem : LItens) {
        // The contract code is an item of its own whose whole text is "2", so an exact match finds
        // the row's top edge without confusing it with dates or totals.
        if (LItem.sTexto == QLatin1String("2"))
            LnY2 = LItem.rArea.top();
        if (LItem.sTexto == QLatin1String("3"))
            LnY3 = LItem.rArea.top();
        if (LItem.sTexto == QLatin1String("4"))
            LnY4 = LItem.rArea.top();
    }
    EXPECT_GT(LnY3 - LnY2, 11.0) << "a wrapped band is taller than its 6 mm (+ 5 mm of its detail)";
    // Contract 3 prints "curto", so its band is back to 6 mm, plus the 5 mm of its one post: the
    // stretch of row 2 must not carry over to later rows.
    EXPECT_NEAR(LnY4 - LnY3, 11.0, 0.01);

    // Parameters reach the statement as binds, typed text included, never as SQL.
    const auto &[LsSQL, LaBinds] = LRodada.oFonte.aConsultas[0];
    // The first statement is the master's, and its placeholders are still in place: no value has
    // been written into the text.
    EXPECT_EQ(LsSQL, "SELECT * FROM contratos WHERE inicio >= :PINICIO AND cliente LIKE :PNOME");
    // All three declared parameters are passed, PCALC included, although the SQL mentions only two
    // of them.
    ASSERT_EQ(LaBinds.size(), 3u);
    EXPECT_EQ(LaBinds[0].second.toDate(), QDate(2026, 1, 1));
    // The quote, semicolon and dashes arrive exactly as typed, as plain data in the bind.
    EXPECT_EQ(LaBinds[1].second.toString(), "x'; DROP TABLE glb_usuario; --");
    EXPECT_EQ(LaBinds[2].second.toString(), "ERRO NA EXPRESSÃO \"1 +\"") << "a failing expression: the report goes on";
}

TEST(RelExecucao, MuitasLinhasQuebramPaginasComRodape)
{
    TRodada LRodada;
    // 120 rows of 11 mm come to 1,320 mm, against 277 mm per page, so the report needs at least
    // five pages.
    LRodada.oFonte.iContratos = 120;
    const TkvRelDocumento LDoc = LRodada.Executa();
    ASSERT_GT(LDoc.Paginas(), 2);
    // The total is known only once the last page is laid out, yet the footer of page 1 must
    // already show it; the loop compares every page with the final count.
    const QString LsTotal = QString::number(LDoc.Paginas());
    for (int p = 0; p < LDoc.Paginas(); ++p) {
        const QString LsPagina = LDoc.TextoPagina(p);
        EXPECT_TRUE(LsPagina.endsWith(QStringLiteral("Página %1 / %2").arg(p + 1).arg(LsTotal))) << p;
        // The title band appears only on the first page, above the page header; the following
        // pages begin with the header itself.
        EXPECT_TRUE(LsPagina.startsWith(p == 0 ? "Contratos ativos\nCliente" : "Cliente\nValor")) << p;
        // Page height 297 mm less the 10 mm bottom margin gives 287; the 0.01 allows for rounding
        // in the sums of heights.
        for (const TkvRelItem &LItem : LDoc.aPaginas[p].aItens)
            EXPECT_LE(LItem.rArea.bottom(), 297 - 10 + 0.01) << "inside the page's margins";
    }
}

TEST(RelExecucao, ErrosDeExpressaoEDeDados)
{
    TRodada LRodada;
    // Band 0, object 0 is the title. Its field does not exist in the Contratos dataset, and the
    // error must name it so the report's author can find it.
    LRodada.oDef.aBandas[0].aObjetos[0].sTexto = QStringLiteral("[Contratos.NAOEXISTE]");
    try {
        LRodada.Executa();
        // Reached only when no exception came. ADD_FAILURE records the failure without throwing,
        // so it does not end up in the catch below.
        ADD_FAILURE() << "an unknown field must fail";
    } catch (const std::exception &E) {
        EXPECT_TRUE(QString::fromUtf8(E.what()).contains("Contratos.NAOEXISTE")) << E.what();
    }
    LRodada.oDef.aBandas[3].sDados = QStringLiteral("Outro");
    EXPECT_THROW(LRodada.Executa(), std::runtime_error);
}

// Each statement returns as many rows as its first digit says: A = 0, 1, 2…, C = "linha A".
class TFonteNumerada : public IkvRelFonteDados {
public:
    // The binds are ignored: a detail dataset returns the same rows for each master row.
    TkvRelTabela Consulta(const QString &psSQL, const TkvRelBinds &) override
    {
        TkvRelTabela LTabela;
        LTabela.aColunas = {"A", "C"};
        // Only the first digit counts, wherever it stands: "select 3" gives three rows, with A =
        // 0, 1, 2, and a statement without a digit gives none.
        const qsizetype LiDigito = psSQL.indexOf(QRegularExpression(QStringLiteral("[0-9]")));
        for (int i = 0; i < (LiDigito < 0 ? 0 : psSQL[LiDigito].digitValue()); ++i)
            LTabela.aLinhas.push_back({qlonglong(i), QStringLiteral("linha %1").arg(i)});
        return LTabela;
    }
};

// Wraps the body in a report that already has the dataset M with three rows, runs it and returns
// the whole text. The body may mix further datasets, variables and bands.
QString Executa(const QString &psCorpo)
{
    const TkvRelDefinicao LDef = TkvRelDefinicao::Le(
        QStringLiteral("<relatorio nome=\"r\"><dados nome=\"M\"><sql>select 3</sql></dados>%1</relatorio>").arg(psCorpo).toUtf8());
    TFonteNumerada LFonte;
    return TextoTodo(TkvRelExecucao(LDef, LFonte).Executa());
}

QString Detalhe(const QString &psDados, const QString &psTexto)
{
    // The two-argument form of arg replaces both marks in one pass, so a "%1" or "%2" inside the
    // first value is not replaced by the second.
    return QStringLiteral("<banda tipo=\"detalhe\" altura=\"5\" dados=\"%1\"><objeto tipo=\"texto\" largura=\"80\">%2</objeto></banda>")
        .arg(psDados, psTexto);
}

// Many detail datasets: their cursors are added while the master's is in use.
TEST(RelExecucao, MuitosConjuntosDeDetalheSeguemOMestre)
{
    // The master prints "mestre" and its number, never "linha", so the count below sees detail
    // rows only.
    QString LsCorpo = Detalhe(QStringLiteral("M"), QStringLiteral("mestre [M.A]"));
    // Each of the 49 datasets hangs on M through field A and returns one row, whose C is "linha
    // 0".
    for (int i = 0; i < 49; ++i)
        LsCorpo += QStringLiteral("<dados nome=\"D%1\" mestre=\"M\" camposMestre=\"A\"><sql>select 1</sql></dados>").arg(i)
                   + Detalhe(QStringLiteral("D%1").arg(i), QStringLiteral("[D%1.C]").arg(i));
    const QString LsTexto = Executa(LsCorpo);
    // Each of the three master rows runs all 49 details again: 147 texts.
    EXPECT_EQ(LsTexto.count(QLatin1String("linha 0")), 3 * 49);
    for (const char *LsMestre : {"mestre 0", "mestre 1", "mestre 2"})
        EXPECT_TRUE(LsTexto.contains(QLatin1String(LsMestre))) << LsMestre;
}

// Variables built on each other are evaluated once per row; a cycle is refused by name.
TEST(RelExecucao, VariaveisUmaVezPorLinhaECiclosRecusados)
{
    QString LsVariaveis;
    // v1 is v2 + v2, v2 is v3 + v3 and so on up to v39, which adds v40 to itself: 39 doublings.
    // Evaluating both operands anew at each level would take 2^39 evaluations of v40 per row, so
    // the test finishes only if each result is remembered.
    for (int i = 1; i < 40; ++i)
        LsVariaveis += QStringLiteral("<variavel nome=\"v%1\" expressao=\"v%2 + v%2\"/>").arg(i).arg(i + 1);
    LsVariaveis += QStringLiteral("<variavel nome=\"v40\" expressao=\"M.A\"/>");
    // Remembered values must be dropped when the master moves on, or rows 2 and 3 would repeat the
    // 0 of the first.
    const QString LsTexto = Executa(LsVariaveis + Detalhe(QStringLiteral("M"), QStringLiteral("[v1]")));
    // 2^39 times the row's A: 0, 549755813888, 1099511627776, each row its own value.
    EXPECT_EQ(LsTexto, "0\n549755813888\n1099511627776");

    try {
        // a needs b and b needs a, so the evaluation has to notice that a is already in progress
        // instead of recursing without end.
        Executa(QStringLiteral("<variavel nome=\"a\" expressao=\"b + 1\"/><variavel nome=\"b\" expressao=\"a + 1\"/>")
                + Detalhe(QStringLiteral("M"), QStringLiteral("[a]")));
        ADD_FAILURE() << "a cycle must fail";
    } catch (const std::exception &E) {
        EXPECT_TRUE(QString::fromUtf8(E.what()).contains(QString::fromUtf8("depende de si mesma"))) << E.what();
    }
}

// A stored report with 10 DIV 0.5: the parameter shows the engine's error text, the report
// runs on; in a band the error names the expression.
TEST(RelExecucao, DivisaoPorFracaoNaoDerrubaORelatorio)
{
    // The source takes the 2 as the number of rows; the 1 after :P comes later and has no effect.
    const TkvRelDefinicao LDef = TkvRelDefinicao::Le(
        "<relatorio><dados nome=\"M\"><sql>select 2 where :P = 1</sql>"
        "<parametro nome=\"P\" tipo=\"desconhecido\" expressao=\"10 DIV 0.5\"/></dados>"
        "<banda tipo=\"detalhe\" dados=\"M\"><objeto tipo=\"texto\">[M.C]</objeto></banda></relatorio>");
    TFonteNumerada LFonte;
    TkvRelExecucao LExecucao(LDef, LFonte);
    // ValorParametro may be called before Executa. It returns the error text as the value instead
    // of throwing.
    EXPECT_EQ(LExecucao.ValorParametro(LDef.aDados[0].aParametros[0]).toString(),
              QString::fromUtf8("ERRO NA EXPRESSÃO \"10 DIV 0.5\""));
    // Executa evaluates the same parameter for the statement and still prints both rows.
    EXPECT_EQ(TextoTodo(LExecucao.Executa()), "linha 0\nlinha 1");
    try {
        // In a band the same expression throws. DIV works on whole numbers, so the divisor 0.5
        // becomes 0 and the message speaks of a division by zero.
        Executa(Detalhe(QStringLiteral("M"), QStringLiteral("[10 DIV 0.5]")));
        ADD_FAILURE() << "a division by zero in a band must fail";
    } catch (const std::exception &E) {
        EXPECT_TRUE(QString::fromUtf8(E.what()).contains(QString::fromUtf8("divisão por zero"))) << E.what();
    }
}

// Numbers that fit no int, nesting beyond any real dialog: refused on reading, and a
// definition that deep is not saved either.
TEST(RelDefinicao, NumerosEAninhamentoForaDaFaixaRecusados)
{
    const struct {
        QByteArray sXML;
        const char *sTrecho;
    } LaCasos[] = {
        {"<relatorio><dialogo><controle tipo=\"texto\" x=\"1e10\"/></dialogo></relatorio>", "fora da faixa"},
        {"<relatorio><dialogo largura=\"-3e9\"/></relatorio>", "fora da faixa"},
        {"<relatorio><dialogo><controle tipo=\"texto\" largura=\"inf\"/></dialogo></relatorio>", "não é um número"},
        {"<relatorio><banda tipo=\"detalhe\" altura=\"nan\"/></relatorio>", "não é um número"},
        {"<?xml version=\"1.0\" encoding=\"UTF-7\"?><relatorio/>", "só UTF-8"},
        {"<relatorio><dialogo>" + QByteArray("<controle tipo=\"painel\">").repeated(17000)
             + QByteArray("</controle>").repeated(17000) + "</dialogo></relatorio>",
         "aninhados"},
    };
    for (const auto &LCaso : LaCasos) {
        try {
            TkvRelDefinicao::Le(LCaso.sXML);
            // Only the first 60 bytes are shown, because the nested case is 17,000 × 35 bytes
            // long, nearly 600 kB.
            ADD_FAILURE() << LCaso.sXML.left(60).toStdString() << " should fail";
        } catch (const std::runtime_error &E) {
            EXPECT_TRUE(QString::fromUtf8(E.what()).contains(QString::fromUtf8(LCaso.sTrecho))) << E.what();
        }
    }
    // Unknown elements are skipped however deep they go.
    EXPECT_EQ(TkvRelDefinicao::Le("<relatorio nome=\"r\">" + QByteArray("<x>").repeated(100000) + QByteArray("</x>").repeated(100000)
                                  + "</relatorio>").sNome,
              "r");

    TkvRelDefinicao LDef;
    LDef.oDialogo.bExiste = true;
    TkvRelControle LControle;
    LControle.eTipo = TkvRelTipoControle::Painel;
    // Built from the inside out: each pass makes the tree so far the only child of a new panel.
    // Moving it avoids copying the whole tree 2,000 times, and LControle is assigned again before
    // its next use.
    for (int i = 0; i < 2000; ++i) {
        TkvRelControle LPai;
        LPai.eTipo = TkvRelTipoControle::Painel;
        LPai.aFilhos.push_back(std::move(LControle));
        LControle = std::move(LPai);
    }
    LDef.oDialogo.aControles.push_back(std::move(LControle));
    // Saving applies a limit of its own, so a definition that could not be read back is refused
    // before it is stored.
    EXPECT_THROW(LDef.Grava(), std::runtime_error) << "2,000 levels saved as 16 MB";
}

TEST(RelDefinicao, GravaELeDeNovoSemEntidades)
{
    const TkvRelDefinicao LDef = TkvRelDefinicao::Le(QByteArray(CsDefinicao));
    const TkvRelDefinicao LDeNovo = TkvRelDefinicao::Le(LDef.Grava());
    // The written form is compared, not only the objects: writing, reading and writing again must
    // give the same bytes.
    EXPECT_EQ(LDeNovo.Grava(), LDef.Grava());
    EXPECT_EQ(LDeNovo.aBandas.size(), 8u);
    // Parameter 2 is PCALC: its broken expression is no obstacle to reading or saving, as it is
    // evaluated only in a run.
    EXPECT_EQ(LDeNovo.aDados[0].aParametros[2].eTipo, TkvRelTipoParametro::Desconhecido);
    EXPECT_TRUE(LDeNovo.aDados[0].bTrocaFiltro);
    // Band 3, object 3 is the VALOR field of the contract row.
    EXPECT_EQ(LDeNovo.aBandas[3].aObjetos[3].sFormato, "#.##0,00");

    // The name refers to an external entity. Reading must stop with an error, so that the contents
    // of a local file can't become the report's name.
    const QByteArray LsComEntidade = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                     "<relatorio nome=\"&x;\"/>";
    EXPECT_THROW(TkvRelDefinicao::Le(LsComEntidade), std::runtime_error);
    // An unknown band type is an error, whereas an unknown element is skipped; a root other than
    // relatorio is refused too.
    EXPECT_THROW(TkvRelDefinicao::Le("<relatorio><banda tipo=\"xyz\"/></relatorio>"), std::runtime_error);
    EXPECT_THROW(TkvRelDefinicao::Le("<outro/>"), std::runtime_error);
}

TEST(RelExportacao, PDFEPlanilhaLidosDeVolta)
{
    TRodada LRodada;
    const TkvRelDocumento LDoc = LRodada.Executa();
    // Declared before the PDF reader, so it is destroyed after it, and the folder is removed with
    // the exported files once the reader has let go of them.
    QTemporaryDir LPasta;
    QString LsErro;
    const QString LsPDF = LPasta.filePath(QStringLiteral("contratos.pdf"));
    // The three texts are title, subject and author, in this order; the metadata checks below
    // would show a swap.
    ASSERT_TRUE(LDoc.ExportaPDF(LsPDF, QStringLiteral("Contratos ativos"), QStringLiteral("Contratos por cliente"),
                                QStringLiteral("Administrador"), LsErro))
        << LsErro.toStdString();
    QPdfDocument LPdf;
    ASSERT_EQ(LPdf.load(LsPDF), QPdfDocument::Error::None);
    EXPECT_EQ(LPdf.pageCount(), 1);
    // Pages count from 0 here. The text is extracted from the PDF, so the letters must have been
    // written as text, not as a picture.
    const QString LsTexto = LPdf.getAllText(0).text();
    EXPECT_TRUE(LsTexto.contains("Total geral: 45.022,50")) << LsTexto.toStdString();
    EXPECT_TRUE(LsTexto.contains("Cliente: Brasil Ltda"));
    EXPECT_EQ(LPdf.metaData(QPdfDocument::MetaDataField::Title).toString(), "Contratos ativos");
    EXPECT_EQ(LPdf.metaData(QPdfDocument::MetaDataField::Author).toString(), "Administrador");
    EXPECT_EQ(LPdf.metaData(QPdfDocument::MetaDataField::Subject).toString(), "Contratos por cliente");

    const QString LsXLSX = LPasta.filePath(QStringLiteral("contratos.xlsx"));
    ASSERT_TRUE(kvRelExportaPlanilha(LDoc, LsXLSX, QStringLiteral("Contratos ativos"), LsErro)) << LsErro.toStdString();
    QString LsTitulo;
    const auto LaCelulas = LerPlanilha(LsXLSX, &LsTitulo);
    EXPECT_EQ(LsTitulo, "Contratos ativos");
    // Title in row 1 and group header in row 3, both typed "s": a text with an expression inside
    // stays text.
    EXPECT_EQ(LaCelulas.value("A1"), qMakePair(QStringLiteral("s"), QStringLiteral("Contratos ativos")));
    EXPECT_EQ(LaCelulas.value("A3"), qMakePair(QStringLiteral("s"), QStringLiteral("Cliente: ACME")));
    // Row 4: the first contract: code, start date, text, value, each typed (column C is the
    // detail dataset's, at 30 mm).
    EXPECT_EQ(LaCelulas.value("A4"), qMakePair(QStringLiteral("n"), QStringLiteral("1")));
    // The post of contract 1 has a row of its own under its master. The left edges 0, 25, 30, 60,
    // 100 and 150 mm account for columns A to F.
    EXPECT_EQ(LaCelulas.value("C5"), qMakePair(QStringLiteral("s"), QStringLiteral("Posto do contrato 1")));
    EXPECT_EQ(LaCelulas.value("B4").first, "n") << "a date is a number of days";
    // Days counted from 30 December 1899, as spreadsheets do: 1 January 2026 is day 46023.
    EXPECT_EQ(LaCelulas.value("B4").second.toDouble(), 46023.0);
    // The cell holds the bare number, not the "1.000,50" that the format #.##0,00 prints, so the
    // spreadsheet can calculate with it.
    EXPECT_EQ(LaCelulas.value("F4"), qMakePair(QStringLiteral("n"), QStringLiteral("1000.5")));
}

}  // namespace
