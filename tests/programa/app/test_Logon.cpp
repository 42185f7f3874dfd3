// The logon dialog driven as a person would, against the test database: the server checks
// the role's password, the user's row decides who may enter, a reset forces a new password.
#include "BancoLogon.h"

#include "GXR_LOGON.h"
#include "GXR_LOGON_MudaSenha.h"
#include "InstalacaoTeste.h"
#include "KOVAMensagem.h"
#include "Pkgglb.h"
#include "kvRoteiroMensagens.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {

// Drives the logon dialog with key presses and mouse clicks against a temporary database, then
// looks at the dialog, the recorded messages, the program's session and the controller's logon
// data. SetUp builds on TBancoLogon: database and users first, then the controller with its
// session, then the dialog, and it waits until the server search has filled in the database name.
// Acessa makes one logon attempt. An attempt that opens the password change dialog blocks until
// that dialog closes, so its answer has to be arranged with QuandoAparecer beforehand.
class TLogon : public TBancoLogon {
protected:
    void SetUp() override
    {
        TBancoLogon::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the dialog would be built with no database or users behind it.
        if (HasFatalFailure())
            return;
        FpControle = CriaAplicacao();
        FpDialogo = std::make_unique<TFGXR_LOGON>();
        FpDialogo->show();
        // The server is looked for right after the dialog shows.
        QTRY_VERIFY_WITH_TIMEOUT(!Rotulo("liNomeBanco")->text().isEmpty(), 10000);
    }
    void TearDown() override
    {
        // The dialog goes first, because the base TearDown deletes the main window, logs the
        // session off and drops the database.
        FpDialogo.reset();
        TBancoLogon::TearDown();
    }

    // Looks the widget up by object name and type, a QLineEdit unless told otherwise. The result
    // is null when either does not match, and the tests use it without checking.
    template <typename T = QLineEdit>
    T *Campo(const char *psNome) const { return FpDialogo->findChild<T *>(psNome); }
    QLabel *Rotulo(const char *psNome) const { return Campo<QLabel>(psNome); }

    // Types the logon as a person would and presses "Acessar".
    void Acessa(const QString &psUsuario, const QString &psSenha)
    {
        // Typing adds to what is there, and the field may hold the name kept from an earlier logon
        // or the previous attempt's text.
        Campo("edtUsuario")->clear();
        Campo("edtSenha")->clear();
        QTest::keyClicks(Campo("edtUsuario"), psUsuario);
        QTest::keyClicks(Campo("edtSenha"), psSenha);
        auto *LpAcessar = Campo<QPushButton>("btAcessar");
        // A failure here ends Acessa but not the test that called it.
        ASSERT_TRUE(LpAcessar->isEnabled());
        QTest::mouseClick(LpAcessar, Qt::LeftButton);
    }

    TkvControleAplicacao *FpControle = nullptr;
    std::unique_ptr<TFGXR_LOGON> FpDialogo;
};

TEST_F(TLogon, ServidorEncontradoMostraBaseEPedeUsuarioESenha)
{
    EXPECT_EQ(Rotulo("liNomeBanco")->text(), "<b>" + FpBanco->Nome().toLower() + "@127.0.0.1</b>");
    EXPECT_EQ(Rotulo("liNomeBancoImagem")->property("imagem").toInt(), 10);
    EXPECT_EQ(Campo("edPorta")->text(), qEnvironmentVariable("GXR_TEST_PGPORT"));
    EXPECT_EQ(Campo("edHost")->text(), "127.0.0.1");
    EXPECT_FALSE(Campo<QWidget>("lcLogonItemTNS")->isVisibleTo(FpDialogo.get()));
    EXPECT_EQ(FpDialogo->windowTitle(), "Acesso ao Sistema");
    // The button needs both fields: it is checked with none filled, with the user alone, and with
    // both.
    EXPECT_FALSE(Campo<QPushButton>("btAcessar")->isEnabled());
    QTest::keyClicks(Campo("edtUsuario"), Papel("adm"));
    EXPECT_FALSE(Campo<QPushButton>("btAcessar")->isEnabled());
    QTest::keyClicks(Campo("edtSenha"), "x");
    EXPECT_TRUE(Campo<QPushButton>("btAcessar")->isEnabled());
    Captura(FpDialogo.get(), "logon");
}

