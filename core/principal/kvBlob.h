#pragma once

#include <QByteArray>
#include <QtGlobal>

class TkvOracleSession;

// Contents of a file kept in GLB_BLOB (logos of the opening and of reports), by its code;
// empty when there is no such row. Database errors reach the caller.
QByteArray ConteudoBlob(TkvOracleSession *poSessao, qint64 piCodBlob);
