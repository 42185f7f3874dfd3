#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// An exact decimal number for the staffing pay: nine decimals held in a 128-bit integer, so
// that a chain of products and quotients of wages and hours keeps every cent; each operation
// rounds its ninth decimal half away from zero. Arredonda(n) rounds to n decimals the same way
// (10.005 → 10.01), as the pay rules' round2 and round0 do.
class TkvDecimal {
public:
    static constexpr int CiCasas = 9;

    constexpr TkvDecimal() = default;
    constexpr TkvDecimal(int piValor) : FiBruto(static_cast<__int128>(piValor) * CiEscala) {}
    static TkvDecimal DeBruto(__int128 piBruto) { TkvDecimal L; L.FiBruto = piBruto; return L; }
    // "1234.5", "-0.005", "12"; empty or invalid text gives 0 and ok false.
    static TkvDecimal DeTexto(const QString &psTexto, bool *pbOk = nullptr);
    // A field's value: numbers through their shortest decimal text, text as DeTexto; null is 0.
    static TkvDecimal DeValor(const QVariant &pvValor);
    // A fraction of two integers (seconds to hours, say), rounded at the ninth decimal.
    static TkvDecimal Fracao(qint64 piNumerador, qint64 piDenominador);

    TkvDecimal Arredonda(int piCasas) const;
    QString Texto() const;     // "1234.5" (no trailing zeros), the form the packages take
    double ParaDouble() const;
    qint64 Inteiro() const;    // truncated
    __int128 Bruto() const { return FiBruto; }

    friend TkvDecimal operator+(TkvDecimal a, TkvDecimal b) { return DeBruto(a.FiBruto + b.FiBruto); }
    friend TkvDecimal operator-(TkvDecimal a, TkvDecimal b) { return DeBruto(a.FiBruto - b.FiBruto); }
    friend TkvDecimal operator*(TkvDecimal a, TkvDecimal b);
    friend TkvDecimal operator/(TkvDecimal a, TkvDecimal b);  // by zero gives 0
    TkvDecimal operator-() const { return DeBruto(-FiBruto); }
    friend bool operator==(TkvDecimal a, TkvDecimal b) { return a.FiBruto == b.FiBruto; }
    friend auto operator<=>(TkvDecimal a, TkvDecimal b) { return a.FiBruto <=> b.FiBruto; }

private:
    static constexpr __int128 CiEscala = 1000000000;
    __int128 FiBruto = 0;
};
