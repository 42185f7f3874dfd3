// The contract writers and views over psql on a fresh demo database, as the demo users:
// joão (company 1, his group OPERAÇÕES holds "Contratos com Clientes" and its actions),
// maria (no grant, no company) and the administrator. Demo: contract 1 "2026/001" of cost
// centre 101 (company 1, customer 3) with two extra services not yet billed.
#include "ImprimeQt.h"
#include "BancoPsqlTeste.h"

#include "kvIndicadoresContrato.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class TContratosServidor : public TBancoPsqlTeste {
protected:
    // A CONTRATOCAD call on key k with the demo contract's values, psTrocas replacing
    // arguments by name ({"picodconta", "5"}).
    static QString Grava(const char *psAcao, const QMap<QString, QString> &paTrocas = {})
    {
        static const std::pair<const char *, const char *> LaArgumentos[] = {
            {"psnumerocontrato", "NULL"}, {"psnomecontrato", "'CONTRATO TESTE'"}, {"picodccusto", "1"},
            {"piconsarredondaqrd", "100"}, {"piconsformafatura", "NULL"}, {"piconstiponota", "322"},
            {"pddtiniciocontrato", "'2026-03-01'"}, {"pddtprevisaotermino", "'2030-12-31'"},
            {"pddtultimarenovacao", "'2026-03-01'"}, {"pddtterminocontrato", "NULL"}, {"psnumcontratocli", "NULL"},
            {"pirh_diafechaponto", "15"}, {"piconscondpagto", "60"}, {"pidiafixo", "10"}, {"pinumparcelas", "1"},
            {"piintervaloparcela", "30"}, {"piconsaliberar", "1"}, {"pidiafaturamento", "1"}, {"piconsformamesref", "30"},
            {"piconscarteira", "1"}, {"piboolimprimeboleto", "1"}, {"piboolimprimegps", "0"}, {"picodconta", "NULL"},
            {"piconsisentoir", "0"}, {"piconsnaodeduz", "0"}, {"piconscalcsocial", "1"}, {"piconsformaiss", "20"},
            {"piconsverificado", "0"}, {"picodusuarioimp", "NULL"}, {"pddhverificacao", "NULL"}, {"psobsimposto", "NULL"},
            {"pnpisoretencaofederal", "10"}, {"piboolcobr_imprimevencto", "1"}, {"piboolmostravalorporitem", "1"}};
        QString LsChamada = QStringLiteral("CALL pkgctcl.contratocad('%1', k").arg(QLatin1String(psAcao));
        for (const auto &[LpNome, LpValor] : LaArgumentos)
            LsChamada += QStringLiteral(", ") + paTrocas.value(QLatin1String(LpNome), QLatin1String(LpValor));
        return LsChamada + QStringLiteral(");");
    }
    // The call on contract piCodigo inside a block (the key in k).
    static QString Bloco(qint64 piCodigo, const QString &psChamada)
    {
        return QStringLiteral("DO $$ DECLARE k numeric := %1; BEGIN %2 END $$").arg(piCodigo).arg(psChamada);
    }
};

// A new contract: numbered by its start year; the collection account required unless the
// payment is received directly.
TEST_F(TContratosServidor, NumeroEContaParaCobranca)
{
    EXPECT_EQ(Como("joao", Bloco(0, Grava("I", {{"piconscarteira", "0"}}))),
              "ERRO Informe a conta para cobrança do contrato 2026/002 (só dispensada com recebimento em carteira).");
    EXPECT_EQ(Como("joao", Bloco(0, Grava("I")) + QStringLiteral("; SELECT numerocontrato || '/' || conssituacao || '/' || "
                                                                 "codempresa FROM gxr.vw_ctcl_contrato WHERE nomecontrato = 'CONTRATO TESTE'")),
              "2026/002/301/1") << "no approved sheet yet: new";
}

