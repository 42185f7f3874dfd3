// A function without arguments, OUT-only arguments, and the human-resources package: the
// minimum wage by year, the administrators' registers, and the members not built yet.
#include "BancoPacotes.h"

#include "Pkgrhu.h"
#include "Pkgteste.h"

#include <functional>
#include <vector>

namespace {

using TPacoteRhu = TBancoPacotes;

TEST_F(TPacoteRhu, SaidaSoChegaNulaEVoltaComOQueOServidorDeu)
{
    TPkgteste LPacote(&Sessao());
    EXPECT_EQ(LPacote.Resposta(), QVariant(42));

    const struct {
        QVariant vValor;
        QVariant vDobro;
        const char *sVisto;
    } LaCasos[] = {{5, 10, "nulo/5"}, {QVariant(), QVariant(), "nulo/nulo"}, {QString(""), QVariant(), "nulo/nulo"},
                   {QString("2.5"), 5, "nulo/2.5"}};
    for (const auto &LCaso : LaCasos) {
        QVariant LvDobro = 99, LvVisto = "sobra de antes";   // stale values of the caller
        LPacote.Dobra(LCaso.vValor, LvDobro, LvVisto);
        EXPECT_EQ(LvVisto.toString(), LCaso.sVisto) << LCaso.vValor.toString().toStdString();
        EXPECT_EQ(LvDobro.isNull(), LCaso.vDobro.isNull());
        if (!LCaso.vDobro.isNull())
            EXPECT_EQ(LvDobro.toDouble(), LCaso.vDobro.toDouble());
    }
}

TEST_F(TPacoteRhu, SalarioMinimoDoAnoEAtual)
{
    TPkgrhu LPacote(&Sessao());
    EXPECT_EQ(LPacote.Salariominimoatual().toDouble(), 1412.0);
    EXPECT_EQ(LPacote.Salariominimo(2023).toDouble(), 1320.0);
    QString LsTexto;
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Salariominimo(2022); }, &LsTexto), 20201);
    EXPECT_EQ(LsTexto, "Salário mínimo de 2022 não cadastrado.");

    // A raise decreed in December is the year's: in force at its end.
    QVariant LvRowId;
    LPacote.Salariominimocad("I", LvRowId, QDateTime(QDate(2025, 12, 31), QTime()), 1518, "Decreto 12.342/2024", "");
    ASSERT_FALSE(LvRowId.toString().isEmpty());
    EXPECT_EQ(LPacote.Salariominimo(2025).toDouble(), 1518.0);
    EXPECT_EQ(LPacote.Salariominimo(2024).toDouble(), 1412.0);
    EXPECT_EQ(Valor("SELECT coalesce(dtdou::text, 'nulo') FROM rhu_salariominimo WHERE rowid = '" + LvRowId.toString() + "'"),
              "nulo");
}

