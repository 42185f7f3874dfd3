/*
 * Builds COMMENT ON statements, runs them after checking the names, and reads a table's columns as
 * dictionary lines. Grava checks first, then runs what Comando returns; Comando itself checks no
 * names, so a caller that uses it directly must pass names it can rely on.
 */
#include "dbmComentario.h"

#include "kvOracleSession.h"
#include "kvVariaveis.h"
#include "dbmDicionario.h"

#include <stdexcept>

namespace dbmComentario {

// The arguments go to one arg() call, which replaces the markers in a single pass: a "%1" typed
// inside a comment stays as typed. Chained calls would replace it.
QString Comando(TObjeto peObjeto, const QString &psTabela, const QString &psColuna, const QString &psTexto)
{
    const QString LsTexto = psTexto.isEmpty() ? QStringLiteral("NULL") : kvSQL::Literal(psTexto);
    switch (peObjeto) {
    case Tabela:
        return QStringLiteral("COMMENT ON TABLE %1 IS %2").arg(psTabela, LsTexto);
    case Visao:
        return QStringLiteral("COMMENT ON VIEW %1 IS %2").arg(psTabela, LsTexto);
    case Coluna:
        break;
    }
    return QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3").arg(psTabela, psColuna, LsTexto);
}

void Grava(TkvOracleSession &poSessao, TObjeto peObjeto, const QString &psTabela, const QString &psColuna,
           const QString &psTexto)
{
    // Names from the screen's lists, checked again against the catalogue before they go into SQL.
    if (psTabela.contains(QLatin1Char('.')) || !kvSQL::Identificador(psTabela) || !poSessao.TabelaOuView(psTabela))
        throw std::runtime_error(QStringLiteral("%1 não é uma tabela ou view do banco de dados.").arg(psTabela).toStdString());
    // Names are looked up in upper case and as bound values. The identifier test is still needed
    // after a row is found, because the name goes into the statement unquoted.
    if (peObjeto == Coluna) {
        TkvVariaveis LVariaveis;
        LVariaveis.Declara(QStringLiteral("TABELA"));
        LVariaveis.Define(QStringLiteral("TABELA"), psTabela.toUpper());
        LVariaveis.Declara(QStringLiteral("COLUNA"));
        LVariaveis.Define(QStringLiteral("COLUNA"), psColuna.toUpper());
        const TkvPgResultado LColuna = poSessao.Executa(
            QStringLiteral("SELECT 1 FROM user_tab_columns WHERE table_name = :TABELA AND column_name = :COLUNA"), LVariaveis);
        if (LColuna.Linhas() == 0 || !kvSQL::Identificador(psColuna))
            throw std::runtime_error(QStringLiteral("%1 não é uma coluna de %2.").arg(psColuna, psTabela).toStdString());
    }
    // Must be read before the statement runs, since the statement may itself open a transaction.
    const bool LbTransacaoAntes = poSessao.InTransaction();
    poSessao.Executa(Comando(peObjeto, psTabela, psColuna, psTexto), TkvVariaveis());
    // The comment is kept at once; work pending before it was not the browser's to commit.
    if (!LbTransacaoAntes)
        poSessao.Commit();
}

// The query's seven columns, after the table name, give the eight fields of the heading lines in
// dbmDicionario, so their order must not change. The left join keeps columns that have no comment.
// psTabela is compared as given, without changing its case, and a name that matches nothing gives
// an empty list.
QStringList LinhasColunas(TkvOracleSession &poSessao, const QString &psTabela)
{
    TkvVariaveis LVariaveis;
    LVariaveis.Declara(QStringLiteral("TABLE_NAME"));
    LVariaveis.Define(QStringLiteral("TABLE_NAME"), psTabela);
    const TkvPgResultado LColunas = poSessao.Executa(
        QStringLiteral("SELECT c.column_id, c.column_name, c.data_type, c.data_length, c.data_precision, c.nullable, m.comments"
                       " FROM user_tab_columns c LEFT JOIN user_col_comments m"
                       " ON m.table_name = c.table_name AND m.column_name = c.column_name"
                       " WHERE c.table_name = :TABLE_NAME ORDER BY c.column_id"),
        LVariaveis);
    QStringList LaLinhas;
    for (int i = 0; i < LColunas.Linhas(); ++i) {
        QStringList LaCampos{psTabela};
        for (int c = 0; c < LColunas.Colunas(); ++c)
            LaCampos << QString::fromUtf8(LColunas.Valor(i, c));
        LaLinhas << dbmDicionario::Linha(LaCampos);
    }
    return LaLinhas;
}

}  // namespace dbmComentario
