/*
 * Converts the simple values of the NFS-e documents between text and their stored form: text,
 * integer, real, date, date-time and CEP. Parsing does not depend on the workstation's regional
 * settings, and each type has its own answer to bad input: an integer falls back to 0, while reals
 * and dates throw. Output has a fixed shape, with two decimals for reals and zero-padded fields
 * for dates.
 */
#include "nfs_tipo_simples.h"

#include "Biblioteca_STR.h"
#include "kvErros.h"
#include "kvXMLSeguro.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

// A missing child leaves the value untouched; a child that is present but empty still goes to
// SetValor, where the type decides what empty means.
void TNFSTipoSimples::SetValorPorXMLNodePai(const _xmlNode *poPai, const QString &psTag)
{
    if (const _xmlNode *loFilho = kvXML::Filho(poPai, psTag))
        SetValor(kvXML::Texto(loFilho));
}

void TNFSTipoCaractere::SetValor(const QString &psValor)
{
    FsValor = Biblioteca_STR::RemoveAcentos(psValor);
}

bool TNFSTipoCaractere::Preenchido() const
{
    // The blanks of XML's whitespace collapse: space, tab, line feed, carriage return.
    for (const QChar lcLetra : FsValor)
        if (lcLetra != QLatin1Char(' ') && lcLetra != QLatin1Char('\t') && lcLetra != QLatin1Char('\n')
            && lcLetra != QLatin1Char('\r'))
            return true;
    return false;
}

void TNFSTipoInteiro::SetValor(const QString &psValor)
{
    // Text that is no number, or one too large for 64 bits, becomes 0 without an error, so 0 does
    // not prove that the document carried a zero.
    bool lbOk = false;
    const qint64 liValor = psValor.toLongLong(&lbOk, 10);
    FiValor = lbOk ? liValor : 0;
}

void TNFSTipoReal::SetValor(const QString &psValor)
{
    const QString lsTexto =
        psValor.startsWith(QLatin1Char('.')) ? QLatin1Char('0') + psValor : psValor;
    // Documents always carry "."; the workstation's own separator has no say here.
    QLocale loC = QLocale::c();
    // Without this the C locale would take "1,234.50" as 1234.5; now a comma makes the conversion
    // fail.
    loC.setNumberOptions(QLocale::RejectGroupSeparator);
    bool lbOk = false;
    const double lrValor = loC.toDouble(lsTexto.trimmed(), &lbOk);
    // "inf" and "nan" are numbers to the locale, never a value of a document.
    if (!lbOk || !std::isfinite(lrValor))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(psValor));
    // Assigned last, so a text that throws leaves the previous value in place.
    FrValor = lrValor;
}

QString TNFSTipoReal::GetValor() const
{
    return Formata(FrValor, 2);
}

QString TNFSTipoReal::Formata(double prValor, int piCasas)
{
    if (!std::isfinite(prValor))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(prValor));
    // Rounded on the value's 15 significant decimal digits, so that 1.005 (stored as
    // 1.00499…) gives 1.01 as the person who typed it expects.
    const QString lsCientifico = QString::number(std::fabs(prValor), 'e', 14);
    // For 1.005 with 2 places the text is 1.00500000000000e+00: the 15 digits are 100500000000000,
    // the exponent 0, and liManter 3. The first three digits, 100, are kept, and the 5 after them
    // rounds up to 101, which is printed as 1.01.
    const qsizetype liE = lsCientifico.indexOf(QLatin1Char('e'));
    const QString lsDigitos = lsCientifico.left(1) + lsCientifico.mid(2, liE - 2);
    const int liExpoente = lsCientifico.mid(liE + 1).toInt();
    const int liManter = liExpoente + 1 + piCasas;

    QString lsInteiro; // the value times 10^piCasas, as decimal digits
    // The value has no digits left to round, so zeros fill the places up to the last decimal.
    if (liManter >= lsDigitos.size()) {
        lsInteiro = lsDigitos + QString(liManter - lsDigitos.size(), QLatin1Char('0'));
    } else if (liManter >= 0) {
        lsInteiro = lsDigitos.left(liManter);
        // Half rounds away from zero, as the sign is set aside until the end. Nines carry to the
        // left: 9.999 keeps 999, turns into 000 and gains a 1 in front, giving 10.00. With
        // liManter 0 nothing is kept, yet 0.005 still rounds up to 0.01 through the same prepend.
        if (lsDigitos.at(liManter) >= QLatin1Char('5')) {
            qsizetype liPos = lsInteiro.size() - 1;
            while (liPos >= 0 && lsInteiro.at(liPos) == QLatin1Char('9'))
                lsInteiro[liPos--] = QLatin1Char('0');
            if (liPos < 0)
                lsInteiro.prepend(QLatin1Char('1'));
            else
                lsInteiro[liPos] = QChar(lsInteiro.at(liPos).unicode() + 1);
        }
    }
    // Guarantees one digit before the point: 0.01 arrives as "1" and becomes "001". A value too
    // small to round up arrives empty and becomes "000".
    lsInteiro = lsInteiro.rightJustified(piCasas + 1, QLatin1Char('0'));
    QString lsParteInteira = lsInteiro.left(lsInteiro.size() - piCasas);
    while (lsParteInteira.size() > 1 && lsParteInteira.startsWith(QLatin1Char('0')))
        lsParteInteira.remove(0, 1);
    QString lsTexto = lsParteInteira;
    if (piCasas > 0)
        lsTexto += QLatin1Char('.') + lsInteiro.right(piCasas);
    // Tested on the rounded digits, so that -0.001 gives 0.00 and not -0.00.
    const bool lbZero = lsInteiro.count(QLatin1Char('0')) == lsInteiro.size();
    return prValor < 0 && !lbZero ? QLatin1Char('-') + lsTexto : lsTexto;
}

