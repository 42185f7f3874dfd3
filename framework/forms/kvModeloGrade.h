#pragma once

#include <QAbstractItemModel>
#include <QPointer>
#include <vector>

class QItemSelectionModel;
class TkvDataSetModel;
class TkvOracleDataSet;

// The rows of a dataset as a grid shows them: in the dataset's order, sorted by a column,
// or grouped by one (a group row per value, its rows beneath). Only row numbers are kept;
// cells come from the dataset model when asked. Editing a cell edits the dataset's row.
class TkvModeloGrade : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TkvModeloGrade(TkvOracleDataSet *poDataSet, QObject *pPai = nullptr);

    TkvOracleDataSet *DataSet() const { return FpDataSet; }
    // -1: no grouping.
    int ColunaAgrupada() const { return FiColunaGrupo; }
    void Agrupa(int piColuna);
    void SetEditavel(bool pb) { FbEditavel = pb; }
    bool Editavel() const { return FbEditavel; }
    // Header captions by column (an empty one keeps the field name).
    void SetTitulo(int piColuna, const QString &psTitulo);
    // The incremental-search column, marked in its header.
    void SetColunaProcura(int piColuna);
    // Row of the dataset (0-based) behind an index, -1 for a group row.
    int LinhaDataSet(const QModelIndex &pIndice) const;
    QModelIndex IndiceDaLinha(int piLinhaDataSet, int piColuna = 0) const;
    bool LinhaDeGrupo(const QModelIndex &pIndice) const;
    int Colunas() const;
    int Grupos() const { return int(FaGrupos.size()); }
    // Selection check boxes in column piColuna while poSelecao is set: they show and set the
    // view's selection (a group row's box covers its rows).
    void DefineMarcacao(QItemSelectionModel *poSelecao, int piColuna);
    int ColunaMarcacao() const { return FpSelecao ? FiColunaMarcacao : -1; }
    // Of the rows under pPai (all data rows for the root): checked when all are selected.
    Qt::CheckState EstadoMarcacao(const QModelIndex &pPai = QModelIndex()) const;
    void Marca(const QModelIndex &pIndice, bool pbMarcado);

    QModelIndex index(int piLinha, int piColuna, const QModelIndex &pPai = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &pIndice) const override;
    int rowCount(const QModelIndex &pPai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pPai = QModelIndex()) const override;
    QVariant data(const QModelIndex &pIndice, int piPapel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &pIndice, const QVariant &pvValor, int piPapel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &pIndice) const override;
    QVariant headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel = Qt::DisplayRole) const override;
    void sort(int piColuna, Qt::SortOrder peOrdem = Qt::AscendingOrder) override;

private:
    struct TGrupo {
        QVariant vValor;
        QString sTexto;
        std::vector<int> aLinhas;
    };
    void Reconstroi();
    QVariant ValorOrdenacao(int piLinha, int piColuna) const;

    QPointer<TkvOracleDataSet> FpDataSet;
    TkvDataSetModel *FpFonte;
    std::vector<int> FaOrdem;
    std::vector<TGrupo> FaGrupos;
    std::vector<int> FaGrupoDaLinha;    // group of each position in FaOrdem, when grouped
    int FiColunaGrupo = -1;
    int FiColunaOrdem = -1;
    Qt::SortOrder FeOrdem = Qt::AscendingOrder;
    bool FbEditavel = false;
    int FiColunaProcura = -1;
    QStringList FaTitulos;
    QPointer<QItemSelectionModel> FpSelecao;
    int FiColunaMarcacao = 0;
};
