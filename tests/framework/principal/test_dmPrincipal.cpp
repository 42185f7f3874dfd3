// The main data module on the real database: the connection check across a dropped
// connection, "md=", the current company, documents in the database and in the object store,
// messages to users, stored reports through a report engine, and the lookups.
#include "PrincipalTeste.h"

#include "GXR_AWSS3.h"
#include "ImprimeQt.h"
#include "InstalacaoTeste.h"
#include "KOVAControleAcesso.h"
#include "KOVAEmpresa.h"
#include "ServidoresLocais.h"
#include "kvErros.h"
#include "kvMotorRelatorio.h"
#include "KOVAMensagem.h"
#include "kvErroBanco.h"
#include "kvOracleQuery.h"
#include "kvRoteiroMensagens.h"
#include "Biblioteca_Utils.h"
#include "FORMBase.h"
#include "kvJanelaPrincipal.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QFileDialog>
#include <QIODevice>

#include <gtest/gtest.h>

namespace {

// Replaces an existing file, which the size test uses to grow the same attachment. The file is
// closed on return, so the data is on disk before the caller loads it. EXPECT is used because
// ASSERT cannot stand in a function that returns a value.
QString GravaArquivo(const QString &psCaminho, const QByteArray &paDados)
{
    QFile LArquivo(psCaminho);
    EXPECT_TRUE(LArquivo.open(QIODevice::WriteOnly));
    LArquivo.write(paDados);
    return psCaminho;
}

// Repeatable bytes from 0 to 250: the first is 7, the second 38, and the ninth (8 * 31 + 7) % 251
// = 4. The pattern repeats only after 251 bytes, which divides no power of two, so a block lost or
// displaced while copying in chunks shows up in the comparison.
QByteArray Conteudo(qint64 piTamanho)
{
    QByteArray LDados(piTamanho, '\0');
    for (qint64 i = 0; i < piTamanho; ++i)
        LDados[i] = char((i * 31 + 7) % 251);
    return LDados;
}

// Drops every other connection to the database, as a server restart or a network cut would.
void DerrubaConexoes(const TPrincipalTeste &pAmbiente)
{
    // The query spares its own connection and the other databases of the server; the session of
    // the data module is among those it ends.
    pAmbiente.Psql(QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                  "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
}

// The number in brackets counts the successful checks since the last logon or reconnection, so it
// goes 1, back to 1 after the cut, then 2, and 1 again after a new logon.
TEST(Conexao, TextosAoPerderERecuperarAConexao)
{
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste LAmbiente;
    TdmPrincipal &dm = *LAmbiente.dm;
    EXPECT_EQ(dm.SituacaoConexao(), " - conectado (1)") << "the logon checks the connection";
    EXPECT_FALSE(dm.OraclePortugues());

    DerrubaConexoes(LAmbiente);
    // The check itself finds the connection dead and opens a new one without asking the user.
    dm.VerificaConexao();
    EXPECT_EQ(dm.SituacaoConexao(), " - reconectado (1)");
    // The single registration belongs to the reconnection; the first logon did not go through this
    // hook.
    EXPECT_EQ(LAmbiente.Aplicacao.iRegistros, 1) << "the session context is registered again";
    dm.VerificaConexao();
    EXPECT_EQ(dm.SituacaoConexao(), " - conectado (2)");
    EXPECT_EQ(dm.ConexaoAtual(), 2);
    EXPECT_TRUE(dm.NomeConexao().endsWith(QStringLiteral("/%1 - conectado (2)").arg(LAmbiente.Banco.Nome())))
        << dm.NomeConexao().toStdString();
    EXPECT_EQ(LAmbiente.Psql(QStringLiteral("SELECT 1")), "1");

    // A new logon starts counting again, and reads the territory.
    LAmbiente.Psql(QStringLiteral("ALTER DATABASE \"%1\" SET kova.nls_territory = 'BRAZIL'").arg(LAmbiente.Banco.Nome()));
    // PostgreSQL applies a setting of ALTER DATABASE only to sessions started afterwards, so the
    // territory can be seen only after logging on again.
    dm.SessaoORCL->LogOn();
    EXPECT_EQ(dm.SituacaoConexao(), " - conectado (1)");
    EXPECT_TRUE(dm.OraclePortugues());
}

// With the server out of reach, VerificaConexao asks the user after each failed attempt and goes
// on until the answer is no.
TEST(Conexao, SemServidorOUsuarioDecideQuantasVezesTentar)
{
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste LAmbiente;
    TdmPrincipal &dm = *LAmbiente.dm;
    // A host that begins with a slash is a socket directory, and this one does not exist, so no
    // reconnection can succeed once the present connection is dropped.
    dm.SessaoORCL->SetLogonDatabase(QStringLiteral("host=/inexistente dbname=nada"));
    DerrubaConexoes(LAmbiente);

    TkvRoteiroMensagens LRoteiro;
    // "Yes" leads to another attempt, which fails as well and asks again; "no" ends the loop. That
    // makes exactly two messages.
    LRoteiro.Responde(mrYes).Responde(mrNo);
    dm.VerificaConexao();
    ASSERT_EQ(LRoteiro.Mensagens().size(), 2) << "asked again after \"yes\"";
    EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, "Conexão com o banco de dados");
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("A conexão com o banco de dados foi perdida"));
    EXPECT_EQ(dm.SituacaoConexao(), " - desconectado");
    // Without a new session there is no context to register.
    EXPECT_EQ(LAmbiente.Aplicacao.iRegistros, 0);
}

