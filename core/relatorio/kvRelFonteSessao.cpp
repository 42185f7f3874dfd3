/*
 * Runs a report's statement on a database session and turns the answer into a TkvRelTabela. The
 * binds become TkvVariaveis, the statement goes through the session's read-only call, and the
 * column names and types are gathered before the rows, whose values are converted by those types.
 * Failures leave Consulta as std::runtime_error.
 */
#include "kvRelFonteSessao.h"

#include "kvCampo.h"
#include "kvErroBanco.h"
#include "kvOracleSession.h"
#include "kvVariaveis.h"

#include <stdexcept>

TkvRelTabela TkvRelFonteSessao::Consulta(const QString &psSQL, const TkvRelBinds &paBinds)
{
    if (!FpSessao)
        throw std::runtime_error("O relatório não tem sessão com o banco de dados.");
    TkvVariaveis LVariaveis;
    for (const auto &[LsNome, LvValor] : paBinds)
        LVariaveis.Define(LsNome, LvValor);
    TkvPgResultado LResultado;
    try {
        LResultado = FpSessao->ExecutaSomenteLeitura(psSQL, LVariaveis);
    } catch (const EkvErroBanco &E) {
        // SQLSTATE 25006 is PostgreSQL's read_only_sql_transaction: a write attempt gets its own
        // message, while other database errors keep the server's text.
        if (E.SqlState() == QLatin1String("25006"))
            throw std::runtime_error("Relatórios só podem ler dados: a instrução do relatório tentou gravar no banco "
                                     "de dados e foi recusada. Nada foi gravado.");
        throw std::runtime_error(E.Mensagem().toStdString());
    }
    TkvRelTabela LTabela;
    const int LiColunas = LResultado.Colunas();
    // Worked out once per column and indexed like aColunas, so LaTipos[c] serves column c in each
    // row.
    std::vector<TkvTipoCampo> LaTipos;
    for (int c = 0; c < LiColunas; ++c) {
        LTabela.aColunas << kvConversao::NomeColuna(LResultado.NomeColuna(c)).toUpper();
        LaTipos.push_back(kvConversao::TipoDoOid(LResultado.TipoColuna(c), LResultado.ModificadorColuna(c)));
    }
    const int LiLinhas = LResultado.Linhas();
    LTabela.aLinhas.reserve(LiLinhas);
    for (int r = 0; r < LiLinhas; ++r) {
        QVariantList LaLinha;
        LaLinha.reserve(LiColunas);
        // A database null becomes an invalid QVariant but still takes its place, so position c of
        // a row keeps matching column c.
        for (int c = 0; c < LiColunas; ++c)
            LaLinha.append(LResultado.Nulo(r, c) ? QVariant()
                                                 : kvConversao::Variant(LaTipos[c], LResultado.Valor(r, c),
                                                                        LResultado.Tamanho(r, c)));
        LTabela.aLinhas.push_back(std::move(LaLinha));
    }
    return LTabela;
}