TEST_F(TPacoteRhu, RegistrosSoDeAdministradoresEMembrosPorFazerRecusam)
{
    TPkgrhu LPacote(&Sessao());
    QVariant LvCid = -1, LvEvento = -1, LvTipo = -1;
    LPacote.Atestadocidcad("I", LvCid, "J06", "Infecção aguda das vias aéreas superiores");
    LPacote.Eventocad("I", LvEvento, "Adicional noturno", 1, "0025");
    LPacote.Sindicatotipoeventocad("I", LvTipo, "Vale-refeição por dia", "VALE_REFEICAO");
    EXPECT_GT(LvCid.toInt(), 0);
    EXPECT_EQ(Valor("SELECT cid || '/' || desccid FROM rhu_atestadocid WHERE idatestadocid = " + LvCid.toString()),
              "J06/Infecção aguda das vias aéreas superiores");
    EXPECT_EQ(Valor("SELECT nomeevento || '/' || codeventoexterno FROM rhu_evento WHERE codevento = " + LvEvento.toString()),
              "Adicional noturno/0025");
    EXPECT_EQ(Valor("SELECT descrevento FROM rhu_sindicatotipoevento WHERE codtipoevento = " + LvTipo.toString()),
              "Vale-refeição por dia");

    QString LsTexto;
    QVariant LvAtestado = -1;
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Atestadocad("I", LvAtestado, 1, QDate(2025, 3, 3), 1, QDate(2025, 3, 3),
                                                      QDate(2025, 3, 4), "", "", "", QVariant(), 0, 0, 0, 25, ""); },
                           &LsTexto), 20201);
    EXPECT_EQ(LsTexto, "PKGRHU.ATESTADOCAD: não implementado");
    EXPECT_EQ(LvAtestado, QVariant(-1));

    // The same user without the administrator flag: every register refused, nothing written.
    ASSERT_EQ(FpBanco->Psql("UPDATE gxr.glb_usuario SET consadminsistema = 0, consadminkova = 0 WHERE codusuario = 50")
                  .iCodigo, 0);
    const std::vector<std::function<void()>> LaChamadas = {
        [&] { QVariant LvId = -1; LPacote.Treinacursocad("I", LvId, "Reciclagem de vigilantes", 1, 1); },
        [&] { LPacote.Eventocad("D", LvEvento, "", QVariant(), ""); },
        [&] { LPacote.Sindicatotipoeventocad("U", LvTipo, "Outro", "OUTRO"); },
        [&] { QVariant LvRowId; LPacote.Salariominimocad("I", LvRowId, QDate(2026, 1, 1), 1600, "", QVariant()); },
    };
    for (size_t LiI = 0; LiI < LaChamadas.size(); ++LiI) {
        EXPECT_EQ(CodigoDoErro(LaChamadas[LiI], &LsTexto), 20201) << LiI;
        EXPECT_EQ(LsTexto, "Operação permitida somente a administradores do sistema.") << LiI;
    }
    EXPECT_EQ(Valor("SELECT count(*)::text FROM rhu_treinacurso"), "0");
    EXPECT_EQ(Valor("SELECT count(*)::text FROM rhu_salariominimo WHERE dtvigor = '2026-01-01'"), "0");
    EXPECT_EQ(Valor("SELECT descrevento FROM rhu_sindicatotipoevento WHERE codtipoevento = " + LvTipo.toString()),
              "Vale-refeição por dia");
}

TEST_F(TPacoteRhu, EscalaComDiasDevolveCodigoEOCicloSegueOsDias)
{
    TPkgrhu LPacote(&Sessao());
    QVariant LvEscala = -1;
    LPacote.Escalacad("I", LvEscala, " 12x36 diurna ", 30, 1, 21, 1, 1, 0, 15);
    ASSERT_GT(LvEscala.toInt(), 0);
    const int LaTipos[] = {60, 61, 62};
    QVariant LvRowIdUltimo;
    for (int LiDia = 1; LiDia <= 3; ++LiDia) {
        LvRowIdUltimo = QVariant();
        LPacote.Cadescaladia("I", LvRowIdUltimo, LvEscala, LiDia, LaTipos[LiDia - 1], 0, QVariant(), QVariant());
        ASSERT_FALSE(LvRowIdUltimo.toString().isEmpty());
    }
    const QString LsLista = QStringLiteral(
        "SELECT concat_ws('/', descrescala, pagaferiado, folgaemferiado, tipocalc, duracao, diasuteis, nomedia1,"
        " nomedia2, coalesce(nomedia3, '-'), coalesce(nomedia4, '-')) FROM vw_rhu_escalacompleta WHERE codescala = %1");
    EXPECT_EQ(Valor(LsLista.arg(LvEscala.toInt())), "12X36 DIURNA/Sim/Folga/Diário/3/2/Normal/Folga/Especial/-");
    // The last day removed: the cycle shrinks with it.
    LPacote.Cadescaladia("D", LvRowIdUltimo, LvEscala, 3, 62, 0, QVariant(), QVariant());
    EXPECT_EQ(Valor(LsLista.arg(LvEscala.toInt())), "12X36 DIURNA/Sim/Folga/Diário/2/1/Normal/Folga/-/-");

    QString LsTexto;
    QVariant LvRowId;
    EXPECT_NE(CodigoDoErro([&] { LPacote.Cadescaladia("I", LvRowId, LvEscala, 32, 60, 0, QVariant(), QVariant()); }), 0);
    QVariant LvOutra = -1;
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Escalacad("I", LvOutra, "  ", 30, 0, 20, 1, 1, 0, 22); }, &LsTexto), 20201);
    EXPECT_EQ(LsTexto, "Informe o nome, o método de cálculo, a folga em feriados e os dias úteis do mês.");

    // Without the module: refused, the scale as it was.
    ASSERT_EQ(FpBanco->Psql("UPDATE gxr.glb_usuario SET consadminsistema = 0, consadminkova = 0 WHERE codusuario = 50")
                  .iCodigo, 0);
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Escalacad("U", LvEscala, "Outra", 30, 0, 20, 1, 1, 0, 22); }, &LsTexto), 20201);
    EXPECT_TRUE(LsTexto.startsWith("Operação permitida somente a quem tem acesso ao módulo")) << LsTexto.toStdString();
    EXPECT_EQ(Valor("SELECT descrescala FROM rhu_escala WHERE codescala = " + LvEscala.toString()), "12X36 DIURNA");
}

