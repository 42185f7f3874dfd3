/*
 * Runs SQL on one PostgreSQL connection with Oracle's transaction habits: a statement that may
 * write opens a transaction, a plain read outside one does not, and a failing statement undoes
 * only itself. Executa is the centre; lookups, routine calls and context setting reach it directly
 * or through a TkvOracleQuery. Savepoint commands gather in FsPendente and leave with the next
 * statement, while FiGeracao tells which transaction a savepoint belongs to. Accepted context
 * values stay in FaContexto, to be set again after a rollback or reconnection. Methods that
 * swallow errors report through FbLastExecuteIsOk.
 */
#include "kvOracleSession.h"

#include "kvOracleDataSet.h"
#include "kvOracleAux.h"
#include "kvOracleQuery.h"

#include "Biblioteca_STR.h"
#include "kvErroBanco.h"
#include "kvFusoHorario.h"
#include "kvNaturezaSQL.h"

namespace {

// Names given by the calling code only; anything else would be SQL from elsewhere.
void VerificaNome(const QString &psNome)
{
    // Package and routine names are spliced into the SQL text, because a bind variable cannot
    // stand for a name. The check throws before anything is sent.
    if (!kvSQL::Identificador(psNome))
        throw EkvErroBanco(904, QStringLiteral("nome inválido: \"%1\"").arg(psNome), QStringLiteral("42602"));
}

}  // namespace

TkvOracleSession::TkvOracleSession(QObject *AOwner) : QObject(AOwner) {}

TkvOracleSession::~TkvOracleSession() = default;

void TkvOracleSession::LogOn()
{
    // A new logon starts from nothing: no context to replay, no waiting savepoints, and no cached
    // answers about routines, which may differ in the database now being connected.
    FaContexto.clear();
    FimDaTransacao();
    FaRotinaEscreve.clear();
    FoConexao.Conecta(FsServidor, FsUsuario, FsSenha);
    // The time zone is adopted before AfterLogOn is emitted, so handlers that read dates already
    // work with it.
    kvFusoHorario::Adota(FoConexao.FusoHorario());
    emit AfterLogOn();
}

void TkvOracleSession::LogOff()
{
    FaContexto.clear();
    FimDaTransacao();
    FoConexao.Desconecta();
}

bool TkvOracleSession::Connected() const { return FoConexao.Conectada(); }

void TkvOracleSession::SetConnected(bool pbConectado)
{
    // Asking for the present state does nothing; otherwise setting true twice would reconnect and
    // lose the context and any open transaction.
    if (pbConectado == Connected())
        return;
    pbConectado ? LogOn() : LogOff();
}

TkvResultadoConexao TkvOracleSession::CheckConnection(bool pbReconectar)
{
    if (FoConexao.Conectada()) {
        // libpq learns of a dropped connection only when it next talks to the server
        try {
            // Goes straight to the connection instead of through Executa, so FsLastSQL and the
            // waiting savepoints stay as they were. In a failed transaction the server refuses
            // even this statement, which the handler below still counts as a live connection.
            FoConexao.Executa(QByteArrayLiteral("SELECT 1"), TkvPgParametros());
            return ccOK;
        } catch (const EkvErroBanco &) {
            if (FoConexao.Conectada())
                return ccOK;    // the server answered, with an error: the connection lives
        }
    }
    if (!pbReconectar || FsServidor.isEmpty())
        return ccError;
    try {
        // The old transaction died with its connection. Ending it here makes savepoints still held
        // by guards stale, so closing them later sends nothing to the new connection.
        FimDaTransacao();
        FoConexao.Conecta(FsServidor, FsUsuario, FsSenha);
    } catch (const EkvErroBanco &) {
        return ccError;
    }
    // Unlike LogOn, a reconnection keeps FaContexto and emits no AfterLogOn; the remembered values
    // are set again here. ccReconnected tells the caller that uncommitted work is gone.
    RestauraContexto();
    return ccReconnected;
}

void TkvOracleSession::Loaded() { LogOff(); }

