// Contract sheets and their versions over psql on a fresh demo database, as the demo users:
// joão (company 1, holds the sheets' entry 162), maria (no grant, no company) and the
// administrator. The fixture is sheet 900 of contract 1 (company 1), drafted (140) on a copy
// of pricing sheet 1, starting two months ago.
#include "ImprimeQt.h"
#include "BancoPsqlTeste.h"

#include <gtest/gtest.h>

namespace {

class TPlanilhasContratoServidor : public TBancoPsqlTeste {
protected:
    void SetUp() override
    {
        TBancoPsqlTeste::SetUp();
        Super("UPDATE gxr.ctcl_contrato SET consaliberar = 1 WHERE codcontrato = 1;"
              "INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, conssituacao, codplanilha, dtinicio, observacoes)"
              " VALUES (900, 'PORTARIA', 1, 140, gxr.prop_duplica(1), date_trunc('month', localtimestamp(0)) - interval '2 months',"
              " 'NOTA')");
    }
    // Versions as "code:current:cancelled", current first then newest.
    QString Versoes()
    {
        return Super("SELECT string_agg(codversao || ':' || consatual || ':' || boolcancelada, ' ' ORDER BY consatual DESC, codversao DESC)"
                     " FROM gxr.ctcl_planilhaversao WHERE codproposta = 900");
    }
    // The sheet's state, current version and whether its pricing sheet is the current version's.
    QString Planilha()
    {
        return Super("SELECT p.conssituacao || '/' || p.versaoatual || '/' || (p.codplanilha = v.codplanilha)"
                     " FROM gxr.ctcl_planilha p JOIN gxr.ctcl_planilhaversao v ON v.codproposta = p.codproposta AND v.consatual = 1"
                     " WHERE p.codproposta = 900");
    }
    // References as "month offset from now:situation:version".
    QString Referencias()
    {
        return Super("SELECT string_agg((extract(year FROM age(date_trunc('month', localtimestamp), dtperiodo)) * 12"
                     " + extract(month FROM age(date_trunc('month', localtimestamp), dtperiodo)))::int || ':' || conssituacao"
                     " || ':' || codversao, ' ' ORDER BY dtperiodo) FROM gxr.ctcl_planilharef WHERE codproposta = 900");
    }
    QString Planilhas() { return Super("SELECT count(*) FROM gxr.prop_planilha"); }
};

// The life of a sheet: approval with its references, a simulation made operational, a new
// version, a return; each state refusal changes nothing.
TEST_F(TPlanilhasContratoServidor, VersoesEEstados)
{
    EXPECT_EQ(Versoes(), "1:1:0") << "a sheet made with a pricing sheet starts at version 1";
    EXPECT_EQ(Como("joao", "CALL pkgctcl.duplicaversao(900, 'X', localtimestamp(0), NULL)"),
              "ERRO Nova versão: a planilha 900 está elaborando.");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.criaplanilhasimulacao(900)"), "ERRO Simulação: a planilha 900 está elaborando.");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.tornaroperacional(900, 'X', localtimestamp(0), NULL)"),
              "ERRO Tornar operacional: a planilha 900 não tem simulação.");

    // Approved: the references from the start month to this one, released (monthly release).
    EXPECT_EQ(Como("joao", "CALL pkgctcl.aprovar(900)"), "");
    EXPECT_EQ(Planilha(), "141/1/true");
    EXPECT_EQ(Referencias(), "2:90:1 1:90:1 0:90:1");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.aprovar(900)"), "ERRO Aprovar versão: a planilha 900 está aprovada.");
    // The job adds nothing while the month has its reference.
    Super("CALL gxr.ctcl_referenciasdomes()");
    EXPECT_EQ(Referencias(), "2:90:1 1:90:1 0:90:1");

    // A simulation: a copy of the pricing sheet, never current; only one.
    const QString LiAntes = Planilhas();
    EXPECT_EQ(Como("joao", "CALL pkgctcl.criaplanilhasimulacao(900)"), "");
    EXPECT_EQ(Versoes(), "1:1:0 -1:0:0");
    EXPECT_EQ(Planilhas().toInt(), LiAntes.toInt() + 1);
    EXPECT_EQ(Como("joao", "CALL pkgctcl.criaplanilhasimulacao(900)"), "ERRO Simulação: a planilha 900 já tem uma simulação.");
    EXPECT_EQ(Versoes(), "1:1:0 -1:0:0");

    // Made operational from this month: version 2 on the simulation's own pricing sheet, the
    // sheet back to drafting, this month's reference follows it.
    const QString LiSimulacao = Super("SELECT codplanilha FROM gxr.ctcl_planilhaversao WHERE codproposta = 900 AND codversao = -1");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.tornaroperacional(900, 'mudança de escala', date_trunc('month', localtimestamp(0)), 'obs')"), "");
    EXPECT_EQ(Versoes(), "2:1:0 1:0:0");
    EXPECT_EQ(Planilha(), "140/2/true");
    EXPECT_EQ(Super("SELECT codplanilha || ' ' || motivo || ' ' || observacoes FROM gxr.ctcl_planilhaversao WHERE codproposta = 900 AND codversao = 2"),
              LiSimulacao + " MUDANÇA DE ESCALA obs");
    EXPECT_EQ(Referencias(), "2:90:1 1:90:1 0:90:2");

    // Approved again, a new version copies the current pricing sheet.
    EXPECT_EQ(Como("joao", "CALL pkgctcl.aprovar(900); CALL pkgctcl.duplicaversao(900, 'repactuação', localtimestamp(0), 'n')"), "");
    EXPECT_EQ(Versoes(), "3:1:0 2:0:0 1:0:0");
    EXPECT_EQ(Planilha(), "140/3/true");
    EXPECT_EQ(Super("SELECT (v3.codplanilha <> v2.codplanilha) || ' ' ||"
                    " (SELECT count(*) FROM gxr.prop_planilhacelula c WHERE c.codplanilha = v3.codplanilha)"
                    " || ' ' || (gxr.ctcl_valorplanilhaprecos(v3.codplanilha) = gxr.ctcl_valorplanilhaprecos(v2.codplanilha))"
                    " FROM gxr.ctcl_planilhaversao v2, gxr.ctcl_planilhaversao v3"
                    " WHERE v2.codproposta = 900 AND v2.codversao = 2 AND v3.codproposta = 900 AND v3.codversao = 3"),
              "true 8 true");

    // Returned: version 3 cancelled and no longer listed, version 2 current, the sheet approved.
    EXPECT_EQ(Como("joao", "CALL pkgctcl.planilharetornarversao(900)"), "ERRO Retornar versão: operação não permitida ao usuário.");
    Super("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (241, 3)");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.planilharetornarversao(900)"), "");
    EXPECT_EQ(Versoes(), "2:1:0 3:0:1 1:0:0");
    EXPECT_EQ(Planilha(), "141/2/true");
    EXPECT_EQ(Como("joao", "SELECT string_agg(codversao::text, ' ') FROM (SELECT codversao FROM gxr.vw_ctcl_versoes WHERE codproposta = 900) s"), "2 1");
    EXPECT_EQ(Referencias(), "2:90:1 1:90:1 0:90:2");

    // This month billed: version 2 can no longer be returned from.
    Super("INSERT INTO gxr.sfct_nota (codempresa, codcontrato, codproposta, dtref)"
          " VALUES (1, 1, 900, date_trunc('month', localtimestamp(0)))");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.planilharetornarversao(900)"),
              "ERRO Retornar versão: a versão 2 tem referências faturadas.");
    EXPECT_EQ(Versoes(), "2:1:0 3:0:1 1:0:0");
}

