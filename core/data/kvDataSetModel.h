#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class TkvOracleDataSet;

// Rows and fields of a dataset for a grid. Cells are read from the dataset's rows only when
// the view asks (display text as the exports write it, edit role the typed value); the
// model follows inserts, deletes and edits, and reloads when the dataset reopens or its
// controls are enabled again.
class TkvDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TkvDataSetModel(TkvOracleDataSet *pDataSet, QObject *pPai = nullptr);

    TkvOracleDataSet *DataSet() const { return FpDataSet; }

    int rowCount(const QModelIndex &pPai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pPai = QModelIndex()) const override;
    QVariant data(const QModelIndex &pIndice, int piPapel = Qt::DisplayRole) const override;
    QVariant headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel = Qt::DisplayRole) const override;

private:
    void Recarrega();

    QPointer<TkvOracleDataSet> FpDataSet;
    int FiLinhas = 0;
    int FiColunas = 0;
};