TEST_F(TPacoteRhu, FuncaoGravaEAlternaOUsoComercialSoComOModulo)
{
    TPkgrhu LPacote(&Sessao());
    QVariant LvFuncao = -1;
    LPacote.Funcaocad("I", LvFuncao, "porteiro", 20, 0, 44, 40, "", "5174-10", 1, 1, 0);
    ASSERT_GT(LvFuncao.toInt(), 903);
    const QString LsFuncao = QStringLiteral("SELECT concat_ws('/', descfuncao, codcbo, conscomercial, coalesce(descricaofuncao,"
                                            " '-')) FROM rhu_funcao WHERE codfuncao = %1").arg(LvFuncao.toInt());
    EXPECT_EQ(Valor(LsFuncao), "PORTEIRO/5174-10/1/-");
    LPacote.Funcaomudacomercial(LvFuncao);
    EXPECT_EQ(Valor(LsFuncao), "PORTEIRO/5174-10/0/-");
    LPacote.Funcaomudacomercial(LvFuncao);
    EXPECT_EQ(Valor(LsFuncao), "PORTEIRO/5174-10/1/-");
    // Its equivalent and its required course, listed with their names.
    LPacote.Funcaoequivalentecad("I", QVariant(), LvFuncao, 901);
    QVariant LvCurso = -1, LvCursoFuncao = -1;
    LPacote.Treinacursocad("I", LvCurso, "Reciclagem de vigilantes", 1, 1);
    LPacote.Treinacursofuncaocad("I", LvCursoFuncao, LvCurso, LvFuncao, 24);
    EXPECT_GT(LvCursoFuncao.toInt(), 0);
    EXPECT_EQ(Valor("SELECT e.descequivalente || '/' || t.curso || '/' || t.mesesvalidade FROM vw_rhu_funcaoequivalente e"
                    " JOIN vw_rhu_treinacursofuncao t ON t.idfuncao = e.codfuncao WHERE e.codfuncao = " + LvFuncao.toString()),
              "Vigilante/Reciclagem de vigilantes/24");
    QString LsTexto;
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Funcaomudacomercial(999999); }, &LsTexto), 20201);
    EXPECT_EQ(LsTexto, "Função 999999 não encontrada.");
    // The pricing side's list of functions is as it was; the minimum wage lists its day and hour.
    EXPECT_EQ(Valor("SELECT v_apelidocompleto FROM vw_rhu_funcao WHERE codfuncao = " + LvFuncao.toString()), "PORTEIRO");
    EXPECT_EQ(Valor("SELECT v_valordiario || '/' || v_valorhora FROM vw_rhu_salariominimo WHERE salario = 1412"),
              "47.07/6.42");

    ASSERT_EQ(FpBanco->Psql("UPDATE gxr.glb_usuario SET consadminsistema = 0, consadminkova = 0 WHERE codusuario = 50")
                  .iCodigo, 0);
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Funcaomudacomercial(LvFuncao); }, &LsTexto), 20201);
    EXPECT_TRUE(LsTexto.startsWith("Operação permitida somente a quem tem acesso ao módulo")) << LsTexto.toStdString();
    EXPECT_EQ(Valor(LsFuncao), "PORTEIRO/5174-10/1/-");
}

