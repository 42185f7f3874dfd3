#pragma once

#include "kvArvoreDados.h"

#include <QIdentityProxyModel>
#include <QStyledItemDelegate>

#include <functional>

class TkvOracleDataSet;

// The cells of a pricing sheet as the view's tree shows them, over a data tree of the cells:
// the total in Brazilian form with zero blank, the emphasis of each cell (41 italic, 42 bold on
// light grey, 43 bold white on grey one size larger) and, in the total column, the cells whose
// value the user types (kind 11) bold navy on near-white over any emphasis. Only there is the
// total edited in place; the typed value goes to the save handler.
class TkvModeloCelulas : public QIdentityProxyModel {
    Q_OBJECT
public:
    enum { ciIndice, ciComposicao, ciTotal, ciDestaque, ciFormula };
    // The dataset row and the value typed; false when the save was refused.
    using TGrava = std::function<bool(int piLinha, double pnTotal)>;

    TkvModeloCelulas(TkvArvoreDados *poArvore, QObject *poPai = nullptr);
    static QList<TkvColunaArvore> Colunas();

    void SetPodeEditar(std::function<bool()> pf) { FpPodeEditar = std::move(pf); }
    void SetGrava(TGrava pf) { FpGrava = std::move(pf); }
    // The formula as a line under each cell.
    bool MostraFormulas() const { return FbFormulas; }
    void SetMostraFormulas(bool pb);

    Qt::ItemFlags flags(const QModelIndex &pIndice) const override;
    QVariant data(const QModelIndex &pIndice, int piPapel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &pIndice, const QVariant &pvValor, int piPapel = Qt::EditRole) override;

    // A typed total: "1.234,56", "1234,56" or "1234.56"; false when it is no number.
    static bool LeTotal(const QString &psTexto, double &pnValor);

private:
    QVariant Campo(const QModelIndex &pIndice, int piColuna) const;

    TkvArvoreDados *FpArvore;
    std::function<bool()> FpPodeEditar;
    TGrava FpGrava;
    bool FbFormulas = false;
};

// Draws the formula line under each cell of the tree while the model shows formulas.
class TkvDelegadoCelulas : public QStyledItemDelegate {
    Q_OBJECT
public:
    TkvDelegadoCelulas(TkvModeloCelulas *poModelo, QObject *poPai = nullptr);
    void paint(QPainter *poPintor, const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const override;
    QSize sizeHint(const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const override;

private:
    TkvModeloCelulas *FpModelo;
};
