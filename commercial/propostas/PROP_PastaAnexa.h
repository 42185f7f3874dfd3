#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QVariant>

class TkvOracleDataSet;

// What the sheets priced by an attached workbook (formula kind 47) share, proposal sheets and
// contract sheets alike: the file read before the row is written, the warning when it is not
// on this computer, the edit form's file choice; and the row's values as their writers take them.
namespace kvPastaAnexa {

constexpr int CiFormulaPastaAnexa = 47;

// The workbook the row names in ARQUIVOPLANILHAANEXA, read and checked before an insert or
// update: empty when the row is not priced by file or names none; empty with pbAusente when the
// file is not on this computer (the stored one stays); a file that is no workbook raises, naming it.
QByteArray Le(const TkvOracleDataSet &poLinha, QChar pcAcao, bool &pbAusente);
// Tells the user, after the save, that the file was not found and the stored one stays.
void AvisaAusente(const QString &psTitulo, const QString &psArquivo);
// The edit form's "...": the file dialog, and the path chosen into the row.
void Escolhe(TkvOracleDataSet *poLinha);
// A field of the row as the writers take it: an empty text as null.
QVariant Valor(const TkvOracleDataSet &poLinha, const char *psCampo);

}  // namespace kvPastaAnexa
