/*
 * Feeds a Qt table view from a dataset without copying any cell. The model caches just the row and
 * column counts; display text and typed values are fetched from the dataset when the view asks.
 * Dataset signals drive the rest: a full reload takes both counts afresh, while single inserts and
 * removals adjust the cached row count by one. Because the bounds checks use these cached counts,
 * they must change in step with what the view has been told.
 */
#include "kvDataSetModel.h"

#include "kvOracleDataSet.h"

TkvDataSetModel::TkvDataSetModel(TkvOracleDataSet *pDataSet, QObject *pPai)
    : QAbstractTableModel(pPai), FpDataSet(pDataSet)
{
    connect(pDataSet, &TkvOracleDataSet::DadosMudaram, this, &TkvDataSetModel::Recarrega);
    // The count has to change between the begin and end calls, since Qt views may read rowCount()
    // as soon as the insertion is announced as finished.
    connect(pDataSet, &TkvOracleDataSet::LinhaInserida, this, [this](int piLinha) {
        beginInsertRows(QModelIndex(), piLinha, piLinha);
        ++FiLinhas;
        endInsertRows();
    });
    connect(pDataSet, &TkvOracleDataSet::LinhaRemovida, this, [this](int piLinha) {
        beginRemoveRows(QModelIndex(), piLinha, piLinha);
        --FiLinhas;
        endRemoveRows();
    });
    // With no columns the last index would be column -1, so nothing is emitted.
    connect(pDataSet, &TkvOracleDataSet::LinhaMudou, this, [this](int piLinha) {
        if (piLinha >= 0 && piLinha < FiLinhas && FiColunas > 0)
            emit dataChanged(index(piLinha, 0), index(piLinha, FiColunas - 1));
    });
    // QPointer is already null when destroyed() is emitted, so this reload empties the grid
    // instead of reading a dead dataset.
    connect(pDataSet, &QObject::destroyed, this, &TkvDataSetModel::Recarrega);
    Recarrega();
}

void TkvDataSetModel::Recarrega()
{
    beginResetModel();
    const bool LbAberto = FpDataSet && FpDataSet->Active();
    FiLinhas = LbAberto ? FpDataSet->RecordCount() : 0;
    FiColunas = LbAberto ? FpDataSet->FieldCount() : 0;
    endResetModel();
}

int TkvDataSetModel::rowCount(const QModelIndex &pPai) const { return pPai.isValid() ? 0 : FiLinhas; }

int TkvDataSetModel::columnCount(const QModelIndex &pPai) const { return pPai.isValid() ? 0 : FiColunas; }

QVariant TkvDataSetModel::data(const QModelIndex &pIndice, int piPapel) const
{
    if (!FpDataSet || !pIndice.isValid() || pIndice.row() >= FiLinhas || pIndice.column() >= FiColunas)
        return QVariant();
    switch (piPapel) {
    case Qt::DisplayRole:
        return FpDataSet->TextoCelula(pIndice.row(), pIndice.column());
    case Qt::EditRole:
        return FpDataSet->ValorCelula(pIndice.row(), pIndice.column());
    case Qt::TextAlignmentRole: {
        const TkvTipoCampo LeTipo = FpDataSet->Field(pIndice.column()).DataType();
        if (LeTipo == ftInteger || LeTipo == ftFloat || LeTipo == ftDecimal)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return QVariant();
    }
}

QVariant TkvDataSetModel::headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel) const
{
    if (piPapel != Qt::DisplayRole)
        return QVariant();
    // Testing the cached count first keeps Field() from being called on a closed dataset.
    if (peOrientacao == Qt::Horizontal)
        return FpDataSet && piSecao < FiColunas ? QVariant(FpDataSet->Field(piSecao).FieldName()) : QVariant();
    // Sections count from 0, so the first row is labelled 1.
    return piSecao + 1;
}
