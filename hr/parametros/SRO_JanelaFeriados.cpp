/*
 * Computes the holiday window in Janela and applies it twice, in memory through Listado and as SQL
 * text through Filtro, so the two conditions must change together.
 */
#include "SRO_JanelaFeriados.h"

#include <QDateTime>

namespace kvJanelaFeriados {

QDate Hoje(const TRelogio &pRelogio)
{
    return pRelogio ? pRelogio() : QDate::currentDate();
}

TJanela Janela(const QDate &pdHoje)
{
    // On 20 December 2025, 380 days ahead is 4 January 2027, so the window ends on 1 January 2027;
    // on 10 March 2025 it ends on 1 January 2026.
    return {QDate(pdHoje.year(), 1, 1), QDate(pdHoje.addDays(380).year(), 1, 1)};
}

bool Listado(bool pbFixo, const QDateTime &pdhFeriado, const QDate &pdHoje)
{
    if (pbFixo)
        return true;
    const TJanela LJanela = Janela(pdHoje);
    return pdhFeriado >= QDateTime(LJanela.dInicio, QTime(0, 0)) && pdhFeriado <= QDateTime(LJanela.dFim, QTime(0, 0));
}

QString Filtro(const QDate &pdHoje)
{
    const TJanela LJanela = Janela(pdHoje);
    return QStringLiteral("c.v_consFeriadoFixo = 1 OR c.DHFeriado BETWEEN TIMESTAMP '%1 00:00:00' AND TIMESTAMP '%2 00:00:00'")
        .arg(LJanela.dInicio.toString(Qt::ISODate), LJanela.dFim.toString(Qt::ISODate));
}

}    // namespace kvJanelaFeriados
