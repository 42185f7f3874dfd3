/*
 * Presents dataset rows to a Qt view through a list of 0-based row numbers, which Reconstroi
 * builds by filtering, sorting, grouping and then applying the find text. A change of rows,
 * filter, order, grouping or find text goes through Refaz, which wraps that rebuild in a model
 * reset. Cell reads go back from an index to a dataset row with LinhaDataSet; the index's internal
 * id is 0 for a top-level row and the group's position plus one for a row beneath it. Edits are
 * written to the dataset and check marks to the selection model, so neither is held here.
 */
#include "kvModeloGrade.h"

#include <QApplication>
#include <QFont>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <algorithm>
#include <numeric>

#include "kvCampo.h"
#include "kvTamanhoBytes.h"
#include "kvConfiguracaoRegional.h"
#include "kvDataSetModel.h"
#include "kvOracleDataSet.h"

namespace {

// Ordering used by both sorts. A null comes before every value and two nulls count as equal, which
// keeps the strict ordering that std::stable_sort requires. Values that QVariant cannot order are
// not Less either way, so they count as equal too.
bool Menor(const QVariant &pvA, const QVariant &pvB)
{
    if (pvA.isNull() || pvB.isNull())
        return pvA.isNull() && !pvB.isNull();
    return QVariant::compare(pvA, pvB) == QPartialOrdering::Less;
}

}  // namespace

// The source model is a child of this one and lives as long as it does. The first build calls
// Reconstroi directly, without reset signals, because no view can be attached yet.
TkvModeloGrade::TkvModeloGrade(TkvOracleDataSet *poDataSet, QObject *pPai)
    : QAbstractItemModel(pPai)
    , FpDataSet(poDataSet)
    , FpFonte(new TkvDataSetModel(poDataSet, this))
{
    // Inserted or removed rows shift the row numbers kept in FaOrdem and in the groups, so each
    // structural change rebuilds everything instead of patching the lists.
    connect(FpFonte, &QAbstractItemModel::modelReset, this, &TkvModeloGrade::Refaz);
    connect(FpFonte, &QAbstractItemModel::rowsInserted, this, &TkvModeloGrade::Refaz);
    connect(FpFonte, &QAbstractItemModel::rowsRemoved, this, &TkvModeloGrade::Refaz);
    // A changed value does not sort, filter or group again: the row keeps its place until the next
    // Refaz, and only its cells are repainted.
    connect(FpFonte, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &pInicio, const QModelIndex &pFim) {
                // Any changed cell may enter a summary, so the cached footers of all groups are
                // dropped; DadoRodape computes them again when asked. The caches are mutable,
                // hence the const reference.
                for (const TGrupo &LGrupo : FaGrupos) {
                    LGrupo.aRodape.clear();
                    LGrupo.aTextos.clear();
                }
                for (int LiLinha = pInicio.row(); LiLinha <= pFim.row(); ++LiLinha) {
                    // The source speaks in dataset rows, so each one is translated to its place in
                    // the grid. A row hidden by a filter or the find text gives an invalid index
                    // and is skipped.
                    const QModelIndex LIndice = IndiceDaLinha(LiLinha);
                    if (LIndice.isValid())
                        emit dataChanged(LIndice, LIndice.siblingAtColumn(columnCount() - 1));
                }
            });
    Reconstroi();
}

int TkvModeloGrade::Colunas() const
{
    return FpFonte->columnCount();
}

QVariant TkvModeloGrade::ValorOrdenacao(int piLinha, int piColuna) const
{
    return FpDataSet ? FpDataSet->ValorCelula(piLinha, piColuna) : QVariant();
}

