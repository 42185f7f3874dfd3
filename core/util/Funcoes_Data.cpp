/*
 * Converts between day-count dates and calendar parts, Qt types and fixed-layout texts, and does
 * month arithmetic and duration formatting on them. Reading goes through Partes, which splits the
 * number into day and milliseconds with one rounding, so that date and time taken from the same
 * value agree. Building a date from parts ends in EncodeDate, which holds the range checks and
 * throws EConvertError. Month shifts work on separate year and month numbers first, and the
 * callers differ in whether a day the target month lacks is cut or refused. Separators come from
 * the regional configuration when a text is read or written.
 */
#include "Funcoes_Data.h"

#include "Biblioteca_STR.h"
#include "kvConfiguracaoRegional.h"
#include "kvErros.h"

#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

using namespace Funcoes_Data;

namespace {

constexpr qint64 CMsPorDia = 86'400'000;
constexpr qint64 CMsPorHora = 3'600'000;

const QDate &DataBase()
{
    // Day counts in both directions are measured from this one date, built on the first call.
    static const QDate lData(1899, 12, 30);
    return lData;
}

// A TDateTime as whole days and milliseconds of the day. The time is rounded to the
// millisecond, and a fraction that rounds up to a whole day moves to the next day instead of
// reading as 24:00.
struct TPartes {
    // Days from the base day, negative before it.
    qint64 FiDias;
    // Runs from 0 to 86,399,999 once Partes has carried a full day.
    qint64 FiMs;
};

TPartes Partes(TDateTime pdData)
{
    // Truncating toward zero and taking the absolute fraction keeps the time running forward on
    // negative dates: -1.25 gives day -1 and 06:00, where a floor would give day -2.
    const double ldDias = std::trunc(pdData);
    TPartes lPartes{static_cast<qint64>(ldDias),
                    std::llround(std::abs(pdData - ldDias) * CMsPorDia)};
    // The carry goes forward in the calendar on both sides of the base day: day -1 at 24:00
    // becomes day 0 at 00:00.
    if (lPartes.FiMs >= CMsPorDia) {
        ++lPartes.FiDias;
        lPartes.FiMs -= CMsPorDia;
    }
    return lPartes;
}

// Before the base day the whole part counts back while the time still runs forward, so the
// time is subtracted from a negative date.
TDateTime ComporDataHora(TDateTime pdData, TDateTime pdHora)
{
    return pdData < 0 ? pdData - pdHora : pdData + pdHora;
}

// Time of day as a fraction from 0 up to but not including 1, never negative, so it has to be
// joined to a date again through ComporDataHora and not by plain addition.
TDateTime HoraDoDia(TDateTime pdData)
{
    return static_cast<double>(Partes(pdData).FiMs) / CMsPorDia;
}

struct TDataDecodificada {
    int FiAno;
    int FiMes;
    int FiDia;
};

TDataDecodificada Decodifica(TDateTime pdData)
{
    TDataDecodificada lData{};
    DecodeDate(pdData, lData.FiAno, lData.FiMes, lData.FiDia);
    return lData;
}

// Month arithmetic runs in 64 bits; a year beyond int range is as invalid as any other
// year outside 1-9999 and EncodeDate reports it.
int AnoLimitado(qint64 piAno)
{
    // A plain cast could wrap a huge year into a valid one: 4,294,969,320 would become 2024.
    // Negative years end as 0, which EncodeDate refuses too.
    return static_cast<int>(std::clamp<qint64>(piAno, 0, std::numeric_limits<int>::max()));
}

// Year and month moved by piMeses, the month normalised into 1-12 in either direction.
void SomaMeses(qint64 &piAno, qint64 &piMes, qint64 piMeses)
{
    // Counts months from year 0 with January as 0. January 2024 minus one month gives 24,287,
    // hence year 2023 and month 12. Subtracting 11 before dividing a negative index makes the
    // division round down, which keeps the month within 1-12.
    const qint64 liIndice = piAno * 12 + (piMes - 1) + piMeses;
    piAno = liIndice >= 0 ? liIndice / 12 : (liIndice - 11) / 12;
    piMes = liIndice - piAno * 12 + 1;
}

// Cuts the day to the length of the month, so 31 in February 2024 becomes 29. The month must
// already be normalised to 1-12, since DiasDoMes throws for anything else.
TDateTime DataComDiaLimitado(qint64 piAno, qint64 piMes, int piDia)
{
    const int liAno = AnoLimitado(piAno);
    const int liMes = static_cast<int>(piMes);
    if (liAno < 1 || liAno > 9999)
        return EncodeDate(liAno, liMes, piDia); // throws
    return EncodeDate(liAno, liMes, std::min(piDia, DiasDoMes(liAno, liMes)));
}

// Pads to at least two digits; a longer number is kept whole.
QString DoisDigitos(qint64 piValor)
{
    return QStringLiteral("%1").arg(piValor, 2, 10, QLatin1Char('0'));
}

// "#,##0" with the regional thousands separator.
QString Milhares(qint64 piValor)
{
    // Inserts from the right so that the positions still to come do not shift: 1234567 takes a
    // separator at 4 and then at 1. The value must not be negative, because a minus sign would be
    // counted as a digit.
    QString lsTexto = QString::number(piValor);
    const QString lsSeparador = TkvConfiguracaoRegional::Atual().FsSeparadorMilhar;
    for (qsizetype liPos = lsTexto.size() - 3; liPos > 0; liPos -= 3)
        lsTexto.insert(liPos, lsSeparador);
    return lsTexto;
}

// Takes the seconds without sign and the sign apart, so that a negative value truncated to zero
// shows "0:00:00" without a minus. 3,725 seconds read "1:02:05".
QString HorasMinutosSegundos(qint64 piSegundos, bool pbNegativo)
{
    return (pbNegativo && piSegundos > 0 ? QStringLiteral("-") : QString())
        + Milhares(piSegundos / 3600) + u':' + DoisDigitos(piSegundos % 3600 / 60) + u':'
        + DoisDigitos(piSegundos % 60);
}

// Reads h[:mm[:ss[<decimal>zzz]]] with the regional separators, blanks allowed between the
// parts; the time of day in milliseconds, or -1 when the text is no valid time.
qint64 LeHora(const QString &psHora)
{
    const TkvConfiguracaoRegional lRegional = TkvConfiguracaoRegional::Atual();
    qsizetype liPos = 0;
    // The three helpers share liPos and move it forward only; a failed separator may leave blanks
    // skipped, which does no harm as blanks are allowed there.
    const auto lPulaBrancos = [&] {
        while (liPos < psHora.size() && psHora.at(liPos) == u' ')
            ++liPos;
    };
    const auto lLeSeparador = [&](const QString &psSeparador) {
        lPulaBrancos();
        // An empty separator has to be refused here, since startsWith accepts an empty text at any
        // position.
        if (psSeparador.isEmpty() || !QStringView(psHora).mid(liPos).startsWith(psSeparador))
            return false;
        liPos += psSeparador.size();
        return true;
    };
    const auto lLeNumero = [&](int &piValor) {
        lPulaBrancos();
        const qsizetype liInicio = liPos;
        qint64 liValor = 0;
        while (liPos < psHora.size() && psHora.at(liPos) >= u'0' && psHora.at(liPos) <= u'9') {
            // Holds the value at the int maximum instead of overflowing; the range check at the
            // end then rejects it.
            liValor = std::min<qint64>(liValor * 10 + (psHora.at(liPos).unicode() - u'0'),
                                       std::numeric_limits<int>::max());
            ++liPos;
        }
        piValor = static_cast<int>(liValor);
        return liPos > liInicio;
    };

    int liHora = 0, liMinuto = 0, liSegundo = 0, liMs = 0;
    if (!lLeNumero(liHora))
        return -1;
    if (lLeSeparador(lRegional.FsSeparadorHora)) {
        if (!lLeNumero(liMinuto))
            return -1;
        if (lLeSeparador(lRegional.FsSeparadorHora)) {
            if (!lLeNumero(liSegundo))
                return -1;
            // The digits after the decimal separator are a count of milliseconds, not a fraction:
            // "5" means 5 ms and "500" half a second.
            if (lLeSeparador(lRegional.FsSeparadorDecimal) && !lLeNumero(liMs))
                return -1;
        }
    }
    lPulaBrancos();
    // Text left over after the last part makes the whole time invalid, so "8:30x" gives -1 while "
    // 8:30 " gives 30,600,000.
    if (liPos != psHora.size() || liHora > 23 || liMinuto > 59 || liSegundo > 59 || liMs > 999)
        return -1;
    return liHora * CMsPorHora + liMinuto * 60'000 + liSegundo * 1000 + liMs;
}

} // namespace

