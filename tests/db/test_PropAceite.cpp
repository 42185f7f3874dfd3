// The states of a proposal as the demo users move them on the server: sent, approved (with the
// cost centre, contract and contract sheet it asks for) and reversed, rejected (closed or in a
// new version), cancelled, duplicated, blocked by its pricing and released; and every refusal,
// which leaves the database as it was.
//
// Demo: project 1; proposals 1 (state 0, sheet 2), 2 (state 1, versions on sheets 3 and 4),
// 3 (state 3), 4 (state 5), 5 (state 0, attached workbook), all of company 1; cost centre 1 of
// company 1 for the CNPJ 44.555.666/0001-81. joão holds 277 (not 278 nor 248), admin all.
#include "CargaTeste.h"

#include <gtest/gtest.h>

namespace {

// A proposal of company 2 awaiting acceptance, a contract under cost centre 1 and no
// contract sheet (the demo's work-posts sheet left out: the tests count what approvals make).
const char *const CsFixture = R"SQL(
DELETE FROM gxr.ctcl_planilha;
INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codservico, codmodelo, constpformula) VALUES (90, 2, 1, 1, 46);
INSERT INTO gxr.dvcl_proposta (codproposta, codprojeto, nomeplanilha, codservico, codmodelo, codempresa, codplanilha,
                               mesesduracao, consstatus) VALUES (90, 1, 'OUTRA EMPRESA', 1, 1, 2, 90, 12, 1);
INSERT INTO gxr.dvcl_propostaversao (codproposta, codversao, codplanilha) VALUES (90, 1, 90);
INSERT INTO gxr.ctcl_contrato (codcontrato, nomecontrato, codccusto, dtiniciocontrato) OVERRIDING SYSTEM VALUE
  VALUES (77, 'PORTARIA AURORA', 1, '2026-01-01');
)SQL";

// The sheet total as the list shows it, of a pricing sheet.
QString Total(const QString &psPlanilha)
{
    return "(SELECT c.valorcalc FROM gxr.prop_planilhacelula c JOIN gxr.prop_celula m ON m.codcelula = c.codcelula"
           " WHERE c.codplanilha = " + psPlanilha + " AND coalesce(c.codcelulapai, -1) = -1 ORDER BY m.ordem DESC LIMIT 1)";
}

class PropAceite : public TTesteComCarga {
protected:
    PropAceite() : TTesteComCarga(CsFixture) {}
    // Proposals, versions, pricing sheets and what approvals make, as one text.
    QString Retrato() const
    {
        return FBanco.Retrato({"dvcl_proposta", "dvcl_propostaversao", "prop_planilha", "cct_ccusto", "ctcl_contrato",
                               "ctcl_planilha", "glb_cliente", "glb_pessoa", "dvcl_propostaaprovacao"});
    }
    QString Estado(int piProposta) const
    {
        return FBanco.Psql(QStringLiteral("SELECT consstatus FROM gxr.dvcl_proposta WHERE codproposta = %1").arg(piProposta)).sSaida;
    }
    void Passa(const char *psPapel, const QString &psSQL) const
    {
        const auto LR = FBanco.PsqlComo(psPapel, psSQL);
        ASSERT_EQ(LR.iCodigo, 0) << psPapel << ": " << psSQL.toStdString() << ": " << LR.sErro.toStdString();
    }
};

