// The start of GXR: the launch file logs on without the dialog and only once; a failed
// launch falls back to the dialog; the captions during and after the start.
#include "BancoLogon.h"

#include "Aux_IniciaAplicacao.h"
#include "KOVAControleAcesso.h"
#include "KOVALookupComboBox.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "GXR_LOGON.h"
#include "KOVADataModule.h"
#include "kvArquivos.h"
#include "kvBilheteLogon.h"
#include "kvEnvioSMTP.h"
#include "kvRoteiroMensagens.h"

#include <QTest>

namespace {

class TInicio : public TBancoLogon {
protected:
    void SetUp() override
    {
        TBancoLogon::SetUp();
        TkvControleAplicacao::DefineIdentidade({"9.8.7.6", "GXR - Painel de Controle KOVA", "GXR"});
        IkvAplicacao::DefineTitulo("GXR");
    }

    // One start as the program body makes it; pfDialogo answers the logon dialog if it opens.
    bool Inicia(std::function<void(TFGXR_LOGON *)> pfDialogo = {})
    {
        FpPrincipal = NovaJanelaPrincipal();
        FbDialogo = false;
        QuandoAparecer<TFGXR_LOGON>([this, pfDialogo](TFGXR_LOGON *poDialogo) {
            FbDialogo = true;
            FsTituloDuranteInicio = FpPrincipal->windowTitle();
            if (pfDialogo)
                pfDialogo(poDialogo);
            else
                poDialogo->reject();
        });
        return TFAux_IniciaAplicacao::IniciaAplicacao();
    }
    void Encerra()
    {
        TFAux_IniciaAplicacao::EncerraAplicacao();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(kvJanelaPrincipal::Atual(), nullptr);
        EXPECT_EQ(TFAux_IniciaAplicacao::SessaoORCL(), nullptr);
        EXPECT_EQ(dmKOVA, nullptr);
        EXPECT_EQ(kvControleAplicacao, nullptr);
        // Stop a watcher left waiting for a dialog that never came.
        for (QTimer *LpRelogio : qApp->findChildren<QTimer *>())
            LpRelogio->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    bool FbDialogo = false;
    QString FsTituloDuranteInicio;
};

TEST_F(TInicio, ArquivoDeChamadaEntraSemDialogoEUmaVezSo)
{
    const QStringList LaChamada = kvBilheteLogon::Emite(Dados(Papel("adm"), Senha("adm")));
    tkvParametros::DefineArgumentos(LaChamada);
    TkvRoteiroMensagens LRoteiro;
    ASSERT_EQ(FpBanco->Psql("UPDATE gxr.glb_usuario SET email = 'ada@exemplo.com.br', email_host = 'smtp.exemplo.com.br', "
                            "email_portasmtp = '0' WHERE codusuario = 60").iCodigo, 0);

    ASSERT_TRUE(Inicia());
    EXPECT_FALSE(FbDialogo);
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty());
    EXPECT_FALSE(QFile::exists(LaChamada[1].mid(3)));
    EXPECT_TRUE(TFAux_IniciaAplicacao::SessaoORCL()->Connected());
    // The main data module holds the session; the access control has the user's profile.
    ASSERT_NE(dmPrincipal, nullptr);
    EXPECT_EQ(dmPrincipal->SessaoORCL, TFAux_IniciaAplicacao::SessaoORCL());
    EXPECT_TRUE(dmPrincipal->kvControleAcesso->Active());
    EXPECT_GT(dmPrincipal->kvControleAcesso->DadosUsuario().Codigo, 0);
    EXPECT_EQ(dmPrincipal->kvControleAcesso->DadosUsuario().Codigo, kvControleAplicacao->DadosUsuario().Codigo);
    EXPECT_EQ(IkvAplicacao::DadosLogonAtuais().Nomelogon, Papel("adm"));
    // The user's own SMTP account: host, address and port from his profile, the password from
    // the installation; refreshed from the file at each send.
    const TkvContaEmail LConta = TkvEnvioSMTP::ContaUsuario();
    EXPECT_EQ(LConta.sHost, "smtp.exemplo.com.br");
    EXPECT_EQ(LConta.sEndereco, "ada@exemplo.com.br");
    EXPECT_EQ(LConta.iPorta, 587);
    EXPECT_EQ(LConta.sSenha, "");
    {
        QFile LIni(qEnvironmentVariable("GXR_INSTALACAO"));
        ASSERT_TRUE(LIni.open(QIODevice::Append));
        LIni.write("[EmailUsuario]\nSenha=segredo-da-ada\n");
    }
    EXPECT_EQ(TkvEnvioSMTP::ContaUsuario().sSenha, "segredo-da-ada");
    // A lookup made by any screen reads through the program's session.
    EXPECT_EQ(TkvComboBoxLookupComum::SessaoAplicacao(), dmPrincipal->SessaoORCL);
    EXPECT_EQ(kvJanelaPrincipal::Atual()->windowTitle(), "GXR - Painel de Controle KOVA (Versão: 9.8.7.6) [ Usuário: " + Papel("adm")
                                           + " / Servidor: " + FpBanco->Nome() + "@127.0.0.1 ]");
    EXPECT_EQ(IkvAplicacao::Titulo(), "GXR (Versão 9.8.7.6)");
    // The window system is not asked to append a second title with the version.
    EXPECT_FALSE(QGuiApplication::applicationDisplayName().contains("Versão"));
    EXPECT_EQ(kvControleAplicacao->Sigla(), "GXR");
    // Without a configured locale the program writes numbers the Brazilian way.
    if (QLocale::system().language() == QLocale::C) {
        EXPECT_EQ(QLocale().toString(1500.5, 'f', 2), "1.500,50");
    }
    // The start-up's main window here is a plain one: its caption is what there is to see.
    kvJanelaPrincipal::Atual()->resize(900, 40);
    Captura(kvJanelaPrincipal::Atual(), "principal");

