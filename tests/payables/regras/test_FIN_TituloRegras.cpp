/*
 * Exercises the rules applied to a payable title from typing to saving: running totals, the
 * difference that blocks saving, instalment defaults and splitting, the slip's line, the list of
 * pending items and the choices made by document type. Amounts are compared exactly to the cent
 * and messages by their full text, so a change of wording breaks these tests. Tests that depend on
 * the due date factor pin the current date first, as that date is state shared by the whole
 * process.
 */
#include "FIN_Clas_CodBarras.h"
#include "FIN_FatorVencimento.h"
#include "FIN_TituloRegras.h"
#include "LinhaBoletoTeste.h"

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

TkvCentavos R(const char *psTexto) { return *TkvCentavos::DeTexto(QString::fromUtf8(psTexto)); }

// Expected from FINErroDiferenca. The validation list words the same rule slightly differently, so
// the two texts can't be shared.
const QString CDiferenca = QStringLiteral("O valor total do título <b>(Dados Contábeis)</b> deve ser igual ao valor total a "
                                          "pagar <b>(Vencimentos/Pagamento)</b>.");

// Builds a slip's line from a due date and an amount in cents.
const auto Linha = LinhaBoleto;

// Holds a fixed current date for the length of a scope. The date is shared state, so the
// destructor clears it even when an ASSERT leaves the test early; otherwise it would leak into
// later tests.
class THojeFixado {
public:
    explicit THojeFixado(const QDate &pdHoje) { FIN_FatorVencimento::DefineHoje(pdHoje); }
    ~THojeFixado() { FIN_FatorVencimento::DefineHoje(std::nullopt); }
};

// The title's totals as the form keeps them: one row of 100,00 and two instalments.
TEST(TituloTotais, EventosDasLinhasMantemOsTotais)
{
    // Each accumulator keeps two totals side by side; for instalments the second one includes
    // interest. A row with a single amount leaves the other as {}.
    TFINSomaLinhas LValores, LVencimentos;
    LValores.AposPostar({R("100,00"), {}});
    LVencimentos.AposPostar({R("60,00"), R("60,00")});
    LVencimentos.AposPostar({R("40,00"), R("45,50")});  // 5,50 of interest
    EXPECT_EQ(LValores.Total()[0], R("100,00"));
    EXPECT_EQ(LVencimentos.Total()[0], R("100,00"));
    EXPECT_EQ(LVencimentos.Total()[1], R("105,50"));

    // An edit subtracts at once; cancelling it restores; posting it adds the new amounts.
    LVencimentos.AntesEditar({R("40,00"), R("45,50")});
    EXPECT_EQ(LVencimentos.Total()[0], R("60,00"));
    LVencimentos.AoCancelar();
    EXPECT_EQ(LVencimentos.Total()[0], R("100,00"));
    EXPECT_EQ(LVencimentos.Total()[1], R("105,50"));
    LVencimentos.AntesEditar({R("40,00"), R("45,50")});
    LVencimentos.AposPostar({R("30,00"), R("35,50")});
    // 100,00 less the old 40,00 plus the new 30,00.
    EXPECT_EQ(LVencimentos.Total()[0], R("90,00"));
    // A cancelled insert changes nothing, nor does a second cancel after a post.
    LVencimentos.AoCancelar();
    // Posting must forget the row held for a possible cancel; if it were kept, this cancel would
    // add the 40,00 again and give 130,00.
    EXPECT_EQ(LVencimentos.Total()[0], R("90,00"));
    LVencimentos.AntesExcluir({R("60,00"), R("60,00")});
    EXPECT_EQ(LVencimentos.Total()[0], R("30,00"));
    // 105,50 became 95,50 with the edit (less 45,50, plus 35,50), and the deletion takes 60,00
    // from it.
    EXPECT_EQ(LVencimentos.Total()[1], R("35,50"));

    // Each extra is multiplied by its sign: 5,00 - 1,25 + 0,75 = 4,50. A factor of 1 adds; zero or
    // no value subtracts.
    EXPECT_EQ(FINTotalExtra({{R("5,00"), 1}, {R("1,25"), -1}, {R("0,75"), FINFatorExtra(1)}}), R("4,50"));
    EXPECT_EQ(FINFatorExtra(0), -1);
    EXPECT_EQ(FINFatorExtra(std::nullopt), -1);
}