// The validation is recorded under the caller's name and the server's clock, and only with
// action 478; a contract already validated keeps who and when.
TEST_F(TContratosServidor, ValidacaoPeloServidor)
{
    const QString LsValida = Grava("U", {{"psnumerocontrato", "'2026/001'"}, {"psnomecontrato", "'PORTARIA ED. AURORA'"},
                                         {"piconsverificado", "1"}, {"picodusuarioimp", "2"},
                                         {"pddhverificacao", "'2000-01-01 10:00'"}});
    const QString LsLido = QStringLiteral("; SELECT v_usuarioimp || '/' || (abs(extract(epoch FROM dhverificacao - localtimestamp)) < 120)"
                                          " FROM gxr.vw_ctcl_contrato WHERE codcontrato = 1");
    Super("DELETE FROM gxr.glb_menuusuario WHERE codmenu = 478 AND codusuario IN (3, 11)");
    EXPECT_EQ(Como("joao", Bloco(1, LsValida)),
              "ERRO Registrar a validação dos dados de impostos exige o acesso \"Registrar Validação\".");
    // His group's grant is enough.
    Super("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (478, 11)");
    EXPECT_EQ(Como("joao", Bloco(1, LsValida) + LsLido), "joao/true");
    // Sent again by someone else: kept as it was.
    Super("SET session_replication_role = replica;"
          "UPDATE gxr.ctcl_contrato SET dhverificacao = '2026-05-05 08:00' WHERE codcontrato = 1");
    EXPECT_EQ(Como("admin", Bloco(1, LsValida) + QStringLiteral("; SELECT v_usuarioimp || ' ' || dhverificacao FROM "
                                                                 "gxr.vw_ctcl_contrato WHERE codcontrato = 1")),
              "joao 2026-05-05 08:00:00");
}

// Closing is refused while a reference or an extra is left to bill, and without action 460;
// reactivation clears the date.
TEST_F(TContratosServidor, EncerramentoEReativacao)
{
    const QString LsEncerra = Grava("U", {{"psnumerocontrato", "'2026/001'"}, {"psnomecontrato", "'PORTARIA ED. AURORA'"},
                                          {"pddtterminocontrato", "'2026-12-31'"}});
    const QString LsPendente = QStringLiteral("ERRO Só é permitido encerrar um contrato quando não houver mais faturamentos "
                                              "pendentes. Interrompa o serviços das planilhas e cancele ou fature os serviços "
                                              "extras antes de encerrar o contrato.");
    // Two extras without invoice; then one; then a reference of a sheet.
    EXPECT_EQ(Como("joao", "SELECT count(*) FROM gxr.vw_ctcl_faturamentopendente WHERE codcontrato = 1"), "2");
    EXPECT_EQ(Como("joao", Bloco(1, LsEncerra)), LsPendente);
    Super("UPDATE gxr.ctcl_contratofatextra SET codnota = 1 WHERE codcontrato = 1 AND coditem = 2");
    EXPECT_EQ(Como("joao", Bloco(1, LsEncerra)), LsPendente) << "one extra left";
    Super("UPDATE gxr.ctcl_contratofatextra SET codnota = 1 WHERE codcontrato = 1");
    Super("INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, conssituacao) VALUES (900, 'PORTARIA', 1, 141);"
          "INSERT INTO gxr.ctcl_planilharef (idplanilharef, codproposta, dtperiodo, valorbruto, periodo)"
          " VALUES (900, 900, '2026-06-01', 5000, '06/2026')");
    EXPECT_EQ(Como("joao", "SELECT nomeplanilha || ' ' || periodo || ' ' || valorbruto FROM gxr.vw_ctcl_faturamentopendente"
                           " WHERE codcontrato = 1"),
              "PORTARIA 06/2026 5000");
    EXPECT_EQ(Como("joao", Bloco(1, LsEncerra)), LsPendente) << "one reference left";
    Super("INSERT INTO gxr.sfct_nota (codempresa, codcontrato, codproposta, dtref) VALUES (1, 1, 900, '2026-06-01')");
    // Without 460 refused; with it written, closed.
    Super("DELETE FROM gxr.glb_menuusuario WHERE codmenu = 460 AND codusuario IN (3, 11)");
    EXPECT_EQ(Como("joao", Bloco(1, LsEncerra)), "ERRO Encerrar um contrato exige o acesso \"Encerrar Contrato\".");
    Super("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (460, 11)");
    EXPECT_EQ(Como("joao", Bloco(1, LsEncerra) + QStringLiteral("; SELECT conssituacao || ' ' || to_char(dtterminocontrato, 'YYYY-MM-DD')"
                                                                " FROM gxr.vw_ctcl_contrato WHERE codcontrato = 1")),
              "302 2026-12-31");
    EXPECT_EQ(Como("joao", "CALL pkgctcl.contratoreativar(1); SELECT conssituacao FROM gxr.vw_ctcl_contrato WHERE codcontrato = 1"),
              "300") << "an approved sheet, far from its end";
    EXPECT_EQ(Como("joao", "CALL pkgctcl.contratoreativar(1)"), "ERRO O contrato 2026/001 não está encerrado.");
}

