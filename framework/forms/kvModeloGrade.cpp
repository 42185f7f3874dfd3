#include "kvModeloGrade.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QStyle>
#include <algorithm>

#include "kvDataSetModel.h"
#include "kvOracleDataSet.h"

namespace {

bool Menor(const QVariant &pvA, const QVariant &pvB)
{
    if (pvA.isNull() || pvB.isNull())
        return pvA.isNull() && !pvB.isNull();
    return QVariant::compare(pvA, pvB) == QPartialOrdering::Less;
}

}  // namespace

TkvModeloGrade::TkvModeloGrade(TkvOracleDataSet *poDataSet, QObject *pPai)
    : QAbstractItemModel(pPai)
    , FpDataSet(poDataSet)
    , FpFonte(new TkvDataSetModel(poDataSet, this))
{
    auto LRefaz = [this] {
        beginResetModel();
        Reconstroi();
        endResetModel();
    };
    connect(FpFonte, &QAbstractItemModel::modelReset, this, LRefaz);
    connect(FpFonte, &QAbstractItemModel::rowsInserted, this, LRefaz);
    connect(FpFonte, &QAbstractItemModel::rowsRemoved, this, LRefaz);
    connect(FpFonte, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &pInicio, const QModelIndex &pFim) {
                for (int LiLinha = pInicio.row(); LiLinha <= pFim.row(); ++LiLinha) {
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

void TkvModeloGrade::Reconstroi()
{
    const int LiLinhas = FpFonte->rowCount();
    FaOrdem.resize(size_t(LiLinhas));
    for (int LiLinha = 0; LiLinha < LiLinhas; ++LiLinha)
        FaOrdem[size_t(LiLinha)] = LiLinha;
    FaGrupos.clear();
    const int LiColunas = Colunas();
    if (FiColunaOrdem >= LiColunas)
        FiColunaOrdem = -1;
    if (FiColunaGrupo >= LiColunas)
        FiColunaGrupo = -1;
    if (FiColunaOrdem >= 0) {
        std::stable_sort(FaOrdem.begin(), FaOrdem.end(), [this](int piA, int piB) {
            const QVariant LvA = ValorOrdenacao(piA, FiColunaOrdem), LvB = ValorOrdenacao(piB, FiColunaOrdem);
            return FeOrdem == Qt::AscendingOrder ? Menor(LvA, LvB) : Menor(LvB, LvA);
        });
    }
    if (FiColunaGrupo < 0)
        return;
    std::stable_sort(FaOrdem.begin(), FaOrdem.end(), [this](int piA, int piB) {
        return Menor(ValorOrdenacao(piA, FiColunaGrupo), ValorOrdenacao(piB, FiColunaGrupo));
    });
    const QString LsTitulo = headerData(FiColunaGrupo, Qt::Horizontal).toString();
    for (int LiLinha : FaOrdem) {
        const QVariant LvValor = ValorOrdenacao(LiLinha, FiColunaGrupo);
        if (FaGrupos.empty() || FaGrupos.back().vValor != LvValor || FaGrupos.back().vValor.isNull() != LvValor.isNull())
            FaGrupos.push_back(TGrupo{LvValor, FpDataSet->TextoCelula(LiLinha, FiColunaGrupo), {}});
        FaGrupos.back().aLinhas.push_back(LiLinha);
    }
    for (TGrupo &LGrupo : FaGrupos)
        LGrupo.sTexto = QStringLiteral("%1: %2 (%3)").arg(LsTitulo, LGrupo.sTexto).arg(LGrupo.aLinhas.size());
}

void TkvModeloGrade::Agrupa(int piColuna)
{
    // Restoring a layout without grouping asks for what is already there: a reset here would
    // rebuild and relay out every row once more.
    if (piColuna == FiColunaGrupo)
        return;
    beginResetModel();
    FiColunaGrupo = piColuna;
    Reconstroi();
    endResetModel();
}

void TkvModeloGrade::sort(int piColuna, Qt::SortOrder peOrdem)
{
    beginResetModel();
    FiColunaOrdem = piColuna;
    FeOrdem = peOrdem;
    Reconstroi();
    endResetModel();
}

int TkvModeloGrade::LinhaDataSet(const QModelIndex &pIndice) const
{
    if (!pIndice.isValid())
        return -1;
    if (FiColunaGrupo < 0)
        return pIndice.row() < int(FaOrdem.size()) ? FaOrdem[size_t(pIndice.row())] : -1;
    const quintptr LiGrupo = pIndice.internalId();
    if (LiGrupo == 0)
        return -1;
    const TGrupo &LGrupo = FaGrupos[LiGrupo - 1];
    return pIndice.row() < int(LGrupo.aLinhas.size()) ? LGrupo.aLinhas[size_t(pIndice.row())] : -1;
}

bool TkvModeloGrade::LinhaDeGrupo(const QModelIndex &pIndice) const
{
    return FiColunaGrupo >= 0 && pIndice.isValid() && pIndice.internalId() == 0;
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
    if (!LinhaDeGrupo(pPai) || piLinha >= rowCount(pPai))
        return QModelIndex();
    return createIndex(piLinha, piColuna, quintptr(pPai.row() + 1));
}

QModelIndex TkvModeloGrade::parent(const QModelIndex &pIndice) const
{
    if (!pIndice.isValid() || FiColunaGrupo < 0 || pIndice.internalId() == 0)
        return QModelIndex();
    return createIndex(int(pIndice.internalId() - 1), 0, quintptr(0));
}

int TkvModeloGrade::rowCount(const QModelIndex &pPai) const
{
    if (!pPai.isValid())
        return FiColunaGrupo >= 0 ? int(FaGrupos.size()) : int(FaOrdem.size());
    if (LinhaDeGrupo(pPai) && pPai.column() == 0)
        return int(FaGrupos[size_t(pPai.row())].aLinhas.size());
    return 0;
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
            for (int LiGrupo = 0; LiGrupo < Grupos(); ++LiGrupo) {
                const QModelIndex LPai = index(LiGrupo, 0);
                if (rowCount(LPai) > 0)
                    emit dataChanged(index(0, 0, LPai), index(rowCount(LPai) - 1, LiUltima, LPai), {Qt::CheckStateRole});
            }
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
        for (int LiLinha = 0; LiLinha < rowCount(pGrupo); ++LiLinha) {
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
    if (LiMarcadas == 0)
        return Qt::Unchecked;
    return LiMarcadas == LiTotal ? Qt::Checked : Qt::PartiallyChecked;
}

void TkvModeloGrade::Marca(const QModelIndex &pIndice, bool pbMarcado)
{
    if (!FpSelecao)
        return;
    const auto LeModo = (pbMarcado ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                        | QItemSelectionModel::Rows;
    QItemSelection LSelecao;
    auto LFaixa = [&](const QModelIndex &pPai) {
        if (rowCount(pPai) > 0)
            LSelecao.select(index(0, 0, pPai), index(rowCount(pPai) - 1, 0, pPai));
    };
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
    FpSelecao->select(LSelecao, LeModo);
}

QVariant TkvModeloGrade::data(const QModelIndex &pIndice, int piPapel) const
{
    if (piPapel == Qt::CheckStateRole) {
        if (!FpSelecao || pIndice.column() != FiColunaMarcacao)
            return QVariant();
        return LinhaDeGrupo(pIndice) ? EstadoMarcacao(pIndice.siblingAtColumn(0))
                                     : (FpSelecao->isRowSelected(pIndice.row(), pIndice.parent()) ? Qt::Checked : Qt::Unchecked);
    }
    if (LinhaDeGrupo(pIndice)) {
        if (pIndice.column() == 0 && piPapel == Qt::DisplayRole)
            return FaGrupos[size_t(pIndice.row())].sTexto;
        return QVariant();
    }
    const int LiLinha = LinhaDataSet(pIndice);
    return LiLinha < 0 ? QVariant() : FpFonte->data(FpFonte->index(LiLinha, pIndice.column()), piPapel);
}

bool TkvModeloGrade::setData(const QModelIndex &pIndice, const QVariant &pvValor, int piPapel)
{
    if (piPapel == Qt::CheckStateRole) {
        if (!FpSelecao || pIndice.column() != FiColunaMarcacao)
            return false;
        Marca(pIndice, pvValor.toInt() == Qt::Checked);
        return true;
    }
    const int LiLinha = LinhaDataSet(pIndice);
    if (!FbEditavel || piPapel != Qt::EditRole || LiLinha < 0 || !FpDataSet)
        return false;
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
    Qt::ItemFlags LeFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (FbEditavel && !LinhaDeGrupo(pIndice))
        LeFlags |= Qt::ItemIsEditable;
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
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
}

QVariant TkvModeloGrade::headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel) const
{
    if (piPapel == Qt::CheckStateRole)
        return FpSelecao && peOrientacao == Qt::Horizontal && piSecao == FiColunaMarcacao ? QVariant(EstadoMarcacao())
                                                                                          : QVariant();
    if (piPapel == Qt::DecorationRole && peOrientacao == Qt::Horizontal && piSecao == FiColunaProcura)
        return QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView);
    if (piPapel == Qt::DisplayRole && peOrientacao == Qt::Horizontal && piSecao < FaTitulos.size()
        && !FaTitulos.at(piSecao).isEmpty())
        return FaTitulos.at(piSecao);
    return FpFonte->headerData(piSecao, peOrientacao, piPapel);
}