// Rebuilds FaOrdem and FaGrupos from the current settings. It sends no signals, so once a view is
// attached it must run between beginResetModel and endResetModel, as Refaz does.
void TkvModeloGrade::Reconstroi()
{
    const int LiColunas = Colunas();
    // After the dataset comes back with fewer columns, a sort or group column past the end is
    // forgotten: with 4 columns, column 5 becomes -1.
    if (FiColunaOrdem >= LiColunas)
        FiColunaOrdem = -1;
    if (FiColunaGrupo >= LiColunas)
        FiColunaGrupo = -1;
    FaFiltros.resize(size_t(LiColunas));
    FaOrdem = LinhasFiltradas();
    FaGrupos.clear();
    // Each value is read once, not at every comparison: 100,000 rows take ~1.7 million.
    std::vector<QVariant> LaValores;
    // The buffer is indexed by dataset row, not by position in FaOrdem, so it has the size of the
    // whole source even when filters leave few rows. Only the kept rows are read.
    const auto LLe = [&](int piColuna) {
        LaValores.assign(size_t(FpFonte->rowCount()), QVariant());
        for (int LiLinha : FaOrdem)
            LaValores[size_t(LiLinha)] = ValorOrdenacao(LiLinha, piColuna);
    };
    if (FiColunaOrdem >= 0) {
        LLe(FiColunaOrdem);
        // Descending order swaps the operands instead of negating the result: negating would make
        // equal rows "less" than each other and break the sort. Equal rows stay in dataset order
        // in both directions.
        std::stable_sort(FaOrdem.begin(), FaOrdem.end(), [&](int piA, int piB) {
            const QVariant &LvA = LaValores[size_t(piA)], &LvB = LaValores[size_t(piB)];
            return FeOrdem == Qt::AscendingOrder ? Menor(LvA, LvB) : Menor(LvB, LvA);
        });
    }
    if (FiColunaGrupo >= 0) {
        LLe(FiColunaGrupo);
        // This second sort must be stable and come after the first, so that rows inside a group
        // keep the chosen order. With group values B, A, B, A and sort values 4, 3, 2, 1 for rows
        // 0 to 3, the first sort gives 3, 2, 1, 0 and this one gives A: 3, 1 and B: 2, 0. Groups
        // themselves are ascending whatever FeOrdem says.
        std::stable_sort(FaOrdem.begin(), FaOrdem.end(),
                         [&](int piA, int piB) { return Menor(LaValores[size_t(piA)], LaValores[size_t(piB)]); });
        for (int LiLinha : FaOrdem) {
            const QVariant &LvValor = LaValores[size_t(LiLinha)];
            // The rows are already sorted by group value, so comparing with the last group is
            // enough. The null state is compared apart, so that a null does not join a group whose
            // value merely compares equal to it.
            if (FaGrupos.empty() || FaGrupos.back().vValor != LvValor
                || FaGrupos.back().vValor.isNull() != LvValor.isNull())
                FaGrupos.push_back(TGrupo{LvValor, FpDataSet->TextoCelula(LiLinha, FiColunaGrupo), {}, {}, {}});
            FaGrupos.back().aLinhas.push_back(LiLinha);
        }
    }
    // The find text sees the group's value alone; the caption gets the title and count after it.
    AplicaProcura();
    // Captions are completed after the find text has removed rows, so the count is that of the
    // rows left: a group of 5 with 3 matches reads "Title: value (3)".
    const QString LsTitulo = FiColunaGrupo >= 0 ? headerData(FiColunaGrupo, Qt::Horizontal).toString() : QString();
    for (TGrupo &LGrupo : FaGrupos)
        LGrupo.sTexto = LsTitulo + QStringLiteral(": ") + LGrupo.sTexto + QStringLiteral(" (%1)").arg(LGrupo.aLinhas.size());
}

int TkvModeloGrade::LinhaEmEdicao() const
{
    // RecNo counts from 1 and the rows here from 0. In an active dataset any state other than
    // dsBrowse counts as editing.
    return FpDataSet && FpDataSet->Active() && FpDataSet->State() != dsBrowse ? FpDataSet->RecNo() - 1 : -1;
}

std::vector<int> TkvModeloGrade::LinhasFiltradas(int piColunaIgnorada) const
{
    const int LiLinhas = FpFonte->rowCount();
    std::vector<int> LaLinhas;
    std::vector<int> LaColunas;
    // Only active filters are collected, so the test per row does not visit columns without one.
    // The ignored column lets a filter list offer values that its own filter hides.
    for (int LiColuna = 0; LiColuna < int(FaFiltros.size()); ++LiColuna)
        if (LiColuna != piColunaIgnorada && FaFiltros[size_t(LiColuna)].Ativo())
            LaColunas.push_back(LiColuna);
    if (LaColunas.empty()) {
        // The common case after every refill: no test per row.
        LaLinhas.resize(size_t(LiLinhas));
        std::iota(LaLinhas.begin(), LaLinhas.end(), 0);
        return LaLinhas;
    }
    const int LiEditada = LinhaEmEdicao();
    for (int LiLinha = 0; LiLinha < LiLinhas; ++LiLinha) {
        // The edited row is accepted before any filter is asked; the other rows must pass all the
        // active filters.
        const bool LbFica = LiLinha == LiEditada || std::all_of(LaColunas.begin(), LaColunas.end(), [&](int piColuna) {
            const TkvFiltroColuna &LFiltro = FaFiltros[size_t(piColuna)];
            // The key and the value are fetched only when the filter has excluded keys or a range
            // bound that needs them, which spares a text conversion per row for pure range
            // filters.
            return LFiltro.Aceita(!LFiltro.aExcluidos.isEmpty() ? ChaveFiltro(LiLinha, piColuna) : QString(),
                                  LFiltro.dDe || LFiltro.dAte ? FpDataSet->ValorCelula(LiLinha, piColuna) : QVariant());
        });
        if (LbFica)
            LaLinhas.push_back(LiLinha);
    }
    return LaLinhas;
}

