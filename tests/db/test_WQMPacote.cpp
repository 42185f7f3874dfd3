// WQM's scorecard package as its users reach it, logged on as themselves: the server refuses
// every writing member to a user without the WQM menu entry of its screen, lets through the one
// holding it, and keeps the business rules whatever the client sends.
#include "ServidorTeste.h"

#include <gtest/gtest.h>

namespace {

// Calls the WQM package on temporary databases as maria, joao and admin, and checks either the
// error text or the rows left behind. The table CaChamadas ties each call to the menu entry that
// should open it, and the first test runs that whole table under the three logins. The second test
// covers argument rules, formula evaluation and the copy of an indicator; the third covers the
// generated SELECT and the measurements computed from source figures. Psql prepares and reads data
// past the package, while PsqlComo is the path under test. Setup results are asserted, since the
// expected numbers depend on them.
struct TChamadaWQM {
    const char *sChamada;
    int iEntrada;  // sequence code of the WQM menu entry that reaches it
};

// One call of each writing member, with arguments that would succeed for an administrator.
const TChamadaWQM CaChamadas[] = {
    {"CALL pkgwqm.gestorcad('I', NULL, NULL, 'Novo gestor', 'Cargo', 1)", 7},
    {"SELECT gxr.wqm_gestorfotograva(1, '\\xffd8ffd9'::bytea)", 7},
    {"CALL pkgwqm.processocad('I', NULL, NULL, 'Novo', 'NOVO', 1, 2, 3, 1, 51)", 8},
    {"CALL pkgwqm.perspectivacad('I', NULL, NULL, 'Nova', 255)", 9},
    {"CALL pkgwqm.indicadorcad('I', NULL, NULL, 1, 1, 1, 'Novo', NULL, NULL, 3, 1, 10, 21, 30, 40, 12, 'M1', 1)", 10},
    {"CALL pkgwqm.indicadorabrangcad('I', NULL, NULL, 4, 2, 'Diretoria Financeira', 2030, 1, NULL)", 10},
    {"CALL pkgwqm.indicadormedcad('U', NULL, 1000, 1, NULL, 'Título', NULL)", 10},
    {"CALL pkgwqm.indicadorusercad('I', NULL, 4, 3, 1)", 10},
    {"CALL pkgwqm.indicadorduplicar(1)", 10},
    {"CALL pkgwqm.medicaocad('I', NULL, 202401, 1, 1000, 10)", 5},
    {"CALL pkgwqm.medicaodetcad(1, 1000, 10)", 5},
    {"CALL pkgwqm.ajustadigitacao(1, 202401)", 5},
    {"CALL pkgwqm.medicaoadimplencia('01/2024')", 14},
    {"CALL pkgwqm.medicaogco('01/2024')", 15},
    {"CALL pkgwqm.medicaorealorcado('01/2024')", 13},
    {"CALL pkgwqm.medicaotrabalhista('01/2024')", 16},
};

// Searched for as a part of the error output, since psql adds its own text around the server's
// message. The accents make the UTF-8 conversion necessary wherever it is compared.
const char *CsRecusa = "Você não tem permissão para alterar este cadastro do WQM.";

// Takes a fingerprint of the data, runs each call as the three users, and takes the fingerprint
// again; refused calls and rolled back calls must both leave it unchanged.
TEST(WQMPacote, CadaProcedimentoExigeAEntradaDoWQMNoServidor)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    // A measurement for the member that writes meter values.
    ASSERT_EQ(LBanco.Psql("INSERT INTO gxr.wqm_bsc_medicao (codmedicao, periodo, codindicador, codabrangencia)"
                          " SELECT 1, 202401, 1, min(codabrangencia) FROM gxr.wqm_bsc_indicadorabrang WHERE codindicador = 1")
                  .iCodigo, 0);
    // The rows of five tables are cast to text, sorted and hashed into one value. The sort
    // matters: without it the same rows read in another physical order would give another hash.
    const QString LsAntes = LBanco.Psql("SELECT md5(string_agg(t::text, '|' ORDER BY t::text)) FROM ("
                                        " SELECT g::text t FROM gxr.wqm_bsc_gestor g UNION ALL SELECT p::text FROM gxr.wqm_bsc_processo p"
                                        " UNION ALL SELECT i::text FROM gxr.wqm_bsc_indicador i UNION ALL SELECT a::text FROM gxr.wqm_bsc_indicadorabrang a"
                                        " UNION ALL SELECT m::text FROM gxr.wqm_bsc_medicao m) x").sSaida;
    for (const TChamadaWQM &LChamada : CaChamadas) {
        // Adds the call to any failure message inside the loop, which otherwise would not tell
        // which entry of the table failed.
        SCOPED_TRACE(LChamada.sChamada);
        // maria may not run WQM at all; joão's group OPERAÇÕES holds "Parametrização" and its
        // four registers (sequence codes 7 to 10), not "Medição".
        const auto LMaria = LBanco.PsqlComo("maria", QString::fromUtf8(LChamada.sChamada));
        // The exit code shows that the call failed, and the text shows that it failed for the
        // missing right and not for a bad argument.
        EXPECT_NE(LMaria.iCodigo, 0);
        EXPECT_TRUE(LMaria.sErro.contains(QString::fromUtf8(CsRecusa))) << LMaria.sErro.toStdString();
        // The rollback gives the next call the same starting data and keeps the final fingerprint
        // equal, even where joao's call goes through.
        const auto LJoao = LBanco.PsqlComo("joao", "BEGIN; " + QString::fromUtf8(LChamada.sChamada) + "; ROLLBACK");
        // Compares two booleans: the refusal must appear exactly when the entry is outside 7 to
        // 10. Entry 8 expects false, entries 5 and 14 expect true. Only the refusal text counts
        // here; whether the arguments work is settled by the admin call below.
        EXPECT_EQ(LJoao.sErro.contains(QString::fromUtf8(CsRecusa)), LChamada.iEntrada < 7 || LChamada.iEntrada > 10) << LJoao.sErro.toStdString();
        const auto LAdmin = LBanco.PsqlComo("admin", "BEGIN; " + QString::fromUtf8(LChamada.sChamada) + "; ROLLBACK");
        // Success as admin proves the arguments valid, so the refusals above can only be about
        // rights.
        EXPECT_EQ(LAdmin.iCodigo, 0) << LAdmin.sErro.toStdString();
    }
    // Must stay the same query as the one behind LsAntes, or the two hashes could not be compared.
    EXPECT_EQ(LBanco.Psql("SELECT md5(string_agg(t::text, '|' ORDER BY t::text)) FROM ("
                          " SELECT g::text t FROM gxr.wqm_bsc_gestor g UNION ALL SELECT p::text FROM gxr.wqm_bsc_processo p"
                          " UNION ALL SELECT i::text FROM gxr.wqm_bsc_indicador i UNION ALL SELECT a::text FROM gxr.wqm_bsc_indicadorabrang a"
                          " UNION ALL SELECT m::text FROM gxr.wqm_bsc_medicao m) x").sSaida.toStdString(),
              LsAntes.toStdString());
    // Users never write the tables themselves.
    const auto LDireto = LBanco.PsqlComo("joao", "UPDATE gxr.wqm_bsc_gestor SET foto = '\\x00'::bytea");
    // 42501 is PostgreSQL's SQLSTATE for insufficient privilege, so the update is stopped by the
    // table's grants and not by a rule of the package.
    EXPECT_TRUE(LDireto.sErro.contains("42501")) << LDireto.sErro.toStdString();
}

