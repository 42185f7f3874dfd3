// The maker's tools on a test database: publishing that fails registers nothing, server jobs
// from their text, backups with pg_dump, the synchronisation and the monitor of customer
// databases (throwaway copies of the demo database), database links. Screens are driven
// offscreen; GXR_TEST_FOTOS names a folder to keep their pictures in.
#include "ADM_Backup.h"
#include "DlgAplicativoSincronizar.h"
#include "Digitacao.h"
#include "FormEdicaoTeste.h"
#include "GXR_ClienteImplantado.h"
#include "GXR_DBLinks.h"
#include "GXR_HistVersaoMuda.h"
#include "GXR_HistoricoVersao.h"
#include "GXR_jobs.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "KOVADBGrid.h"
#include "ModuloTeste.h"
#include "PublicacaoTeste.h"
#include "VIZI_aplicativo.h"
#include "dmPrincipal.h"
#include "kvEditControls.h"
#include "kvModeloGrade.h"
#include "kvMemDataOracle.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QSpinBox>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Does nothing and leaves no folder behind when the variable is not set, so the tests call it
// freely. psNome is the file name without folder or extension: "jobs" is kept as jobs.png.
void Foto(QWidget *poForm, const char *psNome)
{
    // The variable is read at each call, so one run either keeps every picture or none.
    const QString LsPasta = qEnvironmentVariable("GXR_TEST_FOTOS");
    if (LsPasta.isEmpty())
        return;
    QDir().mkpath(LsPasta);
    // Lets pending layout and paint events run first, so that the picture shows the form as it
    // stands after the last step.
    QApplication::processEvents();
    poForm->grab().save(LsPasta + QLatin1Char('/') + QLatin1String(psNome) + QStringLiteral(".png"));
}

// Replaces a line editor's or a memo's text as typed.
void Redigita(QWidget *poEdit, const QString &psTexto)
{
    poEdit->setFocus();
    // With the whole text selected, the first key typed replaces the old content; without this the
    // new text would be joined to what the editor already showed.
    if (auto *LpLinha = qobject_cast<QLineEdit *>(poEdit))
        LpLinha->selectAll();
    Digita(poEdit, psTexto);
}

// Clicks a row of the grid (the first by default).
void FocaLinha(T_FormPesquisa *poForm, int piLinha = 0)
{
    TkvGridDBTableView *LpGrade = poForm->Grade();
    // A hidden column has an empty rectangle, so a click at its centre would land on no cell. The
    // search stops at the first column the grid shows.
    int LiColuna = 0;
    while (LpGrade->isColumnHidden(LiColuna))
        ++LiColuna;
    const QRect LRet = LpGrade->visualRect(LpGrade->Modelo()->IndiceDaLinha(piLinha, LiColuna));
    // Clicks apart, never a double click (which would edit).
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    // The rectangle is in the coordinates of the viewport, so the click goes there and not to the
    // grid itself, whose origin includes the headers.
    QTest::mouseClick(LpGrade->viewport(), Qt::LeftButton, {}, LRet.center());
}

// Saves an edit form by its button, as a user would. An ASSERT leaves only the function it stands
// in: if the button is hidden or disabled the failure is recorded, nothing is clicked, and the
// calling test goes on to its next line.
void Grava(T_FormCadastro &F)
{
    ASSERT_TRUE(F.cxButtonGravar->isVisible() && F.cxButtonGravar->isEnabled());
    QTest::mouseClick(F.cxButtonGravar, Qt::LeftButton);
}

// The module of class T opened and listed as from the menu.
template <class T>
T *Abre(int piLargura = 1200, int piAltura = 640)
{
    Q_UNUSED(T::staticMetaObject);
    // The module is asked for by the name in its meta object, so T needs its own Q_OBJECT; without
    // it the name, and so the module, would be that of its base class.
    T_DMBase *LpModulo = T_DMBase::ExecuteDock(QString::fromLatin1(T::staticMetaObject.className()), 1, QString(),
                                               QString(), false, false);
    if (!LpModulo)
        return nullptr;
    LpModulo->FinalizaApresentacao(true);
    // Lists the rows before the form is resized, so the callers get a module whose record counts
    // can be checked at once.
    LpModulo->Filtrar();
    if (LpModulo->FormPesq())
        LpModulo->FormPesq()->resize(piLargura, piAltura);
    // Gives null also when the module made is not a T, so the callers' single check for null
    // covers both a module that did not open and one of another class.
    return qobject_cast<T *>(LpModulo);
}

// The socket folder and port of the test server.
QString PastaSocket() { return qEnvironmentVariable("GXR_TEST_PGHOST"); }
// Kept as text because it goes into connect strings and settings; a test that needs the number
// converts it.
QString PortaServidor() { return qEnvironmentVariable("GXR_TEST_PGPORT"); }

// A customer with a connection to psBanco (empty: a database that does not exist).
void RegistraCliente(const TModuloTeste &M, int piCodigo, const QString &psApelido, const QString &psConexao,
                     int piPorta, const QString &psBanco)
{
    // The one code serves as person, customer and connection, so a test can find the connection of
    // customer 902 as codconexao 902. With 901 and "Acme" the person is named "Acme Ltda" and has
    // "Acme" as nickname. The texts go between the quotes as they are, so they must hold no
    // apostrophe.
    M.Psql(QStringLiteral("INSERT INTO gxr.glb_pessoa (codpessoa, nome, apelido) VALUES (%1, '%2 Ltda', '%2');"
                          "INSERT INTO gxr.glb_cliente (codcliente, conssituacao) VALUES (%1, 131);"
                          "INSERT INTO gxr.kova_conexao (codconexao, codcliente, nomeconexao, nomeusuario, porta, nomebanco)"
                          " VALUES (%1, %1, '%3', 'admin', %4, '%5');")
               .arg(piCodigo)
               .arg(psApelido, psConexao)
               .arg(piPorta)
               .arg(psBanco.isEmpty() ? QStringLiteral("nao_existe") : psBanco));
}