// Whether a title may be saved: rows and instalments must add up, but for an advance.
TEST(TituloTotais, DiferencaRecusadaSalvoNoAdiantamento)
{
    // A difference of 10,00 is refused in situation 10 and accepted in 15. The last case is one
    // cent over, so the difference is refused when negative too, with no tolerance.
    struct {
        const char *sRateio, *sVencimentos;
        int iSituacao;
        bool bGrava;
    } LaCasos[] = {{"100,00", "60,00 40,00", 10, true},
                   {"100,00", "60,00 30,00", 10, false},
                   {"100,00", "60,00 30,00", 15, true},
                   {"100,00", "60,00 40,01", 10, false}};
    for (const auto &C : LaCasos) {
        // Created anew for each case, so that totals don't carry over.
        TFINSomaLinhas LVencimentos;
        for (const auto &V : QString::fromUtf8(C.sVencimentos).split(' '))
            LVencimentos.AposPostar({*TkvCentavos::DeTexto(V), {}});
        const QString LsErro = FINErroDiferenca(R(C.sRateio) - LVencimentos.Total()[0], C.iSituacao);
        EXPECT_EQ(LsErro, C.bGrava ? QString() : CDiferenca) << C.sVencimentos << " " << C.iSituacao;
    }
}

TEST(TituloVencimento, PadroesEValorQueFalta)
{
    // Arguments are the title's total, the amount already in instalments, their count and the base
    // date. The new one takes the missing 40,00, number 1 + 1, and falls due three calendar days
    // later, here across the month's end and on a Sunday.
    const auto LNovo = FINNovoVencimento(R("100,00"), R("60,00"), 1, QDate(2025, 1, 30));
    EXPECT_EQ(LNovo.iSituacao, 20);
    EXPECT_EQ(LNovo.dtVencimento, QDate(2025, 2, 2));
    EXPECT_EQ(LNovo.Valor, R("40,00"));
    EXPECT_EQ(LNovo.iParcela, 2);
    // A single instalment left at 0 takes the rest; with more instalments, or a value, no.
    EXPECT_EQ(FINValorAoPostar(R("0,00"), R("100,00"), R("0,00"), 1), R("100,00"));
    // With no instalment counted yet, the rest is still filled in: 100,00 - 60,00.
    EXPECT_EQ(FINValorAoPostar(R("0,00"), R("100,00"), R("60,00"), 0), R("40,00"));
    EXPECT_EQ(FINValorAoPostar(R("0,00"), R("100,00"), R("60,00"), 2), R("0,00"));
    EXPECT_EQ(FINValorAoPostar(R("10,00"), R("100,00"), R("0,00"), 1), R("10,00"));
}

// Every part but the last is the total divided and rounded, and the last takes what remains. So
// 0,05 in two gives 0,03 and 0,02, and 0,02 in three leaves 0,00 for the last.
TEST(TituloParcelamento, PartesEDatas)
{
    struct {
        const char *sTotal;
        QDate dInicio;
        int iParcelas;
        EFINIntervalo eIntervalo;
        int iIntervalo;
        // Monthly dates count from the start date, not from the previous instalment: 31/01 gives
        // 28/02 and then 31/03, where chaining would give 28/03.
        std::vector<std::pair<QDate, const char *>> aEsperado;
    } LaCasos[] = {
        {"100,00", {2025, 1, 31}, 3, EFINIntervalo::Meses, 1,
         {{{2025, 1, 31}, "33,33"}, {{2025, 2, 28}, "33,33"}, {{2025, 3, 31}, "33,34"}}},
        {"100,00", {2025, 1, 31}, 3, EFINIntervalo::Dias, 10,
         {{{2025, 1, 31}, "33,33"}, {{2025, 2, 10}, "33,33"}, {{2025, 2, 20}, "33,34"}}},
        {"100,00", {2024, 1, 31}, 2, EFINIntervalo::Meses, 1, {{{2024, 1, 31}, "50,00"}, {{2024, 2, 29}, "50,00"}}},
        {"100,00", {2025, 5, 10}, 1, EFINIntervalo::Meses, 1, {{{2025, 5, 10}, "100,00"}}},
        {"0,05", {2025, 5, 10}, 2, EFINIntervalo::Meses, 2, {{{2025, 5, 10}, "0,03"}, {{2025, 7, 10}, "0,02"}}},
        {"10,00", {2025, 5, 10}, 3, EFINIntervalo::Meses, 1,
         {{{2025, 5, 10}, "3,33"}, {{2025, 6, 10}, "3,33"}, {{2025, 7, 10}, "3,34"}}},
        {"0,02", {2025, 5, 10}, 3, EFINIntervalo::Dias, 1,
         {{{2025, 5, 10}, "0,01"}, {{2025, 5, 11}, "0,01"}, {{2025, 5, 12}, "0,00"}}},
    };
    for (const auto &C : LaCasos) {
        const auto LaParcelas = FINParcelar(R(C.sTotal), C.dInicio, C.iParcelas, C.eIntervalo, C.iIntervalo);
        // Must stop the test on a mismatch, since the loop below indexes both lists.
        ASSERT_EQ(LaParcelas.size(), C.aEsperado.size()) << C.sTotal;
        TkvCentavos LSoma;
        for (size_t i = 0; i < LaParcelas.size(); ++i) {
            EXPECT_EQ(LaParcelas[i].DtVencimento, C.aEsperado[i].first) << C.sTotal << " #" << i;
            EXPECT_EQ(LaParcelas[i].Valor, R(C.aEsperado[i].second)) << C.sTotal << " #" << i;
            LSoma += LaParcelas[i].Valor;
        }
        // No cent may be lost or created by the rounding.
        EXPECT_EQ(LSoma, R(C.sTotal));
    }
    // Zero instalments gives an empty list instead of a division by zero.
    EXPECT_TRUE(FINParcelar(R("100,00"), {2025, 1, 1}, 0, EFINIntervalo::Meses, 1).empty());
}

