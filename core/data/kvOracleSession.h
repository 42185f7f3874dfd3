#pragma once

#include "kvPgConexao.h"
#include "kvVariaveis.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

class TkvOracleDataSet;
class TkvOracleQuery;

// Answer of TkvOracleSession::CheckConnection.
enum TkvResultadoConexao { ccOK, ccReconnected, ccError };

enum class TkvDirecaoArgumento { Entrada, EntradaSaida, Saida };

// One argument of a stored procedure or function called by name.
struct TkvArgumentoRotina {
    QString sNome;
    TkvDirecaoArgumento eDirecao = TkvDirecaoArgumento::Entrada;
    QVariant vValor;    // IN OUT and OUT values come back here
};

// How a statement meets the transaction when none is open: PeloTexto opens one when the
// statement's text may write (for the routines a read calls, the catalogue says whether they
// can); Leitura never does (a statement that changes no data, such as the session context).
enum class TkvNaturezaInstrucao { PeloTexto, Leitura };

// The program's session on the database: logon, explicit transactions and the small
// operations the screens use everywhere. As under Oracle, the first statement that may write
// (DML, a package call, a lock) opens the transaction and the screens commit or roll it back;
// reads while none is open run on their own and hold nothing. Inside a transaction every
// statement runs under a savepoint, so a failing statement is undone alone and the work before
// it can still be committed.
class TkvOracleSession : public QObject {
    Q_OBJECT
public:
    explicit TkvOracleSession(QObject *AOwner = nullptr);
    ~TkvOracleSession() override;

    // Server: a libpq connection string or URI, or the name of a service of the service file.
    const QString &LogonDatabase() const { return FsServidor; }
    void SetLogonDatabase(const QString &psServidor) { FsServidor = psServidor; }
    const QString &LogonUsername() const { return FsUsuario; }
    void SetLogonUsername(const QString &psUsuario) { FsUsuario = psUsuario; }
    const QString &LogonPassword() const { return FsSenha; }
    void SetLogonPassword(const QString &psSenha) { FsSenha = psSenha; }

    // Throws EkvErroBanco when the server refuses the logon.
    void LogOn();
    // Ends the connection; what was not committed is lost.
    void LogOff();
    bool Connected() const;
    void SetConnected(bool pbConectado);
    // Asks the server whether the connection is alive. When it is not and pbReconectar is
    // set, connects again with the logon values and sets the remembered session context
    // again (ccReconnected); AfterLogOn is not signalled for a reconnection.
    TkvResultadoConexao CheckConnection(bool pbReconectar);
    // A session kept in a data module is never connected by creating it; the logon does.
    void Loaded();

    void Commit();
    // Rolls back and sets the session context again (the database undoes it with the work).
    void Rollback();
    bool InTransaction() const;

    // Text of the last statement, substitution variables replaced, binds as :NAME.
    const QString &LastSQL() const { return FsLastSQL; }
    bool LastExecuteIsOk() const { return FbLastExecuteIsOk; }

    // Lines "name=value"; writing them sets each one in the session context.
    const QStringList &Parametros() const { return FoParametros; }
    void SetParametros(const QStringList &poParametros);
    // Only while connected; a failure only clears LastExecuteIsOk.
    void SetSessionContext(const QString &psVariavel, const QString &psConteudo);

    // The schema that "#schema#" in the statements of ExecuteQuery and ExecuteAndCreateDataSet
    // stands for (TkvOracleAux::SubstituiSchema); empty by default.
    const QString &SchemaKOVA() const { return FsSchemaKOVA; }
    void SetSchemaKOVA(const QString &psSchema) { FsSchemaKOVA = psSchema; }
    // The query (executed) or dataset (open) belongs to the caller, also after an error.
    std::unique_ptr<TkvOracleQuery> ExecuteQuery(const QString &psSQL, bool pbRaiseOnException = false);
    std::unique_ptr<TkvOracleDataSet> ExecuteAndCreateDataSet(const QString &psSQL, bool pbRaiseOnException = false);

    // Value of the setting SECTION_KEY of glb_config; AValorPadrao when there is no row.
    QString GetDBConfig(const QString &ASessao, const QString &AChave, const QString &AValorPadrao);
    // Column psCampo of the row of psTabela whose psCampoPK equals paValor. No row (or a
    // failing statement): empty text, -1, -1.
    QString GetTableFieldValueAsString(const QString &psTabela, const QString &psCampoPK, const QVariant &paValor,
                                       const QString &psCampo);
    qint64 GetTableFieldValueAsInteger(const QString &psTabela, const QString &psCampoPK, const QVariant &paValor,
                                       const QString &psCampo);
    double GetTableFieldValueAsFloat(const QString &psTabela, const QString &psCampoPK, const QVariant &paValor,
                                     const QString &psCampo);

