/*
 * Supplies the SQL texts behind the title form's lookups and reads the payee's nominal. The list
 * functions only return text with named variables; the form binds CodFornecedor or CodEmpresa, and
 * the list is read when it is next used. Only the nominal lookup runs a query itself, on the
 * session it is given.
 */
#include "FIN_Titulo_Consultas.h"

#include "FIN_TituloRegras.h"

#include "kvOracleQuery.h"

// With CodFornecedor null, as the form binds it for a payee of a kind other than 60, neither
// subquery finds a row, so NOT EXISTS holds and the whole list is offered.
QString FINSQLClassificacaoTitulo()
{
    // A supplier with classifications of his own offers only those.
    return QStringLiteral(
        "SELECT c.CodClassificacao AS Codigo, c.DescricaoMostra AS \"MOST_Classificação\" FROM vw_fin_classificacao c "
        "WHERE c.ConsUso > 120 AND c.BoolContasAPagar = 1 AND (EXISTS (SELECT 1 FROM vw_fin_fornecedorclassificacao w "
        "WHERE w.CodClassificacao = c.CodClassificacao AND w.CodFornecedor = :CodFornecedor) OR NOT EXISTS "
        "(SELECT 1 FROM vw_fin_fornecedorclassificacao w WHERE w.CodFornecedor = :CodFornecedor)) ORDER BY c.Estrutura");
}

QString FINSQLContaTitulo()
{
    // A supplier linked to two accounts sees at most those two, and an inactive one stays out even
    // when linked.
    return QStringLiteral(
        "SELECT p.CodPlanoConta AS Codigo, p.Estrutura || ' - ' || p.DescrConta AS \"MOST_Conta contábil\" "
        "FROM vw_ctb_planoconta p WHERE p.ConsAtivo = 1 AND (EXISTS (SELECT 1 FROM glb_fornecedorplanoconta w "
        "WHERE w.CodPlanoConta = p.CodPlanoConta AND w.CodFornecedor = :CodFornecedor) OR NOT EXISTS "
        "(SELECT 1 FROM glb_fornecedorplanoconta w WHERE w.CodFornecedor = :CodFornecedor)) ORDER BY p.Estrutura");
}

// The supplier is matched in the join, not in WHERE, so that services without a row of his survive
// with null percentages.
QString FINSQLServicoTitulo()
{
    // The supplier's own services with his retention percentages; every service when he
    // has none.
    return QStringLiteral(
        "SELECT c.CodLCP116 AS Codigo, c.Descricao AS \"MOST_Serviço\", "
        "d.Per_RetINSS, d.Per_RetIR, d.Per_RetISS, d.Per_RetPIS, d.Per_RetCOFINS, d.Per_RetCSLL "
        "FROM vw_fin_servicotitulo c LEFT JOIN vw_fin_fornecedorservico d "
        "ON d.CodLCP116 = c.CodLCP116 AND d.CodFornecedor = :CodFornecedor "
        "WHERE NOT EXISTS (SELECT 1 FROM vw_fin_fornecedorservico w WHERE w.CodFornecedor = :CodFornecedor) "
        "OR d.CodFornecedor IS NOT NULL ORDER BY 2");
}

QString FINSQLCCustoTitulo()
{
    // No fallback here: a company without cost centres gives an empty list.
    return QStringLiteral("SELECT c.CodCCusto AS Codigo, c.v_Apelido || ' (' || c.CodCC || ')' AS \"MOST_Centro de custo\" "
                          "FROM vw_cct_ccusto c WHERE c.CodEmpresa = :CodEmpresa ORDER BY 2");
}

QString FINNominalFavorecido(TkvOracleSession *poSessao, int piTpFavorecido, const QVariant &pvCodPessoa)
{
    const EFINNominal LeOrigem = FINOrigemNominal(piTpFavorecido);
    // Leaves before any query is made.
    if (!poSessao || pvCodPessoa.isNull() || LeOrigem == EFINNominal::Nenhum)
        return {};
    TkvOracleQuery LConsulta;
    LConsulta.SetSession(poSessao);
    LConsulta.SetSQL(LeOrigem == EFINNominal::Banco
                         ? QStringLiteral("SELECT c.NomeCompletoBanco FROM vw_fin_contaativa c WHERE c.CodConta = :Codigo")
                         : QStringLiteral("SELECT p.Nome FROM glb_pessoa p WHERE p.CodPessoa = :Codigo"));
    LConsulta.SetVariable(QStringLiteral("Codigo"), pvCodPessoa.toLongLong());
    LConsulta.Execute();
    // No row found also gives an empty string, which the form stores as a null NOMINAL.
    return LConsulta.Eof() ? QString() : LConsulta.FieldAsString(0);
}
