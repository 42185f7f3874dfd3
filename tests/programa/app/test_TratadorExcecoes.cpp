// The application-wide exception handler: the data layer's codes as the error dialog shows
// them, reconnection after a lost connection, and no exception ever leaving the handler.
#include "BancoLogon.h"

#include "KOVAMensagem.h"
#include "kvRoteiroMensagens.h"
#include "kvAplicacao.h"

#include <QPushButton>
#include <QWidget>

namespace {

class TTratador : public TBancoLogon {
protected:
    void SetUp() override
    {
        TBancoLogon::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the set-up would go on without its database.
        if (HasFatalFailure())
            return;
        FpControle = CriaAplicacao();
        FpForm = std::make_unique<QWidget>();
        FpForm->setObjectName("FTeste");
        // The form is the query's parent: it frees the query, and its object name becomes part of
        // the path the error dialog shows.
        FpQuery = new TkvOracleQuery(FpForm.get());
        FpQuery->setObjectName("QPesquisa");
        TUsuarioDemo::Logon(FSessao, FpBanco->Nome());
        FpQuery->SetSession(&FSessao);
    }
    void TearDown() override
    {
        // The form goes first because it deletes the query, which still points to FSessao; the
        // session is then closed before the base class tears down.
        FpForm.reset();
        FSessao.LogOff();
        TBancoLogon::TearDown();
    }

    // The error of running psSQL on the query, handed to the handler; the message shown and
    // the support text (which holds the hidden part).
    std::pair<QString, QString> Trata(QObject *poEmissor, const std::exception &E)
    {
        TkvRoteiroMensagens LRoteiro;
        QString LsSuporte;
        // The support text is taken inside the callback, while the dialog still exists; afterwards
        // only the recorded message is left.
        LRoteiro.Responde(mrOk, {}, [&](TFkvMensagem &poDialogo) { LsSuporte = poDialogo.MontaTextoSuporte(); });
        FpControle->HookAppException(poEmissor, E);
        EXPECT_EQ(LRoteiro.Mensagens().size(), 1);
        // EXPECT_EQ does not stop the function, and a fatal ASSERT cannot be used in one that
        // returns a value, so an empty list has to leave here before Ultima() is read.
        if (LRoteiro.Mensagens().isEmpty())
            return {};
        EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, IkvAplicacao::Titulo());
        return {LRoteiro.Ultima().sTexto, LsSuporte};
    }
    EkvErroBanco ErroDe(const QString &psSQL)
    {
        FpQuery->SetSQL(psSQL);
        try {
            FpQuery->Execute();
        } catch (const EkvErroBanco &E) {
            return E;
        }
        // Reached only when the statement raised nothing; the code 0 returned then cannot match
        // the code a test expects.
        ADD_FAILURE() << "sem erro: " << psSQL.toStdString();
        return EkvErroBanco(0, {});
    }

    TkvControleAplicacao *FpControle = nullptr;
    std::unique_ptr<QWidget> FpForm;
    TkvOracleQuery *FpQuery = nullptr;
    TkvOracleSession FSessao;
};

TEST_F(TTratador, RegraDeNegocioMostraSoAPrimeiraLinha)
{
    // Three lines go in and only the first comes out: the two ORA-06512 lines of the call stack
    // must not reach the user.
    const auto [LsTexto, LsSuporte] = Trata(nullptr, EkvErroBanco(20201, "O título 000123 já foi baixado.\n"
                                                                         "ORA-06512: em \"GXR.PKGFIN\", line 210\n"
                                                                         "ORA-06512: em line 1"));
    EXPECT_EQ(LsTexto, "\nO título 000123 já foi baixado.");
    // From the real package: the same text the procedure raised.
    const EkvErroBanco LErro = ErroDe("CALL pkgglb.usuariosenhapadrao(999999)");
    EXPECT_EQ(LErro.ErrorCode(), 20201);
    EXPECT_EQ(Trata(FpQuery, LErro).first, "\nUsuário 999999 não encontrado.");
}

TEST_F(TTratador, NomeInvalidoMostraLocalConsultaLinhaEPosicao)
{
    const EkvErroBanco LErro = ErroDe("SELECT secaochave,\n       valorinexistente\n  FROM vw_glb_config");
    ASSERT_EQ(LErro.ErrorCode(), 904);
    const auto [LsTexto, LsSuporte] = Trata(FpQuery, LErro);
    EXPECT_TRUE(LsTexto.startsWith("Erro na construção da consulta SQL\n\nLocal: .FTeste.QPesquisa\n\nMensagem:\n\nORA-00904: "))
        << LsTexto.toStdString();
    EXPECT_TRUE(LsTexto.contains("Enviar Email")) << LsTexto.toStdString();
    EXPECT_TRUE(LsSuporte.contains("valorinexistente\n  FROM vw_glb_config")) << LsSuporte.toStdString();
    EXPECT_TRUE(LsSuporte.contains("Linha: <b>2</b>, posição: <b>8</b>")) << LsSuporte.toStdString();
}