bool TkvOracleSession::InTransaction() const
{
    // A failed transaction counts too, since the server keeps it open until it is rolled back.
    const auto LeEstado = FoConexao.EstadoTransacao();
    return LeEstado == TkvPgConexao::TEstadoTransacao::EmTransacao || LeEstado == TkvPgConexao::TEstadoTransacao::ComErro;
}

void TkvOracleSession::Commit()
{
    switch (FoConexao.EstadoTransacao()) {
    case TkvPgConexao::TEstadoTransacao::EmTransacao:
        // The waiting commands are dropped first: COMMIT disposes of every savepoint by itself.
        // The generation also moves on before the command runs, so it has changed even if COMMIT
        // fails.
        FimDaTransacao();
        FoConexao.ExecutaComando("COMMIT");
        break;
    case TkvPgConexao::TEstadoTransacao::ComErro:
        // The server would answer COMMIT with a silent rollback: say it instead.
        FimDaTransacao();
        FoConexao.ExecutaComando("ROLLBACK");
        // The context is set again once the rollback is done, because settings made inside the
        // transaction can be undone with it. The exception comes last, when the session is idle
        // and usable again.
        RestauraContexto();
        throw EkvErroBanco(EkvErroBanco::CiNaoMapeado,
                           QStringLiteral("a transação foi interrompida por um erro e foi desfeita"), QStringLiteral("25P02"));
    // With no transaction open there is nothing to commit, so repeated calls do no harm.
    case TkvPgConexao::TEstadoTransacao::Ociosa:
        break;
    default:
        throw EkvErroBanco(EkvErroBanco::CiNaoConectado, QStringLiteral("não conectado ao banco de dados"), QStringLiteral("08003"));
    }
}

void TkvOracleSession::Rollback()
{
    switch (FoConexao.EstadoTransacao()) {
    case TkvPgConexao::TEstadoTransacao::EmTransacao:
    // Working and failed transactions end the same way here; unlike Commit, the caller asked for
    // the undo, so nothing is thrown.
    case TkvPgConexao::TEstadoTransacao::ComErro:
        FimDaTransacao();
        FoConexao.ExecutaComando("ROLLBACK");
        RestauraContexto();
        break;
    case TkvPgConexao::TEstadoTransacao::Ociosa:
        break;
    default:
        throw EkvErroBanco(EkvErroBanco::CiNaoConectado, QStringLiteral("não conectado ao banco de dados"), QStringLiteral("08003"));
    }
}

