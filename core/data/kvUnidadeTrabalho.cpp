/*
 * Makes a group of statements undoable as one unit through a savepoint on the session's
 * connection. The constructor opens it, Confirma releases it and keeps the work, and Desfaz, also
 * run by the destructor, rolls back to it. The surrounding transaction is not committed here, even
 * when the constructor began it.
 */
#include "kvUnidadeTrabalho.h"

#include "kvErroBanco.h"
#include "kvOracleSession.h"

#include <atomic>

TkvUnidadeTrabalho::TkvUnidadeTrabalho(TkvOracleSession &pSessao) : FSessao(pSessao)
{
    // A fresh number per unit keeps the savepoint names of nested units apart.
    static std::atomic<int> LiContador{0};
    FsNome = "kv_unidade_" + QByteArray::number(++LiContador);
    switch (FSessao.FoConexao.EstadoTransacao()) {
    case TkvPgConexao::TEstadoTransacao::Ociosa:
        FSessao.FoConexao.ExecutaComando(("BEGIN; SAVEPOINT " + FsNome).constData());
        break;
    case TkvPgConexao::TEstadoTransacao::EmTransacao:
        FSessao.FoConexao.ExecutaComando(("SAVEPOINT " + FsNome).constData());
        break;
    case TkvPgConexao::TEstadoTransacao::ComErro:
        throw EkvErroBanco(EkvErroBanco::CiNaoMapeado,
                           QStringLiteral("a transação foi interrompida por um erro; desfaça-a"), QStringLiteral("25P02"));
    default:
        throw EkvErroBanco(EkvErroBanco::CiNaoConectado, QStringLiteral("não conectado ao banco de dados"),
                           QStringLiteral("08003"));
    }
    FbAberta = true;
}

TkvUnidadeTrabalho::~TkvUnidadeTrabalho()
{
    try {
        Desfaz();
    } catch (const std::exception &) {
        // A broken connection has undone the work already.
    }
}

void TkvUnidadeTrabalho::Confirma()
{
    if (!FbAberta)
        return;
    // Cleared before the command, so the destructor does not try again if the release throws.
    FbAberta = false;
    if (FSessao.FoConexao.EstadoTransacao() == TkvPgConexao::TEstadoTransacao::EmTransacao)
        FSessao.FoConexao.ExecutaComando(("RELEASE SAVEPOINT " + FsNome).constData());
}

void TkvUnidadeTrabalho::Desfaz()
{
    if (!FbAberta)
        return;
    FbAberta = false;
    // A commit or rollback of the whole transaction meanwhile took the savepoint along.
    const auto LeEstado = FSessao.FoConexao.EstadoTransacao();
    // ROLLBACK TO also works in a failed transaction and makes it usable again; it keeps the
    // savepoint defined, hence the RELEASE.
    if (LeEstado == TkvPgConexao::TEstadoTransacao::EmTransacao || LeEstado == TkvPgConexao::TEstadoTransacao::ComErro)
        FSessao.FoConexao.ExecutaComando(("ROLLBACK TO SAVEPOINT " + FsNome + "; RELEASE SAVEPOINT " + FsNome).constData());
}
