// The demo batch of work posts against the local SMTP server (STARTTLS, the test authority)
// and the demo database: what arrives, what is recorded, and a user outside the mail role,
// whose batch stops before the server is contacted.
#include "PrincipalTeste.h"

#include "DemoEmailPostos.h"
#include "InstalacaoTeste.h"
#include "ServidoresLocais.h"
#include "kvErroBanco.h"
#include "kvOracleSession.h"

#include <QApplication>
#include <QJsonObject>
#include <QWidget>

namespace {

const QString CsUsuarioSMTP = QStringLiteral("avisos@exemplo.com.br");

// Each test gets its own SMTP server and password, while the database is opened in the test body,
// since the user differs from one test to the other.
class LoteDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FServidor.Ok());
        FInstalacao.Define(QStringLiteral("TLS/ArquivoCA"), FServidor.ArquivoCA());
    }
    void TearDown() override
    {
        // The provider set by PreparaBanco refers to an object local to the test body, which is
        // already destroyed here, so it must not stay registered.
        T_dmMailBase::DefineSessaoPadrao({});
        // A failed message can leave its sending window open. The list returned by Qt is a copy,
        // so deleting windows while looping over it does not disturb the iteration.
        for (QWidget *LpJanela : QApplication::topLevelWidgets())
            if (LpJanela->objectName() == QLatin1String("FKOVA_EnviaEmail"))
                delete LpJanela;
    }

    // Example 5 gets three posts: two with a contact (one named with markup), one without.
    void PreparaBanco(TPrincipalTeste &P)
    {
        // Post 503 has no row in demo_postoemail, which produces the failure the first test
        // expects. The server address and port share one column as host:port, and the password is
        // the one this fixture's server accepts.
        P.Psql(QStringLiteral(
            "INSERT INTO gxr.demo_posto (codposto, codexemplo, nome, quantidade, datainicio) VALUES "
            "(501, 5, 'CASA DE MÁQUINAS', 2, '2024-03-05'), (502, 5, '<script>alert(1)</script> SUBSOLO', 1, NULL), "
            "(503, 5, 'GUARITA', 3, '2024-04-01');"
            "INSERT INTO gxr.demo_postoemail (codposto, email) VALUES (501, 'zelador@exemplo.com.br'), "
            "(502, 'sindico@exemplo.com.br');"
            "UPDATE gxr.glb_modelocarta SET enderecosmtp = '127.0.0.1:%1', senhasmtp = '%2' WHERE idmodelocarta = 1")
                   .arg(FServidor.Porta())
                   .arg(FsSenha));
        // Captures the test's main object by reference, so the batch must run while that object is
        // alive.
        T_dmMailBase::DefineSessaoPadrao([&P] { return P.dm->SessaoORCL; });
    }

    // Declared before the server because the server's initialiser uses it.
    const QString FsSenha = TextoAleatorio(16);
    TServidorSMTPLocal FServidor{TServidorSMTPLocal::StartTLS, CsUsuarioSMTP, FsSenha};
    TInstalacaoTeste FInstalacao;
};

