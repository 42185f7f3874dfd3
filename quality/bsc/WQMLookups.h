#pragma once

#include <QString>

class QObject;
class TkvComboBoxLookup;
class TkvComboBoxLookupComum;
class TkvComboBoxLookupConstante;

// The lookups of WQM's scorecard forms, each on the session of the form's module.
namespace WQMLookups {
// Gives the lookup the session of the module that owns the form and opens its list.
void Prepara(TkvComboBoxLookupComum *poLookup, QObject *poDonoForm);
// Active managers: "NOME (CARGO)".
TkvComboBoxLookup *Gestores();
// A group of WQM's code table (vw_wqm_constante).
TkvComboBoxLookupConstante *Constante(int piGrupo);
// Any fixed SQL whose first column is the code.
TkvComboBoxLookup *PorSQL(const QString &psSQL);
}  // namespace WQMLookups