TEST_F(PropAceite, RecusasDoServidorNaoMudamNada)
{
    const char *const LsAprova = "CALL pkgdvcl.planilhaaprovada(%1, '2027-03-01', '11.222.333/0001-81', %2, %3, %4)";
    struct TCaso { const char *sPapel; QString sSQL; const char *sErro; };
    const QString LsEmpresa2 = QStringLiteral("Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    const TCaso LaCasos[] = {
        // joão: no 278, no 248, and company 2 is not his, whatever the call.
        {"joao", "CALL pkgdvcl.caddesbloqueia(4)", "Desbloquear: operação não permitida ao usuário."},
        {"joao", QString::fromLatin1(LsAprova).arg(2).arg(1).arg("NULL").arg(0), "não é permitido ao usuário"},
        {"joao", QString::fromLatin1(LsAprova).arg(2).arg(0).arg("NULL").arg(1), "não é permitido ao usuário"},
        {"joao", "CALL pkgdvcl.cadaceite(90)", "(empresa 2)"},
        {"joao", "CALL pkgdvcl.cadcancela(90)", "(empresa 2)"},
        {"joao", "CALL pkgdvcl.caddesbloqueia(90)", "(empresa 2)"},
        {"joao", "CALL pkgdvcl.cadreprovada(90, 1, 1)", "(empresa 2)"},
        {"joao", QString::fromLatin1(LsAprova).arg(90).arg(0).arg("NULL").arg(0), "(empresa 2)"},
        {"joao", "CALL pkgdvcl.propostaduplicar(90)", "(empresa 2)"},
        {"joao", "CALL pkgdvcl.propostaestornaaprovacao(90)", "(empresa 2)"},
        {"maria", "CALL pkgdvcl.cadaceite(1)", "(empresa 1)"},
        // Each call from its own state only.
        {"admin", QString::fromLatin1(LsAprova).arg(1).arg(0).arg("NULL").arg(0),
         "Registrar aceite: a planilha 1 está \"EM DESENVOLVIMENTO\" e precisa estar \"AGUARDANDO ACEITE\"."},
        {"admin", "CALL pkgdvcl.cadaceite(2)", "a planilha 2 está \"AGUARDANDO ACEITE\""},
        {"admin", "CALL pkgdvcl.cadcancela(1)", "a planilha 1 está \"EM DESENVOLVIMENTO\""},
        {"admin", "CALL pkgdvcl.cadreprovada(3, 1, 0)", "a planilha 3 está \"APROVADO\""},
        {"admin", "CALL pkgdvcl.caddesbloqueia(1)", "precisa estar \"BLOQUEADO\""},
        {"admin", "CALL pkgdvcl.propostaestornaaprovacao(2)", "precisa estar \"APROVADO\""},
        // What the approval and the rejection need.
        {"admin", "CALL pkgdvcl.planilhaaprovada(2, NULL, '11.222.333/0001-81', 0, NULL, 0)", "Informe a data para implantação."},
        {"admin", "CALL pkgdvcl.planilhaaprovada(2, '2027-03-01', '11.222.333/0001-80', 0, NULL, 0)",
         "CNPJ/CPF do cliente inválido: 11.222.333/0001-80."},
        {"admin", "CALL pkgdvcl.planilhaaprovada(2, '2027-03-01', '', 0, NULL, 0)", "CNPJ/CPF do cliente inválido"},
        {"admin", QString::fromLatin1(LsAprova).arg(2).arg(2).arg(1).arg(0), "não é um centro de custo ativo de cliente desta empresa"},
        {"admin", QString::fromLatin1(LsAprova).arg(2).arg(0).arg("NULL").arg(1), "somente com um centro de custo"},
        {"admin", "CALL pkgdvcl.cadreprovada(2, NULL, 1)", "Informe o motivo da rejeição."},
        {"admin", "CALL pkgdvcl.cadreprovada(2, 4, 0)", "Informe o motivo da rejeição."},
        {"admin", "CALL pkgdvcl.cadreprovada(2, 1, NULL)", "Informe a nova ação"},
    };
    const QString LsAntes = Retrato();
    for (const TCaso &LCaso : LaCasos) {
        SCOPED_TRACE(std::string(LCaso.sPapel) + ": " + LCaso.sSQL.toStdString());
        const auto LR = FBanco.PsqlComo(LCaso.sPapel, LCaso.sSQL);
        EXPECT_NE(LR.iCodigo, 0);
        EXPECT_TRUE(LR.sErro.contains(QString::fromUtf8(LCaso.sErro))) << LR.sErro.toStdString();
    }
    EXPECT_EQ(Retrato().toStdString(), LsAntes.toStdString());

    // joão's approval, without cost centre or contract, passes.
    Passa("joao", QString::fromLatin1(LsAprova).arg(2).arg(0).arg("NULL").arg(0));
    EXPECT_EQ(Estado(2), "3");
    EXPECT_EQ(FBanco.Psql("SELECT (SELECT count(*) FROM gxr.cct_ccusto WHERE codccusto >= 1000) + (SELECT count(*) FROM gxr.ctcl_planilha)").sSaida, "0");
}

