// Billing references of a contract sheet over psql on a fresh demo database, as the demo
// users: joão (company 1, holds the sheets' action 162), maria (no grant, no company) and the
// administrator. The fixture is sheet 900 of contract 1 (company 1, monthly release), approved
// with its three months: two months ago (m2), last month (m1) and this month (m0, the latest).
#include "ImprimeQt.h"
#include "BancoPsqlTeste.h"

#include <gtest/gtest.h>

namespace {

class TReferenciasServidor : public TBancoPsqlTeste {
protected:
    void SetUp() override
    {
        TBancoPsqlTeste::SetUp();
        Super("UPDATE gxr.ctcl_contrato SET consaliberar = 1 WHERE codcontrato = 1;"
              "INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, conssituacao, codplanilha, dtinicio)"
              " VALUES (900, 'PORTARIA', 1, 140, gxr.prop_duplica(1), date_trunc('month', localtimestamp(0)) - interval '2 months')");
        ASSERT_EQ(Como("admin", "CALL pkgctcl.aprovar(900)"), "");
    }
    // The month n months ago as a literal.
    static QString Mes(int piAtras)
    {
        return QStringLiteral("date_trunc('month', localtimestamp(0)) - interval '%1 months'").arg(piAtras);
    }
    QString Id(int piAtras)
    {
        return Super(QStringLiteral("SELECT idplanilharef FROM gxr.ctcl_planilharef WHERE codproposta = 900 AND dtperiodo = %1")
                         .arg(Mes(piAtras)));
    }
    // The months as the screens see them, oldest first: "months ago:situation".
    QString Referencias()
    {
        return Super("SELECT string_agg((extract(year FROM age(date_trunc('month', localtimestamp), dtperiodo)) * 12"
                     " + extract(month FROM age(date_trunc('month', localtimestamp), dtperiodo)))::int || ':' || conssituacao,"
                     " ' ' ORDER BY dtperiodo) FROM gxr.vw_ctcl_planilharef WHERE codproposta = 900");
    }
    QString Chama(const char *psUsuario, const char *psMembro, int piAtras)
    {
        return Como(psUsuario, QStringLiteral("CALL pkgctcl.%1(900, %2)").arg(QLatin1String(psMembro), Mes(piAtras)));
    }
    // The reference dialog's save of month n: what it edits, and 0 / 0 / Null for gross value,
    // discount and release time, as the screen sends them.
    QString Grava(const char *psUsuario, int piAtras, const QString &psSituacao, const QString &psTexto,
                  const QString &psPeriodo = QStringLiteral("NULL"))
    {
        return Como(psUsuario, QStringLiteral("DO $$ DECLARE k numeric := %1; BEGIN"
                                              " CALL pkgctcl.referenciacad('U', k, 900, %2, 1, 150.5, '2030-01-10', %3, NULL, 0, 0,"
                                              " %4, %5); END $$")
                                   .arg(Id(piAtras), Mes(piAtras), psTexto, psSituacao, psPeriodo));
    }
    QString MesTexto(int piAtras) { return Super("SELECT to_char(" + Mes(piAtras) + ", 'MM/YYYY')"); }
};

// Release, block, not billed and reactivation on the prepared months, with the situation
// before and after each, and what is refused (changing nothing).
TEST_F(TReferenciasServidor, SituacoesDasReferencias)
{
    EXPECT_EQ(Referencias(), "2:90 1:90 0:90");
    struct TPasso {
        const char *sMembro;
        int iAtras;
        const char *sErro;  // empty: it goes through
        const char *sDepois;
    };
    const TPasso LaPassos[] = {
        {"liberafaturamento", 2, "", "2:91 1:90 0:90"},
        {"liberafaturamento", 2, "Liberar faturamento: a referência %1 está liberado.", "2:91 1:90 0:90"},
        {"bloqueiafaturamento", 2, "", "2:90 1:90 0:90"},
        {"bloqueiafaturamento", 2, "Bloquear faturamento: a referência %1 está aguardando liberação.", "2:90 1:90 0:90"},
        {"reativafaturamento", 2, "Reativar faturamento: a referência %1 está aguardando liberação.", "2:90 1:90 0:90"},
    };
    for (const TPasso &LPasso : LaPassos) {
        QString LsErro = QString::fromUtf8(LPasso.sErro);
        if (!LsErro.isEmpty())
            LsErro = LsErro.arg(MesTexto(LPasso.iAtras));
        EXPECT_EQ(Chama("joao", LPasso.sMembro, LPasso.iAtras), LsErro.isEmpty() ? QString() : "ERRO " + LsErro)
            << LPasso.sMembro;
        EXPECT_EQ(Referencias(), LPasso.sDepois) << LPasso.sMembro;
    }
    EXPECT_EQ(Super("SELECT u.login || ' ' || (r.dhsituacao IS NOT NULL) FROM gxr.ctcl_planilharef r"
                    " JOIN gxr.glb_usuario u ON u.codusuario = r.codusuario WHERE r.idplanilharef = " + Id(2)),
              "joao true");

    // Not billed: a month below 93 before the latest, with its reason; never the latest month.
    EXPECT_EQ(Grava("joao", 0, "95", "'cliente em férias coletivas'"),
              "ERRO Não será faturado: a referência " + MesTexto(0) + " é a última da planilha.");
    EXPECT_EQ(Grava("joao", 1, "95", "''"), "ERRO Não será faturado: informe o motivo.");
    EXPECT_EQ(Grava("joao", 1, "91", "NULL"), "ERRO Alterar referência: a situação da referência muda somente pelas ações de faturamento.");
    EXPECT_EQ(Referencias(), "2:90 1:90 0:90");
    EXPECT_EQ(Grava("joao", 1, "95", "'cliente em férias coletivas'"), "");
    EXPECT_EQ(Referencias(), "2:90 1:95 0:90");
    EXPECT_EQ(Super("SELECT situacao || ' / ' || textonota || ' / ' || conspodeeditar FROM gxr.vw_ctcl_planilharef WHERE idplanilharef = " + Id(1)),
              QStringLiteral("NÃO SERÁ FATURADO / cliente em férias coletivas / 0"));
    EXPECT_EQ(Grava("joao", 1, "95", "'outro'"), "ERRO Alterar referência: a referência " + MesTexto(1) + " está não será faturado.");
    EXPECT_EQ(Chama("joao", "liberafaturamento", 1), "ERRO Liberar faturamento: a referência " + MesTexto(1) + " está não será faturado.");
    // Reactivated: back to waiting for release (the contract asks a monthly release).
    EXPECT_EQ(Chama("joao", "reativafaturamento", 1), "");
    EXPECT_EQ(Referencias(), "2:90 1:90 0:90");

    // A billed month counts as 93 and refuses every change.
    Super("INSERT INTO gxr.sfct_nota (codempresa, codcontrato, codproposta, dtref, notafiscal, dtemissao)"
          " VALUES (1, 1, 900, " + Mes(2) + ", 4711, localtimestamp(0))");
    EXPECT_EQ(Referencias(), "2:93 1:90 0:90");
    EXPECT_EQ(Super("SELECT notafiscal || ' ' || conspodeeditar || ' ' || situacao FROM gxr.vw_ctcl_planilharef WHERE idplanilharef = " + Id(2)),
              "4711 0 FATURADO");
    const QString LsFaturado = " a referência " + MesTexto(2) + " está faturado.";
    EXPECT_EQ(Chama("joao", "liberafaturamento", 2), "ERRO Liberar faturamento:" + LsFaturado);
    EXPECT_EQ(Chama("joao", "bloqueiafaturamento", 2), "ERRO Bloquear faturamento:" + LsFaturado);
    EXPECT_EQ(Chama("joao", "reativafaturamento", 2), "ERRO Reativar faturamento:" + LsFaturado);
    EXPECT_EQ(Grava("joao", 2, "95", "'x'"), "ERRO Alterar referência:" + LsFaturado);
    EXPECT_EQ(Como("joao", "CALL pkgctcl.liberafaturamento(900, " + Mes(5) + ")"),
              "ERRO Liberar faturamento: a planilha 900 não tem referência em " + MesTexto(5) + ".");
}

// The reference dialog's save writes what the dialog edits and keeps the month's figures:
// gross value, discount and release time survive 0 / 0 / Null; the period text changes only
// when one is given, and must be a month.
TEST_F(TReferenciasServidor, GravacaoDaReferenciaPreservaValores)
{
    Super("UPDATE gxr.ctcl_planilharef SET valorbruto = 12345.67, valordesconto = 45.6, dhliberacao = '2026-03-01 10:00',"
          " periodo = 'original' WHERE idplanilharef = " + Id(1));
    const QString LsLinha = "SELECT valorbruto || ' ' || valordesconto || ' ' || dhliberacao || ' ' || periodo || ' ' || conscommaterial"
                            " || ' ' || valorbeneficios || ' ' || to_char(dtvencimentonovo, 'YYYY-MM-DD') || ' ' || coalesce(textonota, '-')"
                            " || ' ' || u.login FROM gxr.ctcl_planilharef r JOIN gxr.glb_usuario u ON u.codusuario = r.dtvenc_codusuario"
                            " WHERE idplanilharef = " + Id(1);
    EXPECT_EQ(Grava("joao", 1, "90", "''"), "");
    EXPECT_EQ(Super(LsLinha), "12345.67 45.6 2026-03-01 10:00:00 original 1 150.5 2030-01-10 - joao");
    EXPECT_EQ(Grava("joao", 1, "90", "'Texto da nota'", "'02/2026'"), "");
    EXPECT_EQ(Super(LsLinha), "12345.67 45.6 2026-03-01 10:00:00 02/2026 1 150.5 2030-01-10 Texto da nota joao");
    EXPECT_EQ(Grava("joao", 1, "90", "NULL", "'13/2026'"),
              "ERRO Alterar referência: referência inválida \"13/2026\" (mês/ano, como 03/2026).");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.referenciacad('D', " + Id(1) + ", 900, " + Mes(1) + ", 0, 0, NULL, NULL, NULL, 0, 0, 90, NULL)"),
              "ERRO Alterar referência: as referências são criadas e removidas somente pelo sistema.");
}