// The arguments are replaced for the whole process, so they are set before each VerificaParametros
// and given back at the end. No session is needed, and the environments stay without logon.
TEST(Parametros, ModuloPorParametroComNumeroEComTexto)
{
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste LAmbiente(QStringLiteral("admin"), false);
    TdmPrincipal &dm = *LAmbiente.dm;

    tkvParametros::DefineArgumentos(QStringList{"dc=x", "MD=9", "md=12", "skin=Black", "md=34"});
    dm.VerificaParametros();
    EXPECT_TRUE(dm.ExecutandoComParametro());
    // "MD=9" is skipped because the switch is case-sensitive, then 12 is replaced by 34.
    EXPECT_EQ(dm.ModuloPorParametro(), 34) << "the last one counts; \"MD=\" is not the switch";
    EXPECT_TRUE(T__FormPrimario::ModoModulo());
    // The company object exists even before a logon, with code 0 for none selected, so callers
    // need not test for null.
    ASSERT_NE(dm.Empresa(), nullptr);
    EXPECT_EQ(dm.Empresa()->CodEmpresa(), 0);

    TPrincipalTeste LOutro(QStringLiteral("admin"), false);
    tkvParametros::DefineArgumentos(QStringList{"md=abc"});
    // A module that is not a number is an error for the caller, not the same as no module at all.
    EXPECT_THROW(LOutro.dm->VerificaParametros(), EConvertError);
    tkvParametros::DefineArgumentos(QStringList{"skin=Black"});
    TPrincipalTeste LSemModulo(QStringLiteral("admin"), false);
    LSemModulo.dm->VerificaParametros();
    EXPECT_FALSE(LSemModulo.dm->ExecutandoComParametro());
    // The mode is static and was true after the first data module, so it must not carry over to a
    // start without "md=".
    EXPECT_FALSE(T__FormPrimario::ModoModulo());
    // Drops the substitute arguments, which later tests would otherwise see.
    tkvParametros::DefineArgumentos(std::nullopt);
}

