#pragma once

#include "BancoLogon.h"

#include "Aux_IniciaAplicacao.h"
#include "Exemplo.h"
#include "GXRAlerta.h"
#include "GXRMain.h"
#include "KOVADMBase.h"
#include "KOVADMMemoria.h"
#include "KOVAGlobal.h"
#include "kvBilheteLogon.h"

#include <QAction>
#include <QTest>

// Frees every open module (their forms and tabs go with them).
inline void FechaModulosAbertos()
{
    for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
        delete LpModulo;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's main window started on a copy of the demo database, as a user logs on to it
// (a launch file with his logon), until its menu is built.
class TJanelaTeste : public TBancoLogon {
protected:
    void SetUp() override
    {
        TBancoLogon::SetUp();
        if (HasFatalFailure())
            return;
        Q_UNUSED(TdmExemplo::staticMetaObject);
        Q_UNUSED(T_DMMemoria::staticMetaObject);
        TkvControleAplicacao::DefineIdentidade({"9.8.7.6", "GXR - Painel de Controle KOVA", "GXR"});
        TGXRAlerta::DefineTempoExibicao(60000);
        TdmKOVAGlobal::Cria();
    }

    void TearDown() override
    {
        if (FpPrincipal)
            FpPrincipal->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FechaModulosAbertos();
        TFGXRMain::DefineAoMontarMenu({});
        TFGXRMain::DefinePerfilAberto({});
        TFGXRMain::DefineAtualizacao({}, {});
        TFGXRMain::DefineVisualizadorRelatorio({});
        TBancoLogon::TearDown();
        TdmKOVAGlobal::Libera();
    }

    void Psql(const QString &psSQL) const
    {
        const auto LResultado = FpBanco->Psql(psSQL);
        ASSERT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
    }
    QString Valor(const QString &psSQL) const { return FpBanco->Psql(psSQL).sSaida; }

    // The program's start with these logon data, until the menu is built or the window closed.
    TFGXRMain *Inicia(const TDadosLogon &pDados)
    {
        tkvParametros::DefineArgumentos(kvBilheteLogon::Emite(pDados));
        auto *LpJanela = new TFGXRMain();
        FpPrincipal = LpJanela;
        TFGXRMain::DefineInicio(&TFAux_IniciaAplicacao::IniciaAplicacao);
        TFGXRMain::DefineEncerramento(&TFAux_IniciaAplicacao::EncerraAplicacao);
        FbMontado = false;
        TFGXRMain::DefineAoMontarMenu([this](TFGXRMain &) { FbMontado = true; });
        LpJanela->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return FbMontado || FpPrincipal.isNull(); }, 20000));
        return static_cast<TFGXRMain *>(FpPrincipal.data());
    }
    TFGXRMain *Entra(const TDadosLogon &pDados)
    {
        TFGXRMain *LpJanela = Inicia(pDados);
        EXPECT_TRUE(FbMontado) << "o menu não foi montado";
        return LpJanela;
    }
    // Closes the window as the user does: the preferences are stored, the session ends.
    void Sai()
    {
        FpPrincipal->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(FpPrincipal.data(), nullptr);
    }
    static QStringList Titulos(const TFGXRMain &poJanela)
    {
        QStringList LslTitulos;
        for (const auto &LpMenu : poJanela.ListaMenu())
            LslTitulos << LpMenu->FsTitulo;
        return LslTitulos;
    }
    static QAction *Acao(const TFGXRMain &poJanela, const QString &psTitulo)
    {
        for (const auto &LpMenu : poJanela.ListaMenu())
            if (LpMenu->FsTitulo == psTitulo && LpMenu->FoAcao)
                return LpMenu->FoAcao;
        ADD_FAILURE() << "sem a opção " << psTitulo.toStdString();
        return nullptr;
    }

    bool FbMontado = false;
};