TEST_F(TTratador, OutrosCodigosEOutrasExcecoes)
{
    // Another database error raised by a query: its path and class, statement, line, position.
    const EkvErroBanco LErro = ErroDe("SELECT 1/0 FROM dual");
    // The division fails while the statement runs, not while it is parsed, so there is no place in
    // the text to point at and both numbers are 0.
    const QString LsTexto = Trata(FpQuery, LErro).first;
    EXPECT_TRUE(LsTexto.startsWith(".FTeste.QPesquisa [TkvOracleQuery]\n\nORA-01476: ")) << LsTexto.toStdString();
    EXPECT_TRUE(LsTexto.contains("SQL:\nSELECT 1/0 FROM dual\nLinha:0, posição: 0")) << LsTexto.toStdString();
    // Raised by something else: the class alone.
    EXPECT_EQ(Trata(FpForm.get(), EkvErroBanco(1, "restrição exclusiva violada")).first,
              "QWidget\n\nORA-00001: restrição exclusiva violada");
    // Not a database error: the sender's name, else its class, in bold.
    QPushButton LBotao;
    LBotao.setObjectName("btGravar");
    EXPECT_EQ(Trata(&LBotao, std::runtime_error("Falha ao gravar.")).first, "btGravar\n\nFalha ao gravar.");
    LBotao.setObjectName(QString());
    EXPECT_EQ(Trata(&LBotao, std::runtime_error("Falha ao gravar.")).first, "QPushButton\n\nFalha ao gravar.");
}

TEST_F(TTratador, FalhaNoProprioTratadorViraErroDoErro)
{
    TkvRoteiroMensagens LRoteiro;
    // The exception starts inside the handler's own dialog, so HookAppException has to catch it
    // itself and report it in another one.
    LRoteiro.Responde(mrOk, {}, [](TFkvMensagem &) { throw std::runtime_error("o diálogo falhou"); });
    EXPECT_NO_THROW(FpControle->HookAppException(nullptr, std::runtime_error("primeiro erro")));
    // The failing dialog never showed; the second one tells what went wrong.
    ASSERT_FALSE(LRoteiro.Mensagens().isEmpty());
    EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, "Erro do Erro");
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("o diálogo falhou")) << LRoteiro.Ultima().sTexto.toStdString();
}

TEST_F(TTratador, ConexaoPerdidaReconectaOuMostraSoOErroDaConexao)
{
    FpControle->SetDadosLogon(Dados(Papel("adm"), Senha("adm")));
    ASSERT_TRUE(FpControle->ConectarUsuario(false));
    TkvOracleSession &LSessao = SessaoPrograma();
    // Logging off here stands for the lost connection: the next statement fails with 3114.
    LSessao.LogOff();
    // Starts with code 0, so the assertion on 3114 also fails if the statement raises nothing.
    EkvErroBanco LPerdida(0, {});
    try {
        LSessao.ExecuteQuery("SELECT 1", true);
    } catch (const EkvErroBanco &E) {
        LPerdida = E;
    }
    ASSERT_EQ(LPerdida.ErrorCode(), 3114);
    // Trata expects exactly one message, so a successful reconnection must not add a second.
    EXPECT_EQ(Trata(nullptr, LPerdida).first, "\n" + LPerdida.Mensagem());
    ASSERT_TRUE(LSessao.Connected());
    // More than an open connection is needed: the new session must also carry the user's context
    // again, here code 60 followed by the role name.
    EXPECT_EQ(LSessao.ExecuteQuery("SELECT pkgkova.kvgetuser() || current_setting('kova.usuario')", true)->FieldAsString(0),
              "60" + Papel("adm"));

    // The server out of reach: only the connection's own error.
    TDadosLogon LFora = FpControle->DadosLogon();
    LFora.Servidor = "host=127.0.0.1 port=1 dbname=" + FpBanco->Nome();
    FpControle->SetDadosLogon(LFora);
    // Disconnected again so that the handler has to reconnect, this time with logon data whose
    // port refuses the connection. The earlier error is handed over again, and the single message
    // must be about the failed connection instead.
    LSessao.LogOff();
    TkvRoteiroMensagens LRoteiro;
    FpControle->HookAppException(nullptr, LPerdida);
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.startsWith("Conexão com Banco de Dados\n\nNão foi possível conectar ao banco de dados."))
        << LRoteiro.Ultima().sTexto.toStdString();
    EXPECT_FALSE(LSessao.Connected());
}

}  // namespace
