/*
 * Wraps a libpq connection and the results it returns. Conecta opens the connection, Executa sends
 * one parameterised statement and hands its rows over in a TkvPgResultado, and ExecutaComando
 * sends plain commands such as BEGIN or SAVEPOINT. Both pass a failure to LancaErro, which reads
 * the failed result and the connection and throws EkvErroBanco, so a normal return means the
 * server accepted the statement. A result owns its libpq buffer and frees it when destroyed.
 */
#include "kvPgConexao.h"

#include <QCoreApplication>

#include "kvErroBanco.h"

#include <libpq-fe.h>

#include <utility>

TkvPgResultado::TkvPgResultado(pg_result *pResultado) : FpResultado(pResultado) {}

TkvPgResultado::~TkvPgResultado()
{
    if (FpResultado)
        PQclear(FpResultado);
}

TkvPgResultado::TkvPgResultado(TkvPgResultado &&pOutro) noexcept
    : FpResultado(std::exchange(pOutro.FpResultado, nullptr))
{
}

TkvPgResultado &TkvPgResultado::operator=(TkvPgResultado &&pOutro) noexcept
{
    // Moving onto itself would otherwise free the buffer yet keep its address, and the destructor
    // would free it a second time.
    if (this != &pOutro) {
        if (FpResultado)
            PQclear(FpResultado);
        FpResultado = std::exchange(pOutro.FpResultado, nullptr);
    }
    return *this;
}

int TkvPgResultado::Linhas() const { return FpResultado ? PQntuples(FpResultado) : 0; }
int TkvPgResultado::Colunas() const { return FpResultado ? PQnfields(FpResultado) : 0; }
QString TkvPgResultado::NomeColuna(int piColuna) const { return QString::fromUtf8(PQfname(FpResultado, piColuna)); }
unsigned TkvPgResultado::TipoColuna(int piColuna) const { return PQftype(FpResultado, piColuna); }
int TkvPgResultado::ModificadorColuna(int piColuna) const { return PQfmod(FpResultado, piColuna); }
bool TkvPgResultado::Nulo(int piLinha, int piColuna) const { return PQgetisnull(FpResultado, piLinha, piColuna); }
// For SQL NULL libpq gives an empty string here, so Nulo is what tells it from empty text; the
// pointer dies with the result.
const char *TkvPgResultado::Valor(int piLinha, int piColuna) const { return PQgetvalue(FpResultado, piLinha, piColuna); }
int TkvPgResultado::Tamanho(int piLinha, int piColuna) const { return PQgetlength(FpResultado, piLinha, piColuna); }

int TkvPgResultado::LinhasAfetadas() const
{
    if (!FpResultado)
        return 0;
    // libpq gives the count as text: after an UPDATE of 5 rows "5" becomes 5, while BEGIN has no
    // count and its empty text becomes 0.
    const char *LsTuplas = PQcmdTuples(FpResultado);
    return LsTuplas && *LsTuplas ? atoi(LsTuplas) : 0;
}

TkvPgConexao::~TkvPgConexao() { Desconecta(); }

