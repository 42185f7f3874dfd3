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
INSERT INTO gxr.jrt_processo (codprocesso, codforo, codempadv, codstatus, codccusto) VALUES (700, 1, 1, 1, 502);
INSERT INTO gxr.jrt_processorecl (codprocessorecl, codprocesso, nome) VALUES (701, 700, 'Reclamante dois');
INSERT INTO gxr.jrt_processoreclquita (codprocessoreclquita, codprocessorecl, codprocesso, item, codquitacao) VALUES (702, 701, 700, 1, 2);
INSERT INTO gxr.jrt_processoaudiencia (codprocessoaudiencia, codprocesso, dhaudiencia, codtipoaudiencia, codstatus) VALUES (703, 700, '2027-01-01', 1, 1);
INSERT INTO gxr.jrt_processofase (codprocessofase, codprocesso, item) VALUES (704, 700, 1);
INSERT INTO gxr.jrt_processotestemunha (codprocessotestemunha, codprocesso, item, nome) VALUES (705, 700, 1, 'Testemunha dois');
INSERT INTO gxr.jrt_processolitis (codprocessolitis, codprocesso, codccusto) VALUES (706, 700, 502);
INSERT INTO gxr.jrt_processoobjeto (codprocessoobjeto, codprocesso, codtipoobjeto) VALUES (707, 700, 1);
INSERT INTO gxr.jrt_processovalor (codprocessovalor, codprocesso, constipovalor) VALUES (708, 700, 11);
INSERT INTO gxr.jrt_processodocumento (codprocessodocumento, codprocesso) VALUES (709, 700);
INSERT INTO gxr.jrt_processorelatorio (codprocessorelatorio, codprocesso, codformarelatorio) VALUES (710, 700, 1);
INSERT INTO gxr.dvcl_solicitacaoqdr (codsolicitacao, item, rowid) VALUES (106, 1, 'r2qdr');
INSERT INTO gxr.dvcl_solicitacaoeqp (codsolicitacao, item, rowid) VALUES (106, 1, 'r2eqp');
INSERT INTO gxr.sfct_nota (codnota, codempresa, emailenvio) VALUES (107, 2, 'dois@cliente.com.br');
INSERT INTO gxr.sfct_notaitem (codnota, coditem) VALUES (107, 1);
INSERT INTO gxr.nfse_lote (codlote, codempresa, constipoenvio) VALUES (108, 2, 0);
INSERT INTO gxr.nfse_loteitem (codlote, codnota, numrps) VALUES (108, 107, 555);
INSERT INTO gxr.rhu_funcionario (codfuncionario, re, nome, codempresa, salario) VALUES (1, '001', 'ANA LIMPEZA', 1, 2100), (2, '002', 'BRUNO VIGIA', 2, 3400);
INSERT INTO gxr.rhu_func_funcionario (codfuncionario, re, nomefuncionario, codempresa) VALUES (1, '001', 'ANA LIMPEZA', 1), (2, '002', 'BRUNO VIGIA', 2);
INSERT INTO gxr.rhu_pve (idpve, codusuarioinc, idpvestatus, idpvemotivo, codempresa, idccusto, idfuncao, idescala)
  VALUES (115, 1, 5, 2, 2, 502, 901, 1);
INSERT INTO gxr.rhu_safe (idsafe, idusuario, idsafestatus, idfuncionario, idempresa, idsafemotivo, dtagendada, propo_idempresa,
                          propo_idccusto, propo_idfuncao, propo_salario, propo_idescala, propo_percperic, propo_percinsalub,
                          propo_percreajuste)
  VALUES (116, 1, 1, 2, 2, 1, '2027-01-01', 2, 502, 901, 3400, 1, 0, 0, 0);
INSERT INTO gxr.glb_empresaparam (codempresa, conspublico, paramnome, paramvalor) VALUES (2, 1, 'PUBLICO.DOIS', 'x'), (2, 0, 'SECRETO.DOIS', 'y');
INSERT INTO gxr.sfct_nota (codnota, codempresa, emailenvio) VALUES (80, 1, 'um@cliente.com.br');
INSERT INTO gxr.fin_titulo (codtitulo, codempresa, codusuario, codtipodocumento, codpessoa, nominal) VALUES (109, 2, 1, 1, 2, 'DOIS');
INSERT INTO gxr.fin_titulovencimento (codtitulovencimento, codtitulo, parcela, dtvencimento, dtvencimentoreal, valor)
  VALUES (110, 109, 1, '2025-02-10', '2025-02-10', 10);
UPDATE gxr.fin_titulo SET rowid = 'r2titulo' WHERE codtitulo = 109;
INSERT INTO gxr.fin_lotepagto (codlote, codconta, constipobaixa, codusuario) VALUES (111, 4, 126, 1);
INSERT INTO gxr.fin_loteretorno (codretorno, codconta, nomearquivo, consformaarquivo, codusuario)
  VALUES (113, 4, 'DOIS.RET', 460, 1), (114, 5, 'UM.RET', 460, 1);
INSERT INTO gxr.fin_rda (idrda, constipo, consstatus, idusuario, idempresa, idfuncionario, referentea, observacao)
  VALUES (111, 471, 482, 3, 2, 2, 'Dois', 'Dois');
INSERT INTO gxr.fin_rdaitem (idrdaitem, idrda, iditem, dtgasto, descricao, valor, idccusto, idccontabil, codclassificacao)
  VALUES (112, 111, 1, '2026-12-01', 'Táxi', 10, 502, 1006, 9);