// A cancelled simulation takes its pricing sheet away; a sheet's only version cannot be
// returned from; a readjustment prices the copy up by the percentage given (10 is ten percent).
TEST_F(TPlanilhasContratoServidor, SimulacaoCanceladaRetornoEReajuste)
{
    Super("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (241, 3)");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.aprovar(900)"), "");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.planilharetornarversao(900)"), "ERRO Retornar versão: a planilha 900 tem uma só versão.");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.cancelasimulacao(900)"), "ERRO Cancelar simulação: a planilha 900 não tem simulação.");

    const QString LiAntes = Planilhas();
    EXPECT_EQ(Como("joao", "CALL pkgctcl.criaplanilhasimulacao(900); CALL pkgctcl.cancelasimulacao(900)"), "");
    EXPECT_EQ(Versoes(), "1:1:0");
    EXPECT_EQ(Planilhas(), LiAntes);
    EXPECT_EQ(Planilha(), "141/1/true");

    EXPECT_EQ(Como("joao", "CALL pkgctcl.criaplanilhareajuste(900, 10)"), "");
    EXPECT_EQ(Versoes(), "2:1:0 1:0:0");
    EXPECT_EQ(Planilha(), "140/2/true");
    const QString LsMateriais = Super("SELECT count(*) || ' ' || bool_and(m2.valorunit = round(m1.valorunit * 1.1, 2))"
                                      " FROM gxr.ctcl_planilhaversao v1 JOIN gxr.ctcl_planilhaversao v2 ON v2.codproposta = v1.codproposta"
                                      " JOIN gxr.prop_planilhacelulamat m1 ON m1.codplanilha = v1.codplanilha"
                                      " JOIN gxr.prop_planilhacelulamat m2 ON m2.codplanilha = v2.codplanilha AND m2.codcelula = m1.codcelula"
                                      "  AND m2.codproduto = m1.codproduto"
                                      " WHERE v1.codproposta = 900 AND v1.codversao = 1 AND v2.codversao = 2");
    EXPECT_EQ(LsMateriais, "2 true");
    EXPECT_EQ(Super("SELECT v2.motivo || ' ' || (gxr.ctcl_valorplanilhaprecos(v2.codplanilha) > gxr.ctcl_valorplanilhaprecos(v1.codplanilha))"
                    " FROM gxr.ctcl_planilhaversao v1 JOIN gxr.ctcl_planilhaversao v2 ON v2.codproposta = v1.codproposta"
                    " WHERE v1.codproposta = 900 AND v1.codversao = 1 AND v2.codversao = 2"),
              "REAJUSTE DE 10,00% true");
}

