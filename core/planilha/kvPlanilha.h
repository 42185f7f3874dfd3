#pragma once

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// A spreadsheet that cannot be read: missing, damaged, over the limits or unsafe. The text is
// for the user, in Portuguese.
class EkvErroPlanilha : public std::runtime_error {
public:
    explicit EkvErroPlanilha(const QString &psMensagem)
        : std::runtime_error(psMensagem.toStdString()) {}
};

// What a file may cost before it is refused unread.
struct TkvLimitesPlanilha {
    qint64 iEntradas = 10000;                          // entries of an XLSX archive
    qint64 iBytesDescompactados = 256ll << 20;         // an XLSX archive unpacked, all entries
    qint64 iBytesArquivo = 256ll << 20;                // the file itself
    qint64 iCelulas = 20000000;                        // cells of one sheet, gaps included
    int iSegundosXls = 60;                             // reading an XLS file, in its own process
    qint64 iBytesMemoriaXls = 1024ll << 20;            // what that process may map beyond its start
};

// One sheet as the import screens use it: the first row gives the column names, the rows
// under it the values. A value is a double, a QString, a bool, a QDate, a QDateTime, a QTime
// (dates and times by the cell's number format), or invalid for an empty cell. Every row
// is as wide as the header; rows without any value are left out.
struct TkvAbaPlanilha {
    QString sNome;
    QStringList aColunas;
    std::vector<QVariantList> aLinhas;
};

// A cell of a workbook: its sheet, row and column (both from 0).
struct TkvCelulaPlanilha {
    QString sAba;
    int iLinha = 0;
    int iColuna = 0;
    bool operator==(const TkvCelulaPlanilha &) const = default;
};

// A cell as read: its value (as in TkvAbaPlanilha, a spreadsheet error as its text "#DIV/0!"),
// the number format of its style ("" for General), whether a formula gave it, and how its
// style shows it (colours as "RRGGBB", empty when the style names none or a theme colour).
struct TkvValorCelula {
    QVariant vValor;
    QString sFormato;
    bool bFormula = false;
    bool bNegrito = false;
    bool bItalico = false;
    QString sCorFonte;
    QString sCorFundo;
};
// The cells of a sheet that hold a value, by (row, column).
using TkvCelulasAba = QMap<QPair<int, int>, TkvValorCelula>;

// A workbook opened for reading: XLSX (Office Open XML) or XLS (BIFF), told apart by the
// file's first bytes, not by its name.
class TkvPlanilha {
public:
    virtual ~TkvPlanilha() = default;

    // Throws EkvErroPlanilha.
    static std::unique_ptr<TkvPlanilha> Abre(const QString &psArquivo, const TkvLimitesPlanilha &pLimites = {});
    // An XLSX workbook held in memory (a template from the database), under the same limits.
    // Throws EkvErroPlanilha, in words fit to refuse a file a user chose.
    static std::unique_ptr<TkvPlanilha> AbreDados(const QByteArray &psDados, const TkvLimitesPlanilha &pLimites = {});

    // Names of the sheets in workbook order.
    virtual QStringList Abas() const = 0;
    // Throws EkvErroPlanilha, also for a name that is no sheet of the file.
    virtual TkvAbaPlanilha LeAba(const QString &psNome) const = 0;

    // The sheet the workbook opens on (the first one when it says none).
    virtual QString AbaAtiva() const { return Abas().value(0); }
    // The cell a defined name stands for: the top-left cell of its first area. A name local to
    // the active sheet comes before a global one, a global one before those of other sheets;
    // case does not matter. None when the name is missing, is no cell reference or is #REF!.
    virtual std::optional<TkvCelulaPlanilha> Nome(const QString &psNome) const;
    // Every cell of a sheet that holds a value, read once. Throws EkvErroPlanilha (an XLS file
    // has no addressed cells here).
    virtual const TkvCelulasAba &Celulas(const QString &psAba) const;

    // The value of one cell; invalid when it is empty.
    QVariant Celula(const TkvCelulaPlanilha &pCelula) const;
    // The value of a named cell; invalid when the name is missing or the cell empty.
    QVariant ValorDoNome(const QString &psNome) const;
};

namespace kvPlanilha {

// A date serial of a workbook (days since its epoch, the fraction the time of day) as a
// QDate (bDataHora false, bHora false), a QDateTime or a QTime (bHora: a time of day alone).
// The 1900 system counts the fictitious 29/02/1900; serial 60 gives 28/02/1900.
QVariant DataDoSerial(double pnSerial, bool pb1904, bool pbData, bool pbHora);
// Whether a number format shows a date or a time: the built-in codes 14-22, 27-36, 45-47,
// 50-58, or a format text holding d, m, y, h or s outside quotes, escapes and brackets.
// pbData/pbHora tell which parts it shows.
bool FormatoDeData(int piCodigo, const QString &psFormato, bool &pbData, bool &pbHora);
// The cells of one row as read: column (from 0) and value, only cells that hold one; a
// column given twice keeps its last value.
using TkvLinhaLida = std::vector<std::pair<int, QVariant>>;
// The header and rows of a sheet from its rows as read: column names as written, "F<n>" for
// an empty one, a repeated name gets "_2", "_3"…; blank rows dropped. Throws EkvErroPlanilha
// when the rows kept, each as wide as the widest, pass piCelulas cells.
TkvAbaPlanilha MontaAba(const QString &psNome, std::vector<TkvLinhaLida> &&paLinhas, qint64 piCelulas);

// "B12" or "$B$12" as row 11, column 1; false for anything else (columns up to XFD).
bool ReferenciaA1(const QString &psTexto, int &piLinha, int &piColuna);
QString TextoA1(int piLinha, int piColuna);
// The reference a defined name holds ("'Memória de Cálculo'!$B$3:$C$4", "(Aba!$A$1,Aba!$C$3)"):
// the sheet and top-left cell of its first area; none for #REF!, constants, other workbooks.
std::optional<TkvCelulaPlanilha> ReferenciaDoNome(const QString &psReferencia);
// A date, date-time or time as a serial of the workbook's date system.
double SerialDaData(const QVariant &pvData, bool pb1904 = false);
// A cell's value as its number format shows it, in Brazilian conventions ("1.234,50",
// "12,5%", "31/01/2024", "08:00").
QString TextoFormatado(const TkvValorCelula &pCelula);

}  // namespace kvPlanilha
