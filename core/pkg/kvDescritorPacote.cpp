/*
 * Builds a package procedure's call descriptor at run time from the rows of user_arguments. The
 * constructor runs one query, turns each row into an argument with the help of
 * kvTipoPacoteDoServidor, and then joins the result into FMembro. That descriptor points into
 * strings the object itself holds, so it must not be used after the object is gone.
 */
#include "kvDescritorPacote.h"

#include "kvErroBanco.h"
#include "kvOracleQuery.h"

TkvTipoPacote kvTipoPacoteDoServidor(const QString &psTipo)
{
    const QString LsTipo = psTipo.toUpper();
    // Prefixes let names with a suffix match, such as "TIMESTAMP WITHOUT TIME ZONE".
    if (LsTipo.startsWith(QLatin1String("TIMESTAMP")) || LsTipo == QLatin1String("DATE"))
        return TkvTipoPacote::Data;
    if (LsTipo.startsWith(QLatin1String("NUMERIC")) || LsTipo == QLatin1String("INTEGER") || LsTipo == QLatin1String("BIGINT")
        || LsTipo == QLatin1String("SMALLINT") || LsTipo == QLatin1String("REAL") || LsTipo.startsWith(QLatin1String("DOUBLE")))
        return TkvTipoPacote::Numero;
    if (LsTipo == QLatin1String("BYTEA"))
        return TkvTipoPacote::Blob;
    if (LsTipo == QLatin1String("BOOLEAN"))
        return TkvTipoPacote::Booleano;
    return TkvTipoPacote::Texto;
}

QString kvTipoOracleDoServidor(const QString &psTipo)
{
    switch (kvTipoPacoteDoServidor(psTipo)) {
    case TkvTipoPacote::Data: return QStringLiteral("DATE");
    case TkvTipoPacote::Numero: return QStringLiteral("NUMBER");
    // "BYTEA", "BOOLEAN" and text types come back exactly as given, not upper-cased.
    default: return psTipo;
    }
}

TkvDescritorPacote::TkvDescritorPacote(TkvOracleSession &pSessao, const QString &psPacote, const QString &psProcedimento)
    : FsPacote(psPacote.toUpper().toUtf8())
    , FsProcedimento(psProcedimento.toUpper().toUtf8())
{
    TkvOracleQuery LArgumentos;
    LArgumentos.SetSession(&pSessao);
    // Position order matters because call values are matched to arguments by index.
    LArgumentos.SetSQL(QStringLiteral("SELECT ARGUMENT_NAME, IN_OUT, DATA_TYPE FROM user_arguments "
                                      "WHERE package_name=:PACOTE AND object_name=:PROCEDIMENTO ORDER BY Position"));
    LArgumentos.SetVariable(QStringLiteral("PACOTE"), QString::fromUtf8(FsPacote));
    LArgumentos.SetVariable(QStringLiteral("PROCEDIMENTO"), QString::fromUtf8(FsProcedimento));
    LArgumentos.Execute();
    for (; !LArgumentos.Eof(); LArgumentos.Next()) {
        FaNomes.push_back(LArgumentos.FieldAsString(0).toUtf8());
        const QString LsDirecao = LArgumentos.FieldAsString(1);
        // Any direction other than exactly "IN" or "OUT" counts as both ways.
        const TkvDirecaoPacote LeDirecao = LsDirecao == QLatin1String("IN")    ? TkvDirecaoPacote::Entrada
                                           : LsDirecao == QLatin1String("OUT") ? TkvDirecaoPacote::Saida
                                                                               : TkvDirecaoPacote::EntradaSaida;
        FaTipos.append(LArgumentos.FieldAsString(2));
        // The name pointer refers to the bytes just stored in FaNomes; a deque does not move its
        // elements when it grows at the end.
        FaArgumentos.push_back(
            TkvArgumentoPacote{FaNomes.back().constData(), kvTipoPacoteDoServidor(FaTipos.constLast()), LeDirecao, nullptr});
    }
    if (FaArgumentos.empty())
        throw EkvErroDataSet(QStringLiteral("Procedimento %1.%2 não encontrado")
                                 .arg(QString::fromUtf8(FsPacote), QString::fromUtf8(FsProcedimento)));
    // Filled only after the loop, when FaArgumentos is complete; false and Nenhum mark a procedure
    // without a result.
    FMembro = TkvMembroPacote{FsPacote.constData(), FsProcedimento.constData(), false, FaArgumentos, TkvTipoPacote::Nenhum};
}
