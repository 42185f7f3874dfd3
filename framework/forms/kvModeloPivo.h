#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVarLengthArray>

class TkvOracleDataSet;

// One field of a pivot report: the dataset's field, its caption and where it goes.
struct TkvCampoPivo {
    enum TArea { Linha, Coluna, Dado };
    QString sCampo;
    QString sTitulo;
    TArea eArea;
};

// A cross table over a dataset's rows: one row per value of the row field, one column per
// (value of the column field, data field), both in order of first appearance sorted by text.
// A cell keeps only the dataset rows that fall in it and shows, when asked, their data
// values: numbers summed, texts joined with "; ". No totals.
class TkvModeloPivo : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TkvModeloPivo(QObject *poDono = nullptr);

    void DefineCampos(const QList<TkvCampoPivo> &paCampos);
    const QList<TkvCampoPivo> &Campos() const { return FaCampos; }
    // Reads the dataset's rows again.
    void Monta(const TkvOracleDataSet *poDados);

    int rowCount(const QModelIndex &pPai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pPai = QModelIndex()) const override;
    QVariant data(const QModelIndex &pIndice, int piPapel = Qt::DisplayRole) const override;
    QVariant headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel = Qt::DisplayRole) const override;

    // The dataset rows of a cell, in dataset order.
    QList<int> LinhasDaCelula(const QModelIndex &pIndice) const;
    const TkvOracleDataSet *Dados() const { return FpDados; }

private:
    QList<int> Indices(TkvCampoPivo::TArea peArea) const;

    QList<TkvCampoPivo> FaCampos;
    const TkvOracleDataSet *FpDados = nullptr;
    QStringList FslLinhas;
    QStringList FslColunas;
    QList<int> FaCamposDado;   // dataset field index of each data field
    QHash<quint64, QVarLengthArray<int, 1>> FaCelulas;   // (row << 32 | column value) -> dataset rows
};
