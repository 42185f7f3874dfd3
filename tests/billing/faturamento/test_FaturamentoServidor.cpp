// Contract billing over psql on a fresh demo database, as the demo users: joão (company 1,
// the pending list through his group, the measuring right 156 in his own name), maria (no
// grant, no company) and the administrator. The fixture: sheets 900 and 901 of contract 1
// (company 1, São Paulo, vigilância at 2 % ISS withheld by the city) with a reference of
// 1.000,00 each in November 2026, released; sheet 900 also has December, awaiting release.
#include "ImprimeQt.h"
#include "BancoPsqlTeste.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

class TFaturamentoServidor : public TBancoPsqlTeste {
protected:
    void SetUp() override
    {
        TBancoPsqlTeste::SetUp();
        Super("UPDATE gxr.ctcl_contrato SET pisoretencaofederal = 0, numparcelas = 2, intervaloparcela = 30, conscondpagto = 61,"
              " diafaturamento = 5, consformamesref = 30 WHERE codcontrato = 1;"
              "INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, conssituacao, codservico, endcidade, endestado,"
              " textoparanota, codcontato) VALUES"
              " (900, 'PORTARIA', 1, 141, 1, 'São Paulo', 'SP', 'Vigilância patrimonial', 1),"
              " (901, 'RONDA', 1, 141, 1, 'São Paulo', 'SP', 'Ronda', NULL);"
              "INSERT INTO gxr.ctcl_planilharef (codproposta, dtperiodo, valorbruto, conssituacao, periodo) VALUES"
              " (900, '2026-11-01', 1000, 91, '11/2026'), (901, '2026-11-01', 1000, 91, '11/2026'),"
              " (900, '2026-12-01', 1000, 90, '12/2026')");
    }
    // A pending row of sheet 900 in November as "inss irrf pcc iss iss-withheld net".
    QString Impostos()
    {
        return Super("SELECT deducaoinss || ' ' || deducaoirrf || ' ' || retencaopcccalc || ' ' || valoriss || ' ' || deducaoiss"
                     " || ' ' || valorliquido FROM gxr.ctcl_faturamentopendente WHERE codproposta = 900 AND dtperiodo = '2026-11-01'");
    }
    QString Pendentes(const char *psPapel)
    {
        return Como(psPapel, "SELECT coalesce(string_agg(coalesce(codproposta::text, 'x' || versaoatual) || ':' || periodo, ' '"
                             " ORDER BY conscontrato DESC, codproposta, dtperiodo, versaoatual), '-')"
                             " FROM gxr.vw_ctcl_faturamentopendente WHERE codcontrato = 1");
    }
};