TkvPgResultado TkvOracleSession::Executa(const QString &psSQL, const TkvVariaveis &pVariaveis,
                                         TkvNaturezaInstrucao peNatureza)
{
    const TkvSQLComposto LComposto = TkvSQLComposto::Compoe(psSQL, pVariaveis);
    // Recorded before the run, so after a failure FsLastSQL holds the statement that failed.
    FsLastSQL = LComposto.sTexto;
    TkvPgParametros LParametros{LComposto.aParametros};
    // Oracle undoes only the failing statement; PostgreSQL the whole transaction. A
    // savepoint around each statement inside a transaction gives Oracle's behaviour. Savepoints
    // that guards opened or released meanwhile travel with it, in one round trip.
    switch (FoConexao.EstadoTransacao()) {
    case TkvPgConexao::TEstadoTransacao::Ociosa:
        // A statement judged to be a read runs alone, with neither BEGIN nor savepoint. Whatever
        // guards have put in FsPendente stays there for the first statement that does open a
        // transaction.
        if (!AbreTransacao(peNatureza, LComposto.sTexto))
            return FoConexao.Executa(LComposto.sEnviado, LParametros, LComposto.sTexto, LComposto.aMapa);
        // With a guard waiting, this sends "BEGIN; SAVEPOINT kv_guarda_1; SAVEPOINT kv_instrucao".
        // The order matters: the guard's savepoint must enclose the statement's, so that rolling
        // back to the guard also undoes the statement.
        FoConexao.ExecutaComando(("BEGIN; " + FsPendente + "SAVEPOINT kv_instrucao").constData());
        break;
    case TkvPgConexao::TEstadoTransacao::EmTransacao:
        // After an earlier statement the text is "RELEASE SAVEPOINT kv_instrucao; SAVEPOINT
        // kv_instrucao", so the savepoints of successive statements replace one another and do not
        // pile up.
        FoConexao.ExecutaComando((FsPendente + "SAVEPOINT kv_instrucao").constData());
        break;
    case TkvPgConexao::TEstadoTransacao::ComErro:
        throw EkvErroBanco(EkvErroBanco::CiNaoMapeado,
                           QStringLiteral("a transação foi interrompida por um erro; desfaça-a"), QStringLiteral("25P02"));
    default:
        throw EkvErroBanco(EkvErroBanco::CiNaoConectado, QStringLiteral("não conectado ao banco de dados"), QStringLiteral("08003"));
    }
    // The commands have now reached the server. Emptying the list of names tells FechaSavepoint
    // that those savepoints exist there and need a real release or rollback.
    FsPendente.clear();
    FaSavepointsPendentes.clear();
    TkvPgResultado LResultado;
    try {
        LResultado = FoConexao.Executa(LComposto.sEnviado, LParametros, LComposto.sTexto, LComposto.aMapa);
    } catch (const EkvErroBanco &) {
        // Going back to the savepoint keeps the earlier work and makes the transaction usable
        // again; it stays open even if this was its first statement, so the caller still has to
        // commit or roll back. With the connection lost the state is a different one and no
        // command is sent. The release is done here at once, so nothing is left waiting.
        if (FoConexao.EstadoTransacao() == TkvPgConexao::TEstadoTransacao::ComErro)
            FoConexao.ExecutaComando("ROLLBACK TO SAVEPOINT kv_instrucao; RELEASE SAVEPOINT kv_instrucao");
        throw;
    }
    // A statement that ended the transaction itself (COMMIT, ROLLBACK) took the savepoint along.
    // Otherwise the release waits for the next command (COMMIT and ROLLBACK need none).
    if (FoConexao.EstadoTransacao() == TkvPgConexao::TEstadoTransacao::EmTransacao)
        FsPendente = "RELEASE SAVEPOINT kv_instrucao; ";
    else
        FimDaTransacao();
    return LResultado;
}

void TkvOracleSession::FimDaTransacao()
{
    FsPendente.clear();
    FaSavepointsPendentes.clear();
    // Savepoints handed out earlier carry the old number, which is how FechaSavepoint recognises
    // them as gone.
    ++FiGeracao;
}

TkvOracleSession::TSavepoint TkvOracleSession::AbreSavepoint()
{
    // The name comes from the nesting depth: a guard inside kv_guarda_1 becomes kv_guarda_2.
    // Nothing is sent yet, so a guard under which no statement runs costs no round trip.
    TSavepoint LSavepoint{"kv_guarda_" + QByteArray::number(++FiSavepoints), FiGeracao};
    FsPendente += "SAVEPOINT " + LSavepoint.sNome + "; ";
    FaSavepointsPendentes.push_back(LSavepoint.sNome);
    return LSavepoint;
}

void TkvOracleSession::FechaSavepoint(const TSavepoint &pSavepoint, bool pbDesfaz)
{
    // The depth goes down on every path, including the early returns, to match the increment in
    // AbreSavepoint. Guards must therefore close in reverse order of opening, or two open ones
    // could share a name.
    --FiSavepoints;
    if (pSavepoint.iGeracao != FiGeracao)
        return;    // the transaction ended meanwhile and took the savepoint along
    if (!FaSavepointsPendentes.empty() && FaSavepointsPendentes.back() == pSavepoint.sNome) {
        // never sent: nothing ran under it
        FaSavepointsPendentes.pop_back();
        // Cuts from the last occurrence, because the text may hold an earlier release of the same
        // name. "RELEASE SAVEPOINT kv_instrucao; SAVEPOINT kv_guarda_1; " shrinks to "RELEASE
        // SAVEPOINT kv_instrucao; ", and that release is still owed.
        FsPendente.truncate(FsPendente.lastIndexOf("SAVEPOINT " + pSavepoint.sNome + "; "));
        return;
    }
    if (!pbDesfaz) {
        // Released with the next command, after the release of the last statement's savepoint,
        // which lies inside this one.
        FsPendente += "RELEASE SAVEPOINT " + pSavepoint.sNome + "; ";
        return;
    }
    const auto LeEstado = FoConexao.EstadoTransacao();
    // With no transaction open, or no connection, there is nothing to roll back to.
    if (LeEstado != TkvPgConexao::TEstadoTransacao::EmTransacao && LeEstado != TkvPgConexao::TEstadoTransacao::ComErro)
        return;
    // what waits to be released lies inside this savepoint and goes with it
    FsPendente.clear();
    FaSavepointsPendentes.clear();
    // Sent at once and not left waiting: the caller expects the work undone on return, and a
    // failed transaction would accept no other statement before it. ROLLBACK TO keeps the
    // savepoint itself, hence the release.
    FoConexao.ExecutaComando(("ROLLBACK TO SAVEPOINT " + pSavepoint.sNome + "; RELEASE SAVEPOINT " + pSavepoint.sNome).constData());
}

