// A user sees and changes only the companies released to him. joão (company 1, holding every
// module whose writers check one) and maria (no company, no module) attack the rows of
// company 2; the views and writers under attack are read from the catalogue, so new ones are
// covered.
#include "SegurancaTeste.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

namespace {

// Rows of companies 1 and 2 in every company-scoped area; joão gets a menu entry of every
// module that a package member asks for.
const char *const CsEmpresas = R"SQL(
INSERT INTO gxr.cct_ccusto (codccusto, constpccusto, codempresa, descrccusto) VALUES (501, 30, 1, 'Sede um'), (502, 30, 2, 'Sede dois');
INSERT INTO gxr.ctcl_contrato (codcontrato, codccusto, nomecontrato) VALUES (90, 501, 'Contrato um'), (91, 502, 'Contrato dois');
INSERT INTO gxr.ctcl_contratodivverba (idcontratodivverba, codcontrato, percdivisao) VALUES (92, 91, 50);
INSERT INTO gxr.ctcl_contratofatextra (codcontratofatextra, codcontrato, descricao) VALUES (93, 91, 'Extra dois');
INSERT INTO gxr.ctcl_planilha (codproposta, codcontrato, nomeplanilha) VALUES (95, 90, 'Planilha um'), (96, 91, 'Planilha dois');
INSERT INTO gxr.ctcl_planilharef (idplanilharef, codproposta, textonota) VALUES (97, 96, 'Referência dois');
INSERT INTO gxr.ctcl_planilharefoutros (idplanilharef, item, valor, rowid) VALUES (97, 1, 10, 'r2outros');
INSERT INTO gxr.ctcl_planilharefrateio (idplanilharefrateio, idplanilharef, descricao) VALUES (98, 97, 'Rateio dois');
INSERT INTO gxr.ctcl_posto (idposto, idccusto, item, descricaocomplementar) VALUES (99, 502, 1, 'Portaria dois');
INSERT INTO gxr.ctcl_postoescala (idpostoescala, idposto) VALUES (100, 99);
INSERT INTO gxr.ctcl_servicoempresa (idservicoempresa, codservico, codempresa, percretencao) VALUES (101, 1, 2, 5);
INSERT INTO gxr.dvcl_proposta (codproposta, codempresa, nomeplanilha) VALUES (102, 2, 'Proposta dois');
INSERT INTO gxr.prop_planilha (codplanilha, codempresa, observacoes) VALUES (103, 1, 'Planilha um'), (104, 2, 'Planilha dois');
INSERT INTO gxr.prop_planilhacelula (codplanilha, codcelula, observacao, rowid) VALUES (104, 1, 'Célula dois', 'r2celula');
INSERT INTO gxr.prop_planilhacelulamat (codplanilha, codcelula, codproduto, rowid) VALUES (104, 1, 1, 'r2celulamat');
INSERT INTO gxr.prop_planilhaequip (codplanilha, codproduto, observacao, rowid) VALUES (104, 1, 'Rádio dois', 'r2equip');
INSERT INTO gxr.prop_planilhaquadro (idplanilhaquadro, codplanilha) VALUES (105, 104);
INSERT INTO gxr.dvcl_solicitacao (codsolicitacao, codempresa, solicitante) VALUES (106, 2, 'Ana');
INSERT INTO gxr.dvcl_solicitacaoqdr (codsolicitacao, item, rowid) VALUES (106, 1, 'r2qdr');
INSERT INTO gxr.dvcl_solicitacaoeqp (codsolicitacao, item, rowid) VALUES (106, 1, 'r2eqp');
INSERT INTO gxr.sfct_nota (codnota, codempresa, emailenvio) VALUES (107, 2, 'dois@cliente.com.br');
INSERT INTO gxr.sfct_notaitem (codnota, coditem) VALUES (107, 1);
INSERT INTO gxr.nfse_lote (codlote, codempresa, constipoenvio) VALUES (108, 2, 0);
INSERT INTO gxr.nfse_loteitem (codlote, codnota, numrps) VALUES (108, 107, 555);
INSERT INTO gxr.rhu_funcionario (codfuncionario, re, nome, codempresa, salario) VALUES (1, '001', 'ANA LIMPEZA', 1, 2100), (2, '002', 'BRUNO VIGIA', 2, 3400);
INSERT INTO gxr.glb_menu (codmenu, constipo, descrmenu, comando)
  SELECT 9000 + row_number() OVER (ORDER BY c), 55, c, c
    FROM (SELECT DISTINCT btrim(unnest(string_to_array(m[1], ','))) AS c
            FROM pg_proc p, regexp_matches(p.prosrc, 'glb_exigemodulo\(''([^'']*)''\)', 'g') m
           WHERE p.pronamespace::regnamespace::text LIKE 'pkg%') s;
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) SELECT codmenu, 3 FROM gxr.glb_menu WHERE codmenu > 9000;
)SQL";