// The slip's line against the typed due date and value.
TEST(TituloLinha, LinhaDataEValor)
{
    // The four-digit factor restarts after its cycle ends, so the same digits can mean two dates;
    // fixing today keeps the reading stable whenever the tests run.
    const THojeFixado LHoje(QDate(2025, 3, 1));
    const QString LLinha = Linha(QDate(2025, 3, 10), 10000);
    ASSERT_EQ(LLinha.size(), 47);
    EXPECT_EQ(FINErroLinha(LLinha, 400), QString());
    const QString CValor = QStringLiteral("Valor Original informado não é compatível com o valor informado no código "
                                          "de barras do boleto");
    // One cent of tolerance either way, limits included: 99,99 to 100,01 passes for a slip of
    // 100,00.
    struct {
        const char *sValor;
        bool bAceito;
    } LaValores[] = {{"100,00", true}, {"100,01", true}, {"99,99", true}, {"100,02", false}, {"99,98", false}};
    for (const auto &C : LaValores)
        EXPECT_EQ(FINErroValorLinha(LLinha, 400, R(C.sValor)), C.bAceito ? QString() : CValor) << C.sValor;
    // Other payment types compare nothing.
    EXPECT_EQ(FINErroValorLinha(LLinha, 0, R("1,00")), QString());

    const QString CData = QStringLiteral("Data de vencimento informada não é compatível com a data informada no código "
                                         "de barras do boleto");
    EXPECT_EQ(FINErroDataLinha(LLinha, QDate(2025, 3, 10)), QString());
    // Dates get no tolerance: one day off is refused.
    EXPECT_EQ(FINErroDataLinha(LLinha, QDate(2025, 3, 11)), CData);
    // Factor 1000 of the new cycle is 22/02/2025; a line with factor 0000 takes any date.
    const QString LMil = Linha(QDate(2025, 2, 22), 5000);
    // The last 14 digits hold the factor, at positions 33 to 36, and then the amount in cents.
    EXPECT_EQ(LMil.mid(33, 4), QStringLiteral("1000"));
    EXPECT_EQ(FINErroDataLinha(LMil, QDate(2025, 2, 22)), QString());
    const QString LSemData = QStringLiteral("00190500954014481606906809350314800000000000100");
    EXPECT_EQ(FINErroDataLinha(LSemData, QDate(2031, 7, 9)), QString());

    // A line of the wrong length or digit is the reader's message; a 47-digit slip is not a
    // utility bill's line.
    EXPECT_FALSE(FINErroLinha(LLinha.left(46), 400).isEmpty());
    QString LErrada = LLinha;
    // Swaps one digit of the amount for a different one whatever it was. The length stays at 47,
    // so the refusal must come from the check digits.
    LErrada[40] = LErrada[40] == u'1' ? u'2' : u'1';
    EXPECT_FALSE(FINErroLinha(LErrada, 400).isEmpty());
    EXPECT_FALSE(FINErroLinha(LLinha, 401).isEmpty());

    // The editor's check, in order: an empty line passes; a line that does not read is the
    // reader's message before any other; then the date, then the value.
    EXPECT_EQ(FINErroBoleto(QStringLiteral("  "), 400, QDate(2025, 3, 11), R("1,00")), QString());
    // Date and value are wrong here as well, which proves that the reader's message wins.
    EXPECT_EQ(FINErroBoleto(LErrada, 400, QDate(2025, 3, 11), R("1,00")), FINErroLinha(LErrada, 400));
    // The value is also wrong, but the date is reported first.
    EXPECT_EQ(FINErroBoleto(LLinha, 400, QDate(2025, 3, 11), R("1,00")), CData);
    EXPECT_EQ(FINErroBoleto(LLinha, 400, QDate(2025, 3, 10), R("100,02")), CValor);
    EXPECT_EQ(FINErroBoleto(LLinha, 400, QDate(2025, 3, 10), R("100,01")), QString());
}