bool TkvOracleSession::AbreTransacao(TkvNaturezaInstrucao peNatureza, const QString &psTexto)
{
    // The cheapest test comes first: the caller's own word, then the text, and only then the
    // catalogue, asked for each routine until one may write. A declared read is not checked
    // against its text.
    if (peNatureza == TkvNaturezaInstrucao::Leitura)
        return false;
    const TkvNaturezaSQL LNatureza = TkvNaturezaSQL::DoTexto(psTexto);
    if (LNatureza.bPodeEscrever)
        return true;
    for (const QString &LsRotina : LNatureza.aRotinas)
        if (RotinaPodeEscrever(LsRotina))
            return true;
    return false;
}

bool TkvOracleSession::RotinaPodeEscrever(const QString &psRotina)
{
    // Answers are cached by name until the next LogOn, so a routine whose volatility is changed
    // meanwhile keeps its old answer.
    const auto LAchada = FaRotinaEscreve.find(psRotina);
    if (LAchada != FaRotinaEscreve.end())
        return LAchada->second;
    // Only a volatile routine can change data; an unknown name counts as one (the statement
    // then fails on its own).
    const int LiPonto = int(psRotina.indexOf(QLatin1Char('.')));
    // "pkgkova.kvsetcontext" splits at 7 into "pkgkova" and "kvsetcontext". Without a dot LiPonto
    // is -1 and both halves are the whole name, which normally matches nothing and so counts as
    // writing.
    const TkvPgParametros LParametros{{psRotina.left(LiPonto).toUtf8(), psRotina.mid(LiPonto + 1).toUtf8()}};
    // Asks the connection directly, as Executa would overwrite FsLastSQL and judge this query in
    // turn. Overloads share a name, and bool_or lets one volatile overload decide for all of them;
    // with no match it yields NULL, which coalesce turns into true.
    const TkvPgResultado LResultado = FoConexao.Executa(
        QByteArrayLiteral("SELECT coalesce(bool_or(p.provolatile = 'v'), true) FROM pg_catalog.pg_proc p"
                          " JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace"
                          " WHERE n.nspname = $1 AND p.proname = $2"),
        LParametros);
    const bool LbEscreve = LResultado.Linhas() != 1 || *LResultado.Valor(0, 0) != 'f';
    FaRotinaEscreve[psRotina] = LbEscreve;
    return LbEscreve;
}

void TkvOracleSession::SetParametros(const QStringList &poParametros)
{
    FoParametros = poParametros;
    // Each line is read as name=value. Without a connection only the list itself is kept, since
    // SetSessionContext then returns without remembering anything.
    for (const QString &LsLinha : poParametros)
        SetSessionContext(Biblioteca_STR::ExtraiParte(LsLinha, 1, QStringLiteral("=")),
                          Biblioteca_STR::ExtraiParte(LsLinha, 2, QStringLiteral("=")));
}

void TkvOracleSession::SetSessionContext(const QString &psVariavel, const QString &psConteudo)
{
    if (!Connected())
        return;
    DefineContexto(psVariavel, psConteudo);
    // Only values the server accepted are remembered, so RestauraContexto does not replay one that
    // was refused.
    if (FbLastExecuteIsOk)
        FaContexto[psVariavel] = psConteudo;
}