// ---------------------------------------------------------------------------------------------

int tkvDate::DiasNoMes(TDateTime pdData)
{
    const TDataDecodificada lData = Decodifica(pdData);
    return DiasDoMes(lData.FiAno, lData.FiMes);
}

int tkvDate::ExtraiDia(TDateTime pdData) { return Decodifica(pdData).FiDia; }

int tkvDate::ExtraiMes(TDateTime pdData) { return Decodifica(pdData).FiMes; }

int tkvDate::ExtraiAno(TDateTime pdData) { return Decodifica(pdData).FiAno; }

// Uses the rounded milliseconds, so a time a hair below 08:00 through binary noise reads as 8 and
// not 7.
int tkvDate::ExtraiHora(TDateTime pdData)
{
    return static_cast<int>(Partes(pdData).FiMs / CMsPorHora);
}

int tkvDate::ExtraiUltimoDia(TDateTime pdData) { return DiasNoMes(pdData); }

TDateTime tkvDate::PrimeiroDiaMes(TDateTime pdData) { return PrimeiroDiaDoMes(pdData); }

TDateTime tkvDate::TruncDia(TDateTime pdData) { return PrimeiroDiaDoMes(pdData); }

TDateTime tkvDate::UltimoDiaMes(TDateTime pdData) { return UltimoDiaDoMes(pdData); }

