#pragma once

#include <QString>

class TkvComboBoxLookup;
class TkvCurrencyEditDB;

// The edit controls the prospect and project screens make over and over, named for the tests.
namespace kvProspeccaoControles {

// A picker over psSQL (Codigo, Descricao, …), required unless pbPodeVazio.
TkvComboBoxLookup *Lista(const char *psNome, const QString &psSQL, bool pbPodeVazio = false, int piLargura = 280);
// An optional money value.
TkvCurrencyEditDB *Valor(const char *psNome);

}  // namespace kvProspeccaoControles
