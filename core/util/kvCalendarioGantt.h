#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>

// The time axis of a Gantt chart that shows working days and working hours only: weekends,
// holidays and the hours outside [inicio, fim) take no room. A working day is FiLarguraDia
// pixels wide and its hours share that width evenly.
class TkvCalendarioGantt {
public:
    TkvCalendarioGantt(int piHoraInicio = 8, int piHoraFim = 18, int piLarguraDia = 200);

    void SetFeriados(const QSet<QDate> &paFeriados) { FaFeriados = paFeriados; }
    const QSet<QDate> &Feriados() const { return FaFeriados; }
    int HoraInicio() const { return FiHoraInicio; }
    int HoraFim() const { return FiHoraFim; }
    int LarguraDia() const { return FiLarguraDia; }

    bool DiaUtil(const QDate &pdDia) const;
    // The working days from pdInicio to pdFim, both included.
    QList<QDate> DiasUteis(const QDate &pdInicio, const QDate &pdFim) const;
    // Working hours (as a fraction of hours) between pdOrigem's day start and pdMomento;
    // a moment outside working time counts from the next working moment.
    double HorasUteis(const QDate &pdOrigem, const QDateTime &pdMomento) const;
    // Horizontal position of pdMomento on an axis that begins at the start of pdOrigem.
    int Posicao(const QDate &pdOrigem, const QDateTime &pdMomento) const;

private:
    int FiHoraInicio;
    int FiHoraFim;
    int FiLarguraDia;
    QSet<QDate> FaFeriados;
};