// The taxes of a 1.000,00 reference, worked out by hand, for each setting that changes them.
TEST_F(TFaturamentoServidor, ImpostosCalculados)
{
    struct TCaso {
        const char *sNome;
        const char *sAjuste;
        const char *sEsperado;
    };
    // ISS 5 % (service 2 in São Paulo); INSS 11 %, IRRF 1 %, PCC 4,65 %.
    const TCaso LaCasos[] = {
        {"ISS 5% retido", "", "110.00 10.00 46.50 50.00 50.00 783.50"},
        {"ISS não retido", "UPDATE gxr.glb_estadocidade SET consdeduziss = 0 WHERE codestadocidade = 3550308;",
         "110.00 10.00 46.50 50.00 0 833.50"},
        {"Simples", "UPDATE gxr.glb_pessoa SET consoptantesimples = 191 WHERE codpessoa = 1;", "110.00 0 0 50.00 50.00 840.00"},
        {"IR isento", "UPDATE gxr.ctcl_contrato SET consisentoir = 1 WHERE codcontrato = 1;", "110.00 0 46.50 50.00 50.00 793.50"},
        {"PCC abaixo do piso", "UPDATE gxr.ctcl_contrato SET pisoretencaofederal = 50 WHERE codcontrato = 1;",
         "110.00 0 0 50.00 50.00 840.00"},
        {"PCC acima do piso", "UPDATE gxr.ctcl_contrato SET pisoretencaofederal = 40 WHERE codcontrato = 1;",
         "110.00 0 46.50 50.00 50.00 793.50"},
        {"materiais reduzem a base do INSS",
         "UPDATE gxr.ctcl_servico SET conspodereduzirbaseinss = 1, percreduzbasematerial = 30 WHERE codservico = 2;"
         "UPDATE gxr.ctcl_planilharef SET conscommaterial = 1 WHERE codproposta = 900;",
         "77.00 10.00 46.50 50.00 50.00 816.50"},
        {"ISS sobre a base deduzida",
         "UPDATE gxr.ctcl_servico SET conspodereduzirbaseinss = 1, percreduzbasematerial = 30 WHERE codservico = 2;"
         "UPDATE gxr.ctcl_planilharef SET conscommaterial = 1 WHERE codproposta = 900;"
         "UPDATE gxr.ctcl_contrato SET consformaiss = 21 WHERE codcontrato = 1;",
         "77.00 10.00 46.50 35.00 35.00 831.50"},
        {"sem contrato de retenção federal", "UPDATE gxr.ctcl_contrato SET consnaodeduz = 1 WHERE codcontrato = 1;",
         "110.00 0 0 50.00 50.00 840.00"},
    };
    const QString LsBase = QStringLiteral(
        "UPDATE gxr.ctcl_planilha SET codservico = 2 WHERE codproposta = 900;"
        "UPDATE gxr.ctcl_servico SET conspodereduzirbaseinss = 0, percreduzbasematerial = 0, percinss = 11, percirrf = 1,"
        " consbaseir = 1, conscalcsocial = 1, consfixarmatriz = 0 WHERE codservico = 2;"
        "UPDATE gxr.ctcl_planilharef SET conscommaterial = 0 WHERE codproposta = 900;"
        "UPDATE gxr.ctcl_contrato SET consisentoir = 0, consnaodeduz = 0, conscalcsocial = 1, consformaiss = 20,"
        " pisoretencaofederal = 0 WHERE codcontrato = 1;"
        "UPDATE gxr.glb_estadocidade SET consdeduziss = 1 WHERE codestadocidade = 3550308;"
        "UPDATE gxr.glb_pessoa SET consoptantesimples = 190 WHERE codpessoa = 1;");
    for (const TCaso &LCaso : LaCasos) {
        Super(LsBase + QLatin1String(LCaso.sAjuste));
        EXPECT_EQ(Impostos(), LCaso.sEsperado) << LCaso.sNome;
    }
}

