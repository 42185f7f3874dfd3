/*
 * Reads one blob by its bound code; an empty result can also be a row whose content is empty.
 */
#include "kvBlob.h"

#include "kvOracleQuery.h"

QByteArray ConteudoBlob(TkvOracleSession *poSessao, qint64 piCodBlob)
{
    TkvOracleQuery LQuery;
    LQuery.SetSession(poSessao);
    LQuery.SetSQL(QStringLiteral("SELECT CONTEUDOBLOB FROM GLB_BLOB WHERE CodBlob = :CODBLOB"));
    LQuery.SetVariable(QStringLiteral("CODBLOB"), piCodBlob);
    LQuery.Execute();
    return LQuery.Eof() ? QByteArray() : LQuery.Field(0).toByteArray();
}
