// Proposal sheets as the demo users reach them: the header writer (a new sheet with its first
// version and pricing sheet, changes and removal only in development, company, model and
// service fixed), the sheets and versions each user sees, the guard of the pricing rows of a
// proposal, and the attached workbook.
//
// Demo: project 1; proposals 1 (state 0, sheet 2), 2 (state 1, versions on sheets 3 and 4),
// 3 (state 3), 4 (state 5), 5 (state 0, attached workbook, sheet 7), all of company 1. joão
// (company 1) holds entry 277 through his group, not 126; admin holds all.
#include "CargaTeste.h"

#include <gtest/gtest.h>

namespace {

// maria gets the sheets' entry (but no company); a proposal of company 2 with its sheet.
// teste.cad calls the writer with the header's main columns, the rest null.
const char *const CsFixture = R"SQL(
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (277, 2);
INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codservico, codmodelo, constpformula) VALUES (90, 2, 1, 1, 46);
INSERT INTO gxr.dvcl_proposta (codproposta, codprojeto, nomeplanilha, codservico, codmodelo, codempresa, codplanilha,
                               mesesduracao, consstatus) VALUES (90, 1, 'OUTRA EMPRESA', 1, 1, 2, 90, 12, 0);
INSERT INTO gxr.dvcl_propostaversao (codproposta, codversao, codplanilha) VALUES (90, 1, 90);
CREATE SCHEMA teste;
GRANT USAGE ON SCHEMA teste TO gxr_usuario;
CREATE FUNCTION teste.cad(pacao text, pcod numeric, pnome text, pempresa numeric, pservico numeric, pmodelo numeric,
                          psindicato numeric DEFAULT NULL, pmeses numeric DEFAULT 12) RETURNS numeric
  LANGUAGE plpgsql AS $$
DECLARE v numeric := pcod;
BEGIN
  CALL pkgdvcl.cadproposta(pacao, v, 1, pnome, pservico, pmodelo, pempresa, psindicato, NULL, 5, 30, 'RUA', 'DAS FLORES',
                           '10', NULL, 'CENTRO', 'SP', 'São Paulo', '01000-000', NULL, NULL, 'obs', NULL, pmeses, 3,
                           NULL, NULL, NULL, NULL, NULL, NULL);
  RETURN v;
END $$;
GRANT EXECUTE ON FUNCTION teste.cad TO gxr_usuario;
)SQL";

class PropPlanilhas : public TTesteComCarga {
protected:
    PropPlanilhas() : TTesteComCarga(CsFixture) {}
    // Every header, version and pricing sheet, as one text.
    QString Retrato() const
    {
        return FBanco.Retrato({"dvcl_proposta", "dvcl_propostaversao", "prop_planilha", "prop_planilhacelula"});
    }
};