// Extra values: a new row takes the item it asks for, or the next free one when that is taken
// (items 1, 2, 3 → 4; items 1, 3 after deleting 2 → asking 3 gives 4); the value comes back in
// cents; an inactive kind is refused.
TEST_F(TReferenciasServidor, ItensDosValoresExtras)
{
    const auto Insere = [&](int piItem, const char *psValor, int piTipo = 1140) {
        return Como("joao", QStringLiteral("DO $$ DECLARE r text; i numeric := %1; v numeric := %2; k numeric := %3; BEGIN"
                                           " CALL pkgctcl.cadreferenciaoutros('I', r, k, i, %4, v, 'obs', 0);"
                                           " END $$")
                                .arg(piItem)
                                .arg(QLatin1String(psValor), Id(1))
                                .arg(piTipo));
    };
    const QString LsItens = "SELECT string_agg(item || '=' || valor, ' ' ORDER BY item) FROM gxr.ctcl_planilharefoutros"
                            " WHERE idplanilharef = " + Id(1);
    EXPECT_EQ(Insere(1, "10"), "");
    EXPECT_EQ(Insere(2, "20.456"), "");
    EXPECT_EQ(Insere(3, "30"), "");
    EXPECT_EQ(Insere(4, "40"), "");
    EXPECT_EQ(Super(LsItens), "1=10.00 2=20.46 3=30.00 4=40.00");
    Super("DELETE FROM gxr.ctcl_planilharefoutros WHERE item IN (2, 4) AND idplanilharef = " + Id(1));
    EXPECT_EQ(Insere(3, "5"), "");
    EXPECT_EQ(Super(LsItens), "1=10.00 3=30.00 4=5.00");
    EXPECT_EQ(Insere(5, "5", 1144), "ERRO Valor extra da referência: tipo de valor 1144 inválido ou inativo.");
    // Deleted through the writer by its row id.
    EXPECT_EQ(Como("joao", "DO $$ DECLARE r text; i numeric; v numeric; BEGIN SELECT rowid INTO r FROM gxr.vw_ctcl_planilharefoutros"
                           " WHERE item = 4 AND idplanilharef = " + Id(1) + "; CALL pkgctcl.cadreferenciaoutros('D', r, NULL, i, NULL, v, NULL, NULL); END $$"),
              "");
    EXPECT_EQ(Super(LsItens), "1=10.00 3=30.00");
}

