#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Days since 1899-12-30 00:00, the fraction being the time of day. 0 stands for "no date".
// Before that day the whole part counts back and the fraction still runs forward.
using TDateTime = double;

// Calendar operations on dates: parts, month bounds, month arithmetic, periods (yyyymm),
// bank-file and compact date texts; never instantiated.
class tkvDate {
public:
    tkvDate() = delete;

    static int DiasNoMes(TDateTime pdData);
    static int ExtraiDia(TDateTime pdData);
    static int ExtraiMes(TDateTime pdData);
    static int ExtraiAno(TDateTime pdData);
    static int ExtraiHora(TDateTime pdData);
    static int ExtraiUltimoDia(TDateTime pdData);
    static TDateTime PrimeiroDiaMes(TDateTime pdData);
    // First day of the month, like PrimeiroDiaMes, not the start of the day.
    static TDateTime TruncDia(TDateTime pdData);
    static TDateTime UltimoDiaMes(TDateTime pdData);
    // Day cut to the length of the target month; time of day dropped.
    static TDateTime SomaMesesEmData(TDateTime pdData, int piMeses);
    static TDateTime PeriodoIntToDate(int piPeriodo);
    static int SomaPeriodo(int piPeriodo, int piMeses);
    // "mm/yyyy" to yyyymm.
    static int StrMesAnoToInt(const QString &psPeriodo);
    // "ddmmyyyy"; day 00 is the empty date bank files write as "00000000".
    static TDateTime StrCNABToDate(const QString &psData);
    // "yyyymmdd"; a blank text is the empty date.
    static TDateTime StrJapaoToDate(const QString &psData);
    // "dd/mm/yyyy" to "yyyymmdd".
    static QString StrBrParaJapao(const QString &psData);
    // "yyyymmdd" to "dd/mm/yyyy".
    static QString StrJapaoParaBr(const QString &psData);
    // Duration in words such as "1d 2h 0m 5s "; piPrecisao 0 shows days only, up to 4 which
    // adds milliseconds; a negative one gives an empty text.
    static QString TempoEntre(TDateTime pdDtINi, TDateTime pdDtFIm, int piPrecisao);
};

// Hours worked and durations shown as h:mm:ss; never instantiated.
class tkvTime {
public:
    tkvTime() = delete;

    // Hours from entry to exit, rounded half to even to 2 decimals; an exit before the entry
    // is on the next day, and a text that is no time counts as 00:00.
    static double HorasEntreStrs(const QString &psEntrada, const QString &psSaida);
    // Hours as "h:mm:ss", truncated to the second, hours grouped by thousands.
    static QString FormataHoras(double pnNumero);
    // Seconds as "h:mm:ss", truncated to the second, hours grouped by thousands.
    static QString FormataSegundos(double pnNumero);
    // "hhmmss".
    static TDateTime StrCNABToTime(const QString &psHora);
};

namespace Funcoes_Data {

// Both throw EConvertError for parts that name no date or no time of day.
TDateTime EncodeDate(int piAno, int piMes, int piDia);
TDateTime EncodeTime(int piHora, int piMinuto, int piSegundo, int piMilissegundo = 0);
void DecodeDate(TDateTime pdData, int &piAno, int &piMes, int &piDia);
void DecodeTime(TDateTime pdData, int &piHora, int &piMinuto, int &piSegundo,
                int &piMilissegundo);

// 0 and invalid Qt values map onto each other. A TDateTime has no time zone: the wall-clock
// date and time are kept and the zone is only the label the QDateTime carries.
QDate DateTimeToQDate(TDateTime pdData);
QDateTime DateTimeToQDateTime(TDateTime pdData, Qt::TimeSpec pEspecie = Qt::LocalTime);
TDateTime QDateToDateTime(const QDate &pData);
TDateTime QDateTimeToDateTime(const QDateTime &pDataHora);

int MesDaData(TDateTime pdData);
TDateTime PrimeiroDiaDoMes(TDateTime pdData);
TDateTime UltimoDiaDoMes(TDateTime pdData);
bool AnoBissexto(int piAno);
// Throws EConvertError for a month outside 1-12.
int DiasDoMes(int piAno, int piMes);
// Oracle literal To_Date('dd/mm/yyyy','DD/MM/YYYY'), or NULL for the empty date.
QString DataParaSQL(TDateTime pdData);
// Unit "D" days (time kept), "M" months or "A" years (time dropped); any other letter only
// drops the time. The day is not cut: one the target month lacks throws EConvertError.
TDateTime SomaData(int piQuantidade, const QString &psUnidade, TDateTime pdData);
// "mm/yyyy" moved by piMeses, written with the regional date separator.
QString SomaMesesPeriodo(const QString &psPeriodo, int piMeses);
// Day cut to the length of the target month, time of day kept.
TDateTime IncrementaData(int piDias, int piMeses, int piAnos, TDateTime pdData);
TDateTime IncrementaMes(int piMeses, TDateTime pdData);

} // namespace Funcoes_Data
