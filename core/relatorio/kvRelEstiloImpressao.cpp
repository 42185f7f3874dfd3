/*
 * Turns a grid or a record sheet into a report definition with its rows in memory, and has the
 * report engine lay it out. Both printouts start from the same frame of page header and footer,
 * then add bands whose expressions name the columns of a table filled here. Cells and footers go
 * in as the texts the source gives, so the engine adds nothing up: footers are extra columns
 * repeated on the rows they belong to. The column names, the dataset name and the expressions of
 * the bands must therefore agree.
 */
#include "kvRelEstiloImpressao.h"

#include "kvExportacao.h"
#include "kvRelExecucao.h"

namespace {

constexpr double CnLinha = 5;       // mm, a row of the grid or of the sheet
constexpr double CnTitulos = 6;     // mm, the captions under the page header
constexpr double CnTamanhoTexto = 8;

// The report engine reads its dataset from here: the rows are already in memory.
class TFonteMemoria : public IkvRelFonteDados {
public:
    TkvRelTabela oTabela;
    // Query text and binds are ignored; the caller gets a copy of the table.
    TkvRelTabela Consulta(const QString &, const TkvRelBinds &) override { return oTabela; }
};

// An expression that gives psTexto as it stands ('' for a quote).
QString Literal(const QString &psTexto)
{
    // Doubling keeps a quote from ending the constant early: Caixa d'água becomes ['Caixa
    // d''água'].
    QString LsTexto = psTexto;
    LsTexto.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral("['") + LsTexto + QStringLiteral("']");
}

TkvRelObjeto Texto(const QRectF &pArea, const QString &psTexto, int piAlinhamento = Qt::AlignLeft, bool pbNegrito = false,
                   double pnTamanho = CnTamanhoTexto)
{
    TkvRelObjeto LObjeto;
    LObjeto.eTipo = TkvRelTipoObjeto::Texto;
    LObjeto.rArea = pArea;
    LObjeto.sTexto = psTexto;
    // Vertical flags are dropped because the engine adds its own, centred or top, when it places
    // the text.
    LObjeto.eAlinhamento = Qt::Alignment(piAlinhamento) & Qt::AlignHorizontal_Mask;
    LObjeto.bNegrito = pbNegrito;
    LObjeto.nTamanho = pnTamanho;
    return LObjeto;
}

TkvRelObjeto Linha(double pnY, double pnLargura)
{
    TkvRelObjeto LObjeto;
    LObjeto.eTipo = TkvRelTipoObjeto::Linha;
    // A height of 0 makes the line horizontal, as it is drawn from the area's top left to its
    // bottom right.
    LObjeto.rArea = QRectF(0, pnY, pnLargura, 0);
    return LObjeto;
}

// The definition of a style: page, header (logo, title) and footer; the content's bands and
// its dataset are added by the caller. pnExtra: height added under the header.
TkvRelDefinicao Moldura(const TkvEstiloImpressao &pEstilo, const TkvCabecalhoImpressao &pCabecalho, double &pnLargura)
{
    TkvRelDefinicao LDef;
    LDef.sNome = pCabecalho.sTitulo;
    LDef.oPagina = pEstilo.oPagina;
    // The width between the margins, handed back so that the caller can fit its content to it: 297
    // mm with margins of 12.7 and 15 leaves 269.3.
    pnLargura = LDef.oPagina.TamanhoMm().width() - LDef.oPagina.mMargens.left() - LDef.oPagina.mMargens.right();

    TkvRelBanda LCabecalho;
    LCabecalho.eTipo = TkvRelTipoBanda::CabecalhoPagina;
    LCabecalho.nAltura = pEstilo.nCabecalho + 2;
    // The height check protects the division below. A logo of 300 by 100 pixels in a 10 mm header
    // becomes 30 mm wide.
    if (!pCabecalho.oLogo.isNull() && pCabecalho.oLogo.height() > 0) {
        // As tall as the header, as wide as keeps its proportions.
        TkvRelObjeto LLogo;
        LLogo.eTipo = TkvRelTipoObjeto::Imagem;
        LLogo.eImagem = TkvRelFonteImagem::Logo;
        LLogo.rArea = QRectF(0, 0, pEstilo.nCabecalho * pCabecalho.oLogo.width() / pCabecalho.oLogo.height(), pEstilo.nCabecalho);
        LCabecalho.aObjetos.push_back(LLogo);
    }
    // The title spans the full width, logo or not, so it is centred between the margins and not in
    // what the logo leaves.
    LCabecalho.aObjetos.push_back(Texto(QRectF(0, 0, pnLargura, pEstilo.nCabecalho), Literal(pCabecalho.sTitulo),
                                        Qt::AlignHCenter, true, 12));
    LDef.aBandas.push_back(LCabecalho);

    TkvRelBanda LRodape;
    LRodape.eTipo = TkvRelTipoBanda::RodapePagina;
    LRodape.nAltura = pEstilo.nRodape;
    LRodape.aObjetos.push_back(Linha(1, pnLargura));
    // The issue time is written in as a constant, so it is the same on each page however long the
    // layout takes.
    LRodape.aObjetos.push_back(
        Texto(QRectF(0, 2, pnLargura / 3, CnLinha),
              Literal(QStringLiteral("Emitido em ") + pCabecalho.dEmissao.toString(QStringLiteral("dd/MM/yyyy HH:mm")))));
    // PAGE is known while a page is laid out; TOTALPAGES leaves a marker that the engine replaces
    // after the last page.
    LRodape.aObjetos.push_back(
        Texto(QRectF(pnLargura / 3, 2, pnLargura / 3, CnLinha), QStringLiteral("Página [PAGE] / [TOTALPAGES]"), Qt::AlignHCenter));
    LDef.aBandas.push_back(LRodape);
    return LDef;
}

TkvRelDocumento Executa(const TkvRelDefinicao &pDefinicao, TFonteMemoria &pFonte, const QImage &pLogo)
{
    TkvRelExecucao LExecucao(pDefinicao, pFonte);
    // Must be set before the run, which reads the logo from here when it meets the header's
    // picture.
    LExecucao.oLogo = pLogo;
    return LExecucao.Executa();
}

QString Campo(const char *psPrefixo, size_t piColuna)
{
    // Campo("C", 2) gives C2, for the table's column and for the band's expression alike. Prefixes
    // must be upper case, because TkvRelTabela::Coluna searches for the upper-cased name.
    return QLatin1String(psPrefixo) + QString::number(piColuna);
}

}  // namespace

