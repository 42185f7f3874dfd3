// "Usuários do Sistema" as an administrator uses it, offscreen on the demo database: the
// rights tree (a right through a group is refused, "Desmarcar todos" keeps the groups'), the
// pages of a user and of a group, a new user with his proposed logon name and his one-time
// password, and the action log reused for a second user. Screenshots in capturas/.
#include "ModuloTeste.h"
#include "TelaTeste.h"

#include "ADM_ArvoreAcessos.h"
#include "ADM_SenhaProvisoria.h"
#include "ADM_Usuario.h"
#include "ADM_Usuario_Pesquisa.h"
#include "ADM_usuario_cadastro.h"
#include "ADM_usuario_cadastroDetalhes.h"
#include "GXR_Conectados.h"
#include "GXR_LogAcoes.h"
#include "GXRAcessos.h"
#include "KOVAFiltros.h"
#include "KOVAMensagem.h"
#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <QStandardItemModel>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Opens the users' module for a test and keeps its list, form and rights tree within reach. The
// usual path is: Foca moves the grid to a user, which makes the module load his rights and
// relations; ClicaAcesso changes a right as the mouse would; Acesso then tells what the tree shows
// and Diretos what the table holds, so a test can compare the two. pForm stays null when the
// module or its form does not open, so a test asserts it before the helpers, which dereference it
// unchecked.
struct TUsuarios : TModuloTeste {
    // psConfiguracao: SQL run before the module opens (its settings are read then).
    explicit TUsuarios(const QString &psConfiguracao = QString())
    {
        Q_UNUSED(TdmADM_Usuario::staticMetaObject);
        if (!psConfiguracao.isEmpty())
            Psql(psConfiguracao);
        pModulo = qobject_cast<TdmADM_Usuario *>(
            T_DMBase::ExecuteDock(QStringLiteral("TdmADM_Usuario"), 3, QString(), QString(), false, false));
        if (!pModulo)
            return;
        pModulo->FinalizaApresentacao(true);
        pForm = qobject_cast<TFADM_Usuario *>(pModulo->FormPesq());
        if (pForm) {
            pForm->resize(1100, 760);
            // ClicaAcesso clicks at a position inside the tree's viewport, so the form has to be
            // shown and laid out, not just created.
            pForm->show();
            pForm->ActionFiltrar->trigger();
        }
    }
    // Returns true only when the module itself reports the user as focused after the grid has
    // moved; false also when the code is not in the list. Groups are in the same list under codes
    // of their own, such as 10.
    bool Foca(int piCodUsuario)
    {
        TkvOracleDataSet *LpDados = pModulo->QPesquisa;
        const int LiColuna = pForm->Grade()->Coluna(QStringLiteral("CODUSUARIO"));
        for (int i = 0; i < LpDados->RecordCount(); ++i)
            if (LpDados->ValorCelula(i, LiColuna).toInt() == piCodUsuario) {
                pForm->Grade()->setCurrentIndex(pForm->Grade()->Modelo()->IndiceDaLinha(i, LiColuna));
                return pModulo->CodUsuarioFocado() == piCodUsuario;
            }
        return false;
    }
    void ClicaAcesso(int piCodMenu)
    {
        QTreeView *LpArvore = pForm->ArvoreAcessos->tvAcesso;
        const QModelIndex LIndice = pForm->ArvoreAcessos->Indice(piCodMenu, TADM_ArvoreAcessos::CiColunaAcesso);
        ASSERT_TRUE(LIndice.isValid()) << piCodMenu;
        // Brings the row into view and expands its parents; without that, visualRect could give a
        // place outside the viewport, or an empty one, and the click would miss.
        LpArvore->scrollTo(LIndice);
        QTest::mouseClick(LpArvore->viewport(), Qt::LeftButton, {}, LpArvore->visualRect(LIndice).center());
    }
    // Reads the check state the tree is showing, not the table. A menu code without an index gives
    // an empty value, which converts to Qt::Unchecked, so a wrong code looks like a missing right.
    Qt::CheckState Acesso(int piCodMenu) const
    {
        return pForm->ArvoreAcessos->Indice(piCodMenu, TADM_ArvoreAcessos::CiColunaAcesso).data(Qt::CheckStateRole)
            .value<Qt::CheckState>();
    }
    // The user's own rows in the table, in code order, as "3,5", or an empty text when he has
    // none. A group's rights are stored under the group's code, so they are not among them.
    QString Diretos(int piCodUsuario) const
    {
        return Psql(QStringLiteral("SELECT coalesce(string_agg(codmenu::text, ',' ORDER BY codmenu), '') "
                                   "FROM gxr.glb_menuusuario WHERE codusuario = %1").arg(piCodUsuario));
    }
    TdmADM_Usuario *pModulo = nullptr;
    TFADM_Usuario *pForm = nullptr;
};

