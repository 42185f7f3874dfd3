// Money as whole cents: the screen's text and the database's decimal text both ways, sums
// without binary rounding, amounts past 32 bits, negative values and half-up rounding.
#include "kvCentavos.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

struct TCaso {
    const char *sTexto;      // typed / shown
    // Needs 64 bits: 2147483648 cents, used in a row below, is one more than a 32-bit int can
    // hold.
    qint64 iCentavos;
    const char *sDecimal;    // the package's numeric
};

TEST(Centavos, TextoEDecimalNosDoisSentidos)
{
    // Whatever the program's locale, the text is Brazilian.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const TCaso &C : {TCaso{"1.234,56", 123456, "1234.56"}, TCaso{"0,10", 10, "0.10"},
                           TCaso{"21.474.836,48", 2147483648LL, "21474836.48"}, TCaso{"-0,01", -1, "-0.01"},
                           TCaso{"0,00", 0, "0.00"}, TCaso{"-1.000.000,00", -100000000, "-1000000.00"}}) {
        SCOPED_TRACE(C.sTexto);
        const std::optional<TkvCentavos> LValor = TkvCentavos::DeTexto(QString::fromUtf8(C.sTexto));
        // The assertion ends the test here, since reading an empty optional below would be
        // undefined.
        ASSERT_TRUE(LValor.has_value());
        EXPECT_EQ(LValor->Centavos(), C.iCentavos);
        EXPECT_EQ(LValor->Texto().toStdString(), C.sTexto);
        EXPECT_EQ(LValor->Decimal().toStdString(), C.sDecimal);
        EXPECT_EQ(TkvCentavos::DeDecimal(QString::fromLatin1(C.sDecimal)), LValor);
        EXPECT_EQ(TkvCentavos::DeValor(LValor->ParaPacote()), LValor);
    }
    // The default locale belongs to the whole program, so later tests must not inherit the
    // American one.
    QLocale::setDefault(QLocale::c());
}

TEST(Centavos, SomaSemArredondamentoBinario)
{
    EXPECT_EQ((*TkvCentavos::DeTexto("0,10") + *TkvCentavos::DeTexto("0,20")).Texto(), "0,30");
    TkvCentavos LTotal;
    // A thousand single cents make exactly 10,00 because whole numbers are added; adding 0.01 as a
    // double would drift.
    for (int i = 0; i < 1000; ++i)
        LTotal += TkvCentavos(1);
    EXPECT_EQ(LTotal.Texto(), "10,00");
    EXPECT_EQ((TkvCentavos(5) - TkvCentavos(7)).Texto(), "-0,02");
}

TEST(Centavos, ArredondaMeioParaCimaELeFormasAceitas)
{
    // The third decimal decides, and halves move away from zero: "-2,345" gives -235. bDecimal
    // picks the reader, and a point means something different to each: "1.234" as screen text is a
    // thousands group and gives 123400 cents, while "2.345" as decimal text has three decimals and
    // gives 235. Wrong grouping, as in "12.34,5", gives no value.
    struct {
        const char *sEntrada;
        bool bDecimal;
        std::optional<qint64> iCentavos;
    } const LaCasos[] = {
        {"2,345", false, 235},   {"2,344", false, 234},   {"-2,345", false, -235}, {"0,005", false, 1},
        {"2.345", true, 235},    {"-0.004", true, 0},     {"12", true, 1200},      {"1234,5", false, 123450},
        {" R$ 10 ", false, 1000}, {",5", false, 50},      {"1.234", false, 123400}, {"", false, std::nullopt},
        {"1,2,3", false, std::nullopt}, {"12.34,5", false, std::nullopt}, {"abc", true, std::nullopt},
        {"1.234,56", true, std::nullopt}, {"--1", false, std::nullopt},
    };
    for (const auto &C : LaCasos) {
        SCOPED_TRACE(C.sEntrada);
        const QString LsEntrada = QString::fromUtf8(C.sEntrada);
        const std::optional<TkvCentavos> LValor = C.bDecimal ? TkvCentavos::DeDecimal(LsEntrada) : TkvCentavos::DeTexto(LsEntrada);
        ASSERT_EQ(LValor.has_value(), C.iCentavos.has_value());
        if (LValor) {
            EXPECT_EQ(LValor->Centavos(), *C.iCentavos);
        }
    }
    EXPECT_FALSE(TkvCentavos::DeValor(QVariant()).has_value());
    EXPECT_FALSE(TkvCentavos::DeValor(QVariant(1.5)).has_value());    // never through a double
    // An integer variant counts whole units, so 7 becomes 700 cents.
    EXPECT_EQ(TkvCentavos::DeValor(QVariant(qint64(7)))->Centavos(), 700);
}

}  // namespace
