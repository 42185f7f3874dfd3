// Work posts on the server, over psql on a fresh demo database, as the demo users: joão
// (company 1, the module through his group, without action 311), maria (nothing) and the
// administrator. The fixture is cost centre 1170 of company 1 with a contract whose approved
// sheet asks for three day guards 12x36 (function 901, scale 2), one manual such post with a
// posting of joão's inspector 1, and cost centre 5 of company 2 with a post of its own.
#include "ImprimeQt.h"
#include "BancoPsqlTeste.h"

#include <gtest/gtest.h>

namespace {

class TPostosServidor : public TBancoPsqlTeste {
protected:
    void SetUp() override
    {
        TBancoPsqlTeste::SetUp();
        Super("INSERT INTO gxr.cct_ccusto (codccusto, codcc, constpccusto, codempresa, descrccusto) VALUES (1170, 1170, 30, 1, 'POSTOS');"
              "INSERT INTO gxr.ctcl_contrato (codcontrato, codccusto, nomecontrato) VALUES (1170, 1170, 'Postos');"
              "INSERT INTO gxr.prop_planilha (codplanilha, codempresa) VALUES (1170, 1);"
              "INSERT INTO gxr.prop_planilhaquadro (codplanilha, coditem, codfuncao, codescala, hrinicio, hrtermino, quantidade)"
              " VALUES (1170, 1, 901, 2, '2025-01-01 07:00', '2025-01-01 19:00', 3);"
              "INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, conssituacao, codplanilha, dtinicio)"
              " VALUES (1170, 'POSTOS', 1170, 141, 1170, '2025-01-01');"
              "INSERT INTO gxr.ctcl_posto (idposto, idccusto, item, idfuncao, consfrequencia, horainicio, horafinal, dtinicio, conssituacao)"
              " VALUES (1170, 1170, 1, 901, 603, '2025-01-01 07:00', '2025-01-01 19:00', '2025-01-01', 210),"
              "        (1171, 5, 1, 901, 603, '2025-01-01 07:00', '2025-01-01 19:00', '2025-01-01', 210);"
              "INSERT INTO gxr.ctcl_postoescala (idpostoescala, idposto, idescala, dtinicio, dtfolgaini, idpostoinspetor, codfuncionario)"
              " VALUES (1170, 1170, 2, '2025-01-01', '2025-01-02', 1, 501), (1171, 1171, 2, '2025-01-01', '2025-01-02', 1, NULL)");
    }
    // The posts of cost centre 1170 as "item:situation", by item.
    QString Postos()
    {
        return Super("SELECT string_agg(item || ':' || conssituacao, ' ' ORDER BY item) FROM gxr.ctcl_posto WHERE idccusto = 1170");
    }
    // The work/off marks of a posting over days from a date, "-" for none.
    QString Marcas(const char *psPapel, int piPostoEscala, const QString &psDe, int piDias)
    {
        return Como(psPapel, QStringLiteral("SELECT string_agg(coalesce(pkgctcl.postodiaefolga(%1, d), '-'), '' ORDER BY d)"
                                            " FROM generate_series('%2'::timestamp, '%2'::timestamp + interval '%3 days', interval '1 day') d")
                                 .arg(piPostoEscala).arg(psDe).arg(piDias - 1));
    }
};

// The mark of each day follows the scale's cycle laid so that the first day off is off;
// nothing before the posting starts.
TEST_F(TPostosServidor, DiaEFolgaPorEscala)
{
    const struct {
        int iEscala;
        const char *sInicio, *sFolga, *sDe, *sEsperado;
    } LaCasos[] = {
        // 12x36: off on the 2nd, then every other day; two days before the start are empty
        {2, "2025-01-01", "2025-01-02", "2024-12-30", "--TFTFTFTF"},
        // first day off the start itself
        {2, "2025-01-01", "2025-01-01", "2025-01-01", "FTFTFTFTFT"},
        // 5x2 (five worked, two off): first day off Saturday 11/01
        {1, "2025-01-06", "2025-01-11", "2025-01-04", "--TTTTTFFTTTTTFF"},
        // first day off before the start: the cycle runs on from it
        {1, "2025-01-08", "2025-01-04", "2025-01-07", "-TTTFFTTTTTFF"},
        // 6x1 (the special sixth day is worked): off on the 7th
        {3, "2025-01-01", "2025-01-07", "2025-01-01", "TTTTTTFTTTTTTF"},
        {3, "2025-01-01", "2025-01-03", "2024-12-31", "-TTFTTTTTTF"},
    };
    for (const auto &LCaso : LaCasos) {
        Super(QStringLiteral("UPDATE gxr.ctcl_postoescala SET idescala = %1, dtinicio = '%2', dtfolgaini = '%3' WHERE idpostoescala = 1170")
                  .arg(LCaso.iEscala).arg(LCaso.sInicio, LCaso.sFolga));
        EXPECT_EQ(Marcas("joao", 1170, LCaso.sDe, int(strlen(LCaso.sEsperado))), LCaso.sEsperado)
            << LCaso.iEscala << " " << LCaso.sInicio << " " << LCaso.sFolga;
    }
    // After the post's end, or on an inactive posting, nothing.
    Super("UPDATE gxr.ctcl_posto SET dtfinal = '2025-01-03' WHERE idposto = 1170");
    EXPECT_EQ(Marcas("joao", 1170, "2025-01-01", 5), "TTF--");
    Super("UPDATE gxr.ctcl_postoescala SET consativo = 0 WHERE idpostoescala = 1170");
    EXPECT_EQ(Marcas("joao", 1170, "2025-01-01", 2), "--");
    // Another company's posting, or no module, is refused.
    EXPECT_EQ(Marcas("joao", 1171, "2025-01-01", 1), "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    EXPECT_TRUE(Marcas("maria", 1170, "2025-01-01", 1).startsWith("ERRO Operação permitida somente a quem tem acesso ao módulo"));
}

TEST_F(TPostosServidor, Horario)
{
    EXPECT_EQ(Como("joao", "SELECT pkgctcl.postohorario('2025-01-01 07:00', '2025-01-01 19:00')"), "07:00 às 19:00");
    EXPECT_EQ(Como("joao", "SELECT pkgctcl.postohorario('2025-01-01 19:00', '2025-01-01 07:00')"), "19:00 às 07:00");
    EXPECT_EQ(Como("joao", "SELECT coalesce(pkgctcl.postohorario(NULL, '2025-01-01 07:00'), '(vazio)')"), "(vazio)");
    // The views' hours: past midnight, the meal interval discounted unless paid.
    Super("UPDATE gxr.ctcl_posto SET horainicio = '2025-01-01 19:00', horafinal = '2025-01-01 07:00', intalmoco = 1,"
          " intremunerado = 0 WHERE idposto = 1170");
    EXPECT_EQ(Como("joao", "SELECT codposto || ' ' || horario || ' ' || horas || ' ' || cargahoraria FROM gxr.vw_ctcl_posto WHERE idposto = 1170"),
              "1170.001 19:00 às 07:00 11.00 165.00");
}

// Three sold beside one manual post: two automatic posts, then nothing; the PAC lowered to one
// deactivates both automatic posts (and their postings) and keeps the manual one.
TEST_F(TPostosServidor, PostosDaPac)
{
    EXPECT_EQ(Como("joao", "CALL pkgctcl.postoautomatico(1170)"), "");
    EXPECT_EQ(Postos(), "1:210 2:212 3:212");
    EXPECT_EQ(Super("SELECT string_agg(p.idfuncao || '/' || e.idescala || '/' || coalesce(e.codfuncionario::text, 'vago') || '/'"
                    " || to_char(e.dtfolgaini - e.dtinicio, 'DD') || '/' || p.horario, ' ' ORDER BY p.item)"
                    " FROM gxr.vw_ctcl_posto p JOIN gxr.ctcl_postoescala e ON e.idposto = p.idposto"
                    " WHERE p.idccusto = 1170 AND p.boolautomatico = 1"),
              "901/2/vago/01/07:00 às 19:00 901/2/vago/01/07:00 às 19:00");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.postoautomatico(1170)"), "");
    EXPECT_EQ(Postos(), "1:210 2:212 3:212");

    Super("UPDATE gxr.prop_planilhaquadro SET quantidade = 1 WHERE codplanilha = 1170");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.postoautomatico(1170)"), "");
    EXPECT_EQ(Postos(), "1:210 2:211 3:211");
    EXPECT_EQ(Super("SELECT string_agg(e.consativo::text, '' ORDER BY p.item) FROM gxr.ctcl_posto p"
                    " JOIN gxr.ctcl_postoescala e ON e.idposto = p.idposto WHERE p.idccusto = 1170"),
              "100");
    // A PAC of none: the manual post stays.
    Super("UPDATE gxr.ctcl_planilha SET conssituacao = 140 WHERE codproposta = 1170");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.postoautomatico(1170)"), "");
    EXPECT_EQ(Postos(), "1:210 2:211 3:211");

    EXPECT_EQ(Como("joao", "CALL pkgctcl.postoautomatico(5)"), "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    EXPECT_TRUE(Como("maria", "CALL pkgctcl.postoautomatico(1170)").startsWith("ERRO Operação permitida somente a quem tem acesso ao módulo"));
}

// The list per cost centre: the posts, hours and employees against what was sold.
TEST_F(TPostosServidor, ListaPorCentroDeCustos)
{
    const QString LsSQL = QStringLiteral("SELECT postos || ' ' || horasmesposto || ' ' || funcionarios || ' ' || horasmesescalas || ' '"
                                         " || postosvendidos || ' ' || diferencapostos || ' ' || diferencahoras"
                                         " FROM gxr.vw_ctcl_posto_cc WHERE codccusto = 1170");
    EXPECT_EQ(Como("joao", LsSQL), "1 180.00 1 180.00 3 -2 0.00");
    EXPECT_EQ(Como("joao", "SELECT count(*) FROM gxr.vw_ctcl_posto_cc WHERE codccusto = 5"), "0");
    EXPECT_EQ(Como("maria", "SELECT count(*) FROM gxr.vw_ctcl_posto_cc WHERE codccusto IN (5, 1170)"), "0");
    EXPECT_EQ(Como("joao", "SELECT count(*) FROM gxr.vw_ctcl_planilhaquadro WHERE idccusto = 1170"), "1");
    EXPECT_EQ(Como("admin", "SELECT count(*) FROM gxr.vw_ctcl_posto_cc WHERE codccusto IN (5, 1170)"), "2");
}

// Removing an employee asks action 311 in the company; the posting stays, vacant, and the
// employee goes to the removed list.
TEST_F(TPostosServidor, RemoverFuncionario)
{
    EXPECT_EQ(Como("joao", "CALL pkgctcl.postoremovefuncionario(1170)"),
              "ERRO Remover funcionário do posto: operação não permitida ao usuário.");
    EXPECT_EQ(Super("SELECT codfuncionario FROM gxr.ctcl_postoescala WHERE idpostoescala = 1170"), "501");
    Super("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (311, 3)");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.postoremovefuncionario(1171)"),
              "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.postoremovefuncionario(1170)"), "");
    EXPECT_EQ(Super("SELECT coalesce(codfuncionario::text, 'vago') FROM gxr.ctcl_postoescala WHERE idpostoescala = 1170"), "vago");
    EXPECT_EQ(Super("SELECT idposto || ' ' || codfuncionario || ' ' || codusuario FROM gxr.ctcl_postoremovido"), "1170 501 3");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.postoremovefuncionario(1170)"), "ERRO O posto não tem funcionário alocado nesta escala.");
}

// The writers' locks, on the server too, and the company of the cost centre; a refusal stores nothing.
TEST_F(TPostosServidor, TravasDosGravadores)
{
    const QString LsEscala = QStringLiteral("SELECT idescala || ' ' || to_char(dtinicio, 'YYYY-MM-DD') FROM gxr.ctcl_postoescala WHERE idpostoescala = 1170");
    Super("UPDATE gxr.ctcl_postoescala SET constipoescala = 222 WHERE idpostoescala = 1170");
    for (const char *LsAcao : {"U", "D"})
        EXPECT_EQ(Como("joao", QStringLiteral("CALL pkgctcl.postoescalacad('%1', 1170, 1170, 1, '2025-02-01', '2025-02-02', 1)").arg(LsAcao)),
                  "ERRO Esta escala foi gerada pela folha de ponto (cobertura de férias) e não pode ser alterada nem excluída.");
    EXPECT_EQ(Super(LsEscala), "2 2025-01-01");
    Super("UPDATE gxr.ctcl_postoescala SET constipoescala = 221 WHERE idpostoescala = 1170");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.postoescalacad('U', 1170, 1170, 1, '2025-02-01', '2025-02-02', 1)"), "1170");
    EXPECT_EQ(Super(LsEscala), "1 2025-02-01");

    // A post made from the PAC: not deleted, its schedule kept; its description may change.
    Super("UPDATE gxr.ctcl_posto SET conssituacao = 212 WHERE idposto = 1170");
    const QString LsPosto = QStringLiteral("CALL pkgctcl.postocad('%1', 1170, 1170, 1, 901, 603, '2025-01-01 %2', '2025-01-01 19:00',"
                                           " '2025-01-01', 212, NULL, NULL, NULL, NULL, '%3')");
    EXPECT_EQ(Como("joao", LsPosto.arg("D", "07:00", "")), "ERRO Um posto criado pela PAC não pode ser excluído.");
    EXPECT_EQ(Como("joao", LsPosto.arg("U", "06:00", "")), "ERRO O horário de um posto criado pela PAC não pode ser alterado.");
    EXPECT_EQ(Como("joao", LsPosto.arg("U", "07:00", "Guarita")), "1170|1");
    EXPECT_EQ(Super("SELECT to_char(horainicio, 'HH24:MI') || ' ' || descricaocomplementar FROM gxr.ctcl_posto WHERE idposto = 1170"),
              "07:00 Guarita");

    // Company 2's cost centre: neither a new post nor a posting under its post.
    EXPECT_EQ(Como("joao", "CALL pkgctcl.postocad('I', NULL, 5, NULL, 901, 603, NULL, NULL, '2025-01-01', 210, NULL, 0, 0, 631, 'X')"),
              "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.postoescalacad('I', NULL, 1171, 2, '2025-01-01', '2025-01-02', 1)"),
              "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    EXPECT_EQ(Super("SELECT count(*) FROM gxr.ctcl_posto WHERE idccusto = 5"), "1");
    EXPECT_EQ(Super("SELECT count(*) FROM gxr.ctcl_postoescala WHERE idposto = 1171"), "1");
    // A new posting goes under the post given, numbered within it.
    EXPECT_EQ(Como("joao", "CALL pkgctcl.postoescalacad('I', NULL, 1170, 2, '2025-03-01', '2025-03-02', 2)").isEmpty(), false);
    EXPECT_EQ(Super("SELECT string_agg(item || ':' || constipoescala, ' ' ORDER BY item) FROM gxr.ctcl_postoescala WHERE idposto = 1170"),
              "1:221 2:220");
}

// The inspectors of a cost centre's postings moved; other cost centres keep theirs.
TEST_F(TPostosServidor, MudaInspetor)
{
    Super("INSERT INTO gxr.ctcl_postoescala (idpostoescala, idposto, idescala, dtinicio, idpostoinspetor) VALUES (1172, 1170, 2, '2025-01-01', 2)");
    const QString LsInspetores = QStringLiteral("SELECT string_agg(idpostoescala || ':' || idpostoinspetor, ' ' ORDER BY idpostoescala)"
                                                " FROM gxr.ctcl_postoescala WHERE idpostoescala IN (1160, 1170, 1171, 1172)");
    const QString LsAntes = Super(LsInspetores);
    EXPECT_EQ(LsAntes, "1160:1 1170:1 1171:1 1172:2");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.postomudainspetor(1170, 1, 1)"), "ERRO Informe dois inspetores diferentes.");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.postomudainspetor(1170, 1, 3)"), "ERRO O inspetor substituto não está ativo.");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.postomudainspetor(5, 1, 2)"),
              "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    EXPECT_EQ(Super(LsInspetores), LsAntes);
    EXPECT_EQ(Como("joao", "CALL pkgctcl.postomudainspetor(1170, 1, 2)"), "");
    EXPECT_EQ(Super(LsInspetores), "1160:1 1170:2 1171:1 1172:2");
    EXPECT_EQ(Como("joao", "SELECT v_apelidoinspetor FROM gxr.vw_ctcl_postoinspetor WHERE idpostoinspetor = 2"), "SANDRA");
}

}  // namespace