TEST(Usuarios, DireitoDoGrupoRecusadoEDesmarcarTodosMantemOsDosGrupos)
{
    if (!TServidorTeste::Disponivel())
        return;
    TUsuarios T;
    // joão (3) joins FINANCEIRO (10), which holds "Administração" (1), "Cadastros" (2) and
    // "Constantes" (4); he holds "Exemplos" (5) himself and through OPERAÇÕES.
    T.Psql("INSERT INTO gxr.glb_relusuariogrupo (codgrupo, codusuario) VALUES (10, 3);"
           "INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (5, 3) ON CONFLICT DO NOTHING");
    ASSERT_NE(T.pForm, nullptr);
    ASSERT_TRUE(T.Foca(3));
    EXPECT_EQ(T.pModulo->CodUsuarioAcesso(), 3);
    EXPECT_EQ(T.Acesso(4), Qt::Checked);
    EXPECT_EQ(T.pForm->ArvoreAcessos->Indice(4).data(TADM_ArvoreAcessos::CiPapelGrupos).toString(),
              QStringLiteral("FINANCEIRO"));
    EXPECT_EQ(T.Acesso(3), Qt::Unchecked);
    const QString LsAntes = T.Diretos(3);

    T.ClicaAcesso(4);
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1) << T.Roteiro.Mensagens().first().sTexto.toStdString();
    EXPECT_EQ(T.Roteiro.Ultima().sTituloJanela.toStdString(), "Modificação de direito de acesso");
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("através do(s) grupo(s) FINANCEIRO")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Acesso(4), Qt::Checked);
    EXPECT_EQ(T.Diretos(3), LsAntes);

    // A right of his own is written at once.
    T.ClicaAcesso(3);
    EXPECT_EQ(T.Acesso(3), Qt::Checked);
    // Split first, so that "3" is compared with whole codes and cannot match part of one such as
    // 13.
    EXPECT_TRUE(T.Diretos(3).split(',').contains(QStringLiteral("3")));
    Foto(*T.pForm, "usuarios_direitos");

    // "Desmarcar todos": his own rows go, the group's rights stay.
    T.Roteiro.Responde(mrYes);
    // The answer is queued before the click, because the question comes up while click() is still
    // running.
    T.pForm->ArvoreAcessos->btDesmarcarTodos->click();
    EXPECT_EQ(T.Diretos(3), QString());
    EXPECT_EQ(T.Acesso(4), Qt::Checked);
    // No group of his holds 3, so with his own row gone the check goes too; 4 and 5 stay checked
    // through FINANCEIRO and OPERAÇÕES.
    EXPECT_EQ(T.Acesso(3), Qt::Unchecked);
    EXPECT_EQ(T.Acesso(5), Qt::Checked) << "his own grant went, OPERAÇÕES still holds it";
}

