#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

class TkvOracleDataSet;

// Kind of a column as the screens and exports see it. ftString is the plain string type
// that the text export quotes.
enum TkvTipoCampo { ftUnknown, ftString, ftInteger, ftFloat, ftDecimal, ftDate, ftDateTime, ftBoolean, ftBlob };

// Conversions between the server's text format and the program's values. Numeric columns
// stay exact: AsDecimalText gives the server's digits, never a rounded binary float.
namespace kvConversao {

// Name of a column as Oracle gives it: a name the server folded to lower case (written
// without quotes) in upper case; a quoted name with capitals as it stands.
QString NomeColuna(const QString &psNome);
// Kind of a column from its type oid and typmod: numeric(p,0) up to 18 digits is an integer.
TkvTipoCampo TipoDoOid(unsigned piOid, int piModificador);
// Value of the right kind: qlonglong, double, QDate, QDateTime, bool, QByteArray or QString.
// numeric with decimals gives a double for display and arithmetic on screen; use
// DecimalExato where a total or a file depends on the digits.
QVariant Variant(TkvTipoCampo peTipo, const char *psValor, int piTamanho);
// Text as the screens and exports show it: decimal separator and date format of the
// regional settings, dates without time when the time is midnight, "True"/"False".
QString Texto(TkvTipoCampo peTipo, const char *psValor, int piTamanho);
// The exact digits with "." as separator, as the server sent them.
QString DecimalExato(TkvTipoCampo peTipo, const char *psValor, int piTamanho);
QDateTime DataHora(const char *psValor, int piTamanho);
// A value given by the program or typed by the user turned into the server's text format
// for a column of that kind. Numeric and date texts are read with the regional separators
// ("1.234,56", "31/12/2024 10:00") as well as in the server's form. Throws EkvErroDataSet
// for a text that is no value of the kind.
QByteArray ParaColuna(TkvTipoCampo peTipo, const QVariant &pvValor);

}  // namespace kvConversao

// A column of an open dataset; its value is the one of the dataset's current row.
class TkvCampo {
public:
    TkvCampo(TkvOracleDataSet *pDataSet, int piIndice, const QString &psNome, TkvTipoCampo peTipo, int piTamanho,
             int piEscala)
        : FpDataSet(pDataSet), FiIndice(piIndice), FsNome(psNome), FeTipo(peTipo), FiTamanho(piTamanho), FiEscala(piEscala) {}

    const QString &FieldName() const { return FsNome; }
    int Index() const { return FiIndice; }
    TkvTipoCampo DataType() const { return FeTipo; }
    // Declared length of a text column, 0 when unlimited.
    int Size() const { return FiTamanho; }
    // Decimals of a numeric column, -1 when not declared.
    int Scale() const { return FiEscala; }

    bool IsNull() const;
    QVariant AsVariant() const;
    QVariant Value() const { return AsVariant(); }
    QString AsString() const;
    qint64 AsInteger() const;
    double AsFloat() const;
    QString AsDecimalText() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;

    // Only in edit or insert state; an empty text is null, as in Oracle.
    void SetValue(const QVariant &pvValor);
    void SetAsString(const QString &psValor) { SetValue(psValor); }
    void Clear() { SetValue(QVariant()); }

private:
    bool Celula(const char *&psValor, int &piTamanho) const;

    TkvOracleDataSet *FpDataSet;
    int FiIndice;
    QString FsNome;
    TkvTipoCampo FeTipo;
    int FiTamanho;
    int FiEscala;
};
