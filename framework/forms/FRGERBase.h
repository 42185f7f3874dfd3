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

protected:
    // The file the export writes to; empty to give up. Asks with a file dialog.
    virtual QString ArquivoExportacao();

private:
    TkvModeloPivo *FpModelo;
    QStandardItemModel *FpDetalhe;
    std::unique_ptr<TkvDialogoArquivo> FpDialogo;
};