INSERT INTO gxr.fin_contrato (codcontrato, codempresa, codfornecedor, descricao, dtinicio, valor, codtipodocumento,
                              diavencimento, codusuarioresp, conssituacao, codusuario)
  VALUES (111, 2, 2, 'DOIS', '2025-01-01', 10, 1, 10, 3, 141, 1);
INSERT INTO gxr.glb_tabelasistema (codtabelasistema, tabela) VALUES (950, 'SFCT_NOTA');
INSERT INTO gxr.glb_dicionario (codtabelasistema, nometabela, nomecampochave, descricao, consmostradoc)
  VALUES (950, 'VW_SFCT_NOTA', 'CODNOTA', 'Nota fiscal', 1);
INSERT INTO gxr.glb_documento (coddocumento, descrdocumento, conteudo) VALUES (61, 'Contrato social dois', 'segredo dois'), (62, 'Nota um', 'nota um');
INSERT INTO gxr.glb_documentorel (coddocumento, codtabelasistema, codpk) VALUES (61, 950, 107), (62, 950, 80);
UPDATE gxr.glb_empresa SET dhcadastro = dhcadastro - interval '1 day';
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

// A call of a package member with the given arguments by name, every other one null (a
// procedure's OUT arguments are passed too, as the server asks).
QString Chamada(const TBancoTemporario &pBanco, const QString &psMembro, const QMap<QString, QString> &pArgumentos)
{
    const auto LLista = pBanco.Psql(QStringLiteral(
        "SELECT CASE p.prokind WHEN 'p' THEN 'CALL ' ELSE 'SELECT ' END || '%1(' || string_agg(a.n || ' => NULL::'"
        " || format_type(a.t, NULL), ', ' ORDER BY a.i) || ')'"
        "  FROM pg_proc p, unnest(p.proargnames, coalesce(p.proallargtypes, p.proargtypes::oid[]),"
        "                         coalesce(p.proargmodes, array_fill('i'::\"char\", ARRAY[cardinality(p.proargnames)])))"
        "                  WITH ORDINALITY AS a(n, t, m, i)"
        " WHERE p.oid = '%1'::regproc AND (a.m IN ('i', 'b') OR (p.prokind = 'p' AND a.m = 'o'))"
        " GROUP BY p.prokind").arg(psMembro));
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
        {"pkgctcl.contratoreativar", A{{"picodcontrato", "91"}}},
        {"pkgctcl.contratodivverbafiliais", A{{"picodcontrato", "91"}}},
        {"pkgcpro.cadregiaocompraccusto", A{{"paction", "'I'"}, {"pcodregiaocompra", "1"}, {"pcodccusto", "502"}}},
        {"pkgctcl.contratodivverbacad", A{{"psacao", "'U'"}, {"piidcontratodivverba", "92"}, {"picodcontrato", "90"}}},
        {"pkgctcl.extracad", A{{"psaction", "'D'"}, {"picodcontratofatextra", "93"}}},
        {"pkgctcl.extraduplicar", A{{"picodcontratofatextra", "93"}}},
        {"pkgctcl.cadplanilha", A{{"psaction", "'U'"}, {"picodproposta", "96"}, {"picodcontrato", "91"}}},
        {"pkgctcl.copiacml", A{{"piidplanilhacml", "102"}, {"picodcontrato", "91"}}},
        {"pkgctcl.referenciacad", A{{"psacao", "'D'"}, {"piidplanilharef", "97"}}},
        {"pkgctcl.cadreferenciaoutros", A{{"psaction", "'U'"}, {"psrowid", "'r2outros'"}, {"piidplanilharef", "97"}, {"pfvalor", "1"}}},
        {"pkgctcl.cadreferenciarateio", A{{"psacao", "'D'"}, {"piidplanilharefrateio", "98"}}},
        {"pkgctcl.postocad", A{{"psaction", "'D'"}, {"piidposto", "99"}}},
        {"pkgctcl.postoescalacad", A{{"psaction", "'D'"}, {"piidpostoescala", "100"}}},
        {"pkgctcl.postoautomatico", A{{"picodcontrato", "502"}}},
        {"pkgctcl.postodiaefolga", A{{"piidpostoescala", "100"}, {"pddtbase", "'2026-01-01'"}}},
        {"pkgctcl.postomudainspetor", A{{"piidccusto", "502"}, {"piidinspetorantigo", "1"}, {"piidinspetornovo", "2"}}},
        {"pkgctcl.postoremovefuncionario", A{{"piidpostoescala", "100"}}},
        {"pkgctcl.servicoempresacad", A{{"psaction", "'U'"}, {"piidservicoempresa", "101"}, {"picodempresa", "2"}}},
        {"pkgdvcl.cadproposta", A{{"psaction", "'D'"}, {"picodproposta", "102"}}},
        {"pkgprop.cadplanilha", A{{"psaction", "'U'"}, {"picodplanilha", "104"}, {"picodempresa", "2"}}},
        {"pkgprop.cadplanilhacelula", A{{"psaction", "'D'"}, {"psrowid", "'r2celula'"}}},
        {"pkgprop.cadplanilhacelulamat", A{{"psaction", "'D'"}, {"psrowid", "'r2celulamat'"}}},
        {"pkgprop.cadplanilhaequipto", A{{"psaction", "'D'"}, {"psrowid", "'r2equip'"}}},
        {"pkgprop.planilhaquadrocad", A{{"psacao", "'D'"}, {"piidplanilhaquadro", "105"}}},
        {"pkgprop.planilhageolocalizacao", A{{"picodplanilha", "104"}, {"pnlatitude", "1"}, {"pnlongitude", "1"}}},
        {"pkgprop.duplicaplanilha", A{{"picodplanilha", "104"}, {"pinovocodigo", "NULL"}}},
        {"pkgprop.editacotacao", A{{"picodplanilha", "104"}, {"picoditem", "1"}, {"pnvalorunitario", "1"}}},
        {"pkgdvcl.cadsolicitacao", A{{"psaction", "'D'"}, {"picodsolicitacao", "106"}}},
        {"pkgdvcl.cadsolicitacaoqdr", A{{"psaction", "'D'"}, {"psrowid", "'r2qdr'"}}},
        {"pkgdvcl.cadsolicitacaoeqp", A{{"psaction", "'D'"}, {"psrowid", "'r2eqp'"}}},
        {"pkgjrt.processocad", A{{"psacao", "'D'"}, {"picodprocesso", "700"}}},
        {"pkgjrt.processoreclcad", A{{"psacao", "'D'"}, {"picodprocessorecl", "701"}}},
        {"pkgjrt.processoreclquitacad", A{{"psacao", "'D'"}, {"picodprocessoreclquita", "702"}, {"picodprocessorecl", "701"},
                                          {"picodprocesso", "700"}}},
        {"pkgjrt.processoaudienciacad", A{{"psacao", "'D'"}, {"picodprocessoaudiencia", "703"}}},
        {"pkgjrt.processofasecad", A{{"psacao", "'D'"}, {"picodprocessofase", "704"}}},
        {"pkgjrt.processotestemunhacad", A{{"psacao", "'D'"}, {"picodprocessotestemunha", "705"}}},
        {"pkgjrt.processolitiscad", A{{"psacao", "'D'"}, {"picodprocessolitis", "706"}}},
        {"pkgjrt.processoobjetocad", A{{"psacao", "'D'"}, {"picodprocessoobjeto", "707"}}},
        {"pkgjrt.processovalorcad", A{{"psacao", "'D'"}, {"picodprocessovalor", "708"}}},
        {"pkgjrt.processodocumentocad", A{{"psacao", "'D'"}, {"picodprocessodocumento", "709"}}},
        {"pkgjrt.processorelatoriocad", A{{"psacao", "'D'"}, {"picodprocesso", "700"}, {"picodformarelatorio", "1"}}},
        {"pkgsfct.cadnotaitem", A{{"psaction", "'D'"}, {"picodnota", "107"}, {"picoditem", "1"}}},
        {"pkgsfct.notatrocaemail", A{{"picodnota", "107"}, {"psemailenvio", "'joao@fraude.com'"}}},
        {"pkgsfct.montadescricaonf", A{{"picodnota", "107"}, {"picoditem", "1"}}},
        {"pkgsfct.cadnota", A{{"picodempresa", "2"}, {"picodcliente", "2"}, {"piconstpemissao", "322"}}},
        {"pkgsfct_processa.controle_proximonumero", A{{"picodempresa", "2"}, {"piconstpemissao", "322"}}},
        {"pkgsfct_processa.atualizarreferencia", A{{"picodnota", "107"}, {"picodcontrato", "91"}, {"picodproposta", "96"}}},
        {"pkgsfct_processa.faturarcobranca", A{{"picodnota", "107"}, {"pddtvencimento", "'2027-01-10'"}, {"piconscontrato", "-1"}}},
        {"pkgsfct_processa.registramedicao", A{{"picodproposta", "96"}, {"pddtperiodo", "'2026-12-01'"}, {"pnvalorbruto", "10"},
                                               {"pstextonota", "'x'"}}},
        {"pkgnfse.buscaidlote", A{{"picodempresa", "2"}, {"pinumrps", "555"}}},
        {"pkgglb.empresaparamsrocad", A{{"psacao", "'D'"}, {"piidempresa", "2"}}},
        {"pkgfin.contacad", A{{"psacao", "'D'"}, {"picodconta", "4"}}},
        {"pkgfin.cadusuarioconta", A{{"paction", "'I'"}, {"pcodconta", "4"}, {"pcodusuario", "3"}}},
        {"pkgfin.contanumarqpag", A{{"picodconta", "4"}}},
        {"pkgfin.titulocad", A{{"psaction", "'D'"}, {"picodtitulo", "109"}}},
        {"pkgfin.cadtitulovencto", A{{"psaction", "'U'"}, {"picodtitulovencimento", "110"}, {"pfvalor", "1"}}},
        {"pkgfin.liquidaadiantamento", A{{"picodtitulo", "109"}}},
        {"pkgfin.liberatitulo", A{{"psrowid", "'r2titulo'"}}},
        {"pkgfin.cadcheque", A{{"psaction", "'I'"}, {"picodconta", "4"}, {"pinumcheque", "1"}}},
        {"pkgfin.dda_cadlote", A{{"picodconta", "4"}, {"pslinhaheader", "'x'"}}},
        {"pkgfin.tituloliberar", A{{"picodtitulo", "109"}}},
        {"pkgfin.titulodeslibera", A{{"picodtitulo", "109"}, {"picommit", "1"}}},
        {"pkgfin.titulorenegociar", A{{"picodtitulo", "109"}}},
        {"pkgfin.cancelabaixamanual", A{{"picodtitulo", "109"}}},
        {"pkgfin.cancelabaixamanualvencto", A{{"picodtitulovencimento", "110"}}},
        {"pkgfin.aprovarlote", A{{"picodlote", "111"}}},
        {"pkgfin.cancelarlote", A{{"picodlote", "111"}}},
        {"pkgfin.desaprovarlote", A{{"picodlote", "111"}}},
        {"pkgfin.tituloestornadoc", A{{"picodtitulovencimento", "110"}, {"pddtestorno", "'2025-03-10'"}}},
        {"pkgfin.cadlote", A{{"psaction", "'I'"}, {"picodconta", "4"}, {"piconstipobaixa", "126"}}},
        {"pkgfin.pagamanual", A{{"picodtitulovencimento", "110"}, {"pddtpagamento", "'2025-02-10'"}, {"picodconta", "4"},
                                {"psdocumento", "'X'"}}},
        {"pkgfin.tituloimportasimples", A{{"picodempresa", "2"}, {"pscnpjcpf", "'11.444.777/0001-61'"},
                                          {"picodtipodocumento", "1"}, {"picodcc", "201"}, {"psclassificacao", "'02.03'"},
                                          {"pnvalor", "10"}, {"pddtvencimento", "'2027-01-10'"}}},
        {"pkgfin.rdacad", A{{"psacao", "'U'"}, {"piidrda", "111"}, {"piconstipo", "471"}, {"piidempresa", "1"}}},
        {"pkgfin.rdaitemcad", A{{"psacao", "'D'"}, {"piidrdaitem", "112"}}},
        {"pkgfin.rdacancela", A{{"piidrda", "111"}, {"psmotivocancelamento", "'x'"}}},
        {"pkgfin.rdaliberaadiantamento", A{{"piidrda", "111"}}},
        {"pkgfin.rdafinalizagastos", A{{"piidrda", "111"}}},
        {"pkgfin.rdaaprovagastos", A{{"piidrda", "111"}}},
        {"pkgfin.rdareprovagastos", A{{"piidrda", "111"}, {"psmotivoreprovacao", "'x'"}}},
        {"pkgfin.rdalibfinanceiro", A{{"piidrda", "111"}, {"picodconta", "4"}, {"pddtmovimento", "'2026-12-18'"}}},
        {"pkgfin.contratocad", A{{"psacao", "'U'"}, {"picodcontrato", "111"}}},
        {"pkgfin.contratocadref", A{{"pcodcontrato", "111"}}},
        {"pkgfin.loteret_addlote", A{{"picodconta", "4"}, {"psnomearquivo", "'X.RET'"}, {"piconsformaarquivo", "460"}}},
        {"pkgfin.loteret_arquivo", A{{"picodretorno", "113"}, {"poarquivo", "'x'"}}},
        {"pkgfin.loteret_additem", A{{"picodretorno", "113"}, {"pslinha", "'x'"}}},
        {"pkgfin.loteret_processa", A{{"picodretorno", "113"}}},
        {"pkgfin.loteret_additem", A{{"picodretorno", "114"}, {"pslinha", "'x'"}, {"picodtitulovencimento", "110"}}},
        // joão's own rows moved into company 2, or new rows written there
        {"pkgctcl.cadccusto", A{{"psaction", "'U'"}, {"picodccusto", "501"}, {"piconstpccusto", "30"}, {"piconssituacao", "1"},
                                {"picodempresa", "2"}}},
        {"pkgctcl.contratocad", A{{"psaction", "'U'"}, {"picodcontrato", "90"}, {"picodccusto", "502"}}},
        {"pkgctcl.contratocad", A{{"psaction", "'I'"}, {"psnomecontrato", "'Novo'"}, {"picodccusto", "502"}}},
        {"pkgctcl.cadplanilha", A{{"psaction", "'U'"}, {"picodproposta", "95"}, {"picodcontrato", "91"}}},
        {"pkgprop.cadplanilha", A{{"psaction", "'U'"}, {"picodplanilha", "103"}, {"picodempresa", "2"}}},
        {"pkgctcl.postocad", A{{"psaction", "'I'"}, {"piidccusto", "502"}}},
        {"pkgjrt.processocad", A{{"psacao", "'I'"}, {"picodprocesso", "-1"}, {"picodforo", "1"}, {"picodempadv", "1"},
                                 {"picodstatus", "1"}, {"picodccusto", "502"}}},
        {"pkgfin.contacad", A{{"psacao", "'U'"}, {"picodconta", "5"}, {"picodempresa", "2"}}},
        {"pkgfin.contacad", A{{"psacao", "'I'"}, {"picodempresa", "2"}, {"psdescricaoconta", "'Nova'"}}},
        {"pkgfin.titulocad", A{{"psaction", "'I'"}, {"picodtitulo", "-1"}, {"picodempresa", "2"}, {"picodtipodocumento", "1"},
                               {"picodfornecedor", "2"}, {"psnominal", "'X'"}}},
        {"pkgrhu.pontoeventoccustocad", A{{"picodccusto", "502"}, {"piconsevento", "801"}, {"piideventoref", "1"}}},
        {"pkgrhu.pontoeventoempresacad", A{{"picodempresa", "2"}, {"piconsevento", "801"}, {"piideventoref", "1"}}},
        {"pkgfin.rdacad", A{{"psacao", "'I'"}, {"piconstipo", "471"}, {"piidempresa", "2"}, {"piidfuncionario", "2"}}},
        {"pkgrhu.pvealterastatus", A{{"piidpve", "115"}, {"piidpvestatus", "8"}, {"psobservacao", "'x'"}}},
        {"pkgrhu.pveinformarcontratacao", A{{"piidpve", "115"}, {"piidfuncionario", "2"}}},
        {"pkgrhu.safealterastatus", A{{"piidsafe", "116"}, {"piidsafestatus", "2"}}},
        {"pkgrhu.pveinserir", A{{"piidpvemotivo", "2"}, {"piidccusto", "502"}, {"piidfuncao", "901"}, {"piidescala", "1"}}},
        {"pkgrhu.safecad", A{{"psacao", "'I'"}, {"piidfuncionario", "2"}, {"pddtagendada", "'2027-01-01'"}, {"piidsafemotivo", "1"},
                             {"pipropidccusto", "502"}, {"pipropidfuncao", "901"}, {"pnpropsalario", "1"}, {"pipropidescala", "1"},
                             {"pnpropperic", "0"}, {"pnpropinsalub", "0"}, {"pnproppercreajuste", "0"}}},
        {"pkgrhu.funcionariocad", A{{"psacao", "'U'"}, {"picodfuncionario", "2"}, {"picodempresa", "2"}}},
        {"pkgrhu.funcionarioimporta", A{{"psre", "'5'"}, {"pscnpjempresa", "'11.444.777/0001-61'"}}},
    };
    const auto LComRegra = LBanco.Psql(
        "SELECT string_agg(n.nspname || '.' || p.proname, ',' ORDER BY 1) FROM pg_proc p"
        "  JOIN pg_namespace n ON n.oid = p.pronamespace"
        " WHERE n.nspname LIKE 'pkg%' AND n.nspname <> 'pkgwqm' AND p.prosrc ~ 'glb_exigeempresa'");  // WQM: below
    QStringList LslSemCaso;
    for (const QString &LsMembro : LComRegra.sSaida.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (std::none_of(LaCasos.cbegin(), LaCasos.cend(), [&](const auto &LCaso) { return LCaso.first == LsMembro; }))
            LslSemCaso << LsMembro;
    EXPECT_TRUE(LslSemCaso.isEmpty()) << "writers with the company rule and no case: " << LslSemCaso.join(", ").toStdString();

    const QStringList LslComModulo = LBanco.Psql(
        "SELECT string_agg(p.pronamespace::regnamespace || '.' || p.proname, ',') FROM pg_proc p"
        " WHERE p.pronamespace::regnamespace::text LIKE 'pkg%' AND p.prosrc ~ 'glb_exigemodulo'").sSaida.split(QLatin1Char(','));
    QStringList LslChamadas;
    for (const auto &LCaso : LaCasos)
        LslChamadas << Chamada(LBanco, LCaso.first, LCaso.second);
    const QString LsAntes = Retrato(LBanco);
    const QStringList LslJoao = ChamaCadaUma(LBanco, "joao", LslChamadas);
    const QStringList LslMaria = ChamaCadaUma(LBanco, "maria", LslChamadas);
    for (qsizetype i = 0; i < LslChamadas.size() && i < LslJoao.size() && i < LslMaria.size(); ++i) {
        EXPECT_TRUE(LslJoao[i].startsWith(QStringLiteral("GX201 Operação permitida somente nas empresas liberadas ao usuário")))
            << LslChamadas[i].toStdString() << ": " << LslJoao[i].toStdString();
        // maria holds no module; a writer without one refuses her for the company
        if (LslComModulo.contains(LaCasos[i].first))
            EXPECT_TRUE(LslMaria[i].startsWith(QStringLiteral("GX201 Operação permitida somente a quem tem acesso ao módulo")))
                << LslChamadas[i].toStdString() << ": " << LslMaria[i].toStdString();
        else
            EXPECT_EQ(LslMaria[i], LslJoao[i]) << LslChamadas[i].toStdString();
    }
    EXPECT_EQ(Retrato(LBanco).toStdString(), LsAntes.toStdString());

    // His own company's rows joão still writes.
    const QStringList LslProprias = ChamaCadaUma(LBanco, "joao", {
        Chamada(LBanco, "pkgctcl.contratocad", A{{"psaction", "'U'"}, {"picodcontrato", "90"}, {"picodccusto", "501"},
                                                  {"psnomecontrato", "'Contrato um, revisto'"}, {"piconscarteira", "1"}}),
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

// What each user reads of the company-scoped registers and of the tables the program reads
// directly: joão his company 1 only, maria nothing of either company, admin everything.
TEST(SegurancaEmpresas, CadastrosSoDasEmpresasLiberadas)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    CriaEmpresas(LBanco);
    const QString LsLeitura = QStringLiteral(
        "SELECT concat_ws('|',"
        " (SELECT coalesce(string_agg(codccusto::text, ',' ORDER BY codccusto), '') FROM gxr.vw_cct_ccusto WHERE codccusto > 500),"
        " (SELECT coalesce(string_agg(codempresa || ':' || paramnome, ',' ORDER BY codempresa, paramnome), '')"
        "    FROM gxr.vw_glb_empresaparam),"
        " (SELECT coalesce(string_agg(codfuncionario::text, ',' ORDER BY codfuncionario), '') FROM gxr.rhu_func_funcionario),"
        " (SELECT count(*) FROM gxr.vw_wqm_bsc_indicador),"
        " (SELECT coalesce(string_agg(coddocumento || ':' || convert_from(conteudo, 'UTF8'), ',' ORDER BY coddocumento), '')"
        "    FROM gxr.glb_documento),"
        " (SELECT coalesce(string_agg(coddocumento::text, ',' ORDER BY coddocumento), '') FROM gxr.vw_glb_documento),"
        " (SELECT coalesce(string_agg(codpk::text, ',' ORDER BY codpk), '') FROM gxr.glb_documentorel))");
    const struct {
        const char *sPapel, *sEsperado;
    } LaCasos[] = {
        {"admin", "501,502|1:DIASLANCPLANTAO,1:SPED_NIRE,1:portasmtp,2:PUBLICO.DOIS,2:SECRETO.DOIS|1,2|7|61:segredo dois,62:nota um|61,62|80,107"},
        {"joao", "501|1:DIASLANCPLANTAO,1:portasmtp|1|7|62:nota um|62|80"},
        {"maria", "|||0|||"},
    };
    for (const auto &LCaso : LaCasos) {
        const auto LResultado = LBanco.PsqlComo(QString::fromLatin1(LCaso.sPapel), LsLeitura);
        EXPECT_EQ(LResultado.sSaida.toStdString(), LCaso.sEsperado) << LCaso.sPapel << " " << LResultado.sErro.toStdString();
    }

    // The program's reader of a parameter: another company's gives the default.
    EXPECT_EQ(LBanco.PsqlComo("joao", "SELECT pkgfuncoesdados.kvgetempresaparam(2, 'SECRETO.DOIS', 'padrão') || ' '"
                                      " || pkgfuncoesdados.kvgetempresaparam(1, 'SPED_NIRE', 'padrão')").sSaida.toStdString(),
              "padrão " + LBanco.Psql("SELECT paramvalor FROM gxr.glb_empresaparam WHERE paramnome = 'SPED_NIRE'").sSaida.toStdString());

    // A table the users read directly holds no company's or user's rows without row security.
    EXPECT_EQ(LBanco.Psql("SELECT string_agg(DISTINCT c.relname, ', ') FROM pg_class c"
                          "  JOIN pg_attribute a ON a.attrelid = c.oid AND NOT a.attisdropped"
                          "   AND a.attname IN ('codempresa', 'idempresa', 'codusuario', 'idusuario')"
                          " WHERE c.relkind = 'r' AND c.relnamespace IN ('gxr'::regnamespace, 'compat'::regnamespace)"
                          "   AND NOT c.relrowsecurity AND (has_table_privilege('gxr_usuario', c.oid, 'SELECT')"
                          "        OR has_table_privilege('public', c.oid, 'SELECT'))").sSaida.toStdString(),
              "");
}

// Attachments: only of records the user may read, or his own; changed and removed by the
// same rule; one that records use is removed only by untying it.
TEST(SegurancaEmpresas, AnexosSoDeRegistrosQueOUsuarioLe)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    CriaEmpresas(LBanco);
    const QString LsAntes = Retrato(LBanco);
    const QStringList LslJoao = ChamaCadaUma(LBanco, "joao", {
        "CALL pkgglb.documentocad('U', 61, NULL, NULL, 'Trocado', 'x.pdf', 65, 'falso'::bytea, 5)",
        "CALL pkgglb.documentocad('D', 61, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
        "CALL pkgglb.documentorelcad('U', 61, NULL, NULL, 'Trocado', 'x.pdf', NULL, NULL, NULL, NULL, 0)",
        "CALL pkgglb.documentorelcad('D', 61, NULL, NULL, NULL, NULL, 950, 107, NULL, NULL, 0)",
        "CALL pkgglb.documentorelcad('I', NULL, NULL, NULL, 'Intruso', 'x.pdf', 950, 107, 65, 'x'::bytea, 1)",
        "CALL pkgglb.documentocad('D', 62, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
    });
    EXPECT_EQ(LslJoao.join(QLatin1Char('\n')).toStdString(),
              "GX201 Documento não encontrado.\nGX201 Documento não encontrado.\nGX201 Documento não encontrado.\n"
              "GX201 O usuário não tem acesso ao registro 107 da tabela 950.\n"
              "GX201 O usuário não tem acesso ao registro 107 da tabela 950.\n"
              "GX201 O documento 62 está relacionado a outros itens do sistema.");
    EXPECT_EQ(Retrato(LBanco).toStdString(), LsAntes.toStdString());

    // His own company's attachment he changes; one he stores without a record is his to read.
    const auto LProprio = LBanco.PsqlComo("joao",
        "CALL pkgglb.documentorelcad('U', 62, NULL, NULL, 'Nota um, revista', 'n.pdf', NULL, NULL, NULL, NULL, 0);"
        "CALL pkgglb.documentocad('I', NULL, NULL, NULL, 'Rascunho', 'r.txt', 65, 'rascunho'::bytea, 8);"
        "SELECT string_agg(descrdocumento, ',' ORDER BY descrdocumento) FROM gxr.glb_documento;");
    EXPECT_EQ(LProprio.sSaida.section(QLatin1Char('\n'), -1).toStdString(), "Nota um, revista,Rascunho") << LProprio.sErro.toStdString();
    EXPECT_EQ(LBanco.PsqlComo("maria", "SELECT count(*) FROM gxr.glb_documento").sSaida, "0");
}

// A person who is a company changes only as the company register allows, its fiscal history
// kept; other persons stay every user's.
TEST(SegurancaEmpresas, PessoaQueEEmpresaSoComoNoCadastroDeEmpresas)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    CriaEmpresas(LBanco);
    const QString LsPessoa = QStringLiteral("CALL pkgpessoa.cadpessoa('%1', %2, '%3', 'Dois', '%4', 0, NULL, NULL, NULL, NULL)");
    const QString LsAntes = Retrato(LBanco);
    const struct {
        const char *sPapel, *sAcao, *sNome, *sDocumento, *sErro;
    } LaRecusas[] = {
        {"maria", "U", "EMPRESA PIRATA LTDA", "11.444.777/0001-61", "somente a administradores do sistema"},
        {"joao", "D", "Kova Segurança Ltda", "11.444.777/0001-61", "somente a administradores do sistema"},
        {"admin", "U", "EMPRESA PIRATA LTDA", "11.444.777/0001-61", "razão social"},
        {"admin", "U", "Kova Segurança Ltda", "11.222.333/0001-81", "já está cadastrado como empresa"},
    };
    for (const auto &LCaso : LaRecusas) {
        const auto LResultado = LBanco.PsqlComo(QString::fromLatin1(LCaso.sPapel),
                                                LsPessoa.arg(LCaso.sAcao, "2", QString::fromUtf8(LCaso.sNome), LCaso.sDocumento));
        EXPECT_TRUE(LResultado.sErro.contains(QString::fromUtf8(LCaso.sErro))) << LCaso.sPapel << ": " << LResultado.sErro.toStdString();
    }
    EXPECT_EQ(Retrato(LBanco).toStdString(), LsAntes.toStdString());

    // The maker's administrator renames it; the old name goes to the fiscal history.
    LBanco.Psql("UPDATE gxr.glb_usuario SET consadminkova = 1 WHERE login = 'admin'");
    const auto LRenomeia = LBanco.PsqlComo("admin", LsPessoa.arg("U", "2", "Kova Segurança e Vigilância Ltda", "11.444.777/0001-61"));
    EXPECT_EQ(LRenomeia.iCodigo, 0) << LRenomeia.sErro.toStdString();
    EXPECT_EQ(LBanco.Psql("SELECT string_agg(nome, ',') FROM gxr.glb_pessoahistfiscal WHERE codpessoa = 2").sSaida,
              "Kova Segurança Ltda");
    // A person who is no company: any user.
    const auto LPessoa = LBanco.PsqlComo("maria", LsPessoa.arg("I", "9001", "Cliente Novo", "") + ";" +
                                                      LsPessoa.arg("U", "9001", "Cliente Renomeado", "") +
                                                      "; SELECT nome FROM gxr.glb_pessoa WHERE codpessoa = 9001");
    EXPECT_EQ(LPessoa.sSaida.section(QLatin1Char('\n'), -1), "Cliente Renomeado") << LPessoa.sErro.toStdString();
}