TEST_F(TPacoteRhu, FuncoesEDissidiosDoSindicatoSoPelosGravadores)
{
    TPkgrhu LPacote(&Sessao());
    QVariant LvSindicato = -1;
    LPacote.Sindicatocad("I", LvSindicato, "sind. dos trabalhadores em asseio", "siemaco", 22, 5, 5, 1800, 220, 80, 50, 40,
                         0, 20, 0, 1, QVariant());
    ASSERT_GT(LvSindicato.toInt(), 1);
    EXPECT_EQ(Valor("SELECT nomesindicato || '/' || apelido || '/' || horasmes FROM rhu_sindicato WHERE codsindicato = " +
                    LvSindicato.toString()), "SIND. DOS TRABALHADORES EM ASSEIO/SIEMACO/220.00");
    // The union's function changed by its row id: the pricing side sees the new floor.
    QVariant LvFuncao = Valor("SELECT rowid FROM rhu_sindicatofuncao WHERE codsindicato = 1 AND codfuncao = 903");
    LPacote.Cadsindicatofuncao("U", LvFuncao, 1, 903, 1600, 20, 0, 5);
    EXPECT_EQ(Valor("SELECT salariobase || '/' || percgratificacao FROM vw_rhu_sindicatofuncaoescolha"
                    " WHERE codsindicato = 1 AND codfuncao = 903"), "1600.00/5.00");

    QVariant LvFaixa;
    LPacote.Cadsindicatodissidio("I", LvFaixa, 1, 2025, 0, 3000, 5.5);
    ASSERT_FALSE(LvFaixa.toString().isEmpty());
    LPacote.Cadsindicatodissidio("U", LvFaixa, 1, 2025, 0, 3500, 6);
    const QString LsFaixas = "SELECT string_agg(anodissidio || ':' || faixainicial || '-' || faixafinal || '=' || percentual,"
                             " ',') FROM vw_rhu_sindicatodissidio WHERE codsindicato = 1";
    EXPECT_EQ(Valor(LsFaixas), "2025:0.00-3500.00=6.00");
    // A copy holds the same lists.
    LPacote.Copiasindicato(1);
    const QString LsListas = QStringLiteral(
        "SELECT (SELECT string_agg(codfuncao || ':' || salariobase, ',' ORDER BY codfuncao) FROM rhu_sindicatofuncao"
        " WHERE codsindicato = %1) || '|' || (SELECT count(*) FROM rhu_sindicatoservico WHERE codsindicato = %1) || '|' ||"
        " (SELECT count(*) FROM rhu_sindicatoevento WHERE codsindicato = %1) || '|' || (SELECT string_agg(anodissidio ||"
        " '=' || percentual, ',') FROM rhu_sindicatodissidio WHERE codsindicato = %1) || '|' || (SELECT string_agg(codestado::text,"
        " ',') FROM rhu_sindicatoestado WHERE codsindicato = %1) || '|' || (SELECT string_agg(codestadocidade::text, ','"
        " ORDER BY codestadocidade) FROM rhu_sindicatocidade WHERE codsindicato = %1)");
    const QString LsNova = Valor("SELECT max(codsindicato)::text FROM rhu_sindicato");
    EXPECT_EQ(Valor(LsListas.arg(LsNova)), Valor(LsListas.arg(1)));
    EXPECT_TRUE(Valor(LsListas.arg(1)).startsWith("901:2200.00,902:2000.00,903:1600.00|"));
    EXPECT_TRUE(Valor(LsListas.arg(1)).endsWith("|35|3509502,3550308")) << Valor(LsListas.arg(1)).toStdString();
    EXPECT_EQ(Valor("SELECT nomesindicato FROM rhu_sindicato WHERE codsindicato = " + LsNova),
              "CÓPIA DE Sindicato dos Vigilantes de São Paulo");

    QVariant LvRuim;
    EXPECT_NE(CodigoDoErro([&] { LPacote.Cadsindicatodissidio("I", LvRuim, 1, 2025, 4000, 3000, 2); }), 0);
    EXPECT_FALSE(LvRuim.isValid());

    // Without the union module: refused; and no user may write the tables themselves.
    ASSERT_EQ(FpBanco->Psql("UPDATE gxr.glb_usuario SET consadminsistema = 0, consadminkova = 0 WHERE codusuario = 50")
                  .iCodigo, 0);
    QString LsTexto;
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Cadsindicatodissidio("D", LvFaixa, 1, 2025, 0, 3500, 6); }, &LsTexto), 20201);
    EXPECT_TRUE(LsTexto.startsWith("Operação permitida somente a quem tem acesso ao módulo")) << LsTexto.toStdString();
    EXPECT_EQ(Valor(LsFaixas), "2025:0.00-3500.00=6.00");
    EXPECT_EQ(Valor("SELECT has_table_privilege('gxr.rhu_sindicatofuncao', 'UPDATE')::text || '/' ||"
                    " has_table_privilege('gxr.rhu_sindicatodissidio', 'INSERT')::text"), "false/false");
}

