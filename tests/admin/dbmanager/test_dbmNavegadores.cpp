// The table, view, PL/SQL and invalid-object browsers on a scratch schema of the
// administrator's: lists, comments, byte-exact dictionary files, recompilation.
#include "DbmTeste.h"

#include "Diagrama.h"
#include "GXR_Invalidos.h"
#include "GXR_PLSQL.h"
#include "KOVADBGrid.h"
#include "Tabelas.h"
#include "Views.h"
#include "dbmAcao.h"
#include "kvOracleDataSet.h"

#include <QAction>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Opened without text mode, so "\r\n" is compared as written. A file that cannot be opened gives a
// marker text, which reads differently from an empty file in a failed comparison.
QByteArray Conteudo(const QString &psArquivo)
{
    QFile LArquivo(psArquivo);
    return LArquivo.open(QIODevice::ReadOnly) ? LArquivo.readAll() : QByteArray("(não existe)");
}

QString Esquema()
{
    QFile LArquivo(QStringLiteral(FIXTURES_DIR "/esquema.sql"));
    return LArquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(LArquivo.readAll()) : QString();
}

// Looks at the tool now in front in the dock, so call it right after triggering the tool's action.
// The result is nullptr when another kind of tool is in front; callers assert on it before use.
template <typename T>
T *Ferramenta(TFGXR_dbmanager *poManager)
{
    return qobject_cast<T *>(poManager->dockSQL()->currentWidget());
}

// Leaves the cursor on the first row whose field equals psValor, case included, and the detail
// grids checked afterwards depend on that position. When nothing matches, the cursor has run to
// the end.
bool Posiciona(TkvOracleDataSet *poDados, const QString &psCampo, const QString &psValor)
{
    for (poDados->First(); !poDados->Eof(); poDados->Next())
        if (poDados->FieldByName(psCampo).AsString() == psValor)
            return true;
    return false;
}

