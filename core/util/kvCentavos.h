#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

// An amount of money as whole cents, for treasury, payables and HR. It reaches the packages'
// numeric as decimal text ("1234.56") and comes back from it the same way, never through a
// double; the screens read and show it as "1.234,56" whatever the locale. Where more decimals
// are given they are rounded half away from zero ("2,345" is 2,35; "-2,345" is -2,35).
class TkvCentavos {
public:
    constexpr TkvCentavos() = default;
    constexpr explicit TkvCentavos(qint64 piCentavos) : FiCentavos(piCentavos) {}

    constexpr qint64 Centavos() const { return FiCentavos; }

    // "1.234,56", "1234,5", "-0,01", " R$ 10 ": thousands dots optional but, when given, in
    // groups of three; nothing else. Empty or invalid text gives no value.
    static std::optional<TkvCentavos> DeTexto(const QString &psTexto);
    // The database's form: "1234.56", "-0.005", "12".
    static std::optional<TkvCentavos> DeDecimal(const QString &psTexto);
    // A package's or a field's value: text as DeDecimal, integers as whole units; null,
    // empty or anything else gives no value.
    static std::optional<TkvCentavos> DeValor(const QVariant &pvValor);

    QString Texto() const;       // "1.234,56"
    QString Decimal() const;     // "1234.56"
    // The argument of a package's numeric parameter: the decimal text, which the call binds
    // and the database casts.
    QVariant ParaPacote() const { return Decimal(); }

    friend constexpr TkvCentavos operator+(TkvCentavos a, TkvCentavos b) { return TkvCentavos(a.FiCentavos + b.FiCentavos); }
    friend constexpr TkvCentavos operator-(TkvCentavos a, TkvCentavos b) { return TkvCentavos(a.FiCentavos - b.FiCentavos); }
    constexpr TkvCentavos operator-() const { return TkvCentavos(-FiCentavos); }
    TkvCentavos &operator+=(TkvCentavos b) { FiCentavos += b.FiCentavos; return *this; }
    TkvCentavos &operator-=(TkvCentavos b) { FiCentavos -= b.FiCentavos; return *this; }
    friend constexpr auto operator<=>(TkvCentavos, TkvCentavos) = default;

private:
    qint64 FiCentavos = 0;
};
