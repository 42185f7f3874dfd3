/*
 * Checks date and time helpers that keep a moment as a floating count of days, from encoding and
 * calendar rules to month arithmetic, bank and SQL texts, durations and regional separators. D
 * builds inputs from calendar parts, and Txt turns results back into text for comparison. The
 * separators are one setting shared by the program: an environment makes it Brazilian before the
 * tests start, and a test needing others holds a scoped object that puts the former ones back.
 * Tests that swap the setting therefore must not overlap with others in the same process.
 */
#include "Funcoes_Data.h"
#include "ImprimeQt.h"
#include "kvConfiguracaoRegional.h"
#include "kvErros.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Funcoes_Data;

namespace {

// Every test here runs under the Brazilian settings; a test that needs others swaps them in
// with TRegionalTemporaria.
class TAmbienteBrasileiro : public testing::Environment {
public:
    // Google Test calls this once before the first test, not before each one, so a test that
    // changes the settings has to undo it.
    void SetUp() override
    {
        TkvConfiguracaoRegional::DefineAtual(TkvConfiguracaoRegional::Brasileira());
    }
};
// The variable exists for its initializer, which registers the environment during static
// initialization, before the tests are run. Google Test takes ownership of the object, so nothing
// here may delete it.
const testing::Environment *const gAmbiente =
    testing::AddGlobalTestEnvironment(new TAmbienteBrasileiro);

class TRegionalTemporaria {
public:
    // The current settings are copied in the initializer list, before the body replaces them;
    // reading them afterwards would save the new ones. The destructor puts the copy back even when
    // a failed assertion leaves the test early.
    explicit TRegionalTemporaria(const TkvConfiguracaoRegional &pRegional)
        : FAnterior(TkvConfiguracaoRegional::Atual())
    {
        TkvConfiguracaoRegional::DefineAtual(pRegional);
    }
    ~TRegionalTemporaria() { TkvConfiguracaoRegional::DefineAtual(FAnterior); }

private:
    TkvConfiguracaoRegional FAnterior;
};

// Adding date and time holds from the base day onwards. Before it the fraction has to be
// subtracted from the negative whole part: 29 December 1899 at 06:00 is -1.25, not -0.75. Inputs
// with a time must therefore be later dates.
TDateTime D(int piAno, int piMes, int piDia, int piHora = 0, int piMinuto = 0, int piSegundo = 0)
{
    return EncodeDate(piAno, piMes, piDia) + EncodeTime(piHora, piMinuto, piSegundo);
}

// Dates are compared as text to the millisecond, so a failure reads as a date.
std::string Txt(TDateTime pdData)
{
    // Decoding to whole milliseconds absorbs the binary noise of sums such as a date plus a time,
    // which a direct comparison of doubles would report as a difference. The format is fixed, so
    // swapped regional separators do not touch it.
    int liAno, liMes, liDia, liHora, liMinuto, liSegundo, liMs;
    DecodeDate(pdData, liAno, liMes, liDia);
    DecodeTime(pdData, liHora, liMinuto, liSegundo, liMs);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", liAno, liMes, liDia, liHora,
                             liMinuto, liSegundo, liMs)
        .toStdString();
}

// ---- Representation ------------------------------------------------------------------------

TEST(Funcoes_Data, ContaDiasDesde30DeDezembroDe1899)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2024, 3, 5), 45356.0);
    EXPECT_EQ(EncodeDate(1899, 12, 29), -1.0);
    EXPECT_EQ(EncodeTime(18, 0, 0), 0.75);
    EXPECT_EQ(EncodeTime(0, 0, 0, 1), 1.0 / 86'400'000);

    // Before the base day the whole part counts back and the fraction still runs forward.
    EXPECT_EQ(Txt(-1.25), "1899-12-29 06:00:00.000");
    // A fraction that rounds to a whole day is the next midnight, not 24:00.
    EXPECT_EQ(Txt(45356.9999999999), "2024-03-06 00:00:00.000");
}