// Runs the same publication through three failures, checking after each that there is one message,
// no row and no insertion left open, then once with everything in order. The cases share one
// module and one settings object, so a later case starts from what the earlier ones left.
TEST(Fabricante, PublicacaoQueFalhaNaoRegistraNada)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste M;
    TPublicacaoTeste LPublicacao;
    QTemporaryDir LProgramas;
    const QString LsArquivo = LProgramas.filePath(QStringLiteral("modelo.cfg"));
    QFile LArquivo(LsArquivo);
    ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly));
    LArquivo.write("dados");
    // Closing writes the buffered bytes to disk, which matters because the publication is given
    // only the path and opens the file by itself.
    LArquivo.close();
    QFile LManifesto(LsArquivo + QStringLiteral(".versao"));
    ASSERT_TRUE(LManifesto.open(QIODevice::WriteOnly | QIODevice::Truncate));
    LManifesto.write("2.0.1\n");
    LManifesto.close();
    // The program has to exist before its file is registered: its initials come back in the edit
    // form at the end, and its versaominima must still be null after the publication.
    M.Psql("INSERT INTO gxr.glb_sistema (codsistema, sigla) VALUES (20, 'MOD')");
    auto *LpModulo = Abre<TdmVIZI_aplicativo>();
    ASSERT_NE(LpModulo, nullptr);
    Foto(LpModulo->FormPesq(), "aplicativos-vazio");

    TChavesTeste LChaves;
    // Made before the cases but not yet configured, so the first case still fails for want of a
    // key.
    ASSERT_FALSE(LChaves.Gera(QStringLiteral("fabricante")).isEmpty());
    const QString LsChave = LChaves.Privada(QStringLiteral("fabricante"));
    // The order of the cases matters, as each fPrepara removes the cause of the failure before it
    // and brings in the next one: no key set, then a key with too wide a mode, then a key in order
    // with a store that does not answer.
    const struct {
        const char *sCaso;
        std::function<void()> fPrepara;
        const char *sMotivo;
    } LCasos[] = {
        {"sem chave", [] {}, "A chave privada que assina os pacotes não está configurada"},
        {"chave legível por outros",
         [&] {
             // The mode is widened before the path is configured, so this case finds a key and
             // refuses it for its permissions, not for its absence.
             QFile::setPermissions(LsChave, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
             LPublicacao.Instalacao.Define("Publicacao/ChavePrivada", LsChave);
         },
         "pode ser lida por outros usuários"},
        {"servidor parado",
         [&] {
             // Back to owner only, so that the key is accepted and the failure comes from the
             // store.
             QFile::setPermissions(LsChave, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
             // Port 1 of the local machine normally has no listener, so the connection is refused
             // at once instead of waiting for a time limit.
             LPublicacao.Instalacao.Define("S3/Endpoint", "http://127.0.0.1:1");
         },
         ""},
    };
    for (const auto &LCaso : LCasos) {
        SCOPED_TRACE(LCaso.sCaso);
        LCaso.fPrepara();
        // The messages pile up over the cases, so each one is measured against the count before
        // it: exactly one more is expected.
        const qsizetype LiAntes = M.Roteiro.Mensagens().size();
        // CarregaArquivoApp works on a row being inserted. A failure has to cancel that row, which
        // the check for dsBrowse at the end of the loop confirms and which lets the next case
        // insert again.
        LpModulo->QAplicativo->Insert();
        EXPECT_FALSE(LpModulo->CarregaArquivoApp(LsArquivo));
        // Stops the test here if no message came, since the checks below read the last one and
        // would be looking at the message of an earlier case.
        ASSERT_EQ(M.Roteiro.Mensagens().size(), LiAntes + 1);
        EXPECT_EQ(M.Roteiro.Ultima().sTituloJanela, "Aplicativos");
        EXPECT_TRUE(M.Roteiro.Ultima().sTexto.startsWith("Problema para carregar o arquivo " + LsArquivo))
            << M.Roteiro.Ultima().sTexto.toStdString();
        EXPECT_TRUE(M.Roteiro.Ultima().sTexto.contains(QString::fromUtf8(LCaso.sMotivo)));
        EXPECT_EQ(M.Psql("SELECT count(*) FROM gxr.kova_app"), "0");
        EXPECT_EQ(LpModulo->QAplicativo->State(), dsBrowse);
    }

    // With the store back, a companion file is registered with its manifest's version, the
    // version its package is named after; the program's lowest version stays.
    LPublicacao.Instalacao.Define("S3/Endpoint", QString());
    TPublicacaoTeste LOutra;
    // This second set of settings is given the key and the folder of the programs itself; the key
    // file still has the owner-only mode of the last case.
    LOutra.Instalacao.Define("Publicacao/ChavePrivada", LsChave);
    LOutra.Instalacao.Define("Publicacao/PastaProgramas", LProgramas.path());
    LpModulo->QAplicativo->Insert();
    EXPECT_TRUE(LpModulo->CarregaArquivoApp(LsArquivo)) << M.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(M.Psql("SELECT concat_ws('|', nomedoarquivo, caminho, versao, versaomajor, versaominor, versaorelease,"
                     " versaobuild) FROM gxr.kova_app"),
              "modelo.cfg||2.0.1.0|2|0|1|0");
    // The word stands in for null, so that a null cannot be mistaken for an empty text in psql's
    // output.
    EXPECT_EQ(M.Psql("SELECT coalesce(versaominima, 'nula') FROM gxr.glb_sistema WHERE codsistema = 20"), "nula");
    LpModulo->Atualizar(true);
    Foto(LpModulo->FormPesq(), "aplicativos");

    // The file's edit form names its program and groups what loads a new file.
    ComForm([&] { LpModulo->EditaArquivo(1); }, [&](T_FormCadastro &F) {
        auto *LpSistema = F.findChild<QLineEdit *>(QStringLiteral("edSistema"));
        // A failed assertion leaves only this lambda, not the test; it is here so that the lines
        // below do not use a null pointer.
        ASSERT_NE(LpSistema, nullptr);
        EXPECT_TRUE(LpSistema->isReadOnly());
        EXPECT_EQ(LpSistema->text(), "MOD");
        auto *LpCarregar = F.findChild<QGroupBox *>(QStringLiteral("gbCarregarArquivo"));
        ASSERT_NE(LpCarregar, nullptr);
        EXPECT_EQ(LpCarregar->title(), "Carregar Arquivo");
        // Looked up from the group and not from the form, so the check also proves that the editor
        // lies inside the group.
        EXPECT_NE(LpCarregar->findChild<QLineEdit *>(QStringLiteral("edArquivoLocal")), nullptr);
        Foto(&F, "aplicativos_arquivo");
    });
}

// First submits jobs as text straight to the server, comparing the call it stores or its refusal,
// then works on jobs from the screen and reads the effect back from user_jobs.
TEST(Fabricante, JobsPeloTextoEPelaTela)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste M;
    M.P.Aplicacao.FDados.AdminKOVA = true;
    // A procedure can only be submitted when it is listed in job_permitido, so the test makes its
    // own and lists it. The configcad case below is a well-formed call that is refused because its
    // procedure is not in the list.
    M.Psql("CREATE TABLE gxr.teste_job (texto text);"
           "CREATE SCHEMA pkgteste;"
           "CREATE PROCEDURE pkgteste.registra(ptexto text, pnumero numeric) LANGUAGE sql AS"
           " $$ INSERT INTO gxr.teste_job VALUES (ptexto || '#' || pnumero) $$;"
           "INSERT INTO compat.job_permitido (procedimento) VALUES ('pkgteste.registra');");
    // A job is one call with literal arguments; BEGIN and END may be left out together. The stored
    // call is in one normal form: the name in lower case, numbers as quoted text, NULL as it is,
    // spaces and line breaks evened out. So "PKGTESTE.REGISTRA ( 'a' ,2 )" is kept as "begin
    // pkgteste.registra('a', '2'); end;".
    const struct {
        const char *sOQue;
        const char *sResultado;  // the call as user_jobs shows it, or the refusal
    } LCasos[] = {
        {"BEGIN pkgteste.Registra('it''s', 7); END;", "begin pkgteste.registra('it''s', '7'); end;"},
        {"pkgteste.registra(NULL, -1.5)", "begin pkgteste.registra(NULL, '-1.5'); end;"},
        {"begin\n  PKGTESTE.REGISTRA ( 'a' ,2 ) ;\nend", "begin pkgteste.registra('a', '2'); end;"},
        {"begin pkgteste.registra('a', 1); pkgteste.registra('b', 2); end;", "texto a mais"},
        {"pkgteste.registra('a', 1+1)", "argumento não literal"},
        {"pkgteste.registra((SELECT 'x'), 1)", "argumento não literal"},
        {"registra('a', 1)", "falta o nome do procedimento"},
        {"begin pkgteste.registra('a', 1);", "falta o END"},
        {"pkgglb.configcad('I', NULL, 'a', 'b', 'c')", "Procedimento não permitido em jobs"},
        {"pkgteste.registra('a', 1) -- comentário", "texto a mais"},
    };
    for (const auto &LCaso : LCasos) {
        // Each case travels inside an SQL literal, so its apostrophes are doubled: it''s is sent
        // as it''''s and reaches the server as it''s. The second statement reads the newest job,
        // which is the one just submitted when the first succeeds.
        const auto LResultado = M.P.Banco.PsqlComo(
            "admin", QStringLiteral("SELECT compat.job_submetetexto(%1, NULL, NULL);"
                                    "SELECT what FROM compat.user_jobs ORDER BY job DESC LIMIT 1")
                         .arg(u'\'' + QString::fromUtf8(LCaso.sOQue).replace(u'\'', QStringLiteral("''")) + u'\''));
        // Output and error are searched as one text, because an accepted job answers in the first
        // and a refused one in the second.
        EXPECT_TRUE((LResultado.sSaida + LResultado.sErro).contains(QString::fromUtf8(LCaso.sResultado)))
            << LCaso.sOQue << " → " << LResultado.sSaida.toStdString() << LResultado.sErro.toStdString();
    }
    // Clears the jobs accepted above, so that the screen starts with an empty list and the two
    // standard jobs are the only ones counted.
    M.Psql("DELETE FROM compat.job");

    // The screen: the two standard jobs, breaking and resuming, running now.
    auto *LpModulo = Abre<TdmGXR_jobs>(1200, 420);
    ASSERT_NE(LpModulo, nullptr);
    auto *LpForm = qobject_cast<TFGXR_Jobs *>(LpModulo->FormPesq());
    LpForm->acCriaCobertura->trigger();
    LpForm->acCriaPonto->trigger();
    // The interval is kept as the text of an expression, not as a computed date, so it can be
    // compared literally. Ordering by job number puts the jobs in the order of the two actions.
    EXPECT_EQ(M.Psql("SELECT string_agg(what || ' ' || interval, ' / ' ORDER BY job) FROM compat.user_jobs"),
              "begin pkgrhu.pontoanalisecobertura(); end; trunc(sysdate+1)+4/24 / "
              "begin pkgrhu.pontodiariocriaperiodo(); end; trunc(SYSDATE+30)+6/24");
    ASSERT_EQ(LpModulo->QPesquisa->RecordCount(), 2);
    LpModulo->QPesquisa->First();
    // The answer has to be ready before the action is triggered, since the question comes up and
    // is answered inside trigger().
    M.Roteiro.Responde(mrYes);
    LpForm->acJobBroken->trigger();
    EXPECT_TRUE(M.Roteiro.Ultima().sTexto.contains("Confirma quebra de execução do job")) << M.Roteiro.Ultima().sTexto.toStdString();
    // One letter per job, in order of number: the first is broken and the second is untouched.
    EXPECT_EQ(M.Psql("SELECT string_agg(broken, '' ORDER BY job) FROM compat.user_jobs"), "YN");
    // Goes back to the first job before acting. The same action asks about reactivation this time,
    // because the job is now broken.
    LpModulo->QPesquisa->First();
    M.Roteiro.Responde(mrYes);
    LpForm->acJobBroken->trigger();
    EXPECT_TRUE(M.Roteiro.Ultima().sTexto.contains("Confirma reativação do job"));
    M.Roteiro.Responde(mrYes);
    LpForm->acJobReiniciar->trigger();
    // Running the job now leaves its trace in this table. The comparison also proves that there is
    // one row only, as a second would add a line to the output.
    EXPECT_EQ(M.Psql("SELECT procedimento FROM gxr.rhu_execucaojob"), "PONTOANALISECOBERTURA");
    EXPECT_EQ(M.Psql("SELECT string_agg(broken, '' ORDER BY job) FROM compat.user_jobs"), "NN");
    Foto(LpForm, "jobs");
    // The edit form's captions differ from the grid's: what, how, when.
    FocaLinha(LpForm, 1);
    // Declared outside because the form is only at hand inside the second lambda, while the
    // captions are compared after it.
    QStringList LaRotulos;
    ComForm([&] { LpForm->ActionAlterar->trigger(); }, [&](T_FormCadastro &F) {
        // isVisibleTo asks whether the label would show with its form, so labels hidden on purpose
        // are left out whatever the state of the window itself.
        for (const QLabel *LpRotulo : F.findChildren<QLabel *>())
            if (LpRotulo->isVisibleTo(&F))
                LaRotulos << LpRotulo->text();
        Foto(&F, "jobs_cadastro");
    });
    for (const char *LsRotulo : {"O que:", "Como:", "Quando:"})
        EXPECT_TRUE(LaRotulos.contains(QString::fromUtf8(LsRotulo))) << LsRotulo << " " << LaRotulos.join(" | ").toStdString()
                                                                      << M.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_FALSE(LaRotulos.contains(QStringLiteral("Comando:")));

    // An ordinary user's session is refused by the server whatever the screen allows.
    const auto LUsuario = M.P.Banco.PsqlComo("maria", "SELECT compat.job_remove(1)");
    EXPECT_TRUE(LUsuario.sErro.contains("somente a administradores")) << LUsuario.sErro.toStdString();
}