// Who may act: maria (no grant, no company), joão on another company's sheet, deletion
// without 125 or of a billed sheet; each refused in Portuguese, nothing changed.
TEST_F(TPlanilhasContratoServidor, DireitosNoServidor)
{
    EXPECT_EQ(Como("maria", "CALL pkgctcl.aprovar(900)"),
              "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 1).");
    EXPECT_EQ(Como("maria", "SELECT count(*) FROM gxr.vw_ctcl_versoes"), "0");
    Super("DELETE FROM gxr.glb_menuusuario WHERE codmenu = 162 AND codusuario IN (3, 11)");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.aprovar(900)"), "ERRO Aprovar versão: operação não permitida ao usuário.");
    Super("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (162, 3)");
    EXPECT_EQ(Como("joao", "SELECT count(*) FROM gxr.vw_ctcl_versoes WHERE codproposta = 900"), "1");

    // Another company's sheet.
    Super("SET session_replication_role = replica;"
          "UPDATE gxr.cct_ccusto SET codempresa = 2 WHERE codccusto = (SELECT codccusto FROM gxr.ctcl_contrato WHERE codcontrato = 1)");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.aprovar(900)"),
              "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    EXPECT_EQ(Como("joao", "SELECT count(*) FROM gxr.vw_ctcl_versoes WHERE codproposta = 900"), "0");
    Super("SET session_replication_role = replica;"
          "UPDATE gxr.cct_ccusto SET codempresa = 1 WHERE codccusto = (SELECT codccusto FROM gxr.ctcl_contrato WHERE codcontrato = 1)");
    EXPECT_EQ(Planilha(), "140/1/true");

    // Deleting: the grant 125, and never once billed.
    const QString LsExclui = QStringLiteral("DO $$ DECLARE k numeric := 900; BEGIN CALL pkgctcl.cadplanilha('D', k"
                                            "%1); END $$").arg(QStringLiteral(", NULL").repeated(37));
    EXPECT_EQ(Como("admin", "CALL pkgctcl.aprovar(900)"), "");
    Super("INSERT INTO gxr.sfct_nota (codempresa, codcontrato, codproposta, dtref)"
          " VALUES (1, 1, 900, date_trunc('month', localtimestamp(0)))");
    EXPECT_EQ(Como("admin", LsExclui), "ERRO A planilha 900 tem referências faturadas e não pode ser excluída.");
    Super("DELETE FROM gxr.sfct_nota WHERE codproposta = 900");
    EXPECT_EQ(Como("joao", LsExclui), "ERRO Exclusão de planilha de contrato não permitida ao usuário.");
    EXPECT_EQ(Super("SELECT count(*) FROM gxr.ctcl_planilha WHERE codproposta = 900"), "1");
    Super("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (125, 3)");
    EXPECT_EQ(Como("joao", LsExclui), "");
    EXPECT_EQ(Super("SELECT count(*) FROM gxr.ctcl_planilha WHERE codproposta = 900") + Versoes(), "0");
}

