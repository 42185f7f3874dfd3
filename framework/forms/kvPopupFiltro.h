#pragma once

#include <QFrame>
#include <QSet>
#include <functional>
#include <vector>

#include "kvFiltroGrade.h"

class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TkvModeloGrade;

// The spreadsheet-style filter of one grid column: first the column's values with check
// boxes ("(Todos)" on top, a search box above them; dates as a tree of years, months and
// days), and for number columns a range. Values come from the rows that the other columns'
// filters keep.
class TkvPopupFiltro : public QFrame {
    Q_OBJECT
public:
    TkvPopupFiltro(TkvModeloGrade *poModelo, int piColuna, QWidget *pPai);

    // The filter as the popup stands now; the range fields must hold numbers (or nothing).
    bool Filtro(TkvFiltroColuna &pFiltro) const;
    QTreeWidget *Valores() const { return lvValores; }
    // Item of a value by its key (for dates: yyyy-MM-dd), null when not listed.
    QTreeWidgetItem *ItemDoValor(const QString &psChave) const;

signals:
    void Aplicado(const TkvFiltroColuna &pFiltro);

private:
    struct TValor {
        QString sChave;
        QString sTexto;
    };
    void PreencheValores();
    // Lists the values whose text holds psProcura (all for an empty one).
    void MontaLista(const QString &psProcura);
    void ItemMudou(QTreeWidgetItem *poItem);
    // Keeps the tick of a listed value, for the values a later search hides.
    void Guarda(QTreeWidgetItem *poFolha);
    void AtualizaTodos();
    void Aplica();
    void Folhas(QTreeWidgetItem *poItem, const std::function<void(QTreeWidgetItem *)> &pFaz) const;

    TkvModeloGrade *FpModelo;
    int FiColuna;
    bool FbNumero;
    bool FbData;
    QTabWidget *tabFiltro;
    QLineEdit *edProcuraValor;
    QTreeWidget *lvValores;
    QTreeWidgetItem *FpTodos = nullptr;
    std::vector<TValor> FaValores;    // the column's distinct values, in the list's order
    QSet<QString> FaDesmarcados;    // keys unticked
    QLineEdit *edFaixaDe = nullptr;
    QLineEdit *edFaixaAte = nullptr;
    QLabel *lbErro;
    bool FbAjustando = false;
};
