#pragma once
// What the benchmarks of screens share: an application stand-in for the main data module,
// the median of the timed rounds, a statement run and committed on a session, and opening a
// module from the menu until its filled list has been painted.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include "FORMBasePesquisa.h"
#include "KOVADBGrid.h"
#include "KOVADMBase.h"
#include "kvAplicacao.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <algorithm>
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
