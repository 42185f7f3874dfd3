// Saving a title with its rows as the edit form does, all or nothing, as João: a rule that
// refuses the second instalment, or an attachment that cannot be stored, leaves nothing in
// the database and every row pending as typed; the corrected save stores the title once.
#include "ErroBancoTeste.h"
#include "FIN_TituloGravacao.h"
#include "KOVAOracle.h"
#include "TitulosTeste.h"

#include <gtest/gtest.h>

#include "ImprimeQt.h"

#include <memory>
#include <stdexcept>

namespace {

// Saves one title through the object under test, over four datasets that hold its header,
// accounting rows, instalments and extra values. A test types rows with Digita or Linha, calls
// Grava, then compares what the tables hold, read through Banco, with what the datasets still
// hold. Abre replaces the datasets and the save object together, because the object works on the
// datasets it was given when built. New rows carry negative provisional keys until a save
// succeeds.
class TTitulosGravacao : public TTitulosTeste {
protected:
    // The base set-up runs first because Dados takes FpSessao from it. Opening for code -1 finds
    // no stored title, so a test starts with four empty datasets that already have the views'
    // columns.
    void SetUp() override
    {
        TTitulosTeste::SetUp();
        Abre(-1);
    }
    // Opens one of the title's queries for the given code and hands the dataset over to the
    // caller.
    std::unique_ptr<TkvOracleDataSet> Dados(const char *psSQL, const QVariant &pvTitulo)
    {
        auto LpDados = std::make_unique<TkvOracleDataSet>();
        LpDados->SetSession(FpSessao.get());
        LpDados->SetSQL(QString::fromUtf8(psSQL));
        LpDados->DeclareVariable(QStringLiteral("CODTITULO"));
        LpDados->SetVariable(QStringLiteral("CODTITULO"), pvTitulo);
        // Cached updates keep posted rows in the dataset instead of sending them one by one. That
        // lets Grava store the four datasets as one unit, and lets TudoPendente find the rows
        // still there after a failure.
        LpDados->SetCachedUpdates(true);
        LpDados->Open();
        return LpDados;
    }
    // Also used to reload a saved title by its real code. Callbacks assigned to the earlier
    // FpGravacao do not carry over, so a test sets ConfirmaLiquidacao again after reopening.
    void Abre(const QVariant &pvTitulo)
    {
        FpTitulo = Dados("SELECT a.* FROM vw_fin_titulo a WHERE a.codtitulo = :CODTITULO", pvTitulo);
        FpValores = Dados("SELECT v.* FROM vw_fin_titulovalor v WHERE v.codtitulo = :CODTITULO", pvTitulo);
        FpVencimentos = Dados("SELECT c.* FROM vw_fin_titulovencimento c WHERE c.codtitulo = :CODTITULO "
                              "ORDER BY c.dtvencimento", pvTitulo);
        // An extra value belongs to an instalment, not directly to the title. The view supplies
        // the title's code as v_codtitulo, so one query brings the extras of all the title's
        // instalments.
        FpOutros = Dados("SELECT x.* FROM vw_fin_titulovencvlextra x WHERE x.v_codtitulo = :CODTITULO", pvTitulo);
        FpGravacao = std::make_unique<TFINTituloGravacao>(
            TFINTituloDados{FpTitulo.get(), FpValores.get(), FpVencimentos.get(), FpOutros.get()});
    }
    // Appends one row, sets the named fields in the order given and posts it. Fields left out are
    // not touched, which is how the tests type a row with just the columns they care about.
    static void Linha(TkvOracleDataSet &pDados, std::initializer_list<std::pair<const char *, QVariant>> paValores)
    {
        pDados.Append();
        for (const auto &[LsCampo, LvValor] : paValores)
            pDados.FieldByName(QLatin1String(LsCampo)).SetValue(LvValor);
        pDados.Post();
    }
    // A slip title of 100,00 in two instalments (-1, -2), interest on the second.
    void Digita(int piTipo, const QVariant &pvNumero)
    {
        Linha(*FpTitulo, {{"CODTITULO", -1}, {"CODEMPRESA", 1}, {"CODTIPODOCUMENTO", piTipo}, {"NUMERODOCUMENTO", pvNumero},
                          {"DTEMISSAODOCUMENTO", QDate(2025, 1, 10)}, {"CODPESSOA", 9001}, {"NOMINAL", "Papelaria Central"},
                          {"CONSFORMAINCLUSAO", 50}, {"CONSDEBITOAUTOMATICO", 0}, {"BOOLCOMPORORCAMENTO", 0}});
        // The accounting row names no title, and neither do the instalments below. The save has to
        // link them to the key the header receives, or the view's total of 100.00 checked after
        // the save would not come out.
        Linha(*FpValores, {{"VALOR", "100.00"}, {"CONSLIBERACAO", 42}, {"CONSVALORPRINCIPAL", 1}, {"CODCLASSIFICACAO", 5}});
        Linha(*FpVencimentos, {{"CODTITULOVENCIMENTO", -1}, {"DTVENCIMENTO", QDate(2025, 2, 10)}, {"VALOR", "60.00"},
                               {"CONSSITUACAO", 20}});
        Linha(*FpVencimentos, {{"CODTITULOVENCIMENTO", -2}, {"DTVENCIMENTO", QDate(2025, 3, 10)}, {"VALOR", "40.00"},
                               {"CONSSITUACAO", 20}});
        // The interest points at provisional instalment -2. Grava must turn that into the key
        // given to the second instalment, which Guardado later shows as one extra on instalment 2
        // and none on 1.
        Linha(*FpOutros, {{"CODTITULOVENCIMENTO", -2}, {"CODTIPOVALOR", 1}, {"DESCRICAO", "Juros"}, {"VALOR", "2.00"}});
    }
    // Sums up the tables as titles|rows|instalments, an instalment being number:value:extras, as
    // in 1|1|1:60.00:0,2:40.00:1. The coalesce is needed because string_agg over no rows is null
    // and would turn the whole text null; with it, empty tables read 0|0|. It counts whole tables,
    // so it suits a database that starts without titles.
    QString Guardado()
    {
        return Banco("SELECT (SELECT count(*) FROM gxr.fin_titulo) || '|' || (SELECT count(*) FROM gxr.fin_titulovalor) || '|' "
                     "|| coalesce((SELECT string_agg(v.parcela || ':' || v.valor || ':' || (SELECT count(*) FROM "
                     "gxr.fin_titulovencvlextra x WHERE x.codtitulovencimento = v.codtitulovencimento), ',' ORDER BY v.parcela) "
                     "FROM gxr.fin_titulovencimento v), '')");
    }
    // Everything typed is still pending, under the keys it was typed with.
    void TudoPendente()
    {
        for (TkvOracleDataSet *LpDados : {FpTitulo.get(), FpValores.get(), FpVencimentos.get(), FpOutros.get()})
            EXPECT_TRUE(LpDados->UpdatesPending());
        EXPECT_EQ(FpTitulo->FieldByName("CODTITULO").AsVariant().toInt(), -1);
        EXPECT_EQ(FpValores->RecordCount(), 1);
        // ROWID is empty until the database has stored the row. A value left over from an undone
        // insert would make the row look stored on the next attempt.
        EXPECT_TRUE(FpValores->FieldByName("ROWID").AsString().isEmpty());
        EXPECT_EQ(FpVencimentos->RecordCount(), 2);
        // Walks from the first instalment to the second to check both provisional keys, and leaves
        // the cursor on the second.
        FpVencimentos->First();
        EXPECT_EQ(FpVencimentos->FieldByName("CODTITULOVENCIMENTO").AsVariant().toInt(), -1);
        FpVencimentos->Next();
        EXPECT_EQ(FpVencimentos->FieldByName("CODTITULOVENCIMENTO").AsVariant().toInt(), -2);
        EXPECT_EQ(FpOutros->RecordCount(), 1);
    }

