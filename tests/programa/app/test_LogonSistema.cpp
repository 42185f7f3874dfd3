// A program bound to its system (WQM) on the test database: who may log on, the grants it
// reads, the prompt that ends another session of the same program (GXR), the error log.
#include "BancoLogon.h"

#include "KOVAControleAcesso.h"
#include "KOVAMensagem.h"
#include "kvLogAplicacao.h"
#include "kvRoteiroMensagens.h"

#include <QFileInfo>

namespace {

const char *CsInvalido = "Controle de acesso\n\nUsuário e/ou senha inválido!\nTente novamente.";

class TLogonSistema : public TBancoLogon {
protected:
    void SetUp() override
    {
        TBancoLogon::SetUp();
        if (HasFatalFailure())
            return;
        // adm is a maker's administrator in no group; ana may not use WQM until she joins
        // OPERAÇÕES (11), which may.
        ASSERT_EQ(FpBanco->Psql("UPDATE gxr.glb_usuario SET consadminkova = 1, consadminsistema = 0 WHERE codusuario = 60")
                      .iCodigo,
                  0);
        TkvControleAcesso::DefineMensagemErro([](const QString &psTitulo, const QString &psCabecalho, const QString &psTexto) {
            TFkvMensagem::MensagemErro(psTitulo, psCabecalho, psTexto);
        });
    }
    void TearDown() override
    {
        TkvControleAcesso::DefineMensagemErro({});
        TkvControleAplicacao::DefineOpcoes({});
        TBancoLogon::TearDown();
    }

    // Another session of a role, as another running program would hold it.
    std::unique_ptr<TkvOracleSession> OutraSessao(const char *psNome)
    {
        auto LpSessao = std::make_unique<TkvOracleSession>();
        LpSessao->SetLogonDatabase(Conexao());
        LpSessao->SetLogonUsername(Papel(psNome));
        LpSessao->SetLogonPassword(Senha(psNome));
        LpSessao->LogOn();
        return LpSessao;
    }
    static QString Pid(TkvOracleSession &poSessao)
    {
        return poSessao.ExecuteQuery("SELECT pg_backend_pid()", true)->FieldAsString(0);
    }
    bool Viva(const QString &psPid)
    {
        return FpBanco->Psql("SELECT count(*) FROM pg_stat_activity WHERE pid = " + psPid).sSaida == "1";
    }
};

TEST_F(TLogonSistema, QuemEntraNoSistema)
{
    auto *LpControle = CriaAplicacao();
    struct TCaso {
        const char *sUsuario;
        QString sSenha;
        const char *sSigla;
        const char *sEntraNoBanco;    // SQL run first on the database
        bool bEntra;
        const char *sMensagem;        // contained in the one message shown; "" none
    };
    const TCaso LCasos[] = {
        {"ninguem", "x", "WQM", "", false, CsInvalido},
        {"adm", "errada", "WQM", "", false, CsInvalido},
        {"ina", Senha("ina"), "WQM", "", false, CsInvalido},
        // A system not registered: refused even for a maker's administrator.
        {"adm", Senha("adm"), "XYZ", "", false, "O aplicativo XYZ não está instalado para o GXR!"},
        {"ana", Senha("ana"), "WQM", "", false, "Você não tem permissão para usar este aplicativo!"},
        {"ana", Senha("ana"), "wqm", "INSERT INTO gxr.glb_relusuariogrupo (codgrupo, codusuario) VALUES (11, 61)", true, ""},
        {"adm", Senha("adm"), "WQM", "", true, ""},
    };
    for (const TCaso &LCaso : LCasos) {
        SCOPED_TRACE(std::string(LCaso.sUsuario) + " " + LCaso.sSigla);
        if (*LCaso.sEntraNoBanco) {
            ASSERT_EQ(FpBanco->Psql(LCaso.sEntraNoBanco).iCodigo, 0);
        }
        TkvRoteiroMensagens LRoteiro;
        LpControle->SetDadosLogon(Dados(Papel(LCaso.sUsuario), LCaso.sSenha));
        EXPECT_EQ(LpControle->ConectarUsuario(QString::fromLatin1(LCaso.sSigla), false), LCaso.bEntra);
        EXPECT_EQ(SessaoPrograma().Connected(), LCaso.bEntra);
        if (*LCaso.sMensagem) {
            ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
            EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(QString::fromUtf8(LCaso.sMensagem)))
                << LRoteiro.Ultima().sTexto.toStdString();
        } else {
            EXPECT_TRUE(LRoteiro.Mensagens().isEmpty());
            EXPECT_EQ(LpControle->GetCodigoSistema(), 13);
        }
    }
}