// Sent, approved with a new cost centre and contract, reversed: what the approval made is gone.
TEST_F(PropAceite, AprovacaoCriaCentroDeCustoContratoEPlanilhaEOEstornoDesfaz)
{
    const QString LsAntes = FBanco.Psql("SELECT md5(string_agg(x::text, '|' ORDER BY x::text)) FROM ("
                                        " SELECT c::text x FROM gxr.cct_ccusto c UNION ALL SELECT k::text FROM gxr.ctcl_contrato k"
                                        " UNION ALL SELECT p::text FROM gxr.ctcl_planilha p UNION ALL SELECT l::text FROM gxr.glb_cliente l) s").sSaida;
    Passa("admin", "CALL pkgdvcl.cadaceite(1)");
    EXPECT_EQ(FBanco.Psql("SELECT consstatus || '|' || (dhemissao IS NOT NULL) FROM gxr.dvcl_proposta WHERE codproposta = 1").sSaida, "1|true");
    Passa("admin", "CALL pkgdvcl.planilhaaprovada(1, '2027-03-01', '11.222.333/0001-81', 1, NULL, 1)");
    EXPECT_EQ(Estado(1), "3");
    // The cost centre of the proposal's company for the document's digits, its customer (the
    // person of that document), a contract under it and the first contract sheet on a copy of
    // the approved pricing, from the implantation date, being drafted.
    EXPECT_EQ(FBanco.Psql("SELECT c.documentocliente || '|' || c.codempresa || '|' || c.codcliente || '|' || c.constpccusto || '|'"
                          " || c.conssituacao || '|' || to_char(k.dtiniciocontrato, 'YYYY-MM-DD') || '|' || to_char(k.dtprevisaotermino, 'YYYY-MM-DD') || '|'"
                          " || to_char(p.dtinicio, 'YYYY-MM-DD') || '|' || p.conssituacao || '|' || p.codcliente || '|' || (p.codplanilha <> 2) || '|'"
                          " || (" + Total("p.codplanilha") + " = " + Total("2") + ")"
                          " FROM gxr.cct_ccusto c JOIN gxr.ctcl_contrato k ON k.codccusto = c.codccusto"
                          " JOIN gxr.ctcl_planilha p ON p.codcontrato = k.codcontrato WHERE c.codccusto >= 1000").sSaida,
              "11222333000181|1|1|30|15|2027-03-01|2028-03-01|2027-03-01|140|1|true|true");
    EXPECT_EQ(FBanco.Psql("SELECT count(*) FROM gxr.glb_cliente WHERE codcliente = 1").sSaida, "1");

    // In use, the approval stays; freed, it is undone.
    ASSERT_EQ(FBanco.Psql("INSERT INTO gxr.cpro_regiaocompraccusto (codregiaocompra, codccusto) SELECT 1, max(codccusto)"
                          " FROM gxr.cct_ccusto").iCodigo, 0);
    const auto LEmUso = FBanco.PsqlComo("admin", "CALL pkgdvcl.propostaestornaaprovacao(1)");
    EXPECT_TRUE(LEmUso.sErro.contains("já é usado em cpro_regiaocompraccusto: a aprovação não pode ser estornada.")) << LEmUso.sErro.toStdString();
    EXPECT_EQ(Estado(1), "3");
    FBanco.Psql("DELETE FROM gxr.cpro_regiaocompraccusto WHERE codccusto >= 1000");
    Passa("admin", "CALL pkgdvcl.propostaestornaaprovacao(1)");
    EXPECT_EQ(Estado(1), "1");
    EXPECT_EQ(FBanco.Psql("SELECT md5(string_agg(x::text, '|' ORDER BY x::text)) FROM ("
                          " SELECT c::text x FROM gxr.cct_ccusto c UNION ALL SELECT k::text FROM gxr.ctcl_contrato k"
                          " UNION ALL SELECT p::text FROM gxr.ctcl_planilha p UNION ALL SELECT l::text FROM gxr.glb_cliente l) s").sSaida,
              LsAntes);
    EXPECT_EQ(FBanco.Psql("SELECT count(*) FROM gxr.prop_planilha WHERE codplanilha > 100").sSaida, "0");

    // An existing cost centre of the same document and its contract: only the contract sheet
    // is made, and only it goes on reversal.
    Passa("admin", "CALL pkgdvcl.planilhaaprovada(1, '2027-04-01', '44.555.666/0001-81', 2, 1, 2)");
    EXPECT_EQ(FBanco.Psql("SELECT codcontrato || '|' || to_char(dtinicio, 'YYYY-MM-DD') || '|' || codcliente FROM gxr.ctcl_planilha").sSaida, "77|2027-04-01|3");
    Passa("admin", "CALL pkgdvcl.propostaestornaaprovacao(1)");
    EXPECT_EQ(FBanco.Psql("SELECT (SELECT count(*) FROM gxr.ctcl_planilha) || '|' || (SELECT count(*) FROM gxr.ctcl_contrato WHERE codcontrato = 77)"
                          " || '|' || (SELECT count(*) FROM gxr.cct_ccusto WHERE codccusto = 1)").sSaida, "0|1|1");
}