TEST_F(TPacoteRhu, AbrangenciaEEventosDoSindicatoPorRowId)
{
    TPkgrhu LPacote(&Sessao());
    QVariant LvEstado, LvCidade, LvEvento;
    LPacote.Cadsindicatoestado("I", LvEstado, 2, 33);
    LPacote.Cadsindicatocidade("I", LvCidade, 2, 3304557);
    LPacote.Cadsindicatoevento("I", LvEvento, 2, 3, 70, " Mensal ", 150.5, 1);
    ASSERT_FALSE(LvEstado.toString().isEmpty());
    ASSERT_FALSE(LvCidade.toString().isEmpty());
    ASSERT_FALSE(LvEvento.toString().isEmpty());
    const QString LsListas = QStringLiteral(
        "SELECT (SELECT string_agg(v_nomeestado, ',' ORDER BY codestado) FROM vw_rhu_sindicatoestado WHERE codsindicato = 2)"
        " || '|' || (SELECT string_agg(v_nomecidade, ',' ORDER BY v_nomecidade) FROM vw_rhu_sindicatocidade"
        " WHERE codsindicato = 2) || '|' || (SELECT string_agg(concat_ws(':', v_evento, v_tpvalor, detalhe, valor,"
        " v_formacusto), ',' ORDER BY codevento) FROM vw_rhu_sindicatoevento WHERE codsindicato = 2)");
    EXPECT_EQ(Valor(LsListas), "Rio de Janeiro,São Paulo|Campinas - SP,Rio de Janeiro - RJ|"
                               "Vale-refeição por dia trabalhado:Provento:Por dia trabalhado:28.0000:Sim,"
                               "Piso salarial:Base de cálculo:Auxiliar de limpeza:1612.0000:Não,"
                               "Cesta básica mensal:Provento:Mensal:150.5000:Sim");
    LPacote.Cadsindicatoevento("U", LvEvento, 2, 3, 71, "Mensal", 99, 0);
    LPacote.Cadsindicatoestado("D", LvEstado, 2, 33);
    LPacote.Cadsindicatocidade("D", LvCidade, 2, 3304557);
    EXPECT_EQ(Valor(LsListas), "São Paulo|Campinas - SP|"
                               "Vale-refeição por dia trabalhado:Provento:Por dia trabalhado:28.0000:Sim,"
                               "Piso salarial:Base de cálculo:Auxiliar de limpeza:1612.0000:Não,"
                               "Cesta básica mensal:Desconto:Mensal:99.0000:Não");
    // An event twice, or without its detail: refused in the user's words.
    QString LsTexto;
    QVariant LvOutro;
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Cadsindicatoevento("I", LvOutro, 2, 1, 70, "Outro", 1, 0); }, &LsTexto), 20201);
    EXPECT_EQ(LsTexto, "O evento já está cadastrado neste sindicato.");
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Cadsindicatoevento("U", LvEvento, 2, 3, 71, " ", 99, 0); }, &LsTexto), 20201);
    EXPECT_EQ(LsTexto, "Informe o evento, o tipo do valor, o detalhe, o valor e se compõe custo.");
}