// Started for one module, closing a screen inside the main window closes the program; a
// screen of its own window, or one the closing main window closes, closes alone.
TEST(Parametros, ModoModuloFecharFechaOPrograma)
{
    if (!TServidorTeste::Disponivel())
        return;
    // The main window closes in only one combination: module mode, the screen inside it, and not
    // already closing. Each of the other rows changes a single one of these conditions.
    struct TCaso {
        const char *sNome;
        bool bModulo;
        bool bDentroDaPrincipal;
        bool bPrincipalEncerrando;
        bool bPrincipalAberta;    // after Fechar
    } CCasos[] = {
        {"módulo, tela na janela principal", true, true, false, false},
        {"sem módulo", false, true, false, true},
        {"módulo, tela em janela própria", true, false, false, true},
        {"módulo, principal já fechando", true, true, true, true},
    };
    for (const TCaso &c : CCasos) {
        SCOPED_TRACE(c.sNome);
        // Has to come before VerificaParametros, which turns "md=" into the module mode read when
        // the screen closes.
        tkvParametros::DefineArgumentos(c.bModulo ? QStringList{"md=5"} : QStringList{});
        TPrincipalTeste LAmbiente(QStringLiteral("admin"), false);
        LAmbiente.dm->VerificaParametros();
        QMainWindow LPrincipal;
        kvJanelaPrincipal::Define(&LPrincipal);
        auto *LpForm = new T_FormBasico;
        // Keeps the screen alive after closing, so that its visibility can still be asked. Who
        // deletes it then depends on the case: as central widget it belongs to the main window,
        // otherwise the end of the loop deletes it.
        LpForm->setAttribute(Qt::WA_DeleteOnClose, false);
        if (c.bDentroDaPrincipal)
            LPrincipal.setCentralWidget(LpForm);
        LPrincipal.show();
        LpForm->show();
        // Stands for a main window that is already closing its screens; closing it again from one
        // of them must not happen.
        kvJanelaPrincipal::DefineEncerrando(c.bPrincipalEncerrando);
        // Takes the path of the user, through the screen's own exit action.
        LpForm->findChild<QAction *>("ActionSair")->trigger();
        EXPECT_EQ(LPrincipal.isVisible(), c.bPrincipalAberta);
        EXPECT_FALSE(LpForm->isVisible()) << "the screen is closed either way";
        // The registered main window is a local of this round, so it is withdrawn before it goes
        // out of scope.
        kvJanelaPrincipal::Define(nullptr);
        if (!c.bDentroDaPrincipal)
            delete LpForm;
    }
    tkvParametros::DefineArgumentos(std::nullopt);
    // The module mode is static too, and would change how screens close in later tests.
    T__FormPrimario::DefineModoModulo(false);
}

// Company data is spread over the person, company and address tables; selecting a code must bring
// it together in one object.
TEST(Empresa, LidaDaVisaoPeloCodigo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste LAmbiente;
    TdmPrincipal &dm = *LAmbiente.dm;
    // The person must exist before the company with the same code, and both before the address
    // that hangs on code 7.
    LAmbiente.Psql(QStringLiteral(
        "INSERT INTO gxr.glb_pessoa (codpessoa, nome, apelido, documento) "
        "VALUES (7, 'Limpeza Paulista Ltda', 'LIMPA SP', '12345678000195'); "
        "INSERT INTO gxr.glb_empresa (codempresa, codmatriz, conssituacao) VALUES (7, 5, 54); "
        "CALL pkgpessoa.cadpessoaendereco('I', NULL, 7, NULL, 21, 1, '10', NULL, 'RUA', 'DIREITA', 'SÉ', 'São Paulo', "
        "'sp', '01002-000', NULL, NULL, 0, 1)"));
    dm.SetEmpresaSelecionada(7);
    const TkovaEmpresa *LEmpresa = dm.Empresa();
    EXPECT_EQ(LEmpresa->CodEmpresa(), 7);
    EXPECT_EQ(LEmpresa->CodMatriz(), 5);
    EXPECT_EQ(LEmpresa->Apelido(), "LIMPA SP");
    EXPECT_EQ(LEmpresa->CNPJ(), "12345678000195");
    // The address was given as "São Paulo" and "sp"; city and state come back in capitals,
    // including the accented letter.
    EXPECT_EQ(LEmpresa->Cidade(), "SÃO PAULO");
    EXPECT_EQ(LEmpresa->Estado(), "SP");
    EXPECT_TRUE(LEmpresa->Bloqueada());

    // No company 8 exists. Selecting it must empty the object, or the data of company 7 would
    // remain on display under a failed selection.
    dm.SetEmpresaSelecionada(8);
    EXPECT_EQ(dm.Empresa()->CodEmpresa(), 0);
    EXPECT_TRUE(dm.Empresa()->Nome().isEmpty());
}