TEST(Funcoes_Data, ConverteDeEParaQt)
{
    EXPECT_EQ(DateTimeToQDateTime(45356.75), QDateTime(QDate(2024, 3, 5), QTime(18, 0)));
    EXPECT_EQ(DateTimeToQDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(DateTimeToQDate(45356.75), QDate(2024, 3, 5));
    EXPECT_EQ(QDateToDateTime(QDate(2024, 3, 5)), 45356.0);

    for (const TDateTime ldValor : {45356.75, -1.25, 0.5, D(2024, 2, 29, 23, 59, 59)})
        EXPECT_EQ(Txt(QDateTimeToDateTime(DateTimeToQDateTime(ldValor))), Txt(ldValor));

    // 0 is "no date" on both sides.
    EXPECT_FALSE(DateTimeToQDateTime(0).isValid());
    // Because 0 stands for "no date", midnight of 30 December 1899 itself cannot pass through the
    // Qt conversions.
    EXPECT_FALSE(DateTimeToQDate(0).isValid());
    EXPECT_EQ(QDateToDateTime(QDate()), 0.0);
    EXPECT_EQ(QDateTimeToDateTime(QDateTime()), 0.0);
}

TEST(Funcoes_Data, CodificarPartesInvalidasLancaErroDeConversao)
{
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 4, 31), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 0, 1), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 1, 0), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeDate(10000, 1, 1), EConvertError);
    // 24:00 is refused rather than read as the next midnight; 23:59:59.999 is the last time
    // accepted.
    EXPECT_THROW(EncodeTime(24, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(12, 60, 0), EConvertError);
    EXPECT_THROW(EncodeTime(12, 0, 60), EConvertError);
    EXPECT_THROW(EncodeTime(12, 0, 0, 1000), EConvertError);
    EXPECT_THROW(EncodeTime(-1, 0, 0), EConvertError);
    EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
    EXPECT_NO_THROW(EncodeTime(23, 59, 59, 999));
}

// ---- Calendar ------------------------------------------------------------------------------

TEST(Funcoes_Data, AnosBissextosEDiasDoMes)
{
    // The years cover each branch of the Gregorian rule: 2024 divides by 4, 1900 and 2100 by 100
    // but not 400, 2000 and 1600 by 400.
    const struct {
        int FiAno;
        bool FbBissexto;
    } CAnos[] = {{2024, true},  {2023, false}, {1900, false},
                 {2000, true},  {2100, false}, {1600, true}};
    for (const auto &lCaso : CAnos) {
        EXPECT_EQ(AnoBissexto(lCaso.FiAno), lCaso.FbBissexto) << lCaso.FiAno;
        EXPECT_EQ(DiasDoMes(lCaso.FiAno, 2), lCaso.FbBissexto ? 29 : 28) << lCaso.FiAno;
        EXPECT_EQ(tkvDate::DiasNoMes(D(lCaso.FiAno, 2, 10, 12)), lCaso.FbBissexto ? 29 : 28);
        EXPECT_EQ(tkvDate::ExtraiUltimoDia(D(lCaso.FiAno, 2, 1)), lCaso.FbBissexto ? 29 : 28);
    }
    const int CDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int liMes = 1; liMes <= 12; ++liMes)
        EXPECT_EQ(DiasDoMes(2023, liMes), CDias[liMes - 1]) << liMes;
    EXPECT_THROW(DiasDoMes(2024, 13), EConvertError);
    EXPECT_THROW(DiasDoMes(2024, 0), EConvertError);
}

TEST(tkvDate, PartesDaData)
{
    const TDateTime ldData = D(2024, 3, 5, 18, 45, 30);
    EXPECT_EQ(tkvDate::ExtraiDia(ldData), 5);
    EXPECT_EQ(tkvDate::ExtraiMes(ldData), 3);
    EXPECT_EQ(MesDaData(ldData), 3);
    EXPECT_EQ(tkvDate::ExtraiAno(ldData), 2024);
    EXPECT_EQ(tkvDate::ExtraiHora(ldData), 18);
    // The hour is cut, not rounded: one second before midnight must still give 23.
    EXPECT_EQ(tkvDate::ExtraiHora(D(2024, 3, 5, 23, 59, 59)), 23);
    EXPECT_EQ(tkvDate::ExtraiHora(D(2024, 3, 5)), 0);
}

