// WQM started as its program body starts it: the logon dialog (with the skin of the database)
// or the one-time logon file, WQM's own system check, then its main window with the user's
// grants within WQM.
#include "BancoLogon.h"

#include "Aux_IniciaAplicacao.h"
#include "GXR_LOGON.h"
#include "KOVAControleAcesso.h"
#include "KOVADataModule.h"
#include "KOVAGlobal.h"
#include "WQMMain.h"
#include "WQMPrograma.h"
#include "kvBilheteLogon.h"
#include "kvRoteiroMensagens.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

class TWQM : public TBancoLogon {
protected:
    void SetUp() override
    {
        TBancoLogon::SetUp();
        if (HasFatalFailure())
            return;
        // Ana may use WQM through the group OPERAÇÕES, which holds WQM's entries 4 and 5.
        ASSERT_EQ(FpBanco->Psql("INSERT INTO gxr.glb_relusuariogrupo (codgrupo, codusuario) VALUES (11, 61)").iCodigo, 0);
        PreparaWQM();
    }
    void TearDown() override
    {
        TFAux_IniciaAplicacao::EncerraAplicacao();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QTimer *LpRelogio : qApp->findChildren<QTimer *>())
            LpRelogio->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TdmKOVAGlobal::Libera();
        TkvControleAplicacao::DefineOpcoes({});
        TBancoLogon::TearDown();
    }

    // What a logged-on WQM shows: its caption, system, user and grants.
    void ConfereJanela(TFWQMMain *poJanela)
    {
        ASSERT_NE(poJanela, nullptr);
        EXPECT_TRUE(poJanela->isVisible());
        EXPECT_TRUE(poJanela->windowTitle().startsWith("WQM - Gestão da Qualidade (Versão: "));
        EXPECT_TRUE(poJanela->windowTitle().endsWith("[ Usuário: " + Papel("ana") + " / Servidor: " + FpBanco->Nome() + "@127.0.0.1 ]"))
            << poJanela->windowTitle().toStdString();
        EXPECT_EQ(poJanela->findChild<QLabel *>("lbSistema")->text(), QString::fromUtf8("WQM - GESTÃO DA QUALIDADE"));
        EXPECT_EQ(poJanela->findChild<QLabel *>("lbUsuario")->text(), "ANA OPERADORA");
        TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia();
        ASSERT_NE(LpAcesso, nullptr);
        EXPECT_TRUE(LpAcesso->Active());
        EXPECT_EQ(LpAcesso->CodigosLiberados(), (QStringList{"4", "5"}));
        EXPECT_EQ(LpAcesso->KOVAOptions().CodigoUsuario(), 61);
        EXPECT_EQ(TFAux_IniciaAplicacao::SessaoORCL()->SchemaKOVA(), "gxr");
    }
};

TEST_F(TWQM, DialogoDeAcessoComEstiloEntraNaJanelaPrincipal)
{
    // The skin kept for this database is proposed; a test database would get "Pumpkin".
    tkvRegistroWindows::GravaChave(TFGXR_LOGON::ChaveSkin(), FpBanco->Nome().toUpper(), "Caramel");
    QString LsSkinProposto;
    bool LbEstiloVisivel = false;
    QuandoAparecer<TFGXR_LOGON>([&](TFGXR_LOGON *poDialogo) {
        QTRY_VERIFY_WITH_TIMEOUT(!poDialogo->findChild<QLabel *>("liNomeBanco")->text().isEmpty(), 10000);
        // The settings open, as a person opens them to choose the skin.
        poDialogo->findChild<QGroupBox *>("lcLogonGrupoConfig")->setChecked(true);
        poDialogo->layout()->activate();
        QCoreApplication::processEvents();
        auto *LpSkin = poDialogo->findChild<QComboBox *>("edSkin");
        LbEstiloVisivel = LpSkin->isVisibleTo(poDialogo);
        LsSkinProposto = LpSkin->currentText();
        LpSkin->setCurrentText("Basic");
        QTest::keyClicks(poDialogo->findChild<QLineEdit *>("edtUsuario"), Papel("ana"));
        QTest::keyClicks(poDialogo->findChild<QLineEdit *>("edtSenha"), Senha("ana"));
        Captura(poDialogo, "wqm-logon");
        QTest::mouseClick(poDialogo->findChild<QPushButton *>("btAcessar"), Qt::LeftButton);
    });
    TkvRoteiroMensagens LRoteiro;
    TFWQMMain *LpJanela = IniciaWQM();
    EXPECT_TRUE(LbEstiloVisivel);
    EXPECT_EQ(LsSkinProposto, "Caramel");
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty());
    ConfereJanela(LpJanela);
    // The skin chosen is kept for the database.
    EXPECT_EQ(TFGXR_LOGON::SkinDoBanco(FpBanco->Nome()), "Basic");
    EXPECT_EQ(dmKOVA->NomeSkin(), "Basic");
    if (LpJanela)
        Captura(LpJanela, "wqm-principal");
}

TEST_F(TWQM, ArquivoDeChamadaEntraSemDialogoEQuemNaoPodeNaoEntra)
{
    tkvParametros::DefineArgumentos(kvBilheteLogon::Emite(Dados(Papel("ana"), Senha("ana"))));
    bool LbDialogo = false;
    QuandoAparecer<TFGXR_LOGON>([&](TFGXR_LOGON *poDialogo) {
        LbDialogo = true;
        poDialogo->reject();
    });
    ConfereJanela(IniciaWQM());
    EXPECT_FALSE(LbDialogo);
    TFAux_IniciaAplicacao::EncerraAplicacao();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Adm administers GXR's users but belongs to no group that may use WQM: refused, then
    // the dialog, cancelled, and no main window.
    tkvParametros::DefineArgumentos(kvBilheteLogon::Emite(Dados(Papel("adm"), Senha("adm"))));
    TkvRoteiroMensagens LRoteiro;
    EXPECT_EQ(IniciaWQM(), nullptr);
    EXPECT_TRUE(LbDialogo);
    ASSERT_FALSE(LRoteiro.Mensagens().isEmpty());
    EXPECT_TRUE(LRoteiro.Mensagens()[0].sTexto.contains("Você não tem permissão para usar este aplicativo!"))
        << LRoteiro.Mensagens()[0].sTexto.toStdString();
}

}  // namespace