// Without a bucket in the configuration, documents go into the database, where size is limited.
// The test follows one document in, past the limit and out again by each of the three ways:
// background copy, chosen file and stream.
TEST(Documentos, NoBancoAte1MByte)
{
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste LAmbiente;
    TdmPrincipal &dm = *LAmbiente.dm;
    EXPECT_EQ(dm.documentosLocalGravacao(), TdmPrincipal::CiLocalBanco);
    // Exactly 1048576 bytes, the largest size still accepted; the next load has one byte more and
    // is refused.
    const QByteArray LDados = Conteudo(1024 * 1024);
    const QString LsArquivo = GravaArquivo(LAmbiente.Pasta() + "/contrato.pdf", LDados);

    // The arguments 3 and 42 say which record the document belongs to and are found again as
    // codtabelasistema and codpk of the relation row.
    const qint64 LiCodigo = dm.documentosCarregarArquivo(QStringLiteral("Contrato assinado"), LsArquivo,
                                                          TdmGXR_AWSS3::CPastaAnexos, 3, 42, QVariant(), QVariant());
    ASSERT_GT(LiCodigo, 0);
    // The join returns nothing if the relation row is missing, so one comparison covers both
    // tables.
    EXPECT_EQ(LAmbiente.Psql(QStringLiteral("SELECT length(d.conteudo) || '|' || d.tamanhobytes || '|' || d.conslocalgravacao "
                                            "|| '|' || r.codtabelasistema || '|' || r.codpk FROM gxr.glb_documento d "
                                            "JOIN gxr.glb_documentorel r USING (coddocumento) WHERE coddocumento = %1")
                                 .arg(LiCodigo)),
              "1048576|1048576|65|3|42")
        << "committed: another connection sees it";

    // One byte more is refused, and nothing is written.
    GravaArquivo(LsArquivo, Conteudo(1024 * 1024 + 1));
    TkvRoteiroMensagens LRoteiro;
    // A refusal is returned as 0 with a message, not thrown, so callers must test the code.
    EXPECT_EQ(dm.documentosCarregarArquivo(QStringLiteral("Grande"), LsArquivo, TdmGXR_AWSS3::CPastaAnexos, 3, 42,
                                           QVariant(), QVariant()),
              0);
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, "Carga de documento como anexo para o banco de dados");
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.startsWith("O tamanho do anexo está limitado a 1Mbyte!"));
    EXPECT_EQ(LAmbiente.Psql(QStringLiteral("SELECT count(*) FROM gxr.glb_documento")), "1");

    // Copied back: in the background to the working folder, or where the dialog says.
    const QString LsCopia = dm.documentoGravaBlob(LiCodigo, true, TdmGXR_AWSS3::CPastaAnexos);
    // The copy takes the name of the loaded file and not the description "Contrato assinado".
    EXPECT_TRUE(LsCopia.endsWith("/kova_temp/contrato.pdf")) << LsCopia.toStdString();
    QFile LCopia(LsCopia);
    ASSERT_TRUE(LCopia.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a failure does not print a megabyte of data, as
    // EXPECT_EQ would.
    EXPECT_TRUE(LCopia.readAll() == LDados);

    const QString LsEscolhido = LAmbiente.Pasta() + "/escolhido.pdf";
    // The dialog's title uses the description, which is all the user knows of the document.
    TdmPrincipal::DefineRespostaDialogoArquivo([&](QFileDialog &poDialogo) {
        EXPECT_EQ(poDialogo.windowTitle(), "Indique o local e nome do arquivo para gravar Contrato assinado");
        return LsEscolhido;
    });
    EXPECT_EQ(dm.documentoGravaBlob(LiCodigo, false, TdmGXR_AWSS3::CPastaAnexos), LsEscolhido);
    EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, "Gravação de arquivo anexo");
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("Documento gravado em " + LsEscolhido));
    // An empty answer stands for a cancelled dialog; the method then returns an empty name, which
    // callers must tell apart from a path.
    TdmPrincipal::DefineRespostaDialogoArquivo([](QFileDialog &) { return QString(); });
    EXPECT_EQ(dm.documentoGravaBlob(LiCodigo, false, TdmGXR_AWSS3::CPastaAnexos), QString()) << "cancelled";
    // The answer is static, and the first one captured locals of this test by reference, so it may
    // not outlive it.
    TdmPrincipal::DefineRespostaDialogoArquivo({});

    // The caller owns the stream. For an unknown code the pointer is null, so it has to be tested
    // before reading.
    std::unique_ptr<QIODevice> LStream = dm.documentoStreamBlob(LiCodigo, TdmGXR_AWSS3::CPastaAnexos);
    ASSERT_TRUE(LStream);
    EXPECT_TRUE(LStream->readAll() == LDados);
    EXPECT_EQ(dm.documentoStreamBlob(LiCodigo + 1000, TdmGXR_AWSS3::CPastaAnexos), nullptr);
}