// The situation by the one rule, for each kind of contract.
TEST_F(TContratosServidor, SituacaoPelaRegra)
{
    EXPECT_EQ(Super("SELECT string_agg(gxr.ctcl_situacaocontrato(t, p, a)::text, ',') FROM (VALUES"
                    " ('2026-01-01'::timestamp, NULL::timestamp, true), (NULL, localtimestamp - interval '1 day', true),"
                    " (NULL, localtimestamp + interval '20 days', true), (NULL, localtimestamp + interval '90 days', false),"
                    " (NULL, localtimestamp + interval '90 days', true), (NULL, NULL, true)) v(t, p, a)"),
              "302,304,303,301,300,300");
}

// "Adicionar filiais": one share per customer of the cost centre customer's CNPJ root, equal
// to four decimals and summing to 100, replacing the division.
TEST_F(TContratosServidor, FiliaisEmPartesIguais)
{
    const QString LsRaiz = Super("SELECT left(documento, 10) FROM gxr.glb_pessoa WHERE codpessoa = 3");
    Super(QStringLiteral("INSERT INTO gxr.glb_pessoa (codpessoa, nome, documento) VALUES (801, 'FILIAL A', '%1/0002-00'),"
                         " (802, 'FILIAL B', '%1/0003-00'), (803, 'OUTRA', '11.111.111/0001-00');"
                         "INSERT INTO gxr.glb_cliente (codcliente, conssituacao) VALUES (801, 131), (802, 131), (803, 131);"
                         "INSERT INTO gxr.ctcl_contratodivverba (codcontrato, codcliente, percdivisao) VALUES (1, 803, 100)")
              .arg(LsRaiz));
    EXPECT_EQ(Como("joao", "CALL pkgctcl.contratodivverbafiliais(1);"
                           " SELECT string_agg(codcliente || ':' || percdivisao, ' ' ORDER BY cnpjcliente) || ' = ' || sum(percdivisao)"
                           " FROM gxr.vw_ctcl_contratodivverba WHERE codcontrato = 1"),
              "3:33.3334 801:33.3333 802:33.3333 = 100.0000");
}

// maria holds nothing; with the module and only company 2 she still sees no contract of
// company 1 and writes none.
TEST_F(TContratosServidor, DireitosNoServidor)
{
    const QString LsAntes = Super("SELECT md5(string_agg(c::text, '|' ORDER BY codcontrato)) FROM gxr.ctcl_contrato c");
    const QString LsModulo = QStringLiteral("ERRO Operação permitida somente a quem tem acesso ao módulo \"Contratos com Clientes\".");
    const QString LsEmpresa1 = QStringLiteral("ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 1).");
    const QStringList LaChamadas = {Bloco(0, Grava("I")), Bloco(1, Grava("U", {{"psnumerocontrato", "'X'"}})),
                                    Bloco(1, Grava("D")), QStringLiteral("CALL pkgctcl.contratoreativar(1)"),
                                    QStringLiteral("CALL pkgctcl.contratodivverbafiliais(1)"),
                                    QStringLiteral("DO $$ DECLARE k numeric; BEGIN CALL pkgctcl.contratodivverbacad('I', k, 1, 3, 100);"
                                                   " END $$")};
    for (const QString &LsChamada : LaChamadas)
        EXPECT_EQ(Como("maria", LsChamada), LsModulo) << LsChamada.toStdString();
    EXPECT_EQ(Como("maria", "SELECT count(*) FROM gxr.vw_ctcl_contrato"), "0");
    Super("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (396, 2);"
          "INSERT INTO gxr.glb_relusuarioempresa (codusuario, codempresa) VALUES (2, 2)");
    EXPECT_EQ(Como("maria", "SELECT count(*) FROM gxr.vw_ctcl_contrato"), "0");
    EXPECT_EQ(Como("maria", "SELECT count(*) FROM gxr.vw_ctcl_faturamentopendente"), "0");
    for (const QString &LsChamada : LaChamadas)
        EXPECT_EQ(Como("maria", LsChamada), LsEmpresa1) << LsChamada.toStdString();
    EXPECT_EQ(Super("SELECT md5(string_agg(c::text, '|' ORDER BY codcontrato)) FROM gxr.ctcl_contrato c"), LsAntes);
}

