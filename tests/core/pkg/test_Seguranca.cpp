// Passwords are the logon roles' own: a reset gives a one-time password that logs on, the
// user then sets his own; only administrators reset, create users or grant menus; letter
// templates' SMTP passwords stay out of ordinary clients' reach.
#include "BancoPacotes.h"

#include "Pkgglb.h"

namespace {

using TSeguranca = TBancoPacotes;

TEST_F(TSeguranca, SenhaProvisoriaEntraESoOUsuarioDefineASua)
{
    const QString LsCid = FsPapel + QStringLiteral("_cid");
    struct TRemove {
        QString sPapel;
        ~TRemove() { TServidorTeste::Psql(QStringLiteral("postgres"), QStringLiteral("DROP ROLE IF EXISTS ") + sPapel); }
    } LRemove{LsCid};
    ASSERT_EQ(FpBanco->Psql(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE gxr_usuario;"
                                           " INSERT INTO glb_usuario (codusuario, login, nome) VALUES (51, '%1', 'CID')")
                                .arg(LsCid)).iCodigo, 0);

    TPkgglb LAdmin(&Sessao());
    LAdmin.Usuariosenhapadrao(51);
    const QString LsProvisoria = Valor("SELECT current_setting('kova.senhaprovisoria')");
    ASSERT_EQ(LsProvisoria.size(), 14);
    Sessao().Commit();
    EXPECT_EQ(FpBanco->Psql("SELECT conssenhapadrao FROM glb_usuario WHERE codusuario = 51").sSaida, "1");

    // Logon over TCP checks the role's password (SCRAM) on the server.
    const QString LsTcp = QStringLiteral("host=127.0.0.1 port=%1 dbname=%2")
                              .arg(qEnvironmentVariable("GXR_TEST_PGPORT"), FpBanco->Nome());
    auto LLogon = [&](const QString &psSenha) {
        auto LpSessao = std::make_unique<TkvOracleSession>();
        LpSessao->SetLogonDatabase(LsTcp);
        LpSessao->SetLogonUsername(LsCid);
        LpSessao->SetLogonPassword(psSenha);
        LpSessao->LogOn();
        return LpSessao;
    };
    auto LpCid = LLogon(LsProvisoria);
    TPkgglb LPacoteCid(LpCid.get());
    LPacoteCid.Usuariosenhamudar("Minha senha, nova");
    LpCid->Commit();
    EXPECT_NO_THROW(LLogon("Minha senha, nova"));
    EXPECT_THROW(LLogon(LsProvisoria), EkvErroBanco);
    EXPECT_EQ(FpBanco->Psql("SELECT conssenhapadrao FROM glb_usuario WHERE codusuario = 51").sSaida, "0");
    // The password reached no table.
    EXPECT_EQ(FpBanco->Psql("SELECT count(*) FROM glb_usuario WHERE row_to_json(glb_usuario)::text LIKE '%nova%'").sSaida,
              "0");

    // A user without the administrator flag is refused where rights are given.
    for (const auto &LAcao : std::vector<std::function<void()>>{
             [&] { LPacoteCid.Usuariosenhapadrao(CiUsuario); },
             [&] { LPacoteCid.Menuusuariotudo(51); },
             [&] { LPacoteCid.Menuusuariodef(51, 3, 1); },
             [&] { QVariant LvNovo; LPacoteCid.Usuariocad("I", LvNovo, "X", "x.y", {}, {}, {}, {}, {}, 81, 1); },
             [&] { LPacoteCid.Usuariogrupocad("I", 10, 51); }}) {
        QString LsTexto;
        EXPECT_EQ(CodigoDoErro(LAcao, &LsTexto), 20201);
        EXPECT_EQ(LsTexto, "Operação permitida somente a administradores do sistema.");
    }

    // The SMTP password of a letter template: written through the package (by an
    // administrator), not readable.
    QVariant LvModelo;
    LAdmin.Modelocartacad("I", LvModelo, "Aviso", {}, 0, {}, {}, {}, {}, "smtp.exemplo.com.br", "aviso", "s3gr3do", {});
    EXPECT_NE(CodigoDoErro([&] { LpCid->ExecuteQuery("SELECT senhasmtp FROM glb_modelocarta", true); }), 0);
}

TEST_F(TSeguranca, LogonDeOutroPapelNaoVira)
{
    // A logon name that belongs to a role outside the system is not taken over.
    TPkgglb LPacote(&Sessao());
    QVariant LvCodigo;
    QString LsTexto;
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Usuariocad("I", LvCodigo, "Dono", "gxr_owner", {}, {}, {}, {}, {}, 81, 1); },
                               &LsTexto), 20201);
    EXPECT_EQ(LsTexto, "O nome de logon gxr_owner pertence a outro usuário do servidor.");
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Usuariocad("I", LvCodigo, "Ruim", "a b; drop", {}, {}, {}, {}, {}, 81, 1); },
                               &LsTexto), 20201);
    EXPECT_TRUE(LsTexto.startsWith("Nome de logon inválido")) << LsTexto.toStdString();
    EXPECT_FALSE(LvCodigo.isValid());
}

}  // namespace
