// The print styles: a grid and a record sheet laid out by the report engine, written to PDF and
// read back (title, logo, captions, groups, footers, "Página N / M", "Emitido em …").
#include "FonteTeste.h"
#include "kvRelEstiloImpressao.h"

#include <QImage>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fixed values make the printed texts predictable. The logo is three times as wide as it is tall,
// which the size check relies on, and the apostrophe in the title has to survive both the page and
// the PDF metadata.
TkvCabecalhoImpressao Cabecalho()
{
    TkvCabecalhoImpressao LCabecalho;
    LCabecalho.sTitulo = QStringLiteral("Serviços d'Ouro");
    LCabecalho.oLogo = QImage(300, 100, QImage::Format_RGB32);
    LCabecalho.oLogo.fill(Qt::darkBlue);
    LCabecalho.dEmissao = QDateTime(QDate(2026, 12, 18), QTime(10, 30));
    return LCabecalho;
}

// Exports the document, loads the file into pPdf and returns the text of its pages in order, one
// line break after each. The caller owns pPdf and pPasta, so it can still ask for the page count
// and metadata while the file exists. The checks are EXPECT because ASSERT needs a function
// returning void.
QString TextoPDF(const TkvRelDocumento &pDocumento, const QString &psAssunto, QPdfDocument &pPdf, QTemporaryDir &pPasta)
{
    const QString LsArquivo = pPasta.filePath(QStringLiteral("impressao.pdf"));
    QString LsErro;
    EXPECT_TRUE(pDocumento.ExportaPDF(LsArquivo, pDocumento.sNome, psAssunto, QStringLiteral("Maria Operadora"), LsErro))
        << LsErro.toStdString();
    EXPECT_EQ(pPdf.load(LsArquivo), QPdfDocument::Error::None);
    QString LsTexto;
    for (int p = 0; p < pPdf.pageCount(); ++p)
        LsTexto += pPdf.getAllText(p).text() + QLatin1Char('\n');
    return LsTexto;
}

}  // namespace

// Both styles are expected in landscape, the one named Retrato included. Of the properties checked
// here, the name and the right margin (15 against 10) tell them apart.
TEST(Impressao, EstilosDoModuloPrincipal)
{
    const TkvEstiloImpressao LRetrato = TkvEstiloImpressao::Retrato();
    const TkvEstiloImpressao LPaisagem = TkvEstiloImpressao::Paisagem();
    EXPECT_EQ(LRetrato.sNome, QStringLiteral("Padrão Retrato"));
    EXPECT_EQ(LPaisagem.sNome, QStringLiteral("Padrão paisagem"));
    for (const TkvEstiloImpressao &LEstilo : {LRetrato, LPaisagem}) {
        EXPECT_EQ(LEstilo.oPagina.eTamanho, QPageSize::A4);
        EXPECT_EQ(LEstilo.oPagina.eOrientacao, QPageLayout::Landscape);
        EXPECT_DOUBLE_EQ(LEstilo.oPagina.mMargens.bottom(), 15);
        EXPECT_DOUBLE_EQ(LEstilo.nCabecalho, 10);
        EXPECT_DOUBLE_EQ(LEstilo.nRodape, 10);
    }
    EXPECT_DOUBLE_EQ(LRetrato.oPagina.mMargens.right(), 15);
    EXPECT_DOUBLE_EQ(LPaisagem.oPagina.mMargens.right(), 10);
}