// The split: rows written at once; a month's split copied onto another one, refused onto a
// month already split or billed and from a month without one.
TEST_F(TReferenciasServidor, CopiaDeRateio)
{
    const auto Linha = [&](int piAtras, int piCCusto, const char *psValor) {
        return Como("joao", QStringLiteral("DO $$ DECLARE k numeric; r numeric := %1; BEGIN CALL pkgctcl.cadreferenciarateio('I', k, r, %2, 'parte', %3);"
                                           " END $$")
                                .arg(Id(piAtras))
                                .arg(piCCusto)
                                .arg(QLatin1String(psValor)));
    };
    const auto Rateio = [&](int piAtras) {
        return Super("SELECT coalesce(string_agg(idccusto || '=' || valor, ' ' ORDER BY idccusto), '-') FROM gxr.ctcl_planilharefrateio"
                     " WHERE idplanilharef = " + Id(piAtras));
    };
    EXPECT_EQ(Linha(2, 1, "600.004"), "");
    EXPECT_EQ(Linha(2, 4, "400"), "");
    EXPECT_EQ(Rateio(2), "1=600.00 4=400.00");
    EXPECT_EQ(Super("SELECT qtderateio FROM gxr.vw_ctcl_planilharef WHERE idplanilharef = " + Id(2)), "2");

    const auto Copia = [&](int piDe, int piPara) {
        return Como("joao", QStringLiteral("CALL pkgctcl.referenciarateiocopia(900, %1, %2)").arg(Mes(piDe), Mes(piPara)));
    };
    EXPECT_EQ(Copia(1, 0), "ERRO Cópia de rateio: a referência " + MesTexto(1) + " não tem rateio.");
    EXPECT_EQ(Copia(2, 1), "");
    EXPECT_EQ(Rateio(1), "1=600.00 4=400.00");
    EXPECT_EQ(Copia(2, 1), "ERRO Cópia de rateio: a referência " + MesTexto(1) + " já tem rateio.");
    EXPECT_EQ(Rateio(1), "1=600.00 4=400.00");
    Super("INSERT INTO gxr.sfct_nota (codempresa, codproposta, dtref) VALUES (1, 900, " + Mes(0) + ")");
    EXPECT_EQ(Copia(2, 0), "ERRO Cópia de rateio: a referência " + MesTexto(0) + " está faturado.");
    EXPECT_EQ(Rateio(0), "-");
    EXPECT_EQ(Linha(0, 1, "1"), "ERRO Rateio da referência: a referência " + MesTexto(0) + " está faturado.");
}