TEST_F(LoteDemo, EntregaAsMensagensComDestinatarioERegistraOsEnvios)
{
    // Without a database server the test returns early and checks nothing.
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste P(QStringLiteral("admin"));
    PreparaBanco(P);
    QStringList LslEnviados, LslFalhas;
    // The number selects example 5, whose posts were just inserted. One callback collects the log
    // of each message sent and the other that of each failure.
    const QString LsErros = T_dmMailBase::Execute<TdmDemoEmailPostos>(
        5, [&](TkovaEmailLote *poEmail) { LslEnviados << poEmail->LogEnvio(); },
        [&](TkovaEmailLote *poEmail) { LslFalhas << poEmail->LogErro(); });

    // A post without a contact does not stop the batch: its error is returned at the end and the
    // other two posts are still sent.
    EXPECT_EQ(LsErros, QStringLiteral("Destinatário não definido;"));
    EXPECT_EQ(LslEnviados, QStringList({QStringLiteral("=>>> \"Assunto 1 para zelador@exemplo.com.br\""),
                                        QStringLiteral("=>>> \"Assunto 1 para sindico@exemplo.com.br\"")}));
    ASSERT_EQ(LslFalhas.size(), 1);
    // The recipient is empty here, hence the line break right after "para ".
    EXPECT_TRUE(LslFalhas.at(0).startsWith(QStringLiteral("Problema para enviar email para \r\nDestinatário não definido")));
    EXPECT_FALSE(LslFalhas.at(0).contains(FsSenha));

    const QList<QJsonObject> LMensagens = FServidor.Mensagens();
    // Fatal, because the checks below index both messages.
    ASSERT_EQ(LMensagens.size(), 2);
    const QJsonObject &LPrimeira = LMensagens.at(0);
    EXPECT_EQ(LPrimeira[QStringLiteral("assunto")].toString(), QStringLiteral("Postos do serviço Manutenção elétrica"));
    EXPECT_EQ(LPrimeira[QStringLiteral("para")].toString(), QStringLiteral("zelador@exemplo.com.br"));
    EXPECT_EQ(LPrimeira[QStringLiteral("de")].toString(), CsUsuarioSMTP);
    EXPECT_EQ(LPrimeira[QStringLiteral("responder_para")].toString(), QStringLiteral("atendimento@exemplo.com.br"));
    EXPECT_TRUE(LPrimeira[QStringLiteral("tls")].toBool() && LPrimeira[QStringLiteral("autenticado")].toBool());
    const QString LsHtml = LPrimeira[QStringLiteral("html")].toString();
    EXPECT_TRUE(LsHtml.contains(QStringLiteral("charset=utf-8")));
    EXPECT_TRUE(LsHtml.contains(QStringLiteral("<b>Manutenção elétrica</b>"))) << LsHtml.toStdString();
    // Checks the Brazilian formatting of a whole row: the stored date 2024-03-05 must appear as
    // 05/03/2024, and the amount with a point for thousands and a comma for decimals.
    EXPECT_TRUE(LsHtml.contains(QStringLiteral(
        "<TR class=\"tablinhas\"><td>CASA DE MÁQUINAS</td><td align=\"center\">2</td><td>05/03/2024</td>"
        "<td align=\"right\">3.300,25</td></TR>")))
        << LsHtml.toStdString();
    EXPECT_TRUE(LsHtml.contains(QStringLiteral("Dúvidas: responda a este e-mail.")));
    // The markup in a post's name arrives as text.
    const QString LsSegunda = LMensagens.at(1)[QStringLiteral("html")].toString();
    // The angle brackets have to be escaped in the HTML body, so the name is displayed and not run
    // as a script.
    EXPECT_TRUE(LsSegunda.contains(QStringLiteral("<td>&lt;script&gt;alert(1)&lt;/script&gt; SUBSOLO</td>")))
        << LsSegunda.toStdString();
    EXPECT_FALSE(LsSegunda.contains(QStringLiteral("<script>")));

    // Only delivered posts are recorded, so 503 must be missing. The ORDER BY inside the aggregate
    // keeps the text the same whatever order the rows are read in.
    EXPECT_EQ(P.Psql(QStringLiteral("SELECT string_agg(codposto || ' ' || destino || ' ' || codusuario, ', ' "
                                    "ORDER BY codposto) FROM gxr.demo_postoenvio")),
              QStringLiteral("501 zelador@exemplo.com.br 1, 502 sindico@exemplo.com.br 1"));
}

TEST_F(LoteDemo, UsuarioForaDoGrupoDeEnvioNaoRecebeASenhaNemEnvia)
{
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste P(QStringLiteral("maria"));
    PreparaBanco(P);
    QString LsTexto;
    // The failure line is reached only if Execute returns normally. An exception of another type
    // is not caught here, and GoogleTest reports it as a failure.
    try {
        T_dmMailBase::Execute<TdmDemoEmailPostos>(5);
        ADD_FAILURE() << "o lote não parou";
    } catch (const EkvErroBanco &E) {
        EXPECT_EQ(E.ErrorCode(), EkvErroBanco::CiRegraNegocio);
        LsTexto = E.Texto();
    }
    EXPECT_TRUE(LsTexto.startsWith(QStringLiteral("O usuário não pertence ao grupo de envio de e-mails"))) << LsTexto.toStdString();
    EXPECT_TRUE(FServidor.Mensagens().isEmpty());
    // No login attempt either, which shows that the batch stopped before using the password, not
    // merely before delivering.
    EXPECT_TRUE(FServidor.Autenticacoes().isEmpty());
    EXPECT_EQ(P.Psql(QStringLiteral("SELECT count(*) FROM gxr.demo_postoenvio")), QStringLiteral("0"));

    // Nor through the table, the views or the function.
    const struct {
        const char *sSQL;
    } LCasos[] = {{"SELECT senhasmtp FROM gxr.glb_modelocarta"},
                  {"SELECT * FROM gxr.vw_glb_modelocarta"},
                  {"SELECT gxr.glb_modelocartasenha(1)"},
                  {"SELECT senhasmtp FROM gxr.vw_glb_modelocarta"}};
    for (const auto &LCaso : LCasos) {
        const auto LResultado = P.Banco.PsqlComo(QStringLiteral("maria"), QString::fromUtf8(LCaso.sSQL));
        // Output and error text are searched together, because a password quoted in an error
        // message would be a leak too. The query itself may succeed, provided the password is not
        // in its result.
        EXPECT_FALSE((LResultado.sSaida + LResultado.sErro).contains(FsSenha)) << LCaso.sSQL;
    }
    // For the function, hiding the value is not enough: the call itself must fail.
    EXPECT_NE(P.Banco.PsqlComo(QStringLiteral("maria"), QStringLiteral("SELECT gxr.glb_modelocartasenha(1)")).iCodigo, 0);
    // The administrator, a member of the mail role, does receive it.
    EXPECT_EQ(P.Banco.PsqlComo(QStringLiteral("admin"), QStringLiteral("SELECT gxr.glb_modelocartasenha(1)")).sSaida, FsSenha);
}

}  // namespace