TEST(TituloValidacao, ItensListados)
{
    // With its defaults nothing is required, so the list is empty; the fields set below turn the
    // requirements on.
    TFINValidacao LDados;
    EXPECT_TRUE(FINItensValidacao(LDados).isEmpty());
    LDados.bRateio = true;
    LDados.bParcelamentoDetalhado = true;
    LDados.Diferenca = R("10,00");
    LDados.bAnexoVisivel = true;
    LDados.sTipoDocumento = QStringLiteral("Nota <fiscal>");
    LDados.sErroDocumento = QStringLiteral("O documento número 12 já foi lançado para este favorecido e tipo de documento.");
    // The order of the items is part of the check. The document type's name is escaped because the
    // list is HTML, while the document error enters as it came, without list tags.
    EXPECT_EQ(FINItensValidacao(LDados),
              QStringList({QStringLiteral("<li><b>Dados contábeis</b> está vazio.</li>"),
                           QStringLiteral("<li><b>Vencimentos/Pagamentos</b> está vazio.</li>"),
                           QStringLiteral("<li>O valor total do título <b>(Dados Contábeis)</b> deve ser igual ao valor "
                                          "total a pagar <b>(Vencimentos/Pagamento)</b></li>."),
                           QStringLiteral("<li><b>Documento anexo</b> é obrigatório para o tipo de documento <b>Nota "
                                          "&lt;fiscal&gt;</b></li>."),
                           LDados.sErroDocumento}));
    // An advance awaiting its report may have no instalments and a difference.
    LDados.iSituacao = 15;
    // One accounting row and an attachment settle two of the items. The difference of 10,00 and
    // the lack of instalments remain, and situation 15 is what excuses them.
    LDados.iValores = 1;
    LDados.sAnexo = QStringLiteral("/tmp/nota.pdf");
    LDados.sErroDocumento.clear();
    EXPECT_TRUE(FINItensValidacao(LDados).isEmpty());
}

TEST(TituloTipoDocumento, FavorecidoNominalEMascara)
{
    // These types each have a query for the payee; 66 stands for a type without one, which yields
    // an empty text.
    for (int LiTipo : {60, 61, 62, 63, 64, 65})
        EXPECT_FALSE(FINSQLFavorecido(LiTipo).isEmpty()) << LiTipo;
    EXPECT_TRUE(FINSQLFavorecido(66).isEmpty());
    // The company is a bound value, never pasted; 65 is 62 without the active condition.
    EXPECT_TRUE(FINSQLFavorecido(62).contains(QStringLiteral("consSituacao=90 and v_CodMatriz = :CodEmpresa")));
    EXPECT_FALSE(FINSQLFavorecido(65).contains(QStringLiteral("consSituacao")));
    EXPECT_TRUE(FINSQLFavorecido(63).contains(QStringLiteral("CodEmpresa = :CodEmpresa")));
    // Says where the nominal payee comes from; 64 has a payee query and yet no nominal source, so
    // the two answers must not be derived from each other.
    EXPECT_EQ(FINOrigemNominal(60), EFINNominal::Pessoa);
    EXPECT_EQ(FINOrigemNominal(62), EFINNominal::Pessoa);
    EXPECT_EQ(FINOrigemNominal(63), EFINNominal::Banco);
    EXPECT_EQ(FINOrigemNominal(64), EFINNominal::Nenhum);
    // Has room for the 47 digits of a slip, while the next mask holds the 48 of a utility bill:
    // four blocks of 11 plus a check digit.
    EXPECT_EQ(FINMascaraLinha(400), QStringLiteral("00000.00000 00000.000000 00000.000000 0 00000000000000;1;_"));
    EXPECT_EQ(FINMascaraLinha(401), QStringLiteral("00000000000-0 00000000000-0 00000000000-0 00000000000-0;1;_"));
    EXPECT_TRUE(FINMascaraLinha(232).isEmpty());
    // 121 lies between two accepted codes, so this can't be simplified to a range test.
    EXPECT_TRUE(FINContabiliza(120) && FINContabiliza(122) && !FINContabiliza(121));
}

}  // namespace