// The indicator columns as the list reads them: per title, the sum over the cells each
// approved sheet's model names for it; titles with quotes, blanks and 70-byte twins bound,
// each in a column of its own; a contract with only sheets in preparation reads null.
TEST_F(TContratosServidor, IndicadoresPorTitulo)
{
    const QString LsLongo = QString(68, QLatin1Char('x'));
    const QStringList LaTitulos = {QStringLiteral("Valor d'água"), QStringLiteral("Área \"útil\""), QStringLiteral("a b"),
                                   LsLongo + QStringLiteral("01"), LsLongo + QStringLiteral("02")};
    auto Literal = [](QString psTexto) { return QLatin1Char('\'') + psTexto.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); };
    // Two models naming different cells for each title; contract 1: an approved sheet of
    // each model and one in preparation; contract 2: only one in preparation.
    QString LsCarga = QStringLiteral(
        "INSERT INTO gxr.ctcl_contrato (codcontrato, numerocontrato, nomecontrato, codccusto, conscarteira)"
        " VALUES (2, '2026/090', 'SO EM PREPARO', 2, 1);"
        "INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codmodelo, constpformula) VALUES"
        " (901, 1, 9001, 46), (902, 1, 9002, 46), (903, 1, 9001, 46), (904, 1, 9001, 46);"
        "INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, codmodelo, codplanilha, conssituacao) VALUES"
        " (901, 'A', 1, 9001, 901, 141), (902, 'B', 1, 9002, 902, 141), (903, 'C', 1, 9001, 903, 140),"
        " (904, 'D', 2, 9001, 904, 140);");
    for (int i = 0; i < LaTitulos.size(); ++i) {
        const int LiCelulaA = 9100 + i, LiCelulaB = 9200 + i;
        LsCarga += QStringLiteral("INSERT INTO gxr.prop_modeloindic (idmodelo, titulo, idcelula) VALUES (9001, %1, %2), (9002, %1, %3);")
                       .arg(Literal(LaTitulos[i])).arg(LiCelulaA).arg(LiCelulaB);
        // Each sheet holds both cells; only the model's counts.
        for (int LiPlanilha : {901, 902, 903, 904})
            LsCarga += QStringLiteral("INSERT INTO gxr.prop_planilhacelula (codplanilha, codcelula, valorcalc) VALUES (%1, %2, %3), (%1, %4, %5);")
                           .arg(LiPlanilha).arg(LiCelulaA).arg((i + 1) * 10 + LiPlanilha % 10).arg(LiCelulaB)
                           .arg((i + 1) * 1000 + LiPlanilha % 10);
    }
    Super(LsCarga);
    const auto LaColunas = kvIndicadoresContrato::Colunas(LaTitulos);
    ASSERT_EQ(LaColunas.size(), 5);
    const QString LsCampos = kvIndicadoresContrato::CamposExtras(LaColunas);
    QString LsJuncoes = kvIndicadoresContrato::Juncoes(LaColunas, QStringLiteral("c.CodContrato"));
    QStringList LaArgumentos;
    for (int i = 0; i < LaColunas.size(); ++i) {
        LsJuncoes.replace(QLatin1Char(':') + LaColunas[i].sVariavel, QLatin1Char('$') + QString::number(i + 1));
        LaArgumentos << Literal(LaTitulos[i]);
    }
    QStringList LaSaida;
    for (const auto &LColuna : LaColunas)
        LaSaida << QStringLiteral("coalesce(%1::text, 'null')").arg(kvIndicadoresContrato::Identificador(LColuna.sCampo));
    const QString LsResultado = Como(
        "joao", QStringLiteral("PREPARE q(text, text, text, text, text) AS SELECT s.codcontrato, %3 FROM (SELECT c.codcontrato %1"
                               " FROM gxr.vw_ctcl_contrato c %4) s ORDER BY 1; EXECUTE q(%2)")
                    .arg(LsCampos, LaArgumentos.join(QLatin1Char(',')), LaSaida.join(QLatin1Char(',')), LsJuncoes));
    // Sheet 901 (model 9001, cell A: (i+1)*10+1) + sheet 902 (model 9002, cell B: (i+1)*1000+2).
    EXPECT_EQ(LsResultado.simplified(), "1|1013|2023|3033|4043|5053 2|null|null|null|null|null");
    // The columns' names: each title as it stands, the twins cut with their number.
    EXPECT_EQ(LaColunas[0].sCampo, QStringLiteral("Valor d'água"));
    EXPECT_EQ(LaColunas[1].sCampo, QStringLiteral("Área \"útil\""));
    EXPECT_EQ(LaColunas[3].sCampo, QString(61, QLatin1Char('x')) + QStringLiteral("~4"));
    EXPECT_EQ(LaColunas[4].sCampo, QString(61, QLatin1Char('x')) + QStringLiteral("~5"));
}

}  // namespace