TEST(Usuarios, GrupoMostraSoSeusUsuariosEUsuarioSuasRelacoes)
{
    if (!TServidorTeste::Disponivel())
        return;
    TUsuarios T;
    ASSERT_NE(T.pForm, nullptr);
    // Pages that make sense for a person. They are expected hidden on group 10 and shown on user
    // 3, in the same form, so the switch is tested when the focus moves from one kind to the
    // other.
    const QStringList LslDoUsuario = {QStringLiteral("Grupos que o usuário participa"), QStringLiteral("Empresas"),
                                      QStringLiteral("Estoque"), QStringLiteral("Hierarquia")};
    ASSERT_TRUE(T.Foca(10));
    for (const QString &LsPagina : LslDoUsuario)
        EXPECT_FALSE(T.pForm->PaginaVisivel(LsPagina)) << LsPagina.toStdString();
    EXPECT_TRUE(T.pForm->PaginaVisivel(QStringLiteral("Usuários do Grupo")));
    EXPECT_TRUE(T.pForm->PaginaVisivel(QStringLiteral("Direitos de Acesso")));
    // admin is FINANCEIRO's member.
    EXPECT_EQ(T.pModulo->QUsuariosGrupo->RecordCount(), 1);

    ASSERT_TRUE(T.Foca(3));
    for (const QString &LsPagina : LslDoUsuario)
        EXPECT_TRUE(T.pForm->PaginaVisivel(LsPagina)) << LsPagina.toStdString();
    EXPECT_FALSE(T.pForm->PaginaVisivel(QStringLiteral("Usuários do Grupo")));
    // The approval limits stay hidden while FINANCEIRO/ORÇAMENTO.ALÇADAS is "0".
    EXPECT_FALSE(T.pForm->PaginaVisivel(QStringLiteral("Alçadas de aprovações")));
    EXPECT_EQ(T.pModulo->QHierarquia->RecordCount(), 1);
    EXPECT_EQ(T.pModulo->QAlcadas->RecordCount(), 2);
    EXPECT_EQ(T.pModulo->QLocais->RecordCount(), 1);
    // The page is looked up by its widget's name, so the screenshot does not depend on the order
    // of the tabs.
    T.pForm->pcDetalhes->setCurrentIndex(T.pForm->pcDetalhes->indexOf(
        T.pForm->findChild<QWidget *>(QStringLiteral("tsHierarquia"))));
    Foto(*T.pForm, "usuarios_hierarquia");
}

TEST(Usuarios, ConfiguracoesEscondemEstoqueEHierarquiaOuMostramAlcadas)
{
    if (!TServidorTeste::Disponivel())
        return;
    // The settings must be in the table before the module opens, hence the constructor argument.
    // secaochave joins section and key with an underscore: FINANCEIRO and ORÇAMENTO.ALÇADAS become
    // 'FINANCEIRO_ORÇAMENTO.ALÇADAS'.
    TUsuarios T(QStringLiteral("INSERT INTO gxr.glb_config (secaochave, valorchave) VALUES"
                               " ('FINANCEIRO_ORÇAMENTO.ALÇADAS', '1'), ('GERAL_SAP', '1')"));
    ASSERT_NE(T.pForm, nullptr);
    ASSERT_TRUE(T.Foca(3));
    EXPECT_TRUE(T.pForm->PaginaVisivel(QStringLiteral("Alçadas de aprovações")));
    // GERAL_SAP hides these two pages; the previous test sees both shown without it. "Empresas"
    // stays, so the setting does not hide the user's pages as a whole.
    EXPECT_FALSE(T.pForm->PaginaVisivel(QStringLiteral("Estoque")));
    EXPECT_FALSE(T.pForm->PaginaVisivel(QStringLiteral("Hierarquia")));
    EXPECT_TRUE(T.pForm->PaginaVisivel(QStringLiteral("Empresas")));
}

