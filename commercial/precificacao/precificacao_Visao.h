#pragma once

#include "FORMPrimario.h"

#include <QPointer>

class QTabWidget;
class QTreeWidget;
class TdmGXR_Precificacao;

// The pricing sheet's view, docked in the screen that shows the sheet: the tab "Cálculo" with
// the tree of cells (index, composition, total).
class TFGXR_Precificacao : public T__FormPrimario {
    Q_OBJECT
public:
    explicit TFGXR_Precificacao(QObject *poDono);

    QTabWidget *pgPrincipal;
    QTreeWidget *tlCelulas;

    // The tree again from the module's cells, wholly expanded.
    void PreencheCelulas();
    // Totals pulled from the attached workbook (sheets of formula kind 47); nothing for the others.
    void AtualizaPlanilhaExcel();
    // A total as the tree shows it: "1.234,50", "-3,00", empty for zero or none.
    static QString TextoTotal(const QVariant &pvTotal);

private:
    QPointer<TdmGXR_Precificacao> FoModulo;
};