bool TkvModeloGrade::ContemProcura(int piLinha) const
{
    // With no search columns this is false for every row, so a find text then leaves only the
    // edited row and the groups whose value matches.
    return std::any_of(FaColunasProcura.begin(), FaColunasProcura.end(), [&](int piColuna) {
        return FpDataSet->TextoCelula(piLinha, piColuna).contains(FsProcura, Qt::CaseInsensitive);
    });
}

void TkvModeloGrade::AplicaProcura()
{
    if (FsProcura.isEmpty() || !FpDataSet)
        return;
    const int LiEditada = LinhaEmEdicao();
    // remove_if keeps the relative order of the remaining rows, so the sort made before is not
    // disturbed.
    const auto LTira = [this, LiEditada](std::vector<int> &paLinhas) {
        paLinhas.erase(std::remove_if(paLinhas.begin(), paLinhas.end(),
                                      [this, LiEditada](int piLinha) { return piLinha != LiEditada && !ContemProcura(piLinha); }),
                       paLinhas.end());
    };
    if (FiColunaGrupo < 0) {
        LTira(FaOrdem);
        return;
    }
    // A group whose value holds the text keeps all its rows.
    for (TGrupo &LGrupo : FaGrupos)
        if (!LGrupo.sTexto.contains(FsProcura, Qt::CaseInsensitive))
            LTira(LGrupo.aLinhas);
    // A group left without rows goes away entirely; otherwise it would show as a caption with
    // nothing beneath but perhaps a footer.
    FaGrupos.erase(std::remove_if(FaGrupos.begin(), FaGrupos.end(), [](const TGrupo &pGrupo) { return pGrupo.aLinhas.empty(); }),
                   FaGrupos.end());
    // FaOrdem is laid out again from the surviving groups, because LinhasVisiveis, PosicaoVisivel
    // and the root count of LinhasDeDados read it and must agree with what the groups show.
    FaOrdem.clear();
    for (const TGrupo &LGrupo : FaGrupos)
        FaOrdem.insert(FaOrdem.end(), LGrupo.aLinhas.begin(), LGrupo.aLinhas.end());
}

// Times are cut off dates, so 08:00 and 17:30 of one day share a single key and are excluded
// together. A null date gives an empty key.
QString TkvModeloGrade::ChaveFiltro(int piLinha, int piColuna) const
{
    const TkvTipoCampo LeTipo = FpDataSet->Field(piColuna).DataType();
    if (LeTipo == ftDate || LeTipo == ftDateTime) {
        const QVariant LvValor = FpDataSet->ValorCelula(piLinha, piColuna);
        return LvValor.isNull() ? QString() : LvValor.toDate().toString(Qt::ISODate);
    }
    return FpDataSet->TextoCelula(piLinha, piColuna);
}

// The reset makes views drop their indexes. That is needed because the internal ids hold group
// positions, which may mean another group after the rebuild.
void TkvModeloGrade::Refaz()
{
    beginResetModel();
    Reconstroi();
    endResetModel();
}

void TkvModeloGrade::SetFiltroColuna(int piColuna, const TkvFiltroColuna &pFiltro)
{
    if (piColuna < 0 || piColuna >= Colunas())
        return;
    // The list is brought to the current column count first, since the assignment below indexes it
    // directly.
    FaFiltros.resize(size_t(Colunas()));
    FaFiltros[size_t(piColuna)] = pFiltro;
    Refaz();
    // The reset covers the cells; this signal makes the header ask again whether the column is
    // filtered.
    emit headerDataChanged(Qt::Horizontal, piColuna, piColuna);
}

TkvFiltroColuna TkvModeloGrade::FiltroColuna(int piColuna) const
{
    // A column out of range gets a default filter, the same value that LimpaFiltros writes to
    // clear one.
    return piColuna >= 0 && piColuna < int(FaFiltros.size()) ? FaFiltros[size_t(piColuna)] : TkvFiltroColuna();
}

bool TkvModeloGrade::ColunaFiltrada(int piColuna) const
{
    return FiltroColuna(piColuna).Ativo();
}

bool TkvModeloGrade::TemFiltros() const
{
    return std::any_of(FaFiltros.begin(), FaFiltros.end(), [](const TkvFiltroColuna &pFiltro) { return pFiltro.Ativo(); });
}

void TkvModeloGrade::LimpaFiltros()
{
    if (!TemFiltros())
        return;
    for (TkvFiltroColuna &LFiltro : FaFiltros)
        LFiltro = TkvFiltroColuna();
    Refaz();
    // qMax keeps the last section from becoming -1 when the dataset has no columns.
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, Colunas() - 1));
}

void TkvModeloGrade::SetProcura(const QString &psTexto, const std::vector<int> &paColunas)
{
    if (psTexto == FsProcura && paColunas == FaColunasProcura)
        return;
    FsProcura = psTexto;
    FaColunasProcura = paColunas;
    Refaz();
}