// Makes the same backup under two roles, one that may read every row and one that may not. Only
// the first may leave a dump and a row in glb_backup; both leave a log.
TEST(Fabricante, CopiaDeSegurancaSoRegistradaQuandoFeita)
{
    if (!TServidorTeste::Disponivel())
        return;
    TBancoTemporario LBanco;
    // Roles belong to the whole server and not to one database, so their names carry the end of
    // the temporary database's name to keep runs apart. Lower case matters because the names are
    // used unquoted in GRANT and DROP, where PostgreSQL folds them.
    const QString LsSufixo = LBanco.Nome().right(8).toLower();
    const QString LsComLeitura = QStringLiteral("copia_a_") + LsSufixo;
    const QString LsSemLeitura = QStringLiteral("copia_b_") + LsSufixo;
    for (const QString &LsPapel : {LsComLeitura, LsSemLeitura})
        LBanco.Psql(QStringLiteral("INSERT INTO gxr.glb_usuario (codusuario, login, nome, consadminsistema) "
                                   "VALUES ((SELECT max(codusuario) + 1 FROM gxr.glb_usuario), '%1', '%1', 1);"
                                   "SELECT gxr.glb_garantepapel('%1');")
                        .arg(LsPapel));
    // Reading every row: the data, and the rows that row security hides from users (pg_dump
    // refuses to write a backup with rows missing).
    LBanco.Psql("GRANT pg_read_all_data TO " + LsComLeitura + "; ALTER ROLE " + LsComLeitura + " BYPASSRLS");
    QTemporaryDir LPasta;
    for (const QString &LsPapel : {LsComLeitura, LsSemLeitura}) {
        SCOPED_TRACE(LsPapel.toStdString());
        TAplicacaoTeste LAplicacao;
        // The application object is installed globally but lives only for this pass of the loop,
        // so it has to be taken out again before it is destroyed.
        IkvAplicacao::Instala(&LAplicacao);
        TkvRoteiroMensagens LRoteiro;
        {
            // The inner block ends the main module and its session while the application object is
            // still installed.
            TdmPrincipal LPrincipal(nullptr);
            dmPrincipal = &LPrincipal;
            LPrincipal.SessaoORCL->SetLogonDatabase(LBanco.Conexao());
            // The session logs on as the role under test, so the two passes differ in the rights
            // of that role and in nothing else.
            LPrincipal.SessaoORCL->SetLogonUsername(LsPapel);
            LPrincipal.SessaoORCL->LogOn();
            auto *LpModulo = Abre<TdmADM_Backup>();
            ASSERT_NE(LpModulo, nullptr);
            // A folder that does not exist yet is made.
            const QString LsArquivo = LPasta.filePath(LsPapel + QStringLiteral("/novas/GXR_20250101120000.dmp"));
            const bool LbFeita = LpModulo->Executa(QStringLiteral("Cópia de teste"), LsArquivo);
            // The result has to match the role: true for the one that reads everything, false for
            // the other. The message shown, if there is one, is printed with a mismatch.
            EXPECT_EQ(LbFeita, LsPapel == LsComLeitura) << (LRoteiro.Mensagens().isEmpty() ? std::string()
                                                                                            : LRoteiro.Ultima().sTexto.toStdString());
            EXPECT_EQ(QFileInfo::exists(LsArquivo), LbFeita) << "a failed dump is removed";
            // The log stays in both cases. After a failure it is the only file left, and the
            // message has to say where it is.
            EXPECT_TRUE(QFileInfo::exists(LsArquivo + QStringLiteral(".log")));
            if (!LbFeita)
                EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(LsArquivo + QStringLiteral(".log")));
            else
                EXPECT_EQ(LpModulo->QPesquisa->RecordCount(), 1);
            // The order counts: the module goes first, then the global pointer is cleared, and
            // LPrincipal is destroyed last at the end of the block, so nothing is left pointing at
            // it.
            delete LpModulo;
            dmPrincipal = nullptr;
        }
        IkvAplicacao::Instala(nullptr);
    }
    // Two backups were tried and the joined text holds a single entry, so the failed one
    // registered nothing.
    EXPECT_EQ(LBanco.Psql("SELECT string_agg(u.login || ':' || b.descbackup, ',') FROM gxr.glb_backup b"
                          " JOIN gxr.glb_usuario u ON u.codusuario = b.codusuario").sSaida,
              LsComLeitura + QStringLiteral(":Cópia de teste"));
    // The roles would outlive the temporary database. DROP OWNED comes first because PostgreSQL
    // does not drop a role that still holds privileges.
    for (const QString &LsPapel : {LsComLeitura, LsSemLeitura})
        LBanco.Psql("DROP OWNED BY " + LsPapel + "; DROP ROLE " + LsPapel);
}