TEST(tkvDate, LimitesDoMesSemHora)
{
    const TDateTime ldData = D(2024, 2, 14, 10, 30);
    EXPECT_EQ(Txt(tkvDate::PrimeiroDiaMes(ldData)), "2024-02-01 00:00:00.000");
    // TruncDia goes back to the first day of the month, as PrimeiroDiaMes does; it does not merely
    // drop the hour.
    EXPECT_EQ(Txt(tkvDate::TruncDia(ldData)), "2024-02-01 00:00:00.000");
    EXPECT_EQ(Txt(PrimeiroDiaDoMes(ldData)), "2024-02-01 00:00:00.000");
    EXPECT_EQ(Txt(tkvDate::UltimoDiaMes(ldData)), "2024-02-29 00:00:00.000");
    EXPECT_EQ(Txt(UltimoDiaDoMes(ldData)), "2024-02-29 00:00:00.000");
    EXPECT_EQ(Txt(UltimoDiaDoMes(D(1900, 2, 3))), "1900-02-28 00:00:00.000");
    EXPECT_EQ(Txt(UltimoDiaDoMes(D(2023, 12, 31, 23, 59))), "2023-12-31 00:00:00.000");
}

// ---- Month arithmetic ----------------------------------------------------------------------

TEST(tkvDate, SomaMesesEmDataCortaODiaEDescartaAHora)
{
    // A day the target month lacks becomes that month's last day: 31 January 2024 plus one month
    // is 29 February. Going back 13 months from January 2024 crosses two year ends and lands in
    // December 2022. Adding 0 months still drops the hour.
    const struct {
        TDateTime FdData;
        int FiMeses;
        TDateTime FdEsperado;
    } CCasos[] = {
        {D(2024, 1, 31), 1, D(2024, 2, 29)},
        {D(2024, 3, 31), -1, D(2024, 2, 29)},
        {D(2024, 5, 31), -3, D(2024, 2, 29)},
        {D(2024, 5, 31, 10, 15), 0, D(2024, 5, 31)},
        {D(2023, 1, 31), 1, D(2023, 2, 28)},
        {D(2023, 11, 15), 14, D(2025, 1, 15)},
        {D(2024, 1, 15), -13, D(2022, 12, 15)},
        {D(2024, 12, 15), -24, D(2022, 12, 15)},
        {D(2024, 12, 31), 12, D(2025, 12, 31)},
    };
    for (const auto &lCaso : CCasos)
        EXPECT_EQ(Txt(tkvDate::SomaMesesEmData(lCaso.FdData, lCaso.FiMeses)),
                  Txt(lCaso.FdEsperado))
            << Txt(lCaso.FdData) << " + " << lCaso.FiMeses;
}

TEST(tkvDate, Periodos)
{
    // A period is year times 100 plus month, so months cannot simply be added to it. For 202312
    // plus 13, count months from zero: 2023 * 12 + 11 + 13 = 24300, which is 2025 * 12 with
    // remainder 0, hence January, 202501.
    const struct {
        int FiPeriodo;
        int FiMeses;
        int FiEsperado;
    } CSomas[] = {
        {202401, -1, 202312}, {202312, 13, 202501}, {202403, -15, 202212},
        {202406, 0, 202406},  {202412, -12, 202312}, {202401, -25, 202112},
        {202412, 1, 202501},
    };
    for (const auto &lCaso : CSomas)
        EXPECT_EQ(tkvDate::SomaPeriodo(lCaso.FiPeriodo, lCaso.FiMeses), lCaso.FiEsperado)
            << lCaso.FiPeriodo << " + " << lCaso.FiMeses;

    EXPECT_EQ(Txt(tkvDate::PeriodoIntToDate(202403)), "2024-03-01 00:00:00.000");
    EXPECT_THROW(tkvDate::PeriodoIntToDate(202413), EConvertError);
    EXPECT_THROW(tkvDate::PeriodoIntToDate(202400), EConvertError);

    // The text has the month first and the number the year first: 2024 * 100 + 3.
    EXPECT_EQ(tkvDate::StrMesAnoToInt("03/2024"), 202403);
    EXPECT_EQ(tkvDate::StrMesAnoToInt("12/1999"), 199912);
    EXPECT_THROW(tkvDate::StrMesAnoToInt("ab/2024"), EConvertError);
    EXPECT_THROW(tkvDate::StrMesAnoToInt(""), EConvertError);
}