// With a bucket configured, the row in the database keeps only the data about the document, and
// the bytes go to the object store.
TEST(Documentos, NaNuvemDoCliente)
{
    if (!TServidorTeste::Disponivel())
        return;
    TServidorS3Local LServidor({QStringLiteral("cliente-docs")});
    ASSERT_TRUE(LServidor.Ok());
    TInstalacaoTeste LInstalacao;
    // The address of the local store must be part of the installation before the data module is
    // created.
    LServidor.DefineEm(LInstalacao);
    TPrincipalTeste LAmbiente;
    TdmPrincipal &dm = *LAmbiente.dm;
    // Inserted after the logon and still effective, so the place of storage is not fixed when the
    // session starts.
    LAmbiente.Psql(QStringLiteral("INSERT INTO gxr.glb_config (secaochave, valorchave) VALUES ('ANEXOS_BUCKET.AWS', 'cliente-docs')"));
    EXPECT_EQ(dm.documentosLocalGravacao(), TdmPrincipal::CiLocalNuvem);

    // Larger than the database limit: the cloud has none.
    const QByteArray LDados = Conteudo(1024 * 1024 + 10);
    const QString LsArquivo = GravaArquivo(LAmbiente.Pasta() + "/planta.PNG", LDados);
    const qint64 LiCodigo = dm.documentosCarregarArquivo(QStringLiteral("Planta do posto"), LsArquivo,
                                                          TdmGXR_AWSS3::CPastaAnexos, 3, 7, QVariant(), QVariant());
    ASSERT_GT(LiCodigo, 0);
    // The content column is null, shown as -1; without coalesce the null would blank the whole
    // joined text. The size, 1024 * 1024 + 10 = 1048586, is recorded all the same, and the place
    // is 66 where the database case has 65.
    EXPECT_EQ(LAmbiente.Psql(QStringLiteral("SELECT coalesce(length(conteudo), -1) || '|' || tamanhobytes || '|' || "
                                            "conslocalgravacao FROM gxr.glb_documento WHERE coddocumento = %1")
                                 .arg(LiCodigo)),
              "-1|1048586|66");
    // Reads the object directly from the store, past the data module, so a wrong name cannot go
    // unnoticed by being wrong in both directions. For code 1 the name would be
    // doc_00000000000000000001.PNG, with the extension's case kept.
    std::unique_ptr<QIODevice> LObjeto = TdmGXR_AWSS3::downloadStream(
        QStringLiteral("cliente-docs"), TdmGXR_AWSS3::CPastaAnexos, TdmGXR_AWSS3::NomeDocumento(LiCodigo, ".PNG"));
    EXPECT_TRUE(LObjeto->readAll() == LDados) << "stored as doc_ + 20 digits + the extension";
    std::unique_ptr<QIODevice> LStream = dm.documentoStreamBlob(LiCodigo, TdmGXR_AWSS3::CPastaAnexos);
    ASSERT_TRUE(LStream);
    EXPECT_TRUE(LStream->readAll() == LDados);
    // The callers do not see where a document lives: the same two methods as in the database case
    // deliver the bytes.
    const QString LsCopia = dm.documentoGravaBlob(LiCodigo, true, TdmGXR_AWSS3::CPastaAnexos);
    QFile LCopia(LsCopia);
    ASSERT_TRUE(LCopia.open(QIODevice::ReadOnly));
    EXPECT_TRUE(LCopia.readAll() == LDados);

    // A refused upload undoes the row and says why.
    LAmbiente.Psql(QStringLiteral("UPDATE gxr.glb_config SET valorchave = 'balde-inexistente' WHERE secaochave = 'ANEXOS_BUCKET.AWS'"));
    TkvRoteiroMensagens LRoteiro;
    // The object's name contains the document code, so the row has to come before the upload. When
    // the store refuses, since the local server knows only "cliente-docs", the row must go again
    // or it would point to nothing; the count stays at 1.
    EXPECT_EQ(dm.documentosCarregarArquivo(QStringLiteral("Outro"), LsArquivo, TdmGXR_AWSS3::CPastaAnexos, 3, 7,
                                           QVariant(), QVariant()),
              0);
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, "Gerenciamento Eletrônico de Documentos");
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.startsWith("Carga de arquivo para nuvem"));
    EXPECT_EQ(LAmbiente.Psql(QStringLiteral("SELECT count(*) FROM gxr.glb_documento")), "1");
}