// Two customer databases are registered and only one is ticked. The checks read kova_mergelog in
// both, so they show what was really called there and not just what the dialog reports.
TEST(Fabricante, SincronizaSoOClienteMarcadoNaTerceiraTentativa)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste M;
    M.P.Aplicacao.FDados.AdminKOVA = true;
    TBancoTemporario LClienteA;
    TBancoTemporario LClienteB;
    TInstalacaoTeste LInstalacao;
    LInstalacao.Define("Clientes/Tentativas", QStringLiteral("1/*;%1/nao_existe;%1/*").arg(PortaServidor()));
    // The host given is the folder of the Unix socket, which PostgreSQL's client library accepts
    // in place of a host name.
    LInstalacao.Define("Clientes/HostSincronizacao", PastaSocket());
    LInstalacao.Define("Clientes/TempoLimite", "3");
    // Port 0 cannot be connected to, so a synchronisation that succeeds must have taken its port
    // from the list of tries.
    RegistraCliente(M, 901, QStringLiteral("Acme"), QStringLiteral("KOVAAWS"), 0, LClienteA.Nome());
    RegistraCliente(M, 902, QStringLiteral("Beta"), QStringLiteral("KOVAAWS"), 0, LClienteB.Nome());
    auto *LpModulo = Abre<TdmVIZI_aplicativo>();
    ASSERT_NE(LpModulo, nullptr);
    // Made after the customers are registered, since its grid is already filled when the
    // constructor returns.
    TFDlgAplicativoSincronizar LDialogo(LpModulo);
    ASSERT_EQ(LDialogo.grConexoes->rowCount(), 2);
    EXPECT_EQ(LDialogo.grConexoes->item(0, 0)->text(), "Acme");
    EXPECT_EQ(LDialogo.cbTipo->currentText(), "Relatórios");

    LDialogo.Sincronizar();
    EXPECT_EQ(M.Roteiro.Ultima().sTexto.trimmed(), "Nenhum cliente foi selecionado!");
    LDialogo.grConexoes->item(0, 0)->setCheckState(Qt::Checked);
    LDialogo.cbTipo->setCurrentIndex(0);
    // A synchronisation that works shows no message, so the count has to stay the same; the
    // refusal above is already in it.
    const qsizetype LiAntes = M.Roteiro.Mensagens().size();
    LDialogo.Sincronizar();
    EXPECT_EQ(M.Roteiro.Mensagens().size(), LiAntes) << M.Roteiro.Ultima().sTexto.toStdString();
    // The text lists every call made, so a single entry shows that the failed tries left nothing
    // and that the third did not call twice.
    EXPECT_EQ(LClienteA.Psql("SELECT string_agg(procedimento || ':' || argumento || ':' || usuario, ',')"
                             " FROM gxr.kova_mergelog").sSaida,
              "MERGEAPP:1:admin");
    EXPECT_EQ(LClienteB.Psql("SELECT count(*) FROM gxr.kova_mergelog").sSaida, "0");
    // The test never shows the dialog, so isVisible() would be false whatever happened. isHidden()
    // tells whether the progress grid itself was hidden again.
    EXPECT_TRUE(LDialogo.grAndamento->isHidden());
    EXPECT_FALSE(LpModulo->osRemoto->Connected());

    // No try reaches it: the notice, and nothing else happens.
    M.Psql("UPDATE gxr.kova_conexao SET nomebanco = 'nao_existe' WHERE codconexao = 902");
    TFDlgAplicativoSincronizar LOutro(LpModulo);
    // Row 1 is Beta. Its registered database no longer exists, so now the star of the third try
    // leads nowhere either.
    LOutro.grConexoes->item(1, 0)->setCheckState(Qt::Checked);
    LOutro.Sincronizar();
    EXPECT_EQ(M.Roteiro.Ultima().sTituloJanela, "Conexão do banco de dados");
    // Beta's real database is still there under its old name, and it must have received no call.
    EXPECT_EQ(LClienteB.Psql("SELECT count(*) FROM gxr.kova_mergelog").sSaida, "0");
}