TEST(Usuarios, DialogosDeDetalheGravamPeloPacote)
{
    if (!TServidorTeste::Disponivel())
        return;
    TUsuarios T;
    ASSERT_NE(T.pForm, nullptr);
    ASSERT_TRUE(T.Foca(3));
    // A group: the lookup leaves out OPERAÇÕES, which he is in already.
    QStringList LslOferecidos;
    EXPECT_TRUE(ComJanela<TFADM_usuario_cadastroGrupo>([&] { T.pModulo->grupoAcao(0); },
                                                       [&](TFADM_usuario_cadastroGrupo &F) {
                                                           auto *LpGrupo = F.findChild<TkvComboBoxLookupComum *>(
                                                               QStringLiteral("edGrupo"));
                                                           LpGrupo->MostraLista();
                                                           const QAbstractItemModel *LpLista = LpGrupo->Lista()->model();
                                                           // Collects what the open list offers, taking the
                                                           // column by its title and ignoring case, so its
                                                           // position in the lookup does not matter.
                                                           for (int i = 0; i < LpLista->rowCount(); ++i)
                                                               for (int c = 0; c < LpLista->columnCount(); ++c)
                                                                   if (LpLista->headerData(c, Qt::Horizontal).toString().compare(
                                                                           QStringLiteral("Descricao"), Qt::CaseInsensitive) == 0)
                                                                       LslOferecidos << LpLista->index(i, c).data().toString();
                                                           for (int c = 0; c < LpLista->columnCount(); ++c)
                                                           LpGrupo->FechaLista();
                                                           LpGrupo->SetEditValue(10);
                                                           F.ActionGravar->trigger();
                                                       }));
    EXPECT_EQ(LslOferecidos, QStringList{QStringLiteral("FINANCEIRO")});
    EXPECT_EQ(T.Psql("SELECT string_agg(codgrupo::text, ',' ORDER BY codgrupo) FROM gxr.glb_relusuariogrupo WHERE codusuario = 3"),
              QStringLiteral("10,11"));
    EXPECT_EQ(T.pModulo->QGrupos->RecordCount(), 2);

    // An approval limit changed in its dialog goes as "U" and keeps its company and group.
    ASSERT_TRUE(T.pModulo->QAlcadas->Active());
    EXPECT_TRUE(ComJanela<TFADM_usuario_cadastroAlcadas>([&] { T.pModulo->alcadaAcao(1); },
                                                         [&](TFADM_usuario_cadastroAlcadas &F) {
                                                             // Four decimals, to show that the dialog and the
                                                             // table keep them all: the text must read 12.3456,
                                                             // while the untouched limit of group 2 keeps its
                                                             // 5.5000.
                                                             F.edPerPermitido->setValue(12.3456);
                                                             F.ActionGravar->trigger();
                                                         }));
    EXPECT_EQ(T.Psql("SELECT string_agg(codempresa || '/' || codgrupo || '=' || per_permitido, ' ' ORDER BY codgrupo)"
                     " FROM gxr.fin_orcamentopermissao WHERE codusuario = 3"),
              QStringLiteral("1/1=12.3456 1/2=5.5000"));
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
}

