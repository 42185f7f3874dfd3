/*
 * Opens Excel workbooks and turns what their cells hold into values, tables and text. The first
 * bytes of the content pick the XLSX or the XLS reader, and the lookups of single cells rest on
 * Nome and Celulas, which have fallback answers here. The kvPlanilha functions convert between
 * Excel's notations and Qt types: references to zero-based indexes, serials to dates and back,
 * number formats to date flags. MontaAba makes a rectangular table with unique column names out of
 * sparse rows, and TextoFormatado renders a cell as Brazilian Portuguese text. The functions keep
 * no state between calls.
 */
#include "kvPlanilha.h"

#include "kvLeitoresPlanilha.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <cmath>

// The content decides the reader, not the extension, so an XLSX file named .xls still opens. The
// size is checked before anything is read, and an empty file matches neither signature and ends in
// the last throw.
std::unique_ptr<TkvPlanilha> TkvPlanilha::Abre(const QString &psArquivo, const TkvLimitesPlanilha &pLimites)
{
    QFile LArquivo(psArquivo);
    if (!LArquivo.open(QIODevice::ReadOnly))
        throw EkvErroPlanilha(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(psArquivo, LArquivo.errorString()));
    if (LArquivo.size() > pLimites.iBytesArquivo)
        throw EkvErroPlanilha(QStringLiteral("O arquivo %1 passa do tamanho máximo de %2 MB.")
                                  .arg(psArquivo).arg(pLimites.iBytesArquivo >> 20));
    const QByteArray LsInicio = LArquivo.read(8);
    LArquivo.close();
    // These four bytes open a ZIP archive, the container of XLSX; the eight tested next open an
    // OLE compound file, the container of XLS. Other kinds of document share both containers, so a
    // match doesn't yet prove a workbook.
    if (LsInicio.startsWith("PK\x03\x04"))
        return kvAbreXlsx(psArquivo, pLimites);
    if (LsInicio == QByteArray::fromHex("D0CF11E0A1B11AE1"))
        return kvAbreXls(psArquivo, pLimites);
    throw EkvErroPlanilha(QStringLiteral("O arquivo %1 não é uma planilha Excel (XLS ou XLSX).").arg(QFileInfo(psArquivo).fileName()));
}

// Takes XLSX only: the bytes of an XLS file are refused here, although Abre accepts such a file
// from disk.
std::unique_ptr<TkvPlanilha> TkvPlanilha::AbreDados(const QByteArray &psDados, const TkvLimitesPlanilha &pLimites)
{
    if (psDados.size() > pLimites.iBytesArquivo)
        throw EkvErroPlanilha(QStringLiteral("A planilha passa do tamanho máximo de %1 MB.").arg(pLimites.iBytesArquivo >> 20));
    if (!psDados.startsWith("PK\x03\x04"))
        throw EkvErroPlanilha(QStringLiteral("O arquivo não é uma planilha Excel XLSX."));
    return kvAbreXlsxDados(psDados, pLimites);
}

std::optional<TkvCelulaPlanilha> TkvPlanilha::Nome(const QString &) const { return std::nullopt; }

// Fallback for a workbook without a cell map. Celula passes the exception on, and so does
// ValorDoNome once the name is found.
const TkvCelulasAba &TkvPlanilha::Celulas(const QString &) const
{
    throw EkvErroPlanilha(QStringLiteral("As células desta planilha só podem ser lidas por colunas (arquivo XLS)."));
}

QVariant TkvPlanilha::Celula(const TkvCelulaPlanilha &pCelula) const
{
    return Celulas(pCelula.sAba).value({pCelula.iLinha, pCelula.iColuna}).vValor;
}

// An unknown name gives a null QVariant, not an exception, so a caller can't tell it from a name
// whose cell holds nothing.
QVariant TkvPlanilha::ValorDoNome(const QString &psNome) const
{
    const std::optional<TkvCelulaPlanilha> LCelula = Nome(psNome);
    return LCelula ? Celula(*LCelula) : QVariant();
}