TEST(dbmNavegadores, TabelasModulosComentarioEExportacao)
{
    TDbmTeste T;
    // The schema script runs before the manager opens, so the list finds its tables at the first
    // reading.
    T.ComoAdmin(Esquema());
    TFGXR_dbmanager *LpManager = T.Abre();
    LpManager->acTabelas->trigger();
    TFTabelas *LpTabelas = Ferramenta<TFTabelas>(LpManager);
    ASSERT_NE(LpTabelas, nullptr);
    TkvOracleDataSet *LpLista = LpTabelas->gridTabelas->DataSet();
    EXPECT_EQ(LpLista->RecordCount(), 4);
    ASSERT_TRUE(Posiciona(LpLista, "TABELA", "NFSE_LOTE"));
    EXPECT_EQ(LpLista->FieldByName("MODULO").AsString().toStdString(), "Faturamento");
    ASSERT_TRUE(Posiciona(LpLista, "TABELA", "XPTO"));
    EXPECT_EQ(LpLista->FieldByName("MODULO").AsString().toStdString(), "Indefinido");
    // The cursor is still on XPTO, so this counts that table's constraints.
    EXPECT_EQ(LpTabelas->gridRestricoes->DataSet()->RecordCount(), 1);

    ASSERT_TRUE(Posiciona(LpLista, "TABELA", "PEDIDOS"));
    EXPECT_EQ(LpTabelas->gridCampos->DataSet()->RecordCount(), 3);
    EXPECT_EQ(LpTabelas->gridRelacionamentos->DataSet()->FieldByName("TABELARELACIONADA").AsString().toStdString(), "CLIENTES");
    // The rows are read when their tab is shown.
    LpTabelas->pcDetalhes->setCurrentIndex(4);
    EXPECT_EQ(LpTabelas->gridDados->DataSet()->RecordCount(), 3);
    ASSERT_TRUE(Posiciona(LpLista, "TABELA", "XPTO"));
    // The rows tab is still in front, so moving to XPTO reads its rows at once. An empty table
    // must leave the dataset open with its column known.
    EXPECT_TRUE(LpTabelas->gridDados->DataSet()->Active());
    EXPECT_EQ(LpTabelas->gridDados->DataSet()->RecordCount(), 0);
    EXPECT_EQ(LpTabelas->gridDados->DataSet()->FieldNames(), QStringList{"A"});

    // The comment goes in exactly, apostrophe and accent included, and is kept at once.
    dbmDefineRespostaPergunta([](const QString &psTitulo, QString &psValor) {
        EXPECT_EQ(psTitulo.toStdString(), "Comentário da Tabela XPTO");
        // The question hands its value over by reference: the answer is written into it and true
        // accepts the dialog. COMMENT ON takes a literal and no parameter, so the apostrophe must
        // be escaped on the way to the server.
        psValor = QStringLiteral("Tabela d'água");
        return true;
    });
    LpTabelas->acComentario->trigger();
    // Clears the scripted answer so that a later question does not receive it.
    dbmDefineRespostaPergunta({});
    // Read back from the catalog, where the name is in lower case although the list shows XPTO.
    EXPECT_EQ(T.P.Psql("SELECT obj_description('rascunho.xpto'::regclass, 'pg_class')").toStdString(), "Tabela d'água");
    // The cursor must still be on XPTO, now with the new text in the row.
    EXPECT_EQ(LpLista->FieldByName("TABELA").AsString().toStdString(), "XPTO");
    EXPECT_EQ(LpLista->FieldByName("TEXTO").AsString().toStdString(), "Tabela d'água");

    auto *LpDiagrama = TFDiagrama::Execute(LpTabelas->Sessao(), QStringLiteral("CLIENTES"), LpTabelas);
    // Asserted first because child(0) is null on an item without children. PEDIDOS refers to
    // CLIENTES, so it appears below it with "=>".
    ASSERT_EQ(LpDiagrama->Arvore()->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(LpDiagrama->Arvore()->topLevelItem(0)->child(0)->text(0).toStdString(), "=>pedidos");
    LpDiagrama->close();

    // This row is the one the list must still be on once the export is over.
    ASSERT_TRUE(Posiciona(LpLista, "TABELA", "CLIENTES"));
    Captura(T.Painel.get(), QStringLiteral("tabelas"));
    QTemporaryDir LPasta;
    LpTabelas->Exporta(LPasta.path());
    EXPECT_EQ(T.Roteiro.Ultima().sTexto.contains(QLatin1String("Arquivos gerados com sucesso.")), true);
    for (const char *LsArquivo : {"Tabelas.txt", "Tabelas_Campos.txt", "Tabelas_Relacionamento.txt"})
        EXPECT_EQ(Conteudo(LPasta.filePath(LsArquivo)), Conteudo(QStringLiteral(FIXTURES_DIR "/") + LsArquivo)) << LsArquivo;
    EXPECT_TRUE(LpLista->Active());
    EXPECT_EQ(LpLista->FieldByName("TABELA").AsString().toStdString(), "CLIENTES");
}

TEST(dbmNavegadores, ViewsExportaMesmoAViewQueFalha)
{
    TDbmTeste T;
    T.ComoAdmin(Esquema());
    TFGXR_dbmanager *LpManager = T.Abre();
    LpManager->acViews->trigger();
    TFViews *LpViews = Ferramenta<TFViews>(LpManager);
    ASSERT_NE(LpViews, nullptr);
    QTemporaryDir LPasta;
    LpViews->Exporta(LPasta.path());
    for (const char *LsArquivo : {"Views.txt", "Views_Campos.txt"})
        EXPECT_EQ(Conteudo(LPasta.filePath(LsArquivo)).toStdString(), Conteudo(QStringLiteral(FIXTURES_DIR "/") + LsArquivo).toStdString())
            << LsArquivo;
    LpViews->CriaScriptComentarios(LPasta.filePath("c.sql"));
    // Lines end in "\r\n", and a view without a comment gives IS NULL, so running the script would
    // clear a comment there.
    EXPECT_EQ(Conteudo(LPasta.filePath("c.sql")),
              QByteArray("COMMENT ON VIEW VW_CLIENTES IS 'Clientes ativos';\r\nCOMMENT ON VIEW VW_FALHA IS NULL;\r\n"));
    // A file that cannot be written is reported, and the grid comes back.
    EXPECT_THROW(LpViews->Exporta(LPasta.filePath("nao/existe")), std::runtime_error);
    EXPECT_TRUE(LpViews->gridViews->DataSet()->Active());
}

TEST(dbmNavegadores, RotinaQuebradaFicaInvalidaAteRecompilar)
{
    TDbmTeste T;
    // PostgreSQL does not record which columns a plpgsql body uses. Dropping b is therefore
    // accepted, and the function is left broken without any error at that moment.
    T.ComoAdmin(QStringLiteral(
        "CREATE TABLE t (a integer, b integer);"
        "CREATE FUNCTION soma_b() RETURNS integer LANGUAGE plpgsql AS $$ BEGIN RETURN (SELECT sum(b) FROM t); END $$;"
        "ALTER TABLE t DROP COLUMN b;"));
    TFGXR_dbmanager *LpManager = T.Abre();
    LpManager->acInvalidos->trigger();
    TFGXR_Invalidos *LpInvalidos = Ferramenta<TFGXR_Invalidos>(LpManager);
    ASSERT_NE(LpInvalidos, nullptr);
    TkvOracleDataSet *LpLista = LpInvalidos->gridInvalidos->DataSet();
    ASSERT_TRUE(Posiciona(LpLista, "OBJECT_NAME", "SOMA_B"));
    EXPECT_EQ(LpLista->FieldByName("OBJECT_TYPE").AsString().toStdString(), "FUNCTION");
    // Other objects may be listed as invalid too, so the later checks compare with this count and
    // not with a fixed number.
    const int LiInvalidos = LpLista->RecordCount();

    // Still broken: the recompilation says why and the object stays listed.
    T.Roteiro.Responde(mrYes);
    LpInvalidos->acRecompilar->trigger();
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("continua inválido"))) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(LpLista->RecordCount(), LiInvalidos);

    T.ComoAdmin(QStringLiteral("ALTER TABLE rascunho.t ADD COLUMN b integer;"));
    ASSERT_TRUE(Posiciona(LpLista, "OBJECT_NAME", "SOMA_B"));
    T.Roteiro.Responde(mrYes);
    LpInvalidos->acRecompilar->trigger();
    // The confirmation is the last message recorded, so a successful recompilation adds no message
    // after it.
    EXPECT_EQ(T.Roteiro.Mensagens()[T.Roteiro.Mensagens().size() - 1].sTexto.contains(QStringLiteral("Confirma recompilação do objeto SOMA_B?")),
              true);
    EXPECT_EQ(LpLista->RecordCount(), LiInvalidos - 1);
    EXPECT_FALSE(Posiciona(LpLista, "OBJECT_NAME", "SOMA_B"));
}

