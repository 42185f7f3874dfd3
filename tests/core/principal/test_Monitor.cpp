// The performance monitor: nested steps make one row timed from the outermost start to its end.
#include "kvMonitor.h"

#include <gtest/gtest.h>

namespace {

TEST(Monitor, PassosAninhadosFazemUmaLinhaComOTempoDoExterno)
{
    TkvMonitorAcoes LMonitor;
    QDateTime LAgora(QDate(2026, 3, 2), QTime(10, 0, 0));
    LMonitor.DefineRelogio([&] { return LAgora; });

    LMonitor.Inicia(QStringLiteral("Gravar contrato"));
    LAgora = LAgora.addMSecs(500);
    LMonitor.Inicia(QStringLiteral("Calcular impostos"));
    LAgora = LAgora.addMSecs(1000);
    LMonitor.Termina();
    EXPECT_EQ(LMonitor.rowCount(), 0) << "the inner step posts nothing";
    LAgora = LAgora.addMSecs(250);
    LMonitor.Termina();

    ASSERT_EQ(LMonitor.rowCount(), 1);
    const TkvMonitorAcoes::TLinha &LLinha = LMonitor.Linhas().constFirst();
    EXPECT_EQ(LLinha.Descricao, "Gravar contrato");
    EXPECT_EQ(LLinha.DHInicio, QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0)));
    EXPECT_DOUBLE_EQ(LLinha.TempoSegundos, 1.75);
    EXPECT_EQ(LMonitor.data(LMonitor.index(0, 3)).toString(), "1,750");
    EXPECT_EQ(LMonitor.headerData(3, Qt::Horizontal).toString(), "Tempo (segundos)");

    // an unmatched end neither fails nor opens a new row
    LMonitor.Termina();
    EXPECT_EQ(LMonitor.Nivel(), 0);
    LMonitor.Inicia(QStringLiteral("Outro"));
    LMonitor.Termina();
    EXPECT_EQ(LMonitor.rowCount(), 2);
}

}  // namespace