void TkvPgConexao::Conecta(const QString &psServidor, const QString &psUsuario, const QString &psSenha)
{
    // The old handle is closed first, so it does not leak and a failed logon leaves the object
    // unconnected.
    Desconecta();
    const QString LsServidor = psServidor.trimmed();
    const bool LbTextoConexao = LsServidor.contains(QLatin1Char('='))
                                || LsServidor.startsWith(QLatin1String("postgresql://"))
                                || LsServidor.startsWith(QLatin1String("postgres://"));
    // Each value goes in its own slot: a typed user or password can never add keywords.
    // DateStyle ISO is what the datasets parse; standard strings keep '' the only escape
    // in the literals the program composes.
    std::vector<QByteArray> LaChaves, LaValores;
    auto LAdiciona = [&](const char *psChave, const QString &psValor) {
        LaChaves.emplace_back(psChave);
        LaValores.push_back(psValor.toUtf8());
    };
    // Goes in first because libpq lets later entries override the fields it expands from dbname;
    // the user, password and options added below therefore win over those of the string.
    LAdiciona(LbTextoConexao ? "dbname" : "service", LsServidor);
    if (!psUsuario.isEmpty())
        LAdiciona("user", psUsuario);
    if (!psSenha.isEmpty())
        LAdiciona("password", psSenha);
    LAdiciona("client_encoding", QStringLiteral("UTF8"));
    LAdiciona("options", QStringLiteral("-c DateStyle=ISO,DMY -c standard_conforming_strings=on"));
    // The program's name, by which a second session of the same program is recognised.
    const QString LsPrograma = QCoreApplication::applicationName();
    LAdiciona("application_name", LsPrograma.isEmpty() ? QStringLiteral("GXR") : LsPrograma);
    // Pointers are taken once both vectors are full, and the byte arrays outlive the connect call
    // that reads them.
    std::vector<const char *> LpChaves, LpValores;
    for (size_t LiI = 0; LiI < LaChaves.size(); ++LiI) {
        LpChaves.push_back(LaChaves[LiI].constData());
        LpValores.push_back(LaValores[LiI].constData());
    }
    LpChaves.push_back(nullptr);
    LpValores.push_back(nullptr);
    FpConexao = PQconnectdbParams(LpChaves.data(), LpValores.data(), LbTextoConexao ? 1 : 0);
    if (PQstatus(FpConexao) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before Desconecta frees it.
        const QString LsErro = QString::fromUtf8(PQerrorMessage(FpConexao)).trimmed();
        Desconecta();
        // Oracle's "invalid username/password" and "could not resolve" are what the
        // logon screen shows; libpq's own text says which one it was.
        throw EkvErroBanco(LsErro.contains(QLatin1String("password"))          ? 1017
                           : LsErro.contains(QLatin1String("timeout expired")) ? EkvErroBanco::CiTempoEsgotadoConexao
                                                                               : 12154,
                           LsErro, "08001");
    }
}

void TkvPgConexao::Desconecta()
{
    if (FpConexao) {
        PQfinish(FpConexao);
        FpConexao = nullptr;
    }
}

// Reports the state libpq last saw, without asking the server: a link that dropped silently shows
// up after the next command fails.
bool TkvPgConexao::Conectada() const { return FpConexao && PQstatus(FpConexao) == CONNECTION_OK; }

QByteArray TkvPgConexao::FusoHorario() const
{
    const char *LsZona = FpConexao ? PQparameterStatus(FpConexao, "TimeZone") : nullptr;
    return LsZona ? QByteArray(LsZona) : QByteArray();
}

TkvPgConexao::TEstadoTransacao TkvPgConexao::EstadoTransacao() const
{
    if (!FpConexao)
        return TEstadoTransacao::Desconhecido;
    switch (PQtransactionStatus(FpConexao)) {
    case PQTRANS_IDLE: return TEstadoTransacao::Ociosa;
    case PQTRANS_INTRANS: return TEstadoTransacao::EmTransacao;
    case PQTRANS_INERROR: return TEstadoTransacao::ComErro;
    // A broken connection or a command still running ends here; ExecutaSomenteLeitura and
    // TkvUnidadeTrabalho answer it with a not-connected error.
    default: return TEstadoTransacao::Desconhecido;
    }
}

TkvPgResultado TkvPgConexao::Executa(const QByteArray &psSQL, const TkvPgParametros &pParametros,
                                     const QString &psTextoOriginal,
                                     const std::vector<std::pair<int, int>> &paMapa)
{
    const bool LbEstavaConectada = Conectada();
    if (!LbEstavaConectada)
        throw EkvErroBanco(EkvErroBanco::CiNaoConectado, QStringLiteral("não conectado ao banco de dados"), "08003");
    std::vector<const char *> LpValores;
    LpValores.reserve(pParametros.aValores.size());
    // A null QByteArray becomes SQL NULL; an empty one that is not null stays empty text.
    for (const QByteArray &LValor : pParametros.aValores)
        LpValores.push_back(LValor.isNull() ? nullptr : LValor.constData());
    // No types are given, so the server infers those of $1, $2 and so on; the final 0 asks for
    // text results. Unlike PQexec, this call takes a single statement.
    PGresult *LpResultado = PQexecParams(FpConexao, psSQL.constData(), int(LpValores.size()), nullptr,
                                         LpValores.data(), nullptr, nullptr, 0);
    const ExecStatusType LeStatus = LpResultado ? PQresultStatus(LpResultado) : PGRES_FATAL_ERROR;
    if (LeStatus == PGRES_COMMAND_OK || LeStatus == PGRES_TUPLES_OK)
        return TkvPgResultado(LpResultado);
    LancaErro(LpResultado, psTextoOriginal, paMapa, LbEstavaConectada);
}

