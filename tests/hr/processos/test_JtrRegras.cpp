// The value table's footer: per column the estimate minus the final value, the limit for an
// agreement not counted.
#include "JTR_Regras.h"

#include <gtest/gtest.h>

using namespace kvJtrRegras;

TEST(JtrRegras, RodapeEstimadoMenosFinal)
{
    // Amounts are whole numbers; each row of aValores holds a type, then the nTrab and nResc
    // columns.
    struct TCaso {
        const char *sNome;
        QList<TValor> aValores;
        qint64 nTrab, nResc, nTotal;
    };
    // In the first case 1000000 - 600000 and 500000 - 100000 give 400000 each, total 800000,
    // whatever the limit row holds. In the third a negative difference is kept, not cut to zero:
    // 100 - 250 = -150, 0 - 1 = -1, total -151.
    const TCaso LaCasos[] = {
        {"estimate, final, limit",
         {{CiOnusEstimado, 1000000, 500000}, {CiValorFinal, 600000, 100000}, {CiLimiteComposicao, 800000, 0}},
         400000, 400000, 800000},
        {"a new lawsuit's zero rows", {{CiOnusEstimado, 0, 0}, {CiValorFinal, 0, 0}, {CiLimiteComposicao, 0, 0}}, 0, 0, 0},
        {"final above the estimate", {{CiOnusEstimado, 100, 0}, {CiValorFinal, 250, 1}}, -150, -1, -151},
        {"only the limit", {{CiLimiteComposicao, 999, 999}}, 0, 0, 0},
    };
    for (const TCaso &C : LaCasos) {
        SCOPED_TRACE(C.sNome);
        const TRodapeValores R = Rodape(C.aValores);
        EXPECT_EQ(R.nTrabalhista, C.nTrab);
        EXPECT_EQ(R.nRescisorio, C.nResc);
        EXPECT_EQ(R.nTotal, C.nTotal);
    }
}

TEST(JtrRegras, IntervaloSoComMaisDeUmaParcela)
{
    // The two sides of the boundary.
    EXPECT_FALSE(IntervaloHabilitado(1));
    EXPECT_TRUE(IntervaloHabilitado(2));
    EXPECT_EQ(CiIntervaloPadrao, 30);
}