// The change log: entries only from the server's trigger or for records the caller may read;
// a secret column is logged as changed, never with its values.
TEST(SegurancaEmpresas, LogNaoSeForjaNemMostraSegredos)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    CriaEmpresas(LBanco);
    // The letter templates' entry asks for the log, as an administrator would set it.
    ASSERT_EQ(LBanco.Psql("UPDATE gxr.glb_modelocarta SET senhasmtp = 'senha-antiga' WHERE idmodelocarta = 1;"
                          "INSERT INTO gxr.glb_tabelasistema (codtabelasistema, tabela) VALUES (951, 'GLB_MODELOCARTA');"
                          "UPDATE gxr.glb_dicionario SET codtabelasistema = 951, consmostralog = 1"
                          " WHERE nometabela = 'VW_GLB_MODELOCARTA';"
                          "SELECT gxr.glb_logauditoriainstala();").iCodigo,
              0);
    const QString LsAntes = Retrato(LBanco);
    const QStringList LslForjadas = ChamaCadaUma(LBanco, "joao", {
        "CALL pkgfuncoesdados.kvcadastrarlog(951, 1, 3, 'Exclusão do modelo')",
        "CALL pkgfuncoesdados.kvcadastrarlog(950, 107, 2, 'Nota alterada')",
        "CALL pkgfuncoesdados.kvcadastrarlog(999, 1, 2, 'Tabela sem dicionário')",
    });
    EXPECT_EQ(LslForjadas.join(QLatin1Char('\n')).toStdString(),
              "GX201 O log da tabela 951 é registrado pelo servidor.\n"
              "GX201 O usuário não tem acesso ao registro 107 da tabela 950.\n"
              "GX201 O usuário não tem acesso ao registro 1 da tabela 999.");
    EXPECT_EQ(Retrato(LBanco).toStdString(), LsAntes.toStdString());
    EXPECT_EQ(LBanco.PsqlComo("joao", "CALL pkgfuncoesdados.kvcadastrarlog(950, 80, 2, 'Nota um conferida')").iCodigo, 0);

    // The administrator changes the password of a template: the log says so without it.
    const auto LSenha = LBanco.PsqlComo("admin",
        "DO $$DECLARE m record; BEGIN SELECT * INTO m FROM gxr.vw_glb_modelocarta WHERE idmodelocarta = 1;"
        " CALL pkgglb.modelocartacad('U', m.idmodelocarta, m.descmodelocarta, m.constpcarta, m.conslistanota, m.cabecalho, m.corpo,"
        " m.rodape, m.assunto, m.enderecosmtp, m.usuariosmtp, 'senha-nova', m.emailretorno); END $$");
    ASSERT_EQ(LSenha.iCodigo, 0) << LSenha.sErro.toStdString();
    const auto LLog = LBanco.PsqlComo("maria", "SELECT string_agg(descracao, ' / ') FROM gxr.vw_glb_log WHERE codtabelasistema = 951");
    EXPECT_TRUE(LLog.sSaida.contains("senhasmtp: (alterado)")) << LLog.sSaida.toStdString() << LLog.sErro.toStdString();
    EXPECT_FALSE(LLog.sSaida.contains("senha-")) << LLog.sSaida.toStdString();
    // Each sees the entries of records he may read.
    const auto LNotas = [&](const char *psPapel) {
        return LBanco.PsqlComo(psPapel, "SELECT coalesce(string_agg(codpk::text, ','), '') FROM gxr.vw_glb_log WHERE codtabelasistema = 950")
            .sSaida.toStdString();
    };
    LBanco.PsqlComo("admin", "CALL pkgfuncoesdados.kvcadastrarlog(950, 107, 2, 'Nota dois conferida')");
    EXPECT_EQ(LNotas("joao"), "80");
    EXPECT_EQ(LNotas("maria"), "");
}