void TkvPgConexao::ExecutaComando(const char *psComando)
{
    const bool LbEstavaConectada = Conectada();
    if (!LbEstavaConectada)
        throw EkvErroBanco(EkvErroBanco::CiNaoConectado, QStringLiteral("não conectado ao banco de dados"), "08003");
    // PQexec runs commands joined by ";" in order and stops at the first failure, so checking the
    // one result it returns covers them all.
    PGresult *LpResultado = PQexec(FpConexao, psComando);
    if (LpResultado && PQresultStatus(LpResultado) == PGRES_COMMAND_OK) {
        PQclear(LpResultado);
        return;
    }
    LancaErro(LpResultado, QString::fromUtf8(psComando), {}, LbEstavaConectada);
}

void TkvPgConexao::LancaErro(pg_result *pResultado, const QString &psTextoOriginal,
                             const std::vector<std::pair<int, int>> &paMapa, bool pbEstavaConectada)
{
    TkvPgResultado LResultado(pResultado);  // freed on the way out
    auto LCampo = [&](int piCampo) {
        return pResultado ? QString::fromUtf8(PQresultErrorField(pResultado, piCampo)) : QString();
    };
    const QString LsSqlState = LCampo(PG_DIAG_SQLSTATE);
    QString LsTexto = LCampo(PG_DIAG_MESSAGE_PRIMARY);
    // With no result or no primary message, the connection's own message is used.
    if (LsTexto.isEmpty())
        LsTexto = QString::fromUtf8(PQerrorMessage(FpConexao)).trimmed();
    // Alive before the command and bad now means the connection was lost while it ran.
    const bool LbPerdida = pbEstavaConectada && PQstatus(FpConexao) != CONNECTION_OK;
    const int LiCodigo = EkvErroBanco::CodigoDoSqlState(LsSqlState, LsTexto, LCampo(PG_DIAG_TABLE_NAME), LbPerdida);
    int LiLinha = 0, LiPosicao = 0;
    bool LbOk = false;
    int LiOffset = LCampo(PG_DIAG_STATEMENT_POSITION).toInt(&LbOk);
    if (LbOk && LiOffset > 0) {
        // The server counts characters of the text it received ($n in place of :NAME).
        int LiDelta = 0;
        // Pairs hold a 0-based sent offset and its original offset, in ascending order; the last
        // pair at or before the error gives the shift. With pairs {9,12} and {20,26}, server
        // position 12 is offset 11: the first pair sets the shift to 3, the second stops the loop,
        // and position 15 goes on to LinhaEPosicao.
        for (const auto &[LiEnviado, LiOriginal] : paMapa) {
            if (LiEnviado > LiOffset - 1)
                break;
            LiDelta = LiOriginal - LiEnviado;
        }
        EkvErroBanco::LinhaEPosicao(psTextoOriginal, LiOffset + LiDelta, LiLinha, LiPosicao);
    }
    EkvErroBanco LErro(LiCodigo,
                       EkvErroBanco::TextoParaUsuario(LsSqlState, LsTexto, LCampo(PG_DIAG_CONSTRAINT_NAME),
                                                      LCampo(PG_DIAG_COLUMN_NAME), LCampo(PG_DIAG_TABLE_NAME)),
                       LsSqlState, LiLinha, LiPosicao);
    LErro.DefineTextoTecnico(LsTexto);
    EkvErroBanco::RegistraTecnico(LErro);
    throw LErro;
}
