// The widget-free rules of the registers: the colour of a pending issue's row and the time axis
// of the Gantt chart over working days and hours.
#include "kvCalendarioGantt.h"
#include "kvPendencias.h"

#include <gtest/gtest.h>

namespace {

using kvPendencias::TCor;

TEST(CadastrosLogica, CorDaPendenciaPelaPrimeiraRegraQueVale)
{
    const QString LsSolicitante = kvPendencias::CsSolicitanteNaoLeu, LsResponsavel = kvPendencias::CsResponsavelNaoLeu;
    const struct {
        int iStatus, iLida;
        QString sComentario;
        TCor eCor;
    } CCasos[] = {
        {6004, 0, LsSolicitante, TCor::Azul},          // attended wins over everything
        {6002, 0, LsSolicitante, TCor::Vermelha},      // unread by the recipient wins over comments
        {6002, 1, LsSolicitante, TCor::Fucsia},
        {6003, 1, LsResponsavel, TCor::Verde},
        {6001, 1, QStringLiteral("Todos leram"), TCor::Preta},
    };
    for (const auto &C : CCasos)
        EXPECT_EQ(kvPendencias::CorDaLinha(C.iStatus, C.iLida, C.sComentario), C.eCor) << C.iStatus << " " << C.iLida;
}

TEST(CadastrosLogica, EixoDoGanttSoComDiasEHorasUteis)
{
    // 8 to 18 h, 200 px a day (20 px an hour); Monday 7 December 2026, holiday on Tuesday 8.
    TkvCalendarioGantt LCalendario(8, 18, 200);
    LCalendario.SetFeriados({QDate(2026, 12, 8)});
    const QDate LdSegunda(2026, 12, 7);
    const struct {
        QDateTime dMomento;
        int iPosicao;
    } CCasos[] = {
        {QDateTime(LdSegunda, QTime(8, 0)), 0},
        {QDateTime(LdSegunda, QTime(10, 30)), 50},
        {QDateTime(LdSegunda, QTime(6, 0)), 0},                 // before the working hours
        {QDateTime(LdSegunda, QTime(20, 0)), 200},              // after them: the day's end
        {QDateTime(QDate(2026, 12, 8), QTime(12, 0)), 200},     // the holiday takes no room
        {QDateTime(QDate(2026, 12, 9), QTime(9, 0)), 220},
        {QDateTime(QDate(2026, 12, 12), QTime(9, 0)), 800},     // Saturday: Monday's start
        {QDateTime(QDate(2026, 12, 14), QTime(9, 0)), 820},
        {QDateTime(QDate(2026, 12, 4), QTime(17, 0)), -20},     // the Friday before
    };
    for (const auto &C : CCasos)
        EXPECT_EQ(LCalendario.Posicao(LdSegunda, C.dMomento), C.iPosicao) << C.dMomento.toString().toStdString();
    EXPECT_EQ(LCalendario.DiasUteis(LdSegunda, QDate(2026, 12, 13)),
              QList<QDate>({LdSegunda, QDate(2026, 12, 9), QDate(2026, 12, 10), QDate(2026, 12, 11)}));
}

}  // namespace