// Fills one customer database with known figures and lists three connections: one complete, one
// that cannot be reached and one in the maker's cloud. A customer that fails must not keep the
// others from being read.
TEST(Fabricante, MonitorDeClientes)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste M;
    M.P.Aplicacao.FDados.AdminKOVA = true;
    TBancoTemporario LCliente;
    // The figures are chosen to be easy to follow: 1073741824 bytes are 1024 x 1024 x 1024 and
    // show as "1,0 Gbytes", and a size of 50G shows as "50,0 Gbytes".
    LCliente.Psql("INSERT INTO gxr.glb_espacoemdisco (sistemaarquivos, size, used, avail, pcent, montadoem)"
                  " VALUES ('/dev/sda1', '50G', '20G', '30G', '40%', '/');"
                  "INSERT INTO gxr.glb_config (secaochave, valorchave) VALUES ('BANCO_TAMANHOMAXIMO', '1073741824');"
                  "INSERT INTO gxr.kova_app (codapp, nomedoarquivo, caminho, versao) VALUES (16, 'GXR', '', '1.4.2.0')");
    TInstalacaoTeste LInstalacao;
    LInstalacao.Define("Clientes/HostMonitor", PastaSocket());
    LInstalacao.Define("Clientes/SufixoHost", QString());
    LInstalacao.Define("Clientes/TempoLimite", "3");
    // Here the port registered with the customer is a real one, unlike in the synchronisation
    // test, which takes it from the list of tries.
    const int LiPorta = PortaServidor().toInt();
    RegistraCliente(M, 901, QStringLiteral("Acme"), PastaSocket(), LiPorta, LCliente.Nome());
    RegistraCliente(M, 902, QStringLiteral("Beta"), PastaSocket(), LiPorta, QString());
    // Points at the same database as Acme, so any difference between rows 1 and 3 comes from the
    // name of the connection.
    RegistraCliente(M, 903, QStringLiteral("Nuvem"), QStringLiteral("KOVAAWS"), LiPorta, LCliente.Nome());
    auto *LpModulo = Abre<TdmGXR_ClienteImplantado>(1400, 360);
    ASSERT_NE(LpModulo, nullptr);
    TkvMemDataOracle *LpDados = LpModulo->memDados;
    ASSERT_EQ(LpDados->RecordCount(), 3);
    // Moves the dataset to the row before reading, so each call changes the current record. Rows
    // count from 1.
    auto LValor = [&](int piLinha, const char *psCampo) {
        LpDados->SetRecNo(piLinha);
        return LpDados->FieldByName(QString::fromLatin1(psCampo)).AsString();
    };
    // Acme: every figure.
    EXPECT_EQ(LValor(1, "VERSAOGXR"), "1.4.2.0");
    EXPECT_EQ(LValor(1, "V_TAMANHOTOTAL"), "50,0 Gbytes");
    EXPECT_EQ(LValor(1, "V_TAMANHOUSADO"), "20,0 Gbytes");
    EXPECT_EQ(LValor(1, "PERCUSADO").toDouble(), 40);
    EXPECT_EQ(LValor(1, "V_BDTOTAL"), "1,0 Gbytes");
    // The real size of the database varies from run to run, so only its presence is checked.
    EXPECT_GT(LValor(1, "BDATUAL").toDouble(), 0);
    // Beta cannot be reached: its figures stay empty.
    EXPECT_EQ(LValor(2, "VERSAOGXR"), "");
    // An empty text also converts to 0, so this holds whether the field is null or zero; the next
    // line checks that the screen shows nothing.
    EXPECT_EQ(LValor(2, "BDTOTAL").toDouble(), 0);
    EXPECT_EQ(LValor(2, "V_BDTOTAL"), "");
    // The maker's cloud: no disk figures, the database's still.
    EXPECT_EQ(LValor(3, "V_TAMANHOTOTAL"), "");
    EXPECT_EQ(LValor(3, "V_BDTOTAL"), "1,0 Gbytes");
    EXPECT_EQ(LValor(3, "VERSAOGXR"), "1.4.2.0");
    // The three groups are bands over their columns.
    auto *LpForm = qobject_cast<TFGXR_ClienteImplantado *>(LpModulo->FormPesq());
    ASSERT_NE(LpForm, nullptr);
    auto *LpBandas = qobject_cast<TkvGridDBBandedTableView *>(LpForm->Grade());
    ASSERT_NE(LpBandas, nullptr);
    // The bands count from 0: the version is in the first, the disk in the second and the database
    // in the third.
    EXPECT_EQ(LpBandas->BandaDoCampo(QStringLiteral("VERSAOGXR")), 0);
    EXPECT_EQ(LpBandas->BandaDoCampo(QStringLiteral("PERCUSADO")), 1);
    EXPECT_EQ(LpBandas->BandaDoCampo(QStringLiteral("V_BDUSADO")), 2);
    EXPECT_EQ(LpBandas->Bandas().value(2).sTitulo, "Banco de Dados");
    Foto(LpModulo->FormPesq(), "monitor");
    // The session that visits the customers has to be closed when the listing ends, also after a
    // customer that could not be reached.
    EXPECT_FALSE(LpModulo->sessaoAvalia->Connected());

    // The edit form writes the connection through its package; its lookups read on the main
    // session, as in the program.
    TkvComboBoxLookupComum::DefineSessaoPadrao([] { return dmPrincipal ? dmPrincipal->SessaoORCL : nullptr; });
    // The checks above left the dataset on row 3, so Acme has to be made current again before its
    // edit form is opened.
    FocaLinha(LpForm);
    ComForm([&] { LpForm->ActionAlterar->trigger(); }, [&](T_FormCadastro &F) {
        auto &LCad = static_cast<TFGXR_ClienteImplantado_Cadastro &>(F);
        EXPECT_EQ(LCad.edNomeBanco->text(), LCliente.Nome());
        EXPECT_EQ(LCad.edBoolAtivo->currentText(), "Sim");
        // The field holds the customer's code, while its editor shows the nickname found by the
        // lookup; this is why the lookups need a session.
        EXPECT_EQ(LCad.edCodCliente->EditTexto()->text(), "Acme");
        Redigita(LCad.edTablespaceIdx, QStringLiteral("IDX_ACME"));
        Foto(&F, "monitor_cadastro");
        Grava(F);
    });
    EXPECT_EQ(M.Psql("SELECT tablespaceidx FROM gxr.kova_conexao WHERE codconexao = 901"), "IDX_ACME");
    // The default session is shared by all the lookups of the process, so it is taken back here
    // and does not reach the tests that follow.
    TkvComboBoxLookupComum::DefineSessaoPadrao({});
}

