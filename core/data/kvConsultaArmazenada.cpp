// Queries kept in the database run apart from the caller's work: see
// TkvOracleSession::ExecutaConsultaArmazenada.
#include "kvOracleSession.h"

#include "kvErroBanco.h"

#include <QRegularExpression>

namespace {

// Leading blanks, comments and opening parentheses, then one of the reading statements.
bool SoLeitura(const QString &psSQL)
{
    static const QRegularExpression CInicio(
        QStringLiteral("^(?:\\s+|--[^\\n]*(?:\\n|$)|/\\*.*?\\*/|\\()*(SELECT|WITH|VALUES|TABLE)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return CInicio.match(psSQL).hasMatch();
}

}  // namespace

TkvPgResultado TkvOracleSession::ExecutaConsultaArmazenada(const QString &psSQL, const TkvVariaveis &pVariaveis)
{
    if (!SoLeitura(psSQL))
        throw EkvErroBanco(EkvErroBanco::CiNaoMapeado,
                           QStringLiteral("consulta armazenada recusada: só uma instrução de leitura (SELECT) é aceita"),
                           QStringLiteral("42501"));
    // Read-only for the server: a write, a lock or a sequence step is refused whatever the text
    // calls; the extended protocol takes one statement only ("SELECT 1; DELETE ..." is refused).
    return ExecutaSomenteLeitura(psSQL, pVariaveis);
}
