// The filter that screens hand to a stored report's queries: where it goes and how NULL
// comparisons are rewritten.
#include "kvRelatorioFiltro.h"

#include "ImprimeQt.h"

#include <gtest/gtest.h>

namespace {

// One case of InsereFiltro. The pointers refer to string literals, and the texts are turned into
// QString only inside the test, through fromUtf8.
struct TCaso {
    const char *sNome;
    const char *sSQL;
    const char *sFiltro;
    const char *sEsperado;
};

// The cases fix where the filter lands: ahead of the statement's own conditions, with both sides
// in parentheses, or in a new WHERE line before ORDER BY or a final semicolon. Without the
// parentheses "x = 1 OR y = 2" would bind wrongly to the AND. When the conditions end in a "--
// ativos" comment, the closing parenthesis goes on the next line, as the comment would otherwise
// swallow it.
const TCaso CCasos[] = {
    {"sem_where_ganha_linha", "SELECT * FROM t", "c.a = 1", "SELECT * FROM t\nWHERE c.a = 1"},
    {"where_existente_filtro_primeiro", "SELECT * FROM t WHERE x > 0", "a = 1",
     "SELECT * FROM t WHERE (a = 1) AND (x > 0)"},
    {"nulos_reescritos", "SELECT * FROM t WHERE x > 0", "a = NULL AND b <> NULL",
     "SELECT * FROM t WHERE (a IS NULL AND b IS NOT NULL) AND (x > 0)"},
    {"or_mantem_sentido", "SELECT * FROM t WHERE x = 1 OR y = 2", "a = 1 OR b = 2",
     "SELECT * FROM t WHERE (a = 1 OR b = 2) AND (x = 1 OR y = 2)"},
    {"where_de_subconsulta_nao_conta", "SELECT a, (SELECT max(b) FROM u WHERE u.k = t.k) m FROM t", "a = 1",
     "SELECT a, (SELECT max(b) FROM u WHERE u.k = t.k) m FROM t\nWHERE a = 1"},
    {"antes_do_order_by", "SELECT * FROM t\nORDER BY 1", "a = 1", "SELECT * FROM t\nWHERE a = 1\nORDER BY 1"},
    {"where_termina_no_group_by", "SELECT a, count(*) FROM t WHERE b = 2 GROUP BY a ORDER BY a", "a > 0",
     "SELECT a, count(*) FROM t WHERE (a > 0) AND (b = 2) GROUP BY a ORDER BY a"},
    {"palavra_em_literal_e_comentario", "SELECT 'WHERE' w FROM t /* where */ -- where", "a = 1",
     "SELECT 'WHERE' w FROM t /* where */ -- where\nWHERE a = 1"},
    {"comentario_no_fim_das_condicoes", "SELECT * FROM t WHERE x = 1 -- ativos\nORDER BY 1", "a = 1",
     "SELECT * FROM t WHERE (a = 1) AND (x = 1 -- ativos\n)\nORDER BY 1"},
    {"ultimo_ramo_do_union", "SELECT a FROM t WHERE x = 1 UNION SELECT a FROM u", "a = 1",
     "SELECT a FROM t WHERE x = 1 UNION SELECT a FROM u\nWHERE a = 1"},
    {"ponto_e_virgula_final", "SELECT * FROM t;", "a = 1", "SELECT * FROM t\nWHERE a = 1;"},
    {"where_minusculo", "select * from t where x = 1", "a = 1", "select * from t where (a = 1) AND (x = 1)"},
    {"filtro_vazio", "SELECT * FROM t", "", "SELECT * FROM t"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TCaso.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const TCaso &pCaso, std::ostream *pSaida) { *pSaida << pCaso.sSQL; }

class InsercaoFiltro : public ::testing::TestWithParam<TCaso> {};

TEST_P(InsercaoFiltro, ComoEsperado)
{
    const TCaso &LCaso = GetParam();
    EXPECT_EQ(kvRelatorioFiltro::InsereFiltro(QString::fromUtf8(LCaso.sSQL), QString::fromUtf8(LCaso.sFiltro)),
              QString::fromUtf8(LCaso.sEsperado));
}

// The suffix must be unique and made of letters, digits and underscores, as GoogleTest requires;
// the first case runs as Casos/InsercaoFiltro.ComoEsperado/sem_where_ganha_linha.
INSTANTIATE_TEST_SUITE_P(Casos, InsercaoFiltro, ::testing::ValuesIn(CCasos),
                         [](const auto &pInfo) { return std::string(pInfo.param.sNome); });

TEST(TrocaNulos, SoComparacoesComNullForaDeLiterais)
{
    // Operators that merely contain an equals sign (>=, <=, =>) stay as they are, and so does
    // NULLIF, which only begins with NULL. The keyword keeps its case, and "a=NULL" gains the
    // spaces that "a IS NULL" needs.
    const std::pair<const char *, const char *> LCasos[] = {
        {"a = NULL", "a IS NULL"},
        {"a <> NULL", "a IS NOT NULL"},
        {"a != null", "a IS NOT null"},
        {"a=NULL and b<>NULL", "a IS NULL and b IS NOT NULL"},
        {"a >= NULL", "a >= NULL"},
        {"a <= NULL", "a <= NULL"},
        {"f(p => NULL)", "f(p => NULL)"},
        {"a = NULLIF(b, 0)", "a = NULLIF(b, 0)"},
        {"s = 'x = NULL'", "s = 'x = NULL'"},
        {"\"c = NULL\" = 1", "\"c = NULL\" = 1"},
    };
    for (const auto &[LsFiltro, LsEsperado] : LCasos)
        EXPECT_EQ(kvRelatorioFiltro::TrocaNulos(QString::fromUtf8(LsFiltro)), QString::fromUtf8(LsEsperado)) << LsFiltro;
}

}  // namespace