    std::unique_ptr<TkvOracleDataSet> FpTitulo, FpValores, FpVencimentos, FpOutros;
    // Declared after the datasets so that it is destroyed before them, since members go in reverse
    // order and it was built from their raw pointers.
    std::unique_ptr<TFINTituloGravacao> FpGravacao;
};

TEST_F(TTitulosGravacao, RegraNaSegundaParcelaDesfazTudoECorrigidoGravaUmTitulo)
{
    // The trigger lets instalment 1 through and refuses number 2, so the failure comes partway
    // through the save, with earlier inserts to undo. The error raised by compat.erro_negocio is
    // the one that arrives as code 20201.
    Banco("CREATE FUNCTION gxr.teste_recusa_parcela() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
          "IF NEW.parcela = 2 THEN PERFORM compat.erro_negocio('Segunda parcela recusada pela regra de teste.'); END IF; "
          "RETURN NEW; END $$;"
          "CREATE TRIGGER teste_recusa_parcela BEFORE INSERT ON gxr.fin_titulovencimento FOR EACH ROW "
          "EXECUTE FUNCTION gxr.teste_recusa_parcela()");
    Digita(9101, "555");
    // An empty text means nothing stands against saving: the accounting row is 100.00 and the
    // instalments are 60.00 + 40.00. The 2.00 of interest does not enter that comparison.
    EXPECT_EQ(FpGravacao->ErroAntesDeGravar(), QString());
    QString LsTexto;
    EXPECT_EQ(CodigoDoErro([&] { FpGravacao->Grava(); }, &LsTexto), 20201);
    EXPECT_EQ(LsTexto, "Segunda parcela recusada pela regra de teste.");
    EXPECT_EQ(Guardado(), "0|0|");
    TudoPendente();

    // Twice, to be sure a second failed attempt leaves no key behind either.
    EXPECT_EQ(CodigoDoErro([&] { FpGravacao->Grava(); }), 20201);
    TudoPendente();

    // Only the rule goes away; the typed rows are not touched. The save that follows therefore
    // sends the same pending rows a third time, and the count of one title shows that the two
    // failures left nothing behind.
    Banco("DROP TRIGGER teste_recusa_parcela ON gxr.fin_titulovencimento");
    FpGravacao->Grava();
    EXPECT_EQ(Guardado(), "1|1|1:60.00:0,2:40.00:1");
    // The saved rows now carry the keys the database gave them.
    EXPECT_EQ(FpTitulo->FieldByName("CODTITULO").AsString(), Banco("SELECT codtitulo FROM gxr.fin_titulo"));
    EXPECT_FALSE(FpTitulo->UpdatesPending());
    EXPECT_FALSE(FpValores->FieldByName("ROWID").AsString().isEmpty());
    // The instalments add up to 100.00, and the 2.00 of interest on the second brings the amount
    // to pay to 102.00.
    EXPECT_EQ(Banco("SELECT concat_ws('|', valortitulo, valororiginal, valorpagto) FROM gxr.vw_fin_titulo"),
              "100.00|100.00|102.00");
}

TEST_F(TTitulosGravacao, AnexoQueFalhaDesfazTudo)
{
    Digita(9101, "556");
    // This failure is an ordinary C++ exception rather than a database error. Grava must undo the
    // rows for it too, and let it reach the caller with its type unchanged.
    FpGravacao->GravaAnexo = [](const QVariant &) { throw std::runtime_error("Servidor de arquivos indisponível."); };
    EXPECT_THROW(FpGravacao->Grava(), std::runtime_error);
    EXPECT_EQ(Guardado(), "0|0|");
    TudoPendente();

    QVariant LvAnexado;
    // The callback must receive the key the database gave the title, not the provisional -1,
    // because an attachment stored under -1 would belong to no title.
    FpGravacao->GravaAnexo = [&](const QVariant &pvCodTitulo) { LvAnexado = pvCodTitulo; };
    FpGravacao->Grava();
    EXPECT_EQ(Guardado(), "1|1|1:60.00:0,2:40.00:1");
    EXPECT_EQ(LvAnexado.toString(), Banco("SELECT codtitulo FROM gxr.fin_titulo"));
}

TEST_F(TTitulosGravacao, DiferencaRecusadaEAdiantamentoAjustadoOuLiquidado)
{
    Digita(9101, "557");
    // Last moves to instalment -2, whose 40.00 becomes 30.00. The instalments then add up to 90.00
    // against 100.00 of accounting rows, and the check refuses the difference. Nothing is saved
    // here; reopening drops the typed rows.
    FpVencimentos->Last();
    FpVencimentos->Edit();
    FpVencimentos->FieldByName("VALOR").SetValue("30.00");
    FpVencimentos->Post();
    EXPECT_EQ(FpGravacao->ErroAntesDeGravar(),
              "O valor total do título <b>(Dados Contábeis)</b> deve ser igual ao valor total a pagar "
              "<b>(Vencimentos/Pagamento)</b>.");

    // An advance of 100,00: the report adds 20,00 of expenses, then matches and is closed.
    Abre(-1);
    Linha(*FpTitulo, {{"CODTITULO", -1}, {"CODEMPRESA", 1}, {"CODTIPODOCUMENTO", 9102}, {"CODPESSOA", 9001},
                      {"NOMINAL", "Papelaria Central"}, {"CONSFORMAINCLUSAO", 50}});
    Linha(*FpValores, {{"VALOR", "100.00"}});
    Linha(*FpVencimentos, {{"CODTITULOVENCIMENTO", -1}, {"DTVENCIMENTO", QDate(2025, 2, 10)}, {"VALOR", "100.00"}});
    FpGravacao->Grava();
    const QString LsTitulo = Banco("SELECT codtitulo FROM gxr.fin_titulo");
    EXPECT_EQ(Banco("SELECT conssituacao FROM gxr.fin_titulo"), "15");

    // Reopened by its real code, the advance comes back with its stored row and instalment, and
    // the row typed next is added to them.
    Abre(LsTitulo.toInt());
    Linha(*FpValores, {{"VALOR", "20.00"}});
    int LiPerguntas = 0;
    FpGravacao->ConfirmaLiquidacao = [&] { ++LiPerguntas; return true; };
    FpGravacao->Grava();
    // The rows now total 120.00 against an instalment of 100.00, so the save adds a second
    // instalment of 20.00. While there is a difference to adjust, the question about closing is
    // not asked.
    EXPECT_EQ(LiPerguntas, 0);
    EXPECT_EQ(Banco("SELECT conssituacao || '|' || (SELECT string_agg(valor::text, ',' ORDER BY parcela) FROM "
                    "gxr.fin_titulovencimento) FROM gxr.fin_titulo"),
              "15|100.00,20.00");

    Abre(LsTitulo.toInt());
    // Rows and instalments now both total 120.00, so Grava asks although no row was changed.
    // Answering no keeps situation 15; answering yes on the next save moves it to 12, after two
    // questions in all.
    FpGravacao->ConfirmaLiquidacao = [&] { ++LiPerguntas; return false; };
    FpGravacao->Grava();
    EXPECT_EQ(Banco("SELECT conssituacao FROM gxr.fin_titulo"), "15");
    FpGravacao->ConfirmaLiquidacao = [&] { ++LiPerguntas; return true; };
    FpGravacao->Grava();
    EXPECT_EQ(LiPerguntas, 2);
    EXPECT_EQ(Banco("SELECT conssituacao FROM gxr.fin_titulo"), "12");
}

}  // namespace