// WQM names the ports it tries and says so when the host answers on none of them.
TEST_F(TLogon, WQMNomeiaAsPortasEOHostQueNaoResponde)
{
    // The options belong to the class and outlive this test, which is why its last line puts the
    // defaults back.
    TkvControleAplicacao::DefineOpcoes({.bListenerPorPorta = true});
    TInstalacaoTeste LInstalacao;
    LInstalacao.Define(QStringLiteral("Logon/PortasAlternativas"), QStringLiteral("1"));
    TkvRoteiroMensagens LRoteiro;
    Campo("edPorta")->setText(QStringLiteral("2"));
    // Setting the text from code does not emit editingFinished, so the signal that starts the new
    // search is sent by hand.
    emit Campo("edPorta")->editingFinished();
    // Two ports are tried, 2 and then 1, yet a single message reports both.
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    const TkvMensagemRegistrada LAviso = LRoteiro.Ultima();
    EXPECT_EQ(LAviso.sTituloJanela, QStringLiteral("Conexão do banco de dados"));
    EXPECT_TRUE(LAviso.sTexto.startsWith(QStringLiteral("Não foi possível conectar ao banco de dados de "))) << LAviso.sTexto.toStdString();
    EXPECT_TRUE(LAviso.sTexto.contains(QStringLiteral("port=1"))) << "the last connection tried";
    EXPECT_TRUE(LAviso.sTexto.contains(QStringLiteral("Porta 2: ")) && LAviso.sTexto.contains(QStringLiteral("Porta 1: ")))
        << LAviso.sTexto.toStdString();
    EXPECT_TRUE(Rotulo("liAcao")->text().contains(QStringLiteral("foi localizado, mas não está respondendo")))
        << Rotulo("liAcao")->text().toStdString();
    EXPECT_EQ(Rotulo("edHostImagem")->property("imagem").toInt(), 11);
    QTest::keyClicks(Campo("edtUsuario"), Papel("adm"));
    QTest::keyClicks(Campo("edtSenha"), "x");
    // Both fields are filled, which was enough in the test above; here the server that does not
    // answer keeps the button disabled.
    EXPECT_FALSE(Campo<QPushButton>("btAcessar")->isEnabled());
    Captura(FpDialogo.get(), "logon-host-sem-resposta");
    TkvControleAplicacao::DefineOpcoes({});
}

TEST_F(TLogon, SenhaErradaMantemODialogoEACertaEntra)
{
    TkvRoteiroMensagens LRoteiro;
    Acessa(Papel("adm"), "senha-errada");
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_EQ(LRoteiro.Ultima().sTexto, "Controle de acesso\n\nUsuário e/ou senha inválido!\nTente novamente.");
    EXPECT_TRUE(FpDialogo->isVisible());
    EXPECT_FALSE(SessaoPrograma().Connected());

    // In capitals: the role is the name in small letters, the view compares in capitals.
    Acessa(Papel("adm").toUpper(), Senha("adm"));
    // Still the one message from the failed attempt: the successful one added none.
    EXPECT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_FALSE(FpDialogo->isVisible());
    EXPECT_EQ(FpDialogo->result(), QDialog::Accepted);
    EXPECT_TRUE(SessaoPrograma().Connected());
    const TDadosLogon &LDados = FpControle->DadosLogon();
    EXPECT_EQ(LDados.CodUsuario, 60);
    EXPECT_TRUE(LDados.AdminSistema);
    EXPECT_FALSE(LDados.AdminKOVA);
    // After the logon the typed password stays in SenhaDigitada, while Senha is emptied.
    EXPECT_EQ(LDados.SenhaDigitada, Senha("adm"));
    EXPECT_TRUE(LDados.Senha.isEmpty());
    EXPECT_EQ(FpControle->DadosUsuario().Nome, "ADA ADMINISTRADORA");
    // The second argument is what comes back when the detail is unknown. The user's row has an
    // interval of 15, so 15 wins over the 10 given here; the next lines show that the case of the
    // name does not matter and that "senha" counts as unknown.
    EXPECT_EQ(FpControle->DetalheUsuario("alertatempo", 10).toInt(), 15);
    EXPECT_EQ(FpControle->DetalheUsuario("NoMeLoGoN", {}).toString(), Papel("adm").toUpper());
    EXPECT_EQ(FpControle->DetalheUsuario("senha", "nenhuma").toString(), "nenhuma");
    // The logon is kept for the next run.
    QSettings LRegistro(tkvRegistroWindows::ArquivoRegistro(), QSettings::IniFormat);
    LRegistro.beginGroup(TFGXR_LOGON::ChaveRegistro());
    EXPECT_EQ(LRegistro.value("User").toString(), Papel("adm").toUpper());
    // The port is kept per database, under the name shown in edBancoDados followed by " - Porta".
    EXPECT_EQ(LRegistro.value(Campo("edBancoDados")->text() + " - Porta").toString(), qEnvironmentVariable("GXR_TEST_PGPORT"));

    // The next dialog shows the database's logo before anyone logs on, and the name kept.
    TFGXR_LOGON LProximo;
    LProximo.show();
    QTRY_VERIFY_WITH_TIMEOUT(LProximo.findChild<QLabel *>("cxLogoTipo")->isVisible(), 10000);
    EXPECT_LE(LProximo.findChild<QLabel *>("cxLogoTipo")->pixmap().height(), 140);
    EXPECT_EQ(LProximo.findChild<QLineEdit *>("edtUsuario")->text(), Papel("adm").toUpper());
    Captura(&LProximo, "logon-logotipo");
}