void TkvOracleSession::DefineContexto(const QString &psVariavel, const QString &psConteudo)
{
    TkvVariaveis LVariaveis;
    LVariaveis.Define(QStringLiteral("PSNOME"), psVariavel);
    LVariaveis.Define(QStringLiteral("PSVALOR"), psConteudo);
    // The context is no data: outside a transaction it is set on its own and stays.
    try {
        // Declaring the CALL a read keeps Executa from opening a transaction for it. Inside one
        // already open it still gets its savepoint, so a failure here does not spoil the caller's
        // work.
        Executa(QStringLiteral("call pkgkova.kvsetContext(:PSNOME, :PSVALOR)"), LVariaveis, TkvNaturezaInstrucao::Leitura);
        FbLastExecuteIsOk = true;
    } catch (const std::exception &) {
        FbLastExecuteIsOk = false;
    }
}

void TkvOracleSession::RestauraContexto()
{
    if (FaContexto.empty() || !Connected())
        return;
    // The replay goes through Executa and would overwrite both fields; they are put back so the
    // caller still sees the outcome and text of its own last statement.
    const bool LbOk = FbLastExecuteIsOk;
    const QString LsLastSQL = FsLastSQL;
    // after the rollback no transaction is open: what is set now stays
    for (const auto &[LsNome, LsValor] : FaContexto)
        DefineContexto(LsNome, LsValor);
    FbLastExecuteIsOk = LbOk;
    FsLastSQL = LsLastSQL;
}

std::unique_ptr<TkvOracleQuery> TkvOracleSession::ExecutaSemErro(const QString &psSQL, const TkvVariaveis &pVariaveis)
{
    // The caller owns the query, but the query points back to this session and can run again only
    // while the session exists.
    auto LQuery = std::make_unique<TkvOracleQuery>();
    LQuery->SetSession(this);
    LQuery->SetSQL(psSQL);
    LQuery->Variables() = pVariaveis;
    try {
        LQuery->Execute();
        FbLastExecuteIsOk = true;
    } catch (const std::exception &) {
        // The query is returned even after a failure, without rows, so only FbLastExecuteIsOk
        // tells an error from an empty answer. The SQL is used as given, with no schema
        // substitution.
        FbLastExecuteIsOk = false;
    }
    return LQuery;
}

std::unique_ptr<TkvOracleQuery> TkvOracleSession::ExecuteQuery(const QString &psSQL, bool pbRaiseOnException)
{
    auto LQuery = std::make_unique<TkvOracleQuery>();
    LQuery->SetSession(this);
    LQuery->SetSQL(TkvOracleAux::SubstituiSchema(psSQL, FsSchemaKOVA));
    try {
        LQuery->Execute();
        FbLastExecuteIsOk = true;
    } catch (const std::exception &) {
        // The flag is set before the rethrow, so it is right whether or not the caller asked for
        // the exception. When it did not, it gets a query without rows.
        FbLastExecuteIsOk = false;
        if (pbRaiseOnException)
            throw;
    }
    return LQuery;
}

std::unique_ptr<TkvOracleDataSet> TkvOracleSession::ExecuteAndCreateDataSet(const QString &psSQL, bool pbRaiseOnException)
{
    auto LDataSet = std::make_unique<TkvOracleDataSet>();
    LDataSet->SetSession(this);
    LDataSet->SetSQL(TkvOracleAux::SubstituiSchema(psSQL, FsSchemaKOVA));
    try {
        LDataSet->Open();
        FbLastExecuteIsOk = true;
    } catch (const std::exception &) {
        // Same contract as ExecuteQuery: without pbRaiseOnException the caller receives a data set
        // even though Open failed, and must look at FbLastExecuteIsOk.
        FbLastExecuteIsOk = false;
        if (pbRaiseOnException)
            throw;
    }
    return LDataSet;
}