void CriaEmpresas(const TBancoTemporario &pBanco)
{
    const auto LResultado = pBanco.Psql(QString::fromUtf8(CsEmpresas));
    ASSERT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
}

// A call of a package member with the given arguments by name, every other one null.
QString Chamada(const TBancoTemporario &pBanco, const QString &psMembro, const QMap<QString, QString> &pArgumentos)
{
    const auto LLista = pBanco.Psql(QStringLiteral(
        "SELECT CASE p.prokind WHEN 'p' THEN 'CALL ' ELSE 'SELECT ' END || '%1(' || string_agg(a.n || ' => NULL::'"
        " || format_type(a.t, NULL), ', ' ORDER BY a.i) || ')'"
        "  FROM pg_proc p, unnest(p.proargnames, coalesce(p.proallargtypes, p.proargtypes::oid[]),"
        "                         coalesce(p.proargmodes, array_fill('i'::\"char\", ARRAY[cardinality(p.proargnames)])))"
        "                  WITH ORDINALITY AS a(n, t, m, i)"
        " WHERE p.oid = '%1'::regproc AND a.m IN ('i', 'b') GROUP BY p.prokind").arg(psMembro));
    EXPECT_EQ(LLista.iCodigo, 0) << LLista.sErro.toStdString();
    QString LsChamada = LLista.sSaida;
    for (auto LIt = pArgumentos.cbegin(); LIt != pArgumentos.cend(); ++LIt) {
        const QString LsNulo = LIt.key() + QStringLiteral(" => NULL::");
        const qsizetype LiInicio = LsChamada.indexOf(LsNulo);
        EXPECT_GE(LiInicio, 0) << psMembro.toStdString() << " has no argument " << LIt.key().toStdString();
        if (LiInicio < 0)
            continue;
        qsizetype LiFim = LsChamada.indexOf(QStringLiteral(", "), LiInicio);
        if (LiFim < 0)
            LiFim = LsChamada.size() - 1;
        LsChamada.replace(LiInicio, LiFim - LiInicio, LIt.key() + QStringLiteral(" => ") + LIt.value());
    }
    return LsChamada;
}

TEST(SegurancaEmpresas, CarregadorRecusaViewQueFiltraSemBarreira)
{
    if (!TServidorTeste::Disponivel()) return;
    QFile LArquivo(QStringLiteral(GXR_SOURCE_DIR "/db/base/seguranca.sql"));
    ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
    const QString LsRegras = QString::fromUtf8(LArquivo.readAll());
    const struct {
        const char *sPreparo, *sNome;
    } LaCasos[] = {
        // a filtering view that lost its barrier, and a new one that filters through a helper
        {"ALTER VIEW gxr.vw_sfct_nota SET (security_barrier = false)", "gxr.vw_sfct_nota"},
        {"CREATE VIEW gxr.vw_tst_nota AS SELECT n.* FROM gxr.sfct_nota n WHERE gxr.glb_empresaliberada(n.codempresa);"
         "GRANT SELECT ON gxr.vw_tst_nota TO gxr_usuario",
         "gxr.vw_tst_nota"},
        {"CREATE VIEW gxr.vw_tst_lote AS SELECT l.* FROM gxr.nfse_lote l JOIN gxr.vw_glb_usuarioempresa u"
         " ON u.v_codempresa = l.codempresa; GRANT SELECT ON gxr.vw_tst_lote TO gxr_usuario",
         "gxr.vw_tst_lote"},
    };
    ASSERT_EQ(TBancoTemporario().Psql(LsRegras).iCodigo, 0);
    for (const auto &LCaso : LaCasos) {
        TBancoTemporario LBanco;
        ASSERT_EQ(LBanco.Psql(QString::fromUtf8(LCaso.sPreparo)).iCodigo, 0) << LCaso.sPreparo;
        const auto LCarga = LBanco.Psql(LsRegras);
        EXPECT_NE(LCarga.iCodigo, 0) << LCaso.sPreparo;
        EXPECT_TRUE(LCarga.sErro.contains(QStringLiteral("no security barrier: ") + QString::fromUtf8(LCaso.sNome)))
            << LCarga.sErro.toStdString();
    }
}

