/*
 * Converts between the text form in which PostgreSQL sends values and the Qt values and texts the
 * program uses. The getters of TkvCampo fetch the current row's cell through Celula and pass its
 * characters, in most cases with the column's type, to the functions of kvConversao. SetValue goes
 * the other way: ParaColuna makes the server's text, which is then stored in the dataset. Display
 * and typed input follow the regional settings, of which each thread keeps its own copy.
 */
#include "kvCampo.h"

#include "kvConfiguracaoRegional.h"
#include "kvErroBanco.h"
#include "kvOracleDataSet.h"
#include "kvVariaveis.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <charconv>

namespace {

// Oids of the built-in types of PostgreSQL (pg_type.dat).
enum : unsigned {
    // TipoDoOid sorts these into field types; a column with another oid becomes ftUnknown and its
    // value is handled as UTF-8 text.
    OidBool = 16, OidBytea = 17, OidChar = 18, OidName = 19, OidInt8 = 20, OidInt2 = 21, OidInt4 = 23,
    OidText = 25, OidOid = 26, OidFloat4 = 700, OidFloat8 = 701, OidBpchar = 1042, OidVarchar = 1043,
    OidDate = 1082, OidTimestamp = 1114, OidTimestamptz = 1184, OidNumeric = 1700,
};

// Nothing is checked here: the caller must know that the range lies inside the value. In
// "2024-05-07", two characters from position 5 give 7.
int Digitos(const char *psValor, int piInicio, int piQuantos)
{
    int LiValor = 0;
    for (int LiI = piInicio; LiI < piInicio + piQuantos; ++LiI)
        LiValor = LiValor * 10 + (psValor[LiI] - '0');
    return LiValor;
}

QDate Data(const char *psValor, int piTamanho)
{
    // The length is tested first, so that position 4 can be read. Other shapes, such as "infinity"
    // or a year of five digits, go to Qt's ISO reader, which gives an invalid date for what it
    // cannot read.
    if (piTamanho < 10 || psValor[4] != '-')
        return QDate::fromString(QString::fromLatin1(psValor, piTamanho), Qt::ISODate);
    return QDate(Digitos(psValor, 0, 4), Digitos(psValor, 5, 2), Digitos(psValor, 8, 2));
}

// The regional settings as this thread last took them: reading every cell of a list must
// not lock and copy them once per cell.
const TkvConfiguracaoRegional &Regional()
{
    thread_local unsigned LiGeracao = 0;
    thread_local TkvConfiguracaoRegional LRegional;
    // The counter is read before the settings are copied. If it moves in between, the older number
    // is kept and the next call copies again.
    const unsigned LiAtual = TkvConfiguracaoRegional::Geracao();
    if (LiGeracao != LiAtual) {
        LRegional = TkvConfiguracaoRegional::Atual();
        LiGeracao = LiAtual;
    }
    // The reference is to this thread's copy, which a later call may refresh in place.
    return LRegional;
}

// Only the decimal point is exchanged, so "1234.50" becomes "1234,50" with a comma as separator:
// the digits stay as sent and no thousands separator is added.
QString Separado(const char *psValor, int piTamanho)
{
    QString LsTexto = QString::fromLatin1(psValor, piTamanho);
    const QString &LsSeparador = Regional().FsSeparadorDecimal;
    if (LsSeparador == QLatin1String("."))
        return LsTexto;
    return LsTexto.replace(QLatin1Char('.'), LsSeparador);
}

bool SoDigitos(const char *psValor, int piInicio, int piQuantos)
{
    for (int LiI = piInicio; LiI < piInicio + piQuantos; ++LiI)
        if (psValor[LiI] < '0' || psValor[LiI] > '9')
            return false;
    return true;
}

// "dd/mm/yyyy hh:mm:ss" straight from the server's "yyyy-mm-dd hh:mm:ss[.ffffff]", the date
// alone at midnight. The wall clock as stored: no time zone is consulted. A null text for
// shapes this does not know (years past 9999, BC, infinity).
QString TextoDataHora(const char *psValor, int piTamanho)
{
    // The length test comes first and guards the reads by position that follow it.
    if (piTamanho < 10 || psValor[4] != '-' || psValor[7] != '-' || !SoDigitos(psValor, 0, 4)
        || !SoDigitos(psValor, 5, 2) || !SoDigitos(psValor, 8, 2) || (piTamanho > 10 && psValor[10] != ' '))
        return QString();
    bool LbHora = false;
    if (piTamanho > 10) {
        if (piTamanho < 19 || psValor[13] != ':' || psValor[16] != ':' || !SoDigitos(psValor, 11, 2)
            || !SoDigitos(psValor, 14, 2) || !SoDigitos(psValor, 17, 2))
            return QString();
        int LiFim = 19;
        if (LiFim < piTamanho && psValor[LiFim] == '.')
            while (++LiFim < piTamanho && psValor[LiFim] >= '0' && psValor[LiFim] <= '9') {}
        // what may follow is a zone offset ("+00", "-03:30"), which the value ignores
        if (LiFim < piTamanho && psValor[LiFim] != '+' && psValor[LiFim] != '-')
            return QString();
        // midnight to the millisecond shows as the date alone
        for (int LiI = 11; LiI < qMin(LiFim, 23) && !LbHora; ++LiI)
            LbHora = psValor[LiI] > '0' && psValor[LiI] <= '9';
    }
    const TkvConfiguracaoRegional &LRegional = Regional();
    QString LsTexto;
    LsTexto.reserve(19 + 4);
    // The server's characters are copied without passing through numbers, which keeps the leading
    // zeros: "2024-05-07 14:03:09" becomes "07/05/2024 14:03:09" with "/" and ":" as separators.
    auto LDigitos = [&](int piInicio, int piQuantos) { LsTexto += QLatin1String(psValor + piInicio, piQuantos); };
    LDigitos(8, 2);
    LsTexto += LRegional.FsSeparadorData;
    LDigitos(5, 2);
    LsTexto += LRegional.FsSeparadorData;
    LDigitos(0, 4);
    if (LbHora) {
        LsTexto += QLatin1Char(' ');
        LDigitos(11, 2);
        LsTexto += LRegional.FsSeparadorHora;
        LDigitos(14, 2);
        LsTexto += LRegional.FsSeparadorHora;
        LDigitos(17, 2);
    }
    return LsTexto;
}

// Independent of the C locale, which QCoreApplication sets from the environment (a
// Brazilian LC_NUMERIC would make strtod stop at the ".").
double Real(const char *psValor, int piTamanho)
{
    double LnValor = 0;
    // Text that is no number leaves LnValor at 0; no error is raised.
    std::from_chars(psValor, psValor + piTamanho, LnValor);
    return LnValor;
}

QByteArray DecodificaBytea(const char *psValor, int piTamanho)
{
    // The server's hex form starts with \x: "\x4869" becomes the two bytes 48 and 69. Without that
    // mark the characters are copied unchanged.
    if (piTamanho >= 2 && psValor[0] == '\\' && psValor[1] == 'x')
        return QByteArray::fromHex(QByteArray::fromRawData(psValor + 2, piTamanho - 2));
    return QByteArray(psValor, piTamanho);
}

// A number typed with the regional separators ("1.234,56") or in the server's form.
QByteArray Numero(const QString &psTexto)
{
    const TkvConfiguracaoRegional &LRegional = Regional();
    QString LsTexto = psTexto.trimmed();
    if (LRegional.FsSeparadorDecimal != QLatin1String(".") && LsTexto.contains(LRegional.FsSeparadorDecimal)) {
        // The thousands separators must go before the decimal one is replaced, or the new point
        // would be removed with them: "1.234,56" becomes "1234,56" and then "1234.56". A text
        // without the regional decimal separator is left as typed.
        LsTexto.remove(LRegional.FsSeparadorMilhar);
        LsTexto.replace(LRegional.FsSeparadorDecimal, QLatin1String("."));
    }
    static const QRegularExpression CNumero(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
    if (!CNumero.match(LsTexto).hasMatch())
        throw EkvErroDataSet(QStringLiteral("'%1' não é um valor numérico válido").arg(psTexto));
    return LsTexto.toLatin1();
}

QByteArray DataTexto(const QString &psTexto, bool pbComHora)
{
    const TkvConfiguracaoRegional &LRegional = Regional();
    const QString LsTexto = psTexto.trimmed();
    const QString LsData = QStringLiteral("dd%1MM%1yyyy").arg(LRegional.FsSeparadorData);
    // The regional forms are tried first, then the server's, and a text must match a form
    // completely. "07/05/2024 14:03" fits the second: a date column keeps only the day, and a date
    // with time gets 0 seconds.
    for (const QString &LsFormato : {LsData + QStringLiteral(" HH%1mm%1ss").arg(LRegional.FsSeparadorHora),
                                     LsData + QStringLiteral(" HH%1mm").arg(LRegional.FsSeparadorHora), LsData,
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime LDataHora = QDateTime::fromString(LsTexto, LsFormato);
        if (LDataHora.isValid())
            return kvSQL::ValorParaTexto(pbComHora ? QVariant(LDataHora) : QVariant(LDataHora.date()));
    }
    throw EkvErroDataSet(QStringLiteral("'%1' não é uma data válida").arg(psTexto));
}

}  // namespace

namespace kvConversao {

// A name with at least one capital is kept exactly; one without is raised to capitals. So "codigo"
// becomes "CODIGO", while "CodConstante" stays.
QString NomeColuna(const QString &psNome)
{
    for (const QChar LC : psNome)
        if (LC.isUpper())
            return psNome;
    return psNome.toUpper();
}

TkvTipoCampo TipoDoOid(unsigned piOid, int piModificador)
{
    switch (piOid) {
    case OidBool: return ftBoolean;
    case OidBytea: return ftBlob;
    case OidChar: case OidName: case OidText: case OidBpchar: case OidVarchar: return ftString;
    case OidInt2: case OidInt4: case OidInt8: case OidOid: return ftInteger;
    case OidFloat4: case OidFloat8: return ftFloat;
    case OidDate: return ftDate;
    case OidTimestamp: case OidTimestamptz: return ftDateTime;
    case OidNumeric: {
        // A numeric declared without precision has the modifier -1 and may hold any number of
        // decimals.
        if (piModificador < 4)
            return ftDecimal;
        // The modifier is precision times 65536 plus scale, plus 4. For numeric(10,0) it is
        // 655364, which gives precision 10 and scale 0, so ftInteger; numeric(15,2) gives scale 2
        // and ftDecimal. Eighteen digits are the limit because they fit a 64-bit integer whatever
        // their value.
        const int LiPrecisao = ((piModificador - 4) >> 16) & 0xffff;
        const int LiEscala = (piModificador - 4) & 0xffff;
        return LiEscala == 0 && LiPrecisao <= 18 ? ftInteger : ftDecimal;
    }
    default: return ftUnknown;
    }
}

// A value without a time gets midnight. A zone offset after the time is not read, so the result is
// the clock time as sent.
QDateTime DataHora(const char *psValor, int piTamanho)
{
    const QDate LData = Data(psValor, piTamanho);
    QTime LHora(0, 0);
    if (piTamanho >= 19 && psValor[13] == ':') {
        int LiMs = 0;
        if (piTamanho >= 21 && psValor[19] == '.') {
            int LiCasas = 0;
            for (int LiI = 20; LiI < piTamanho && LiCasas < 3 && psValor[LiI] >= '0' && psValor[LiI] <= '9'; ++LiI, ++LiCasas)
                LiMs = LiMs * 10 + (psValor[LiI] - '0');
            // Fills up to three decimals, since ".5" means 500 milliseconds: 5 becomes 50 and then
            // 500. Further decimals are cut off, not rounded.
            for (; LiCasas < 3; ++LiCasas)
                LiMs *= 10;
        }
        LHora = QTime(Digitos(psValor, 11, 2), Digitos(psValor, 14, 2), Digitos(psValor, 17, 2), LiMs);
    }
    return QDateTime(LData, LHora);
}

QVariant Variant(TkvTipoCampo peTipo, const char *psValor, int piTamanho)
{
    switch (peTipo) {
    case ftInteger: {
        bool LbOk = false;
        const qlonglong LiValor = QByteArray::fromRawData(psValor, piTamanho).toLongLong(&LbOk);
        // An ftInteger column can also be a numeric, which may hold "NaN"; what does not parse is
        // returned as text instead of a false 0.
        return LbOk ? QVariant(LiValor) : QVariant(QString::fromLatin1(psValor, piTamanho));
    }
    case ftFloat:
    case ftDecimal: return Real(psValor, piTamanho);
    case ftDate: return Data(psValor, piTamanho);
    case ftDateTime: return DataHora(psValor, piTamanho);
    case ftBoolean: return piTamanho > 0 && (psValor[0] == 't' || psValor[0] == '1');
    case ftBlob: return DecodificaBytea(psValor, piTamanho);
    default: return QString::fromUtf8(psValor, piTamanho);
    }
}

QString Texto(TkvTipoCampo peTipo, const char *psValor, int piTamanho)
{
    switch (peTipo) {
    case ftFloat:
    case ftDecimal: return Separado(psValor, piTamanho);
    case ftDate:
    case ftDateTime: {
        // The fast path serves ordinary dates; a null text means the shape was not recognised, and
        // the value then goes through QDateTime below.
        QString LsTexto = TextoDataHora(psValor, piTamanho);
        if (!LsTexto.isNull())
            return LsTexto;
        const TkvConfiguracaoRegional &LRegional = Regional();
        const QDateTime LDataHora = DataHora(psValor, piTamanho);
        const QString LsData = QStringLiteral("dd%1MM%1yyyy").arg(LRegional.FsSeparadorData);
        if (LDataHora.time() == QTime(0, 0))
            return LDataHora.toString(LsData);
        return LDataHora.toString(LsData + QStringLiteral(" HH%1mm%1ss").arg(LRegional.FsSeparadorHora));
    }
    case ftBoolean: return Variant(peTipo, psValor, piTamanho).toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ftBlob: return QString::fromUtf8(DecodificaBytea(psValor, piTamanho));
    default: return QString::fromUtf8(psValor, piTamanho);
    }
}

QString DecimalExato(TkvTipoCampo peTipo, const char *psValor, int piTamanho)
{
    Q_UNUSED(peTipo);
    // The characters are returned without a detour through double, which could not hold all the
    // digits of 12345678901234567.89.
    return QString::fromLatin1(psValor, piTamanho);
}

QByteArray ParaColuna(TkvTipoCampo peTipo, const QVariant &pvValor)
{
    if (pvValor.typeId() == QMetaType::QString) {
        const QString LsTexto = pvValor.toString();
        // An empty text gives a null QByteArray whatever the column's type, text columns included.
        if (LsTexto.isEmpty())
            return QByteArray();
        switch (peTipo) {
        case ftInteger:
        case ftFloat:
        case ftDecimal: return Numero(LsTexto);
        case ftDate: return DataTexto(LsTexto, false);
        case ftDateTime: return DataTexto(LsTexto, true);
        case ftBlob: return kvSQL::ValorParaTexto(LsTexto.toUtf8());
        default: break;
        }
    }
    // A date column takes only the day of a QDateTime; its time is dropped here.
    if (peTipo == ftDate && pvValor.typeId() == QMetaType::QDateTime)
        return kvSQL::ValorParaTexto(pvValor.toDateTime().date());
    return kvSQL::ValorParaTexto(pvValor);
}

}  // namespace kvConversao

// The getters share this access. They take false as null and read psValor and piTamanho only after
// true.
bool TkvCampo::Celula(const char *&psValor, int &piTamanho) const
{
    return FpDataSet->CelulaAtual(FiIndice, psValor, piTamanho);
}

bool TkvCampo::IsNull() const
{
    const char *LsValor;
    int LiTamanho;
    return !Celula(LsValor, LiTamanho);
}

QVariant TkvCampo::AsVariant() const
{
    const char *LsValor;
    int LiTamanho;
    return Celula(LsValor, LiTamanho) ? kvConversao::Variant(FeTipo, LsValor, LiTamanho) : QVariant();
}

QString TkvCampo::AsString() const
{
    const char *LsValor;
    int LiTamanho;
    return Celula(LsValor, LiTamanho) ? kvConversao::Texto(FeTipo, LsValor, LiTamanho) : QString();
}

qint64 TkvCampo::AsInteger() const
{
    const char *LsValor;
    int LiTamanho;
    if (!Celula(LsValor, LiTamanho))
        return 0;
    // Numbers with decimals are rounded to the nearest integer, so "2.5" gives 3 and not 2.
    if (FeTipo == ftFloat || FeTipo == ftDecimal)
        return qRound64(Real(LsValor, LiTamanho));
    bool LbOk = false;
    // Other types must hold a whole number as text. A text field with "42" works, and one with
    // letters throws; null has already returned 0.
    const qint64 LiValor = QByteArray::fromRawData(LsValor, LiTamanho).trimmed().toLongLong(&LbOk);
    if (!LbOk)
        throw EkvErroDataSet(QStringLiteral("'%1' não é um valor inteiro válido").arg(QString::fromUtf8(LsValor, LiTamanho)));
    return LiValor;
}

double TkvCampo::AsFloat() const
{
    const char *LsValor;
    int LiTamanho;
    if (!Celula(LsValor, LiTamanho))
        return 0;
    bool LbOk = false;
    const double LnValor = QByteArray::fromRawData(LsValor, LiTamanho).trimmed().toDouble(&LbOk);
    if (!LbOk)
        throw EkvErroDataSet(QStringLiteral("'%1' não é um valor numérico válido").arg(QString::fromUtf8(LsValor, LiTamanho)));
    return LnValor;
}

QString TkvCampo::AsDecimalText() const
{
    const char *LsValor;
    int LiTamanho;
    return Celula(LsValor, LiTamanho) ? kvConversao::DecimalExato(FeTipo, LsValor, LiTamanho) : QString();
}

QDateTime TkvCampo::AsDateTime() const
{
    const char *LsValor;
    int LiTamanho;
    return Celula(LsValor, LiTamanho) ? kvConversao::DataHora(LsValor, LiTamanho) : QDateTime();
}

// The cell is read as a boolean whatever the field's type, and only its first character counts:
// "t" and "1" are true, "f" and "0" false, and so is null.
bool TkvCampo::AsBoolean() const
{
    const char *LsValor;
    int LiTamanho;
    return Celula(LsValor, LiTamanho) && kvConversao::Variant(ftBoolean, LsValor, LiTamanho).toBool();
}

QByteArray TkvCampo::AsBytes() const
{
    const char *LsValor;
    int LiTamanho;
    if (!Celula(LsValor, LiTamanho))
        return QByteArray();
    // Only blobs are decoded; for other types the bytes are the server's text. QByteArray copies
    // them, so the result does not depend on the dataset's memory.
    return FeTipo == ftBlob ? kvConversao::Variant(ftBlob, LsValor, LiTamanho).toByteArray() : QByteArray(LsValor, LiTamanho);
}

void TkvCampo::SetValue(const QVariant &pvValor)
{
    // ParaColuna runs first, so a text it rejects throws before the cell is touched.
    FpDataSet->DefineCelulaAtual(FiIndice, kvConversao::ParaColuna(FeTipo, pvValor));
}