// Works on the link functions directly in SQL, through creation, refusals, replacement and
// removal. The same link is tested again between the steps, to show that a refusal leaves it
// usable.
TEST(Fabricante, ConexoesEntreBancos)
{
    if (!TServidorTeste::Disponivel())
        return;
    TBancoTemporario LBanco;
    const QString LsPapel = QStringLiteral("remoto_") + LBanco.Nome().right(8).toLower();
    // The link needs a role that logs on with a password, because the test of a wrong password
    // below depends on the server asking for one.
    LBanco.Psql(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'segredo-1'; GRANT CONNECT ON DATABASE %2 TO %1;")
                    .arg(LsPapel, LBanco.Nome()));
    LBanco.Psql("UPDATE gxr.glb_usuario SET consadminkova = 1 WHERE login = 'admin'");
    // The address makes the link go through TCP and not through the socket folder the other tests
    // use; on this way the server checks the password.
    const QString LsConexao = QStringLiteral("host=127.0.0.1 port=%1 dbname=%2").arg(PortaServidor(), LBanco.Nome());
    // Gives the output when psql ends with 0 and the error text otherwise, so a success and a
    // refusal are compared in the same manner. An empty text means success with nothing to return.
    auto Chama = [&](const QString &psSQL) {
        const auto LResultado = LBanco.PsqlComo("admin", psSQL);
        return LResultado.iCodigo == 0 ? LResultado.sSaida : LResultado.sErro;
    };
    // Only the password and the connect string have their apostrophes doubled, as one of the cases
    // sends an open quote in the connect string. Names and users go in as they are and must hold
    // none.
    auto Cria = [&](const QString &psNome, const QString &psUsuario, const QString &psSenha, const QString &psHost,
                    bool pbSubstitui) {
        return Chama(QStringLiteral("SELECT compat.dblink_cria('%1', '%2', '%3', '%4', %5)")
                         .arg(psNome, psUsuario, QString(psSenha).replace(u'\'', QStringLiteral("''")),
                              QString(psHost).replace(u'\'', QStringLiteral("''")),
                              pbSubstitui ? QStringLiteral("true") : QStringLiteral("false")));
    };
    EXPECT_EQ(Cria("Remoto.Filial", LsPapel, "segredo-1", LsConexao, false), "");
    // Created as Remoto.Filial and found as REMOTO.FILIAL: names are kept in upper case. The "t"
    // is how psql prints true.
    EXPECT_EQ(Chama("SELECT compat.dblink_testa('REMOTO.FILIAL')"), "t");
    EXPECT_EQ(Chama("SELECT db_link || '|' || username || '|' || host FROM user_db_links"),
              "REMOTO.FILIAL|" + LsPapel + "|" + LsConexao);

    // Names, users, passwords and connect strings of the wrong form are refused before any
    // statement; the link stays as it was.
    const struct {
        // sRecusa is a part of the message expected. A name may not start with a digit, carry
        // other text or have an empty part between its dots. A password with a double quote gets
        // the same refusal as a missing one. In the connect string an option outside the accepted
        // ones, one given twice or a quote left open is refused.
        const char *sNome, *sUsuario, *sSenha, *sHost, *sRecusa;
    } LRecusas[] = {
        {"1remoto", "u", "s", "host=x", "Nome de conexão inválido"},
        {"REMOTO.FILIAL; DROP", "u", "s", "host=x", "Nome de conexão inválido"},
        {"REMOTO..FILIAL", "u", "s", "host=x", "Nome de conexão inválido"},
        {"REMOTO.FILIAL", "u;x", "s", "host=x", "Usuário remoto inválido"},
        {"REMOTO.FILIAL", "u", "", "host=x", "Informe a senha"},
        {"REMOTO.FILIAL", "u", "a\"b", "host=x", "Informe a senha"},
        {"REMOTO.FILIAL", "u", "s", "host=x passfile=/etc/shadow", "Opção não aceita"},
        {"REMOTO.FILIAL", "u", "s", "host=x password=y", "Opção não aceita"},
        {"REMOTO.FILIAL", "u", "s", "host=x host=y", "Opção repetida"},
        {"REMOTO.FILIAL", "u", "s", "host='x", "String de conexão inválida"},
    };
    // Each case asks to replace the link, so the refusal cannot come from the name being taken
    // already.
    for (const auto &LCaso : LRecusas)
        EXPECT_TRUE(Cria(LCaso.sNome, LCaso.sUsuario, LCaso.sSenha, LCaso.sHost, true).contains(LCaso.sRecusa))
            << LCaso.sNome << " " << LCaso.sHost;
    EXPECT_EQ(Chama("SELECT compat.dblink_testa('REMOTO.FILIAL')"), "t") << "the old link is kept";

    // A change to a wrong password is made, and the test tells.
    EXPECT_EQ(Cria("REMOTO.FILIAL", LsPapel, "outra", LsConexao, true), "");
    // Replacing a link does not try the connection: a wrong password is stored without complaint
    // and shows up only when the link is tested.
    EXPECT_TRUE(Chama("SELECT compat.dblink_testa('REMOTO.FILIAL')").contains("password authentication failed"));
    // Without the request to replace, a name already in use is refused even though the data is
    // right.
    EXPECT_TRUE(Cria("REMOTO.FILIAL", LsPapel, "segredo-1", LsConexao, false).contains("já existe"));
    // The name is given in lower case here, so removal has to fold it as creation does.
    EXPECT_EQ(Chama("SELECT compat.dblink_apaga('remoto.filial')"), "");
    EXPECT_EQ(Chama("SELECT count(*) FROM user_db_links"), "0");
    // The link is backed by a foreign server in PostgreSQL's catalogue, which has to go with it
    // and not only vanish from the view.
    EXPECT_EQ(LBanco.Psql("SELECT count(*) FROM pg_foreign_server").sSaida, "0");
    // The maker's screens only: a system administrator who is not the maker's sees nothing.
    LBanco.Psql("UPDATE gxr.glb_usuario SET consadminkova = 0 WHERE login = 'admin'");
    EXPECT_TRUE(Cria("REMOTO.X", LsPapel, "segredo-1", LsConexao, false).contains("administradores do fabricante"));
    LBanco.Psql("DROP OWNED BY " + LsPapel + "; DROP ROLE " + LsPapel);
}