TEST_F(TLogonSistema, PermissoesSaoAsDoUsuarioEDosGruposNoSistemaSo)
{
    // Ana: OPERAÇÕES holds WQM's "Parametrização" (0 and 7 to 10); she holds "Medição" (1) of
    // her own, a GXR entry (5) and an entry of another system, which WQM ignores.
    ASSERT_EQ(FpBanco->Psql(R"SQL(
INSERT INTO gxr.glb_relusuariogrupo (codgrupo, codusuario) VALUES (11, 61);
INSERT INTO gxr.glb_sistema (codsistema, sigla, descricao) VALUES (50, 'OUT', 'OUTRO');
INSERT INTO gxr.glb_menu (codmenu, constipo, descrmenu, codsistema, sequencia) VALUES (150, 55, 'Outro', 50, 9);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (106, 61), (5, 61), (150, 61);
)SQL").iCodigo, 0);
    auto *LpControle = CriaAplicacao();
    LpControle->SetDadosLogon(Dados(Papel("ana"), Senha("ana")));
    ASSERT_TRUE(LpControle->ConectarUsuario("WQM", false));

    TkvRoteiroMensagens LRoteiro;
    TkvControleAcesso LAcesso;
    LAcesso.SetSession(&SessaoPrograma());
    TkvControleAcessoOptions &LOpcoes = LAcesso.KOVAOptions();
    LOpcoes.SistemaSigla("wqm");
    EXPECT_EQ(LOpcoes.CodigoSistema(), 13);
    EXPECT_EQ(LOpcoes.Codigo(TkvControleAcessoOptions::CiSistema), 13);
    EXPECT_EQ(LOpcoes.Sistema(), QString::fromUtf8("WQM - GESTÃO DA QUALIDADE"));
    LAcesso.SetActive(true);
    EXPECT_EQ(LAcesso.CodigosLiberados(), (QStringList{"0", "1", "7", "8", "9", "10"}));
    EXPECT_TRUE(LAcesso.IsGranted(7));
    EXPECT_FALSE(LAcesso.IsGranted(5));
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty());

    // The user: his name and flags; the same code again reads nothing; an unknown code is
    // refused with its message and the code stays.
    LOpcoes.SetCodigoUsuario(61);
    EXPECT_EQ(LOpcoes.Usuario(), Papel("ana").toUpper());
    EXPECT_FALSE(LOpcoes.UsuarioKOVA());
    const QString LsUltima = SessaoPrograma().LastSQL();
    LOpcoes.SetCodigo(TkvControleAcessoOptions::CiUsuario, 61);
    EXPECT_EQ(SessaoPrograma().LastSQL(), LsUltima);
    LOpcoes.SetCodigoUsuario(98765);
    EXPECT_EQ(LOpcoes.CodigoUsuario(), 61);
    EXPECT_TRUE(LOpcoes.Usuario().isEmpty());
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_EQ(LRoteiro.Ultima().sTexto.trimmed(), QString::fromUtf8("Código do usuário não existe!"));
    // A company that does not exist: refused without a message.
    LOpcoes.SetCodigoEmpresa(98765);
    EXPECT_EQ(LOpcoes.CodigoEmpresa(), -1);
    EXPECT_EQ(LRoteiro.Mensagens().size(), 1);
    // Other indexes: no code, no name.
    EXPECT_EQ(LOpcoes.Codigo(3), -1);
    EXPECT_TRUE(LOpcoes.Nome(-1).isEmpty());
    EXPECT_EQ(LAcesso.BuscaCodSistema("nada"), -1);
    EXPECT_EQ(LAcesso.BuscaCodSistema("wqm"), 13);
    // An unknown short name is told and binds nothing.
    TkvControleAcesso LOutro;
    LOutro.SetSession(&SessaoPrograma());
    LOutro.KOVAOptions().SistemaSigla("NADA");
    EXPECT_EQ(LOutro.KOVAOptions().CodigoSistema(), -1);
    EXPECT_EQ(LRoteiro.Ultima().sTexto.trimmed(), QString::fromUtf8("Sigla do sistema não existe!"));
}

