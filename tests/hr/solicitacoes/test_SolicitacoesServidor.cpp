// Vacancy (PVE) and employee-change (SAFE) requests on the server, over psql on a fresh demo
// database: the administrator, joão (company 1, both modules through his group, stage rights
// as each test grants them) and maria (nothing). Demo PVEs 1, 2 (status 1), 3 (2), 4 (5), 5
// (company 2, status 1); SAFEs 1 to 4 in statuses 1 to 4.
#include "ImprimeQt.h"
#include "BancoPsqlTeste.h"

#include <gtest/gtest.h>

namespace {

class TSolicitacoesServidor : public TBancoPsqlTeste {
protected:
    void Concede(int piMenu) { Super(QStringLiteral("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (%1, 3)").arg(piMenu)); }
    QString StatusPVE(int piPVE) { return Super(QStringLiteral("SELECT idpvestatus FROM gxr.rhu_pve WHERE idpve = %1").arg(piPVE)); }
    QString StatusSAFE(int piSAFE) { return Super(QStringLiteral("SELECT idsafestatus FROM gxr.rhu_safe WHERE idsafe = %1").arg(piSAFE)); }
};

// Every status of both kinds: its release and its rejection (with a text) move it, a rejection
// without a text and any other move are refused in Portuguese; ended requests do not move.
TEST_F(TSolicitacoesServidor, EtapasDosDoisTipos)
{
    const struct {
        const char *sTipo;
        int iStatus, iProximo, iReprovado;
    } LaCasos[] = {
        {"pve", 1, 2, 7}, {"pve", 2, 3, 8}, {"pve", 3, 4, 8}, {"pve", 4, 5, 8},
        {"safe", 1, 2, 9}, {"safe", 2, 3, 6}, {"safe", 3, 4, 6}, {"safe", 4, 5, 6},
    };
    for (const auto &C : LaCasos) {
        const QString LsTipo = QLatin1String(C.sTipo);
        const auto LPoe = [&](int piStatus) {
            Super(QStringLiteral("UPDATE gxr.rhu_%1 SET id%1status = %2 WHERE id%1 = 1").arg(LsTipo).arg(piStatus));
        };
        const auto LMove = [&](int piPara, const char *psTexto) {
            return Como("admin", QStringLiteral("CALL pkgrhu.%1alterastatus(1, %2, %3)").arg(LsTipo).arg(piPara).arg(QLatin1String(psTexto)));
        };
        const auto LStatus = [&] { return Super(QStringLiteral("SELECT id%1status FROM gxr.rhu_%1 WHERE id%1 = 1").arg(LsTipo)); };
        const std::string LsCaso = LsTipo.toStdString() + " " + std::to_string(C.iStatus);
        LPoe(C.iStatus);
        EXPECT_EQ(LMove(C.iProximo, "''"), "") << LsCaso;
        EXPECT_EQ(LStatus(), QString::number(C.iProximo)) << LsCaso;
        LPoe(C.iStatus);
        EXPECT_EQ(LMove(C.iReprovado, "'   '"), QStringLiteral("ERRO É necessário justificar a reprovação da %1 1.").arg(LsTipo.toUpper()))
            << LsCaso;
        EXPECT_EQ(LMove(C.iReprovado, "'Quadro completo'"), "") << LsCaso;
        EXPECT_EQ(LStatus(), QString::number(C.iReprovado)) << LsCaso;
        // Staying, going back, going elsewhere, or moving an ended request.
        for (const int LiOutro : {C.iStatus, C.iStatus - 1, 10}) {
            LPoe(C.iStatus);
            EXPECT_EQ(LMove(LiOutro, "'x'"), QStringLiteral("ERRO %1 1: não é possível passar do status %2 para o status %3.")
                                                 .arg(LsTipo.toUpper()).arg(C.iStatus).arg(LiOutro))
                << LsCaso << " -> " << LiOutro;
        }
        LPoe(C.iReprovado);
        EXPECT_TRUE(LMove(C.iProximo, "'x'").startsWith("ERRO ")) << LsCaso;
        LPoe(5);
        EXPECT_TRUE(LMove(C.iProximo, "'x'").startsWith("ERRO ")) << LsCaso;
    }
    // Every move kept, with who, when and the text.
    EXPECT_EQ(Super("SELECT count(*) || ' ' || count(*) FILTER (WHERE observacao = 'Quadro completo') || ' ' || min(codusuario)"
                    " FROM gxr.rhu_solicitacaohist WHERE idstatusant IS NOT NULL AND dhalteracao IS NOT NULL"),
              "16 8 1");
}

// The right of the request's current status, and its company: joão holding only 323 releases
// a PVE in status 2 and is refused one in 3; another company's request is neither listed nor
// moved; maria is refused everything.
TEST_F(TSolicitacoesServidor, DireitosDaEtapaEEmpresa)
{
    Concede(323);
    EXPECT_EQ(Como("joao", "CALL pkgrhu.pvealterastatus(3, 3, '')"), "");
    EXPECT_EQ(StatusPVE(3), "3");
    EXPECT_EQ(Como("joao", "CALL pkgrhu.pvealterastatus(3, 4, '')"),
              "ERRO Operação permitida somente a quem tem a liberação \"PVE: Libera Diretor\" (PVE 3).");
    EXPECT_EQ(Como("joao", "CALL pkgrhu.pvealterastatus(1, 2, '')"),
              "ERRO Operação permitida somente a quem tem a liberação \"PVE: Controle de Postos\" (PVE 1).");
    EXPECT_EQ(Como("joao", "CALL pkgrhu.safealterastatus(2, 3, '')"),
              "ERRO Operação permitida somente a quem tem a liberação \"SAFE: Gerente\" (SAFE 2).");
    Concede(324);
    EXPECT_EQ(Como("joao", "CALL pkgrhu.pvealterastatus(5, 2, '')"),
              "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    EXPECT_EQ(StatusPVE(5), "1");
    EXPECT_EQ(Como("joao", "SELECT string_agg(idpve::text, ' ' ORDER BY idpve) FROM gxr.vw_rhu_pve"), "1 2 3 4");
    EXPECT_EQ(Como("admin", "SELECT count(*) FROM gxr.vw_rhu_pve WHERE idpve = 5 AND salario = 1900"), "1");
    for (const char *psSQL : {"CALL pkgrhu.pvealterastatus(1, 2, '')", "CALL pkgrhu.safealterastatus(1, 2, '')",
                              "CALL pkgrhu.pveinformarcontratacao(4, 1161)"})
        EXPECT_TRUE(Como("maria", psSQL).startsWith("ERRO Operação permitida somente")) << psSQL;
    EXPECT_EQ(Como("maria", "SELECT count(*) FROM gxr.vw_rhu_pve") + Como("maria", "SELECT count(*) FROM gxr.vw_rhu_safe"), "00");
    EXPECT_EQ(Como("maria", "SELECT count(*) FROM gxr.vw_rhu_solicitacaohist"), "0");
}

// A new PVE starts in status 1 by the caller, copying the company of its cost centre; a
// replacement needs the employee; the hire is recorded once, of an active employee, at status 5,
// with right 320.
TEST_F(TSolicitacoesServidor, InclusaoEContratacao)
{
    const QString LsInsere = QStringLiteral(
        "CALL pkgrhu.pveinserir(%1, 1, 2, 903, 1620.50, 1, '2025-01-01 08:00', '2025-01-01 17:00', NULL, %2, 0, 0, 0, 0, NULL)");
    EXPECT_EQ(Como("joao", LsInsere.arg(1).arg("NULL")), "ERRO O motivo \"Substituição de funcionário\" exige o funcionário substituído.");
    EXPECT_EQ(Como("joao", LsInsere.arg(4).arg("NULL")), "ERRO Motivo de PVE 4 não cadastrado ou inativo.");
    EXPECT_EQ(Como("joao", LsInsere.arg(1).arg(1161)), "");
    EXPECT_EQ(Super("SELECT idpvestatus || ' ' || codusuarioinc || ' ' || codempresa || ' ' || idfuncionariosub || ' ' || salario"
                    " FROM gxr.rhu_pve WHERE idpve > 100"),
              "1 3 1 1161 1620.50");
    EXPECT_EQ(Super("SELECT count(*) FROM gxr.rhu_solicitacaohist WHERE tipo = 'PVE' AND idsolicitacao > 100 AND codusuario = 3"), "1");
    EXPECT_TRUE(Como("maria", LsInsere.arg(2).arg("NULL")).startsWith("ERRO Operação permitida somente a quem tem acesso ao módulo"));
    EXPECT_EQ(Como("joao", "CALL pkgrhu.pveinserir(2, 1, 5, 901, 1900, 2, NULL, NULL, NULL, NULL, 0, 0, 0, 0, NULL)"),
              "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");

    EXPECT_EQ(Como("joao", "CALL pkgrhu.pveinformarcontratacao(4, 1161)"),
              "ERRO Operação permitida somente a quem tem a liberação \"Informar Contratação\".");
    Concede(320);
    EXPECT_EQ(Como("joao", "CALL pkgrhu.pveinformarcontratacao(1, 1161)"),
              "ERRO A contratação só pode ser informada em PVE finalizada pelo RH (PVE 1).");
    EXPECT_EQ(Como("joao", "CALL pkgrhu.pveinformarcontratacao(4, 503)"), "ERRO O funcionário contratado deve estar ativo na empresa da PVE.");
    EXPECT_EQ(Como("joao", "CALL pkgrhu.pveinformarcontratacao(4, 1161)"), "");
    EXPECT_EQ(Como("joao", "SELECT re || ' ' || nomefuncionario FROM gxr.vw_rhu_pve WHERE idpve = 4"), "001161 LUCIANA FERREIRA");
    EXPECT_EQ(Como("joao", "CALL pkgrhu.pveinformarcontratacao(4, 1162)"), "ERRO A contratação da PVE 4 já foi informada.");
    EXPECT_EQ(StatusPVE(4), "5");
}

// A new SAFE starts in status 1 with both situations as sent; only inclusion is a SAFECAD action.
TEST_F(TSolicitacoesServidor, InclusaoSAFE)
{
    const QString LsCad = QStringLiteral(
        "DO $$ DECLARE v numeric; BEGIN CALL pkgrhu.safecad('%1', v, 1161, '2027-03-01', NULL, 3, 'Troca de turno', NULL, NULL, NULL,"
        " 2, 903, 1620.50, 1, '2025-01-01 08:00', '2025-01-01 17:00', 0, 0, %2, 903, 1620.50, 3, '2025-01-01 06:00',"
        " '2025-01-01 14:20', 0, 0, 0); RAISE NOTICE 'id %', v; END $$");
    EXPECT_EQ(Como("joao", LsCad.arg("A").arg(2)), "ERRO Uma SAFE só é incluída; ela muda apenas pelas liberações.");
    EXPECT_EQ(Como("joao", LsCad.arg("I").arg(5)), "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    EXPECT_EQ(Como("joao", LsCad.arg("I").arg(2)), "");
    EXPECT_EQ(Como("joao", "SELECT idsafestatus || ' ' || usuario || ' ' || atual_escala || ' > ' || propo_escala || ' ' || to_char(propo_horaini, 'HH24:MI')"
                           " FROM gxr.vw_rhu_safe WHERE idsafe > 100"),
              "1 João 5x2 (segunda a sexta) > 6x1 06:00");
    EXPECT_TRUE(Como("maria", LsCad.arg("I").arg(2)).startsWith("ERRO Operação permitida somente a quem tem acesso ao módulo"));
}

}  // namespace