TEST_F(TPacoteRhu, ContasDosEventosPorTelaEPorPlanilha)
{
    TPkgrhu LPacote(&Sessao());
    const QString LsContas = QStringLiteral(
        "SELECT concat_ws('/', nomeevento, tipoevento, codeventoexterno, coalesce(opedebestr, '-'), coalesce(opecreconta, '-'),"
        " coalesce(admdebestr, '-'), coalesce(admcreconta, '-')) FROM vw_rhu_evento WHERE codevento = %1");
    // Empty accounts go as none.
    LPacote.Eventoctbcad(2, 1005, "", QVariant(), 1020);
    EXPECT_EQ(Valor(LsContas.arg(2)), "Adicional noturno/Provento/0025/3.2.1.01.001/-/-/Salários a pagar");

    // A spreadsheet line: accounts by structure or reduced code; a new code is a new event.
    LPacote.Eventoimporta(40, "Gratificação de função", "p", "0040", "3.2.1.01.001", "71", "", " ");
    EXPECT_EQ(Valor(LsContas.arg(40)), "Gratificação de função/Provento/0040/3.2.1.01.001/Salários a pagar/-/-");
    LPacote.Eventoimporta(40, "Gratificação de função", "Desconto", "0041", "", "", "4.1.1.01.001", "71");
    EXPECT_EQ(Valor(LsContas.arg(40)), "Gratificação de função/Desconto/0041/-/-/4.1.1.01.001/Salários a pagar");
    const struct {
        const char *sTipo, *sConta, *sErro;
    } LaRuins[] = {{"Provento", "9.9.9", "Conta contábil \"9.9.9\" (débito operacional) não cadastrada."},
                   {"Bônus", "71", "Tipo de evento \"Bônus\" inválido: use Provento, Desconto ou Informativo."}};
    for (const auto &LCaso : LaRuins) {
        QString LsTexto;
        EXPECT_EQ(CodigoDoErro([&] { LPacote.Eventoimporta(41, "Prêmio", QString::fromUtf8(LCaso.sTipo), "0042",
                                                            QString::fromUtf8(LCaso.sConta), "", "", ""); }, &LsTexto),
                  20201);
        EXPECT_EQ(LsTexto, QString::fromUtf8(LCaso.sErro));
    }
    EXPECT_EQ(Valor("SELECT count(*)::text FROM rhu_evento WHERE codevento = 41"), "0");
    QString LsTexto;
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Eventoctbcad(999, 1005, 1020, 1006, 1020); }, &LsTexto), 20201);
    EXPECT_EQ(LsTexto, "Evento 999 não cadastrado.");

    // Without the module: refused, the accounts as they were.
    ASSERT_EQ(FpBanco->Psql("UPDATE gxr.glb_usuario SET consadminsistema = 0, consadminkova = 0 WHERE codusuario = 50")
                  .iCodigo, 0);
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Eventoctbcad(2, QVariant(), QVariant(), QVariant(), QVariant()); }, &LsTexto), 20201);
    EXPECT_TRUE(LsTexto.startsWith("Operação permitida somente a quem tem acesso ao módulo")) << LsTexto.toStdString();
    EXPECT_EQ(Valor(LsContas.arg(2)), "Adicional noturno/Provento/0025/3.2.1.01.001/-/-/Salários a pagar");
}

}  // namespace