TEST(Impressao, GradeComCabecalhoGruposERodapes)
{
    // The added rows are each inserted at index 6, pushing the earlier ones down, so they print in
    // reverse: "Posto 69" comes first and "Posto 0" last.
    TFonteTeste LFonte;
    // Enough rows for three pages.
    for (int i = 0; i < 70; ++i)
        LFonte.aLinhas.insert(LFonte.aLinhas.begin() + 5 + 1,
                              {TkvTipoLinhaExportacao::Dados, 1, false, {}, {QString::number(100 + i), QStringLiteral("Posto %1").arg(i), QStringLiteral("1,00"), QString()}});
    const TkvRelDocumento LDocumento = kvRelImpressao::Grade(LFonte, TkvEstiloImpressao::Retrato(), Cabecalho());
    // A single page could not show that title, captions and footer repeat, and the first page is
    // read right below, so the test stops here if the layout is too short.
    ASSERT_GE(LDocumento.Paginas(), 2);

    // The logo as tall as the header, as wide as keeps its proportions (300 × 100).
    const auto &LaItens = LDocumento.aPaginas.front().aItens;
    const auto LLogo = std::find_if(LaItens.begin(), LaItens.end(), [](const TkvRelItem &LItem) { return LItem.eTipo == TkvRelItem::Imagem; });
    ASSERT_NE(LLogo, LaItens.end());
    // The header of the style is 10 high, so the logo is scaled to 10, and its width follows as 10
    // × 300 / 100 = 30.
    EXPECT_DOUBLE_EQ(LLogo->rArea.height(), 10);
    EXPECT_DOUBLE_EQ(LLogo->rArea.width(), 30);

    // The folder is declared before the PDF document, so the document is destroyed first and the
    // file is not removed while still loaded.
    QTemporaryDir LPasta;
    QPdfDocument LPdf;
    const QString LsTexto = TextoPDF(LDocumento, QStringLiteral("Relatório automático da consulta de Serviços d'Ouro"), LPdf, LPasta);
    const int LiPaginas = LDocumento.Paginas();
    EXPECT_EQ(LPdf.pageCount(), LiPaginas);
    // One title per page exactly: the subject passed to the export contains the same words, but
    // must go to the metadata and not onto the pages.
    EXPECT_EQ(LsTexto.count(QStringLiteral("Serviços d'Ouro")), LiPaginas) << LsTexto.toStdString();
    EXPECT_EQ(LsTexto.count(QStringLiteral("Código")), LiPaginas);    // the captions on every page
    EXPECT_EQ(LsTexto.count(QStringLiteral("Emitido em 18/12/2026 10:30")), LiPaginas);
    // The page total has to be right on the first page as well, so it must be known before the
    // page texts are final.
    for (int p = 1; p <= LiPaginas; ++p)
        EXPECT_TRUE(LsTexto.contains(QStringLiteral("Página %1 / %2").arg(p).arg(LiPaginas))) << p;
    // Footers and total come from the source as given and are not summed again: "1.244,75" is
    // still expected although seventy rows of "1,00" were added.
    for (const char *LsEsperado : {"Empresa: Matriz", "Empresa: Filial", "Limpeza", "1.234,50", "15/03/2024", "1.244,50",
                                   "<b>x</b> a;\"b\"", "Posto 69", "Total", "1.244,75"})
        EXPECT_TRUE(LsTexto.contains(QString::fromUtf8(LsEsperado))) << LsEsperado;
    // A closed group prints open: the printout expands every group.
    EXPECT_TRUE(LsTexto.indexOf(QStringLiteral("Limpeza")) > LsTexto.indexOf(QStringLiteral("Empresa: Matriz")));
    EXPECT_EQ(LPdf.metaData(QPdfDocument::MetaDataField::Author).toString(), QStringLiteral("Maria Operadora"));
    EXPECT_EQ(LPdf.metaData(QPdfDocument::MetaDataField::Subject).toString(),
              QStringLiteral("Relatório automático da consulta de Serviços d'Ouro"));
}

TEST(Impressao, FichaComSecoesETextos)
{
    // The square brackets in "[noturna]" must print as plain text and not be taken for an
    // expression. The last section joins 40 letters, a space and a run of 400 letters with no
    // place to break, so wrapping has to split inside a word.
    const std::vector<TkvSecaoFicha> LaSecoes = {
        {QStringLiteral("Detalhe do cadastro"), {{QStringLiteral("Nome:"), QStringLiteral("Vigilância [noturna]")},
                                                 {QStringLiteral("Ativo:"), QStringLiteral("Sim")}}},
        {QStringLiteral("Endereço"), {{QStringLiteral("Rua:"), QStringLiteral("Rua das Flores, 10")}}},
        {QStringLiteral("Observações"), {{QStringLiteral("Texto:"), QString(40, QLatin1Char('x')) + QLatin1Char(' ') + QString(400, QLatin1Char('y'))}}},
    };
    TkvCabecalhoImpressao LCabecalho = Cabecalho();
    // A null image stands for a header without a logo; the rest of the header stays as in the grid
    // test.
    LCabecalho.oLogo = QImage();
    const TkvRelDocumento LDocumento = kvRelImpressao::Ficha(LaSecoes, TkvEstiloImpressao::Retrato(), LCabecalho);
    QTemporaryDir LPasta;
    QPdfDocument LPdf;
    const QString LsTexto = TextoPDF(LDocumento, QStringLiteral("Ficha automática da consulta de Serviços d'Ouro"), LPdf, LPasta);
    // "Página 1 / 1" also fixes that the sheet fits one page, so looking for pictures on the first
    // page below covers the whole document.
    for (const char *LsEsperado : {"Serviços d'Ouro", "Detalhe do cadastro", "Nome:", "Vigilância [noturna]", "Ativo:", "Sim",
                                   "Endereço", "Rua das Flores, 10", "Observações", "Página 1 / 1", "Emitido em 18/12/2026 10:30"})
        EXPECT_TRUE(LsTexto.contains(QString::fromUtf8(LsEsperado))) << LsEsperado << "\n" << LsTexto.toStdString();
    // Without a logo no picture is drawn; a long text wraps onto several lines.
    for (const TkvRelItem &LItem : LDocumento.aPaginas.front().aItens)
        EXPECT_NE(LItem.eTipo, TkvRelItem::Imagem);
    // Letters are counted instead of searching for the run, because wrapping puts line breaks into
    // the extracted text; no letter may be lost at a break.
    EXPECT_GE(LsTexto.count(QLatin1Char('y')), 400);
    EXPECT_EQ(LPdf.metaData(QPdfDocument::MetaDataField::Subject).toString(),
              QStringLiteral("Ficha automática da consulta de Serviços d'Ouro"));
}