// Follows a master list of releases with the list of changes of the focused one inside it.
// QPointer tells when that inner list is freed, and its current row tells whether it was loaded
// anew.
TEST(Fabricante, HistoricoDeVersoesEMudancas)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste M;
    M.P.Aplicacao.FDados.AdminKOVA = true;
    // Takes a menu that has a parent, so that the full name compared later is made of more than
    // the menu's own description.
    const QString LsMenu = M.Psql("SELECT min(codmenu) FROM gxr.glb_menu WHERE codmenupai IS NOT NULL");
    ASSERT_FALSE(LsMenu.isEmpty());
    // The tables are emptied first so that the counts depend on these rows alone: release 801 has
    // two changes, release 802 has one.
    M.Psql("DELETE FROM gxr.glb_sistemanovoitembaixa; DELETE FROM gxr.glb_sistemaversaomuda; DELETE FROM gxr.glb_sistemaversao;"
           "INSERT INTO gxr.glb_sistemaversao (idsistemaversao, versaomajor, versaominor, dhlancamento)"
           " VALUES (801, 2025, 11, '2025-11-03'), (802, 2025, 12, '2025-12-01');"
           "INSERT INTO gxr.glb_sistemaversaomuda (idsistemaversao, item, codmenu, alteracao, boolmostrausuario,"
           " boolmostrati, constpmudanca) VALUES (801, 1, NULL, 'Correção do boleto', 1, 1, 18),"
           " (801, 2, " + LsMenu + ", 'Nova tela de postos', 1, 1, 10), (802, 1, NULL, 'Relatório de horas', 0, 1, 10);");
    auto *LpModulo = Abre<TdmGXR_HistoricoVersao>(1100, 620);
    ASSERT_NE(LpModulo, nullptr);
    auto *LpForm = qobject_cast<TFGXR_HistoricoVersao *>(LpModulo->FormPesq());
    ASSERT_NE(LpForm, nullptr);
    TkvOracleDataSet *LpVersoes = LpModulo->QPesquisa;
    ASSERT_EQ(LpVersoes->RecordCount(), 2);
    LpVersoes->First();
    EXPECT_EQ(LpVersoes->FieldByName(QStringLiteral("IDSISTEMAVERSAO")).AsInteger(), 802) << "newest first";
    EXPECT_EQ(LpVersoes->FieldByName(QStringLiteral("QTDEMUDANCAS")).AsInteger(), 1);

    // The focused release's changes show inside the history's form; another release replaces
    // them, the same one again keeps the list.
    QPointer<TdmGXR_HistVersaoMuda> LpMudancas = LpModulo->Mudancas();
    // The pointer turns null by itself when the module is deleted, so it can be checked after the
    // fact without touching freed memory.
    ASSERT_TRUE(LpMudancas);
    EXPECT_EQ(LpMudancas->QPesquisa->RecordCount(), 1);
    // The panel of the change list sits inside the history's form, while the list's own form
    // exists but stays hidden.
    EXPECT_TRUE(LpForm->liMudanca->isAncestorOf(LpMudancas->Painel()));
    EXPECT_FALSE(LpMudancas->FormPesq()->isVisible());
    FocaLinha(LpForm, 1);
    EXPECT_EQ(LpVersoes->FieldByName(QStringLiteral("IDSISTEMAVERSAO")).AsInteger(), 801);
    // An object released with deleteLater() is freed only when its deferred deletion is processed.
    // Sending those events here settles it before the check, without waiting for the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(LpMudancas) << "the list of the other release is freed";
    LpMudancas = LpModulo->Mudancas();
    ASSERT_TRUE(LpMudancas);
    EXPECT_EQ(LpMudancas->QPesquisa->RecordCount(), 2);
    EXPECT_TRUE(LpForm->liMudanca->isAncestorOf(LpMudancas->Painel()));
    // Puts the change list on its second row, the change that has a menu. This position also
    // serves as a mark for the check that the same release keeps its list.
    FocaLinha(qobject_cast<T_FormPesquisa *>(LpMudancas->FormPesq()), 1);
    EXPECT_EQ(LpMudancas->QPesquisa->FieldByName(QStringLiteral("MENUASSOCIADO")).AsString(),
              M.Psql("SELECT pkgglb.nomecompletomenu(descrmenu, codmenupai, 1) FROM gxr.glb_menu WHERE codmenu = " + LsMenu));
    // Clicks the release that is already focused. If the list were loaded again, it would be
    // another object or stand on its first row, not on the second.
    FocaLinha(LpForm, 1);
    EXPECT_EQ(LpModulo->Mudancas(), LpMudancas.data());
    EXPECT_EQ(LpMudancas->QPesquisa->RecNo(), 2) << "the same release keeps its list as it was";

    // A change of this release, through the change list's own edit form.
    auto *LpFormMudancas = qobject_cast<T_FormPesquisa *>(LpMudancas->FormPesq());
    ComForm([&] { LpFormMudancas->ActionNovo->trigger(); }, [&](T_FormCadastro &F) {
        auto &LCad = static_cast<TFGXR_HistVersaoMuda_Cadastro &>(F);
        // The new change belongs to the focused release without being told so; the other fields
        // arrive with their starting values.
        EXPECT_EQ(LCad.edIDSistemaVersao->text(), "801");
        EXPECT_EQ(LCad.edBoolMostraUsuario->currentText(), "Sim");
        EXPECT_EQ(LCad.edBoolMostraTI->currentText(), "Sim");
        EXPECT_EQ(LCad.edConsTpMudanca->value(), 10);
        Redigita(LCad.edAlteracao, QStringLiteral("Conferência do cartão de ponto"));
        Foto(&F, "mudanca_incluir");
        Grava(F);
    });
    // "3/11/10" reads as item 3, both flags at 1, and type 10. The item was not typed: release 801
    // already had 1 and 2, so the next number was given.
    EXPECT_EQ(M.Psql("SELECT item || '/' || boolmostrausuario || boolmostrati || '/' || constpmudanca FROM"
                     " gxr.glb_sistemaversaomuda WHERE alteracao = 'Conferência do cartão de ponto'"),
              "3/11/10");
    EXPECT_EQ(LpMudancas->QPesquisa->RecordCount(), 3);
    Foto(LpForm, "historico_versoes");

    // A new release: this year and month, today.
    ComForm([&] { LpForm->ActionNovo->trigger(); }, [&](T_FormCadastro &F) {
        auto &LCad = static_cast<TFGXR_HistoricoVersao_Cadastro &>(F);
        // Year and month are only proposed from the clock, so the form is saved without typing
        // anything.
        EXPECT_EQ(LCad.edVersaoMajor->value(), QDate::currentDate().year());
        EXPECT_EQ(LCad.edVersaoMinor->value(), QDate::currentDate().month());
        Foto(&F, "versao_incluir");
        Grava(F);
    });
    // The identifier of the new release is not known, so the row is found by leaving out the two
    // inserted above. The launch date is stored without a time of day, hence the zeros.
    EXPECT_EQ(M.Psql("SELECT versaomajor || '/' || versaominor || '/' || dhlancamento FROM"
                     " gxr.glb_sistemaversao WHERE idsistemaversao NOT IN (801, 802)"),
              QStringLiteral("%1/%2/%3 00:00:00")
                  .arg(QDate::currentDate().year())
                  .arg(QDate::currentDate().month())
                  .arg(QDate::currentDate().toString(Qt::ISODate)));

    // Closing the history frees the change list; a system administrator who is not the maker's
    // is refused by the server.
    LpForm->close();
    // Checked with no events sent in between, unlike the change of release above: the list has to
    // be gone when close() returns.
    EXPECT_FALSE(LpMudancas);
    // Any existing change will do for the call below, since the deletion is expected to be
    // refused.
    const QString LsMudanca = M.Psql("SELECT min(idsistemaversaomuda) FROM gxr.glb_sistemaversaomuda");
    for (const QString &LsChamada : {QStringLiteral("CALL pkgglb.sistemaversaocad('D', 802, NULL, NULL, NULL)"),
                                     "CALL pkgglb.sistemaversaomudacad('D', " + LsMudanca
                                         + ", NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"}) {
        // A separate session logged on as admin. The AdminKOVA flag set on the test application
        // has no weight here, because the server looks at its own record of the user.
        const auto LRecusa = M.P.Banco.PsqlComo("admin", LsChamada);
        EXPECT_TRUE(LRecusa.sErro.contains("administradores do fabricante")) << LRecusa.sErro.toStdString();
    }
    // Two changes of release 801, one of 802 and the one added by the form: the refused calls
    // deleted nothing.
    EXPECT_EQ(M.Psql("SELECT count(*) FROM gxr.glb_sistemaversaomuda"), "4");
}