// Goes from refused arguments to a formula worked out from stored meters, then compares a
// duplicated indicator with its source.
TEST(WQMPacote, RegrasDeNegocioEDuplicacao)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    struct TCaso {
        const char *sChamada;
        const char *sErro;
    };
    // Each call breaks one rule. In the first the floor 5 exceeds the ceiling 2, and the message
    // prints both with a decimal comma. The second lacks a ceiling, yet the indicadorabrangcad
    // call in CaChamadas also passes NULL there and succeeds, so the ceiling is not demanded in
    // every case. In indicadorcad the value 40 stands where the valid call has 30.
    const TCaso LaCasos[] = {
        {"CALL pkgwqm.indicadorabrangcad('I', NULL, NULL, 3, 103, 'Jardinagem', 2030, 5, 2)",
         "O piso da meta (5,00) não pode ser maior que o teto (2,00)."},
        {"CALL pkgwqm.indicadorabrangcad('I', NULL, NULL, 2, 3, 'X', 2030, NULL, NULL)", "Informe o teto da meta."},
        {"CALL pkgwqm.processocad('I', NULL, NULL, 'P', 'P', 4, 1, 1, 1, 51)", "O gestor administrativo deve ser um gestor ativo."},
        {"CALL pkgwqm.processocad('I', NULL, NULL, 'P', 'P', 1, 1, 1, 1, 30)", "Tipo de OPR inválido: 30."},
        {"CALL pkgwqm.indicadorcad('I', NULL, NULL, 1, 1, 1, 'N', NULL, NULL, 3, 1, 10, 21, 40, 40, 12, NULL, 1)",
         "Valor inválido para a orientação da meta: 40."},
        {"CALL pkgwqm.gestorcad('D', NULL, 1, NULL, NULL, NULL)", "é gestor de um processo e não pode ser excluído."},
        {"CALL pkgwqm.gestorcad('X', NULL, 1, 'A', NULL, 1)", "Ação inválida: X"},
        {"CALL pkgwqm.medicaogco('13/2024')", "Período inválido: 13/2024"},
    };
    for (const TCaso &LCaso : LaCasos) {
        // Run as admin, so that missing rights cannot stop the call before it reaches the rule
        // being tested.
        const auto LResultado = LBanco.PsqlComo("admin", QString::fromUtf8(LCaso.sChamada));
        EXPECT_TRUE(LResultado.sErro.contains(QString::fromUtf8(LCaso.sErro)))
            << LCaso.sChamada << "\n" << LResultado.sErro.toStdString();
    }

    // A formula is arithmetic over meters and nothing else.
    ASSERT_EQ(LBanco.Psql("UPDATE gxr.wqm_bsc_indicador SET formula = 'M1 / M2 * 100' WHERE codindicador = 1;"
                          "INSERT INTO gxr.wqm_bsc_medicao (codmedicao, periodo, codindicador, codabrangencia)"
                          " SELECT 1, 202401, 1, min(codabrangencia) FROM gxr.wqm_bsc_indicadorabrang WHERE codindicador = 1;"
                          "INSERT INTO gxr.wqm_bsc_medicaodet SELECT 1, codmedidor, CASE ordem WHEN 1 THEN 45 ELSE 50 END"
                          "  FROM gxr.wqm_bsc_indicadormed WHERE codindicador = 1").iCodigo, 0);
    // The meter with ordem 1 holds 45 and the other 50, so M1 / M2 * 100 is 45 / 50 * 100 = 90,
    // printed as 90.00 by the cast. The scope code is read back because the setup picked it with
    // min.
    EXPECT_EQ(LBanco.PsqlComo("admin", "SELECT pkgwqm.resolveformula(1, (SELECT codabrangencia FROM gxr.vw_wqm_bsc_medicao"
                                       " WHERE codmedicao = 1), 202401)::numeric(10,2)").sSaida, "90.00");
    // The text is written straight to the table, past indicadorcad, so the refusal has to come
    // from resolveformula itself when it reads the formula.
    ASSERT_EQ(LBanco.Psql("UPDATE gxr.wqm_bsc_indicador SET formula = 'M1; DROP TABLE gxr.glb_usuario' WHERE codindicador = 1").iCodigo, 0);
    EXPECT_TRUE(LBanco.PsqlComo("admin", "SELECT pkgwqm.resolveformula(1, 1, 202401)").sErro.contains("Fórmula inválida"));

    // The copy carries every scope, meter and user.
    const auto LDuplica = LBanco.PsqlComo("admin", "CALL pkgwqm.indicadorduplicar(1)");
    ASSERT_EQ(LDuplica.iCodigo, 0) << LDuplica.sErro.toStdString();
    // Flattens the newest indicator, found by the highest code, into one line: name, orientation,
    // scopes, meters and users, each list in a fixed order. The coalesce is needed because joining
    // text with NULL gives NULL, and string_agg would then silently skip a scope without a floor.
    // The expected line takes its scopes from indicator 1 and adds the copy's suffix to the name.
    EXPECT_EQ(LBanco.Psql("SELECT i.nomeindicador || '/' || i.consorientacao || '/' ||"
                          " (SELECT string_agg(a.codinterno || ':' || a.anoreferencia || ':' || coalesce(a.metapiso::text, '-'), ','"
                          "   ORDER BY a.codinterno, a.anoreferencia) FROM gxr.wqm_bsc_indicadorabrang a WHERE a.codindicador = i.codindicador) || '/' ||"
                          " (SELECT string_agg(m.ordem || m.titulomedidor, ',' ORDER BY m.ordem) FROM gxr.wqm_bsc_indicadormed m WHERE m.codindicador = i.codindicador) || '/' ||"
                          " (SELECT string_agg(u.codusuario || '=' || u.conspodelancar, ',' ORDER BY u.codusuario) FROM gxr.wqm_bsc_indicadorusuario u WHERE u.codindicador = i.codindicador)"
                          " FROM gxr.wqm_bsc_indicador i WHERE i.codindicador = (SELECT max(codindicador) FROM gxr.wqm_bsc_indicador)").sSaida,
              LBanco.Psql("SELECT 'Postos cobertos no mês (cópia)/30/' || (SELECT string_agg(a.codinterno || ':' || a.anoreferencia || ':'"
                          " || coalesce(a.metapiso::text, '-'), ',' ORDER BY a.codinterno, a.anoreferencia) FROM gxr.wqm_bsc_indicadorabrang a"
                          " WHERE a.codindicador = 1) || '/1Postos cobertos,2Postos contratados/2=0,3=1'").sSaida);
}