TEST(Funcoes_Data, SomaDataNaoCortaODia)
{
    // With "D" the hour survives; with "M", "A" or an unknown letter the result is at midnight,
    // and the unknown letter leaves the date itself alone. Four years back from 29 February 2024
    // works because 2020 is a leap year too.
    const struct {
        int FiQuantidade;
        QString FsUnidade;
        TDateTime FdData;
        TDateTime FdEsperado;
    } CCasos[] = {
        {1, "M", D(2024, 1, 15), D(2024, 2, 15)},
        {-1, "D", D(2024, 3, 1, 10), D(2024, 2, 29, 10)},
        {40, "D", D(2024, 1, 1, 6, 30), D(2024, 2, 10, 6, 30)},
        {5, "X", D(2024, 1, 15, 10), D(2024, 1, 15)},
        {1, "m", D(2024, 1, 15, 10), D(2024, 1, 15)}, // the letter is compared exactly
        {1, "A", D(2024, 3, 1, 8), D(2025, 3, 1)},
        {-4, "A", D(2024, 2, 29, 12), D(2020, 2, 29)},
        {-13, "M", D(2024, 1, 1), D(2022, 12, 1)},
        {-24, "M", D(2024, 1, 1), D(2022, 1, 1)},
        {25, "M", D(2024, 12, 1), D(2027, 1, 1)},
    };
    for (const auto &lCaso : CCasos)
        EXPECT_EQ(Txt(SomaData(lCaso.FiQuantidade, lCaso.FsUnidade, lCaso.FdData)),
                  Txt(lCaso.FdEsperado))
            << lCaso.FiQuantidade << lCaso.FsUnidade.toStdString() << " " << Txt(lCaso.FdData);

    // A day the target month lacks is an error, not cut.
    EXPECT_THROW(SomaData(1, "M", D(2024, 1, 31)), EConvertError);
    EXPECT_THROW(SomaData(-2, "A", D(2024, 2, 29)), EConvertError);
    // The month after December 9999 falls in year 10000, which EncodeDate refuses.
    EXPECT_THROW(SomaData(1, "M", D(9999, 12, 1)), EConvertError);
}

TEST(Funcoes_Data, SomaMesesPeriodo)
{
    const struct {
        QString FsPeriodo;
        int FiMeses;
        QString FsEsperado;
    } CCasos[] = {
        {"03/2024", -11, "04/2023"}, {"03/2024", -26, "01/2022"}, {"03/2024", 0, "03/2024"},
        {"03/2024", 10, "01/2025"},  {"12/2024", 1, "01/2025"},   {"01/2024", -1, "12/2023"},
    };
    for (const auto &lCaso : CCasos)
        EXPECT_EQ(SomaMesesPeriodo(lCaso.FsPeriodo, lCaso.FiMeses), lCaso.FsEsperado)
            << lCaso.FsPeriodo.toStdString() << " + " << lCaso.FiMeses;
    // A month of 13 is refused, not carried into the next year.
    EXPECT_THROW(SomaMesesPeriodo("13/2024", 1), EConvertError);
    EXPECT_THROW(SomaMesesPeriodo("xx/2024", 1), EConvertError);
}

TEST(Funcoes_Data, SomaMesesPeriodoUsaOSeparadorRegional)
{
    // The four texts are the date, hour, thousands and decimal separators, in that order.
    TRegionalTemporaria lRegional({"-", ":", ",", "."});
    // The slash in the input is still accepted; the dash appears in the result.
    EXPECT_EQ(SomaMesesPeriodo("03/2024", -11), "04-2023");
}

