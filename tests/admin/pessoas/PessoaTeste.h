#pragma once
// A main data module on a fresh demo database, logged on as the ordinary user maria, the
// person sub-editors linked in, and helpers to drive modal windows offscreen.
#include "PrincipalTeste.h"

#include "KOVADMBase.h"
#include "Pkgpessoa.h"
#include "gxr_SubEditorPessoa.h"
#include "kvOracleSession.h"
#include "kvPacote.h"
#include "kvRoteiroMensagens.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <functional>

class TPessoaTeste : public ::testing::Test {
public:
    TPessoaTeste() : P(QStringLiteral("maria")) { dmPrincipal = P.dm.get(); }
    ~TPessoaTeste() override
    {
        for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
            delete LpModulo;
        dmPrincipal = nullptr;
    }

    TkvOracleSession &Sessao() { return *P.dm->SessaoORCL; }
    // One value read as the superuser, outside the test's session (what is committed).
    QString Banco(const QString &psSQL) const { return P.Psql(psSQL); }
    // Calls a member of PKGPESSOA on the session; the values as the declaration orders them.
    QVariantList Chama(const char *psMembro, QVariantList paValores)
    {
        TkvChamadaPacote::Executa(Sessao(), MembroPkgpessoa(psMembro), paValores);
        return paValores;
    }

    // Runs pAcao (which opens a modal window) and, once the window of type T shows, pNaJanela.
    template <typename T>
    static void NaJanela(const std::function<void(T &)> &pNaJanela, const std::function<void()> &pAcao)
    {
        bool LbViu = false;
        QTimer LEspera;
        LEspera.setInterval(20);
        QObject::connect(&LEspera, &QTimer::timeout, [&] {
            T *LpJanela = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!LpJanela || LbViu)
                return;
            LbViu = true;
            LEspera.stop();
            pNaJanela(*LpJanela);
        });
        LEspera.start();
        pAcao();
        LEspera.stop();
        EXPECT_TRUE(LbViu) << T::staticMetaObject.className() << " did not show";
    }

    static void Foto(QWidget &poJanela, const char *psNome)
    {
        QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
        QApplication::processEvents();
        poJanela.grab().save(QStringLiteral(CAPTURAS_DIR "/") + QLatin1String(psNome) + QStringLiteral(".png"));
    }

    TPrincipalTeste P;
    TkvRoteiroMensagens Roteiro;
};
