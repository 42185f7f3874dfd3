#pragma once

#include <QWidget>

class QTabBar;
class QTableWidget;
class QTableWidgetItem;
class TkvPlanilhaCalculo;

// A workbook shown as a spreadsheet: its sheets as tabs under the grid, column letters and row
// numbers, each value as its number format shows it. Read only, or editable: a value typed in
// a cell is written into the workbook, recalculated, shown and signalled (Alterada); when
// that fails the message is shown and the workbook stays as it was. The workbook belongs to
// the caller.
class TkvPlanilhaVisual : public QWidget {
    Q_OBJECT
public:
    explicit TkvPlanilhaVisual(QWidget *poPai = nullptr);

    // Shows a workbook (null: none) on its active sheet.
    void Define(TkvPlanilhaCalculo *ppCalculo);
    // Shows the workbook's values again (after it was written elsewhere), on the same sheet.
    void Atualiza();
    void SetSomenteLeitura(bool pbSomenteLeitura);
    bool SomenteLeitura() const { return FbSomenteLeitura; }

    QString AbaAtual() const;
    QTabBar *Abas() const { return FpAbas; }
    QTableWidget *Grade() const { return FpGrade; }
    // The value typed into a cell: a number in Brazilian or plain notation, a time "08:00", a
    // date "31/01/2024", else the text; nothing empties the cell.
    static QVariant ValorDigitado(const QString &psTexto);

signals:
    // A typed value was written and the workbook recalculated.
    void Alterada();

private:
    void MostraAba();
    void Editada(QTableWidgetItem *ppItem);

    TkvPlanilhaCalculo *FpCalculo = nullptr;
    QTableWidget *FpGrade;
    QTabBar *FpAbas;
    bool FbSomenteLeitura = true;
    bool FbMostrando = false;
};