namespace {

// Fields of a date or date-time text taken by position (1-based, as in the layout).
struct TCampoData {
    int FiInicio;
    int FiTamanho;
};
// In 2024-05-17T13:45:09 the month starts at position 6 and the hour at 12. The separators are
// skipped, not checked.
constexpr TCampoData CAno{1, 4}, CMes{6, 2}, CDia{9, 2}, CHora{12, 2}, CMinuto{15, 2},
    CSegundo{18, 2};

int Campo(const QString &psTexto, TCampoData pCampo)
{
    return Biblioteca_STR::StrParaInteiro(
        Biblioteca_STR::Copia(psTexto, pCampo.FiInicio, pCampo.FiTamanho));
}

QString DoisDigitos(int piValor)
{
    return QStringLiteral("%1").arg(piValor, 2, 10, QLatin1Char('0'));
}

QString TextoData(TDateTime pdValor)
{
    int liAno = 0, liMes = 0, liDia = 0;
    Funcoes_Data::DecodeDate(pdValor, liAno, liMes, liDia);
    return QStringLiteral("%1-%2-%3")
        .arg(liAno, 4, 10, QLatin1Char('0'))
        .arg(DoisDigitos(liMes), DoisDigitos(liDia));
}

} // namespace

void TNFSTipoDateTime::SetValor(const QString &psValor)
{
    // Empty text is a valid way to clear the value to 0; TNFSTipoDate has no such branch.
    if (psValor.isEmpty()) {
        FdValor = 0;
        return;
    }
    int liAno = 0, liMes = 0, liDia = 0, liHora = 0, liMinuto = 0, liSegundo = 0;
    try {
        liAno = Campo(psValor, CAno);
        liMes = Campo(psValor, CMes);
        liDia = Campo(psValor, CDia);
        liHora = Campo(psValor, CHora);
        liMinuto = Campo(psValor, CMinuto);
        liSegundo = Campo(psValor, CSegundo);
    } catch (const EConvertError &) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível converter a string para datetime (%1) ")
                .arg(psValor)
                .toStdString());
    }
    // Fields that are numbers but no date or time: the calendar's own error.
    FdValor = Funcoes_Data::EncodeDate(liAno, liMes, liDia)
              + Funcoes_Data::EncodeTime(liHora, liMinuto, liSegundo, 0);
}

// Milliseconds are decoded but not written, so the text is exact to the second.
QString TNFSTipoDateTime::GetValor() const
{
    int liHora = 0, liMinuto = 0, liSegundo = 0, liMs = 0;
    Funcoes_Data::DecodeTime(FdValor, liHora, liMinuto, liSegundo, liMs);
    return TextoData(FdValor) + QLatin1Char('T') + DoisDigitos(liHora) + QLatin1Char(':')
           + DoisDigitos(liMinuto) + QLatin1Char(':') + DoisDigitos(liSegundo);
}

void TNFSTipoDate::SetValor(const QString &psValor)
{
    try {
        // Reads positions 1 to 10 and ignores what follows, so a time after the date does no harm.
        FdValor = Funcoes_Data::EncodeDate(Campo(psValor, CAno), Campo(psValor, CMes),
                                           Campo(psValor, CDia));
    } catch (const EConvertError &) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível converter a string para date (%1) ")
                .arg(psValor)
                .toStdString());
    }
}

QString TNFSTipoDate::GetValor() const
{
    return TextoData(FdValor);
}

QString TNFSCep::GetValor() const
{
    // The CEP is held as a number, which loses leading zeros; filling to 8 digits turns 1310100
    // back into 01310100.
    return tkvString::Preenche(QString::number(FiValor), QStringLiteral("0"), 8, true);
}