TEST(Usuarios, NovoUsuarioComNomeDeLogonPropostoESenhaProvisoria)
{
    if (!TServidorTeste::Disponivel())
        return;
    TUsuarios T;
    ASSERT_NE(T.pForm, nullptr);
    QString LsSenha, LsLogonProposto;
    // The two windows are nested: the password dialog comes up while the save in the user's form
    // is still running, so the whole work on that form has to lie inside the outer call's opening
    // step. LbSenha tells whether the password dialog appeared.
    const bool LbSenha = ComJanela<TFADM_SenhaProvisoria>(
        [&] {
            EXPECT_TRUE(ComJanela<TFADM_usuario_cadastro>([&] { T.pForm->ActionNovo->trigger(); },
                                                          [&](TFADM_usuario_cadastro &F) {
                                                              // Typed key by key, since the proposed logon follows
                                                              // the name as the user types. First and last name
                                                              // are joined by a dot: JOSE PEREIRA LIMA gives
                                                              // JOSE.LIMA, read before another field is touched.
                                                              QTest::keyClicks(F.edNome, QStringLiteral("JOSE PEREIRA LIMA"));
                                                              LsLogonProposto = F.edNomeLogon->text();
                                                              QTest::keyClicks(F.edApelido, QStringLiteral("Ze"));
                                                              F.edDepto->SetEditValue(2);
                                                              QTest::keyClicks(F.edFuncao, QStringLiteral("Supervisor"));
                                                              QTest::keyClicks(F.edEmail, QStringLiteral("jose@exemplo.com.br"));
                                                              Foto(F, "usuarios_cadastro");
                                                              F.ActionGravar->trigger();
                                                          }));
        },
        [&](TFADM_SenhaProvisoria &D) {
            LsSenha = D.edSenha->text();
            Foto(D, "usuarios_senha_provisoria");
        });
    EXPECT_EQ(LsLogonProposto.toStdString(), "JOSE.LIMA");
    // Asserted, as the rest needs a password. On failure the last message shown tells why, or an
    // empty text when there was none.
    ASSERT_TRUE(LbSenha) << (T.Roteiro.Mensagens().isEmpty() ? std::string() : T.Roteiro.Ultima().sTexto.toStdString());
    ASSERT_EQ(LsSenha.size(), 14);
    // The logon is proposed in capitals and stored in small letters, and the flag is already 1 for
    // a password he did not choose.
    EXPECT_EQ(T.Psql("SELECT nome || '/' || login || '/' || conssenhapadrao FROM gxr.glb_usuario WHERE login = 'jose.lima'"),
              QStringLiteral("JOSE PEREIRA LIMA/jose.lima/1"));

    // He logs on with it over TCP (SCRAM), and the server still says he must change it.
    QProcess LPsql;
    QProcessEnvironment LAmbiente = TServidorTeste::Ambiente();
    // psql takes the password from PGPASSWORD, so it neither prompts nor carries it among its
    // arguments.
    LAmbiente.insert(QStringLiteral("PGPASSWORD"), LsSenha);
    LPsql.setProcessEnvironment(LAmbiente);
    // The -h option with an IP address forces TCP instead of the local socket; -X skips the user's
    // psqlrc, and -A with -t leaves the bare value, so the output compares with "1" after
    // trimming.
    LPsql.start(QStringLiteral("psql"), {"-X", "-A", "-t", "-h", "127.0.0.1", "-U", "jose.lima", "-d", T.P.Banco.Nome(),
                                         "-c", "SELECT conssenhapadrao FROM vw_glb_usuarioatual"});
    ASSERT_TRUE(LPsql.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(LPsql.readAllStandardOutput()).trimmed(), QStringLiteral("1"))
        << LPsql.readAllStandardError().toStdString();

    // "Retornar para senha padrão" asks, naming the provisional password shown next, and gives a new one.
    const int LiJose = T.Psql("SELECT codusuario FROM gxr.glb_usuario WHERE login = 'jose.lima'").toInt();
    T.pModulo->Atualizar(true);
    ASSERT_TRUE(T.Foca(LiJose));
    T.Roteiro.Responde(mrYes);
    QString LsNova;
    EXPECT_TRUE(ComJanela<TFADM_SenhaProvisoria>([&] { T.pForm->acSenhaPadrao->trigger(); },
                                                 [&](TFADM_SenhaProvisoria &D) { LsNova = D.edSenha->text(); }));
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("senha provisória mostrada a seguir")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(LsNova.size(), 14);
    EXPECT_NE(LsNova, LsSenha);

    // Editing an existing user proposes nothing when his name changes.
    EXPECT_TRUE(ComJanela<TFADM_usuario_cadastro>([&] { T.pForm->ActionAlterar->trigger(); },
                                                  [&](TFADM_usuario_cadastro &F) {
                                                      // Selecting everything makes the typed name replace
                                                      // the old one. A proposal from JOSE LIMA SOUZA would
                                                      // be JOSE.SOUZA, so the unchanged JOSE.LIMA shows
                                                      // that none was made.
                                                      F.edNome->selectAll();
                                                      QTest::keyClicks(F.edNome, QStringLiteral("JOSE LIMA SOUZA"));
                                                      EXPECT_EQ(F.edNomeLogon->text(), QStringLiteral("JOSE.LIMA"));
                                                  }));
    // Roles belong to the whole server, not to one database, so the logon created here would
    // outlive the test's database and be in the way of the next run.
    TServidorTeste::Psql(QStringLiteral("postgres"), QStringLiteral("DROP ROLE IF EXISTS \"jose.lima\""));
}