// Whether a message appears depends on three things: it is active, it is assigned to the class of
// the screen, and this user has not acknowledged it.
TEST(Mensagens, MostradaUmaVezEMarcadaComoLida)
{
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste LAmbiente(QStringLiteral("maria"));
    TdmPrincipal &dm = *LAmbiente.dm;
    // Only message 1 qualifies for this screen: 2 is switched off and 3 belongs to another class.
    // The class names are stored in capitals while the calls below pass "TFContrato", so the
    // lookup ignores case.
    LAmbiente.Psql(QStringLiteral(
        "INSERT INTO gxr.msg_mensagem (codmensagem, textomensagem) VALUES (1, 'Nova tabela de preços a partir de março.'),"
        " (2, 'Mensagem desativada'), (3, 'Só em outra tela');"
        "UPDATE gxr.msg_mensagem SET consativa = 0 WHERE codmensagem = 2;"
        "INSERT INTO gxr.msg_ondemostrar (codmensagem, nomeclasse) VALUES (1, 'TFCONTRATO'), (2, 'TFCONTRATO'), (3, 'TFOUTRA');"));

    TkvRoteiroMensagens LRoteiro;
    // One answer for each expected display. Closing the message leaves it unread; only OK records
    // it.
    LRoteiro.Responde(mrClose).Responde(mrOk);
    dm.VerificaMensagem(QStringLiteral("TFContrato"));
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("Nova tabela de preços")) << "closed, not acknowledged";
    dm.VerificaMensagem(QStringLiteral("TFContrato"));
    ASSERT_EQ(LRoteiro.Mensagens().size(), 2) << "shown again until acknowledged";
    // The acknowledgement holds the message and the user who gave it, maria being user 2.
    EXPECT_EQ(LAmbiente.Psql(QStringLiteral("SELECT codmensagem || '|' || codusuario FROM gxr.msg_usuarioleu")), "1|2");
    dm.VerificaMensagem(QStringLiteral("TFContrato"));
    // The count remains at 2, which shows that the third call asked nothing.
    EXPECT_EQ(LRoteiro.Mensagens().size(), 2) << "read: not shown again";

    // Another user still gets it, and cannot mark it read for someone else.
    TPrincipalTeste LJoao(QStringLiteral("joao"));
    EXPECT_THROW(LJoao.dm->SessaoORCL->ExecuteQuery(
                     QStringLiteral("insert into msg_usuarioleu (CodMensagem, CodUsuario) VALUES (1, 4)"), true),
                 EkvErroBanco);
}

// A screen that shows asks the data module for its messages by class name, until read.
TEST(Mensagens, VerificadasAoMostrarUmaTela)
{
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste LAmbiente(QStringLiteral("maria"));
    LAmbiente.Psql(QStringLiteral(
        "INSERT INTO gxr.msg_mensagem (codmensagem, textomensagem) VALUES (1, 'Leia antes de usar esta tela.');"
        "INSERT INTO gxr.msg_ondemostrar (codmensagem, nomeclasse) VALUES (1, 'T_FORMBASICO');"));
    TkvRoteiroMensagens LRoteiro;
    // A single answer is enough, because the second show must not ask.
    LRoteiro.Responde(mrOk);
    T_FormBasico LTela;
    LTela.show();
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("Leia antes"));
    // Hiding and showing again repeats the check made on showing, this time with the
    // acknowledgement already in the database.
    LTela.hide();
    LTela.show();
    EXPECT_EQ(LRoteiro.Mensagens().size(), 1) << "acknowledged: not shown again";
}

// A report engine that records what the data module asks of it.
class TConsultaFalsa : public IkvConsultaRelatorio {
public:
    // The two flags say what the data module may change in this query: its whole SQL, or only its
    // filter.
    TConsultaFalsa(bool pbSQL, bool pbFiltro, QString psSQL) : FbSQL(pbSQL), FbFiltro(pbFiltro), FsSQL(std::move(psSQL)) {}
    bool TrocaSQL() const override { return FbSQL; }
    bool TrocaFiltro() const override { return FbFiltro; }
    QString SQL() const override { return FsSQL; }
    void SetSQL(const QString &psSQL) override { FsSQL = psSQL; }
    bool FbSQL, FbFiltro;
    QString FsSQL;
};