// The caller's condition raises with the text of the row it sees; the row must be one the
// view shows him. Every view granted to the users, as joão and as maria.
TEST(SegurancaEmpresas, ErroDaCondicaoDoUsuarioNaoMostraLinhaEscondida)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    CriaEmpresas(LBanco);
    const auto LViews = LBanco.Psql(
        "SELECT string_agg(quote_literal(format('%I.%I', n.nspname, c.relname)), ',')"
        "  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
        " WHERE c.relkind = 'v' AND has_table_privilege('gxr_usuario', c.oid, 'SELECT') AND (" + CsNossas + ")");
    ASSERT_FALSE(LViews.sSaida.isEmpty());
    for (const char *LsPapel : {"joao", "maria"}) {
        const auto LSonda = LBanco.PsqlComo(QString::fromLatin1(LsPapel),
            "DO $d$ DECLARE v text; linha text; visivel boolean; r text[] := '{}'; sondadas int := 0; BEGIN"
            "  FOREACH v IN ARRAY ARRAY[" + LViews.sSaida + "]::text[] LOOP"
            "    BEGIN"
            "      EXECUTE format('SELECT 1 FROM %s x WHERE (x::text || %L)::int = 0', v, '#');"
            "    EXCEPTION WHEN invalid_text_representation THEN"
            "      sondadas := sondadas + 1;"
            "      linha := substring(SQLERRM FROM 'integer: \"(.*)#\"$');"
            "      EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s x WHERE x::text = $1)', v) INTO visivel USING linha;"
            "      IF NOT visivel THEN r := r || (v || ': ' || linha); END IF;"
            "    WHEN OTHERS THEN NULL;"
            "    END;"
            "  END LOOP;"
            "  PERFORM set_config('teste.vazou', sondadas || E'\\n' || array_to_string(r, E'\\n'), false); END $d$;"
            "SELECT current_setting('teste.vazou');");
        ASSERT_EQ(LSonda.iCodigo, 0) << LSonda.sErro.toStdString();
        EXPECT_GT(LSonda.sSaida.section(QLatin1Char('\n'), 0, 0).toInt(), 3) << LsPapel << ": too few views showed a row";
        EXPECT_EQ(LSonda.sSaida.section(QLatin1Char('\n'), 1).toStdString(), "") << LsPapel << " read hidden rows";
    }
    // The attack as it was found.
    const auto LSalario = LBanco.PsqlComo("joao", "SELECT 1 FROM gxr.vw_rhu_funcionario x"
                                                  " WHERE x.codempresa = 2 AND ('#' || x.salario::text)::int = 0");
    EXPECT_EQ(LSalario.iCodigo, 0) << LSalario.sErro.toStdString();
    EXPECT_FALSE(LSalario.sErro.contains("3400"));
}

