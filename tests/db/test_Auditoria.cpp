// The change log the server writes: the trigger on every table whose dictionary entry asks
// for the log, what it records of inserts, changes and deletes and of whom, the one entry per
// change when the client's log calls run as well, and that an ordinary role can neither write
// the log nor remove the trigger. Also the author of a follow-up note.
#include "ServidorTeste.h"

#include <gtest/gtest.h>

namespace {

QString Valor(const TBancoTemporario &pBanco, const QString &psSQL)
{
    const auto LResultado = pBanco.Psql(psSQL);
    EXPECT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
    return LResultado.sSaida;
}

QString ValorComo(const TBancoTemporario &pBanco, const QString &psPapel, const QString &psSQL)
{
    const auto LResultado = pBanco.PsqlComo(psPapel, psSQL);
    EXPECT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
    return LResultado.sSaida;
}

// The dictionary entries that ask for the log while their table carries no trigger.
const QString CsSemGatilho = QStringLiteral(
    "SELECT coalesce(string_agg(d.nometabela, ',' ORDER BY d.nometabela), '') FROM gxr.glb_dicionario d"
    " LEFT JOIN gxr.glb_tabelasistema t ON t.codtabelasistema = d.codtabelasistema"
    " WHERE d.consmostralog = 1 AND NOT EXISTS (SELECT 1 FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid"
    "   JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 'gxr' AND c.relkind = 'r'"
    "   AND c.relname = lower(t.tabela) AND g.tgname = 'glb_log_auditoria')");

TEST(Auditoria, TodaEntradaComLogTemOGatilhoEOAdministradorOInstala)
{
    if (!TServidorTeste::Disponivel())
        return;
    TBancoTemporario LBanco;
    EXPECT_EQ(Valor(LBanco, CsSemGatilho), QString());
    EXPECT_NE(Valor(LBanco, "SELECT count(*) FROM gxr.glb_dicionario WHERE consmostralog = 1"), "0");
    // An entry switched on behind the package's back is caught by the check...
    Valor(LBanco, "UPDATE gxr.glb_dicionario SET consmostralog = 1 WHERE nometabela = 'VW_DEMO_POSTO'");
    EXPECT_EQ(Valor(LBanco, CsSemGatilho), QStringLiteral("VW_DEMO_POSTO"));
    // ...and the administrator's dictionary procedure puts the trigger in place.
    const QString LsEntrada = Valor(LBanco, "SELECT coddicionario FROM gxr.glb_dicionario WHERE nometabela = 'VW_DEMO_POSTO'");
    ValorComo(LBanco, "admin",
              "CALL pkgglb.dicionariocad('U', " + LsEntrada + ", 902, 0, 0, 0, 'posto de trabalho', 'VW_DEMO_POSTO',"
              " 'CODPOSTO', 'NOME', 1, 1, 1)");
    EXPECT_EQ(Valor(LBanco, CsSemGatilho), QString());
}

TEST(Auditoria, InclusaoAlteracaoEExclusaoComQuemFezEOQueMudou)
{
    if (!TServidorTeste::Disponivel())
        return;
    TBancoTemporario LBanco;
    ValorComo(LBanco, "maria",
              "DO $$ DECLARE v numeric; BEGIN"
              " CALL pkgdemo.exemplocad('I', v, 1, 'Zeladoria', 10, 1);"
              " CALL pkgdemo.exemplocad('U', v, 1, 'Zeladoria noturna', 10, 1);"
              " CALL pkgdemo.exemplocad('U', v, 1, 'Zeladoria noturna', 10, 1);"    // nothing changes
              " CALL pkgdemo.exemplocad('D', v, NULL, NULL, NULL, NULL); END $$");
    EXPECT_EQ(Valor(LBanco, "SELECT string_agg(concat_ws('|', codtabelasistema, v_tpacao, v_usuarioacao, codpk >= 1000),"
                            " ';' ORDER BY codlog) FROM gxr.vw_glb_log"),
              QStringLiteral("901|Inclusão|Maria Operadora|t;901|Alteração|Maria Operadora|t;901|Exclusão|Maria Operadora|t"));
    // Titles of the dictionary, only what changed on an update.
    EXPECT_EQ(Valor(LBanco, "SELECT descracao FROM gxr.glb_log WHERE constpacao = 2"),
              QStringLiteral("Nome: Zeladoria -> Zeladoria noturna"));
    EXPECT_TRUE(Valor(LBanco, "SELECT descracao FROM gxr.glb_log WHERE constpacao = 1").contains("Nome: (vazio) -> Zeladoria"));
    EXPECT_TRUE(Valor(LBanco, "SELECT descracao FROM gxr.glb_log WHERE constpacao = 3").contains("Nome: Zeladoria noturna -> (vazio)"));
    // Marked columns narrow the text to them.
    Valor(LBanco, "UPDATE gxr.glb_dicionariocampo SET conslogar = 1 WHERE nomecoluna = 'VALOR'"
                  " AND coddicionario = (SELECT coddicionario FROM gxr.glb_dicionario WHERE nometabela = 'VW_DEMO_EXEMPLO')");
    ValorComo(LBanco, "maria", "CALL pkgdemo.exemplocad('U', 1, 1, 'Limpeza geral', 1600, 1)");
    EXPECT_EQ(Valor(LBanco, "SELECT descracao FROM gxr.glb_log ORDER BY codlog DESC LIMIT 1"),
              QStringLiteral("Valor: 1500.00 -> 1600.00"));
}

TEST(Auditoria, ChamadasDeLogDoClienteNaoDuplicamOGatilho)
{
    if (!TServidorTeste::Disponivel())
        return;
    TBancoTemporario LBanco;
    ValorComo(LBanco, "maria",
              "DO $$ DECLARE r pkgfuncoesdados.trchamalog; vid text := (SELECT rowid FROM gxr.vw_demo_exemplo"
              " WHERE codexemplo = 2); v numeric := 2; BEGIN r.nometabela := 'VW_DEMO_EXEMPLO';"
              " CALL pkgfuncoesdados.kvlogantes(vid, r);"
              " CALL pkgdemo.exemplocad('U', v, 1, 'Portaria 12 horas', 9800.50, 1);"
              " CALL pkgfuncoesdados.kvlogdepois(vid, r); END $$");
    EXPECT_EQ(Valor(LBanco, "SELECT count(*) || ' ' || min(descracao) FROM gxr.glb_log"),
              QStringLiteral("1 Nome: Portaria 24 horas -> Portaria 12 horas"));
}

TEST(Auditoria, UsuarioComumNaoEscreveOLogNemTiraOGatilho)
{
    if (!TServidorTeste::Disponivel())
        return;
    TBancoTemporario LBanco;
    ValorComo(LBanco, "maria", "CALL pkgdemo.exemplocad('U', 1, 1, 'Limpeza geral', 1500, 1)");
    const QString LsAntes = Valor(LBanco, "SELECT string_agg(codlog || descracao, ';') FROM gxr.glb_log");
    ASSERT_FALSE(LsAntes.isEmpty());
    for (const char *LsAtaque : {
             "INSERT INTO gxr.glb_log (codtabelasistema, codpk, constpacao, descracao) VALUES (901, 1, 2, 'falso')",
             "UPDATE gxr.glb_log SET descracao = 'apagado'",
             "DELETE FROM gxr.glb_log",
             "DROP TRIGGER glb_log_auditoria ON gxr.demo_exemplo",
             "ALTER TABLE gxr.demo_exemplo DISABLE TRIGGER glb_log_auditoria",
             "SELECT gxr.glb_logauditoriainstala()",
         }) {
        const auto LResultado = LBanco.PsqlComo("maria", LsAtaque);
        EXPECT_NE(LResultado.iCodigo, 0) << LsAtaque;
        EXPECT_TRUE(LResultado.sErro.contains("permission denied") || LResultado.sErro.contains("must be owner"))
            << LsAtaque << ": " << LResultado.sErro.toStdString();
    }
    EXPECT_EQ(Valor(LBanco, "SELECT string_agg(codlog || descracao, ';') FROM gxr.glb_log"), LsAntes);
    // The log stays readable through its view.
    EXPECT_EQ(ValorComo(LBanco, "maria", "SELECT v_tpacao FROM gxr.vw_glb_log"), QStringLiteral("Alteração"));
}

TEST(Auditoria, AutorDaNotaEOUsuarioQueOServidorConhece)
{
    if (!TServidorTeste::Disponivel())
        return;
    TBancoTemporario LBanco;
    // maria names the administrator as the author; the server keeps her.
    ValorComo(LBanco, "maria",
              "DO $$ DECLARE v numeric; BEGIN CALL pkgglb.cadfollowup('I', v, 67, 1, 901, 1, 25, 1, 'Sr. Carlos',"
              " 'Pediu orçamento'); END $$");
    EXPECT_EQ(ValorComo(LBanco, "maria", "SELECT usuario || '|' || assunto || '|' || meio FROM gxr.vw_glb_followup"),
              QStringLiteral("Maria|Comercial|Telefone"));
}

}  // namespace