TEST_F(PropPlanilhas, NovaPlanilhaTemVersaoUmComPlanilhaDePrecosDoModeloEMudaSoEmDesenvolvimento)
{
    const auto LNova = FBanco.PsqlComo("joao", "SELECT teste.cad('I', 0, ' portaria nova ', 1, 1, 1, 1)");
    ASSERT_EQ(LNova.iCodigo, 0) << LNova.sErro.toStdString();
    const QString LsCod = LNova.sSaida;
    EXPECT_GT(LsCod.toInt(), 100);
    // The header as joão reads it, its one version and a pricing sheet laid out from the model.
    EXPECT_EQ(FBanco.PsqlComo("joao", "SELECT nomeplanilha || '|' || consstatus || '|' || versaoatual || '|' || nomeservico || '|'"
                                      " || v_modelo || '|' || nomesindicato || '|' || v_empresa || '|' || v_cnpjcompleto || '|'"
                                      " || cidadeservico || '|' || v_codestado || '|' || replace(v_enderecocompleto, E'\\n', ' / ')"
                                      " FROM gxr.vw_dvcl_proposta WHERE codproposta = " + LsCod).sSaida.toStdString(),
              "PORTARIA NOVA|0|1|VIGILÂNCIA PATRIMONIAL|Vigilância 12x36|Sindicato dos Vigilantes de São Paulo|"
              "CONDOMÍNIO EDIFÍCIO AURORA|11.222.333/0001-81|São Paulo/SP|35|RUA DAS FLORES, 10 / CENTRO - São Paulo/SP - CEP 01000-000");
    const auto LVersao = FBanco.PsqlComo("joao", "SELECT v.codversao || '|' || v.posicaoversao || '|' || s.constpformula || '|' || s.codempresa"
                                      " || '|' || (SELECT count(*) FROM gxr.vw_prop_planilhacelula c WHERE c.codplanilha = s.codplanilha)"
                                      " || '|' || (v.v_totalplanilha IS NOT NULL)"
                                      " FROM gxr.vw_dvcl_propostaversao v JOIN gxr.vw_prop_planilha s ON s.codplanilha = v.codplanilha"
                                      " WHERE v.codproposta = " + LsCod);
    EXPECT_EQ(LVersao.sSaida.toStdString(), "1|1|46|1|8|true") << LVersao.sErro.toStdString();

    // A change keeps company, model and service; its union and dates follow to the pricing sheet.
    struct TCaso { const char *sChamada; const char *sErro; };
    const TCaso LaCasos[] = {
        {"'U', %1, 'PORTARIA', 2, 1, 1", "Empresa, modelo e serviço da planilha"},
        {"'U', %1, 'PORTARIA', 1, 1, 2", "Empresa, modelo e serviço da planilha"},
        {"'U', %1, 'PORTARIA', 1, 2, 2", "Empresa, modelo e serviço da planilha"},
        {"'U', %1, '  ', 1, 1, 1", "Informe o nome da planilha."},
        {"'U', %1, 'PORTARIA', 1, 1, 1, NULL, 0", "Informe a duração prevista"},
        {"'X', %1, 'PORTARIA', 1, 1, 1", "ação inválida"},
        {"'I', 0, 'SEM EMPRESA', 0, 1, 1", "Informe a empresa responsável pela planilha."},
        {"'I', 0, 'MODELO DE OUTRO SERVIÇO', 1, 2, 1", "O modelo 1 não é usado no serviço 2."},
        {"'I', 0, 'SEM SERVIÇO', 1, NULL, 1", "Informe o principal serviço a ser prestado."},
    };
    const QString LsAntes = Retrato();
    for (const TCaso &LCaso : LaCasos) {
        const QString LsChamada = QString::fromUtf8(LCaso.sChamada).replace(QStringLiteral("%1"), LsCod);
        const auto LR = FBanco.PsqlComo("joao", "SELECT teste.cad(" + LsChamada + ")");
        EXPECT_TRUE(LR.sErro.contains(QString::fromUtf8(LCaso.sErro))) << LsChamada.toStdString() << ": " << LR.sErro.toStdString();
    }
    EXPECT_EQ(Retrato().toStdString(), LsAntes.toStdString());
    ASSERT_EQ(FBanco.PsqlComo("joao", "SELECT teste.cad('U', " + LsCod + ", 'portaria 2', 1, 1, 1, NULL, 24)").iCodigo, 0);
    EXPECT_EQ(FBanco.Psql("SELECT p.nomeplanilha || '|' || p.mesesduracao || '|' || coalesce(s.codsindicato::text, 'nulo')"
                          " FROM gxr.dvcl_proposta p JOIN gxr.prop_planilha s ON s.codplanilha = p.codplanilha"
                          " WHERE p.codproposta = " + LsCod).sSaida.toStdString(), "PORTARIA 2|24|nulo");

    // Removing needs the delete entry: joão is refused, the administrator removes the header,
    // its versions and their pricing sheets.
    const QString LsPlanilha = FBanco.Psql("SELECT codplanilha FROM gxr.dvcl_proposta WHERE codproposta = " + LsCod).sSaida;
    EXPECT_TRUE(FBanco.PsqlComo("joao", "SELECT teste.cad('D', " + LsCod + ", NULL, NULL, NULL, NULL)")
                    .sErro.contains("Exclusão de planilha de projeto não permitida ao usuário."));
    ASSERT_EQ(FBanco.PsqlComo("admin", "SELECT teste.cad('D', " + LsCod + ", NULL, NULL, NULL, NULL)").iCodigo, 0);
    EXPECT_EQ(FBanco.Psql("SELECT (SELECT count(*) FROM gxr.dvcl_proposta WHERE codproposta = " + LsCod + ")"
                          " + (SELECT count(*) FROM gxr.dvcl_propostaversao WHERE codproposta = " + LsCod + ")"
                          " + (SELECT count(*) FROM gxr.prop_planilha WHERE codplanilha = " + LsPlanilha + ")"
                          " + (SELECT count(*) FROM gxr.prop_planilhacelula WHERE codplanilha = " + LsPlanilha + ")").sSaida, "0");
}