// 31/01/2023 plus one month gives 28/02/2023, where SomaData would throw for the same input.
TDateTime tkvDate::SomaMesesEmData(TDateTime pdData, int piMeses)
{
    const TDataDecodificada lData = Decodifica(pdData);
    qint64 liAno = lData.FiAno, liMes = lData.FiMes;
    SomaMeses(liAno, liMes, piMeses);
    return DataComDiaLimitado(liAno, liMes, lData.FiDia);
}

// 202403 splits into year 2024 and month 3; a month part of 00 or above 12 makes EncodeDate throw.
TDateTime tkvDate::PeriodoIntToDate(int piPeriodo)
{
    return EncodeDate(piPeriodo / 100, piPeriodo % 100, 1);
}

// Plain arithmetic without EncodeDate, so nothing is validated: 202411 plus 3 gives 202502, and a
// month part above 12 is carried into the year, 202413 plus 0 giving 202501.
int tkvDate::SomaPeriodo(int piPeriodo, int piMeses)
{
    qint64 liAno = piPeriodo / 100, liMes = piPeriodo % 100;
    SomaMeses(liAno, liMes, piMeses);
    return static_cast<int>(liAno * 100 + liMes);
}

// Joins year and month as text, which keeps the month's leading zero: "03/2024" gives 202403.
// Neither the separator nor the month range is checked.
int tkvDate::StrMesAnoToInt(const QString &psPeriodo)
{
    return Biblioteca_STR::StrParaInteiro(Biblioteca_STR::Copia(psPeriodo, 4, 4)
                                          + Biblioteca_STR::Copia(psPeriodo, 1, 2));
}

TDateTime tkvDate::StrCNABToDate(const QString &psData)
{
    using namespace Biblioteca_STR;
    // The day is tested before month and year are read, so with day 00 the rest of the text is
    // never looked at.
    const int liDia = StrParaInteiro(Copia(psData, 1, 2));
    if (liDia == 0)
        return 0;
    return EncodeDate(StrParaInteiro(Copia(psData, 5, 4)), StrParaInteiro(Copia(psData, 3, 2)),
                      liDia);
}

TDateTime tkvDate::StrJapaoToDate(const QString &psData)
{
    using namespace Biblioteca_STR;
    // Only a blank text is the empty date here; "00000000" reaches EncodeDate and throws, unlike
    // in StrCNABToDate.
    if (psData.trimmed().isEmpty())
        return 0;
    return EncodeDate(StrParaInteiro(Copia(psData, 1, 4)), StrParaInteiro(Copia(psData, 5, 2)),
                      StrParaInteiro(Copia(psData, 7, 2)));
}

