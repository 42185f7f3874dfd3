#pragma once

#include "FORMPrimario.h"

#include <QPointer>
#include <memory>

class QAction;
class QLabel;
class QTabWidget;
class QToolButton;
class QTreeView;
class TkvArvoreDados;
class TkvGridDBTableView;
struct TkvColunaGrade;
class TkvModeloCelulas;
class TkvPlanilhaCalculo;
class TkvPlanilhaVisual;
class TdmGXR_Precificacao;

// The pricing sheet's view, docked in the screen that shows the sheet: the tab "Cálculo" with
// the tree of cells (index, composition, total; the formula as a line under each cell on
// demand), the attached workbook of a sheet of formula kind 47, the staffing rows and the
// equipment when the sheet's model allows them.
class TFGXR_Precificacao : public T__FormPrimario {
    Q_OBJECT
public:
    explicit TFGXR_Precificacao(QObject *poDono);
    ~TFGXR_Precificacao() override;

    QTabWidget *lgPrecificacao;
    QWidget *tabCalculo, *tabPlanilha, *tabQuadro, *tabEquipamento;
    QTreeView *tlCelulas;
    TkvPlanilhaVisual *ssPlanilhaProposta;
    TkvGridDBTableView *grQuadro, *grEqpto;
    QLabel *lbContador;
    QToolButton *btnAlterar, *btnAtualizar, *btnFormulas, *btnForcarTotal, *btnAjustarModelo;
    QAction *actEditarCelula, *actMostrarFormulas, *actForcarTotal, *actAjustarModelo;
    // Staffing and equipment actions; each carries its action kind in its "tag" property.
    QAction *actQuadroIncluir, *actQuadroAlterar, *actQuadroExcluir, *actQuadroConsultar;
    QAction *actEqptoIncluir, *actEqptoAlterar, *actEqptoExcluir, *actEqptoConsultar;

    TkvModeloCelulas *Modelo() const { return FpModelo; }
    bool MostraFormulas() const;

    // Tabs and actions as the sheet allows them, the attached workbook loaded, and the totals
    // of its kind-12 cells pulled from it. Run after every open or refresh of the sheet.
    void AtualizaPlanilhaExcel();
    // Tabs shown and actions enabled by the sheet's flags and whether it may be edited.
    void AtualizaControles();
    // The tree's current cell follows the cells' current row (after a refresh).
    void SincronizaCelula();
    // The columns of a grid as listed: captions, masks and widths, in that order from the left.
    static void DefineColunas(TkvGridDBTableView *poGrade, const QList<TkvColunaGrade> &paColunas);
    // A total as the tree shows it: "1.234,50", "-3,00", empty for zero or none.
    static QString TextoTotal(const QVariant &pvTotal);

protected:
    bool eventFilter(QObject *poObjeto, QEvent *poEvento) override;

private:
    void CarregaPlanilha();
    void PuxaTotais();
    QWidget *NovaGrade(TkvGridDBTableView *&poGrade, const char *psNome, const QList<QAction *> &paAcoes);

    QPointer<TdmGXR_Precificacao> FoModulo;
    TkvArvoreDados *FpArvore;
    TkvModeloCelulas *FpModelo;
    std::unique_ptr<TkvPlanilhaCalculo> FpPlanilha;
};
