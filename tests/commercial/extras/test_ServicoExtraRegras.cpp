// The extra service form's rules: the gross value in four-decimal currency and the reference
// month's mask and date.
#include "kvServicoExtraRegras.h"

#include <gtest/gtest.h>

namespace {

TEST(ServicoExtraRegras, ValorTotalEmQuatroCasas)
{
    // The product is rounded at the fifth decimal: 0.5 × 0.0001 = 0.00005 must go up to 0.0001,
    // while 2.5 × 0.33333 = 0.833325 drops to 0.8333.
    const struct {
        double rQuantidade, rValor, rTotal;
    } LCasos[] = {{3, 10.005, 30.015}, {0, 5, 0}, {1, 0, 0}, {2.5, 0.33333, 0.8333}, {3, 0.3333, 0.9999}, {0.5, 0.0001, 0.0001},
                  {1000000, 1234.5678, 1234567800}};
    for (const auto &C : LCasos)
        EXPECT_DOUBLE_EQ(kvServicoExtraRegras::ValorTotal(C.rQuantidade, C.rValor), C.rTotal) << C.rQuantidade << " × " << C.rValor;
}

TEST(ServicoExtraRegras, MesDeReferencia)
{
    // 01/2000 passes and 02/1999 does not, so the lower limit lies between them; a one-digit
    // month, a five-digit year and an empty text are refused too.
    const struct {
        const char *sTexto;
        bool bValida;
    } LCasos[] = {{"02/2031", true}, {"12/2024", true}, {"01/2000", true}, {"13/2024", false}, {"00/2024", false},
                  {"02/1999", false}, {"2/2031", false}, {"02/20311", false}, {"", false}};
    for (const auto &C : LCasos) {
        const QString LsTexto = QString::fromLatin1(C.sTexto);
        // The date check runs only on text the mask accepts, and a false row does not tell which
        // of the two refused it.
        EXPECT_EQ(kvServicoExtraRegras::ReferenciaNaMascara(LsTexto) && kvServicoExtraRegras::ReferenciaValida(LsTexto), C.bValida)
            << C.sTexto;
    }
}

}  // namespace
