#pragma once
// Closing a payment lot as one unit. A bank-file lot takes its account's next remittance
// number (row-locked), its file is written to a temporary beside the final name, the lot is
// approved, the file is put in place and then the session commits; a failed commit removes
// the file. Any failure rolls the session back: the lot stays open, the number unused, no file.
#include <QDateTime>
#include <QString>

class TkvOracleSession;

class TSPAG_EncerraLote {
public:
    // psPasta: the folder of the file (the lot's remittance folder, or the one the user
    // picked); unused for other kinds. Returns the file written (empty for other kinds).
    // Throws what failed, the session rolled back.
    static QString Encerra(TkvOracleSession &pSessao, int piCodLote, const QString &psPasta,
                           const QDateTime &pdGeracao = {});
};