TEST(Funcoes_Data, IncrementaDataCortaODiaEGuardaAHora)
{
    // Unlike SomaData, a missing day is cut instead of refused, and unlike SomaMesesEmData the
    // hour is kept: 31 January 2023 at 14:30 plus one month is 28 February at 14:30. Days, months
    // and years can be combined in one call.
    const struct {
        int FiDias;
        int FiMeses;
        int FiAnos;
        TDateTime FdData;
        TDateTime FdEsperado;
    } CCasos[] = {
        {0, 1, 0, D(2023, 1, 31, 14, 30), D(2023, 2, 28, 14, 30)},
        {2, 0, 1, D(2024, 2, 29, 8), D(2025, 3, 2, 8)},
        {0, -1, 0, D(2024, 1, 15), D(2023, 12, 15)},
        {0, 14, 0, D(2023, 11, 15), D(2025, 1, 15)},
        {0, -14, 0, D(2024, 1, 15), D(2022, 11, 15)},
        {0, -12, 0, D(2024, 3, 31, 23, 59, 59), D(2023, 3, 31, 23, 59, 59)},
        {-1, 0, 0, D(2024, 3, 1, 6), D(2024, 2, 29, 6)},
        {0, 1, 0, D(2024, 3, 31, 0, 0, 1), D(2024, 4, 30, 0, 0, 1)},
    };
    for (const auto &lCaso : CCasos)
        EXPECT_EQ(Txt(IncrementaData(lCaso.FiDias, lCaso.FiMeses, lCaso.FiAnos, lCaso.FdData)),
                  Txt(lCaso.FdEsperado))
            << Txt(lCaso.FdData) << " +" << lCaso.FiDias << "d " << lCaso.FiMeses << "m "
            << lCaso.FiAnos << "a";

    EXPECT_EQ(Txt(IncrementaMes(1, D(2023, 1, 31, 14, 30))), "2023-02-28 14:30:00.000");
    EXPECT_EQ(Txt(IncrementaMes(-25, D(2024, 3, 31, 12))), "2022-02-28 12:00:00.000");
}

// ---- Texts of bank files and SQL -----------------------------------------------------------

TEST(tkvDate, DatasDeArquivoBancarioECompactas)
{
    // The order is day, month, year. Day "00" alone means no date, even with month and year filled
    // in. Blanks are an error here, while StrJapaoToDate reads them as no date.
    EXPECT_EQ(tkvDate::StrCNABToDate("00000000"), 0.0);
    EXPECT_EQ(tkvDate::StrCNABToDate("00122024"), 0.0);
    EXPECT_EQ(Txt(tkvDate::StrCNABToDate("15032024")), "2024-03-15 00:00:00.000");
    EXPECT_THROW(tkvDate::StrCNABToDate("31022024"), EConvertError);
    EXPECT_THROW(tkvDate::StrCNABToDate("15132024"), EConvertError);
    EXPECT_THROW(tkvDate::StrCNABToDate("ab032024"), EConvertError);
    EXPECT_THROW(tkvDate::StrCNABToDate("        "), EConvertError);

    EXPECT_EQ(tkvDate::StrJapaoToDate(""), 0.0);
    EXPECT_EQ(tkvDate::StrJapaoToDate("        "), 0.0);
    EXPECT_EQ(Txt(tkvDate::StrJapaoToDate("20240315")), "2024-03-15 00:00:00.000");
    EXPECT_THROW(tkvDate::StrJapaoToDate("20240230"), EConvertError);
    // This text also has eight characters, so a check of the length alone would let it through.
    EXPECT_THROW(tkvDate::StrJapaoToDate("2024-3-5"), EConvertError);

    EXPECT_EQ(tkvDate::StrBrParaJapao("15/03/2024"), "20240315");
    EXPECT_EQ(tkvDate::StrJapaoParaBr("20240315"), "15/03/2024");

    // A time without a date is just the fraction of a day, so Txt shows it on the base day.
    EXPECT_EQ(Txt(tkvTime::StrCNABToTime("143005")), "1899-12-30 14:30:05.000");
    EXPECT_EQ(tkvTime::StrCNABToTime("000000"), 0.0);
    EXPECT_THROW(tkvTime::StrCNABToTime("250000"), EConvertError);
    EXPECT_THROW(tkvTime::StrCNABToTime("126000"), EConvertError);
    EXPECT_THROW(tkvTime::StrCNABToTime("14a000"), EConvertError);
}

TEST(Funcoes_Data, DataParaSQL)
{
    EXPECT_EQ(DataParaSQL(D(2024, 3, 5)), "To_Date('05/03/2024','DD/MM/YYYY')");
    EXPECT_EQ(DataParaSQL(D(2024, 12, 25, 18, 30)), "To_Date('25/12/2024','DD/MM/YYYY')");
    EXPECT_EQ(DataParaSQL(0), "NULL");
    // The literal must keep matching its mask whatever the user's separator.
    TRegionalTemporaria lRegional({"-", ":", ",", "."});
    EXPECT_EQ(DataParaSQL(D(2024, 3, 5)), "To_Date('05/03/2024','DD/MM/YYYY')");
}