// Keeps definition, file name and number of previews in public fields and draws nothing, so the
// test reads directly what the data module passed on.
class TMotorFalso : public IkvMotorRelatorio {
public:
    void Limpa() override { aDefinicao.clear(); }
    void CarregaDefinicao(const QByteArray &paDefinicao) override { aDefinicao = paDefinicao; }
    QByteArray Definicao() const override { return aDefinicao; }
    void CarregaArquivo(const QString &psArquivo) override { sArquivo = psArquivo; }
    void SalvaArquivo(const QString &psArquivo) override { sArquivo = psArquivo; }
    // The pointers lead to members of the engine and are valid only as long as it lives.
    QList<IkvConsultaRelatorio *> Consultas() override { return {&Q1, &Q2, &Q3}; }
    // Plays the part of a real engine preparing a report: it announces the start, then asks for
    // its variables. OnGetValue receives each value by reference and may leave it alone, so a
    // variable nobody answers keeps the report's own value.
    bool Prepara() override
    {
        OnBeginDoc();
        OnGetValue(QStringLiteral("Empresa"), vEmpresa);
        OnGetValue(QStringLiteral("DataInicial"), vDataInicial);
        return true;
    }
    void Visualiza() override { ++iVisualizacoes; }
    void Imprime() override {}
    // Records the path only; no file is written.
    void ExportaPDF(const QString &psArquivo, const QString &, const QString &) override { sArquivo = psArquivo; }
    void ExportaXLS(const QString &psArquivo, const QString &) override { sArquivo = psArquivo; }
    void Edita(QWidget *, std::function<bool(bool)>) override {}

    QByteArray aDefinicao;
    QString sArquivo;
    int iVisualizacoes = 0;
    // Starting values that no correct answer produces, so an unanswered variable is easy to
    // recognise.
    QVariant vEmpresa = 99;
    QVariant vDataInicial = QStringLiteral("do relatório");
    // One query for each treatment: Q1 accepts the filter, Q2 accepts a new SQL, and Q3 accepts
    // neither and must come out unchanged.
    TConsultaFalsa Q1{false, true, QStringLiteral("SELECT * FROM vw_fat_nota n WHERE n.valor > 0 ORDER BY 1")};
    TConsultaFalsa Q2{true, false, QStringLiteral("SELECT 1 FROM dual")};
    TConsultaFalsa Q3{false, false, QStringLiteral("SELECT 2 FROM dual")};
};

class TParametrosTela : public IFuncRelParametros {
public:
    // An invalid QVariant means that the screen does not know the parameter.
    QVariant ValorParametro(const QString &psNome) override
    {
        return psNome == QLatin1String("DataInicial") ? QVariant(QStringLiteral("01/03/2026")) : QVariant();
    }
};

// Follows a report from the database to the engine: definition loaded, SQL and filter placed in
// the queries that accept them, variables answered, then preview or export.
TEST(Relatorios, BuscaFiltroEVariaveis)
{
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste LAmbiente;
    TdmPrincipal &dm = *LAmbiente.dm;
    // The data module owns the engine from the next line on; the raw pointer serves only to look
    // at it and is valid until the module is destroyed.
    auto *LMotor = new TMotorFalso;
    dm.DefineMotorRelatorio(std::unique_ptr<IkvMotorRelatorio>(LMotor));
    LAmbiente.Psql(QStringLiteral("INSERT INTO gxr.glb_relatorio (codrelatorio, descrrelatorio, relatorio) "
                                  "VALUES (5, 'Notas', convert_to('<relatorio/>', 'UTF8'))"));

    TkvRoteiroMensagens LRoteiro;
    // An unknown report gives a message and false, not an exception.
    EXPECT_FALSE(dm.BuscaRelatorioKOVA(6, nullptr, QString(), QString()));
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, "Geração de relatório");
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("Relatório 6 não foi localizado no banco de dados."));

    // The demo data may already have person 3, hence the update on conflict.
    LAmbiente.Psql(QStringLiteral("INSERT INTO gxr.glb_pessoa (codpessoa, nome) VALUES (3, 'Matriz') ON CONFLICT (codpessoa) "
                                  "DO UPDATE SET nome = excluded.nome; "
                                  "INSERT INTO gxr.glb_empresa (codempresa, codmatriz) VALUES (3, 3)"));
    dm.SetEmpresaSelecionada(3);
    TParametrosTela LParametros;
    // The third argument replaces the SQL of queries with TrocaSQL, the fourth is added to those
    // with TrocaFiltro.
    dm.VisualizaRelKOVA(5, &LParametros, QStringLiteral("SELECT 'trocado' FROM dual"),
                        QStringLiteral("n.codcliente = 10 AND n.dtcancelamento = NULL"));
    EXPECT_EQ(LMotor->aDefinicao, "<relatorio/>");
    EXPECT_EQ(LMotor->iVisualizacoes, 1);
    // The filter goes in front of the existing condition and each side gets its own brackets, so
    // an OR on either side could not change the meaning of the other; ORDER BY stays last. "=
    // NULL", which is never true in SQL, becomes IS NULL.
    EXPECT_EQ(LMotor->Q1.FsSQL,
              "SELECT * FROM vw_fat_nota n WHERE (n.codcliente = 10 AND n.dtcancelamento IS NULL) AND (n.valor > 0) ORDER BY 1");
    EXPECT_EQ(LMotor->Q2.FsSQL, "SELECT 'trocado' FROM dual");
    EXPECT_EQ(LMotor->Q3.FsSQL, "SELECT 2 FROM dual");
    EXPECT_EQ(LMotor->vEmpresa.toInt(), 3) << "the current company, even with a parameters object";
    EXPECT_EQ(LMotor->vDataInicial.toString(), "01/03/2026");
    // The parameters object belongs to the screen and may soon be gone, so the access control must
    // not keep its address after the report.
    EXPECT_EQ(dm.kvControleAcesso->RelFuncParametros, nullptr);
    EXPECT_FALSE(dm.kvControleAcesso->RelFiltro.isEmpty()) << "the filter stays until the next report";

    // Without screen parameters the report button's hook answers.
    dm.kvControleAcesso->SetOnGetValueParam([](const QString &psNome, const QVariant &) {
        // Replaces the answer of the screen, which is absent from the next call; other names are
        // again left unanswered.
        return psNome == QLatin1String("DataInicial") ? QVariant(QStringLiteral("do botão")) : QVariant();
    });
    dm.ExportaRelatorioPDFKOVA(5, nullptr, QString(), QString(), LAmbiente.Pasta() + "/r.pdf", "Assunto", "Título");
    EXPECT_EQ(LMotor->vDataInicial.toString(), "do botão");
    EXPECT_EQ(LMotor->sArquivo, LAmbiente.Pasta() + "/r.pdf");
    // An empty filter replaces the one left by the previous report, so it cannot leak into this
    // one.
    EXPECT_TRUE(dm.kvControleAcesso->RelFiltro.isEmpty());
}