void TkvModeloGrade::DefineResumos(const QList<TkvResumoGrade> &paResumos)
{
    // A reset is needed if footers existed before or exist now: the row count of each group may
    // change, and between two non-empty lists the cached texts must go. Without grouping the
    // summaries are just stored.
    const bool LbTinha = TemRodapeGrupo();
    FaResumos = paResumos;
    if (LbTinha || TemRodapeGrupo())
        Refaz();
}

int TkvModeloGrade::PosicaoVisivel(int piLinhaDataSet) const
{
    // This is a linear search, and the position counts data rows alone: group rows and footers are
    // not included.
    const auto LIt = std::find(FaOrdem.begin(), FaOrdem.end(), piLinhaDataSet);
    return LIt == FaOrdem.end() ? -1 : int(LIt - FaOrdem.begin());
}

int TkvModeloGrade::LinhasDeDados(const QModelIndex &pPai) const
{
    if (!pPai.isValid())
        return int(FaOrdem.size());
    return LinhaDeGrupo(pPai) ? int(FaGrupos[size_t(pPai.row())].aLinhas.size()) : 0;
}

// The index must be that of a footer, whose internal id is never 0, so subtracting one gives a
// valid group.
QVariant TkvModeloGrade::DadoRodape(const QModelIndex &pIndice, int piPapel) const
{
    const TGrupo &LGrupo = FaGrupos[size_t(pIndice.internalId() - 1)];
    if (piPapel == Qt::DisplayRole || piPapel == CkvPapelValorResumo || piPapel == Qt::ToolTipRole) {
        // Computed when the group's footer is first painted: a refill pays nothing for it.
        if (LGrupo.aRodape.isEmpty()) {
            // Both lists get one slot per column. A non-empty list marks the footer as computed,
            // even when no summary fills a slot.
            QStringList LaValores(Colunas()), LaTextos(Colunas());
            for (const TkvResumoGrade &LResumo : FaResumos) {
                const TkvCampo *LpCampo = FpDataSet ? FpDataSet->FindField(LResumo.sCampo) : nullptr;
                // A summary of an unknown field is skipped, and so is a further one for a column
                // that already has text: the first summary with text wins.
                if (!LpCampo || !LaTextos[LpCampo->Index()].isEmpty())
                    continue;
                LaValores[LpCampo->Index()] = kvValorResumo(LResumo, FpDataSet, LpCampo->Index(), LGrupo.aLinhas);
                LaTextos[LpCampo->Index()] = LResumo.Texto(LaValores[LpCampo->Index()]);
            }
            LGrupo.aRodape = LaValores;
            LGrupo.aTextos = LaTextos;
        }
        return (piPapel == CkvPapelValorResumo ? LGrupo.aRodape : LGrupo.aTextos).value(pIndice.column());
    }
    switch (piPapel) {
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole: {
        QFont LFonte;
        LFonte.setBold(true);
        return LFonte;
    }
    case Qt::BackgroundRole:
        return QApplication::palette().color(QPalette::Window);
    default:
        return QVariant();
    }
}

void TkvModeloGrade::Agrupa(int piColuna)
{
    // Restoring a layout without grouping asks for what is already there: a reset here would
    // rebuild and relay out every row once more.
    if (piColuna == FiColunaGrupo)
        return;
    // -1 ends the grouping. A column past the end is stored here but turned back into -1 by
    // Reconstroi.
    FiColunaGrupo = piColuna;
    Refaz();
}

void TkvModeloGrade::sort(int piColuna, Qt::SortOrder peOrdem)
{
    // A column of -1 returns to the dataset's own order, since Reconstroi then skips the sort.
    FiColunaOrdem = piColuna;
    FeOrdem = peOrdem;
    Refaz();
}

int TkvModeloGrade::LinhaDataSet(const QModelIndex &pIndice) const
{
    if (!pIndice.isValid())
        return -1;
    // Without groups the top-level rows are the data rows, so the row indexes FaOrdem directly.
    if (FiColunaGrupo < 0)
        return pIndice.row() < int(FaOrdem.size()) ? FaOrdem[size_t(pIndice.row())] : -1;
    const quintptr LiGrupo = pIndice.internalId();
    if (LiGrupo == 0)
        return -1;
    const TGrupo &LGrupo = FaGrupos[LiGrupo - 1];
    // A footer sits just past the last data row, so it fails this test: in a group of 3 rows, rows
    // 0 to 2 are data and row 3 gives -1.
    return pIndice.row() < int(LGrupo.aLinhas.size()) ? LGrupo.aLinhas[size_t(pIndice.row())] : -1;
}

bool TkvModeloGrade::LinhaDeGrupo(const QModelIndex &pIndice) const
{
    return FiColunaGrupo >= 0 && pIndice.isValid() && pIndice.internalId() == 0;
}