TEST(Usuarios, LogDeAcoesReusaOModuloParaOutroUsuario)
{
    if (!TServidorTeste::Disponivel())
        return;
    TUsuarios T;
    ASSERT_NE(T.pForm, nullptr);
    // Two rows of user 3, one of now and one ten days old, to test the period, and one of user 2,
    // to test the change of user. The texts are what tells them apart.
    T.Psql("INSERT INTO gxr.glb_log (codusuarioacao, codtabelasistema, constpacao, dhacao, descracao) VALUES"
           " (3, NULL, 2, localtimestamp(0), 'Nome: A -> B'),"
           " (3, NULL, 1, localtimestamp(0) - interval '10 days', 'antiga'),"
           " (2, NULL, 3, localtimestamp(0), 'Excluiu um exemplo')");
    ASSERT_TRUE(T.Foca(3));
    T.pForm->acLogAcoes->trigger();
    TdmGXR_logAcoes *LpLog = TdmGXR_logAcoes::Instancia();
    ASSERT_NE(LpLog, nullptr);
    auto Descricoes = [LpLog] {
        QStringList LslTextos;
        for (int i = 0; i < LpLog->QPesquisa->RecordCount(); ++i)
            LslTextos << LpLog->QPesquisa->ValorCelula(i, LpLog->QPesquisa->FieldByName(QStringLiteral("DESCRACAO")).Index())
                             .toString();
        return LslTextos;
    };
    auto *LpForm = qobject_cast<TFGXR_LogAcoes *>(LpLog->FormPesq());
    ASSERT_NE(LpForm, nullptr);
    // The period opens as a start with nothing after the colon, that is, without an end; the
    // filter then keeps the row of now and leaves out the old one.
    EXPECT_TRUE(LpForm->edPeriodo->text().endsWith(QLatin1Char(':')));
    LpForm->ActionFiltrar->trigger();
    EXPECT_EQ(Descricoes(), QStringList{QStringLiteral("Nome: A -> B")}) << "from today on";
    LpForm->ActionRemoverFiltro->trigger();
    // With the period empty as well, the ten-day-old row appears, after the newer one.
    LpForm->edPeriodo->clear();
    LpForm->ActionFiltrar->trigger();
    EXPECT_EQ(Descricoes(), QStringList({QStringLiteral("Nome: A -> B"), QStringLiteral("antiga")}));

    ASSERT_TRUE(T.Foca(2));
    T.pForm->acLogAcoes->trigger();
    // The same module object is pointed at user 2, and his row must be there without the filter
    // being triggered again.
    EXPECT_EQ(TdmGXR_logAcoes::Instancia(), LpLog);
    EXPECT_EQ(LpLog->CodUsuario(), 2);
    EXPECT_EQ(Descricoes(), QStringList{QStringLiteral("Excluiu um exemplo")});
}

TEST(Usuarios, ConectadosListaEDerrubaASessaoDeUmUsuario)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T;
    Q_UNUSED(TdmGXR_Conectados::staticMetaObject);
    // joão runs a long statement in a session of his own.
    QProcess LJoao;
    LJoao.setProcessEnvironment(TServidorTeste::Ambiente());
    // pg_sleep keeps the session busy for 60 seconds, so it is still running when the test looks
    // for it and cuts it off.
    LJoao.start(QStringLiteral("psql"), {"-X", "-q", "-U", "joao", "-d", T.P.Banco.Nome(), "-c", "SELECT pg_sleep(60)"});
    ASSERT_TRUE(LJoao.waitForStarted());
    auto *LpModulo = qobject_cast<TdmGXR_Conectados *>(
        T_DMBase::ExecuteDock(QStringLiteral("TdmGXR_Conectados"), 0, QString(), QString(), false, false));
    ASSERT_NE(LpModulo, nullptr);
    LpModulo->FinalizaApresentacao(false);
    auto *LpForm = qobject_cast<TFGXR_Conectados *>(LpModulo->FormPesq());
    ASSERT_NE(LpForm, nullptr);
    LpForm->resize(1000, 360);
    auto Linhas = [LpModulo] {
        QStringList LslLinhas;
        TkvOracleDataSet *LpDados = LpModulo->QPesquisa;
        for (int i = 0; LpDados->Active() && i < LpDados->RecordCount(); ++i)
            LslLinhas << LpDados->TextoCelula(i, LpDados->FieldByName(QStringLiteral("OS_USERNAME")).Index()) + u' '
                             + LpDados->TextoCelula(i, LpDados->FieldByName(QStringLiteral("SESSION_STATUS")).Index());
        return LslLinhas;
    };
    // Until his statement runs (the session shows idle while it logs on).
    for (int i = 0; i < 100 && Linhas() != QStringList{QStringLiteral("joao EM OPERAÇÃO")}; ++i) {
        // At most 100 rounds of 50 ms, about 5 seconds plus the refreshes; the assertion after the
        // loop decides whether the session showed up.
        QThread::msleep(50);
        LpModulo->Atualizar(true);
    }
    // The superuser's own session never shows.
    ASSERT_EQ(Linhas(), QStringList{QStringLiteral("joao EM OPERAÇÃO")});
    Foto(*LpForm, "usuarios_conectados");

    T.Roteiro.Responde(mrYes);
    LpForm->acDerrubarConexao->trigger();
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirma desconexão do usuário joao do terminal local")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    // waitForFinished returns false for a process that has already ended, so the state is asked
    // first. Ending within 10 seconds, well before the sleep is over, shows that the server closed
    // the session.
    EXPECT_TRUE(LJoao.state() == QProcess::NotRunning || LJoao.waitForFinished(10000));
    EXPECT_EQ(Linhas(), QStringList());
}

