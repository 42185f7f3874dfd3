#pragma once

#include "FORMBaseSemPesquisa.h"
#include "kvPivoGrade.h"

class QLabel;
class QTableView;

// The base of the pivot-grid management reports: the module's rows crossed in a pivot grid
// (TkvPivoGrade) that is built whenever the module's list is read. A descendant only declares
// its fields (DefineCampos).
class T_FRGER_Base : public T_FormSemPesquisa {
    Q_OBJECT
public:
    explicit T_FRGER_Base(QObject *poDono);

    TkvPivoGrade *Pivo;
    QTableView *DBPivotGrid;
    QTableView *tvDetalhe;
    QLabel *lbCampos;
    QAction *acDetalhar;
    QAction *acExportar;

    TkvModeloPivo *Modelo() const { return Pivo->Modelo(); }
    void DefineCampos(const QList<TkvCampoPivo> &paCampos) { Pivo->DefineCampos(paCampos); }
    // Builds the grid from the module's list as it is now.
    void Monta();
    void Detalha() { Pivo->Detalha(); }
    void Exporta(const QString &psArquivo) const { Pivo->Exporta(psArquivo); }
    // The drill-down's action (a double-click on a row of it): takes the kind of entry and its
    // id from the focused drill-down row (fields CONSTIPO and IDLANC of the module's rows) into
    // FiconsTipo and FiIDLanc, then opens that kind's record sheet (TGXRFichaLancamento).
    virtual void PreparaDetalhe();

protected:
    int FiconsTipo = 0;
    int FiIDLanc = 0;
};