// A temporary interruption skips this month and the next ones and billing resumes by itself;
// a definitive one cancels the sheet, which can then never be reactivated.
TEST_F(TReferenciasServidor, Interrupcao)
{
    EXPECT_EQ(Como("joao", "CALL pkgctcl.interromper(900, 0, 13, 'obra')"),
              "ERRO Interromper serviço: a interrupção temporária é de 1 a 12 meses.");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.interromper(900, 0, 2, '  ')"), "ERRO Interromper serviço: informe a justificativa.");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.interromper(900, 0, 2, 'reforma do prédio')"), "");
    EXPECT_EQ(Referencias(), "2:90 1:90 0:94");
    // The monthly job: next month is born interrupted, the one after resumes billing.
    Super("SELECT gxr.ctcl_gerareferencias(900, localtimestamp(0) + interval '2 months')");
    EXPECT_EQ(Referencias(), "2:90 1:90 0:94 -1:94 -2:90");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.reativafaturamento(900, " + Mes(0) + ")"), "");
    EXPECT_EQ(Referencias(), "2:90 1:90 0:90 -1:94 -2:90");

    EXPECT_EQ(Como("joao", "CALL pkgctcl.interromper(900, 1, 1, 'contrato encerrado')"), "");
    EXPECT_EQ(Super("SELECT conssituacao || ' ' || consinterrupcao || ' ' || motivointerrupcao FROM gxr.ctcl_planilha WHERE codproposta = 900"),
              "142 1 contrato encerrado");
    // The months already made after this one are not billed; the earlier ones still are.
    EXPECT_EQ(Referencias(), "2:90 1:90 0:90 -1:94 -2:94");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.reativafaturamento(900, localtimestamp(0) + interval '1 month')"),
              "ERRO Reativar faturamento: a planilha 900 foi interrompida definitivamente e não pode ser reativada.");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.interromper(900, 0, 1, 'de novo')"), "ERRO Interromper serviço: a planilha 900 está cancelada.");
    Super("SELECT gxr.ctcl_gerareferencias(900, localtimestamp(0) + interval '3 months')");
    EXPECT_EQ(Referencias(), "2:90 1:90 0:90 -1:94 -2:94");
    // What is still to bill leaves the interrupted months out.
    EXPECT_EQ(Super("SELECT count(*) FROM gxr.ctcl_faturamentopendente WHERE codproposta = 900"), "3");
}

