/*
 * Turns the list row of a chosen product into the prices and the monthly amortisation of an
 * equipment row, without touching a data set.
 */
#include "kvEquipamento.h"

namespace kvEquipamento {

TkvDecimal Amortizacao(const QVariant &pvMeses)
{
    const TkvDecimal LrMeses = TkvDecimal::DeValor(pvMeses);
    // 36 months give 100 / 36 = 2.7778. Testing for at least 1 also keeps zero and negative months
    // out of the division.
    return LrMeses >= TkvDecimal(1) ? (TkvDecimal(100) / LrMeses).Arredonda(4) : TkvDecimal();
}

TkvPrecoEquipamento Escolhe(const QVariantMap &pmProduto, int piConsPreco)
{
    const auto V = [&pmProduto](const char *psCampo) { return pmProduto.value(QLatin1String(psCampo)); };
    TkvPrecoEquipamento L;
    const QVariant LvPreco = V("V_PRECO");
    // A fixed price of 0 still counts as fixed; only a null or missing one leads to the markup
    // prices.
    if (!LvPreco.isNull() && LvPreco.isValid()) {
        L.Valor = TkvDecimal::DeValor(LvPreco);
        L.ValorMkUpMi = L.ValorMkUpIn = L.ValorMkUpId = L.Valor;
    } else {
        L.ValorMkUpId = TkvDecimal::DeValor(V("V_CUSTOUNITARIOMKIDE"));
        L.ValorMkUpIn = TkvDecimal::DeValor(V("V_CUSTOUNITARIOMKINT"));
        L.ValorMkUpMi = TkvDecimal::DeValor(V("V_CUSTOUNITARIOMKMIN"));
        L.Valor = piConsPreco == 21 ? L.ValorMkUpId : TkvDecimal::DeValor(V("CUSTOUNITARIO"));
    }
    L.MesesDepreciacao = V("MESESDEPRCOMERCIAL");
    L.PercManutencao = V("PERCMANUTENCAOCML");
    L.Amortizacao = Amortizacao(L.MesesDepreciacao);
    return L;
}

}  // namespace kvEquipamento