// Rejected: closed with its reason, or corrected in a new version on a copy of the pricing;
// cancelled; duplicated into a new proposal in development with the same total.
TEST_F(PropAceite, RejeicaoNovaVersaoCancelamentoEDuplicacao)
{
    Passa("joao", "CALL pkgdvcl.cadreprovada(2, 2, 1)");
    EXPECT_EQ(FBanco.PsqlComo("joao", "SELECT string_agg(codversao || '@' || posicaoversao || ':' || coalesce(motivorejeicao, '-')"
                                      " || ':' || (codplanilha > 100), ' ' ORDER BY posicaoversao) FROM gxr.vw_dvcl_propostaversao"
                                      " WHERE codproposta = 2").sSaida,
              "3@1:-:true 2@2:ESCOPO DIFERENTE DO PEDIDO:false 1@3:PREÇO ACIMA DO ORÇADO:false");
    EXPECT_EQ(FBanco.Psql("SELECT consstatus || '|' || versaoatual || '|' || (" + Total("codplanilha") + " = " + Total("4") + ")"
                          " FROM gxr.dvcl_proposta WHERE codproposta = 2").sSaida, "0|3|true");
    // The new version takes input; the older one does not.
    const auto LAntiga = FBanco.PsqlComo("joao", "CALL pkgprop.planilharefaz(4)");
    EXPECT_TRUE(LAntiga.sErro.contains("é de uma versão anterior da proposta 2")) << LAntiga.sErro.toStdString();
    Passa("joao", "CALL pkgprop.planilharefaz(" + FBanco.Psql("SELECT codplanilha FROM gxr.dvcl_proposta WHERE codproposta = 2").sSaida + ")");

    Passa("joao", "CALL pkgdvcl.cadaceite(2); CALL pkgdvcl.cadreprovada(2, 1, 0)");
    EXPECT_EQ(Estado(2), "2");
    EXPECT_EQ(FBanco.Psql("SELECT motivorejeicao FROM gxr.dvcl_propostaversao WHERE codproposta = 2 AND codversao = 3").sSaida,
              "PREÇO ACIMA DO ORÇADO");
    Passa("joao", "CALL pkgdvcl.cadaceite(1); CALL pkgdvcl.cadcancela(1)");
    EXPECT_EQ(Estado(1), "4");

    Passa("joao", "CALL pkgdvcl.propostaduplicar(3)");
    EXPECT_EQ(FBanco.PsqlComo("joao", "SELECT n.nomeplanilha || '|' || n.consstatus || '|' || n.versaoatual || '|' || (n.codplanilha <> o.codplanilha)"
                                      " || '|' || (n.v_totalplanilha = o.v_totalplanilha) || '|' || (SELECT count(*) FROM gxr.vw_dvcl_propostaversao v"
                                      " WHERE v.codproposta = n.codproposta)"
                                      " FROM gxr.vw_dvcl_proposta n, gxr.vw_dvcl_proposta o WHERE n.codproposta > 100 AND o.codproposta = 3").sSaida,
              "PORTARIA GARAGEM (CÓPIA)|0|1|true|true|1");
    // The copy has the staffing and equipment of the sheet copied, under new keys.
    EXPECT_EQ(FBanco.Psql("SELECT string_agg(x, ' ') FROM (SELECT (SELECT count(*) FROM gxr.prop_planilhaquadro q WHERE q.codplanilha = p.codplanilha)"
                          " || ':' || (SELECT count(*) FROM gxr.prop_planilhacelula c WHERE c.codplanilha = p.codplanilha) x"
                          " FROM gxr.dvcl_proposta p WHERE p.codproposta IN (3, (SELECT max(codproposta) FROM gxr.dvcl_proposta))"
                          " ORDER BY p.codproposta) s").sSaida,
              "1:8 1:8");
}

