/*
 * Checks the SQL that the lookup lists run and how their results are laid out and searched. Each
 * builder receives a parameter struct plus a TkvLookupComuns with two optional conditions, and
 * returns the whole statement. Most tests compare only its last lines, where the conditions and
 * the order stand, so line breaks are part of what is checked. The final tests leave SQL behind
 * and cover the choice of columns and the search for a row.
 */
#include "kvLookupSQL.h"

#include <gtest/gtest.h>

namespace {

using namespace kvLookupSQL;

// Counts lines from the end, 1 being the last. Asking for more lines than there are gives an empty
// string, because value() checks the index.
QString Ultima(const QString &psSQL, int piDoFim = 1)
{
    const QStringList L = psSQL.split('\n');
    return L.value(L.size() - piDoFim);
}

TEST(LookupSQL, MembrosGenericos)
{
    const TkvLookupComuns LNada;
    // Each condition is put in its own parentheses, so an OR inside one could not change the
    // meaning of the others.
    const TkvLookupComuns LAmbos{"c.x=1", "c.codigo not in (3)"};
    EXPECT_EQ(Generico("SELECT 1 codigo FROM dual", LNada), "SELECT 1 codigo FROM dual\n");
    EXPECT_EQ(Generico("SELECT 1 codigo FROM dual", LAmbos),
              "SELECT 1 codigo FROM dual\nWHERE (c.x=1) AND (c.codigo not in (3))");

    TkvLookupTabelaParams T{"vw_x", "cod", "nome", "", "", ""};
    EXPECT_EQ(Tabela(T, LNada), "SELECT cod AS Codigo, nome AS Descricao FROM vw_x c ORDER BY Descricao");
    T.sViewExpressaoCampos = ", c.extra";
    T.sViewExpressaoFiltroFixo = "c.ativo=1";
    // The view's fixed filter comes first, followed by the two common conditions.
    EXPECT_EQ(Tabela(T, LAmbos), "SELECT cod AS Codigo, nome AS Descricao , c.extra FROM vw_x c WHERE (c.ativo=1) AND "
                                 "(c.x=1) AND (c.codigo not in (3))ORDER BY Descricao");
    T.sViewCampoDescricao.clear();
    // Without a description field no statement is built, even though the view and the code field
    // are still set.
    EXPECT_EQ(Tabela(T, LNada), "");

    // With no view name, the third argument comes back as it was.
    EXPECT_EQ(Constante(5, "", "anterior", LNada), "anterior");
    EXPECT_EQ(Constante(5, "glb_constante", "", LAmbos),
              "SELECT CodConstante AS Codigo, Descricao as \"MOST_Descrição\", EXPLICACAO AS \"DESC_Explicação\" from "
              "glb_constante where CodGrupo=5\nAND BOOLATIVO=1 AND (c.x=1) AND (c.codigo not in (3))");
    // Only glb_constante gets the EXPLICACAO column and the BOOLATIVO test; for another view NULL
    // keeps the same set of columns.
    EXPECT_EQ(Constante(5, "vw_outra", "", LNada),
              "SELECT CodConstante AS Codigo, Descricao as \"MOST_Descrição\", NULL AS \"DESC_Explicação\" from vw_outra "
              "where CodGrupo=5");

    EXPECT_EQ(Ultima(Usuario({kvusAtivo, kvusFerias}, LNada)), "WHERE (c.conssituacao in (31,33))");
    // An empty set of situations means no restriction, so the statement ends at FROM with no
    // WHERE.
    EXPECT_EQ(Ultima(Usuario({}, LNada)), "  FROM vw_glb_usuario c");
    EXPECT_EQ(Cidade(-1, LNada), "SELECT c.CodEstadoCidade AS Codigo, c.Cidade AS Descricao, CodIBGECidade\n"
                                 "FROM vw_glb_estadocidade c\nWHERE c.CodEstado=-1\nORDER BY Descricao");
    // The state filter already opened the WHERE, so the common conditions continue it with AND on
    // a line of their own.
    EXPECT_EQ(Ultima(Cidade(35, LAmbos), 2), "AND (c.x=1) AND (c.codigo not in (3))");
    EXPECT_EQ(Ultima(Funcao(LNada), 2), "WHERE c.consAtivo=1");
    EXPECT_EQ(Ultima(Estado(LNada)), "ORDER BY v_SiglaEstado");
}

TEST(LookupSQL, Empresa)
{
    TkvLookupEmpresaParams P;
    EXPECT_EQ(Empresa(P, true, {}),
              "SELECT CodEmpresa AS Codigo, CodEmpresa AS \"DESC_Código\", Apelido AS \"DESC_Apelido\", \n"
              "       Documento as \"DESC_CNPJ\", Nome AS \"DESC_Razão Social\", \n"
              "       consSituacao, CodMatriz, Nome, Apelido, Documento, CodEmpresaGrupo\n"
              "FROM vw_glb_empresa c \nORDER BY CodEmpresa");
    P.iCodMatriz = 0;    // only codes above 0 restrict
    P.iCodGrupo = 0;
    EXPECT_EQ(Ultima(Empresa(P, true, {})), "ORDER BY CodEmpresa");
    EXPECT_EQ(Ultima(Empresa(P, true, {}), 2), "FROM vw_glb_empresa c ");
    // Filled in field order: scope, situations, head office 4 and group 2. Situations become one
    // IN list, while each scope adds a condition of its own.
    P = {{eeMatriz, eeLiberadasUsuario}, {esAtivas, esBoqueada}, 4, 2};
    EXPECT_EQ(Ultima(Empresa(P, true, {}), 2),
              "WHERE (consSituacao in (51,54)) AND (boolMatriz=1) AND (EXISTS (SELECT * FROM VW_GLB_USUARIOEMPRESA w WHERE "
              "w.v_CodEmpresa=c.CodEmpresa)) AND (CodMatriz=4) AND (CodEmpresaGrupo=2)");
    // The second argument overrides the scope: eeLiberadasUsuario is still in the set, but its
    // condition disappears.
    EXPECT_FALSE(Empresa(P, false, {}).contains("USUARIOEMPRESA"));
}

TEST(LookupSQL, ContaContabil)
{
    TkvLookupCContabilParams P;
    EXPECT_EQ(Ultima(CContabil(P, {})),
              "WHERE (c.constipoestrutura in (311,312,313,314,315,316,317,318,319)) AND (c.codresumido IS NOT NULL) AND "
              "(c.consativo=1)");
    P.iCodEmpresa = 15;
    // The text is a list of company=digit pairs. Company 15 gives 3, which appears as the third
    // level in LIKE '3.2.3.%' below.
    P.iDigitoFilial = DigitoFilialCusto("6=2, 19=2,15=3,13=4", 15);
    P.Tipo = {cctCustos, cctFiltraFinanceiro};
    // Having both scopes removes the codresumido condition seen in the default, just as ccsTudo
    // removes the one on consativo.
    P.Escopo = {cceAnalitica, cceSintetica};
    P.eSituacao = ccsTudo;
    // Accepts accounts linked to supplier 8, or any account when that supplier has no links at
    // all; otherwise a supplier not yet set up would get an empty list.
    P.iCodigoFornecedor = 8;
    EXPECT_EQ(Ultima(CContabil(P, {"", "c.codigo not in (1)"})),
              "WHERE (c.constipoestrutura in (315)) AND (c.consfinanceiro=1) AND ((EXISTS(SELECT w.codplanoconta FROM "
              "glb_fornecedorplanoconta w WHERE w.codplanoconta=c.codplanoconta AND w.codfornecedor=8) OR NOT "
              "EXISTS(SELECT w.codplanoconta FROM glb_fornecedorplanoconta w WHERE w.codfornecedor=8))) AND (Estrutura "
              "LIKE '3.2.3.%') AND (c.codigo not in (1))");
    // A company missing from the list gets digit 1.
    EXPECT_EQ(DigitoFilialCusto("6=2,19=2", 7), 1);
    EXPECT_EQ(DigitoFilialCusto("", 6), 1);
    // The pair whose digit is not a number is skipped and the search goes on to the next one for
    // company 6.
    EXPECT_EQ(DigitoFilialCusto("6=x,6=2", 6), 2);
}

TEST(LookupSQL, Produto)
{
    TkvLookupProdutoParams P;
    const QString LsSQL = Produto(P, {});
    EXPECT_EQ(Ultima(LsSQL, 2), "WHERE (c.conssituacao in (256))");
    EXPECT_EQ(Ultima(LsSQL), "ORDER BY c.Apelido");
    // The builder fixes the order of conditions, not these assignments: the situations set first
    // appear fifth in the WHERE, and the initial filter closes it.
    P.Situacao = {psAtivos, psInativos};
    P.bLimitar = true;
    P.iCodFuncao = 3;
    P.Escopo = {peComFornecedor, peKit};
    P.Tipo = {ptProduto, ptServicos};
    P.Estoque = {peSemEstoque};
    P.sFiltroInicial = "c.codlinha=2";
    EXPECT_EQ(Ultima(Produto(P, {}), 2),
              "WHERE ((c.boolLimitarAConfiguracao = 0) OR (pkgcpro.uniformeValida(null, null, 3, c.CodProduto ) IS NOT "
              "NULL) ) AND (EXISTS(SELECT w.codproduto FROM cpro_prodfornecedor w WHERE w.codproduto=c.codproduto)) AND "
              "(c.constpproduto in (321)) AND (c.constplinha in (0,5)) AND (c.conssituacao in (256,255)) AND "
              "(EXISTS(SELECT w.codlinha FROM cpro_linha w WHERE w.codlinha=c.codlinha AND w.constpinventario in (105))) "
              "AND (c.codlinha=2)");
}

TEST(LookupSQL, CentroDeCusto)
{
    TkvLookupCCustoParams P;
    EXPECT_EQ(Ultima(CCusto(P, {}), 2),
              "WHERE (c.conssituacao in (15,16,17)) AND (c.constpccusto in (30,31,32,33,34,35,36,37,38,40))");
    // This key changes the view as well as the situation test: consAtivo in (0) replaces the
    // conssituacao codes of the default.
    P.eChave = cucCodCC;
    P.Situacao = {cusInativos};
    P.Tipo = {cutOperCliente, cutOperFolguistaArea};
    // Restricts to companies whose head office is 6, but CodCC=0 stays in the list whatever its
    // company.
    P.iCodigoEmpresa = 6;
    P.bLimitaUsuario = true;
    // The two common conditions are not adjacent here: the user access test falls between "lim"
    // and "rep".
    const QString LsSQL = CCusto(P, {"lim", "rep"});
    EXPECT_TRUE(LsSQL.contains("  FROM vw_ehglb_ccusto c\n"));
    EXPECT_EQ(Ultima(LsSQL, 2),
              "WHERE (c.consAtivo in (0)) AND (c.constipocc in (545, 106,546)) AND ((exists (select * from vw_glb_empresa "
              "w where w.CodEmpresa=c.idEmpresa AND w.codmatriz=6) OR (CodCC=0))) AND (lim) AND (EXISTS (SELECT * FROM "
              "ehglb_ccustoacesso w where w.IDCCUsto=c.CodCC and w.IDUSUARIO=Pkgkova.kvgetuser())) AND (rep)");
    EXPECT_EQ(Ultima(LsSQL), "ORDER BY 2");
    EXPECT_EQ(TipoContaDoCCusto(30), (TkvContaContabilTipo{cctReceitaBruta, cctAcresimosDescontos, cctCustos}));
    EXPECT_EQ(TipoContaDoCCusto(39),
              (TkvContaContabilTipo{cctAtivo, cctPassivo, cctReceitasDespesasFinanceiras, cctOutrasReceitasDespesas}));
    EXPECT_EQ(TipoContaDoCCusto(31), (TkvContaContabilTipo{cctDespesasAdministrativas, cctCustoAdministrativo}));
}

// What the user types narrows the employee list as a literal, whatever it holds.
struct TCasoFuncionario {
    TkvFuncionarioBase eBase;
    const char *sDigitado;
    const char *sCondicao;
};
class Funcionario : public testing::TestWithParam<TCasoFuncionario> {};

TEST_P(Funcionario, TextoDigitadoViraLiteral)
{
    TkvLookupFuncionarioParams P;
    P.eBase = GetParam().eBase;
    P.sFiltroInicial = QString::fromUtf8(GetParam().sDigitado);
    // The namespace is needed because the plain name Funcionario means the fixture class here.
    const QString LsWhere = Ultima(kvLookupSQL::Funcionario(P, {}));
    const QString LsSituacao = P.eBase == kvfbGXR ? "WHERE (c.consSituacao in (90))" : "WHERE (c.consSituacao in (70))";
    EXPECT_EQ(LsWhere.toStdString(), (LsSituacao + QString::fromUtf8(GetParam().sCondicao)).toStdString());
}

// In these cases, text starting with a digit searches RE and the code by prefix, and other text
// searches anywhere in the name. Apostrophes are doubled in both, so "1' OR '1'='1" stays a single
// value inside the quotes.
INSTANTIATE_TEST_SUITE_P(
    Casos, Funcionario,
    testing::Values(TCasoFuncionario{kvfbDURN, "", ""},
                    TCasoFuncionario{kvfbDURN, "Silva", " AND (c.NomeFuncionario LIKE '%Silva%')"},
                    TCasoFuncionario{kvfbGXR, "D'Ávila", " AND (c.v_Nome LIKE '%D''Ávila%')"},
                    TCasoFuncionario{kvfbGXR, "12", " AND ((c.v_RE LIKE '12%' OR c.CodFuncionario||'' LIKE '12%'))"},
                    TCasoFuncionario{kvfbDURN, "1' OR '1'='1", " AND ((c.RE LIKE '1'' OR ''1''=''1%' OR c.CodFuncionario||'' LIKE '1'' OR ''1''=''1%'))"},
                    TCasoFuncionario{kvfbDURN, "x%; --", " AND (c.NomeFuncionario LIKE '%x%; --%')"}));

TEST(LookupSQL, FuncionarioEmpresaEMatriz)
{
    TkvLookupFuncionarioParams P;
    P.eBase = kvfbGXR;
    // Shows in the view, vwu_rhu_funcionario, rather than as a condition; company and head office
    // do add conditions.
    P.bLimitaUsEmp = true;
    P.iCodEmpresa = 3;
    P.iCodMatriz = 1;
    P.Situacao = {kvfsAtivo, kvfsEmProcDemi};
    const QString LsSQL = kvLookupSQL::Funcionario(P, {});
    EXPECT_EQ(Ultima(LsSQL, 2), "  FROM vwu_rhu_funcionario c");
    EXPECT_EQ(Ultima(LsSQL), "WHERE (c.consSituacao in (90,94)) AND (c.codempresa=3) AND (EXISTS (SELECT * FROM "
                             "vw_glb_empresa w where w.CodEmpresa=c.codempresa and w.v_CodMatriz=1))");
}

TEST(LookupSQL, Abertura)
{
    // The query is returned untouched and the key 1 is ignored.
    EXPECT_EQ(SQLAbertura("S", kvfaAbrir, 1), "S");
    // A condition that is never true returns no rows but still describes the columns. Wrapping the
    // query avoids having to find its own WHERE.
    EXPECT_EQ(SQLAbertura("S", kvfaNaoAbrir, 1), "SELECT * FROM (\nS\n) kv_lista WHERE 1=2");
    EXPECT_EQ(SQLAbertura("S", kvfaAbrirSelecionado, QString("O'k")), "SELECT * FROM (\nS\n) kv_lista WHERE Codigo='O''k'");
}

TEST(LookupSQL, LayoutPelaRegraDosNomes)
{
    // prefixed fields are the columns; MOST is the one shown; key "Codigo" in any case
    TkvLayoutLookup L = Layout({"X", "CODIGO", "DESC_Código", "MOST_Descrição", "DESC_Obs"}, {0, 0, 4, 0, 200}, 300);
    EXPECT_EQ(L.iCampoChave, 1);
    ASSERT_EQ(L.aColunas.size(), 3);
    EXPECT_EQ(L.aColunas[0].sLegenda, "Código");
    // Size 4 gives 32, or 8 per unit; size 0 falls back to 80, as the next column shows.
    EXPECT_EQ(L.aColunas[0].iLargura, 32);
    EXPECT_EQ(L.aColunas[1].iLargura, 80);
    EXPECT_EQ(L.aColunas[2].iLargura, 150);    // at most half the control
    // An index into the fields, not the columns: MOST_Descrição is field 3 but the second of the
    // three columns.
    EXPECT_EQ(L.iCampoMostrado, 3);
    EXPECT_TRUE(L.bCabecalho);
    EXPECT_TRUE(L.bDigitacaoLivre);
    // no MOST: the second column
    EXPECT_EQ(Layout({"CODIGO", "DESC_A", "DESC_B"}, {}, 300).iCampoMostrado, 2);
    // no prefixed fields: Descricao, else the only field, else the second
    EXPECT_EQ(Layout({"CODIGO", "X", "DESCRICAO"}, {}, 300).iCampoMostrado, 2);
    EXPECT_EQ(Layout({"ID"}, {}, 300).iCampoMostrado, 0);
    EXPECT_EQ(Layout({"ID", "NOME", "OUTRO"}, {}, 300).iCampoMostrado, 1);
    // No field is called Codigo, so the first one serves as the key.
    EXPECT_EQ(Layout({"ID", "NOME"}, {}, 300).iCampoChave, 0);
    TkvLayoutLookup LUma = Layout({"CODIGO", "DESC_Nome"}, {}, 300);
    EXPECT_EQ(LUma.iCampoMostrado, 1);
    // A single visible column needs neither a header nor free typing, unlike the three columns
    // above.
    EXPECT_FALSE(LUma.bCabecalho);
    EXPECT_FALSE(LUma.bDigitacaoLivre);
}

TEST(LookupSQL, LocalizaLinhaColunaAColuna)
{
    const QList<QStringList> LaLinhas{{"10", "Maria"}, {"1", "Ana"}, {"100", "Mário"}};
    auto LTexto = [&](int l, int c) { return LaLinhas[l][c]; };
    auto LInteiro = [](int c) { return c == 0; };
    // Row 0 holds "10", which starts with "1"; a prefix match on the integer column would have
    // stopped there.
    EXPECT_EQ(LocalizaLinha("1", 3, {0, 1}, LTexto, LInteiro), 1);      // integers match whole
    EXPECT_EQ(LocalizaLinha("10", 3, {0, 1}, LTexto, LInteiro), 0);
    // Case is ignored but accents are not: "má" passes over "Maria" and finds "Mário", while "ma"
    // finds "Maria".
    EXPECT_EQ(LocalizaLinha("má", 3, {0, 1}, LTexto, LInteiro), 2);     // texts by prefix, any case
    EXPECT_EQ(LocalizaLinha("ma", 3, {0, 1}, LTexto, LInteiro), 0);
    EXPECT_EQ(LocalizaLinha("zz", 3, {0, 1}, LTexto, LInteiro), -1);
    // Empty text is a prefix of everything, so without its own rule it would select the first row.
    EXPECT_EQ(LocalizaLinha("", 3, {0, 1}, LTexto, LInteiro), -1);
}

}  // namespace
