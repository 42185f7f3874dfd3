// What the staffing rows read from human resources, as the demo users see it: the minimum wage
// in force (any user; none registered is a business error), the union–service link that only
// the union's or the service types' screens write, and the lists the row editor opens.
#include "PrincipalTeste.h"

#include "Pkgrhu.h"
#include "kvPgConexao.h"

#include <gtest/gtest.h>

namespace {

// Runs the call and gives back the text of the std::exception it throws, or an empty QString when
// it returns normally. A refusal is thus checked by its message, and a call that wrongly succeeds
// fails the contains() test.
QString Erro(const std::function<void()> &pChamada)
{
    try {
        pChamada();
    } catch (const std::exception &E) {
        return QString::fromUtf8(E.what());
    }
    return {};
}

TEST(QuadroBanco, SalarioMinimoVigenteParaQualquerUsuario)
{
    TPrincipalTeste P(QStringLiteral("maria"));
    // A wage that takes effect tomorrow is not yet the current one.
    P.Psql("INSERT INTO gxr.rhu_salariominimo (dtvigor, salario) VALUES (current_date + 1, 9999)");
    TPkgrhu LPkg(P.dm->SessaoORCL);
    // 1412 comes from the data the fixture starts with, not from a row of this test. The 9999 row
    // dated tomorrow must not displace it.
    EXPECT_EQ(LPkg.Salariominimoatual().toDouble(), 1412.0);
    // The starting day itself counts: a wage dated today replaces 1412 at once.
    P.Psql("INSERT INTO gxr.rhu_salariominimo (dtvigor, salario) VALUES (current_date, 1518)");
    EXPECT_EQ(LPkg.Salariominimoatual().toDouble(), 1518.0);
    // Tomorrow's 9999 row stays in the table, so the error also shows that a future wage does not
    // count as registered.
    P.Psql("DELETE FROM gxr.rhu_salariominimo WHERE dtvigor <= current_date");
    EXPECT_TRUE(Erro([&] { LPkg.Salariominimoatual(); }).contains("Salário mínimo não cadastrado."));
}

TEST(QuadroBanco, SindicatoServicoSoPelasTelasDoSindicatoOuDoServico)
{
    {
        // The inner block ends maria's session and fixture before admin's are built.
        TPrincipalTeste P(QStringLiteral("maria"));
        TPkgrhu LPkg(P.dm->SessaoORCL);
        QVariant LvRowid;
        EXPECT_TRUE(Erro([&] { LPkg.Cadsindicatoservico("I", LvRowid, 1, 7); })
                        .contains("somente a quem tem acesso ao módulo"));
        // PostgreSQL accepts no further statement in a transaction that has failed, so the refused
        // call is rolled back first.
        P.dm->SessaoORCL->Rollback();
        EXPECT_EQ(P.Psql("SELECT count(*) FROM gxr.rhu_sindicatoservico WHERE codservico = 7").trimmed(), "0");
    }
    TPrincipalTeste P(QStringLiteral("admin"));
    TPkgrhu LPkg(P.dm->SessaoORCL);
    // Starts null; the "I" call fills it with the new row's id, which then finds the row in the
    // view and names it to the "D" call.
    QVariant LvRowid;
    LPkg.Cadsindicatoservico("I", LvRowid, 1, 7);
    P.dm->SessaoORCL->Commit();
    EXPECT_FALSE(LvRowid.toString().isEmpty());
    EXPECT_EQ(P.Psql("SELECT v_nomesindicato || '/' || codservico FROM gxr.vw_rhu_sindicatoservico WHERE rowid = '" +
                     LvRowid.toString() + "'").trimmed(),
              "Sindicato dos Vigilantes de São Paulo/7");
    LPkg.Cadsindicatoservico("D", LvRowid, 1, 7);
    P.dm->SessaoORCL->Commit();
    EXPECT_EQ(P.Psql("SELECT count(*) FROM gxr.rhu_sindicatoservico WHERE codservico = 7").trimmed(), "0");
}

TEST(QuadroBanco, ListasDoEditorDeQuadro)
{
    TPrincipalTeste P(QStringLiteral("joao"));
    // Runs the statement in the user's session and joins its first two columns as
    // "code=description;...". Further columns are not compared, but the statement fails if one of
    // them is missing from the view. No rows give an empty string.
    auto Lista = [&](const char *psSQL, const TkvVariaveis &pVariaveis) {
        const TkvPgResultado R = P.dm->SessaoORCL->Executa(QString::fromUtf8(psSQL), pVariaveis);
        QStringList L;
        for (int i = 0; i < R.Linhas(); ++i)
            L << QString::fromUtf8(R.Valor(i, 0)) + '=' + QString::fromUtf8(R.Valor(i, 1));
        return L.join(';').toStdString();
    };
    const char *CsFuncoes =
        "SELECT CodFuncao AS Codigo, NomeFuncao AS Descricao, SalarioBase, Insalubridade, Periculosidade, "
        "PERCGRATIFICACAO, HorasSemanais, PercHoraExtra, PisoSalarialPadrao, ADICNOTURNO_INICIO, ADICNOTURNO_FIM, "
        "ADICNOTURNO_PERC, boolAdicNoturnoExtendido, boolpericulosidade_rv, boolAdicNoturnoReduzida FROM "
        "vw_rhu_sindicatofuncaoescolha WHERE COdSindicato = :CodSindicato AND (v_consSindicato=:consSindicato OR "
        ":consSindicato=0) ORDER BY Descricao";
    TkvVariaveis V;
    V.Define("CODSINDICATO", 1);
    V.Define("CONSSINDICATO", 1);
    EXPECT_EQ(Lista(CsFuncoes, V), "901=Vigilante;902=Vigilante noturno");
    // Zero switches the v_consSindicato filter off while CODSINDICATO keeps its 1. Function 903
    // then appears, and comes first because the order is by description, not code.
    V.Define("CONSSINDICATO", 0);
    EXPECT_EQ(Lista(CsFuncoes, V), "903=Auxiliar de limpeza;901=Vigilante;902=Vigilante noturno");
    EXPECT_EQ(Lista("SELECT CODEscala AS Codigo , DescrEscala AS Descricao , DiasUteisSemana , DiasUteisMes , "
                    "constipocalc , CASE constipocalc WHEN 30 THEN 'Dia' WHEN 31 THEN 'Semana' WHEN 32 THEN 'Mês' "
                    "ELSE 'Não' END AS TipoHE , Folguistas , v_consprovFeriado , duracao , diasuteis , "
                    "duracao-diasuteis AS folgas FROM vw_rhu_escalaativa ORDER BY descricao",
                    {}),
              "2=12x36;1=5x2 (segunda a sexta);3=6x1");
    // ORDER BY 1 sorts by code, hence 70, 71, 72 rather than alphabetically.
    EXPECT_EQ(Lista("SELECT codconstante, descricao FROM vw_prop_constante WHERE codgrupo = 7 ORDER BY 1", {}),
              "70=NÃO ARREDONDAR;71=ARREDONDAR PARA CIMA;72=ARREDONDAR PARA BAIXO");
    // The demo row shown with its function's and scale's names once it has them.
    P.Psql("UPDATE gxr.prop_planilhaquadro SET codfuncao = 902, codescala = 3, consarredonda = 71 WHERE idplanilhaquadro = 1");
    // Lista shows two columns, so the second packs six values with '|'. A null in any of them
    // would make the whole concatenation null. Scale 3 reads as 6x1 and constant 71 as ARREDONDAR
    // PARA CIMA, matching the lists above.
    EXPECT_EQ(Lista("SELECT nomefuncao, nomeescala || '|' || v_piso || '|' || v_arredonda || '|' || v_hnini || '|' "
                    "|| diasuteismes || '|' || totalfuncao FROM vw_prop_planilhaquadro WHERE idplanilhaquadro = 1",
                    {}),
              "Vigilante noturno=6x1|2380.00|ARREDONDAR PARA CIMA|22|26.00|41600.0000");
}

}  // namespace
