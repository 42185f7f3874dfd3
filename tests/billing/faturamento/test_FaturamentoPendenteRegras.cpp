// The pending list's widget-free rules: the result texts, the actions per row, the selection
// and the report variables.
#include "ImprimeQt.h"
#include "FaturamentoPendenteRegras.h"

#include <gtest/gtest.h>

namespace FP = FaturamentoPendente;

TEST(FaturamentoPendenteRegras, TextoDoResultado)
{
    // The two counts choose singular or plural independently. With nothing billed, the sending
    // hint goes along with the first line, and 0/0 gives an empty text.
    const struct {
        int iFeitas, iNaoFeitas;
        const char *sTexto;
    } LaCasos[] = {
        {2, 1, "- Foram processadas <b>2</b> notas fiscais.<br>- Utilize a opção <i>Faturamento/Enviar NFSe</i> para enviá-las "
               "para a prefeitura.<br>- <b>1</b> contrato selecionado não foi processado, verifique a coluna de alerta."},
        {1, 0, "- Foi processada <b>1</b> nota fiscal.<br>- Utilize a opção <i>Faturamento/Enviar NFSe</i> para enviá-las para "
               "a prefeitura.<br>"},
        // "coluna", not the misspelt word, for several rows left out too.
        {0, 3, "- <b>3</b> contratos selecionados não foram processados, verifique a coluna de alerta."},
        {0, 0, ""},
    };
    for (const auto &C : LaCasos)
        EXPECT_EQ(FP::ResultadoFaturamento(C.iFeitas, C.iNaoFeitas), QString::fromUtf8(C.sTexto)) << C.iFeitas << "/" << C.iNaoFeitas;
    // The reason is inserted into HTML, so its own markup must come out escaped. With zero done,
    // no count line precedes it.
    EXPECT_EQ(FP::ResultadoInterrompido(0, "a <b>razão</b>"), "- O faturamento foi interrompido: a &lt;b&gt;razão&lt;/b&gt;");
}

TEST(FaturamentoPendenteRegras, AcoesPorLinha)
{
    const auto LEstado = [](bool pbLinha, int piSituacao, int piContrato, bool pbDireito) {
        // Each flag becomes one digit, in the order release, block, bill, measure, skip: "10011"
        // means release, measure and skip are enabled.
        const FP::TAcoes A = FP::AcoesHabilitadas(pbLinha, piSituacao, piContrato, pbDireito);
        return QString("%1%2%3%4%5").arg(A.bLiberar).arg(A.bBloquear).arg(A.bFaturar).arg(A.bMedicao).arg(A.bNaoFaturar);
    };
    EXPECT_EQ(LEstado(false, 90, 1, true), "00000") << "no data row";
    EXPECT_EQ(LEstado(true, 90, 1, true), "10011");
    EXPECT_EQ(LEstado(true, 90, 1, false), "10001") << "measuring needs 156";
    EXPECT_EQ(LEstado(true, 90, 0, true), "10000") << "an extra takes no measurement nor skip";
    EXPECT_EQ(LEstado(true, 91, 1, true), "01101");
    EXPECT_EQ(LEstado(true, 92, 0, true), "01100");
    // With -1 as the selection's situation, a row in situation 90 is accepted. Once the selection
    // has a situation, only rows sharing it may join.
    EXPECT_TRUE(FP::PodeSelecionar(-1, 90));
    EXPECT_TRUE(FP::PodeSelecionar(91, 91));
    EXPECT_FALSE(FP::PodeSelecionar(91, 90));
}

TEST(FaturamentoPendenteRegras, VariaveisDoRelatorio)
{
    // The key joins year, month and the sheet code padded to six digits: 26, 11, 000900. It
    // exceeds a 32-bit signed integer, hence the LL suffix.
    EXPECT_EQ(FP::VariavelRelatorio("vsCondicao", 900, 2611000900LL, 1).toString(), "AND CodNota = 2611000900");
    // Text in the key can never reach the condition.
    EXPECT_EQ(FP::VariavelRelatorio("vsCondicao", 900, QStringLiteral("1 OR 1=1"), 1).toString(), "AND CodNota = 0");
    // Variable names match regardless of case: this spelling gives the same view as vsTabelaNF.
    EXPECT_EQ(FP::VariavelRelatorio("VSTABELANF", 900, 1, 1).toString(), "vw_ctcl_simulanota");
    EXPECT_EQ(FP::VariavelRelatorio("vsTabelaNFIT", 900, 1, 1).toString(), "vw_ctcl_simulanota");
    EXPECT_EQ(FP::VariavelRelatorio("viMostraDialogo", 900, 1, 1).toString(), "0");
    EXPECT_EQ(FP::VariavelRelatorio("viCodEmpresa", 900, 1, 2).toInt(), 2);
    // An unknown name yields an invalid QVariant, which a caller can tell apart from a real value
    // such as "0".
    EXPECT_FALSE(FP::VariavelRelatorio("outra", 900, 1, 2).isValid());
}
