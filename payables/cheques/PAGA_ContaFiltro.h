#pragma once
// The account filter of the payables screens: a lookup over the active financial accounts of
// the company chosen in the filter (checking accounts only, for the cheque book), the first
// one chosen so that the list opens with it.
class QString;
class TkvComboBoxLookup;
class TkvOracleSession;

TkvComboBoxLookup *PAGANovaContaFiltro(const char *psNome, TkvOracleSession *poSessao);
// Lists the accounts of piEmpresa (of every company the user sees when it is not above 0)
// and chooses the first.
void PAGAFiltraContas(TkvComboBoxLookup *poConta, int piEmpresa, bool pbSoContaCorrente);