// Who may write which sheet: the company and the entry of the sheets, and only a sheet in
// development, on its current version.
TEST_F(PropPlanilhas, ServidorRecusaOutraEmpresaEstadoVersaoAnteriorEExclusaoSemDireito)
{
    struct TCaso { const char *sPapel; const char *sSQL; const char *sErro; };
    const TCaso LaCasos[] = {
        {"maria", "SELECT teste.cad('I', 0, 'X', 1, 1, 1)", "Operação permitida somente nas empresas liberadas ao usuário (empresa 1)."},
        {"maria", "SELECT teste.cad('U', 1, 'X', 1, 1, 1)", "Operação permitida somente nas empresas liberadas ao usuário (empresa 1)."},
        {"joao", "SELECT teste.cad('U', 90, 'X', 2, 1, 1)", "Operação permitida somente nas empresas liberadas ao usuário (empresa 2)."},
        {"joao", "SELECT teste.cad('U', 2, 'X', 1, 1, 1)", "A planilha 2 está \"AGUARDANDO ACEITE\": só uma planilha em desenvolvimento"},
        {"admin", "SELECT teste.cad('D', 3, NULL, NULL, NULL, NULL)", "A planilha 3 está \"APROVADO\""},
        {"admin", "SELECT teste.cad('U', 4, 'X', 1, 1, 1)", "A planilha 4 está \"BLOQUEADO\""},
        {"joao", "SELECT teste.cad('D', 1, NULL, NULL, NULL, NULL)", "Exclusão de planilha de projeto não permitida ao usuário."},
        // The pricing rows: an older version, the current one out of development.
        {"admin", "CALL pkgprop.atualizaplanilha(3, 1)", "A planilha 3 é de uma versão anterior da proposta 2 e não pode ser alterada."},
        {"joao", "CALL pkgprop.planilharefaz(4)", "A proposta 2 está \"AGUARDANDO ACEITE\": a planilha só pode ser alterada em desenvolvimento."},
        {"admin", "DO $d$ DECLARE r text; BEGIN SELECT rowid INTO r FROM gxr.vw_prop_planilhacelula WHERE codplanilha = 3 AND codcelula = 6;"
                  " CALL pkgprop.cadplanilhacelula('U', r, 3, 6, NULL, 1, 1, NULL, '[Taxa=9;5;15]', 0, 0, NULL, NULL); END $d$",
         "A planilha 3 é de uma versão anterior da proposta 2"},
        {"admin", "CALL pkgprop.cadplanilhaequipto('I', NULL, 5, 1, NULL, NULL, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
         "A proposta 3 está \"APROVADO\""},
        {"admin", "SELECT gxr.prop_planilhaanexagrava(6, 'x')", "A proposta 4 está \"BLOQUEADO\""},
    };
    const QString LsAntes = Retrato();
    for (const TCaso &LCaso : LaCasos) {
        SCOPED_TRACE(std::string(LCaso.sPapel) + ": " + LCaso.sSQL);
        const auto LR = FBanco.PsqlComo(LCaso.sPapel, QString::fromUtf8(LCaso.sSQL));
        EXPECT_NE(LR.iCodigo, 0);
        EXPECT_TRUE(LR.sErro.contains(QString::fromUtf8(LCaso.sErro))) << LR.sErro.toStdString();
    }
    EXPECT_EQ(Retrato().toStdString(), LsAntes.toStdString());

    // joão passes on his company's sheet in development, header and pricing.
    EXPECT_EQ(FBanco.PsqlComo("joao", "SELECT teste.cad('U', 1, 'PORTARIA 24 HORAS', 1, 1, 1, 1)").sSaida, "1");
    EXPECT_EQ(FBanco.PsqlComo("joao", "CALL pkgprop.atualizaplanilha(2, 6)").iCodigo, 0);
    EXPECT_EQ(FBanco.Psql("SELECT nomeplanilha FROM gxr.dvcl_proposta WHERE codproposta = 1").sSaida, "PORTARIA 24 HORAS");
}