// Who may act: maria (no grant, no company), joão on another company's sheet and without the
// sheets' action; each refusal in Portuguese changes nothing.
TEST_F(TReferenciasServidor, Direitos)
{
    EXPECT_EQ(Chama("maria", "liberafaturamento", 1), "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 1).");
    EXPECT_EQ(Grava("maria", 1, "90", "'x'"), "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 1).");
    EXPECT_EQ(Como("maria", "CALL pkgctcl.interromper(900, 1, 1, 'x')"),
              "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 1).");
    EXPECT_EQ(Como("maria", "SELECT count(*) FROM gxr.vw_ctcl_planilharef WHERE codproposta = 900"), "0");

    Super("UPDATE gxr.cct_ccusto SET codempresa = 2 WHERE codccusto = (SELECT codccusto FROM gxr.ctcl_contrato WHERE codcontrato = 1)");
    EXPECT_EQ(Chama("joao", "liberafaturamento", 1), "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.referenciarateiocopia(900, " + Mes(2) + ", " + Mes(1) + ")"),
              "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    EXPECT_EQ(Como("joao", "SELECT count(*) FROM gxr.vw_ctcl_planilharef WHERE codproposta = 900"), "0");
    Super("UPDATE gxr.cct_ccusto SET codempresa = 1 WHERE codccusto = (SELECT codccusto FROM gxr.ctcl_contrato WHERE codcontrato = 1)");

    // Without the sheets' action nor the pending-billing screen's entry.
    Super("DELETE FROM gxr.glb_menuusuario WHERE codusuario IN (3, 11)"
          " AND codmenu IN (162, (SELECT m.codmenu FROM gxr.glb_menu m WHERE m.comando = 'TdmSFCT_Pendente'))");
    EXPECT_EQ(Chama("joao", "liberafaturamento", 1), "ERRO Liberar faturamento: operação não permitida ao usuário.");
    EXPECT_EQ(Chama("joao", "reativafaturamento", 1), "ERRO Reativar faturamento: operação não permitida ao usuário.");
    EXPECT_EQ(Como("joao", "DO $$ DECLARE k numeric; r numeric := " + Id(1) + "; BEGIN CALL pkgctcl.cadreferenciarateio('I', k, r, 1, 'x', 1); END $$"),
              "ERRO Rateio da referência: operação não permitida ao usuário.");
    EXPECT_EQ(Referencias(), "2:90 1:90 0:90");
    EXPECT_EQ(Chama("admin", "liberafaturamento", 1), "");
    EXPECT_EQ(Referencias(), "2:90 1:91 0:90");
}

}  // namespace