TEST_F(TLogon, NomeEmMinusculasEUsuarioInativo)
{
    struct TCaso {
        const char *sUsuario;
        bool bEntra;
    };
    // The inactive user goes first: her refusal leaves the dialog open for the next attempt,
    // whereas Ana's success closes it.
    for (const TCaso &LCaso : {TCaso{"ina", false}, TCaso{"ana", true}}) {
        // A new recorder for each user, so the counts below start from zero.
        TkvRoteiroMensagens LRoteiro;
        Acessa(Papel(LCaso.sUsuario), Senha(LCaso.sUsuario));
        EXPECT_EQ(FpDialogo->isVisible(), !LCaso.bEntra) << LCaso.sUsuario;
        EXPECT_EQ(SessaoPrograma().Connected(), LCaso.bEntra) << LCaso.sUsuario;
        if (LCaso.bEntra) {
            EXPECT_EQ(FpControle->DadosLogon().CodUsuario, 61);
            EXPECT_TRUE(LRoteiro.Mensagens().isEmpty());
        } else {
            ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
            // Her password is right, but she gets the same text as for a wrong one, so the message
            // does not tell that the account is inactive.
            EXPECT_EQ(LRoteiro.Ultima().sTexto, "Controle de acesso\n\nUsuário e/ou senha inválido!\nTente novamente.");
        }
    }
}

TEST_F(TLogon, SenhaDeReinicioExigeNovaSenhaECancelarMantemODialogo)
{
    // The administrator resets Ana's password: a one-time password, told only to him.
    QString LsProvisoria;
    {
        TkvOracleSession LAdmin;
        LAdmin.SetLogonDatabase(Conexao());
        LAdmin.SetLogonUsername(Papel("adm"));
        LAdmin.SetLogonPassword(Senha("adm"));
        LAdmin.LogOn();
        TPkgglb(&LAdmin).Usuariosenhapadrao(61);
        // Read on the session that made the reset, and before its Commit, since a PostgreSQL
        // setting belongs to its session and may last only for the transaction.
        LsProvisoria = LAdmin.ExecuteQuery("SELECT current_setting('kova.senhaprovisoria')", true)->FieldAsString(0);
        LAdmin.Commit();
    }
    ASSERT_FALSE(LsProvisoria.isEmpty());

    bool LbViuMudaSenha = false;
    // Arranged before Acessa, whose click does not return until the password dialog is closed.
    QuandoAparecer<TFGXR_LOGON_MudaSenha>([&](TFGXR_LOGON_MudaSenha *poDialogo) {
        LbViuMudaSenha = true;
        poDialogo->findChild<QAction *>("acCancela")->trigger();
    });
    Acessa(Papel("ana"), LsProvisoria);
    EXPECT_TRUE(LbViuMudaSenha);
    EXPECT_TRUE(FpDialogo->isVisible());

    // The OK button follows the rule: at least five characters, both fields equal.
    QString LsEstados;
    // The first watcher stopped once it had fired, so the second attempt needs its own.
    QuandoAparecer<TFGXR_LOGON_MudaSenha>([&](TFGXR_LOGON_MudaSenha *poDialogo) {
        auto *LpNova = poDialogo->findChild<QLineEdit *>("edSenhaNova");
        auto *LpRepete = poDialogo->findChild<QLineEdit *>("edSenhaRepete");
        auto *LpOK = poDialogo->findChild<QPushButton *>("btOK");
        for (const auto &[LsNova, LsRepete] : {std::pair{"abcd", "abcd"}, {"abcde", "abcdE"}, {"Nova senha 1", "Nova senha 1"}}) {
            LpNova->clear();
            LpRepete->clear();
            QTest::keyClicks(LpNova, LsNova);
            QTest::keyClicks(LpRepete, LsRepete);
            // One digit per pair: "abcd" twice is too short (0), "abcde" and "abcdE" differ in
            // case (0), "Nova senha 1" twice passes (1), which gives "001".
            LsEstados += LpOK->isEnabled() ? '1' : '0';
        }
        // The last pair is still in the fields, so this click submits "Nova senha 1".
        QTest::mouseClick(LpOK, Qt::LeftButton);
    });
    Acessa(Papel("ana"), LsProvisoria);
    EXPECT_EQ(LsEstados, "001");
    EXPECT_FALSE(FpDialogo->isVisible());
    EXPECT_EQ(FpDialogo->result(), QDialog::Accepted);
    EXPECT_EQ(FpControle->DadosLogon().CodUsuario, 61);
    // The logon data now holds the new password in place of the one-time password typed in the
    // dialog.
    EXPECT_EQ(FpControle->DadosLogon().SenhaDigitada, "Nova senha 1");
    EXPECT_EQ(FpBanco->Psql("SELECT conssenhapadrao FROM glb_usuario WHERE codusuario = 61").sSaida, "0");

    // The new password is the role's: it logs on, the one-time one no longer does.
    auto LLogon = [&](const QString &psSenha) {
        // A session apart from the program's, so the password is checked by the server again; it
        // ends with the call.
        TkvOracleSession LSessao;
        LSessao.SetLogonDatabase(Conexao());
        LSessao.SetLogonUsername(Papel("ana"));
        LSessao.SetLogonPassword(psSenha);
        LSessao.LogOn();
    };
    EXPECT_NO_THROW(LLogon("Nova senha 1"));
    EXPECT_THROW(LLogon(LsProvisoria), EkvErroBanco);
}