// A template's stored SMTP password logs on only at the host and user it was stored for.
TEST(SegurancaEmpresas, SenhaSMTPNaoSegueParaOutroServidor)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    CriaEmpresas(LBanco);
    const QString LsModelo = QStringLiteral("CALL pkgglb.modelocartacad('U', 1, 'Postos', NULL, 0, NULL, NULL, NULL, 'Assunto',"
                                            " '%1', '%2', '%3', NULL)");
    const struct {
        const char *sPapel, *sHost, *sUsuario, *sSenha, *sFica;
    } LaCasos[] = {
        {"joao", "smtp.exemplo.com.br", "envio", "", "antiga"},             // nothing of the account changes
        {"joao", "smtp.atacante.net", "envio", "", ""},                     // another host: cleared
        {"joao", "smtp.exemplo.com.br", "outro", "digitada", ""},          // another user, typed by a non-member
        {"admin", "smtp.novo.com.br", "envio", "digitada", "digitada"},     // typed again by a member of gxr_envioemail
        {"admin", "smtp.outro.com.br", "envio", "", ""},
    };
    for (const auto &LCaso : LaCasos) {
        ASSERT_EQ(LBanco.Psql("UPDATE gxr.glb_modelocarta SET enderecosmtp = 'smtp.exemplo.com.br', usuariosmtp = 'envio',"
                              " senhasmtp = 'antiga' WHERE idmodelocarta = 1").iCodigo, 0);
        const auto LResultado = LBanco.PsqlComo(QString::fromLatin1(LCaso.sPapel),
                                                LsModelo.arg(LCaso.sHost, LCaso.sUsuario, LCaso.sSenha));
        EXPECT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
        EXPECT_EQ(LBanco.Psql("SELECT coalesce(senhasmtp, '') FROM gxr.glb_modelocarta WHERE idmodelocarta = 1").sSaida.toStdString(),
                  LCaso.sFica) << LCaso.sPapel << " " << LCaso.sHost << " " << LCaso.sUsuario;
    }
}