    // Whether psNome is a plain (or schema-qualified) name of a table or view that SQL of this
    // session reaches: what a name taken from stored data must be before it goes into SQL.
    bool TabelaOuView(const QString &psNome);
    // Whether psColuna is a plain name of a column of that table or view.
    bool ColunaDe(const QString &psTabela, const QString &psColuna);

    void SetConstraintDeferred();
    void SetConstraintImmediate();
    // The database server's clock while connected, the workstation's otherwise.
    QDateTime SysDate();

    // Positional arguments; errors reach the caller.
    void CallProcedure(const QString &psNomePacote, const QString &psNomeFuncao, const QVariantList &paParametros);
    double CallFuncionAsFloat(const QString &psNomePacote, const QString &psNomeFuncao);
    // Named arguments: CALL for a procedure, SELECT for a function, whose result it returns.
    // IN OUT and OUT values are copied back into paArgumentos; after an error they keep what
    // was passed in.
    QVariant ExecutaRotina(const QString &psPacote, const QString &psRotina, QList<TkvArgumentoRotina> &paArgumentos,
                           bool pbFuncao = false);

signals:
    // Every successful LogOn.
    void AfterLogOn();

public:
    static void DSRefresh(const QList<TkvOracleDataSet *> &paDataSets, bool pbAbrir);
    static void DsSetVariable(const QList<TkvOracleDataSet *> &paDataSets, const QString &psVariable,
                              const QString &psConteudo, bool pbAbrir);
    static void DSClearVariables(const QList<TkvOracleDataSet *> &paDataSets);

    // The one way statements reach the server. Throws EkvErroBanco.
    TkvPgResultado Executa(const QString &psSQL, const TkvVariaveis &pVariaveis,
                           TkvNaturezaInstrucao peNatureza = TkvNaturezaInstrucao::PeloTexto);
    // A statement that may only read (stored reports): in a read-only transaction of its own,
    // or inside the open transaction under a savepoint made read-only and rolled back after
    // it, so that the server refuses any write and the transaction is left as it was.
    // Throws EkvErroBanco (SQLSTATE 25006 for an attempted write).
    TkvPgResultado ExecutaSomenteLeitura(const QString &psSQL, const TkvVariaveis &pVariaveis);
    // A query kept in the database (alerts, suggestions of document types): ExecutaSomenteLeitura
    // of one statement that begins with SELECT, WITH, VALUES or TABLE (nothing that could end
    // the caller's transaction). Throws EkvErroBanco.
    TkvPgResultado ExecutaConsultaArmazenada(const QString &psSQL, const TkvVariaveis &pVariaveis);

    // The savepoints of TkvGuardaSavepoint: opened with the next statement (a guard under
    // which nothing ran costs nothing), released with the one after, undone at once.
    struct TSavepoint {
        QByteArray sNome;
        quint64 iGeracao;
    };
    TSavepoint AbreSavepoint();
    // Undoing throws EkvErroBanco when the server refuses.
    void FechaSavepoint(const TSavepoint &pSavepoint, bool pbDesfaz);

private:
    void FimDaTransacao();
    std::unique_ptr<TkvOracleQuery> ExecutaSemErro(const QString &psSQL, const TkvVariaveis &pVariaveis);
    std::unique_ptr<TkvOracleQuery> ValorDaTabela(const QString &psTabela, const QString &psCampoPK,
                                                  const QVariant &paValor, const QString &psCampo);
    void RestauraContexto();
    void DefineContexto(const QString &psVariavel, const QString &psConteudo);
    bool AbreTransacao(TkvNaturezaInstrucao peNatureza, const QString &psTexto);
    bool RotinaPodeEscrever(const QString &psRotina);

    TkvPgConexao FoConexao;
    QString FsServidor;
    QString FsUsuario;
    QString FsSenha;
    QString FsLastSQL;
    QString FsSchemaKOVA;
    bool FbLastExecuteIsOk = false;
    QStringList FoParametros;
    std::map<QString, QString> FaContexto;    // what SetSessionContext set, to set again after a rollback
    QByteArray FsPendente;                    // savepoint commands that go with the next statement
    std::vector<QByteArray> FaSavepointsPendentes;    // guards' savepoints in FsPendente, not yet opened
    quint64 FiGeracao = 0;                    // transactions ended: a guard's savepoint dies with its own
    int FiSavepoints = 0;                     // guards alive
    std::map<QString, bool> FaRotinaEscreve;  // routines called by reads: volatile ones may write
};
