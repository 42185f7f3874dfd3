// Statements that may only read, whatever the session's transaction holds.
#include "kvOracleSession.h"

#include "kvErroBanco.h"

TkvPgResultado TkvOracleSession::ExecutaSomenteLeitura(const QString &psSQL, const TkvVariaveis &pVariaveis)
{
    const TkvSQLComposto LComposto = TkvSQLComposto::Compoe(psSQL, pVariaveis);
    FsLastSQL = LComposto.sTexto;
    const TkvPgParametros LParametros{LComposto.aParametros};
    switch (FoConexao.EstadoTransacao()) {
    case TkvPgConexao::TEstadoTransacao::Ociosa: {
        FoConexao.ExecutaComando("BEGIN TRANSACTION READ ONLY");
        TkvPgResultado LResultado;
        try {
            LResultado = FoConexao.Executa(LComposto.sEnviado, LParametros, LComposto.sTexto, LComposto.aMapa);
        } catch (const EkvErroBanco &) {
            if (FoConexao.Conectada())
                FoConexao.ExecutaComando("ROLLBACK");
            throw;
        }
        // Nothing was written: ending it either way frees the snapshot.
        FoConexao.ExecutaComando("ROLLBACK");
        return LResultado;
    }
    case TkvPgConexao::TEstadoTransacao::EmTransacao: {
        // Making a transaction read-only is allowed at any point; the rollback to the
        // savepoint undoes the setting with whatever the statement did.
        FoConexao.ExecutaComando("SAVEPOINT kv_leitura; SET LOCAL transaction_read_only = on");
        TkvPgResultado LResultado;
        try {
            LResultado = FoConexao.Executa(LComposto.sEnviado, LParametros, LComposto.sTexto, LComposto.aMapa);
        } catch (const EkvErroBanco &) {
            if (FoConexao.Conectada())
                FoConexao.ExecutaComando("ROLLBACK TO SAVEPOINT kv_leitura; RELEASE SAVEPOINT kv_leitura");
            throw;
        }
        FoConexao.ExecutaComando("ROLLBACK TO SAVEPOINT kv_leitura; RELEASE SAVEPOINT kv_leitura");
        return LResultado;
    }
    case TkvPgConexao::TEstadoTransacao::ComErro:
        throw EkvErroBanco(EkvErroBanco::CiNaoMapeado,
                           QStringLiteral("a transação foi interrompida por um erro; desfaça-a"), QStringLiteral("25P02"));
    default:
        throw EkvErroBanco(EkvErroBanco::CiNaoConectado, QStringLiteral("não conectado ao banco de dados"),
                           QStringLiteral("08003"));
    }
}
