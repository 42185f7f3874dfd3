// The script runner against two registered connections (both to the test database): step
// paths, nested files, a missing file, a file that names itself, and no password anywhere.
#include "DbmTeste.h"

#include "GXR_Scripts.h"
#include "InstalacaoTeste.h"
#include "KOVACheckComboBox.h"
#include "dbmScript.h"
#include "kvEditorSQL.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The folder must exist already, since QFile does not create it. The file is flushed and closed
// when LArquivo goes out of scope. A failed ASSERT_TRUE returns from this function alone, and the
// test goes on.
void Grava(const QString &psArquivo, const QString &psTexto)
{
    QFile LArquivo(psArquivo);
    ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly));
    LArquivo.write(psTexto.toUtf8());
}

TEST(dbmScripts, DuasConexoesComScriptsAninhados)
{
    TDbmTeste T;
    TInstalacaoTeste LInstalacao;
    // This value is searched for later in the log, the messages and the connection labels, where
    // it must not appear.
    LInstalacao.Define(QStringLiteral("ConexoesClientes/1"), QStringLiteral("segredo123"));
    const QString LsHost = qEnvironmentVariable("GXR_TEST_PGHOST"), LsPorta = qEnvironmentVariable("GXR_TEST_PGPORT");
    // Both rows point back to the test database and share host, port and name, so the two
    // connections carry the same label and write to the same table.
    T.P.Psql(QStringLiteral("INSERT INTO gxr.glb_cliente (codcliente) VALUES (2);"
                            "INSERT INTO gxr.kova_conexao (codconexao, codcliente, nomeconexao, nomeusuario, porta, nomebanco)"
                            " VALUES (1, 2, '%1', 'admin', %2, '%3'), (2, 2, '%1', 'admin', %2, '%3');")
                 .arg(LsHost, LsPorta, T.P.Banco.Nome()));
    T.ComoAdmin(QStringLiteral("CREATE TABLE rascunho.registro (origem text);"));
    QTemporaryDir LPasta;
    // Made before sub/b.sql is written into it.
    QDir().mkpath(LPasta.filePath("sub"));
    // Four commands on four lines: two that work, the nested file, and a select that must fail
    // without undoing the earlier ones.
    Grava(LPasta.filePath("a.sql"), QStringLiteral("insert into registro values ('a1');\n"
                                                   "update registro set origem = origem;\n"
                                                   "@\"sub/b.sql\"\n"
                                                   "select * from tabela_que_nao_existe;\n"));
    // The nested file works once, then names a missing file and then a.sql, which is still
    // running. The "/" line makes no command.
    Grava(LPasta.filePath("sub/b.sql"), QStringLiteral("insert into registro values ('b1');\n"
                                                       "/\n"
                                                       "@\"faltando.sql\"\n"
                                                       "@\"../a.sql\"\n"));

    TFGXR_dbmanager *LpManager = T.Abre();
    auto *LpScripts = qobject_cast<TFGXR_Scripts *>(LpManager->AbreScript(LPasta.filePath("a.sql")));
    ASSERT_NE(LpScripts, nullptr);
    ASSERT_EQ(LpScripts->edConexaoCliente->count(), 2);
    const QString LsRotulo = QStringLiteral("admin@%1:%2/%3").arg(LsHost, LsPorta, T.P.Banco.Nome());
    EXPECT_EQ(LpScripts->edConexaoCliente->itemText(0), LsRotulo);
    LpScripts->edConexaoCliente->Marca(0, true);
    LpScripts->edConexaoCliente->Marca(1, true);
    LpScripts->acExecutar->trigger();

    QStringList LaPassos;
    QString LsTudo;
    for (const TkvLinhaLogScript &LLinha : LpScripts->Log()->Linhas()) {
        // Reduces a log line to its step path and result, such as "0001.0004.0002. E", so the
        // whole run is compared as one list.
        LaPassos << LLinha.sNoAtual + QLatin1Char(' ') + (LLinha.Erro() ? QStringLiteral("E") : QStringLiteral("ok"));
        LsTudo += LLinha.sComando + LLinha.sMensagem + LLinha.sErro + LLinha.sConexao;
    }
    // The first number is the connection. Connecting takes step 0001, so the script's commands
    // start at 0002 and the "@" line is 0004. Its nested commands are numbered from 0001 below it,
    // and the run goes on to 0005 after two nested errors.
    const QStringList LaUmaConexao = {"0001. ok", "0001.0001. ok", "0001.0002. ok", "0001.0003. ok", "0001.0004. ok",
                                      "0001.0004.0001. ok", "0001.0004.0002. E", "0001.0004.0003. E", "0001.0005. E"};
    QStringList LaEsperados = LaUmaConexao;
    // Replaces just the first four characters, so "0001.0004.0001. ok" becomes "0002.0004.0001.
    // ok" and the inner numbers stay.
    for (const QString &LsPasso : LaUmaConexao)
        LaEsperados << QString(LsPasso).replace(0, 4, QStringLiteral("0002"));
    // Asserted because the checks below pick log lines by position.
    ASSERT_EQ(LaPassos, LaEsperados);
    const TkvLinhaLogScript &LConectando = LpScripts->Log()->Linhas()[1];
    EXPECT_EQ(LConectando.sComando, QStringLiteral("Conectando ao banco de dados ") + LsRotulo);
    EXPECT_EQ(LConectando.sMensagem.toStdString(), "Conectado");
    // Position 2 is step 0001.0002, the insert on the first line of a.sql; the line number counts
    // within the file.
    EXPECT_EQ(LpScripts->Log()->Linhas()[2].iLinha, 1);
    EXPECT_EQ(LpScripts->Log()->Linhas()[5].sArquivo, QDir(LPasta.path()).filePath("sub/b.sql"));
    // Position 7 is the step that names a.sql again. Refusing a file already in execution is what
    // keeps the two scripts from calling each other without end.
    EXPECT_TRUE(LpScripts->Log()->Linhas()[7].sErro.contains(QStringLiteral("já está em execução")));
    // What ran is kept: two rows of each file, once per connection.
    EXPECT_EQ(T.P.Psql("SELECT string_agg(origem, ',' ORDER BY origem) FROM rascunho.registro").toStdString(), "a1,a1,b1,b1");
    // The missing file was reported to the user, once per connection.
    int LiAvisos = 0;
    for (const TkvMensagemRegistrada &LMensagem : T.Roteiro.Mensagens()) {
        // The bool adds 0 or 1 to the count.
        LiAvisos += LMensagem.sTexto.contains(QStringLiteral("Arquivo não encontrado"));
        LsTudo += LMensagem.sTexto;
    }
    EXPECT_EQ(LiAvisos, 2);
    for (int i = 0; i < LpScripts->edConexaoCliente->count(); ++i)
        LsTudo += LpScripts->edConexaoCliente->itemText(i);
    EXPECT_FALSE(LsTudo.contains(QLatin1String("segredo123")));
    // The tree nests the nested file's commands under the "@" row.
    QTreeWidget *LpArvore = LpScripts->tvHistorico;
    ASSERT_EQ(LpArvore->topLevelItemCount(), 2);
    // Children count from 0, so child 3 is step 0001.0004, the "@" line.
    QTreeWidgetItem *LpArroba = LpArvore->topLevelItem(0)->child(3);
    ASSERT_NE(LpArroba, nullptr);
    EXPECT_EQ(LpArroba->text(0).toStdString(), "0001.0004.");
    EXPECT_EQ(LpArroba->childCount(), 3);
    // Brings the runner to the front of the dock for the picture.
    LpManager->dockSQL()->setCurrentWidget(LpScripts);
    Captura(T.Painel.get(), QStringLiteral("scripts_arvore"));
}