TEST(Usuarios, PivoDeAcessosDiretoEPorGrupo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T;
    Q_UNUSED(TdmGXRAcessos::staticMetaObject);
    auto *LpModulo = qobject_cast<TdmGXRAcessos *>(
        T_DMBase::ExecuteDock(QStringLiteral("TdmGXRAcessos"), 0, QString(), QString(), false, false));
    ASSERT_NE(LpModulo, nullptr);
    EXPECT_EQ(TdmGXRAcessos::dmGXRAcessos, LpModulo);
    LpModulo->FinalizaApresentacao(true);
    auto *LpForm = qobject_cast<TFGXRAcessos *>(LpModulo->FormPesq());
    ASSERT_NE(LpForm, nullptr);
    LpForm->resize(1100, 700);
    LpForm->ActionFiltrar->trigger();
    const TkvModeloPivo *LpPivo = LpForm->Modelo();
    ASSERT_GT(LpPivo->rowCount(), 0);
    // Finds a row by the end of its title, since a prefix stands before the menu's name; -1 when
    // none matches, which the assertions below turn into a failure.
    auto Linha = [LpPivo](const QString &psFim) {
        for (int r = 0; r < LpPivo->rowCount(); ++r)
            if (LpPivo->headerData(r, Qt::Vertical).toString().endsWith(psFim))
                return r;
        return -1;
    };
    auto Coluna = [LpPivo](const QString &psTitulo) {
        for (int c = 0; c < LpPivo->columnCount(); ++c)
            if (LpPivo->headerData(c, Qt::Horizontal).toString() == psTitulo)
                return c;
        return -1;
    };
    const int LiConstantes = Linha(QStringLiteral(" - Constantes"));
    const int LiAdminDireto = Coluna(QStringLiteral("Admin (ADMIN)\nAcesso direto"));
    const int LiAdminGrupo = Coluna(QStringLiteral("Admin (ADMIN)\nAcesso por grupo"));
    ASSERT_GE(LiConstantes, 0);
    ASSERT_GE(LiAdminDireto, 0);
    ASSERT_GE(LiAdminGrupo, 0);
    // Admin holds this menu in both ways: the direct column shows a "1", the group column the name
    // of the group that gives it.
    EXPECT_EQ(LpPivo->index(LiConstantes, LiAdminDireto).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(LpPivo->index(LiConstantes, LiAdminGrupo).data().toString(), QStringLiteral("FINANCEIRO"));
    // maria holds nothing: no column of hers.
    EXPECT_LT(Coluna(QStringLiteral("Maria (MARIA)\nAcesso direto")), 0);

    // acDetalhar works on the current cell, so that is set first.
    LpForm->DBPivotGrid->setCurrentIndex(LpPivo->index(LiConstantes, LiAdminGrupo));
    LpForm->acDetalhar->trigger();
    auto *LpDetalhe = qobject_cast<QStandardItemModel *>(LpForm->tvDetalhe->model());
    // Stops here unless there is exactly one row, because item(0, 1) is null in an empty model and
    // would be dereferenced below.
    ASSERT_EQ(LpDetalhe->rowCount(), 1);
    EXPECT_EQ(LpDetalhe->item(0, 1)->text(), QStringLiteral("Admin (ADMIN)"));
    Foto(*LpForm, "usuarios_acessos");
}

}  // namespace