bool TkvModeloGrade::LinhaDeRodape(const QModelIndex &pIndice) const
{
    // The footer's row equals the number of data rows of its group, which is why it exists only
    // while rowCount adds one for it.
    return TemRodapeGrupo() && pIndice.isValid() && pIndice.internalId() > 0
           && pIndice.row() == int(FaGrupos[size_t(pIndice.internalId() - 1)].aLinhas.size());
}

QModelIndex TkvModeloGrade::IndiceDaLinha(int piLinhaDataSet, int piColuna) const
{
    if (piLinhaDataSet < 0)
        return QModelIndex();
    if (FiColunaGrupo < 0) {
        const auto LIt = std::find(FaOrdem.begin(), FaOrdem.end(), piLinhaDataSet);
        return LIt == FaOrdem.end() ? QModelIndex() : index(int(LIt - FaOrdem.begin()), piColuna);
    }
    for (size_t LiGrupo = 0; LiGrupo < FaGrupos.size(); ++LiGrupo) {
        const auto &LaLinhas = FaGrupos[LiGrupo].aLinhas;
        const auto LIt = std::find(LaLinhas.begin(), LaLinhas.end(), piLinhaDataSet);
        // The internal id carries the parent group, one above its position so that 0 stays free
        // for top-level rows: the group at position 2 gives 3.
        if (LIt != LaLinhas.end())
            return createIndex(int(LIt - LaLinhas.begin()), piColuna, quintptr(LiGrupo + 1));
    }
    return QModelIndex();
}

QModelIndex TkvModeloGrade::index(int piLinha, int piColuna, const QModelIndex &pPai) const
{
    if (piLinha < 0 || piColuna < 0 || piColuna >= columnCount())
        return QModelIndex();
    if (!pPai.isValid())
        return piLinha < rowCount() ? createIndex(piLinha, piColuna, quintptr(0)) : QModelIndex();
    // Only group rows have children; a data row or a footer as parent gives no index.
    if (!LinhaDeGrupo(pPai) || piLinha >= rowCount(pPai))
        return QModelIndex();
    return createIndex(piLinha, piColuna, quintptr(pPai.row() + 1));
}

QModelIndex TkvModeloGrade::parent(const QModelIndex &pIndice) const
{
    if (!pIndice.isValid() || FiColunaGrupo < 0 || pIndice.internalId() == 0)
        return QModelIndex();
    // The parent is always given in column 0, the only column for which rowCount reports children,
    // as Qt expects of tree models.
    return createIndex(int(pIndice.internalId() - 1), 0, quintptr(0));
}

int TkvModeloGrade::rowCount(const QModelIndex &pPai) const
{
    if (!pPai.isValid())
        return FiColunaGrupo >= 0 ? int(FaGrupos.size()) : int(FaOrdem.size());
    // The extra row is the footer. LinhaDeRodape and LinhaDataSet rely on it being the last one.
    if (LinhaDeGrupo(pPai) && pPai.column() == 0)
        return int(FaGrupos[size_t(pPai.row())].aLinhas.size()) + (TemRodapeGrupo() ? 1 : 0);
    return 0;
}

bool TkvModeloGrade::hasChildren(const QModelIndex &pPai) const
{
    if (!pPai.isValid())
        return rowCount() > 0;
    return LinhaDeGrupo(pPai) && pPai.column() == 0 && rowCount(pPai) > 0;
}

int TkvModeloGrade::columnCount(const QModelIndex &) const
{
    return Colunas();
}

void TkvModeloGrade::DefineMarcacao(QItemSelectionModel *poSelecao, int piColuna)
{
    if (!FpSelecao && !poSelecao) {
        FiColunaMarcacao = qMax(0, piColuna);    // nothing shows: nothing to repaint
        return;
    }
    if (FpSelecao == poSelecao && FiColunaMarcacao == piColuna)
        return;
    // Without this the former selection model would go on triggering repaints here.
    if (FpSelecao)
        disconnect(FpSelecao, nullptr, this, nullptr);
    FpSelecao = poSelecao;
    FiColunaMarcacao = qMax(0, piColuna);
    if (FpSelecao) {
        // One signal per parent, not per row: 100,000 rows may change with one click.
        connect(FpSelecao, &QItemSelectionModel::selectionChanged, this, [this] {
            const int LiUltima = columnCount() - 1;
            if (LiUltima < 0)
                return;
            if (rowCount() > 0)
                emit dataChanged(index(0, 0), index(rowCount() - 1, LiUltima), {Qt::CheckStateRole});
            // A dataChanged range must lie under one parent, so the rows of each group need their
            // own signal. Without grouping Grupos() is 0 and the loop does nothing.
            for (int LiGrupo = 0; LiGrupo < Grupos(); ++LiGrupo) {
                const QModelIndex LPai = index(LiGrupo, 0);
                if (rowCount(LPai) > 0)
                    emit dataChanged(index(0, 0, LPai), index(rowCount(LPai) - 1, LiUltima, LPai), {Qt::CheckStateRole});
            }
            // The header box sums up all rows, so any change of selection may alter it.
            emit headerDataChanged(Qt::Horizontal, 0, LiUltima);
        });
    }
    if (columnCount() > 0) {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::CheckStateRole});
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
}