TEST_F(TLogon, UsuarioDoProgramaNaoAlcancaOutrosNemTabelas)
{
    TkvRoteiroMensagens LRoteiro;
    Acessa(Papel("ana"), Senha("ana"));
    ASSERT_TRUE(SessaoPrograma().Connected());
    TkvOracleSession &LSessao = SessaoPrograma();
    auto LValor = [&](const QString &psSQL) { return LSessao.ExecuteQuery(psSQL, true)->FieldAsString(0); };
    // Gives the database's error code, or 0 when the statement runs, so a statement that wrongly
    // succeeds shows up as 0 in the comparisons below.
    auto LCodigoErro = [&](const QString &psSQL) {
        try {
            LSessao.ExecuteQuery(psSQL, true);
        } catch (const EkvErroBanco &E) {
            return E.ErrorCode();
        }
        return 0;
    };

    // Claiming another user's code: refused by the package, ignored by the views.
    LSessao.SetSessionContext("codusuario", "60");
    // The refusal raises no exception here; it shows in LastExecuteIsOk.
    EXPECT_FALSE(LSessao.LastExecuteIsOk());
    // Writes the setting directly, past the package, and for the whole session because of the
    // false. The user code must still come out as 61, so it cannot be taken from this setting
    // alone.
    LValor("SELECT set_config('kova.codusuario', '60', false)");
    EXPECT_EQ(LValor("SELECT pkgkova.kvgetuser()"), "61");
    EXPECT_EQ(LValor("SELECT string_agg(codusuario::text, ',') FROM vw_glb_usuarioatual"), "61");
    // Ana is no administrator, so resetting the password of user 60 is refused.
    EXPECT_EQ(LCodigoErro("CALL pkgglb.usuariosenhapadrao(60)"), 20201);

    // No password digest anywhere within reach.
    EXPECT_EQ(LSessao.ExecuteQuery("SELECT * FROM vw_glb_usuario", true)->FieldIndex("SENHA"), -1);
    // 1031 is Oracle's number for insufficient privileges, which the session reports here for
    // PostgreSQL's refusal.
    EXPECT_EQ(LCodigoErro("SELECT rolpassword FROM pg_authid"), 1031);
    EXPECT_EQ(LCodigoErro("SELECT passwd FROM pg_shadow"), 1031);

    // Tables are written by the packages only.
    for (const char *LsSQL : {"UPDATE glb_usuario SET consadminsistema = 1 WHERE codusuario = 61",
                              "INSERT INTO glb_config (secaochave, valorchave) VALUES ('X_Y', '1')",
                              "DELETE FROM glb_blob", "SELECT * FROM glb_usuario"})
        EXPECT_EQ(LCodigoErro(LsSQL), 1031) << LsSQL;
    LSessao.Rollback();
    // Asked over a connection other than Ana's, to see what the table really holds after her
    // attempts.
    EXPECT_EQ(FpBanco->Psql("SELECT consadminsistema FROM glb_usuario WHERE codusuario = 61").sSaida, "0");
}

}  // namespace