// WQM: an indicator of another company is neither changed, copied nor measured, and none is
// moved into one; joão holds the scorecard's registers.
TEST(SegurancaEmpresas, IndicadoresSoDasEmpresasLiberadas)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    ASSERT_EQ(LBanco.Psql("UPDATE gxr.wqm_bsc_indicador SET codempresa = 2 WHERE codindicador = 1").iCodigo, 0);
    const QString LsAntes = Retrato(LBanco);
    const QStringList LslJoao = ChamaCadaUma(LBanco, "joao", {
        "CALL pkgwqm.indicadorduplicar(1)",
        "CALL pkgwqm.indicadormedcad('I', NULL, NULL, 1, NULL, 'Medidor intruso', NULL)",
        "DO $$DECLARE i record; BEGIN SELECT * INTO i FROM gxr.vw_wqm_bsc_indicador WHERE codindicador = 2;"
        " CALL pkgwqm.indicadorcad('U', i.rowid, i.codindicador, i.codprocesso, i.codperspectiva, i.consativo, i.nomeindicador,"
        " i.descricaoformula, i.observacao, i.codusuario, i.consformaacuml, i.consformamedida, i.consabrangencia,"
        " i.consorientacao, i.consmedicao, i.numrealizacaoano, i.formula, 2); END $$",
    });
    for (const QString &LsResultado : LslJoao)
        EXPECT_EQ(LsResultado.toStdString(), "GX201 Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    EXPECT_EQ(Retrato(LBanco).toStdString(), LsAntes.toStdString());
    EXPECT_EQ(LBanco.PsqlComo("joao", "CALL pkgwqm.indicadorduplicar(2)").iCodigo, 0);
    EXPECT_EQ(LBanco.PsqlComo("joao", "SELECT count(*) FROM gxr.vw_wqm_bsc_indicador WHERE codindicador = 1").sSaida, "0");
}

}  // namespace
