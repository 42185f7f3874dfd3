// Opening the example module on 100,000 rows (menu open, Filtrar, grid filled, statistics,
// layout) against opening the same query into a bare dataset, in the same run.
//
//   bench_modulo "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The module's time runs until the filled grid has been painted.
//
// The program adds 100,000 rows to demo_exemplo (codes from 1,000,001) and removes them at the
// end; use a copy of the demo database.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include "BenchModulo.h"
#include "Exemplo.h"
#include "FORMBasePesquisa.h"
#include "KOVADBGrid.h"
#include "KOVAOracle.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Notes the first paint of the grid's rows after the list was read.
class TPintura : public QObject {
public:
    bool bPintou = false;
    bool eventFilter(QObject *poAlvo, QEvent *pEvento) override
    {
        if (pEvento->type() == QEvent::Paint) {
            auto *LpGrade = qobject_cast<QAbstractItemView *>(poAlvo->parent());
            bPintou = bPintou || (LpGrade && LpGrade->model() && LpGrade->model()->rowCount() > 0);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CONNECTION-STRING [REPETITIONS]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication LApp(argc, argv);
    const QString LsConexao = QString::fromLocal8Bit(argv[1]);
    const int LiRepeticoes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    TAplicacaoBench LAplicacao;
    IkvAplicacao::Instala(&LAplicacao);
    try {
        dmPrincipal = new TdmPrincipal(&LApp);
        dmPrincipal->SessaoORCL->SetLogonDatabase(LsConexao);
        dmPrincipal->SessaoORCL->LogOn();
        TkvOracleSession &LSessao = *dmPrincipal->SessaoORCL;
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.demo_exemplo (codexemplo, codempresa, nome, valor, datacadastro) "
                             "SELECT 1000000 + g, 1 + g % 3, 'Serviço número ' || g, (g * 1.37)::numeric(14,2), "
                             "timestamp '2024-01-01' + g * interval '1 minute' FROM generate_series(1, 100000) g"));
        Executa(LSessao, QStringLiteral("ANALYZE gxr.demo_exemplo"));

        // The reference (the module's own query into a dataset, no screen) and the module as
        // the menu opens it (first Filtrar on a new search form), taken in turns so that both
        // meet the server in the same state.
        TdmExemplo LSonda;
        std::vector<double> LaDataSet, LaModulo;
        int LiLinhasDataSet = 0, LiLinhasGrade = 0;
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            {
                TkvOracleDataSet LDados;
                LDados.SetSession(&LSessao);
                LDados.SetSQL(LSonda.QPesquisa->SQL());
                LDados.DeclareVariable(QStringLiteral("PCODEMPRESA"));
                LDados.DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
                LDados.SetVariable(QStringLiteral("PCODEMPRESA"), -1);
                QElapsedTimer LRelogio;
                LRelogio.start();
                LDados.Open();
                LaDataSet.push_back(LRelogio.nsecsElapsed() / 1e6);
                LiLinhasDataSet = LDados.RecordCount();
            }
            QElapsedTimer LRelogio;
            LRelogio.start();
            T_DMBase *LpModulo =
                T_DMBase::ExecuteDock(QStringLiteral("TdmExemplo"), 1, QString(), QString(), false, true);
            LpModulo->FinalizaApresentacao(true);
            auto *LpForm = qobject_cast<T_FormPesquisa *>(LpModulo->FormPesq());
            TPintura LPintura;
            LpForm->Grade()->viewport()->installEventFilter(&LPintura);
            LpForm->ActionFiltrar->trigger();
            // Until the filled list has been painted (a paint may wait for a later pass).
            QApplication::processEvents();
            for (int LiPasso = 0; LiPasso < 100 && !LPintura.bPintou; ++LiPasso)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            LaModulo.push_back(LRelogio.nsecsElapsed() / 1e6);
            LiLinhasGrade = LpForm->Grade()->model()->rowCount();
            delete LpModulo;
        }
        Executa(LSessao, QStringLiteral("DELETE FROM gxr.demo_exemplo WHERE codexemplo > 1000000"));

        const double LnDataSet = Mediana(LaDataSet), LnModulo = Mediana(LaModulo);
        std::printf("rows: dataset %d, grid %d; repetitions %d (medians)\n", LiLinhasDataSet, LiLinhasGrade,
                    LiRepeticoes);
        std::printf("dataset open      %8.1f ms\n", LnDataSet);
        std::printf("module open+list  %8.1f ms  (%.2fx the dataset)\n", LnModulo, LnModulo / LnDataSet);
    } catch (const std::exception &E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
    return 0;
}