// Repeats the life of a link through the screen and its edit form, reading the server after each
// step to see whether what was typed was stored or refused.
TEST(Fabricante, ConexoesEntreBancosPelaTela)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste M;
    M.P.Aplicacao.FDados.AdminKOVA = true;
    // The process number keeps the role apart from those of other runs on the same server, since
    // roles are not tied to the test database.
    const QString LsPapel = QStringLiteral("remoto_tela_") + QString::number(QCoreApplication::applicationPid());
    M.Psql(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'segredo-2'; GRANT CONNECT ON DATABASE %2 TO %1;")
               .arg(LsPapel, M.P.Banco.Nome()));
    // The link points back at the test database itself, so no second database is needed to try it.
    const QString LsConexao = QStringLiteral("host=127.0.0.1 port=%1 dbname=%2").arg(PortaServidor(), M.P.Banco.Nome());
    auto *LpModulo = Abre<TdmGXR_DBLinks>(1000, 360);
    ASSERT_NE(LpModulo, nullptr);
    auto *LpForm = qobject_cast<TFGXR_DBLinks *>(LpModulo->FormPesq());
    ASSERT_NE(LpForm, nullptr);

    // The two fields filled in each time the form is saved. The password is among them because the
    // form never brings the stored one back.
    auto Preenche = [&](TFGXR_DBLinks_Cadastro &F, const QString &psUsuario, const QString &psSenha) {
        Redigita(F.edUsername, psUsuario);
        Redigita(F.edSenha, psSenha);
    };
    ComForm([&] { LpForm->ActionNovo->trigger(); }, [&](T_FormCadastro &F) {
        auto &LCad = static_cast<TFGXR_DBLinks_Cadastro &>(F);
        EXPECT_FALSE(LCad.edDBLink->isReadOnly());
        EXPECT_EQ(LCad.edSenha->echoMode(), QLineEdit::Password);
        Redigita(LCad.edDBLink, QStringLiteral("Filial.Sul"));
        Preenche(LCad, LsPapel, QStringLiteral("segredo-2"));
        Redigita(LCad.edHost, LsConexao);
        Foto(&F, "dblink_incluir");
        Grava(F);
    });
    // Typed as Filial.Sul and stored in upper case; the connect string keeps the form in which it
    // was typed.
    EXPECT_EQ(M.Psql("SELECT db_link || '|' || username || '|' || host FROM compat.user_db_links"),
              "FILIAL.SUL|" + LsPapel + "|" + LsConexao);
    ASSERT_EQ(LpModulo->QPesquisa->RecordCount(), 1);
    // The result of the test comes in a message, so its answer is set before the action is
    // triggered.
    M.Roteiro.Responde(mrOk);
    LpForm->acTestarConexao->trigger();
    EXPECT_TRUE(M.Roteiro.Ultima().sTituloJanela.endsWith("DBLinks"));
    EXPECT_TRUE(M.Roteiro.Ultima().sTexto.contains("Teste de conexão de FILIAL.SUL")) << M.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_TRUE(M.Roteiro.Ultima().sTexto.contains("A conexão está funcionando corretamente"));
    Foto(LpForm, "dblinks");

    // A change: the name stays, the password starts empty; a refused user keeps the old link.
    FocaLinha(LpForm);
    ComForm([&] { LpForm->ActionAlterar->trigger(); }, [&](T_FormCadastro &F) {
        auto &LCad = static_cast<TFGXR_DBLinks_Cadastro &>(F);
        EXPECT_TRUE(LCad.edDBLink->isReadOnly());
        EXPECT_EQ(LCad.edSenha->text(), "");
        // The semicolon makes the user name invalid, and the refusal comes before the password is
        // replaced: the checks below find the old user and a link that still connects.
        Preenche(LCad, QStringLiteral("x;drop"), QStringLiteral("outra"));
        Grava(F);
    });
    EXPECT_TRUE(M.Roteiro.Ultima().sTexto.contains("Usuário remoto inválido")) << M.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(M.Psql("SELECT username FROM compat.user_db_links"), LsPapel);
    EXPECT_EQ(M.Psql("SELECT compat.dblink_testa('FILIAL.SUL')"), "t");
    // A wrong password is taken, and the test tells.
    LpModulo->Atualizar(true);
    FocaLinha(LpForm);
    ComForm([&] { LpForm->ActionAlterar->trigger(); }, [&](T_FormCadastro &F) {
        // The user is right and only the password is wrong, so the change is accepted and the
        // failure appears in the test of the connection.
        Preenche(static_cast<TFGXR_DBLinks_Cadastro &>(F), LsPapel, QStringLiteral("errada"));
        Grava(F);
    });
    M.Roteiro.Responde(mrOk);
    LpForm->acTestarConexao->trigger();
    EXPECT_TRUE(M.Roteiro.Ultima().sTexto.contains("A conexão não está funcionando:"));

    // An administrator who is not the maker's is refused by the server.
    const auto LRecusa = M.P.Banco.PsqlComo("admin", "SELECT compat.dblink_apaga('FILIAL.SUL')");
    EXPECT_TRUE(LRecusa.sErro.contains("administradores do fabricante")) << LRecusa.sErro.toStdString();
    // Deleting asks for confirmation after the button of the form is clicked, so the answer is
    // prepared first.
    M.Roteiro.Responde(mrYes);
    ComForm([&] { LpForm->ActionApagar->trigger(); },
            [&](T_FormCadastro &F) { QTest::mouseClick(F.cxButtonExcluir, Qt::LeftButton); });
    // The earlier refusal left the link in place, so this shows that it was the deletion by the
    // screen that removed it.
    EXPECT_EQ(M.Psql("SELECT count(*) FROM pg_foreign_server"), "0");
    EXPECT_EQ(LpModulo->QPesquisa->RecordCount(), 0);
    // Done after the link is gone and as the last step, since the role belongs to the server and
    // would remain there after the test database.
    M.Psql("DROP OWNED BY " + LsPapel + "; DROP ROLE " + LsPapel);
}

}  // namespace
