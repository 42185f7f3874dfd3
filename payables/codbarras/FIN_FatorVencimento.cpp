#include "FIN_FatorVencimento.h"

namespace {

constexpr qint64 CCiclo = 9000;
constexpr qint64 CAntes = 3000;

std::optional<QDate> &HojeFixado() {
    static std::optional<QDate> LHoje;
    return LHoje;
}

qint64 DivisaoParaBaixo(qint64 a, qint64 b) {
    qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

namespace FIN_FatorVencimento {

QDate DataBase() {
    return QDate(1997, 10, 7);
}

QDate Vencimento(int piFator, const QDate &pdReferencia) {
    if (piFator <= 0)
        return {};
    // Below 1000 a factor only ever named the days before 03/07/2000.
    if (piFator < 1000)
        return DataBase().addDays(piFator);
    const QDate LReferencia = pdReferencia.isValid() ? pdReferencia : Hoje();
    // The first day of the window, in days after the base date; the factor's date is moved
    // by whole cycles until it is on or after it.
    const qint64 LInicio = DataBase().daysTo(LReferencia) - CAntes;
    const qint64 LCiclos = -DivisaoParaBaixo(piFator - LInicio, CCiclo);
    return DataBase().addDays(piFator + LCiclos * CCiclo);
}

int Fator(const QDate &pdVencimento) {
    if (!pdVencimento.isValid())
        return 0;
    const qint64 LDias = DataBase().daysTo(pdVencimento);
    if (LDias <= 0)
        return 0;
    if (LDias < 1000)
        return int(LDias);
    qint64 LResto = (LDias - 1000) % CCiclo;
    if (LResto < 0)
        LResto += CCiclo;
    return int(LResto + 1000);
}

QDate Hoje() {
    return HojeFixado().value_or(QDate::currentDate());
}

void DefineHoje(const std::optional<QDate> &pdHoje) {
    HojeFixado() = pdHoje;
}

} // namespace FIN_FatorVencimento