// Each lookup turns a code into a text for display, and a missing code must produce a usable
// answer, not an error.
TEST(Consultas, DicionarioCentroDeCustoEConta)
{
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste LAmbiente;
    TdmPrincipal &dm = *LAmbiente.dm;
    // The cost-centre and account views belong to other areas: a minimal stand-in here.
    LAmbiente.Psql(QStringLiteral(
        "DROP VIEW IF EXISTS gxr.vw_cct_ccusto, gxr.vw_glb_planoconta CASCADE;"
        "CREATE VIEW gxr.vw_cct_ccusto AS SELECT 12::numeric AS codcc, 'POSTO CENTRO' AS v_apelido;"
        "CREATE VIEW gxr.vw_glb_planoconta AS SELECT 311::numeric AS codresumido, '3.1.1 RECEITA' AS v_apelidocompleto;"
        "GRANT SELECT ON gxr.vw_cct_ccusto, gxr.vw_glb_planoconta TO gxr_usuario;"
        "INSERT INTO gxr.glb_dicionario (coddicionario, nometabela, descricao) VALUES (900, 'GLB_TESTE', 'Teste');"
        "INSERT INTO gxr.glb_dicionariocampo (coddicionario, coditem, nomecoluna, descricao) "
        "VALUES (900, 1, 'CODCLIENTE', 'Código do cliente');"));
    // The session reads the views as a demo user, so the replacements created above need their own
    // GRANT. A missing cost centre or account gives a fixed text to show in place of the name.
    EXPECT_EQ(dm.GetNomeCCusto(12), "POSTO CENTRO");
    EXPECT_EQ(dm.GetNomeCCusto(13), "CENTRO DE CUSTO NÃO ENCONTRADO");
    EXPECT_EQ(dm.GetNomeConta(311), "3.1.1 RECEITA");
    EXPECT_EQ(dm.GetNomeConta(1), QStringLiteral("CONTA CONTÁBIL NÃO ENCONTRADA"));
    EXPECT_EQ(dm.dicionarioTituloCampo(900, QStringLiteral("CODCLIENTE")), "Código do cliente");
    // Unlike the two lookups above, an unknown column gives an empty title, which leaves the
    // choice of a caption to the caller.
    EXPECT_EQ(dm.dicionarioTituloCampo(900, QStringLiteral("OUTRA")), "");
}

}  // namespace