// A sheet priced by a file stores the file's bytes in its current pricing sheet, within the
// size limit, for whom holds the sheets' action in its company; other sheets refuse it.
TEST_F(TPlanilhasContratoServidor, ArquivoDaPlanilha)
{
    const QString LsLido = QStringLiteral("SELECT coalesce(encode(pp.planilhaanexa, 'hex'), '-') FROM gxr.ctcl_planilha p"
                                          " JOIN gxr.prop_planilha pp ON pp.codplanilha = p.codplanilha WHERE p.codproposta = 900");
    EXPECT_EQ(Como("joao", "SELECT gxr.ctcl_gravaplanilhaanexa(900, '\\x504b0304')"),
              "ERRO Arquivo da planilha: a planilha 900 não é precificada por arquivo.");
    Super("UPDATE gxr.ctcl_planilha SET constpformula = 47 WHERE codproposta = 900");
    EXPECT_EQ(Como("maria", "SELECT gxr.ctcl_gravaplanilhaanexa(900, '\\x504b0304')"),
              "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 1).");
    EXPECT_EQ(Como("joao", "SELECT gxr.ctcl_gravaplanilhaanexa(900, decode(repeat('00', 20 * 1024 * 1024 + 1), 'hex'))"),
              "ERRO Arquivo da planilha: o arquivo passa de 20 MB.");
    EXPECT_EQ(Super(LsLido), "-");
    EXPECT_EQ(Como("joao", "SELECT gxr.ctcl_gravaplanilhaanexa(900, '\\x504b0304')"), "");
    EXPECT_EQ(Super(LsLido), "504b0304");
}

