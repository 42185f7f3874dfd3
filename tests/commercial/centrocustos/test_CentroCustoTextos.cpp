// The cost-centre rules without widgets: the code a user types to locate a cost centre and
// the code rule of the setting.
#include "ImprimeQt.h"
#include "kvCentroCustoTextos.h"

#include <gtest/gtest.h>

namespace {

// Runs tables of inputs through the parsing of a typed code and the edit rule of a setting value,
// and compares the allocation question for one and for several cost centres.
TEST(CentroCustoTextos, CodigoDigitadoSoComAlgarismos)
{
    // Blanks around the digits are dropped. The 19-digit case gives no code although it would fit
    // a qint64, and a digit outside ASCII is refused too.
    const struct {
        const char *sTexto;
        qint64 iCodigo;   // -1: no code
    } LaCasos[] = {{"101", 101}, {" 202 ", 202}, {"12a", -1}, {"1 or 1=1", -1}, {"", -1}, {"  ", -1},
                   {"-5", -1}, {"1.0", -1}, {"1234567890123456789", -1}, {"٣", -1}};
    for (const auto &C : LaCasos) {
        const auto LCodigo = kvCentroCustoTextos::CodigoDigitado(QString::fromUtf8(C.sTexto));
        EXPECT_EQ(LCodigo.value_or(-1), C.iCodigo) << C.sTexto;
    }
}

TEST(CentroCustoTextos, RegraDoCodigo)
{
    // Only "0" lets the code be edited; an empty or other value falls to the strictest rule,
    // read-only and required.
    const struct {
        const char *sValor;
        bool bEditavel, bPodeVazio;
    } LaCasos[] = {{"0", true, false}, {"1", false, true}, {"2", false, false}, {"", false, false}, {" 1 ", false, true}};
    for (const auto &C : LaCasos) {
        const auto LRegra = kvCentroCustoTextos::RegraCodigo(QLatin1String(C.sValor));
        EXPECT_EQ(LRegra.bEditavel, C.bEditavel) << C.sValor;
        EXPECT_EQ(LRegra.bPodeVazio, C.bPodeVazio) << C.sValor;
    }
}

TEST(CentroCustoTextos, PerguntaDaAlocacao)
{
    EXPECT_EQ(kvCentroCustoTextos::TextoConfirmaAlocacao(1, "101 - PORTARIA", "Zona Sul"),
              "Confirma alocação do centro de custo <b>101 - PORTARIA</b>  no nó Zona Sul ?");
    // With more than one, the count replaces the name, so "x" does not appear.
    EXPECT_EQ(kvCentroCustoTextos::TextoConfirmaAlocacao(2, "x", "Zona Sul"),
              "Confirma alocação dos <b>2</b> centros de custos selecionados no nó Zona Sul ?");
}

}  // namespace