// Three rows billed as joão: two references and an extra service (2). Each invoice carries its
// item with the row's taxes and description, two instalments that add up to the net, the
// next numbers of the company; the rows leave the list, the references closed with their
// invoice, the extra with its item.
TEST_F(TFaturamentoServidor, FaturaReferenciasEExtra)
{
    EXPECT_EQ(Pendentes("joao"), "900:11/2026 900:12/2026 901:11/2026 x2:05/2026 x3:05/2026");
    // The reports find a pending reference's simulated invoice by the list's key.
    EXPECT_EQ(Como("joao", "SELECT codproposta || ' ' || periodo FROM gxr.vw_ctcl_simulanota WHERE codnota = 2611000900"),
              "900 11/2026");
    // A sheet code of more than six digits keeps them all.
    EXPECT_EQ(Super("SELECT gxr.ctcl_codnotasimulada(3000001, '2026-07-01') || ' ' || gxr.ctcl_codnotasimulada(7, '2026-07-01')"),
              "26073000001 2607000007");
    const QString LsAntes = Super("SELECT coalesce(max(notafiscal), 0) FROM gxr.sfct_nota WHERE codempresa = 1");
    EXPECT_EQ(Como("joao", "CALL pkgsfct_processa.faturarcontrato(900, '2026-11-01');"
                           "CALL pkgsfct_processa.faturarcontrato(901, '2026-11-01');"
                           "CALL pkgsfct_processa.faturarextra(1, 2)"), "");
    EXPECT_EQ(Pendentes("joao"), "900:12/2026 x3:05/2026");
    EXPECT_EQ(Super("SELECT string_agg((n.notafiscal - " + LsAntes + ")::text || ':' || coalesce(n.codproposta::text, 'x')"
                    " || ':' || n.constpemissao, ' ' ORDER BY n.notafiscal) FROM gxr.sfct_nota n WHERE n.codnota > 1"),
              "1:900:322 2:901:322 3:x:322");
    // The item: gross, withholdings (2 % ISS withheld by the city) and its description.
    EXPECT_EQ(Super("SELECT i.valorbruto || ' ' || i.dedinss || ' ' || i.dedirrf || ' ' || i.dedpis || ' ' || i.dedcofins"
                    " || ' ' || i.dedcsll || ' ' || i.valoriss || ' ' || i.retiss || E'\\n' || i.compl"
                    " FROM gxr.sfct_notaitem i JOIN gxr.sfct_nota n ON n.codnota = i.codnota WHERE n.codproposta = 900"),
              "1000.00 110.00 10.00 6.50 30.00 10.00 20.00 1\n"
              "Vigilância patrimonial\nReferência: 11/2026\n"
              "Retenções: INSS R$ 110,00; IRRF R$ 10,00; PIS R$ 6,50; COFINS R$ 30,00; CSLL R$ 10,00; ISS R$ 20,00\n"
              "Valor líquido: R$ 813,50\nVencimento: 04/01/2027");
    // The invoice as the invoice screens read it: header values the items' sums.
    EXPECT_EQ(Como("joao", "SELECT valorbruto || ' ' || valorliquido || ' ' || valorinss || ' ' || valorirrf || ' ' || valorsocial"
                           " || ' ' || valorissdeduz || ' ' || to_char(dtvencimento, 'DD/MM/YYYY') || ' ' || mesreferencia"
                           " FROM gxr.vw_sfct_nota WHERE codproposta = 900"),
              "1000.00 813.50 110.00 10.00 46.50 20.00 04/01/2027 11/2026");
    // Two instalments 30 days apart from the due date (billed 5/12, due 30 days later).
    EXPECT_EQ(Super("SELECT string_agg(c.parcela || ':' || to_char(c.dtvencimento, 'DD/MM/YYYY') || ':' || c.valor, ' '"
                    " ORDER BY c.parcela) FROM gxr.sfct_cobranca c JOIN gxr.sfct_nota n ON n.codnota = c.codnota"
                    " WHERE n.codproposta = 900"),
              "1:04/01/2027:406.75 2:03/02/2027:406.75");
    EXPECT_EQ(Super("SELECT string_agg(r.codproposta || ':' || r.conssituacao || ':' || (r.codnota = n.codnota), ' '"
                    " ORDER BY r.codproposta) FROM gxr.ctcl_planilharef r JOIN gxr.sfct_nota n ON n.codproposta = r.codproposta"
                    " AND n.dtref = r.dtperiodo"),
              "900:93:true 901:93:true");
    // The extra: its own text and value, one instalment, its invoice on the extra.
    EXPECT_EQ(Super("SELECT i.valorbruto || ' ' || i.conscont || ' ' || (SELECT count(*) FROM gxr.sfct_cobranca c WHERE c.codnota = n.codnota)"
                    " || ' ' || (e.codnota = n.codnota) FROM gxr.sfct_nota n JOIN gxr.sfct_notaitem i ON i.codnota = n.codnota"
                    " JOIN gxr.ctcl_contratofatextra e ON e.codcontrato = 1 AND e.coditem = 2 WHERE n.codproposta IS NULL AND n.codnota > 1"),
              "30.02 0 1 true");
    // Billed once only; awaiting release refused; the invoice's instalments redone refused to joão.
    EXPECT_EQ(Como("joao", "CALL pkgsfct_processa.faturarcontrato(900, '2026-11-01')"),
              "ERRO A referência 11/2026 da planilha 900 não está pendente de faturamento.");
    EXPECT_EQ(Como("joao", "CALL pkgsfct_processa.faturarcontrato(900, '2026-12-01')"),
              "ERRO A referência 12/2026 de \"PORTARIA\" aguarda liberação do faturamento.");
}