// Moves characters by position without checking that they form a date; a short text gives a short
// result.
QString tkvDate::StrBrParaJapao(const QString &psData)
{
    using Biblioteca_STR::Copia;
    return Copia(psData, 7, 4) + Copia(psData, 4, 2) + Copia(psData, 1, 2);
}

// The slashes are added even when parts are missing, so an empty text comes back as "//".
QString tkvDate::StrJapaoParaBr(const QString &psData)
{
    using Biblioteca_STR::Copia;
    return Copia(psData, 7, 2) + u'/' + Copia(psData, 5, 2) + u'/' + Copia(psData, 1, 4);
}

QString tkvDate::TempoEntre(TDateTime pdDtINi, TDateTime pdDtFIm, int piPrecisao)
{
    // Rounded to the millisecond before splitting, so that the noise of subtracting two
    // dates cannot show two days as "1d 24h".
    const qint64 liTotal = std::llround((pdDtFIm - pdDtINi) * CMsPorDia);
    const qint64 liHora = std::abs(liTotal) % CMsPorDia;
    const qint64 liHoras = liHora / CMsPorHora;
    const qint64 liMinutos = liHora / 60'000 % 60;
    const qint64 liSegundos = liHora / 1000 % 60;
    const qint64 liMs = liHora % 1000;

    QString lsResultado;
    if (piPrecisao >= 0 && liTotal > CMsPorDia)
        lsResultado += QString::number(liTotal / CMsPorDia) + QStringLiteral("d ");
    if (piPrecisao >= 1 && liHoras > 0)
        lsResultado += QString::number(liHoras) + QStringLiteral("h ");
    // Adding the larger units keeps a zero in the middle visible, as in "2h 0m 5s ". Days are not
    // part of the sum, so one day and five seconds read "1d 5s ".
    if (piPrecisao >= 2 && liHoras + liMinutos > 0)
        lsResultado += QString::number(liMinutos) + QStringLiteral("m ");
    if (piPrecisao >= 3 && liHoras + liMinutos + liSegundos > 0)
        lsResultado += QString::number(liSegundos) + QStringLiteral("s ");
    if (piPrecisao >= 4 && liHoras + liMinutos + liSegundos + liMs > 0)
        lsResultado += QStringLiteral("%1 milésimos").arg(liMs, 3, 10, QLatin1Char('0'));
    return lsResultado;
}

// ---------------------------------------------------------------------------------------------

double tkvTime::HorasEntreStrs(const QString &psEntrada, const QString &psSaida)
{
    const qint64 liEntrada = std::max<qint64>(LeHora(psEntrada), 0);
    qint64 liSaida = std::max<qint64>(LeHora(psSaida), 0);
    // From 22:00 to 06:00 the exit becomes 30:00 and the result 8 hours; equal times give 0, not
    // 24.
    if (liSaida < liEntrada)
        liSaida += CMsPorDia;

    // Hundredths of an hour are 36,000 ms: rounding the exact quotient half to even avoids
    // the binary noise that would decide halves such as 7.5 minutes at random.
    const qint64 liDiferenca = liSaida - liEntrada;
    // 7.5 minutes are 12.5 hundredths and stay at 12, giving 0.12; 22.5 minutes are 37.5 and go up
    // to 38. The remainder is doubled so that the half is compared in integers.
    qint64 liCentesimos = liDiferenca / 36'000;
    const qint64 liResto2 = liDiferenca % 36'000 * 2;
    if (liResto2 > 36'000 || (liResto2 == 36'000 && liCentesimos % 2 != 0))
        ++liCentesimos;
    return static_cast<double>(liCentesimos) / 100.0;
}

QString tkvTime::FormataHoras(double pnNumero)
{
    // Truncated as whole seconds of the product, which equals truncating minutes and then
    // seconds step by step but does not lose a second to binary noise (1.7 h is 6,120 s,
    // not 1:41:59). The microsecond of slack covers what the product still carries.
    const double ldSegundos = std::abs(pnNumero) * 3600.0;
    return HorasMinutosSegundos(static_cast<qint64>(std::trunc(ldSegundos + 1e-6)),
                                pnNumero < 0);
}