TEST_F(TLogonSistema, SimEncerraAPrimeiraSessaoDoMesmoPapelENuncaADeOutro)
{
    auto LpPrimeira = OutraSessao("ana");
    auto LpSegunda = OutraSessao("ana");
    auto LpDoAdm = OutraSessao("adm");
    const QString LsPrimeira = Pid(*LpPrimeira), LsSegunda = Pid(*LpSegunda), LsDoAdm = Pid(*LpDoAdm);

    auto *LpControle = CriaAplicacao();
    LpControle->SetDadosLogon(Dados(Papel("ana"), Senha("ana")));
    {
        // "Não": the logon is given up, every session stays.
        TkvRoteiroMensagens LRoteiro;
        LRoteiro.Responde(mrNo);
        EXPECT_FALSE(LpControle->ConectarUsuario("GXR", false));
        ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
        EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, "Logon do sistema");
        EXPECT_TRUE(LRoteiro.Ultima().sTexto.startsWith("A aplicação já está aberta neste computador para o mesmo banco de "
                                                        "dados. (SID: " + LsPrimeira + ", Serial: "))
            << LRoteiro.Ultima().sTexto.toStdString();
        EXPECT_FALSE(SessaoPrograma().Connected());
        EXPECT_TRUE(Viva(LsPrimeira));
    }
    {
        TkvRoteiroMensagens LRoteiro;
        LRoteiro.Responde(mrYes);
        EXPECT_TRUE(LpControle->ConectarUsuario("GXR", false));
        EXPECT_TRUE(SessaoPrograma().Connected());
    }
    EXPECT_FALSE(Viva(LsPrimeira));
    EXPECT_TRUE(Viva(LsSegunda));
    EXPECT_TRUE(Viva(LsDoAdm));

    // Asked directly, the server refuses to end another role's session.
    const QString LsSerial =
        LpDoAdm->ExecuteQuery("SELECT floor(extract(epoch FROM backend_start))::bigint FROM pg_stat_activity "
                              "WHERE pid = pg_backend_pid()", true)->FieldAsString(0);
    try {
        SessaoPrograma().ExecuteQuery("SELECT pkgkova.kvencerrasessao(" + LsDoAdm + ", " + LsSerial + ")", true);
        ADD_FAILURE() << "a sessão de outro papel foi encerrada";
    } catch (const EkvErroBanco &E) {
        EXPECT_EQ(E.ErrorCode(), 20201);
    }
    EXPECT_TRUE(Viva(LsDoAdm));
}

TEST_F(TLogonSistema, ErroVaiParaORegistroSemEsconderOQueSeMostra)
{
    TkvControleAplicacao::DefineOpcoes({.bRegistraErros = true});
    auto *LpControle = CriaAplicacao();
    ASSERT_NE(LpControle->Log(), nullptr);
    LpControle->SetDadosLogon(Dados(Papel("ana"), Senha("ana")));
    const QString LsArquivo = LpControle->Log()->FileName();
    QFile::remove(LsArquivo);
    {
        TkvRoteiroMensagens LRoteiro;
        LpControle->HookAppException(nullptr, std::runtime_error("Falha na abertura"));
        ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
        EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("Falha na abertura"));
    }
    const QList<TkvEntradaLog> LaEntradas = TkvLogAplicacao::Le(LsArquivo);
    ASSERT_EQ(LaEntradas.size(), 1);
    EXPECT_EQ(LaEntradas[0].Usuario, QStringLiteral("%1 [-1]").arg(Papel("ana")).left(30));
    EXPECT_EQ(LaEntradas[0].Log, "SC: " + Conexao() + "\r\nUC: " + FpBanco->Nome() + "\r\nFalha na abertura");
    EXPECT_FALSE(LaEntradas[0].Log.contains(Senha("ana")));

    // A log that cannot be written (a folder in its place): the error is still shown alone.
    QFile::remove(LsArquivo);
    ASSERT_TRUE(QDir().mkpath(LsArquivo));
    TkvRoteiroMensagens LRoteiro;
    LpControle->HookAppException(nullptr, std::runtime_error("Segunda falha"));
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("Segunda falha"));
    EXPECT_FALSE(LRoteiro.Ultima().sTexto.contains("Erro do Erro"));
    QDir(LsArquivo).removeRecursively();
}

}  // namespace
