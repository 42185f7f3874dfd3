/*
 * Runs one SQL text with its variables on a session and walks the result with a row cursor.
 * Execute hands both to the session and keeps the whole result; the field readers then convert the
 * cell at FiLinha, passing through Linha, which refuses to read past the end. Close empties the
 * result and rewinds the cursor, so a run starts at row 0. ExportaCSV builds on the same cursor
 * and leaves it at the end.
 */
#include "kvOracleQuery.h"

#include "kvArquivoExportacao.h"
#include "kvErroBanco.h"
#include "kvOracleSession.h"

TkvOracleQuery::TkvOracleQuery(QObject *AOwner) : QObject(AOwner) {}

void TkvOracleQuery::Execute()
{
    if (!FpSessao)
        throw EkvErroDataSet(QStringLiteral("A consulta não tem sessão"));
    // Closing first drops the old rows, so if Executa throws the query holds no result instead of
    // stale data.
    Close();
    FoResultado = FpSessao->Executa(FsSQL, FoVariaveis);
}

void TkvOracleQuery::ExecuteConsultaArmazenada()
{
    if (!FpSessao)
        throw EkvErroDataSet(QStringLiteral("A consulta não tem sessão"));
    Close();
    FoResultado = FpSessao->ExecutaConsultaArmazenada(FsSQL, FoVariaveis);
}

void TkvOracleQuery::Close()
{
    FoResultado = TkvPgResultado();
    FiLinha = 0;
}

int TkvOracleQuery::FieldIndex(const QString &psNome) const
{
    for (int LiColuna = 0; LiColuna < FieldCount(); ++LiColuna)
        if (FoResultado.NomeColuna(LiColuna).compare(psNome, Qt::CaseInsensitive) == 0)
            return LiColuna;
    return -1;
}

int TkvOracleQuery::IndiceExistente(const QString &psNome) const
{
    const int LiColuna = FieldIndex(psNome);
    // Turns the -1 of FieldIndex into an exception, so readers by name never pass a negative
    // column on.
    if (LiColuna < 0)
        throw EkvErroDataSet(QStringLiteral("Campo '%1' não encontrado").arg(psNome));
    return LiColuna;
}

TkvTipoCampo TkvOracleQuery::FieldType(int piColuna) const
{
    return kvConversao::TipoDoOid(FoResultado.TipoColuna(piColuna), FoResultado.ModificadorColuna(piColuna));
}

bool TkvOracleQuery::Linha() const
{
    if (Eof())
        throw EkvErroDataSet(QStringLiteral("A consulta não tem linha corrente"));
    return true;
}

// Linha comes first and throws at the end of the result, so "no row" is never taken for a NULL
// field.
bool TkvOracleQuery::FieldIsNull(int piColuna) const { return Linha() && FoResultado.Nulo(FiLinha, piColuna); }

QVariant TkvOracleQuery::Field(int piColuna) const
{
    if (FieldIsNull(piColuna))
        return QVariant();
    return kvConversao::Variant(FieldType(piColuna), FoResultado.Valor(FiLinha, piColuna),
                                FoResultado.Tamanho(FiLinha, piColuna));
}

QString TkvOracleQuery::FieldAsString(int piColuna) const
{
    if (FieldIsNull(piColuna))
        return QString();
    return kvConversao::Texto(FieldType(piColuna), FoResultado.Valor(FiLinha, piColuna),
                              FoResultado.Tamanho(FiLinha, piColuna));
}

QString TkvOracleQuery::FieldAsDecimalText(int piColuna) const
{
    if (FieldIsNull(piColuna))
        return QString();
    return kvConversao::DecimalExato(FieldType(piColuna), FoResultado.Valor(FiLinha, piColuna),
                                     FoResultado.Tamanho(FiLinha, piColuna));
}

void TkvOracleQuery::DSSetVariable(const QString &psVariavel, const QVariant &pvConteudo, bool pbAbrir)
{
    if (pbAbrir)
        Close();
    SetVariable(psVariavel, pvConteudo);
    if (pbAbrir)
        Execute();
}

void TkvOracleQuery::ExportaCSV(const QString &psArquivo, bool pbReabrir, const TkvEventoNotifica &peAtualizaTotal,
                                const TkvEventoNotifica &peAtualizaPasso)
{
    // Without pbReabrir the caller must have executed already; the export then starts at the
    // current row.
    if (pbReabrir) {
        Close();
        Execute();
    }
    TkvArquivoExportacao LArquivo(psArquivo);
    if (peAtualizaTotal) {
        // PostgreSQL wants a name for a sub-query in FROM
        TkvOracleQuery LTotal;
        // The count runs in a query of its own, which leaves this one's rows and cursor untouched.
        LTotal.SetSession(FpSessao);
        // The line feed before the parenthesis ends a trailing "--" comment in FsSQL, which would
        // otherwise swallow the closing part.
        LTotal.SetSQL(QStringLiteral("SELECT Count(*) as Total FROM (") + FsSQL + QStringLiteral("\n) kv_total"));
        LTotal.Variables() = FoVariaveis;
        LTotal.Execute();
        TotalRegistros = int(LTotal.Field(QStringLiteral("Total")).toLongLong());
        peAtualizaTotal(this);
    }
    QStringList LslValores;
    for (int LiColuna = 0; LiColuna < FieldCount(); ++LiColuna)
        LslValores.append(FieldName(LiColuna));
    // The header is written even when there are no rows.
    LArquivo.EscreveLinha(LslValores, {});
    while (!Eof()) {
        LslValores.clear();
        for (int LiColuna = 0; LiColuna < FieldCount(); ++LiColuna)
            LslValores.append(FieldAsString(LiColuna));
        LArquivo.EscreveLinha(LslValores, {});
        Next();
        if (peAtualizaPasso)
            peAtualizaPasso(this);
    }
    LArquivo.Fecha();
    if (pbReabrir)
        Close();
}
