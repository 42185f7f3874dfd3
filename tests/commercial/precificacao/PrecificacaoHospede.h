#pragma once
// A host screen for the pricing sheet, as the demo user joão (company 1, the projects screen
// granted) on a fresh database with the test's fixture; no window opens, and a message no step
// expects fails the test.
#include "PrincipalTeste.h"

#include "KOVALookupComboBox.h"
#include "kvOracleDataSet.h"
#include "kvRoteiroMensagens.h"
#include "precificacao.h"

#include <QDir>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

class TPrecificacaoHospede : public ::testing::Test {
protected:
    // The SQL run as the owner before joão logs on, then whatever else the test prepares.
    virtual const char *Fixture() const = 0;
    virtual void Prepara() {}

    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        FpP->Psql(QString::fromUtf8(Fixture()));
        Prepara();
        FpP->Aplicacao.FDados.CodUsuario = 3;
        FpP->dm->SessaoORCL->LogOn();
        dmPrincipal = FpP->dm.get();
        FpHost = std::make_unique<QWidget>();
        FpHost->resize(900, 480);
        auto *LpLayout = new QVBoxLayout(FpHost.get());
        FpLocal = new QWidget;
        LpLayout->addWidget(FpLocal);
    }
    void TearDown() override
    {
        for (const TkvMensagemRegistrada &LMensagem : FRoteiro.Mensagens())
            ADD_FAILURE() << "mensagem inesperada: " << LMensagem.sTexto.toStdString();
        FpHost.reset();
        for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
            delete LpModulo;
        dmPrincipal = nullptr;
    }

    TdmGXR_Precificacao *AbreModulo(int piPlanilha, bool pbSomenteLeitura)
    {
        TdmGXR_Precificacao::CriaProposta(nullptr, FpLocal, piPlanilha, pbSomenteLeitura, FoOwner);
        return qobject_cast<TdmGXR_Precificacao *>(FoOwner.data());
    }
    QString Banco(const QString &psSQL) const { return FpP->Psql(psSQL).trimmed(); }
    // The keys a lookup offers, in its order.
    static QStringList Chaves(TkvComboBoxLookupComum &pLookup)
    {
        QStringList LaChaves;
        if (pLookup.Abrir(kvfaAbrir))
            for (int i = 0; i < pLookup.DataSetPesquisa()->RecordCount(); ++i)
                LaChaves << pLookup.DataSetPesquisa()->TextoCelula(i, 0);
        return LaChaves;
    }
#ifdef CAPTURAS_DIR
    static void Foto(QWidget &poJanela, const char *psNome)
    {
        QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
        poJanela.grab().save(QStringLiteral(CAPTURAS_DIR "/%1.png").arg(QLatin1String(psNome)));
    }
#endif

    TkvRoteiroMensagens FRoteiro;
    std::unique_ptr<TPrincipalTeste> FpP;
    std::unique_ptr<QWidget> FpHost;
    QWidget *FpLocal = nullptr;
    QPointer<T_dmGeral> FoOwner;
};