// A confirmed input beyond a blocking bound blocks the proposal when its transaction ends; the
// release (278) counts the confirmations it saw, so only a new one blocks again.
TEST_F(PropAceite, ConfirmacaoAlemDoLimiteBloqueiaEDesbloqueioLibera)
{
    const QString LsConfirma = QStringLiteral(
        "DO $d$ DECLARE r text; BEGIN SELECT rowid INTO r FROM gxr.vw_prop_planilhacelula WHERE codplanilha = 2 AND codcelula = 6;"
        " CALL pkgprop.cadplanilhacelula('U', r, 2, 6, NULL, 1, 1, NULL, '[Taxa=9;5;15]', %1, 0, NULL, NULL); END $d$");
    Passa("joao", LsConfirma.arg(1));
    EXPECT_EQ(Estado(1), "5");
    EXPECT_TRUE(FBanco.PsqlComo("joao", "CALL pkgdvcl.caddesbloqueia(1)").sErro.contains("operação não permitida ao usuário"));
    EXPECT_TRUE(FBanco.PsqlComo("joao", LsConfirma.arg(1)).sErro.contains("BLOQUEADO"));
    Passa("admin", "CALL pkgdvcl.caddesbloqueia(1)");
    EXPECT_EQ(Estado(1), "0");
    Passa("joao", LsConfirma.arg(1));
    EXPECT_EQ(Estado(1), "0");
    Passa("joao", LsConfirma.arg(2));
    EXPECT_EQ(Estado(1), "5");
}

TEST_F(PropAceite, DigitosVerificadoresDeCPFECNPJ)
{
    EXPECT_EQ(FBanco.PsqlComo("maria", "SELECT string_agg(gxr.glb_documentovalido(d)::text, ',' ORDER BY i) FROM unnest(ARRAY["
                                       "'11.222.333/0001-81', '11222333000181', '11.222.333/0001-80', '123.456.789-09', '123.456.789-00',"
                                       "'111.111.111-11', '00.000.000/0000-00', '1234', NULL]) WITH ORDINALITY AS x(d, i)").sSaida,
              "true,true,false,true,false,false,false,false,false");
}

}  // namespace
