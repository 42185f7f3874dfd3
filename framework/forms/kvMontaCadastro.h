#pragma once

#include "kvEditorDicionario.h"

#include <QList>

class T_FormCadastro;
class TkvOracleDataSet;
class TkvOracleSession;

// Builds the controls, layout and rules of an edit form from the dictionary rows of its table
// (for a module without an edit form of its own). Every editor text is read before any control
// is made, so a text that cannot be used (EkvEditorDicionario, naming the column) leaves the
// form untouched. Lookups over a table or view take their names only from the catalogue: a
// table, view or column that does not exist there is refused.
class TkvMontaCadastro {
public:
    // poSessao checks the lookups' names; without one the lookups are refused.
    TkvMontaCadastro(T_FormCadastro &poForm, TkvOracleDataSet *poDataSet, TkvOracleSession *poSessao);

    void Monta(const QList<TkvCampoDicionario> &paCampos);

    // The list SQL of a "cmb" lookup, after the catalogue confirmed the table and columns.
    static QString SQLLookup(TkvOracleSession &poSessao, const QString &psColuna, const QStringList &paArgumentos);
    // Whether the catalogue holds the table or view (and, when given, its columns).
    static bool ExisteNoCatalogo(TkvOracleSession &poSessao, const QString &psTabela, const QStringList &paColunas);

private:
    QWidget *CriaControle(const TkvCampoDicionario &pCampo, const TkvEditorCampo &pEditor);
    void Posiciona(const TkvCampoDicionario &pCampo, const TkvEditorCampo &pEditor, QWidget *poControle);

    T_FormCadastro &FoForm;
    TkvOracleDataSet *FpDataSet;
    TkvOracleSession *FpSessao;
    // The group the next items go to: a form layout, a row, or tabs.
    QWidget *FpGrupo = nullptr;
    TkvNovoGrupo FeGrupo = TkvNovoGrupo::Nenhum;
    int FiMaisLargo = 800;
};
