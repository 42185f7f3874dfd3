#pragma once

#include "FORMBaseSemPesquisa.h"
#include "kvModeloPivo.h"

#include <memory>

class QLabel;
class QTableView;
class QStandardItemModel;
class TkvDialogoArquivo;

// The base of the pivot-grid management reports: the module's rows crossed in a pivot grid
// (DBPivotGrid), with "Detalhar" listing the rows behind the focused cell in the drill-down
// table below it and "Exportar" writing the grid to a ";"-separated file. A descendant only
// declares its fields (DefineCampos); the grid is built whenever the module's list is read.
class T_FRGER_Base : public T_FormSemPesquisa {
    Q_OBJECT
public:
    explicit T_FRGER_Base(QObject *poDono);
    ~T_FRGER_Base() override;

    QTableView *DBPivotGrid;
    QTableView *tvDetalhe;
    QLabel *lbCampos;
    QAction *acDetalhar;
    QAction *acExportar;

    TkvModeloPivo *Modelo() const { return FpModelo; }
    void DefineCampos(const QList<TkvCampoPivo> &paCampos);
    // Builds the grid from the module's list as it is now.
    void Monta();
    // Fills the drill-down table with the rows behind the focused cell.
    void Detalha();
    // Writes the grid (headers and cells as shown) to psArquivo; throws when it cannot.
    void Exporta(const QString &psArquivo) const;
    // The drill-down's action (a double-click on a row of it): takes the kind of entry and its
    // id from the focused drill-down row (fields CONSTIPO and IDLANC of the module's rows) into
    // FiconsTipo and FiIDLanc, then opens that kind's record sheet (TGXRFichaLancamento).
    virtual void PreparaDetalhe();

protected:
    int FiconsTipo = 0;
    int FiIDLanc = 0;

    // The file the export writes to; empty to give up. Asks with a file dialog.
    virtual QString ArquivoExportacao();

private:
    TkvModeloPivo *FpModelo;
    QStandardItemModel *FpDetalhe;
    // The module's rows behind the drill-down's rows.
    QList<int> FaLinhasDetalhe;
    std::unique_ptr<TkvDialogoArquivo> FpDialogo;
};
