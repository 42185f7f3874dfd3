#pragma once

#include <QColor>
#include <functional>

#include <QAbstractItemModel>
#include <QPointer>
#include <vector>

#include "kvFiltroGrade.h"
#include "kvRodapeGrade.h"

class QItemSelectionModel;

// A number's text as a grid cell shows it (see TkvModeloGrade::SetMascara); psTexto is the
// dataset's text of the value, with the regional decimal separator.
QString kvTextoNumero(const QString &psTexto, const QString &psMascara = QString());
// The mask of byte counts: "1023 bytes", "1,5 Kbytes", "2,0 Mbytes" (kvTamanhoBytes).
inline const QString CkvMascaraBytes = QStringLiteral("bytes");
// A value in a display mask ("#,##0.00", "0", CkvMascaraBytes).
QString kvFormataNumero(double pdValor, const QString &psMascara);
class TkvDataSetModel;
class TkvOracleDataSet;

// The rows of a dataset as a grid shows them: in the dataset's order, sorted by a column,
// or grouped by one (a group row per value, its rows beneath, and a footer row of the
// group's summaries when there are summaries), less the rows that the column filters or the
// find text leave out. Only row numbers are kept; cells come from the dataset model when
// asked. Editing a cell edits the dataset's row.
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
    // Display mask of a numeric column, as screen designs write it: "#,##0.00" (thousands
    // separated, two decimals), "0" (no separator, no decimals). Without a mask amounts
    // (decimal columns) show their thousands separated and the decimals they have, and whole
    // numbers (codes, keys) show plain.
    void SetMascara(int piColuna, const QString &psMascara);
    // Text colour of each data row, by its dataset row (an invalid colour keeps the view's).
    void SetCorTexto(std::function<QColor(int piLinhaDataSet)> pCor) { FpCorTexto = std::move(pCor); }
    // Background colour of each data row, the same way.
    void SetCorFundo(std::function<QColor(int piLinhaDataSet)> pCor) { FpCorFundo = std::move(pCor); }
    // Whether a data row is drawn in bold, by its dataset row.
    void SetNegrito(std::function<bool(int piLinhaDataSet)> pNegrito) { FpNegrito = std::move(pNegrito); }
    QString Mascara(int piColuna) const { return FaMascaras.value(piColuna); }
    // The incremental-search column, marked in its header.
    void SetColunaProcura(int piColuna);
    // Row of the dataset (0-based) behind an index, -1 for a group row or a group footer.
    int LinhaDataSet(const QModelIndex &pIndice) const;
    QModelIndex IndiceDaLinha(int piLinhaDataSet, int piColuna = 0) const;
    bool LinhaDeGrupo(const QModelIndex &pIndice) const;
    bool LinhaDeRodape(const QModelIndex &pIndice) const;
    int Colunas() const;
    int Grupos() const { return int(FaGrupos.size()); }
    // Data rows under pPai (all shown data rows for the root), footer rows left out.
    int LinhasDeDados(const QModelIndex &pPai = QModelIndex()) const;
    // Dataset rows as shown (grid order, groups one after another), filters applied.
    const std::vector<int> &LinhasVisiveis() const { return FaOrdem; }
    // Position (0-based) of a dataset row among the shown rows, -1 when it is not shown.
    int PosicaoVisivel(int piLinhaDataSet) const;

    // Column filters, kept by column while the dataset keeps its columns.
    void SetFiltroColuna(int piColuna, const TkvFiltroColuna &pFiltro);
    TkvFiltroColuna FiltroColuna(int piColuna) const;
    bool ColunaFiltrada(int piColuna) const;
    bool TemFiltros() const;
    void LimpaFiltros();
    // Key of a cell for the value filters: the day of a date, the text shown otherwise.
    QString ChaveFiltro(int piLinha, int piColuna) const;
    // Rows kept by every column filter but piColunaIgnorada's (the rows whose values a
    // column's filter list offers).
    std::vector<int> LinhasFiltradas(int piColunaIgnorada = -1) const;
    // Find text: rows where a cell of paColunas contains it stay (all rows of a group whose
    // value contains it); empty shows every row. The row being inserted or edited always
    // stays, whatever the filters and the find text say: leaving it would post it.
    void SetProcura(const QString &psTexto, const std::vector<int> &paColunas);
    const QString &TextoProcura() const { return FsProcura; }

    // Summaries of the group footers (the grid's footer summaries).
    void DefineResumos(const QList<TkvResumoGrade> &paResumos);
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
    // Asked of every row when the view lays out 100,000 of them: answered without an index.
    bool hasChildren(const QModelIndex &pPai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pPai = QModelIndex()) const override;
    // The cell's value as the dataset holds it (the bytes of a binary column).
    static constexpr int CiPapelValor = Qt::UserRole + 41;
    QVariant data(const QModelIndex &pIndice, int piPapel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &pIndice, const QVariant &pvValor, int piPapel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &pIndice) const override;
    QVariant headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel = Qt::DisplayRole) const override;
    void sort(int piColuna, Qt::SortOrder peOrdem = Qt::AscendingOrder) override;

private:
    std::function<QColor(int)> FpCorTexto;
    std::function<QColor(int)> FpCorFundo;
    std::function<bool(int)> FpNegrito;
    struct TGrupo {
        QVariant vValor;
        QString sTexto;
        std::vector<int> aLinhas;
        mutable QStringList aRodape;    // values by column, once asked
        mutable QStringList aTextos;    // the same with their format
    };
    void Reconstroi();
    void Refaz();
    void AplicaProcura();
    bool ContemProcura(int piLinha) const;
    // The dataset row in insert or edit, -1 in browse.
    int LinhaEmEdicao() const;
    bool TemRodapeGrupo() const { return FiColunaGrupo >= 0 && !FaResumos.isEmpty(); }
    QVariant ValorOrdenacao(int piLinha, int piColuna) const;
    QVariant DadoRodape(const QModelIndex &pIndice, int piPapel) const;

    QPointer<TkvOracleDataSet> FpDataSet;
    TkvDataSetModel *FpFonte;
    std::vector<int> FaOrdem;
    std::vector<TGrupo> FaGrupos;
    int FiColunaGrupo = -1;
    int FiColunaOrdem = -1;
    Qt::SortOrder FeOrdem = Qt::AscendingOrder;
    bool FbEditavel = false;
    int FiColunaProcura = -1;
    QStringList FaTitulos;
    QStringList FaMascaras;    // by column
    QPointer<QItemSelectionModel> FpSelecao;
    int FiColunaMarcacao = 0;
    std::vector<TkvFiltroColuna> FaFiltros;    // by column
    QString FsProcura;
    std::vector<int> FaColunasProcura;
    QList<TkvResumoGrade> FaResumos;
};
