#pragma once

#include "kvDecimal.h"

#include <QVariant>
#include <QVariantMap>

// The prices an equipment row takes from the product chosen, and its monthly amortisation.
namespace kvEquipamento {

// Monthly amortisation percentage: 100 / months, four decimals; 0 below one month.
TkvDecimal Amortizacao(const QVariant &pvMeses);

struct TkvPrecoEquipamento {
    TkvDecimal Valor, ValorMkUpMi, ValorMkUpIn, ValorMkUpId, Amortizacao;
    QVariant MesesDepreciacao, PercManutencao;
};

// The row values for a product (its list row, names upper case: V_PRECO, CUSTOUNITARIO,
// V_CUSTOUNITARIOMKMIN/INT/IDE, MESESDEPRCOMERCIAL, PERCMANUTENCAOCML) whose line the model
// prices by piConsPreco: a fixed price is the value and all three markup prices; else the
// value is the ideal-markup price (21) or the unit cost. Missing values count 0.
TkvPrecoEquipamento Escolhe(const QVariantMap &pmProduto, int piConsPreco);

}  // namespace kvEquipamento
