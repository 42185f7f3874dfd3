/*
 * Flattens an item view into columns and rows that the writers read by number. The constructor
 * takes the visible columns in visual order, then Percorre walks the model depth first and adds a
 * row per index; Valor gives typed cells, Texto the displayed strings. FaColunas, FaColunasModelo
 * and a filled FaRodape run in parallel by exported column. The rows hold plain QModelIndex
 * values, so the source must be used before the model changes.
 */
#include "kvGradeExportacao.h"

#include <QHeaderView>
#include <QLocale>
#include <QTableView>
#include <QTreeView>

#include "KOVADBGrid.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvRodapeGrade.h"

namespace {

QHeaderView *Cabecalho(const QAbstractItemView &pVista)
{
    if (auto *LpArvore = qobject_cast<const QTreeView *>(&pVista))
        return LpArvore->header();
    if (auto *LpTabela = qobject_cast<const QTableView *>(&pVista))
        return LpTabela->horizontalHeader();
    return nullptr;
}

// A summary written by itself ("1.234,56", "17") is a number for the spreadsheet; one with a
// caption around it stays text.
QVariant ValorResumo(const QString &psTexto, const QString &psValor)
{
    if (psValor.isEmpty() || psTexto != psValor)
        return psTexto.isEmpty() ? QVariant() : QVariant(psTexto);
    bool LbOk = false;
    // The Brazilian format reads "1.234,56" as 1234.56. Text that does not parse as a whole is
    // returned as it is.
    const double LnValor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(psValor, &LbOk);
    return LbOk ? QVariant(LnValor) : QVariant(psTexto);
}

}  // namespace

TkvFonteGrade::TkvFonteGrade(const QAbstractItemView &pVista, const QString &psTitulo)
    : FsTitulo(psTitulo)
{
    const QAbstractItemModel *LpModelo = pVista.model();
    QHeaderView *LpCabecalho = Cabecalho(pVista);
    if (!LpModelo)
        return;
    const QModelIndex LPrimeira = LpModelo->index(0, 0);
    for (int LiVisual = 0; LiVisual < LpModelo->columnCount(); ++LiVisual) {
        // The header maps what the user sees to the model: if column 2 was dragged to the front,
        // visual 0 gives logical 2. A view without a known header keeps the model's order.
        const int LiColuna = LpCabecalho ? LpCabecalho->logicalIndex(LiVisual) : LiVisual;
        if (LiColuna < 0 || (LpCabecalho && LpCabecalho->isSectionHidden(LiColuna)))
            continue;
        TkvColunaExportacao LColuna;
        LColuna.sTitulo = LpModelo->headerData(LiColuna, Qt::Horizontal).toString();
        LColuna.iLargura = LpCabecalho ? LpCabecalho->sectionSize(LiColuna) : 100;
        // Alignment of the first data row (a group row has none).
        QModelIndex LExemplo = LPrimeira;
        while (LExemplo.isValid() && LpModelo->hasChildren(LExemplo))
            LExemplo = LpModelo->index(0, 0, LExemplo);
        const QVariant LvAlinhamento = LExemplo.isValid() ? LExemplo.siblingAtColumn(LiColuna).data(Qt::TextAlignmentRole) : QVariant();
        // Only the horizontal part is kept: right plus vertically centred, 0x82, becomes 0x02.
        // With no data row the column stays at its default alignment.
        if (LvAlinhamento.isValid())
            LColuna.iAlinhamento = LvAlinhamento.toInt() & Qt::AlignHorizontal_Mask;
        FaColunas.push_back(LColuna);
        FaColunasModelo.push_back(LiColuna);
    }
    FaLinhas.reserve(size_t(LpModelo->rowCount()));
    Percorre(pVista, QModelIndex(), 0);

    // The grid's footer row, when it has summaries.
    auto *LpGrade = qobject_cast<const TkvGridDBTableView *>(&pVista);
    if (LpGrade && LpGrade->Rodape() && !LpGrade->Rodape()->Resumos().isEmpty()) {
        for (int LiColuna : FaColunasModelo)
            FaRodape << LpGrade->Rodape()->Texto(LpGrade->CampoDaColuna(LiColuna));
        // The invalid index is what marks this row as the grid's own footer; Valor and Texto then
        // read FaRodape instead of the model.
        FaLinhas.push_back({QModelIndex(), TkvTipoLinhaExportacao::Rodape, 0, false});
    }
}

void TkvFonteGrade::Percorre(const QAbstractItemView &pVista, const QModelIndex &pPai, int piNivel)
{
    const QAbstractItemModel *LpModelo = pVista.model();
    const auto *LpGrade = qobject_cast<const TkvModeloGrade *>(LpModelo);
    const auto *LpArvore = qobject_cast<const QTreeView *>(&pVista);
    const int LiLinhas = LpModelo->rowCount(pPai);
    for (int r = 0; r < LiLinhas; ++r) {
        const QModelIndex LIndice = LpModelo->index(r, 0, pPai);
        // The grid's model says itself which rows are groups; in other models a row with children
        // counts as one. Children of a collapsed group are listed too, and bRecolhida records that
        // it was closed.
        if (LpGrade ? LpGrade->LinhaDeGrupo(LIndice) : LpModelo->hasChildren(LIndice)) {
            FaLinhas.push_back({LIndice, TkvTipoLinhaExportacao::Grupo, piNivel, LpArvore && !LpArvore->isExpanded(LIndice)});
            Percorre(pVista, LIndice, piNivel + 1);
        } else if (LpGrade && LpGrade->LinhaDeRodape(LIndice)) {
            FaLinhas.push_back({LIndice, TkvTipoLinhaExportacao::Rodape, piNivel, false});
        } else {
            FaLinhas.push_back({LIndice, TkvTipoLinhaExportacao::Dados, piNivel, false});
        }
    }
}

QVariant TkvFonteGrade::Valor(int piLinha, int piColuna) const
{
    const TLinha &LLinha = FaLinhas[size_t(piLinha)];
    switch (LLinha.eTipo) {
    case TkvTipoLinhaExportacao::Grupo:
        return piColuna == 0 ? QVariant(Texto(piLinha, 0)) : QVariant();
    case TkvTipoLinhaExportacao::Rodape:
        // The footer has no separate value, so its text serves as both and becomes a number
        // whenever it parses as one.
        if (!LLinha.oIndice.isValid())
            return ValorResumo(FaRodape.value(piColuna), FaRodape.value(piColuna));
        {
            const QModelIndex LCelula = LLinha.oIndice.siblingAtColumn(FaColunasModelo[size_t(piColuna)]);
            return ValorResumo(LCelula.data().toString(), LCelula.data(CkvPapelValorResumo).toString());
        }
    case TkvTipoLinhaExportacao::Dados:
        break;
    }
    // The edit role gives the raw value, so numbers and dates keep their type; Texto reads the
    // display role instead.
    return LLinha.oIndice.siblingAtColumn(FaColunasModelo[size_t(piColuna)]).data(Qt::EditRole);
}

QString TkvFonteGrade::Texto(int piLinha, int piColuna) const
{
    const TLinha &LLinha = FaLinhas[size_t(piLinha)];
    if (!LLinha.oIndice.isValid())
        return FaRodape.value(piColuna);
    if (LLinha.eTipo == TkvTipoLinhaExportacao::Grupo)
        return piColuna == 0 ? LLinha.oIndice.siblingAtColumn(0).data().toString() : QString();
    return LLinha.oIndice.siblingAtColumn(FaColunasModelo[size_t(piColuna)]).data().toString();
}