// ---- Hours and durations -------------------------------------------------------------------

TEST(tkvTime, HorasEntreStrs)
{
    // Hours are rounded to two decimals. A negative difference gets a day added: 06:00 minus 22:00
    // is -16, plus 24 gives 8. Equal times stay 0 and do not become 24. A lone "8" is read as
    // 08:00; were it unreadable, the answer would be 16. Blanks around the numbers are accepted.
    const struct {
        QString FsEntrada;
        QString FsSaida;
        double FnHoras;
    } CCasos[] = {
        {"08:00", "17:30", 9.5},
        {"22:00", "06:00", 8.0}, // exit on the next day
        {"08:00", "08:20", 0.33},
        {"08:00", "08:40", 0.67},
        {"08:00", "08:07:30", 0.12}, // 0.125: the half goes to the even neighbour
        {"08:00", "08:22:30", 0.38}, // 0.375
        {"08:00", "08:00", 0.0},
        {"", "01:30", 1.5},         // unreadable entry counts as 00:00
        {"abc", "01:00", 1.0},
        {"25:00", "02:00", 2.0},
        {"08:00", "8", 0.0},
        {" 7 : 15 ", "8:15:00", 1.0},
        {"23:59:59", "00:00:00", 0.0}, // one second: 0.0003 h
        {"18:00", "", 6.0},           // unreadable exit is midnight, on the next day
    };
    for (const auto &lCaso : CCasos)
        EXPECT_DOUBLE_EQ(tkvTime::HorasEntreStrs(lCaso.FsEntrada, lCaso.FsSaida), lCaso.FnHoras)
            << lCaso.FsEntrada.toStdString() << " - " << lCaso.FsSaida.toStdString();
}

TEST(tkvTime, HorasEntreStrsLeOSeparadorRegional)
{
    TRegionalTemporaria lRegional({"/", ".", ".", ","});
    EXPECT_DOUBLE_EQ(tkvTime::HorasEntreStrs("08.00", "17.30"), 9.5);
    // With "." as hour separator "08:00" is unreadable and counts as midnight, which leaves 17.5
    // hours.
    EXPECT_DOUBLE_EQ(tkvTime::HorasEntreStrs("08:00", "17.30"), 17.5);
}

TEST(tkvTime, FormatosHMSTruncam)
{
    // Seconds are cut, yet 1.13 h has to give 48 seconds although its double lies just below 4068,
    // so a bare truncation would show 47. The allowance must stay small, because 0.99999 h is
    // 3599.964 s and still has to show 0:59:59. Hours are grouped with the regional separator, and
    // a negative value gets one sign in front of positive parts.
    const struct {
        double FnHoras;
        QString FsEsperado;
    } CHoras[] = {
        {1.5, "1:30:00"},      {0, "0:00:00"},        {1234.25, "1.234:15:00"},
        // Hours with binary noise below the whole second (1.13 h is 4,067.9999... s).
        {1.7, "1:42:00"},      {8.01, "8:00:36"},     {1.13, "1:07:48"},
        {65.0 / 60, "1:05:00"}, {0.99999, "0:59:59"},
        {1000000, "1.000.000:00:00"},                 {-1.5, "-1:30:00"},
        {0.0001, "0:00:00"},
    };
    for (const auto &lCaso : CHoras)
        EXPECT_EQ(tkvTime::FormataHoras(lCaso.FnHoras), lCaso.FsEsperado) << lCaso.FnHoras;

    const struct {
        double FnSegundos;
        QString FsEsperado;
    } CSegundos[] = {
        {3725, "1:02:05"}, {36000000, "10.000:00:00"}, {59.9, "0:00:59"},
        {0, "0:00:00"},    {3599.999, "0:59:59"},      {-61, "-0:01:01"},
    };
    for (const auto &lCaso : CSegundos)
        EXPECT_EQ(tkvTime::FormataSegundos(lCaso.FnSegundos), lCaso.FsEsperado)
            << lCaso.FnSegundos;

    TRegionalTemporaria lRegional({"/", ":", ",", "."});
    EXPECT_EQ(tkvTime::FormataSegundos(36000000), "10,000:00:00");
}