// The writer of a sheet as joão: a new sheet made by hand starts no more than 30 days back nor
// 60 ahead and is priced by a new pricing sheet of its model at version 1; a change keeps the
// pricing sheet of the current version, the model, and the start of an approved sheet.
TEST_F(TPlanilhasContratoServidor, GravadorDaPlanilha)
{
    // action, code, name, contract, how made, contact, note text, model, service, union, base date,
    // readjustment, next readjustment, start, end, note, pricing sheet, then the rest null
    const auto Grava = [](const QString &psAcao, const QString &psCodigo, const QString &psModelo, const QString &psInicio,
                          const QString &psPlanilha) {
        return QStringLiteral("DO $$ DECLARE k numeric := %1; BEGIN CALL pkgctcl.cadplanilha('%2', k, 'RONDA', 1, 120, NULL, "
                              "NULL, %3, 1, NULL, NULL, 540, NULL, %4, NULL, 'n', %5%6); RAISE NOTICE 'k=%', k; END $$")
            .arg(psCodigo, psAcao, psModelo, psInicio, psPlanilha, QStringLiteral(", NULL").repeated(22));
    };
    EXPECT_EQ(Como("joao", Grava("I", "0", "1", "localtimestamp(0) - interval '31 days'", "NULL")),
              "ERRO Não é permitido criar uma planilha iniciada a mais de 30 dias da data atual, pois não será possível "
              "emitir o faturamento da referência anterior. Informe o início para a próxima referência e fature a referência "
              "anterior como extra.");
    EXPECT_EQ(Como("joao", Grava("I", "0", "1", "localtimestamp(0) + interval '61 days'", "NULL")),
              "ERRO Não é permitido criar uma planilha iniciando com mais de 60 dias da data atual.");
    EXPECT_EQ(Super("SELECT count(*) FROM gxr.ctcl_planilha WHERE nomeplanilha = 'RONDA'"), "0");
    EXPECT_EQ(Como("joao", Grava("I", "0", "1", "localtimestamp(0) - interval '30 days'", "NULL")), "");
    const QString LsNova = Super("SELECT codproposta FROM gxr.ctcl_planilha WHERE nomeplanilha = 'RONDA'");
    EXPECT_EQ(Super("SELECT p.conssituacao || ' ' || v.codversao || ' ' || pp.codmodelo || ' ' || pp.codempresa || ' ' ||"
                    " (SELECT count(*) > 0 FROM gxr.prop_planilhacelula c WHERE c.codplanilha = pp.codplanilha)"
                    " FROM gxr.ctcl_planilha p JOIN gxr.ctcl_planilhaversao v ON v.codproposta = p.codproposta AND v.consatual = 1"
                    " JOIN gxr.prop_planilha pp ON pp.codplanilha = v.codplanilha WHERE p.codproposta = " + LsNova),
              "140 1 1 1 true");

    // Sheet 900, approved: no pricing sheet passed keeps the version's, another model or start
    // is refused; a drafted sheet's start may change.
    const QString LsAntes = Super("SELECT codplanilha FROM gxr.ctcl_planilha WHERE codproposta = 900");
    EXPECT_EQ(Como("joao", Grava("U", "900", "1", "date_trunc('month', localtimestamp(0))", "NULL")), "");
    EXPECT_EQ(Super("SELECT codplanilha FROM gxr.ctcl_planilha WHERE codproposta = 900"), LsAntes);
    EXPECT_EQ(Como("joao", Grava("U", "900", "2", "date_trunc('month', localtimestamp(0))", "NULL")),
              "ERRO O modelo da planilha 900 não pode ser mudado.");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.aprovar(900)"), "");
    EXPECT_EQ(Como("joao", Grava("U", "900", "1", "date_trunc('month', localtimestamp(0)) - interval '1 month'", "1")),
              "ERRO O início da planilha 900 só pode ser mudado enquanto ela é elaborada.");
    EXPECT_EQ(Como("joao", Grava("U", "900", "1", "date_trunc('month', localtimestamp(0))", "1")), "");
    EXPECT_EQ(Planilha(), "141/1/true");
}

// The commercial copy: only an approved proposal sheet of the contract's customer in the
// contract company's head office, by whom holds the sheets' action there.
TEST_F(TPlanilhasContratoServidor, CopiaDaPropostaComercial)
{
    EXPECT_EQ(Como("joao", "SELECT string_agg(idplanilhacml::text, ' ') FROM gxr.vw_ctcl_planilhacmldisp"), "3");
    EXPECT_EQ(Como("maria", "SELECT count(*) FROM gxr.vw_ctcl_planilhacmldisp"), "0");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.copiacml(3, 1)"),
              "ERRO Copiar proposta comercial: a planilha 3 não está disponível para este contrato.");
    Super("UPDATE gxr.dvcl_prospeccao SET cnpjcompleto = '44.555.666/0001-81' WHERE codprospeccao = 1");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.copiacml(1, 1)"),
              "ERRO Copiar proposta comercial: a planilha 1 não está disponível para este contrato.");
    EXPECT_EQ(Como("maria", "CALL pkgctcl.copiacml(3, 1)"),
              "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 1).");
    Super("DELETE FROM gxr.glb_menuusuario WHERE codmenu = 162 AND codusuario IN (3, 11)");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.copiacml(3, 1)"), "ERRO Copiar proposta comercial: operação não permitida ao usuário.");
    Super("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (162, 3)");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.copiacml(3, 1)"), "");
    EXPECT_EQ(Super("SELECT p.nomeplanilha || ' ' || p.conssituacao || ' ' || p.consformacriacao || ' ' || (p.codplanilha <> 5)"
                    " FROM gxr.ctcl_planilha p WHERE p.codcontrato = 1 AND p.codproposta <> 900"),
              "PORTARIA GARAGEM 140 122 true");
}