TEST(dbmNavegadores, PLSQLMostraOFonteNaLinhaDoProcedimento)
{
    TDbmTeste T;
    TFGXR_dbmanager *LpManager = T.Abre();
    LpManager->acPLSQL->trigger();
    TFGXR_PLSQL *LpPLSQL = Ferramenta<TFGXR_PLSQL>(LpManager);
    ASSERT_NE(LpPLSQL, nullptr);
    TkvOracleDataSet *LpLista = LpPLSQL->gridProcedimentos->DataSet();
    // POSTOCAD is a member of more than one package: the demo's.
    for (LpLista->First(); !LpLista->Eof(); LpLista->Next())
        if (LpLista->FieldByName("ELEMENTO").AsString() == QLatin1String("POSTOCAD")
            && LpLista->FieldByName("OBJETO").AsString() == QLatin1String("PKGDEMO"))
            break;
    ASSERT_FALSE(LpLista->Eof());
    EXPECT_EQ(LpLista->FieldByName("TIPO").AsString().toStdString(), "PACKAGE BODY");
    TkvOracleDataSet *LpFonte = LpPLSQL->gridFonte->DataSet();
    EXPECT_TRUE(LpFonte->FieldByName("TEXT").AsString().startsWith(QLatin1String("PROCEDURE POSTOCAD(")));
    // A record number above 1 shows that the source starts before the procedure and that the
    // cursor was moved to its line.
    EXPECT_GT(LpFonte->RecNo(), 1);
}

}  // namespace
