// "Planejamento de desenvolvimento" and "Recursos futuros": the list's default situations, the
// schedule of one day's items (the shortest first) on the Gantt chart, and what each user sees
// of the future features.
#include "CadastroTeste.h"

#include "GXR_Planeja.h"
#include "kvGantt.h"
#include "kvOracleQuery.h"

#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

TEST(Planejamento, ItensDoDiaEmSequenciaNoGanttESituacoesPadrao)
{
    if (!TServidorTeste::Disponivel())
        return;
    TCadastro T("TdmGXR_Planeja");
    auto *LpModulo = qobject_cast<TdmGXR_Planeja *>(T.pModulo);
    auto *LpForm = qobject_cast<TFGXR_Planeja *>(T.pForm);
    ASSERT_NE(LpForm, nullptr);
    // Done (26) and on hold (27) are out of the list's default filter.
    QStringList LslIDs = T.Coluna(QStringLiteral("IDSISTEMANOVOITEM"));
    LslIDs.sort();
    EXPECT_EQ(LslIDs, QStringList({"1", "2", "3", "4"}));

    // Items 1, 2 and 3 (2, 1 and 3 hours) were due in the past: they share a day and follow
    // one another from its start, the shortest first; 5 (on hold) is scheduled too.
    TkvOracleDataSet *LpAgenda = LpModulo->QAgenda;
    EXPECT_EQ(T.Coluna(QStringLiteral("IDSISTEMANOVOITEM"), LpAgenda), QStringList({"2", "1", "3", "5", "4"}));
    const QDateTime LdDia = LpAgenda->FieldByName(QStringLiteral("DTPROGRAMACAO")).AsVariant().toDateTime();
    EXPECT_EQ(LdDia.time(), QTime(8, 0));
    const struct {
        int iLinha, iInicio, iFim;
    } CCasos[] = {{0, 0, 1}, {1, 1, 3}, {2, 3, 6}};
    for (const auto &C : CCasos) {
        LpAgenda->SetRecNo(C.iLinha + 1);
        EXPECT_EQ(LpAgenda->FieldByName(QStringLiteral("DTPROGRAMACAO")).AsVariant().toDateTime(), LdDia) << C.iLinha;
        EXPECT_EQ(LpAgenda->FieldByName(QStringLiteral("AG_DTSTART")).AsVariant().toDateTime(), LdDia.addSecs(C.iInicio * 3600));
        EXPECT_EQ(LpAgenda->FieldByName(QStringLiteral("AG_DTFINISH")).AsVariant().toDateTime(), LdDia.addSecs(C.iFim * 3600));
    }
    // Past or future by the server's clock, as the list computes it (the test's clock may be
    // in another time zone).
    TkvOracleQuery LAgora;
    LAgora.SetSession(T.P.dm->SessaoORCL);
    LAgora.SetSQL(QStringLiteral("SELECT LOCALTIMESTAMP AS agora"));
    LAgora.Execute();
    LpAgenda->SetRecNo(1);
    EXPECT_EQ(LpAgenda->FieldByName(QStringLiteral("AG_TASKSTATUS")).AsInteger(),
              LdDia > LAgora.Field(QStringLiteral("AGORA")).toDateTime() ? 0 : 1);
    EXPECT_EQ(LpAgenda->FieldByName(QStringLiteral("AG_LOCATION")).AsString(), QStringLiteral("Santo André"));

    // On the chart a 1-hour bar is a tenth of a working day wide, and the 3-hour one starts
    // where the 2-hour one ends.
    TkvGantt *LpGantt = LpForm->schProgramacao;
    ASSERT_EQ(LpGantt->Eventos().size(), 5);
    EXPECT_EQ(LpGantt->Eventos()[1].sMensagem, QStringLiteral("Conciliação automática dos extratos"));
    LpForm->tabPlaneja->setCurrentWidget(LpGantt);
    EXPECT_EQ(LpGantt->RetanguloBarra(0).width(), LpGantt->Calendario().LarguraDia() / 10);
    EXPECT_EQ(LpGantt->RetanguloBarra(2).left(), LpGantt->RetanguloBarra(1).right() + 1);
    EXPECT_FALSE(LpGantt->Calendario().Feriados().isEmpty());
    Foto(*LpForm, "planejamento_gantt");
}

TEST(Planejamento, RecursosFuturosSoOQueOUsuarioPodeVer)
{
    if (!TServidorTeste::Disponivel())
        return;
    {
        // maria sees only the items marked for IT, neither done nor on hold.
        TCadastro T("TdmGXR_Futuro", "maria", 2);
        ASSERT_NE(T.pBase, nullptr);
        TkvOracleDataSet *LpDados = T.pBase->DataSetEdit();
        QStringList LslIDs = T.Coluna(QStringLiteral("IDSISTEMANOVOITEM"), LpDados);
        LslIDs.sort();
        EXPECT_EQ(LslIDs, QStringList({"1", "2", "4"}));
        EXPECT_FALSE(T.pBase->PermiteEdicao());
        Foto(*T.pForm, "recursos_futuros");
    }
    {
        // The maker's administrator sees every open item.
        TCadastro T("TdmGXR_Futuro", "admin", 1, true);
        ASSERT_NE(T.pBase, nullptr);
        QStringList LslIDs = T.Coluna(QStringLiteral("IDSISTEMANOVOITEM"), T.pBase->DataSetEdit());
        LslIDs.sort();
        EXPECT_EQ(LslIDs, QStringList({"1", "2", "3", "4"}));
    }
}

}  // namespace
