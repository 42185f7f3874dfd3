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
    const TkvSQLComposto LComposto = TkvSQLComposto::Compoe(psSQL, pVariaveis);
    FsLastSQL = LComposto.sTexto;
    // Read-only for the server: a write, a lock or a sequence step is refused whatever the
    // text calls. The savepoint (or the transaction) is always undone afterwards.
    const char *LsDesfaz = nullptr;
    switch (FoConexao.EstadoTransacao()) {
    case TkvPgConexao::TEstadoTransacao::Ociosa:
        FoConexao.ExecutaComando("BEGIN READ ONLY; SET LOCAL statement_timeout = '30s'");
        LsDesfaz = "ROLLBACK";
        break;
    case TkvPgConexao::TEstadoTransacao::EmTransacao:
        FoConexao.ExecutaComando("SAVEPOINT kv_armazenada; SET LOCAL transaction_read_only = on; "
                                 "SET LOCAL statement_timeout = '30s'");
        LsDesfaz = "ROLLBACK TO SAVEPOINT kv_armazenada; RELEASE SAVEPOINT kv_armazenada";
        break;
    case TkvPgConexao::TEstadoTransacao::ComErro:
        throw EkvErroBanco(EkvErroBanco::CiNaoMapeado,
                           QStringLiteral("a transação foi interrompida por um erro; desfaça-a"), QStringLiteral("25P02"));
    default:
        throw EkvErroBanco(EkvErroBanco::CiNaoConectado, QStringLiteral("não conectado ao banco de dados"),
                           QStringLiteral("08003"));
    }
    TkvPgParametros LParametros{LComposto.aParametros};
    TkvPgResultado LResultado;
    try {
        // The extended protocol takes one statement only: "SELECT 1; DELETE ..." is refused.
        LResultado = FoConexao.Executa(LComposto.sEnviado, LParametros, LComposto.sTexto, LComposto.aMapa);
    } catch (const EkvErroBanco &) {
        FoConexao.ExecutaComando(LsDesfaz);
        throw;
    }
    FoConexao.ExecutaComando(LsDesfaz);
    return LResultado;
}