// The row writers of a pricing sheet let in whoever holds only the sheets' access code (277)
// in the sheet's company, for a proposal's sheet; a sheet of no proposal still asks for a
// screen that shows sheets, also when its row is reached through a proposal's sheet.
TEST_F(PropPlanilhas, LinhasDaPlanilhaDePropostaComOCodigoDeAcessoSo)
{
    // maria holds 277 and no module; she gets company 1. Sheet 91 is no proposal's.
    ASSERT_EQ(FBanco.Psql("INSERT INTO gxr.glb_relusuarioempresa (codusuario, codempresa) VALUES (2, 1);"
                          "INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codservico, codmodelo, constpformula)"
                          " VALUES (91, 1, 1, 1, 46);"
                          "INSERT INTO gxr.prop_planilhaequip (codplanilha, codproduto, quantidade, valor, observacao)"
                          " VALUES (91, 1, 1, 100, 'DE CONTRATO')").iCodigo, 0);
    const QString LsEquipto = QStringLiteral("CALL pkgprop.cadplanilhaequipto('I', NULL, %1, 1, 'RÁDIO', NULL, 1, 150, NULL, NULL,"
                                             " NULL, NULL, NULL, 24, NULL)");
    const QString LaPassam[] = {
        QStringLiteral("DO $d$ DECLARE r text; BEGIN SELECT rowid INTO r FROM gxr.vw_prop_planilhacelula WHERE codplanilha = 2"
                       " AND codcelula = 6; CALL pkgprop.cadplanilhacelula('U', r, 2, 6, 'MARIA', 1, 1, NULL, '[Taxa=9;5;15]',"
                       " 0, 0, NULL, NULL); END $d$"),
        QStringLiteral("DO $d$ DECLARE r text; BEGIN CALL pkgprop.cadplanilhacelulamat('I', r, 2, 6, 1, 2, 10, NULL, NULL, NULL);"
                       " END $d$"),
        QStringLiteral("DO $d$ DECLARE v numeric; BEGIN CALL pkgprop.planilhaquadrocad('I', v, 2") + QStringLiteral(", NULL").repeated(53)
            + QStringLiteral("); END $d$"),
        LsEquipto.arg(2),
    };
    for (const QString &LsSQL : LaPassam) {
        const auto LR = FBanco.PsqlComo("maria", LsSQL);
        EXPECT_EQ(LR.iCodigo, 0) << LsSQL.toStdString() << ": " << LR.sErro.toStdString();
    }
    EXPECT_EQ(FBanco.Psql("SELECT (SELECT observacao FROM gxr.prop_planilhacelula WHERE codplanilha = 2 AND codcelula = 6)"
                          " || '|' || (SELECT count(*) FROM gxr.prop_planilhacelulamat WHERE codplanilha = 2)"
                          " || '|' || (SELECT count(*) FROM gxr.prop_planilhaquadro WHERE codplanilha = 2)"
                          " || '|' || (SELECT count(*) FROM gxr.prop_planilhaequip WHERE codplanilha = 2 AND observacao = 'RÁDIO')").sSaida,
              "MARIA|1|2|1");

    const QString LsModulo = QStringLiteral("Operação permitida somente a quem tem acesso ao módulo");
    const QString LaRecusadas[] = {
        LsEquipto.arg(91),
        // A row of sheet 91 changed or removed through proposal sheet 2.
        QStringLiteral("DO $d$ DECLARE r text; BEGIN SELECT rowid INTO r FROM gxr.vw_prop_planilhaequip WHERE codplanilha = 91;"
                       " CALL pkgprop.cadplanilhaequipto('U', r, 2, 1, 'MOVIDA', NULL, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL,"
                       " NULL); END $d$"),
        QStringLiteral("DO $d$ DECLARE r text; BEGIN SELECT rowid INTO r FROM gxr.vw_prop_planilhaequip WHERE codplanilha = 91;"
                       " CALL pkgprop.cadplanilhaequipto('D', r, 2, 1, NULL, NULL, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL,"
                       " NULL); END $d$"),
    };
    const QString LsAntes = FBanco.Psql("SELECT string_agg(x::text, '|' ORDER BY x::text) FROM gxr.prop_planilhaequip x").sSaida;
    for (const QString &LsSQL : LaRecusadas) {
        const auto LR = FBanco.PsqlComo("maria", LsSQL);
        EXPECT_TRUE(LR.sErro.contains(LsModulo)) << LsSQL.toStdString() << ": " << LR.sErro.toStdString();
    }
    // A proposal of company 2, not released to her, stays out of her reach.
    EXPECT_TRUE(FBanco.PsqlComo("maria", LsEquipto.arg(90)).sErro.contains(LsModulo));
    EXPECT_EQ(FBanco.Psql("SELECT string_agg(x::text, '|' ORDER BY x::text) FROM gxr.prop_planilhaequip x").sSaida, LsAntes);
}

