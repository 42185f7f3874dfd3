#pragma once

#include "kvCampo.h"
#include "kvPgConexao.h"
#include "kvServicosDados.h"
#include "kvVariaveis.h"

#include <QObject>
#include <QString>
#include <QVariant>

class TkvOracleSession;

// A statement run on a session, read row after row: lookups, commands, CSV exports.
class TkvOracleQuery : public QObject {
    Q_OBJECT
public:
    explicit TkvOracleQuery(QObject *AOwner = nullptr);

    TkvOracleSession *Session() const { return FpSessao; }
    void SetSession(TkvOracleSession *pSessao) { FpSessao = pSessao; }
    const QString &SQL() const { return FsSQL; }
    void SetSQL(const QString &psSQL) { FsSQL = psSQL; }

    TkvVariaveis &Variables() { return FoVariaveis; }
    void DeclareVariable(const QString &psNome, TkvTipoVariavel peTipo = TkvTipoVariavel::Bind)
    {
        FoVariaveis.Declara(psNome, peTipo);
    }
    void SetVariable(const QString &psNome, const QVariant &pvValor) { FoVariaveis.Define(psNome, pvValor); }
    QVariant GetVariable(const QString &psNome) const { return FoVariaveis.Valor(psNome); }
    void ClearVariables() { FoVariaveis.LimpaValores(); }

    // Throws EkvErroBanco; the rows read start at the first.
    void Execute();
    // The same for a query kept in the database (TkvOracleSession::ExecutaConsultaArmazenada).
    void ExecuteConsultaArmazenada();
    void Close();
    bool Eof() const { return FiLinha >= FoResultado.Linhas(); }
    void Next() { ++FiLinha; }
    int RowCount() const { return FoResultado.Linhas(); }
    // Rows written by the last INSERT, UPDATE or DELETE.
    int RowsProcessed() const { return FoResultado.LinhasAfetadas(); }

    int FieldCount() const { return FoResultado.Colunas(); }
    QString FieldName(int piColuna) const { return kvConversao::NomeColuna(FoResultado.NomeColuna(piColuna)); }
    // -1 when the query has no such column (names compared case-blind).
    int FieldIndex(const QString &psNome) const;
    TkvTipoCampo FieldType(int piColuna) const;
    bool FieldIsNull(int piColuna) const;
    QVariant Field(int piColuna) const;
    QVariant Field(const QString &psNome) const { return Field(IndiceExistente(psNome)); }
    QString FieldAsString(int piColuna) const;
    QString FieldAsString(const QString &psNome) const { return FieldAsString(IndiceExistente(psNome)); }
    QString FieldAsDecimalText(int piColuna) const;

    // Row count found by ExportaCSV.
    int TotalRegistros = 0;

    // When pbAbrir: close, set the bind variable, execute again; otherwise only set it.
    void DSSetVariable(const QString &psVariavel, const QVariant &pvConteudo, bool pbAbrir);
    // Rows from the current one to the end, ";"-separated, Windows-1252, CR LF.
    void ExportaCSV(const QString &psArquivo, bool pbReabrir, const TkvEventoNotifica &peAtualizaTotal,
                    const TkvEventoNotifica &peAtualizaPasso);

private:
    int IndiceExistente(const QString &psNome) const;
    bool Linha() const;

    TkvOracleSession *FpSessao = nullptr;
    QString FsSQL;
    TkvVariaveis FoVariaveis;
    TkvPgResultado FoResultado;
    int FiLinha = 0;
};