Qt::CheckState TkvModeloGrade::EstadoMarcacao(const QModelIndex &pPai) const
{
    if (!FpSelecao)
        return Qt::Unchecked;
    int LiTotal = 0, LiMarcadas = 0;
    auto LConta = [&](const QModelIndex &pGrupo) {
        // Footers are left out by LinhasDeDados; they cannot be selected, and counting them would
        // keep a full group from ever being checked.
        for (int LiLinha = 0; LiLinha < LinhasDeDados(pGrupo); ++LiLinha) {
            ++LiTotal;
            LiMarcadas += FpSelecao->isRowSelected(LiLinha, pGrupo) ? 1 : 0;
        }
    };
    if (pPai.isValid() || FiColunaGrupo < 0) {
        LConta(pPai);
    } else {
        for (int LiGrupo = 0; LiGrupo < Grupos(); ++LiGrupo)
            LConta(index(LiGrupo, 0));
    }
    // Zero is tested first so that an empty group reads unchecked, although 0 of 0 would also pass
    // for all. With 3 rows, 1 selected gives partially checked and 3 give checked.
    if (LiMarcadas == 0)
        return Qt::Unchecked;
    return LiMarcadas == LiTotal ? Qt::Checked : Qt::PartiallyChecked;
}

void TkvModeloGrade::Marca(const QModelIndex &pIndice, bool pbMarcado)
{
    if (!FpSelecao)
        return;
    // The ranges below name column 0 alone; the Rows flag widens them to whole rows, which
    // isRowSelected needs to answer true.
    const auto LeModo = (pbMarcado ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                        | QItemSelectionModel::Rows;
    QItemSelection LSelecao;
    auto LFaixa = [&](const QModelIndex &pPai) {
        // An empty parent adds no range, as its last row would be -1.
        if (LinhasDeDados(pPai) > 0)
            LSelecao.select(index(0, 0, pPai), index(LinhasDeDados(pPai) - 1, 0, pPai));
    };
    // An invalid index stands for all data rows, a group row for the rows beneath it, and any
    // other index for its own row.
    if (!pIndice.isValid()) {
        if (FiColunaGrupo < 0)
            LFaixa(QModelIndex());
        for (int LiGrupo = 0; LiGrupo < Grupos(); ++LiGrupo)
            LFaixa(index(LiGrupo, 0));
    } else if (LinhaDeGrupo(pIndice)) {
        LFaixa(pIndice.siblingAtColumn(0));
    } else {
        LSelecao.select(pIndice.siblingAtColumn(0), pIndice.siblingAtColumn(0));
    }
    // Everything goes in one call, so marking many rows does not send a selection change for each
    // of them.
    FpSelecao->select(LSelecao, LeModo);
}

QVariant TkvModeloGrade::data(const QModelIndex &pIndice, int piPapel) const
{
    if (piPapel == Qt::CheckStateRole) {
        if (!FpSelecao || pIndice.column() != FiColunaMarcacao)
            return QVariant();
        if (LinhaDeRodape(pIndice))
            return QVariant();
        return LinhaDeGrupo(pIndice) ? EstadoMarcacao(pIndice.siblingAtColumn(0))
                                     : (FpSelecao->isRowSelected(pIndice.row(), pIndice.parent()) ? Qt::Checked : Qt::Unchecked);
    }
    // Footers and group rows must be answered before LinhaDataSet, which gives -1 for both and
    // would leave them blank.
    if (LinhaDeRodape(pIndice))
        return DadoRodape(pIndice, piPapel);
    if (LinhaDeGrupo(pIndice)) {
        if (pIndice.column() == 0 && piPapel == Qt::DisplayRole)
            return FaGrupos[size_t(pIndice.row())].sTexto;
        return QVariant();
    }
    const int LiLinha = LinhaDataSet(pIndice);
    if (LiLinha < 0)
        return QVariant();
    // The colour and bold callbacks receive the dataset row, not the grid row. An invalid colour
    // falls through to the source model's answer.
    if (piPapel == Qt::ForegroundRole && FpCorTexto) {
        const QColor LCor = FpCorTexto(LiLinha);
        if (LCor.isValid())
            return LCor;
    }
    if (piPapel == Qt::BackgroundRole && FpCorFundo) {
        const QColor LCor = FpCorFundo(LiLinha);
        if (LCor.isValid())
            return LCor;
    }
    if (piPapel == Qt::FontRole && FpNegrito && FpNegrito(LiLinha)) {
        QFont LFonte;
        LFonte.setBold(true);
        return LFonte;
    }
    if (piPapel == CiPapelValor)
        return FpDataSet ? FpDataSet->ValorCelula(LiLinha, pIndice.column()) : QVariant();
    if (piPapel == Qt::DisplayRole && FpDataSet) {
        const TkvTipoCampo LeTipo = FpDataSet->Field(pIndice.column()).DataType();
        const QString LsMascara = Mascara(pIndice.column());
        // Decimal and float columns are always formatted, but integers only with a mask, so codes
        // such as 12345 do not gain a thousands separator.
        if (LeTipo == ftFloat || LeTipo == ftDecimal || (LeTipo == ftInteger && !LsMascara.isEmpty()))
            return kvTextoNumero(FpDataSet->TextoCelula(LiLinha, pIndice.column()), LsMascara);
    }
    return FpFonte->data(FpFonte->index(LiLinha, pIndice.column()), piPapel);
}

void TkvModeloGrade::SetMascara(int piColuna, const QString &psMascara)
{
    if (piColuna < 0)
        return;
    // The list grows as needed, so a mask can be set for a column the dataset does not have at the
    // moment; it is then stored without a repaint.
    while (FaMascaras.size() <= piColuna)
        FaMascaras.append(QString());
    FaMascaras[piColuna] = psMascara;
    if (piColuna < Colunas() && rowCount() > 0)
        emit dataChanged(index(0, piColuna), index(rowCount() - 1, piColuna));
}

QString kvFormataNumero(double pdValor, const QString &psMascara)
{
    if (psMascara == CkvMascaraBytes)
        return kvTamanhoBytes::Formata(pdValor);
    // Sections "positive;negative;zero": a negative section writes its own sign (its text
    // before the digits) before the value without its sign; a zero section without a "0"
    // ("#") leaves zero blank.
    if (psMascara.contains(QLatin1Char(';'))) {
        // The sections hold no ";" of their own, so each recursive call below takes the
        // single-mask path and the recursion ends there.
        const QStringList LaSecoes = psMascara.split(QLatin1Char(';'));
        if (LaSecoes.size() > 2 && pdValor == 0) {
            const QString &LsZero = LaSecoes[2];
            if (LsZero.contains(QLatin1Char('0')))
                return kvFormataNumero(0, LsZero);
            // Without a "0" only the literal characters of the section remain: "#" gives an empty
            // text and "-" gives a dash.
            QString LsTexto;
            for (const QChar LcLetra : LsZero)
                if (!QStringLiteral("#,.").contains(LcLetra))
                    LsTexto += LcLetra;
            return LsTexto;
        }
        // With "0.00;(0.00)", -12.5 takes "(" as the prefix and formats 12.5 with "0.00)", giving
        // "(12,50)". An empty negative section falls back to the first one, where the number keeps
        // its own minus sign.
        if (pdValor < 0 && !LaSecoes[1].isEmpty()) {
            const QString &LsNegativo = LaSecoes[1];
            qsizetype LiInicio = 0;
            while (LiInicio < LsNegativo.size() && !QStringLiteral("#0,.").contains(LsNegativo.at(LiInicio)))
                ++LiInicio;
            return LsNegativo.left(LiInicio) + kvFormataNumero(-pdValor, LsNegativo.mid(LiInicio));
        }
        return kvFormataNumero(pdValor, LaSecoes[0]);
    }
    // The decimals the mask asks for, rounded; thousands when it has a ","; what follows the
    // digits (" %") is written after the number.
    qsizetype LiFim = psMascara.size();
    // The scan runs from the end, so "0.00 %" splits into "0.00" and " %", and 12.5 becomes "12,50
    // %". The value is not multiplied by 100.
    while (LiFim > 0 && !QStringLiteral("#0,.").contains(psMascara.at(LiFim - 1)))
        --LiFim;
    const QString LsNumero = psMascara.left(LiFim);
    const qsizetype LiPonto = LsNumero.indexOf(QLatin1Char('.'));
    // The decimals are the characters after the point: in "#,##0.00" the point is at 5 and the
    // size is 8, so 8 - 5 - 1 = 2.
    const int LiCasas = LiPonto < 0 ? 0 : int(LsNumero.size() - LiPonto - 1);
    // The Brazilian format is fixed here and does not follow the regional configuration: 1234.5
    // gives "1.234,50" with "#,##0.00" and "1234,50" with "0.00".
    QLocale LLocal(QLocale::Portuguese, QLocale::Brazil);
    if (!LsNumero.contains(QLatin1Char(',')))
        LLocal.setNumberOptions(QLocale::OmitGroupSeparator);
    return LLocal.toString(pdValor, 'f', LiCasas) + psMascara.mid(LiFim);
}

QString kvTextoNumero(const QString &psTexto, const QString &psMascara)
{
    if (psTexto.isEmpty())
        return psTexto;
    const TkvConfiguracaoRegional LRegional = TkvConfiguracaoRegional::Atual();
    if (!psMascara.isEmpty()) {
        bool LbOk = false;
        const double LdValor = QString(psTexto).replace(LRegional.FsSeparadorDecimal, QStringLiteral(".")).toDouble(&LbOk);
        return LbOk ? kvFormataNumero(LdValor, psMascara) : psTexto;
    }
    // The text as the dataset gives it ("-9800,50"), its whole part grouped by thousands.
    const qsizetype LiDecimal = psTexto.indexOf(LRegional.FsSeparadorDecimal);
    const qsizetype LiFimInteiro = LiDecimal < 0 ? psTexto.size() : LiDecimal;
    const qsizetype LiInicio = psTexto.startsWith(QLatin1Char('-')) ? 1 : 0;
    QString LsResultado = psTexto;
    // Inserting from right to left keeps the positions still to come valid. In "-9800,50" the
    // whole part ends at 5, so one separator goes in at 2, as in "-9.800,50"; in "-980" the
    // position is 1, not above LiInicio, so none lands right after the sign.
    for (qsizetype LiPos = LiFimInteiro - 3; LiPos > LiInicio; LiPos -= 3)
        LsResultado.insert(LiPos, LRegional.FsSeparadorMilhar);
    return LsResultado;
}

bool TkvModeloGrade::setData(const QModelIndex &pIndice, const QVariant &pvValor, int piPapel)
{
    if (piPapel == Qt::CheckStateRole) {
        if (!FpSelecao || pIndice.column() != FiColunaMarcacao || LinhaDeRodape(pIndice))
            return false;
        // Only a full check selects; any other state clears the rows.
        Marca(pIndice, pvValor.toInt() == Qt::Checked);
        return true;
    }
    const int LiLinha = LinhaDataSet(pIndice);
    if (!FbEditavel || piPapel != Qt::EditRole || LiLinha < 0 || !FpDataSet)
        return false;
    // In browse the dataset moves to the row and enters edit. While a record is already being
    // edited, only that record accepts values: moving away would post it. This method does not
    // post, so further cells of the row can follow.
    if (FpDataSet->State() == dsBrowse) {
        FpDataSet->SetRecNo(LiLinha + 1);
        FpDataSet->Edit();
    } else if (FpDataSet->RecNo() != LiLinha + 1) {
        return false;
    }
    try {
        FpDataSet->Field(pIndice.column()).SetValue(pvValor);
    } catch (const std::exception &) {
        return false;    // a text that is no value of the column: the cell keeps its value
    }
    emit dataChanged(pIndice, pIndice);
    return true;
}

Qt::ItemFlags TkvModeloGrade::flags(const QModelIndex &pIndice) const
{
    if (!pIndice.isValid())
        return Qt::NoItemFlags;
    // A group footer is no record: it cannot be selected or edited.
    if (LinhaDeRodape(pIndice))
        return Qt::ItemIsEnabled;
    Qt::ItemFlags LeFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (FbEditavel && !LinhaDeGrupo(pIndice))
        LeFlags |= Qt::ItemIsEditable;
    // Footers have returned above, so check boxes are offered on data and group rows alone.
    if (FpSelecao && pIndice.column() == FiColunaMarcacao)
        LeFlags |= Qt::ItemIsUserCheckable;
    return LeFlags;
}

void TkvModeloGrade::SetTitulo(int piColuna, const QString &psTitulo)
{
    while (FaTitulos.size() <= piColuna)
        FaTitulos.append(QString());
    FaTitulos[piColuna] = psTitulo;
    emit headerDataChanged(Qt::Horizontal, piColuna, piColuna);
}

void TkvModeloGrade::SetColunaProcura(int piColuna)
{
    FiColunaProcura = piColuna;
    // All sections are refreshed because the mark leaves one column and appears on another.
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
}

QVariant TkvModeloGrade::headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel) const
{
    if (piPapel == Qt::CheckStateRole)
        return FpSelecao && peOrientacao == Qt::Horizontal && piSecao == FiColunaMarcacao ? QVariant(EstadoMarcacao())
                                                                                          : QVariant();
    if (piPapel == CkvPapelColunaFiltrada)
        return peOrientacao == Qt::Horizontal && ColunaFiltrada(piSecao);
    if (piPapel == Qt::ToolTipRole && peOrientacao == Qt::Horizontal && ColunaFiltrada(piSecao))
        return QStringLiteral("Coluna filtrada: clique no funil para mudar ou limpar o filtro");
    if (piPapel == Qt::DecorationRole && peOrientacao == Qt::Horizontal && piSecao == FiColunaProcura)
        return QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView);
    // Titles may be fewer than the columns, so the size is tested first; a missing or empty title
    // falls through to the source model's caption.
    if (piPapel == Qt::DisplayRole && peOrientacao == Qt::Horizontal && piSecao < FaTitulos.size()
        && !FaTitulos.at(piSecao).isEmpty())
        return FaTitulos.at(piSecao);
    return FpFonte->headerData(piSecao, peOrientacao, piPapel);
}