// A row with a problem is refused whole: no invoice, no number taken.
TEST_F(TFaturamentoServidor, LinhaComProblemaRecusadaInteira)
{
    Super("UPDATE gxr.ctcl_planilharef SET valorbruto = 0 WHERE codproposta = 901");
    const QString LsNotas = Super("SELECT count(*) FROM gxr.sfct_nota");
    EXPECT_EQ(Como("joao", "CALL pkgsfct_processa.faturarcontrato(901, '2026-11-01')"),
              "ERRO Valor para faturamento está inválido. Faça a correção através da medição ou corrija o valor da planilha ou "
              "faturamento extra.");
    EXPECT_EQ(Super("SELECT count(*) FROM gxr.sfct_nota"), LsNotas);
    EXPECT_EQ(Super("SELECT count(*) FROM gxr.sfct_controlenumero"), "0");
}

// Who may call what: maria nothing; joão not another company's rows, nor measuring without 156.
TEST_F(TFaturamentoServidor, Direitos)
{
    const QString LsModulo = QStringLiteral("ERRO Operação permitida somente a quem tem acesso ao módulo \"Faturamento Pendente\".");
    const char *const LaChamadas[] = {
        "CALL pkgsfct_processa.faturarcontrato(900, '2026-11-01')",
        "CALL pkgsfct_processa.faturarextra(1, 3)",
        "CALL pkgsfct_processa.registramedicao(900, '2026-12-01', 1200, 'Medição')",
        "CALL pkgsfct_processa.atualizarreferencia(1, 1, 900, 1, '2026-11-01', 0, 0, 1000, 0)",
        "SELECT pkgsfct_processa.controle_proximonumero(1, 322)",
        "CALL pkgsfct_processa.faturar(NULL, NULL, localtimestamp(0), NULL::pkgsfct_processa.vw_ctcl_faturamentopendente_rowtype)",
    };
    for (const char *LsChamada : LaChamadas)
        EXPECT_EQ(Como("maria", LsChamada), LsModulo) << LsChamada;
    for (const char *LsChamada : {"CALL pkgsfct_processa.faturarcobranca(1, localtimestamp(0), -1, NULL, NULL)",
                                  "SELECT pkgsfct.montadescricaonf(1, 1)",
                                  "CALL pkgsfct.cadnota(1, 3, NULL, NULL, 1, NULL, NULL, NULL, NULL, NULL, localtimestamp(0),"
                                  " NULL, NULL, NULL, 322, NULL, NULL, NULL, NULL, NULL, NULL)"})
        EXPECT_TRUE(Como("maria", LsChamada).startsWith("ERRO Operação permitida somente a quem tem acesso ao módulo")) << LsChamada;
    EXPECT_EQ(Pendentes("maria"), "-");

    // Another company's reference: contract 1 moved to company 2 for the call.
    Super("UPDATE gxr.cct_ccusto SET codempresa = 2 WHERE codccusto = (SELECT codccusto FROM gxr.ctcl_contrato WHERE codcontrato = 1)");
    EXPECT_EQ(Como("joao", "CALL pkgsfct_processa.faturarcontrato(900, '2026-11-01')"),
              "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    EXPECT_EQ(Pendentes("joao"), "-");
    Super("UPDATE gxr.cct_ccusto SET codempresa = 1 WHERE codccusto = (SELECT codccusto FROM gxr.ctcl_contrato WHERE codcontrato = 1)");

    // Release, block and interruption through the pending-billing screen's entry alone.
    Super("DELETE FROM gxr.glb_menuusuario WHERE codmenu = 162 AND codusuario IN (3, 11)");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.bloqueiafaturamento(901, '2026-11-01');"
                           "CALL pkgctcl.liberafaturamento(901, '2026-11-01');"
                           "CALL pkgctcl.interromper(901, 0, 1, 'férias')"), "");
    Super("DELETE FROM gxr.glb_menuusuario WHERE codmenu = 1281 AND codusuario IN (3, 11)");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.bloqueiafaturamento(901, '2026-11-01')"),
              "ERRO Bloquear faturamento: operação não permitida ao usuário.");
    Super("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (1281, 11)");

    // The measurement: stored and released with 156; refused without it.
    EXPECT_EQ(Como("joao", "CALL pkgsfct_processa.registramedicao(900, '2026-12-01', 1234.5, ' Medição de dezembro ')"), "");
    EXPECT_EQ(Super("SELECT valorbruto || ' ' || conssituacao || ' ' || textonota FROM gxr.ctcl_planilharef"
                    " WHERE codproposta = 900 AND dtperiodo = '2026-12-01'"),
              "1234.50 91 Medição de dezembro");
    EXPECT_EQ(Como("joao", "CALL pkgsfct_processa.registramedicao(900, '2026-12-01', 0, 'x')"), "ERRO Informe o valor bruto da medição.");
    EXPECT_EQ(Como("joao", "CALL pkgsfct_processa.registramedicao(900, '2026-12-01', 10, ' ')"),
              "ERRO Informe o texto para a nota fiscal.");
    Super("DELETE FROM gxr.glb_menuusuario WHERE codmenu = 156 AND codusuario = 3");
    EXPECT_EQ(Como("joao", "CALL pkgsfct_processa.registramedicao(900, '2026-12-01', 1300, 'Medição')"),
              "ERRO Lançar medição exige o acesso \"Lançar medição\".");
}