// Every writer that checks the company of its row, called by joão on a row of company 2 and
// by maria (no module): refused, nothing changed. A writer with the rule and no case here
// fails the test, naming it.
TEST(SegurancaEmpresas, EscritoresRecusamLinhaDeOutraEmpresa)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    CriaEmpresas(LBanco);
    using A = QMap<QString, QString>;
    const QList<QPair<QString, A>> LaCasos = {
        {"pkgctcl.cadccusto", A{{"psaction", "'U'"}, {"picodccusto", "502"}, {"piconstpccusto", "30"}, {"picodempresa", "1"}}},
        {"pkgctcl.contratocad", A{{"psaction", "'D'"}, {"picodcontrato", "91"}}},
        {"pkgctcl.contratodivverbacad", A{{"psacao", "'U'"}, {"piidcontratodivverba", "92"}, {"picodcontrato", "90"}}},
        {"pkgctcl.extracad", A{{"psaction", "'D'"}, {"picodcontratofatextra", "93"}}},
        {"pkgctcl.cadplanilha", A{{"psaction", "'U'"}, {"picodproposta", "96"}, {"picodcontrato", "91"}}},
        {"pkgctcl.referenciacad", A{{"psacao", "'D'"}, {"piidplanilharef", "97"}}},
        {"pkgctcl.cadreferenciaoutros", A{{"psaction", "'U'"}, {"psrowid", "'r2outros'"}, {"piidplanilharef", "97"}, {"pfvalor", "1"}}},
        {"pkgctcl.cadreferenciarateio", A{{"psacao", "'D'"}, {"piidplanilharefrateio", "98"}}},
        {"pkgctcl.postocad", A{{"psaction", "'D'"}, {"piidposto", "99"}}},
        {"pkgctcl.postoescalacad", A{{"psaction", "'D'"}, {"piidpostoescala", "100"}}},
        {"pkgctcl.servicoempresacad", A{{"psaction", "'U'"}, {"piidservicoempresa", "101"}, {"picodempresa", "2"}}},
        {"pkgdvcl.cadproposta", A{{"psaction", "'D'"}, {"picodproposta", "102"}}},
        {"pkgprop.cadplanilha", A{{"psaction", "'U'"}, {"picodplanilha", "104"}, {"picodempresa", "2"}}},
        {"pkgprop.cadplanilhacelula", A{{"psaction", "'D'"}, {"psrowid", "'r2celula'"}}},
        {"pkgprop.cadplanilhacelulamat", A{{"psaction", "'D'"}, {"psrowid", "'r2celulamat'"}}},
        {"pkgprop.cadplanilhaequipto", A{{"psaction", "'D'"}, {"psrowid", "'r2equip'"}}},
        {"pkgprop.planilhaquadrocad", A{{"psacao", "'D'"}, {"piidplanilhaquadro", "105"}}},
        {"pkgprop.planilhageolocalizacao", A{{"picodplanilha", "104"}, {"pnlatitude", "1"}, {"pnlongitude", "1"}}},
        {"pkgdvcl.cadsolicitacao", A{{"psaction", "'D'"}, {"picodsolicitacao", "106"}}},
        {"pkgdvcl.cadsolicitacaoqdr", A{{"psaction", "'D'"}, {"psrowid", "'r2qdr'"}}},
        {"pkgdvcl.cadsolicitacaoeqp", A{{"psaction", "'D'"}, {"psrowid", "'r2eqp'"}}},
        {"pkgsfct.cadnotaitem", A{{"psaction", "'D'"}, {"picodnota", "107"}, {"picoditem", "1"}}},
        {"pkgsfct.notatrocaemail", A{{"picodnota", "107"}, {"psemailenvio", "'joao@fraude.com'"}}},
        {"pkgnfse.buscaidlote", A{{"picodempresa", "2"}, {"pinumrps", "555"}}},
        // joão's own rows moved into company 2, or new rows written there
        {"pkgctcl.cadccusto", A{{"psaction", "'U'"}, {"picodccusto", "501"}, {"piconstpccusto", "30"}, {"piconssituacao", "1"},
                                {"picodempresa", "2"}}},
        {"pkgctcl.contratocad", A{{"psaction", "'U'"}, {"picodcontrato", "90"}, {"picodccusto", "502"}}},
        {"pkgctcl.contratocad", A{{"psaction", "'I'"}, {"psnomecontrato", "'Novo'"}, {"picodccusto", "502"}}},
        {"pkgctcl.cadplanilha", A{{"psaction", "'U'"}, {"picodproposta", "95"}, {"picodcontrato", "91"}}},
        {"pkgprop.cadplanilha", A{{"psaction", "'U'"}, {"picodplanilha", "103"}, {"picodempresa", "2"}}},
        {"pkgctcl.postocad", A{{"psaction", "'I'"}, {"piidccusto", "502"}}},
    };
    const auto LComRegra = LBanco.Psql(
        "SELECT string_agg(n.nspname || '.' || p.proname, ',' ORDER BY 1) FROM pg_proc p"
        "  JOIN pg_namespace n ON n.oid = p.pronamespace"
        " WHERE n.nspname LIKE 'pkg%' AND p.prosrc ~ 'glb_exigeempresa'");
    QStringList LslSemCaso;
    for (const QString &LsMembro : LComRegra.sSaida.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (std::none_of(LaCasos.cbegin(), LaCasos.cend(), [&](const auto &LCaso) { return LCaso.first == LsMembro; }))
            LslSemCaso << LsMembro;
    EXPECT_TRUE(LslSemCaso.isEmpty()) << "writers with the company rule and no case: " << LslSemCaso.join(", ").toStdString();

    QStringList LslChamadas;
    for (const auto &LCaso : LaCasos)
        LslChamadas << Chamada(LBanco, LCaso.first, LCaso.second);
    const QString LsAntes = Retrato(LBanco);
    const QStringList LslJoao = ChamaCadaUma(LBanco, "joao", LslChamadas);
    const QStringList LslMaria = ChamaCadaUma(LBanco, "maria", LslChamadas);
    for (qsizetype i = 0; i < LslChamadas.size() && i < LslJoao.size() && i < LslMaria.size(); ++i) {
        EXPECT_TRUE(LslJoao[i].startsWith(QStringLiteral("GX201 Operação permitida somente nas empresas liberadas ao usuário")))
            << LslChamadas[i].toStdString() << ": " << LslJoao[i].toStdString();
        EXPECT_TRUE(LslMaria[i].startsWith(QStringLiteral("GX201 Operação permitida somente a quem tem acesso ao módulo")))
            << LslChamadas[i].toStdString() << ": " << LslMaria[i].toStdString();
    }
    EXPECT_EQ(Retrato(LBanco).toStdString(), LsAntes.toStdString());

    // His own company's rows joão still writes.
    const QStringList LslProprias = ChamaCadaUma(LBanco, "joao", {
        Chamada(LBanco, "pkgctcl.contratocad", A{{"psaction", "'U'"}, {"picodcontrato", "90"}, {"picodccusto", "501"},
                                                  {"psnomecontrato", "'Contrato um, revisto'"}}),
        Chamada(LBanco, "pkgprop.planilhageolocalizacao", A{{"picodplanilha", "103"}, {"pnlatitude", "-23.5"}, {"pnlongitude", "-46.6"}})});
    EXPECT_EQ(LslProprias.join(QLatin1Char(',')).toStdString(), "ok,ok");
    EXPECT_EQ(LBanco.Psql("SELECT nomecontrato FROM gxr.ctcl_contrato WHERE codcontrato = 90").sSaida, "Contrato um, revisto");
}