// The simulated invoice of a reference not yet billed, as joão sees it: the sheet's value in
// the version the reference follows; gone once billed; none for maria.
TEST_F(TPlanilhasContratoServidor, NotaSimulada)
{
    EXPECT_EQ(Como("joao", "CALL pkgctcl.aprovar(900)"), "");
    const QString LsValor = Super("SELECT gxr.ctcl_valorplanilhaprecos(codplanilha) FROM gxr.ctcl_planilha WHERE codproposta = 900");
    EXPECT_EQ(Como("joao", "SELECT count(*) || ' ' || bool_and(valortotal = " + LsValor + ") || ' ' || min(codempresa)"
                           " FROM gxr.vw_ctcl_simulanota WHERE codproposta = 900"),
              "3 true 1");
    EXPECT_EQ(Como("maria", "SELECT count(*) FROM gxr.vw_ctcl_simulanota"), "0");
    Super("INSERT INTO gxr.sfct_nota (codempresa, codcontrato, codproposta, dtref)"
          " VALUES (1, 1, 900, date_trunc('month', localtimestamp(0)))");
    EXPECT_EQ(Como("joao", "SELECT count(*) FROM gxr.vw_ctcl_simulanota WHERE codproposta = 900"), "2");
}

// A version's pricing takes changes only while it is the current version of a drafted sheet,
// or the simulation: joão's cell writer is refused with the reason otherwise.
TEST_F(TPlanilhasContratoServidor, PrecificacaoSoDaVersaoEditavel)
{
    const auto Muda = [this](int piVersao) {
        const QString LsErro = Como("joao", QStringLiteral(
            "DO $$ DECLARE c gxr.vw_prop_planilhacelula%ROWTYPE; r text; BEGIN"
            " SELECT * INTO c FROM gxr.vw_prop_planilhacelula WHERE codplanilha = (SELECT v.codplanilha FROM gxr.vw_ctcl_versoes v"
            "  WHERE v.codproposta = 900 AND v.codversao = %1) ORDER BY codcelula LIMIT 1;"
            " r := c.rowid;"
            " CALL pkgprop.cadplanilhacelula('U', r, c.codplanilha, c.codcelula, 'mudada %1', c.valorcalc, c.consmostracli,"
            "  c.formulaoriginal, c.formulaatual, c.consbloqueada, c.consmostrainvertido, c.formulaatualoper, c.valorcalcoper);"
            " END $$").arg(piVersao));
        return LsErro.isEmpty() ? QStringLiteral("ok") : LsErro;
    };
    EXPECT_EQ(Muda(1), "ok");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.aprovar(900); CALL pkgctcl.criaplanilhasimulacao(900)"), "");
    EXPECT_EQ(Muda(1).toStdString(), "ERRO A planilha de preços " + Super("SELECT codplanilha FROM gxr.ctcl_planilha WHERE codproposta = 900").toStdString()
                                         + " é da versão 1 da planilha de contrato 900: só a versão atual de uma planilha em "
                                           "elaboração, ou a simulação, pode ser alterada.");
    EXPECT_EQ(Muda(-1), "ok");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.duplicaversao(900, 'nova', localtimestamp(0), NULL)"), "");
    EXPECT_EQ(Muda(2), "ok");
    EXPECT_NE(Muda(1), "ok");
    // Each version written took its own change (a copy carries its source's).
    EXPECT_EQ(Super("SELECT string_agg(v.codversao::text, ' ' ORDER BY v.codversao) FROM gxr.ctcl_planilhaversao v"
                    " WHERE v.codproposta = 900 AND EXISTS (SELECT 1 FROM gxr.prop_planilhacelula c"
                    "  WHERE c.codplanilha = v.codplanilha AND c.observacao = 'mudada ' || v.codversao)"),
              "-1 1 2");
}

} // namespace
