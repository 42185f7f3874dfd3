// The prices and the amortisation an equipment row takes from its product.
#include "kvEquipamento.h"

#include <gtest/gtest.h>

// The monthly percentage is 100 divided by the months, to four places: 100 / 24 = 4.1667. Null,
// zero, negative and 0.5 months all give 0, so 0.5 does not turn into 200.
TEST(TEquipamento, AmortizacaoMensal)
{
    const std::initializer_list<std::pair<QVariant, const char *>> LaCasos = {
        {24, "4.1667"}, {7, "14.2857"}, {1, "100"}, {0, "0"}, {QVariant(), "0"}, {0.5, "0"}, {-3, "0"}};
    for (const auto &[LvMeses, LsEsperado] : LaCasos)
        EXPECT_EQ(kvEquipamento::Amortizacao(LvMeses).Texto(), QLatin1String(LsEsperado)) << LvMeses.toString().toStdString();
}

TEST(TEquipamento, PrecoPorProdutoELinha)
{
    // V_PRECO is present but null, which makes the choice fall through to the costs; LmFixo
    // differs from this map only in having a price.
    const QVariantMap LmSemPreco = {{"V_PRECO", QVariant()},          {"CUSTOUNITARIO", 100},       {"V_CUSTOUNITARIOMKMIN", 110},
                                    {"V_CUSTOUNITARIOMKINT", 120},    {"V_CUSTOUNITARIOMKIDE", 150}, {"MESESDEPRCOMERCIAL", 24},
                                    {"PERCMANUTENCAOCML", 2.5}};
    QVariantMap LmFixo = LmSemPreco;
    LmFixo.insert("V_PRECO", 1500);
    struct TCaso {
        const char *sNome;
        QVariantMap mProduto;
        int iConsPreco;
        const char *sValor, *sMi, *sIn, *sId;
    };
    // A fixed price fills all four values whatever the row's kind. Without one, 21 takes the 150
    // of V_CUSTOUNITARIOMKIDE, while 20 and the unknown 0 take the plain cost of 100. The three
    // markup values do not depend on the kind, and missing columns read as 0.
    const TCaso LaCasos[] = {
        {"preço fixo, linha por markup", LmFixo, 21, "1500", "1500", "1500", "1500"},
        {"preço fixo, linha pelo custo", LmFixo, 20, "1500", "1500", "1500", "1500"},
        {"markup ideal", LmSemPreco, 21, "150", "110", "120", "150"},
        {"custo unitário", LmSemPreco, 20, "100", "110", "120", "150"},
        {"linha fora do modelo", LmSemPreco, 0, "100", "110", "120", "150"},
        {"valores ausentes", QVariantMap{{"V_PRECO", QVariant()}}, 21, "0", "0", "0", "0"},
    };
    for (const TCaso &C : LaCasos) {
        const kvEquipamento::TkvPrecoEquipamento L = kvEquipamento::Escolhe(C.mProduto, C.iConsPreco);
        EXPECT_EQ(L.Valor.Texto(), QLatin1String(C.sValor)) << C.sNome;
        EXPECT_EQ(L.ValorMkUpMi.Texto(), QLatin1String(C.sMi)) << C.sNome;
        EXPECT_EQ(L.ValorMkUpIn.Texto(), QLatin1String(C.sIn)) << C.sNome;
        EXPECT_EQ(L.ValorMkUpId.Texto(), QLatin1String(C.sId)) << C.sNome;
    }
    // The same call also carries the depreciation months and the maintenance percentage, and
    // derives the amortisation from the months: 100 / 24.
    const kvEquipamento::TkvPrecoEquipamento L = kvEquipamento::Escolhe(LmSemPreco, 21);
    EXPECT_EQ(L.Amortizacao.Texto(), "4.1667");
    EXPECT_EQ(L.MesesDepreciacao.toInt(), 24);
    EXPECT_DOUBLE_EQ(L.PercManutencao.toDouble(), 2.5);
}