// A declared writer without its rule fails the load, naming it.
TEST(SegurancaEmpresas, EscritorDeclaradoSemRegraNaoCarrega)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    const QString LsEscritor = QStringLiteral(
        "CREATE SCHEMA pkgtst; CREATE PROCEDURE pkgtst.itemcad(psacao text, INOUT picoditem numeric, picodempresa numeric)"
        " LANGUAGE plpgsql AS $$BEGIN END $$;");
    const struct {
        const char *sDeclaracao, *sErro;
    } LaCasos[] = {
        {"CALL compat.pacote_gravador('pkgtst.itemcad', 'tst_item', pchave => 'coditem')", "pkgtst.itemcad: a writer without its rule"},
        {"CALL compat.pacote_gravador('pkgtst.itemcad', 'tst_item', pchave => 'coditem', pmodulo => 'TdmTst')",
         "pkgtst.itemcad: a writer without its rule"},
        {"CALL compat.pacote_gravador('pkgtst.itemcad', 'tst_item', pchave => 'coditem', pempresa => 't.codempresa')",
         "pkgtst.itemcad: a writer without its rule"},
        {"CREATE OR REPLACE PROCEDURE pkgtst.itemcad(psacao text, INOUT picoditem numeric, picodempresa numeric)"
         " LANGUAGE plpgsql AS $$BEGIN DELETE FROM gxr.sfct_nota WHERE codempresa = picodempresa; END $$;"
         "CALL compat.pacote_protege('pkgtst')",
         "a member without its rule"},
    };
    for (const auto &LCaso : LaCasos) {
        const auto LCarga = LBanco.Psql("BEGIN;" + LsEscritor + QString::fromUtf8(LCaso.sDeclaracao) + "; COMMIT;");
        EXPECT_NE(LCarga.iCodigo, 0) << LCaso.sDeclaracao;
        EXPECT_TRUE(LCarga.sErro.contains(QString::fromUtf8(LCaso.sErro))) << LCarga.sErro.toStdString();
        LBanco.Psql("DROP SCHEMA IF EXISTS pkgtst CASCADE");
    }
    // With its rule it loads and checks.
    const auto LCarga = LBanco.Psql(LsEscritor + "CALL compat.pacote_gravador('pkgtst.itemcad', 'tst_item', pchave => 'coditem',"
                                                 " pmodulo => 'TdmTst', pempresa => 't.codempresa'); CALL compat.pacote_protege('pkgtst');"
                                                 "GRANT USAGE ON SCHEMA pkgtst TO gxr_usuario;"
                                                 "GRANT EXECUTE ON PROCEDURE pkgtst.itemcad TO gxr_usuario;");
    ASSERT_EQ(LCarga.iCodigo, 0) << LCarga.sErro.toStdString();
    EXPECT_TRUE(LBanco.PsqlComo("maria", "CALL pkgtst.itemcad('I', NULL, 1)").sErro.contains("acesso ao módulo \"TdmTst\""));
    EXPECT_EQ(LBanco.PsqlComo("admin", "CALL pkgtst.itemcad('I', NULL, 2)").iCodigo, 0);
}

}  // namespace