namespace kvPlanilha {

// Reads a reference such as "$AB$12" in one pass: AB is 1 * 26 + 2 = 28, so the result is column
// 27 and row 11, both zero-based. Lower case and missing "$" signs are accepted. The outputs are
// written only on success.
bool ReferenciaA1(const QString &psTexto, int &piLinha, int &piColuna)
{
    qsizetype LiI = 0;
    const qsizetype LiFim = psTexto.size();
    auto Cifrao = [&] {
        if (LiI < LiFim && psTexto.at(LiI) == QLatin1Char('$'))
            ++LiI;
    };
    Cifrao();
    int LiColuna = 0, LiLetras = 0;
    for (; LiI < LiFim && psTexto.at(LiI).toUpper() >= QLatin1Char('A') && psTexto.at(LiI).toUpper() <= QLatin1Char('Z'); ++LiI) {
        LiColuna = LiColuna * 26 + (psTexto.at(LiI).toUpper().unicode() - 'A' + 1);
        // More than three letters can't name a column up to XFD (16384), and stopping here also
        // keeps the sum from overflowing on long text.
        if (++LiLetras > 3)
            return false;
    }
    Cifrao();
    qint64 LiLinha = 0;
    int LiDigitos = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // value; hence the ASCII test.
    for (; LiI < LiFim && psTexto.at(LiI).isDigit() && psTexto.at(LiI).unicode() < 128; ++LiI) {
        LiLinha = LiLinha * 10 + (psTexto.at(LiI).unicode() - '0');
        if (++LiDigitos > 7)
            return false;
    }
    // Text left over, a missing part, row 0 or a position past Excel's last column or row makes
    // the whole reference invalid.
    if (LiI != LiFim || LiLetras == 0 || LiDigitos == 0 || LiColuna > 16384 || LiLinha < 1 || LiLinha > 1048576)
        return false;
    piLinha = int(LiLinha - 1);
    piColuna = LiColuna - 1;
    return true;
}

// Inverse of ReferenciaA1, without "$". Column letters have no zero digit, so 1 is taken off
// before each division: column 27 starts as 28, gives B from 27 % 26 = 1, then 27 / 26 = 1 gives
// A, hence "AB".
QString TextoA1(int piLinha, int piColuna)
{
    QString LsColuna;
    for (int LiResto = piColuna + 1; LiResto > 0; LiResto = (LiResto - 1) / 26)
        LsColuna.prepend(QChar(u'A' + (LiResto - 1) % 26));
    return LsColuna + QString::number(piLinha + 1);
}

// Reduces the reference behind a defined name to its first cell: "=(Dados!$B$2:$C$9,Dados!$E$1)"
// gives sheet Dados, row 1, column 1. A reference without a sheet gives nullopt.
std::optional<TkvCelulaPlanilha> ReferenciaDoNome(const QString &psReferencia)
{
    QString LsTexto = psReferencia.trimmed();
    if (LsTexto.startsWith(QLatin1Char('=')))
        LsTexto.remove(0, 1);
    if (LsTexto.startsWith(QLatin1Char('(')))
        LsTexto.remove(0, 1);
    // The sheet: quoted (a quote doubled inside) or plain up to the "!".
    TkvCelulaPlanilha LCelula;
    qsizetype LiI = 0;
    if (LsTexto.startsWith(QLatin1Char('\''))) {
        for (LiI = 1; LiI < LsTexto.size(); ++LiI) {
            if (LsTexto.at(LiI) != QLatin1Char('\''))
                LCelula.sAba += LsTexto.at(LiI);
            else if (LiI + 1 < LsTexto.size() && LsTexto.at(LiI + 1) == QLatin1Char('\''))
                LCelula.sAba += LsTexto.at(++LiI);
            else
                break;
        }
        // The loop must have stopped on the closing quote with "!" right behind it; otherwise the
        // quote was never closed or no cell part follows.
        if (LiI >= LsTexto.size() || LiI + 1 >= LsTexto.size() || LsTexto.at(LiI + 1) != QLatin1Char('!'))
            return std::nullopt;
        LiI += 2;
    } else {
        const qsizetype LiExclamacao = LsTexto.indexOf(QLatin1Char('!'));
        if (LiExclamacao <= 0)
            return std::nullopt;
        LCelula.sAba = LsTexto.left(LiExclamacao);
        LiI = LiExclamacao + 1;
    }
    // Another workbook ("[1]Aba") is nothing this one can read.
    if (LCelula.sAba.isEmpty() || LCelula.sAba.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // The first area ends at a comma or a closing parenthesis; its first corner at a colon.
    QString LsArea = LsTexto.mid(LiI);
    // Each mark cuts what the previous one left, so the text before the earliest of the three
    // remains, whatever their order in the list.
    for (const QChar LcFim : {QLatin1Char(','), QLatin1Char(')'), QLatin1Char(':')})
        if (const qsizetype LiFim = LsArea.indexOf(LcFim); LiFim >= 0)
            LsArea.truncate(LiFim);
    LsArea = LsArea.trimmed();
    if (ReferenciaA1(LsArea, LCelula.iLinha, LCelula.iColuna))
        return LCelula;
    // A whole column ("$B") or row ("$3") starts at its first cell.
    int LiLinha = 0, LiColuna = 0;
    // ReferenciaA1 has to come first: it rejects an empty area before back() is called on it. The
    // digit test stops an invalid "$B$0" from passing as "$B$01", which would read as row 1.
    if (ReferenciaA1(LsArea + QLatin1Char('1'), LiLinha, LiColuna) && !LsArea.back().isDigit()) {
        LCelula.iLinha = 0;
        LCelula.iColuna = LiColuna;
        return LCelula;
    }
    // A row alone gets column A put in front: "$3" becomes "A3", row index 2.
    if (ReferenciaA1(QLatin1Char('A') + LsArea.mid(LsArea.startsWith(QLatin1Char('$')) ? 1 : 0), LiLinha, LiColuna)) {
        LCelula.iLinha = LiLinha;
        LCelula.iColuna = 0;
        return LCelula;
    }
    return std::nullopt;
}

double SerialDaData(const QVariant &pvData, bool pb1904)
{
    // 30/12/1899 makes serials right from 01/03/1900 on, which is 61. Before that, 28/02/1900 lies
    // 60 days after the epoch but has serial 59, hence the correction in Dia.
    const QDate LdEpoca = pb1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    auto Dia = [&](const QDate &pData) {
        double LnDias = double(LdEpoca.daysTo(pData));
        // The 1900 system counts a 29/02/1900 that never was: earlier days are one less.
        if (!pb1904 && pData < QDate(1900, 3, 1))
            LnDias -= 1;
        return LnDias;
    };
    auto Fracao = [](const QTime &pHora) { return pHora.msecsSinceStartOfDay() / 86400000.0; };
    switch (pvData.typeId()) {
    case QMetaType::QDate: return Dia(pvData.toDate());
    case QMetaType::QTime: return Fracao(pvData.toTime());
    case QMetaType::QDateTime: {
        // Dia would give -1 for 30/12/1899, turning a plain 12:00 into -0.5, so that day is
        // handled apart.
        const QDateTime LDataHora = pvData.toDateTime();
        // A time of day kept on the day serial 0 stands: 0 plus its fraction.
        if (!pb1904 && LDataHora.date() == QDate(1899, 12, 30))
            return Fracao(LDataHora.time());
        return Dia(LDataHora.date()) + Fracao(LDataHora.time());
    }
    default: return pvData.toDouble();
    }
}

// Splits the serial into days and milliseconds: 45292.75 is 01/01/2024 and 64800000 ms, 18:00. The
// flags, as FormatoDeData sets them, choose the type returned; with neither set the result is a
// date. A serial out of range gives a null QVariant.
QVariant DataDoSerial(double pnSerial, bool pb1904, bool pbData, bool pbHora)
{
    if (!std::isfinite(pnSerial) || pnSerial < 0 || pnSerial >= 2958466)    // up to 31/12/9999
        return QVariant();
    qint64 LiDias = qint64(std::floor(pnSerial));
    qint64 LiMs = std::llround((pnSerial - double(LiDias)) * 86400000.0);
    // Rounding can reach a full day: 45292.999999999 gives 86400000 ms, which is no valid time of
    // day, so it's carried into the next date.
    if (LiMs >= 86400000) {
        ++LiDias;
        LiMs -= 86400000;
    }
    // In the 1900 system serials 1 to 59 count from 31/12/1899 and those from 61 on count from
    // 30/12/1899, so 59 is 28/02/1900 and 61 is 01/03/1900. Serial 60 shares the date of 59 and
    // doesn't survive a round trip through SerialDaData.
    QDate LData;
    if (pb1904)
        LData = QDate(1904, 1, 1).addDays(LiDias);
    else if (LiDias < 60)
        LData = QDate(1899, 12, 31).addDays(LiDias);
    else if (LiDias == 60)
        LData = QDate(1900, 2, 28);    // the 29/02/1900 that the 1900 system counts
    else
        LData = QDate(1899, 12, 30).addDays(LiDias);
    const QTime LHora = QTime::fromMSecsSinceStartOfDay(int(LiMs));
    // The whole days are dropped: 1.25 gives 06:00.
    if (pbHora && !pbData)
        return LHora;
    if (pbHora)
        return QDateTime(LData, LHora);
    return LData;
}

// Tells whether a number format shows a date, a time or both. Both flags are reset first, so they
// are valid on a false return too. The codes tested at the top decide by themselves; for the
// others the format text is scanned.
bool FormatoDeData(int piCodigo, const QString &psFormato, bool &pbData, bool &pbHora)
{
    pbData = pbHora = false;
    if ((piCodigo >= 14 && piCodigo <= 17) || (piCodigo >= 27 && piCodigo <= 36) || (piCodigo >= 50 && piCodigo <= 58)) {
        pbData = true;
        return true;
    }
    if ((piCodigo >= 18 && piCodigo <= 21) || (piCodigo >= 45 && piCodigo <= 47)) {
        pbHora = true;
        return true;
    }
    if (piCodigo == 22) {
        pbData = pbHora = true;
        return true;
    }
    if (psFormato.isEmpty() || psFormato.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return false;
    bool LbMes = false;
    for (qsizetype LiI = 0; LiI < psFormato.size(); ++LiI) {
        const QChar LcLetra = psFormato.at(LiI).toLower();
        // Quoted text is jumped over, or the "d" in 0 "dias" would make a number a date. An
        // unclosed quote ends the scan.
        if (LcLetra == QLatin1Char('"')) {
            const qsizetype LiFim = psFormato.indexOf(QLatin1Char('"'), LiI + 1);
            LiI = LiFim < 0 ? psFormato.size() : LiFim;
        } else if (LcLetra == QLatin1Char('\\') || LcLetra == QLatin1Char('_') || LcLetra == QLatin1Char('*')) {
            // The character after these marks is literal, a width or a fill, so it mustn't count
            // as a date letter.
            ++LiI;
        } else if (LcLetra == QLatin1Char('[')) {
            // [h], [mm], [ss] are elapsed times; [Red], [$R$-416] and the like say nothing
            const qsizetype LiFim = psFormato.indexOf(QLatin1Char(']'), LiI + 1);
            const QString LsDentro = psFormato.mid(LiI + 1, LiFim < 0 ? -1 : LiFim - LiI - 1).toLower();
            if (!LsDentro.isEmpty() && (LsDentro.count(QLatin1Char('h')) == LsDentro.size()
                                        || LsDentro.count(QLatin1Char('m')) == LsDentro.size()
                                        || LsDentro.count(QLatin1Char('s')) == LsDentro.size()))
                pbHora = true;
            LiI = LiFim < 0 ? psFormato.size() : LiFim;
        } else if (LcLetra == QLatin1Char('y') || LcLetra == QLatin1Char('d')) {
            pbData = true;
        } else if (LcLetra == QLatin1Char('h') || LcLetra == QLatin1Char('s')) {
            pbHora = true;
        } else if (LcLetra == QLatin1Char('m')) {
            // Month or minute can't be told yet: "mm:ss" shows its "s" only later. The decision
            // waits until the scan is over.
            LbMes = true;
        } else if (psFormato.mid(LiI, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            pbHora = true;
            LiI += 4;
        }
    }
    // "m" is the month unless the format shows a time of day and no other date part
    if (LbMes && !pbHora)
        pbData = true;
    return pbData || pbHora;
}

namespace {

// Numbers use the shortest form that reads back the same, so a header cell holding 2024.0 is named
// "2024". An empty cell gives empty text, which MontaAba replaces.
QString TextoCabecalho(const QVariant &pvValor)
{
    switch (pvValor.typeId()) {
    case QMetaType::Double: return QString::number(pvValor.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate: return pvValor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Bool: return pvValor.toBool() ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
    default: return pvValor.toString();
    }
}

}  // namespace

// Takes rows as pairs of zero-based column and value, and consumes them. The first row with cells
// becomes the header; empty rows are dropped, so an index in aLinhas isn't a row number of the
// sheet. Each kept row has as many values as aColunas has names. A sheet without cells gives a
// table with only its name.
TkvAbaPlanilha MontaAba(const QString &psNome, std::vector<TkvLinhaLida> &&paLinhas, qint64 piCelulas)
{
    TkvAbaPlanilha LAba;
    LAba.sNome = psNome;
    // Measured before any row is expanded, so that the limit is enforced before memory is taken:
    // three rows with one cell far out in column index 9 count as 30 cells, header included.
    qint64 LiLargura = 0, LiLinhas = 0;
    for (const TkvLinhaLida &LaLinha : paLinhas) {
        if (LaLinha.empty())
            continue;
        ++LiLinhas;
        for (const auto &[LiColuna, LvValor] : LaLinha)
            LiLargura = std::max<qint64>(LiLargura, LiColuna + 1);
    }
    auto LInicio = std::find_if(paLinhas.begin(), paLinhas.end(), [](const TkvLinhaLida &LaLinha) { return !LaLinha.empty(); });
    if (LInicio == paLinhas.end())
        return LAba;
    // Every row is padded to the widest: the padded table is what the limit bounds.
    if (LiLinhas * LiLargura > piCelulas)
        throw EkvErroPlanilha(QStringLiteral("A aba %1 passa de %2 células (%3 linhas de %4 colunas).")
                                  .arg(psNome).arg(piCelulas).arg(LiLinhas).arg(LiLargura));
    auto Expande = [LiLargura](TkvLinhaLida &paLida) {
        QVariantList LaLinha(LiLargura);
        for (auto &[LiColuna, LvValor] : paLida)
            LaLinha[LiColuna] = std::move(LvValor);
        // Frees the sparse row as soon as it's expanded, so both forms of the whole sheet aren't
        // held at once.
        paLida = {};
        return LaLinha;
    };
    const QVariantList LaCabecalho = Expande(*LInicio);
    // A repeated name takes the next free suffix; each base remembers where it stopped, so a
    // header of equal names is named in linear time.
    QSet<QString> LNomes;
    QHash<QString, int> LaProximo;
    for (qsizetype LiColuna = 0; LiColuna < LiLargura; ++LiColuna) {
        QString LsNome = TextoCabecalho(LaCabecalho.at(LiColuna));
        // A blank title is named after its position counted from 1, so the third column becomes
        // "F3".
        if (LsNome.trimmed().isEmpty())
            LsNome = QStringLiteral("F%1").arg(LiColuna + 1);
        if (LNomes.contains(LsNome.toUpper())) {
            const QString LsBase = LsNome;
            // A reference into the hash, so the increment below is kept for the next repeat; a new
            // entry starts at 0 and is raised to 2. Names compare without case: "Valor", "valor",
            // "Valor" become "Valor", "valor_2", "Valor_3".
            int &LiCopia = LaProximo[LsBase.toUpper()];
            LiCopia = std::max(LiCopia, 2);
            do
                LsNome = QStringLiteral("%1_%2").arg(LsBase).arg(LiCopia++);
            while (LNomes.contains(LsNome.toUpper()));
        }
        LNomes.insert(LsNome.toUpper());
        LAba.aColunas.append(LsNome);
    }
    for (auto LLinha = std::next(LInicio); LLinha != paLinhas.end(); ++LLinha)
        if (!LLinha->empty())
            LAba.aLinhas.push_back(Expande(*LLinha));
    return LAba;
}

namespace {

// A format's first section with its quoted texts kept and its escapes, brackets and fills
// resolved: what is shown before and after the number, and how.
struct TFormatoNumero {
    QString sAntes, sDepois;
    int iDecimais = -1;     // -1: General
    bool bMilhares = false;
    bool bPercentual = false;
};

// For "R$ "#,##0.00, with the currency in quotes, it gives "R$ " before the number, thousands on
// and two decimals. A negative number uses the second section if there is one.
TFormatoNumero AnalisaFormato(const QString &psFormato, bool pbNegativo)
{
    TFormatoNumero LFormato;
    if (psFormato.isEmpty() || psFormato.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return LFormato;
    QStringList LaSecoes = psFormato.split(QLatin1Char(';'));
    const QString LsSecao = pbNegativo && LaSecoes.size() > 1 ? LaSecoes.at(1) : LaSecoes.at(0);
    bool LbNumero = false, LbDecimal = false;
    LFormato.iDecimais = 0;
    for (qsizetype LiI = 0; LiI < LsSecao.size(); ++LiI) {
        const QChar Lc = LsSecao.at(LiI);
        // Chosen anew for each character: literal text goes before the number until the first
        // digit placeholder is met, and after it from then on.
        QString &LsTexto = LbNumero ? LFormato.sDepois : LFormato.sAntes;
        if (Lc == QLatin1Char('"')) {
            const qsizetype LiFim = LsSecao.indexOf(QLatin1Char('"'), LiI + 1);
            LsTexto += LsSecao.mid(LiI + 1, LiFim < 0 ? -1 : LiFim - LiI - 1);
            LiI = LiFim < 0 ? LsSecao.size() : LiFim;
        } else if (Lc == QLatin1Char('\\') && LiI + 1 < LsSecao.size()) {
            LsTexto += LsSecao.at(++LiI);
        } else if (Lc == QLatin1Char('_') || Lc == QLatin1Char('*')) {
            // Both marks consume the next character; "_" leaves one space in its place, "*" leaves
            // nothing.
            ++LiI;
            if (Lc == QLatin1Char('_'))
                LsTexto += QLatin1Char(' ');
        } else if (Lc == QLatin1Char('[')) {
            // [$R$-416] shows "R$"; colours and conditions show nothing
            const qsizetype LiFim = LsSecao.indexOf(QLatin1Char(']'), LiI + 1);
            const QString LsDentro = LsSecao.mid(LiI + 1, LiFim < 0 ? -1 : LiFim - LiI - 1);
            if (LsDentro.startsWith(QLatin1Char('$')))
                LsTexto += LsDentro.mid(1).section(QLatin1Char('-'), 0, 0);
            LiI = LiFim < 0 ? LsSecao.size() : LiFim;
        } else if (Lc == QLatin1Char('0') || Lc == QLatin1Char('#') || Lc == QLatin1Char('?')) {
            // Once text has followed the number, later placeholders are ignored and no longer
            // change the decimals.
            if (!LFormato.sDepois.isEmpty() && LbNumero)
                continue;
            LbNumero = true;
            if (LbDecimal)
                ++LFormato.iDecimais;
        } else if (Lc == QLatin1Char('.') && LbNumero) {
            LbDecimal = true;
        } else if (Lc == QLatin1Char(',') && LbNumero && !LbDecimal) {
            LFormato.bMilhares = true;
        } else if (Lc == QLatin1Char('%')) {
            LFormato.bPercentual = true;
            LsTexto += Lc;
        } else {
            LsTexto += Lc;
        }
    }
    // Without a digit placeholder the number falls back to the general form, still between the
    // texts collected.
    if (!LbNumero)
        LFormato.iDecimais = -1;
    return LFormato;
}

// With #,##0.00;(#,##0.00) the value -1234.5 gives "(1.234,50)".
QString TextoNumero(double pnValor, const QString &psFormato)
{
    const QLocale LLocal(QLocale::Portuguese, QLocale::Brazil);
    const TFormatoNumero LFormato = AnalisaFormato(psFormato, pnValor < 0);
    // A negative section brings its own sign, here the parentheses, so the number loses its minus.
    // This test has to agree with the section choice in AnalisaFormato, or the sign would be lost
    // or doubled.
    const bool LbSecaoNegativa = pnValor < 0 && psFormato.count(QLatin1Char(';')) >= 1;
    double LnValor = LbSecaoNegativa ? -pnValor : pnValor;
    // 0.125 under 0.0% becomes 12.5 and shows as "12,5%"; the percent sign comes from the format's
    // text.
    if (LFormato.bPercentual)
        LnValor *= 100;
    QString LsNumero;
    if (LFormato.iDecimais < 0) {
        // Ten significant digits hide binary noise: 0.1 + 0.2 shows as "0,3".
        LsNumero = LLocal.toString(LnValor, 'g', 10);
        LsNumero.remove(LLocal.groupSeparator());
    } else {
        LsNumero = LLocal.toString(LnValor, 'f', LFormato.iDecimais);
        if (!LFormato.bMilhares)
            LsNumero.remove(LLocal.groupSeparator());
    }
    return (LFormato.sAntes + LsNumero + LFormato.sDepois).trimmed();
}

}  // namespace

// The type of the value picks the layout. Only numbers follow the cell's format in full: dates
// have a fixed day/month/year order, and from the format of a time only the presence of "ss" is
// used, to show seconds.
QString TextoFormatado(const TkvValorCelula &pCelula)
{
    const QVariant &LvValor = pCelula.vValor;
    const bool LbSegundos = pCelula.sFormato.contains(QLatin1String("ss"), Qt::CaseInsensitive);
    const QString LsHora = LbSegundos ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm");
    switch (LvValor.typeId()) {
    case QMetaType::Double: return TextoNumero(LvValor.toDouble(), pCelula.sFormato);
    case QMetaType::Bool: return LvValor.toBool() ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
    case QMetaType::QDate: return LvValor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime: return LvValor.toTime().toString(LsHora);
    case QMetaType::QDateTime: return LvValor.toDateTime().toString(QStringLiteral("dd/MM/yyyy ") + LsHora);
    default: return LvValor.toString();
    }
}

}  // namespace kvPlanilha