TEST_F(PropPlanilhas, CadaUsuarioVeAsPlanilhasEVersoesDasSuasEmpresas)
{
    const char *const LsConsulta = "SELECT coalesce(string_agg(codproposta || ':' || consstatus, ' ' ORDER BY codproposta), '-')"
                                   " FROM gxr.vw_dvcl_proposta WHERE codprojeto NOT BETWEEN 51 AND 60";
    EXPECT_EQ(FBanco.PsqlComo("admin", LsConsulta).sSaida, "1:0 2:1 3:3 4:5 5:0 90:0");
    EXPECT_EQ(FBanco.PsqlComo("joao", LsConsulta).sSaida, "1:0 2:1 3:3 4:5 5:0");
    EXPECT_EQ(FBanco.PsqlComo("maria", LsConsulta).sSaida, "-");
    EXPECT_EQ(FBanco.PsqlComo("joao", "SELECT string_agg(codversao || '@' || posicaoversao || '=' || codplanilha, ' ' ORDER BY posicaoversao)"
                                      " || ' ' || (SELECT count(*) FROM gxr.vw_dvcl_propostaversao WHERE codproposta = 90)"
                                      " FROM gxr.vw_dvcl_propostaversao WHERE codproposta = 2").sSaida,
              "2@1=4 1@2=3 0");
    // The states as the list's filter offers them.
    EXPECT_EQ(FBanco.PsqlComo("maria", "SELECT string_agg(descricao, ',' ORDER BY codconstante) FROM gxr.vw_dvcl_constante WHERE codgrupo = 0").sSaida,
              "EM DESENVOLVIMENTO,AGUARDANDO ACEITE,REJEITADO,APROVADO,CANCELADO,BLOQUEADO");
}

TEST_F(PropPlanilhas, PastaAnexaGravaOsBytesSoNaPlanilhaEditavelDaEmpresa)
{
    // Bytes that are no text: stored and read back as they were.
    const char *const LsBytes = "'\\x504b0304000a00ff00'::bytea";
    ASSERT_EQ(FBanco.PsqlComo("joao", QStringLiteral("SELECT gxr.prop_planilhaanexagrava(7, %1)").arg(LsBytes)).iCodigo, 0);
    EXPECT_EQ(FBanco.PsqlComo("joao", QStringLiteral("SELECT planilhaanexa = %1 FROM gxr.vw_prop_planilha WHERE codplanilha = 7").arg(LsBytes)).sSaida,
              "t");
    struct TCaso { const char *sPapel; int iPlanilha; const char *sErro; };
    const TCaso LaCasos[] = {
        {"maria", 7, "Operação permitida somente nas empresas liberadas ao usuário (empresa 1)."},
        {"joao", 90, "Operação permitida somente nas empresas liberadas ao usuário (empresa 2)."},
        {"joao", 2, "A planilha de preços 2 não é de pasta de trabalho anexa."},
        {"admin", 999, "Planilha de preços 999 não encontrada."},
    };
    const QString LsAntes = Retrato();
    for (const TCaso &LCaso : LaCasos) {
        const auto LR = FBanco.PsqlComo(LCaso.sPapel, QStringLiteral("SELECT gxr.prop_planilhaanexagrava(%1, 'x')").arg(LCaso.iPlanilha));
        EXPECT_TRUE(LR.sErro.contains(QString::fromUtf8(LCaso.sErro))) << LCaso.sPapel << " " << LR.sErro.toStdString();
    }
    EXPECT_TRUE(FBanco.PsqlComo("joao", "SELECT gxr.prop_planilhaanexagrava(7, '')").sErro.contains("Arquivo da planilha vazio."));
    EXPECT_EQ(Retrato().toStdString(), LsAntes.toStdString());
    // Users write no table.
    EXPECT_NE(FBanco.PsqlComo("joao", "UPDATE gxr.prop_planilha SET planilhaanexa = 'x' WHERE codplanilha = 7").iCodigo, 0);
}

}  // namespace