QString tkvTime::FormataSegundos(double pnNumero)
{
    return HorasMinutosSegundos(static_cast<qint64>(std::trunc(std::abs(pnNumero))),
                                pnNumero < 0);
}

TDateTime tkvTime::StrCNABToTime(const QString &psHora)
{
    using namespace Biblioteca_STR;
    return EncodeTime(StrParaInteiro(Copia(psHora, 1, 2)), StrParaInteiro(Copia(psHora, 3, 2)),
                      StrParaInteiro(Copia(psHora, 5, 2)), 0);
}

// ---------------------------------------------------------------------------------------------

namespace Funcoes_Data {

TDateTime EncodeDate(int piAno, int piMes, int piDia)
{
    // The month is checked before DiasDoMes is called, so a bad month is reported here with the
    // full date.
    if (piAno < 1 || piAno > 9999 || piMes < 1 || piMes > 12 || piDia < 1
        || piDia > DiasDoMes(piAno, piMes))
        throw EConvertError(QStringLiteral("Data inválida: dia %1, mês %2, ano %3")
                                .arg(piDia)
                                .arg(piMes)
                                .arg(piAno));
    return static_cast<double>(DataBase().daysTo(QDate(piAno, piMes, piDia)));
}

// 24:00 and a leap second are refused, which keeps the result below 1: 18:00 gives 0.75.
TDateTime EncodeTime(int piHora, int piMinuto, int piSegundo, int piMilissegundo)
{
    if (piHora < 0 || piHora > 23 || piMinuto < 0 || piMinuto > 59 || piSegundo < 0
        || piSegundo > 59 || piMilissegundo < 0 || piMilissegundo > 999)
        throw EConvertError(QStringLiteral("Hora inválida: %1:%2:%3.%4")
                                .arg(piHora)
                                .arg(piMinuto)
                                .arg(piSegundo)
                                .arg(piMilissegundo));
    const qint64 liMs =
        piHora * CMsPorHora + piMinuto * 60'000 + piSegundo * 1000 + piMilissegundo;
    return static_cast<double>(liMs) / CMsPorDia;
}

void DecodeDate(TDateTime pdData, int &piAno, int &piMes, int &piDia)
{
    DataBase().addDays(Partes(pdData).FiDias).getDate(&piAno, &piMes, &piDia);
}

void DecodeTime(TDateTime pdData, int &piHora, int &piMinuto, int &piSegundo,
                int &piMilissegundo)
{
    const qint64 liMs = Partes(pdData).FiMs;
    piHora = static_cast<int>(liMs / CMsPorHora);
    piMinuto = static_cast<int>(liMs / 60'000 % 60);
    piSegundo = static_cast<int>(liMs / 1000 % 60);
    piMilissegundo = static_cast<int>(liMs % 1000);
}

QDate DateTimeToQDate(TDateTime pdData)
{
    // Only exactly 0 is "no date"; 0.5 gives the base day itself.
    return pdData == 0 ? QDate() : DataBase().addDays(Partes(pdData).FiDias);
}

QDateTime DateTimeToQDateTime(TDateTime pdData, Qt::TimeSpec pEspecie)
{
    if (pdData == 0)
        return {};
    const TPartes lPartes = Partes(pdData);
    return QDateTime(DataBase().addDays(lPartes.FiDias),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(lPartes.FiMs)), pEspecie);
}

TDateTime QDateToDateTime(const QDate &pData)
{
    // The base day also converts to 0, so it cannot be told from an invalid date afterwards.
    return pData.isValid() ? static_cast<double>(DataBase().daysTo(pData)) : 0.0;
}

TDateTime QDateTimeToDateTime(const QDateTime &pDataHora)
{
    if (!pDataHora.isValid())
        return 0;
    return ComporDataHora(QDateToDateTime(pDataHora.date()),
                          static_cast<double>(pDataHora.time().msecsSinceStartOfDay())
                              / CMsPorDia);
}

int MesDaData(TDateTime pdData) { return Decodifica(pdData).FiMes; }

TDateTime PrimeiroDiaDoMes(TDateTime pdData)
{
    const TDataDecodificada lData = Decodifica(pdData);
    return EncodeDate(lData.FiAno, lData.FiMes, 1);
}

TDateTime UltimoDiaDoMes(TDateTime pdData)
{
    const TDataDecodificada lData = Decodifica(pdData);
    return EncodeDate(lData.FiAno, lData.FiMes, DiasDoMes(lData.FiAno, lData.FiMes));
}

bool AnoBissexto(int piAno)
{
    return piAno % 4 == 0 && (piAno % 100 != 0 || piAno % 400 == 0);
}

int DiasDoMes(int piAno, int piMes)
{
    static constexpr int CDias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table access, which would otherwise leave the array.
    if (piMes < 1 || piMes > 12)
        throw EConvertError(QStringLiteral("Mês inválido: %1").arg(piMes));
    return piMes == 2 && AnoBissexto(piAno) ? 29 : CDias[piMes - 1];
}

QString DataParaSQL(TDateTime pdData)
{
    // Below this point only the date is written; the time of day is lost.
    if (pdData == 0)
        return QStringLiteral("NULL");
    // Always "/": the literal must match its mask whatever the user's date separator.
    const TDataDecodificada lData = Decodifica(pdData);
    return QStringLiteral("To_Date('%1/%2/%3','DD/MM/YYYY')")
        .arg(DoisDigitos(lData.FiDia), DoisDigitos(lData.FiMes))
        .arg(lData.FiAno, 4, 10, QLatin1Char('0'));
}

TDateTime SomaData(int piQuantidade, const QString &psUnidade, TDateTime pdData)
{
    // Exact, case-sensitive match; "d" falls through to the branch that just drops the time.
    if (psUnidade == u"D")
        return pdData + piQuantidade;
    const TDataDecodificada lData = Decodifica(pdData);
    qint64 liAno = lData.FiAno, liMes = lData.FiMes;
    if (psUnidade == u"A")
        liAno += piQuantidade;
    else if (psUnidade == u"M")
        SomaMeses(liAno, liMes, piQuantidade);
    // 31/01 plus one month or 29/02/2024 plus one year throws here.
    return EncodeDate(AnoLimitado(liAno), static_cast<int>(liMes), lData.FiDia);
}

QString SomaMesesPeriodo(const QString &psPeriodo, int piMeses)
{
    using namespace Biblioteca_STR;
    // Starting from day 1 means SomaData cannot meet a day the target month lacks.
    const TDateTime ldInicio = EncodeDate(StrParaInteiro(Copia(psPeriodo, 4, 4)),
                                          StrParaInteiro(Copia(psPeriodo, 1, 2)), 1);
    const TDataDecodificada lData = Decodifica(SomaData(piMeses, QStringLiteral("M"), ldInicio));
    return DoisDigitos(lData.FiMes) + TkvConfiguracaoRegional::Atual().FsSeparadorData
        + QStringLiteral("%1").arg(lData.FiAno, 4, 10, QLatin1Char('0'));
}

TDateTime IncrementaData(int piDias, int piMeses, int piAnos, TDateTime pdData)
{
    const TDataDecodificada lData = Decodifica(pdData);
    // C++ division truncates toward zero, as the carry of whole years needs; one step then
    // brings the month back into 1-12.
    qint64 liAno = qint64(lData.FiAno) + piAnos + piMeses / 12;
    qint64 liMes = lData.FiMes + piMeses % 12;
    // January 2024 minus 14 months reaches here as month -1 of 2023 and becomes November 2022.
    if (liMes < 1) {
        liMes += 12;
        --liAno;
    } else if (liMes > 12) {
        liMes -= 12;
        ++liAno;
    }
    // The day is cut before the days are added: 31/01/2023 plus one month and one day is 28/02
    // plus 1, hence 01/03. The time is joined last because the sign of the final day decides
    // whether it is added or subtracted.
    const TDateTime ldData = DataComDiaLimitado(liAno, liMes, lData.FiDia) + piDias;
    return ComporDataHora(ldData, HoraDoDia(pdData));
}

TDateTime IncrementaMes(int piMeses, TDateTime pdData)
{
    return IncrementaData(0, piMeses, 0, pdData);
}

} // namespace Funcoes_Data