TEST(tkvDate, TempoEntre)
{
    const TDateTime ldInicio = D(2024, 3, 5, 8);
    const TDateTime ldDiaDuasHorasCincoSegundos = ldInicio + 1 + EncodeTime(2, 0, 5);
    // The precision names the last unit shown: 0 days, 1 hours, 2 minutes, 3 seconds, 4
    // milliseconds; -1 shows nothing. Leading zero units are skipped, but a zero minute after
    // hours or a zero second after minutes is written, as in "2h 0m 5s ". Thirty minutes at
    // precision 1 give an empty text, since there is no full hour to show. Units up to seconds end
    // with a blank, which callers receive too.
    const struct {
        TDateTime FdFim;
        int FiPrecisao;
        QString FsEsperado;
    } CCasos[] = {
        {ldDiaDuasHorasCincoSegundos, 3, "1d 2h 0m 5s "},
        {ldDiaDuasHorasCincoSegundos, 4, "1d 2h 0m 5s 000 milésimos"},
        {ldDiaDuasHorasCincoSegundos, 2, "1d 2h 0m "},
        {ldDiaDuasHorasCincoSegundos, 0, "1d "},
        {ldDiaDuasHorasCincoSegundos, -1, ""},
        {ldInicio + EncodeTime(2, 30, 0), 2, "2h 30m "},
        {ldInicio + EncodeTime(0, 30, 0), 1, ""},
        {ldInicio + EncodeTime(0, 45, 0), 3, "45m 0s "},
        {ldInicio + EncodeTime(0, 0, 5, 5), 4, "5s 005 milésimos"},
        {ldInicio + EncodeTime(0, 0, 0, 250), 4, "250 milésimos"},
        // Only more than one day shows the days: exactly one day has nothing to show.
        {ldInicio + 1, 3, ""},
        {ldInicio + 1 + EncodeTime(0, 0, 1), 0, "1d "},
        {ldInicio + 3.5, 1, "3d 12h "},
        {ldInicio, 4, ""},
    };
    for (const auto &lCaso : CCasos)
        EXPECT_EQ(tkvDate::TempoEntre(ldInicio, lCaso.FdFim, lCaso.FiPrecisao), lCaso.FsEsperado)
            << Txt(lCaso.FdFim) << " precisão " << lCaso.FiPrecisao;

    // Two days between times whose binary fractions do not cancel exactly.
    EXPECT_EQ(tkvDate::TempoEntre(45000.1, 45002.1, 3), "2d ");
    // Noise must not lift this difference above one day, because then "1d " would appear where
    // exactly one day shows nothing.
    EXPECT_EQ(tkvDate::TempoEntre(45000.3, 45001.3, 3), "");
}

// ---- Regional settings ---------------------------------------------------------------------

TEST(TkvConfiguracaoRegional, DoLocale)
{
    // The C locale is a special case: it yields the Brazilian separators, although Qt's own C
    // locale uses a decimal point. Finnish groups thousands with a no-break space, which does not
    // compare equal to an ordinary blank.
    const struct {
        QLocale FLocale;
        TkvConfiguracaoRegional FEsperado;
    } CCasos[] = {
        {QLocale::c(), {"/", ":", ".", ","}},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), {"/", ":", ".", ","}},
        {QLocale(QLocale::English, QLocale::UnitedStates), {"/", ":", ",", "."}},
        {QLocale(QLocale::German, QLocale::Germany), {".", ":", ".", ","}},
        {QLocale(QLocale::Finnish, QLocale::Finland), {".", ".", "\u00a0", ","}},
    };
    for (const auto &lCaso : CCasos) {
        const TkvConfiguracaoRegional lObtido = TkvConfiguracaoRegional::DoLocale(lCaso.FLocale);
        EXPECT_EQ(lObtido, lCaso.FEsperado)
            << lCaso.FLocale.name().toStdString() << ": " << lObtido.FsSeparadorData.toStdString()
            << " " << lObtido.FsSeparadorHora.toStdString() << " "
            << lObtido.FsSeparadorMilhar.toStdString() << " "
            << lObtido.FsSeparadorDecimal.toStdString();
    }
    EXPECT_EQ(TkvConfiguracaoRegional::Brasileira(), (TkvConfiguracaoRegional{"/", ":", ".", ","}));
}

} // namespace