QString TkvOracleSession::GetDBConfig(const QString &ASessao, const QString &AChave, const QString &AValorPadrao)
{
    TkvOracleQuery LQuery;
    LQuery.SetSession(this);
    LQuery.SetSQL(QStringLiteral("SELECT valorchave FROM glb_config WHERE secaochave = :SECAOCHAVE"));
    // Section and key form one upper-case key: "email" and "porta" look for EMAIL_PORTA.
    LQuery.SetVariable(QStringLiteral("SECAOCHAVE"), QString(ASessao + QLatin1Char('_') + AChave).toUpper());
    try {
        LQuery.Execute();
        FbLastExecuteIsOk = true;
    } catch (...) {
        FbLastExecuteIsOk = false;
        throw;
    }
    // The default covers a missing row only; a row whose valorchave is NULL gives a null string.
    if (LQuery.Eof())
        return AValorPadrao;
    return LQuery.FieldAsString(0);
}

bool TkvOracleSession::TabelaOuView(const QString &psNome)
{
    if (!kvSQL::Identificador(psNome))
        return false;
    // to_regclass resolves the name as the statement would (case folding, search path).
    TkvOracleQuery LQuery;
    LQuery.SetSession(this);
    // An unknown name makes to_regclass return NULL, which equals no oid, so the answer is false
    // and not an error. The relkind list admits tables, views, materialized views, partitioned and
    // foreign tables, and leaves out indexes and sequences.
    LQuery.SetSQL(QStringLiteral("SELECT 1 FROM pg_catalog.pg_class c WHERE c.oid = pg_catalog.to_regclass(:NOME) "
                                 "AND c.relkind IN ('r', 'v', 'm', 'p', 'f')"));
    LQuery.SetVariable(QStringLiteral("NOME"), psNome);
    LQuery.Execute();
    return !LQuery.Eof();
}

bool TkvOracleSession::ColunaDe(const QString &psTabela, const QString &psColuna)
{
    // A column must be a single name, so a dotted one is refused. The table test stands last
    // because it costs a query.
    if (!kvSQL::Identificador(psColuna) || psColuna.contains(QLatin1Char('.')) || !TabelaOuView(psTabela))
        return false;
    TkvOracleQuery LQuery;
    LQuery.SetSession(this);
    // lower() follows PostgreSQL's folding of unquoted names. Positive attnum leaves out system
    // columns such as ctid, and dropped columns keep their catalogue row, hence the last
    // condition.
    LQuery.SetSQL(QStringLiteral("SELECT 1 FROM pg_catalog.pg_attribute a WHERE a.attrelid = pg_catalog.to_regclass(:TABELA) "
                                 "AND a.attname = lower(:COLUNA) AND a.attnum > 0 AND NOT a.attisdropped"));
    LQuery.SetVariable(QStringLiteral("TABELA"), psTabela);
    LQuery.SetVariable(QStringLiteral("COLUNA"), psColuna);
    LQuery.Execute();
    return !LQuery.Eof();
}

