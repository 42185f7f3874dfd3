#pragma once

#include "KOVATipos.h"

class QObject;
class TkvComboBoxLookupCContabil;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvOracleSession;

// Controls the HR registers' forms share, their lists read at once on poSessao (the
// application's when null).
// A picker of an HR constant group (vw_rhu_constante).
TkvComboBoxLookupConstante *kvRhuConstante(int piGrupo, TkvOracleSession *poSessao = nullptr);
// The active job functions, each as its name followed by "Código (n)", ordered by that text.
TkvComboBoxLookup *kvRhuFuncaoAtiva(TkvOracleSession *poSessao = nullptr);
// An active ledger account of the kinds pTipos, optional.
TkvComboBoxLookupCContabil *kvRhuContaContabil(const TkvContaContabilTipo &pTipos, TkvOracleSession *poSessao = nullptr);
