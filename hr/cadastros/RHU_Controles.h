#pragma once

#include "KOVATipos.h"

#include <initializer_list>

class QObject;
class TkvComboBoxLookupCContabil;
class TkvGridDBTableView;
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
// The 1/0 columns psCampos of a list's grid shown as "Sim" and "Não".
void kvRhuColunasSimNao(TkvGridDBTableView *poGrade, std::initializer_list<const char *> paCampos);