    // Handing the logon on (to the updater) issues a new one-time file with the same logon.
    const QStringList LaProxima = kvControleAplicacao->StringCHamada().split(' ');
    ASSERT_EQ(LaProxima.size(), 2);
    const TDadosLogon LProxima = kvBilheteLogon::Resgata(LaProxima[0], LaProxima[1].mid(3));
    EXPECT_EQ(LProxima.Nomelogon, Papel("adm"));
    EXPECT_EQ(LProxima.Senha, Senha("adm"));
    EXPECT_EQ(LProxima.Servidor, Conexao());
    Encerra();
    EXPECT_TRUE(TkvEnvioSMTP::ContaUsuario().sHost.isEmpty());

    // The same file a second time: refused, and the dialog follows.
    ASSERT_FALSE(Inicia());
    EXPECT_TRUE(FbDialogo);
    EXPECT_EQ(FsTituloDuranteInicio, "GXR - Painel de Controle KOVA (Versão: " + kvArquivos::VersaoAplicacao() + ")");
    // The refusal first (the dialog then looks for its server on its own).
    ASSERT_FALSE(LRoteiro.Mensagens().isEmpty());
    EXPECT_TRUE(LRoteiro.Mensagens()[0].sTexto.contains("Dados de acesso recusados")) << LRoteiro.Mensagens()[0].sTexto.toStdString();
    Encerra();
}

TEST_F(TInicio, SenhaErradaNoArquivoMostraOErroEDepoisODialogo)
{
    tkvParametros::DefineArgumentos(kvBilheteLogon::Emite(Dados(Papel("adm"), "errada")));
    TkvRoteiroMensagens LRoteiro;
    bool LbConectadoNoDialogo = true;
    EXPECT_FALSE(Inicia([&](TFGXR_LOGON *poDialogo) {
        LbConectadoNoDialogo = TFAux_IniciaAplicacao::SessaoORCL()->Connected();
        poDialogo->reject();
    }));
    EXPECT_TRUE(FbDialogo);
    EXPECT_FALSE(LbConectadoNoDialogo);
    ASSERT_FALSE(LRoteiro.Mensagens().isEmpty());
    EXPECT_EQ(LRoteiro.Mensagens()[0].sTexto, "Controle de acesso\n\nUsuário e/ou senha inválido!\nTente novamente.");
    Encerra();
}

TEST_F(TInicio, SoUmControladorPorPrograma)
{
    auto *LpControle = CriaAplicacao();
    ASSERT_NE(LpControle, nullptr);
    try {
        TkvControleAplicacao LSegundo(nullptr);
        ADD_FAILURE() << "um segundo controlador foi criado";
    } catch (const std::runtime_error &E) {
        EXPECT_STREQ(E.what(), "Somente pode existir um componente TkvControleAplicacao!");
    }
    EXPECT_EQ(kvControleAplicacao, LpControle);
}

}  // namespace