TkvEstiloImpressao TkvEstiloImpressao::Retrato()
{
    TkvEstiloImpressao LEstilo;
    LEstilo.sNome = QStringLiteral("Padrão Retrato");
    LEstilo.oPagina.eTamanho = QPageSize::A4;
    LEstilo.oPagina.eOrientacao = QPageLayout::Landscape;
    LEstilo.oPagina.mMargens = QMarginsF(12.7, 10, 15, 15);
    return LEstilo;
}

TkvEstiloImpressao TkvEstiloImpressao::Paisagem()
{
    TkvEstiloImpressao LEstilo = Retrato();
    LEstilo.sNome = QStringLiteral("Padrão paisagem");
    LEstilo.oPagina.mMargens.setRight(10);
    return LEstilo;
}

namespace kvRelImpressao {

TkvRelDocumento Grade(const IkvFonteExportacao &pFonte, const TkvEstiloImpressao &pEstilo,
                     const TkvCabecalhoImpressao &pCabecalho)
{
    double LnLargura = 0;
    TkvRelDefinicao LDef = Moldura(pEstilo, pCabecalho, LnLargura);
    const auto &LaColunas = pFonte.Colunas();
    const size_t LiColunas = LaColunas.size();

    // Columns: Cn the cells, GRUPO the group's caption, Rn its footer, Tn the grid's footer.
    TFonteMemoria LFonte;
    TkvRelTabela &LTabela = LFonte.oTabela;
    for (size_t c = 0; c < LiColunas; ++c)
        LTabela.aColunas << Campo("C", c);
    LTabela.aColunas << QStringLiteral("GRUPO");
    for (size_t c = 0; c < LiColunas; ++c)
        LTabela.aColunas << Campo("R", c);
    for (size_t c = 0; c < LiColunas; ++c)
        LTabela.aColunas << Campo("T", c);
    // Where each block of columns starts: with 3 grid columns the cells are at 0 to 2, GRUPO at 3,
    // the group footer at 4 to 6 and the grid's footer at 7 to 9.
    const int LiGrupo = int(LiColunas), LiRodape = LiGrupo + 1, LiTotal = LiRodape + int(LiColunas);

    // Carried from row to row: the loop counts on a group's row coming before its data rows, and
    // its footer after them.
    QString LsGrupo;
    bool LbGrupos = false, LbRodapesGrupo = false, LbTotal = false;
    size_t LiInicioGrupo = 0;
    QStringList LaTotal;
    LTabela.aLinhas.reserve(size_t(pFonte.Linhas()));
    for (int l = 0; l < pFonte.Linhas(); ++l) {
        switch (pFonte.Tipo(l)) {
        case TkvTipoLinhaExportacao::Grupo:
            LsGrupo = pFonte.Texto(l, 0);
            LbGrupos = true;
            // An index into the table and not into the source, whose group and footer rows get no
            // row of their own here.
            LiInicioGrupo = LTabela.aLinhas.size();
            break;
        case TkvTipoLinhaExportacao::Rodape:
            // A footer above level 0 is written back onto the data rows since the group's start,
            // so whichever of them is current when the footer band prints has its texts. Other
            // footers belong to the whole grid.
            if (pFonte.Nivel(l) > 0 && LbGrupos) {
                LbRodapesGrupo = true;
                for (size_t r = LiInicioGrupo; r < LTabela.aLinhas.size(); ++r)
                    for (size_t c = 0; c < LiColunas; ++c)
                        LTabela.aLinhas[r][LiRodape + int(c)] = pFonte.Texto(l, int(c));
            } else {
                LbTotal = true;
                for (size_t c = 0; c < LiColunas; ++c)
                    LaTotal << pFonte.Texto(l, int(c));
            }
            break;
        case TkvTipoLinhaExportacao::Dados: {
            QVariantList LaLinha;
            LaLinha.reserve(LTabela.aColunas.size());
            for (size_t c = 0; c < LiColunas; ++c)
                LaLinha << pFonte.Texto(l, int(c));
            LaLinha << LsGrupo;
            // Empty places for both footers keep the row as wide as aColunas; the footers are
            // later assigned by index and need them to exist.
            for (int c = LiGrupo + 1; c < LTabela.aColunas.size(); ++c)
                LaLinha << QString();
            LTabela.aLinhas.push_back(std::move(LaLinha));
            break;
        }
        }
    }
    // The grid's footer is copied to the rows after the loop, when they are all there; the summary
    // band reads it from the last one.
    if (LbTotal)
        for (QVariantList &LaLinha : LTabela.aLinhas)
            for (size_t c = 0; c < LiColunas; ++c)
                LaLinha[LiTotal + int(c)] = LaTotal.value(int(c));

    TkvRelDados LDados;
    LDados.sNome = QStringLiteral("Grade");
    LDef.aDados.push_back(LDados);

    // The screen's widths scaled to the page.
    double LnTela = 0;
    // A width below 1 counts as 1 here and in Faixa alike, so the scaled columns add up to the
    // page width.
    for (const TkvColunaExportacao &LColuna : LaColunas)
        LnTela += std::max(1, LColuna.iLargura);
    // Widths of 100, 200 and 100 on 200 mm give a scale of 0.5 and columns of 50, 100 and 50 mm.
    // Without columns the scale is 1, which avoids dividing by zero.
    const double LnEscala = LnTela > 0 ? LnLargura / LnTela : 1;
    // Adds one text per column to a band: with a prefix the field of the current row, without one
    // the column's caption, placed below the title.
    auto Faixa = [&](const char *psPrefixo, TkvRelBanda &pBanda, bool pbNegrito) {
        double LnX = 0;
        for (size_t c = 0; c < LiColunas; ++c) {
            const double LnColuna = std::max(1, LaColunas[c].iLargura) * LnEscala;
            const QString LsTexto = psPrefixo ? QStringLiteral("[Grade.") + Campo(psPrefixo, c) + QLatin1Char(']')
                                              : Literal(LaColunas[c].sTitulo);
            const double LnY = psPrefixo ? 0 : pEstilo.nCabecalho + 2;
            // Each text leaves 1.5 mm free on both sides of its column, so neighbouring cells do
            // not touch.
            pBanda.aObjetos.push_back(Texto(QRectF(LnX + 1.5, LnY, LnColuna - 3, psPrefixo ? CnLinha : CnTitulos), LsTexto,
                                            LaColunas[c].iAlinhamento, pbNegrito));
            LnX += LnColuna;
        }
    };
    // The captions go into the page header, which Moldura put first, and so repeat on each page.
    // The reference must not be used after another band is added, as that may move the vector's
    // elements.
    TkvRelBanda &LCabecalho = LDef.aBandas.front();
    LCabecalho.nAltura = pEstilo.nCabecalho + 2 + CnTitulos + 1;
    Faixa(nullptr, LCabecalho, true);
    LCabecalho.aObjetos.push_back(Linha(LCabecalho.nAltura - 0.5, LnLargura));

    if (LbGrupos) {
        TkvRelBanda LGrupo;
        LGrupo.eTipo = TkvRelTipoBanda::CabecalhoGrupo;
        LGrupo.nAltura = CnLinha + 1;
        LGrupo.sCondicao = QStringLiteral("Grade.GRUPO");
        LGrupo.aObjetos.push_back(Texto(QRectF(0.5, 0.5, LnLargura - 1, CnLinha), QStringLiteral("[Grade.GRUPO]"), Qt::AlignLeft, true));
        LDef.aBandas.push_back(LGrupo);
    }
    TkvRelBanda LDetalhe;
    LDetalhe.sDados = LDados.sNome;
    LDetalhe.nAltura = CnLinha;
    Faixa("C", LDetalhe, false);
    LDef.aBandas.push_back(LDetalhe);
    // The engine pairs group footers with group headers by position. This flag is set only when a
    // group was seen, so the header is there.
    if (LbRodapesGrupo) {
        TkvRelBanda LRodape;
        LRodape.eTipo = TkvRelTipoBanda::RodapeGrupo;
        LRodape.nAltura = CnLinha + 1;
        Faixa("R", LRodape, true);
        LDef.aBandas.push_back(LRodape);
    }
    if (LbTotal) {
        TkvRelBanda LSumario;
        LSumario.eTipo = TkvRelTipoBanda::Sumario;
        LSumario.nAltura = CnLinha + 1;
        LSumario.aObjetos.push_back(Linha(0.2, LnLargura));
        Faixa("T", LSumario, true);
        LDef.aBandas.push_back(LSumario);
    }
    return Executa(LDef, LFonte, pCabecalho.oLogo);
}

TkvRelDocumento Ficha(const std::vector<TkvSecaoFicha> &paSecoes, const TkvEstiloImpressao &pEstilo,
                      const TkvCabecalhoImpressao &pCabecalho)
{
    double LnLargura = 0;
    TkvRelDefinicao LDef = Moldura(pEstilo, pCabecalho, LnLargura);
    TFonteMemoria LFonte;
    LFonte.oTabela.aColunas = QStringList{QStringLiteral("SECAO"), QStringLiteral("ROTULO"), QStringLiteral("VALOR")};
    // A section is numbered, so two with the same caption stay apart.
    int LiSecao = 0;
    for (const TkvSecaoFicha &LSecao : paSecoes) {
        // The second section, titled Endereço, has the key 2|Endereço on its rows. A section
        // without fields adds no row, so its caption is not printed, but it still takes a number.
        ++LiSecao;
        for (const auto &[LsRotulo, LsValor] : LSecao.aCampos)
            LFonte.oTabela.aLinhas.push_back({QString::number(LiSecao) + QLatin1Char('|') + LSecao.sTitulo, LsRotulo, LsValor});
    }
    TkvRelDados LDados;
    LDados.sNome = QStringLiteral("Ficha");
    LDef.aDados.push_back(LDados);

    TkvRelBanda LSecao;
    LSecao.eTipo = TkvRelTipoBanda::CabecalhoGrupo;
    LSecao.nAltura = CnLinha + 3;
    LSecao.sCondicao = QStringLiteral("Ficha.SECAO");
    // Cuts the number off again, so 2|Endereço prints as Endereço.
    LSecao.aObjetos.push_back(Texto(QRectF(0, 2, LnLargura, CnLinha),
                                    QStringLiteral("[COPY(Ficha.SECAO, POS('|', Ficha.SECAO) + 1, 1000)]"), Qt::AlignLeft, true, 10));
    LSecao.aObjetos.push_back(Linha(CnLinha + 2.5, LnLargura));
    LDef.aBandas.push_back(LSecao);

    // Captions take a third of the width but at most 60 mm: a width of 150 gives 50, and 269.3
    // gives 60 instead of 89.8.
    const double LnRotulo = std::min(60.0, LnLargura / 3);
    TkvRelBanda LCampo;
    LCampo.sDados = LDados.sNome;
    LCampo.nAltura = CnLinha;
    LCampo.aObjetos.push_back(Texto(QRectF(0, 0, LnRotulo - 2, CnLinha), QStringLiteral("[Ficha.ROTULO]"), Qt::AlignRight, true));
    TkvRelObjeto LValor = Texto(QRectF(LnRotulo, 0, LnLargura - LnRotulo, CnLinha), QStringLiteral("[Ficha.VALOR]"));
    // A long value makes its band taller, so the next field starts below it.
    LValor.bQuebra = true;
    LCampo.aObjetos.push_back(LValor);
    LDef.aBandas.push_back(LCampo);
    return Executa(LDef, LFonte, pCabecalho.oLogo);
}

}  // namespace kvRelImpressao
