#pragma once
// What the benchmarks of screens share: their start (arguments, application, the main data
// module logged on), the median of the timed rounds, a statement run and committed on a
// session, a dataset's timed open, and opening a module from the menu until its filled list
// has been painted.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include "FORMBasePesquisa.h"
#include "KOVADBGrid.h"
#include "KOVADMBase.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <vector>

class TAplicacaoBench : public IkvAplicacao {
public:
    TDadosLogon FDados;
    const TDadosLogon &DadosLogon() const override { return FDados; }
    void RegistraSessaoOrcl() override {}
};

inline double Mediana(std::vector<double> paTempos)
{
    std::sort(paTempos.begin(), paTempos.end());
    return paTempos[paTempos.size() / 2];
}

// The body of a benchmark's main: "CONNECTION-STRING [REPETITIONS]" (piRepeticoes without
// the second), an offscreen application when there is no display, the main data module
// logged on; pCorpo runs on its session. Returns the exit code (a failure is printed).
inline int ExecutaBench(int argc, char **argv, int piRepeticoes,
                        const std::function<void(TkvOracleSession &, int)> &pCorpo)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CONNECTION-STRING [REPETITIONS]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication LApp(argc, argv);
    const int LiRepeticoes = argc > 2 ? std::max(1, std::atoi(argv[2])) : piRepeticoes;
    TAplicacaoBench LAplicacao;
    IkvAplicacao::Instala(&LAplicacao);
    try {
        dmPrincipal = new TdmPrincipal(&LApp);
        dmPrincipal->SessaoORCL->SetLogonDatabase(QString::fromLocal8Bit(argv[1]));
        dmPrincipal->SessaoORCL->LogOn();
        pCorpo(*dmPrincipal->SessaoORCL, LiRepeticoes);
    } catch (const std::exception &E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
    return 0;
}

// Opens the dataset: milliseconds, and its rows in piLinhas.
inline double AbreMedindo(TkvOracleDataSet &poDados, int &piLinhas)
{
    QElapsedTimer LRelogio;
    LRelogio.start();
    poDados.Open();
    const double LnTempo = LRelogio.nsecsElapsed() / 1e6;
    piLinhas = poDados.RecordCount();
    return LnTempo;
}

inline void Executa(TkvOracleSession &pSessao, const QString &psSQL)
{
    TkvOracleQuery LComando;
    LComando.SetSession(&pSessao);
    LComando.SetSQL(psSQL);
    LComando.Execute();
    pSessao.Commit();
}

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

// The module of class psClasse as the menu opens it (a new search form, its first Filtrar),
// until the filled list has been painted: milliseconds, and the grid's rows in piLinhas.
inline double AbreModulo(const QString &psClasse, int &piLinhas)
{
    QElapsedTimer LRelogio;
    LRelogio.start();
    T_DMBase *LpModulo = T_DMBase::ExecuteDock(psClasse, 1, QString(), QString(), false, true);
    LpModulo->FinalizaApresentacao(true);
    auto *LpForm = qobject_cast<T_FormPesquisa *>(LpModulo->FormPesq());
    TPintura LPintura;
    LpForm->Grade()->viewport()->installEventFilter(&LPintura);
    LpForm->ActionFiltrar->trigger();
    // Until the filled list has been painted (a paint may wait for a later pass).
    QApplication::processEvents();
    for (int LiPasso = 0; LiPasso < 100 && !LPintura.bPintou; ++LiPasso)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double LnTempo = LRelogio.nsecsElapsed() / 1e6;
    piLinhas = LpForm->Grade()->model()->rowCount();
    delete LpModulo;
    return LnTempo;
}