// With no connection ticked the list says so and "Executar" runs nothing, telling why.
TEST(dbmScripts, SemConexaoMarcadaNadaExecuta)
{
    TDbmTeste T;
    T.P.Psql(QStringLiteral("INSERT INTO gxr.glb_cliente (codcliente) VALUES (2);"
                            "INSERT INTO gxr.kova_conexao (codconexao, codcliente, nomeconexao, nomeusuario, porta, nomebanco)"
                            " VALUES (1, 2, '%1', 'admin', %2, '%3');")
                 .arg(qEnvironmentVariable("GXR_TEST_PGHOST"), qEnvironmentVariable("GXR_TEST_PGPORT"), T.P.Banco.Nome()));
    T.ComoAdmin(QStringLiteral("CREATE TABLE rascunho.registro (origem text);"));
    QTemporaryDir LPasta;
    Grava(LPasta.filePath("a.sql"), QStringLiteral("insert into registro values ('a1');\n"));
    TFGXR_dbmanager *LpManager = T.Abre();
    auto *LpScripts = qobject_cast<TFGXR_Scripts *>(LpManager->AbreScript(LPasta.filePath("a.sql")));
    ASSERT_NE(LpScripts, nullptr);
    ASSERT_EQ(LpScripts->edConexaoCliente->count(), 1);
    EXPECT_EQ(LpScripts->edConexaoCliente->TextoExibido(), "[NENHUM]");
    // Messages may have been recorded while opening, so the check is for exactly one more than
    // this.
    const qsizetype LiAntes = T.Roteiro.Mensagens().size();
    LpScripts->acExecutar->trigger();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), LiAntes + 1);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Nenhuma conexão marcada"))) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_TRUE(LpScripts->Log()->Linhas().empty());
    // Asks the table itself, which shows that no insert ran whatever the log says.
    EXPECT_EQ(T.P.Psql("SELECT count(*) FROM rascunho.registro").toStdString(), "0");
    LpScripts->edConexaoCliente->Marca(0, true);
    // With one connection ticked, the closed list shows that connection's label in place of
    // "[NENHUM]".
    EXPECT_EQ(LpScripts->edConexaoCliente->TextoExibido(), QStringLiteral("admin@%1:%2/%3").arg(qEnvironmentVariable("GXR_TEST_PGHOST"), qEnvironmentVariable("GXR_TEST_PGPORT"), T.P.Banco.Nome()));
}

}  // namespace