std::unique_ptr<TkvOracleQuery> TkvOracleSession::ValorDaTabela(const QString &psTabela, const QString &psCampoPK,
                                                                const QVariant &paValor, const QString &psCampo)
{
    TkvVariaveis LVariaveis;
    LVariaveis.Define(QStringLiteral("VALOR"), QString::fromUtf8(kvSQL::ValorParaTexto(paValor)));
    // The three names go into the text and must be plain identifiers; the value travels as a bind
    // variable and needs no such check.
    if (!kvSQL::Identificador(psTabela) || !kvSQL::Identificador(psCampoPK) || !kvSQL::Identificador(psCampo)) {
        qWarning("GetTableFieldValue: nome inválido em %s.%s/%s", qUtf8Printable(psTabela), qUtf8Printable(psCampoPK),
                 qUtf8Printable(psCampo));
        FbLastExecuteIsOk = false;
        return nullptr;
    }
    auto LQuery = ExecutaSemErro(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :VALOR").arg(psCampo, psTabela, psCampoPK), LVariaveis);
    // A null pointer means either failure or no row; FbLastExecuteIsOk is false only for the
    // failure. Otherwise the query stands on its first row, the one the callers read.
    if (!FbLastExecuteIsOk || LQuery->Eof())
        return nullptr;
    return LQuery;
}

QString TkvOracleSession::GetTableFieldValueAsString(const QString &psTabela, const QString &psCampoPK,
                                                     const QVariant &paValor, const QString &psCampo)
{
    const auto LQuery = ValorDaTabela(psTabela, psCampoPK, paValor, psCampo);
    // No row, a failure and a NULL column all give a null string.
    return LQuery ? LQuery->FieldAsString(0) : QString();
}

qint64 TkvOracleSession::GetTableFieldValueAsInteger(const QString &psTabela, const QString &psCampoPK,
                                                     const QVariant &paValor, const QString &psCampo)
{
    const auto LQuery = ValorDaTabela(psTabela, psCampoPK, paValor, psCampo);
    // -1 stands for no row or a failure and looks the same as a stored -1. A NULL column gives 0,
    // from the empty QVariant.
    return LQuery ? LQuery->Field(0).toLongLong() : -1;
}

double TkvOracleSession::GetTableFieldValueAsFloat(const QString &psTabela, const QString &psCampoPK,
                                                   const QVariant &paValor, const QString &psCampo)
{
    const auto LQuery = ValorDaTabela(psTabela, psCampoPK, paValor, psCampo);
    // Same rule as the integer form: -1 without a row, 0 for NULL.
    return LQuery ? LQuery->Field(0).toDouble() : -1;
}

// PostgreSQL applies SET CONSTRAINTS to the current transaction only, so the mode has to be asked
// for again in the next one.
void TkvOracleSession::SetConstraintDeferred() { ExecuteQuery(QStringLiteral("SET CONSTRAINTS ALL DEFERRED"), false); }

// Going back to immediate makes PostgreSQL check the postponed constraints at once. A violation is
// not thrown here but shows in FbLastExecuteIsOk.
void TkvOracleSession::SetConstraintImmediate() { ExecuteQuery(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"), false); }

QDateTime TkvOracleSession::SysDate()
{
    if (Connected()) {
        try {
            // clock_timestamp: the time now, not the start of the transaction
            const TkvPgResultado LResultado =
                Executa(QStringLiteral("SELECT clock_timestamp()::timestamp(0)"), TkvVariaveis());
            return kvConversao::DataHora(LResultado.Valor(0, 0), LResultado.Tamanho(0, 0));
        } catch (const EkvErroBanco &) {
            // a broken connection must not stop a screen from stamping a date
        }
    }
    // Used when disconnected and also inside a failed transaction, where Executa throws. The
    // milliseconds are cut, 10:15:30.734 becoming 10:15:30, so both sources give whole seconds.
    const QDateTime LAgora = QDateTime::currentDateTime();
    return LAgora.addMSecs(-LAgora.time().msec());
}

void TkvOracleSession::CallProcedure(const QString &psNomePacote, const QString &psNomeFuncao,
                                     const QVariantList &paParametros)
{
    VerificaNome(psNomePacote);
    VerificaNome(psNomeFuncao);
    TkvVariaveis LVariaveis;
    QStringList LslArgumentos;
    for (int LiI = 0; LiI < paParametros.size(); ++LiI) {
        // Arguments are positional and their variables are numbered from 1: two values give "CALL
        // pacote.rotina(:P1, :P2)", an empty list "()".
        const QString LsNome = QStringLiteral("P%1").arg(LiI + 1);
        LVariaveis.Define(LsNome, paParametros[LiI]);
        LslArgumentos.append(QLatin1Char(':') + LsNome);
    }
    Executa(QStringLiteral("CALL %1.%2(%3)").arg(psNomePacote, psNomeFuncao, LslArgumentos.join(QStringLiteral(", "))),
            LVariaveis);
}

double TkvOracleSession::CallFuncionAsFloat(const QString &psNomePacote, const QString &psNomeFuncao)
{
    VerificaNome(psNomePacote);
    VerificaNome(psNomeFuncao);
    const TkvPgResultado LResultado =
        Executa(QStringLiteral("SELECT %1.%2()").arg(psNomePacote, psNomeFuncao), TkvVariaveis());
    if (LResultado.Linhas() == 0 || LResultado.Nulo(0, 0))
        return 0;
    // The value arrives as text, and QByteArray reads it with a decimal point whatever the locale.
    // Text that is no number gives 0, like NULL.
    return QByteArray(LResultado.Valor(0, 0)).toDouble();
}

QVariant TkvOracleSession::ExecutaRotina(const QString &psPacote, const QString &psRotina,
                                         QList<TkvArgumentoRotina> &paArgumentos, bool pbFuncao)
{
    VerificaNome(psPacote);
    VerificaNome(psRotina);
    TkvVariaveis LVariaveis;
    QStringList LslArgumentos;
    for (const TkvArgumentoRotina &LArgumento : paArgumentos) {
        // The argument name appears in the text twice, as parameter name and as bind variable, so
        // it is checked like the routine's own name.
        VerificaNome(LArgumento.sNome);
        if (LArgumento.eDirecao == TkvDirecaoArgumento::Saida) {
            // a procedure's OUT argument still takes a place in the call; a function's not
            if (!pbFuncao)
                LslArgumentos.append(LArgumento.sNome + QStringLiteral(" => NULL"));
            continue;
        }
        LVariaveis.Define(LArgumento.sNome, LArgumento.vValor);
        // Named notation makes the order of paArgumentos irrelevant. A procedure with input PA and
        // output PB is called as "CALL PACOTE.ROTINA(PA => :PA, PB => NULL)".
        LslArgumentos.append(LArgumento.sNome + QStringLiteral(" => :") + LArgumento.sNome);
    }
    const QString LsChamada = QStringLiteral("%1.%2(%3)").arg(psPacote.toUpper(), psRotina.toUpper(),
                                                              LslArgumentos.join(QStringLiteral(", ")));
    const TkvPgResultado LResultado =
        Executa((pbFuncao ? QStringLiteral("SELECT ") : QStringLiteral("CALL ")) + LsChamada, LVariaveis);
    if (LResultado.Linhas() == 0)
        return QVariant();
    auto LValor = [&](int piColuna) {
        // NULL becomes an invalid QVariant; other values are converted by the type the server
        // reports for the column, not by the type of the argument passed in.
        if (LResultado.Nulo(0, piColuna))
            return QVariant();
        return kvConversao::Variant(
            kvConversao::TipoDoOid(LResultado.TipoColuna(piColuna), LResultado.ModificadorColuna(piColuna)),
            LResultado.Valor(0, piColuna), LResultado.Tamanho(0, piColuna));
    };
    // A function's answer is the first column of the first row; paArgumentos is left as it came.
    if (pbFuncao)
        return LValor(0);
    for (TkvArgumentoRotina &LArgumento : paArgumentos) {
        if (LArgumento.eDirecao == TkvDirecaoArgumento::Entrada)
            continue;
        // CALL returns one row with a column for each output argument. They are matched by name
        // regardless of case, since PostgreSQL folds unquoted names to lower case; an argument
        // without a matching column keeps its value.
        for (int LiColuna = 0; LiColuna < LResultado.Colunas(); ++LiColuna)
            if (LResultado.NomeColuna(LiColuna).compare(LArgumento.sNome, Qt::CaseInsensitive) == 0)
                LArgumento.vValor = LValor(LiColuna);
    }
    return QVariant();
}

void TkvOracleSession::DSRefresh(const QList<TkvOracleDataSet *> &paDataSets, bool pbAbrir)
{
    for (TkvOracleDataSet *LpDataSet : paDataSets) {
        // Open data sets are refreshed in any case; pbAbrir decides only about the closed ones. An
        // exception stops the loop, leaving the later ones untouched.
        if (LpDataSet->Active())
            LpDataSet->DSRefresh();
        else if (pbAbrir)
            LpDataSet->Open();
    }
}

void TkvOracleSession::DsSetVariable(const QList<TkvOracleDataSet *> &paDataSets, const QString &psVariable,
                                     const QString &psConteudo, bool pbAbrir)
{
    for (TkvOracleDataSet *LpDataSet : paDataSets)
        LpDataSet->DSSetVariable(psVariable, psConteudo, pbAbrir);
}

void TkvOracleSession::DSClearVariables(const QList<TkvOracleDataSet *> &paDataSets)
{
    // Only the variables are touched: nothing is executed again here, so open data sets go on
    // showing the rows they have.
    for (TkvOracleDataSet *LpDataSet : paDataSets)
        LpDataSet->Variables().LimpaValores();
}
