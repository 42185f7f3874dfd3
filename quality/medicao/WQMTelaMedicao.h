#pragma once

#include "FORMBasePesquisa.h"

class QAbstractItemDelegate;
class TkvGridDBTableView;
class TkvOracleDataSet;

// The search form of WQM's measurement screens: the list of the reference and, apart from it,
// the read-only history of the year (months, accumulated value and goal), whose columns
// follow each opening of its dataset.
class TFWQM_PesquisaMedicao : public T_FormPesquisa {
    Q_OBJECT
public:
    TkvGridDBTableView *GradeHistorico() const { return grHistorico; }
    // The history grid with its navigator, for the descendant to place.
    QWidget *PainelHistorico() const { return FpPainelHistorico; }
    // After each opening of the history: its columns and grouping.
    void MontaHistorico();
    // The history as a level of the list: its scopes by internal code, scope code and region.
    void SetHistoricoNoNivel(bool pbNivel) { FbNivel = pbNivel; }
    // Shows the grid's fields in this order, first of all.
    static void OrdenaColunas(TkvGridDBTableView *poGrade, const QStringList &paCampos);
    // Sets the formatted values (text) of the field to the right, as numbers are.
    void AlinhaDireita(TkvGridDBTableView *poGrade, const QString &psCampo);

protected:
    explicit TFWQM_PesquisaMedicao(QObject *poDono);
    // The list's grid with its panels, out of the form's layout, for the descendant to place
    // (back with PoeNoLayout).
    QWidget *RetiraGrade();
    void PoeNoLayout(QWidget *poConteudo);
    // Binds the history to poHistorico; psIndicador: the field that shows the indicator
    // (empty: none, the screen has one indicator), psAgrupa: the field its rows are grouped by
    // (empty: none).
    void LigaHistorico(TkvOracleDataSet *poHistorico, const QString &psIndicador, const QString &psAgrupa);

private:
    TkvGridDBTableView *grHistorico;
    QWidget *FpPainelHistorico;
    QAbstractItemDelegate *FpDireita;
    QString FsIndicador;
    QString FsAgrupa;
    bool FbNivel = false;
};