// Covers the text of the entry SELECT, the check that scope and indicator belong together, and the
// monthly calculation with its yearly row.
TEST(WQMPacote, SQLDaMedicaoEMedicoesCalculadas)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    // The entry SELECT takes only a month or a year: anything else is refused, not composed.
    for (const char *LsReferencia : {"13/2024", "00/2024", "2024'; DROP TABLE gxr.glb_usuario; --", "03/2024' OR '1'='1", ""}) {
        // Dollar quoting hands the reference over as it is, so an apostrophe in it reaches
        // sqlmedicao instead of ending the literal, and the error must be the function's own.
        const auto LResultado = LBanco.PsqlComo("joao", QStringLiteral("SELECT pkgwqm.sqlmedicao(3, $x$%1$x$)").arg(QLatin1String(LsReferencia)));
        EXPECT_TRUE(LResultado.sErro.contains("Referência inválida")) << LsReferencia << "\n" << LResultado.sErro.toStdString();
    }
    // The year comes from the server's clock, so the test does not age.
    const QString LsAno = LBanco.Psql("SELECT date_part('year', CURRENT_DATE)::int").sSaida;
    const QString LsSQL = LBanco.PsqlComo("joao", "SELECT pkgwqm.sqlmedicao(1, '" + LsAno + "')").sSaida;
    EXPECT_TRUE(LsSQL.contains("AS medicao_02")) << LsSQL.toStdString();
    // The suffix numbers the meters: Postos contratados is the second meter of indicator 1, hence
    // _02.
    EXPECT_TRUE(LsSQL.contains("'Postos contratados'::text AS nomemedidor_02")) << LsSQL.toStdString();
    // Running the returned text as a subquery, as the same user, proves that it is valid SQL he is
    // allowed to read.
    EXPECT_EQ(LBanco.PsqlComo("joao", "SELECT count(*) FROM (" + LsSQL + ") x").sSaida, "2");

    // A measurement names a scope of its own indicator.
    const auto LOutra = LBanco.PsqlComo("admin", "CALL pkgwqm.medicaocad('I', NULL, 202401, 3, 1000, 1)");
    // CaChamadas uses scope 1000 with indicator 1 and succeeds, so it is the pairing with
    // indicator 3 that is refused, not the scope.
    EXPECT_TRUE(LOutra.sErro.contains("A abrangência 1000 não pertence ao indicador 3.")) << LOutra.sErro.toStdString();

    // The month's computed rows come from the source figures: per scope, or one total row for
    // an indicator without scopes; meters 1 and 2 carry the figures, the year follows.
    ASSERT_EQ(LBanco.Psql("INSERT INTO gxr.wqm_fonteautomatica (consmedicao, codinterno, periodo, valor1, valor2) VALUES"
                          " (43, 1, 203003, 1000, 20000), (43, 2, 203003, 500, 10000), (44, 1, 203003, 7000, NULL)").iCodigo, 0);
    for (const char *LsChamada : {"CALL pkgwqm.medicaogco('03/2030')", "CALL pkgwqm.medicaotrabalhista('03/2030')"}) {
        const auto LCalculo = LBanco.PsqlComo("admin", QString::fromLatin1(LsChamada));
        ASSERT_EQ(LCalculo.iCodigo, 0) << LCalculo.sErro.toStdString();
    }
    // For indicator 6 the meters are 1000 + 500 = 1500 and 20000 + 10000 = 30000, and 1500 / 30000
    // * 100 gives 5.00. Sorting by period puts the year 2030 before the month 203003; both rows
    // are equal because March is the only month with figures. A NULL scope prints as total.
    EXPECT_EQ(LBanco.Psql("SELECT string_agg(m.codindicador || ':' || coalesce(m.codabrangencia::text, 'total') || '=' ||"
                          " m.medicao::numeric(12,2) || '/' || (SELECT string_agg(d.medicao::numeric(12,2)::text, ',' ORDER BY x.ordem)"
                          " FROM gxr.wqm_bsc_medicaodet d JOIN gxr.wqm_bsc_indicadormed x ON x.codmedidor = d.codmedidor"
                          " WHERE d.codmedicao = m.codmedicao), ' ' ORDER BY m.codindicador, m.periodo)"
                          " FROM gxr.wqm_bsc_medicao m WHERE m.periodo IN (203003, 2030)").sSaida,
              "6:total=5.00/1500.00,30000.00 6:total=5.00/1500.00,30000.00 7:total=7000.00/7000.00 7:total=7000.00/7000.00");
    // Recomputing replaces the month; another user's grant is checked first.
    ASSERT_EQ(LBanco.Psql("UPDATE gxr.wqm_fonteautomatica SET valor1 = 2000 WHERE consmedicao = 43 AND codinterno = 1").iCodigo, 0);
    ASSERT_EQ(LBanco.PsqlComo("admin", "CALL pkgwqm.medicaogco('03/2030')").iCodigo, 0);
    // Now the first meter is 2000 + 500 = 2500, and 2500 / 30000 * 100 rounds to 8.33. The count
    // of 1 shows that the old row was replaced, not joined by a second one.
    EXPECT_EQ(LBanco.Psql("SELECT count(*) || '/' || max(medicao)::numeric(12,2) FROM gxr.wqm_bsc_medicao"
                          " WHERE codindicador = 6 AND periodo = 203003").sSaida, "1/8.33");
    EXPECT_TRUE(LBanco.PsqlComo("joao", "CALL pkgwqm.medicaogco('03/2030')").sErro.contains(QString::fromUtf8(CsRecusa)));
}

}  // namespace
