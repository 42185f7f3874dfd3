#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>
#include <QVector>

#include <functional>

class TkvOracleDataSet;

// A column of a data tree: the field it shows and its caption; a field of 1/0 values may show
// as a check box, a picture index as the picture that pfIcone gives.
struct TkvColunaArvore {
    QString sCampo;
    QString sTitulo;
    int iLargura = 80;
    bool bCheck = false;
    bool bIcone = false;
};

// The rows of a dataset as a tree: each row under the row whose key field holds its parent
// field's value, the rows whose parent is the root value (or missing) at the top; rows keep
// the dataset's order among their siblings. Bound to one dataset at a time.
class TkvArvoreDados : public QAbstractItemModel {
    Q_OBJECT
public:
    TkvArvoreDados(const QString &psChave, const QString &psPai, const QVariant &pvRaiz,
                   const QList<TkvColunaArvore> &paColunas, QObject *poPai = nullptr);

    void SetDataSet(TkvOracleDataSet *poDataSet);
    TkvOracleDataSet *DataSet() const { return FpDataSet; }
    void SetIcones(std::function<QIcon(int)> pfIcone) { FpIcone = std::move(pfIcone); }
    // The dataset row of an index and the index of a dataset row (column 0).
    int LinhaDataSet(const QModelIndex &pIndice) const;
    QModelIndex IndiceDaLinha(int piLinha) const;
    const QList<TkvColunaArvore> &Colunas() const { return FaColunas; }

    QModelIndex index(int piLinha, int piColuna, const QModelIndex &pPai = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &pIndice) const override;
    int rowCount(const QModelIndex &pPai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pPai = QModelIndex()) const override;
    QVariant data(const QModelIndex &pIndice, int piPapel = Qt::DisplayRole) const override;
    QVariant headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel = Qt::DisplayRole) const override;

private:
    void Refaz();

    QString FsChave, FsPai;
    QVariant FvRaiz;
    QList<TkvColunaArvore> FaColunas;
    QPointer<TkvOracleDataSet> FpDataSet;
    std::function<QIcon(int)> FpIcone;
    // By dataset row (the last entry: the invisible root, -1): its parent row and children.
    QVector<int> FaPai;
    QVector<QVector<int>> FaFilhos;
    QVector<int> FaPosicao;    // place among its siblings
    QVector<int> FaCampos;     // dataset field of each column
};