// Redoing an invoice's instalments from a date; refused once cancelled.
TEST_F(TFaturamentoServidor, CobrancaRefeita)
{
    Super("CALL pkgsfct_processa.faturarcontrato(900, '2026-11-01')");
    const QString LsNota = Super("SELECT codnota FROM gxr.sfct_nota WHERE codproposta = 900");
    Super("UPDATE gxr.ctcl_contrato SET numparcelas = 3 WHERE codcontrato = 1;"
          "CALL pkgsfct_processa.faturarcobranca(" + LsNota + ", '2027-03-01', -1, NULL, NULL)");
    EXPECT_EQ(Super("SELECT string_agg(parcela || ':' || to_char(dtvencimento, 'DD/MM') || ':' || valor, ' ' ORDER BY parcela)"
                    " FROM gxr.sfct_cobranca WHERE codnota = " + LsNota),
              "1:01/03:271.16 2:31/03:271.16 3:30/04:271.18");
    Super("UPDATE gxr.sfct_nota SET dtcancela = localtimestamp(0) WHERE codnota = " + LsNota);
    EXPECT_EQ(Como("admin", "CALL pkgsfct_processa.faturarcobranca(" + LsNota + ", '2027-03-01', -1, NULL, NULL)"),
              "ERRO A nota fiscal " + Super("SELECT notafiscal FROM gxr.sfct_nota WHERE codnota = " + LsNota)
                  + " está cancelada: a cobrança não pode ser refeita.");
}

// Two sessions billing at once: the second waits for the first's number to be committed and
// takes the next one.
TEST_F(TFaturamentoServidor, DuasSessoesNumerosDistintos)
{
    QProcess LPrimeira;
    LPrimeira.setProcessEnvironment(TServidorTeste::Ambiente());
    LPrimeira.start(QStringLiteral("psql"), {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-U", "joao", "-d", FpBanco->Nome()});
    LPrimeira.write("BEGIN; CALL pkgsfct_processa.faturarcontrato(900, '2026-11-01');"
                    " SELECT 'faturou'; SELECT pg_sleep(1.5); COMMIT;\n");
    LPrimeira.closeWriteChannel();
    // The first holds the company's counter once it has billed.
    ASSERT_TRUE(LPrimeira.waitForReadyRead(10000));
    QElapsedTimer LRelogio;
    LRelogio.start();
    EXPECT_EQ(Como("joao", "CALL pkgsfct_processa.faturarcontrato(901, '2026-11-01')"), "");
    EXPECT_GT(LRelogio.elapsed(), 500) << "the second waited for the first";
    ASSERT_TRUE(LPrimeira.waitForFinished(20000));
    EXPECT_EQ(LPrimeira.exitCode(), 0) << LPrimeira.readAllStandardError().toStdString();
    EXPECT_EQ(Super("SELECT string_agg(codproposta || ':' || (notafiscal - (SELECT min(notafiscal) FROM gxr.sfct_nota"
                    " WHERE codproposta IN (900, 901))), ' ' ORDER BY codproposta) FROM gxr.sfct_nota WHERE codproposta IN (900, 901)"),
              "900:0 901:1");
}

}  // namespace
