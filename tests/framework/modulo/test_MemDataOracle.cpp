// The memory table on the demo database: one-pass load, write-back through the package by
// the argument names, the new key back in the row; the generic table editor on top of it.
#include "ModuloTeste.h"

#include "FORMBasePesquisa.h"
#include "KOVADBGrid.h"
#include "kvErroBanco.h"
#include "kvMemDataOracle.h"
#include "kvModeloGrade.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Goes through the rows comparing CODEXEMPLO and returns the position counted from zero, or -1
// when the code is absent. Record numbers start at 1, so callers add one: code 3 in row 2 becomes
// SetRecNo(3). Positions move with inserts and deletes, so it is called anew before each move.
int LinhaDoCodigo(TkvOracleDataSet &pDados, int piCodigo)
{
    const int LiColuna = pDados.FieldByName(QStringLiteral("CODEXEMPLO")).Index();
    for (int LiLinha = 0; LiLinha < pDados.RecordCount(); ++LiLinha)
        if (pDados.ValorCelula(LiLinha, LiColuna).toInt() == piCodigo)
            return LiLinha;
    return -1;
}

}  // namespace

TEST(MemDataOracle, CarregaTabelaBaseSemSQLEGravaPeloPacote)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T;
    TkvMemDataOracle LMem;
    LMem.SetSession(T.P.dm->SessaoORCL);
    LMem.SetTabelaBase(QStringLiteral("VW_DEMO_EXEMPLO"));
    int LiChamadas = 0;
    // Runs during Ativar(), while the loading flag must be on; the counter shows afterwards that
    // it ran exactly once. The lambda holds LMem and LiChamadas by reference, so both must outlive
    // the opening.
    LMem.SetBeforeOpenQuery([&](TkvOracleDataSet &) {
        ++LiChamadas;
        EXPECT_TRUE(LMem.CarregandoDados());
    });
    LMem.Ativar();
    EXPECT_TRUE(LMem.Ativo());
    EXPECT_FALSE(LMem.CarregandoDados());
    EXPECT_EQ(LiChamadas, 1);
    // With only a base table given, the statement is built from its name and ordered by the first
    // column.
    EXPECT_EQ(LMem.SQL(), QStringLiteral("SELECT * FROM VW_DEMO_EXEMPLO ORDER BY 1"));
    ASSERT_EQ(LMem.RecordCount(), 5);
    EXPECT_EQ(LMem.RecNo(), 1);
    EXPECT_GE(LMem.TempoAbertura(), 0);

    // Update: every IN argument from the field named like it.
    LMem.SetRecNo(LinhaDoCodigo(LMem, 3) + 1);
    LMem.Edit();
    LMem.FieldByName(QStringLiteral("NOME")).SetValue(QStringLiteral("Jardinagem e poda"));
    // The text uses a decimal comma; the value reaches the table as 800.50, so it is converted and
    // not passed on as typed.
    LMem.FieldByName(QStringLiteral("VALOR")).SetValue(QStringLiteral("800,50"));
    LMem.Post();
    LMem.Commit();
    EXPECT_EQ(T.Psql("SELECT nome || '|' || valor FROM gxr.demo_exemplo WHERE codexemplo = 3"),
              QStringLiteral("Jardinagem e poda|800.50"));

    // Insert: the null key goes as 0 and the key the procedure returns lands in the row.
    LMem.Append();
    // CODEXEMPLO is left unset on purpose: a null key is what makes this save an insert.
    LMem.FieldByName(QStringLiteral("NOME")).SetValue(QStringLiteral("Copa e cozinha"));
    LMem.FieldByName(QStringLiteral("CODEMPRESA")).SetValue(2);
    LMem.Post();
    LMem.Commit();
    const QString LsNovo = T.Psql("SELECT codexemplo FROM gxr.demo_exemplo WHERE nome = 'Copa e cozinha'");
    // Without this stop, a failed insert would compare an empty result with an empty key and could
    // pass.
    ASSERT_FALSE(LsNovo.isEmpty());
    EXPECT_EQ(LMem.FieldByName(QStringLiteral("CODEXEMPLO")).AsString(), LsNovo);
    // A second save of the same row updates it instead of inserting a copy.
    LMem.Edit();
    LMem.FieldByName(QStringLiteral("VALOR")).SetValue(10);
    LMem.Post();
    LMem.Commit();
    EXPECT_EQ(T.Psql("SELECT count(*) || '|' || max(valor) FROM gxr.demo_exemplo WHERE nome = 'Copa e cozinha'"),
              QStringLiteral("1|10.00"));

    // A row the package refuses stays in the table; the others go.
    LMem.SetRecNo(LinhaDoCodigo(LMem, 4) + 1);
    // The package's refusal comes out as an exception, and the row must still be found in memory
    // afterwards, in step with the database.
    EXPECT_THROW(LMem.Delete(), EkvErroBanco);
    EXPECT_NE(LinhaDoCodigo(LMem, 4), -1);
    LMem.SetRecNo(LinhaDoCodigo(LMem, 5) + 1);
    LMem.Delete();
    LMem.Commit();
    EXPECT_EQ(LinhaDoCodigo(LMem, 5), -1);
    // Of codes 4 and 5 just one is left: the protected 4, since 5 was deleted.
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.demo_exemplo WHERE codexemplo IN (4, 5)"), QStringLiteral("1"));
}

TEST(MemDataOracle, LinhaSemCampoDoArgumentoNaoGravaNada)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T;
    TkvMemDataOracle LMem;
    LMem.SetSession(T.P.dm->SessaoORCL);
    LMem.SetTabelaBase(QStringLiteral("VW_DEMO_EXEMPLO"));
    // An explicit statement with only two columns leaves procedure arguments without a field of
    // the same name, which is the case under test.
    LMem.SetSQL(QStringLiteral("SELECT codexemplo, nome FROM vw_demo_exemplo ORDER BY 1"));
    LMem.Ativar();
    LMem.Edit();
    LMem.FieldByName(QStringLiteral("NOME")).SetValue(QStringLiteral("Outro"));
    // The type matters: EkvErroDataSet is raised by the dataset itself, whereas a refusal by the
    // package gives EkvErroBanco as in the test above.
    EXPECT_THROW(LMem.Post(), EkvErroDataSet);
    // The row stays in edit after the failed save, so the change is neither lost nor taken as
    // saved.
    EXPECT_EQ(LMem.State(), dsEdit);
    EXPECT_EQ(T.Psql("SELECT nome FROM gxr.demo_exemplo WHERE codexemplo = 1"), QStringLiteral("Limpeza predial"));
}

TEST(MemDataOracle, TabelaBaseQueNaoEhTabelaDoCatalogoNaoRoda)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T;
    // Three kinds of wrong name: a subquery, an existing view followed by a subquery, and a plain
    // name that does not exist. The first two would change a session setting if they ever ran,
    // which is checked after the loop.
    for (const char *LsTabela : {"(SELECT set_config('kova.invadido', '1', false)) t",
                                 "vw_demo_exemplo, (SELECT set_config('kova.invadido', '1', false)) t", "VW_NAO_EXISTE"}) {
        // A new table for each name, so no state of a failed opening carries over to the next.
        TkvMemDataOracle LMem;
        LMem.SetSession(T.P.dm->SessaoORCL);
        LMem.SetTabelaBase(QString::fromUtf8(LsTabela));
        // Written out instead of EXPECT_THROW because the text of the error is checked too.
        try {
            LMem.Ativar();
            ADD_FAILURE() << LsTabela << " was opened";
        } catch (const EkvErroDataSet &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("não é o nome de uma tabela ou view")))
                << e.what();
        }
        EXPECT_FALSE(LMem.Ativo());
        // The loading flag must be cleared on the failing path as well, not only after a
        // successful opening.
        EXPECT_FALSE(LMem.CarregandoDados());
    }
    // The query has to use the same session as the tables above, since set_config with false as
    // its last argument lasts for that session. The true in current_setting gives null instead of
    // an error for an unknown setting, and coalesce turns that into empty text.
    const auto LInvadido = T.P.dm->SessaoORCL->ExecuteQuery(
        QStringLiteral("SELECT coalesce(current_setting('kova.invadido', true), '')"), true);
    EXPECT_EQ(LInvadido->FieldAsString(0), QString());
}

TEST(DMMemoria, EditorGenericoEditaEIncluiNaGrade)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T;
    T_DMBase *LpModulo = T_DMBase::ExecuteDock(QStringLiteral("T_DMMemoria"), 70, QStringLiteral("DEMO_EXEMPLO"),
                                               QString(), false, false);
    ASSERT_NE(LpModulo, nullptr);
    auto *LpMemoria = qobject_cast<T_DMMemoria *>(LpModulo);
    ASSERT_NE(LpMemoria, nullptr);
    LpModulo->FinalizaApresentacao(true);
    auto *LpForm = qobject_cast<T_FormPesquisa *>(LpModulo->FormPesq());
    ASSERT_NE(LpForm, nullptr);
    // No filter controls: the list opens at once.
    for (const auto &LMensagem : T.Roteiro.Mensagens())
        ADD_FAILURE() << LMensagem.sTexto.toStdString();
    // Active although ActionFiltrar was never triggered, unlike the example form, which waits for
    // the user to filter.
    ASSERT_TRUE(LpMemoria->memDados->Active());
    EXPECT_EQ(LpMemoria->memDados->RecordCount(), 5);
    EXPECT_EQ(LpForm->findChild<QLineEdit *>(QStringLiteral("edEstatisticaRegistros"))->text(), QStringLiteral("5"));

    TkvGridDBTableView *LpGrade = LpForm->Grade();
    TkvModeloGrade *LpModelo = LpGrade->Modelo();
    const int LiNome = LpGrade->Coluna(QStringLiteral("NOME"));
    // Change a cell of row 1, then move on: the row is written.
    LpGrade->setCurrentIndex(LpModelo->IndiceDaLinha(0, LiNome));
    LpForm->ActionAlterar->trigger();
    EXPECT_FALSE(LpModulo->Ocupado());
    // This only puts the value in the row being edited; it reaches the table when the current row
    // changes on the next line.
    ASSERT_TRUE(LpModelo->setData(LpModelo->IndiceDaLinha(0, LiNome), QStringLiteral("Limpeza geral")));
    LpGrade->setCurrentIndex(LpModelo->IndiceDaLinha(1, LiNome));
    EXPECT_EQ(T.Psql("SELECT nome FROM gxr.demo_exemplo WHERE codexemplo = 1"), QStringLiteral("Limpeza geral"));

    // Incluir: a new row in the grid; saved, it shows its new key without a reload.
    LpForm->ActionNovo->trigger();
    ASSERT_EQ(LpMemoria->memDados->State(), dsInsert);
    // Turns the record number, counted from 1, into a grid row counted from zero: record 6 is row
    // 5. Taking it from the dataset avoids assuming where the new row is placed.
    const int LiLinhaNova = LpMemoria->memDados->RecNo() - 1;
    ASSERT_TRUE(LpModelo->setData(LpModelo->IndiceDaLinha(LiLinhaNova, LiNome), QStringLiteral("Vigilância")));
    // Saves explicitly, where the change above was saved by leaving the row.
    ASSERT_TRUE(LpMemoria->GravaEdicao());
    const QString LsNovo = T.Psql("SELECT codexemplo FROM gxr.demo_exemplo WHERE nome = 'Vigilância'");
    ASSERT_FALSE(LsNovo.isEmpty());
    const int LiCodigo = LpGrade->Coluna(QStringLiteral("CODEXEMPLO"));
    // Read from the grid's model at the same row, so the key must have come back with the save.
    EXPECT_EQ(LpModelo->data(LpModelo->IndiceDaLinha(LiLinhaNova, LiCodigo)).toString(), LsNovo);
    EXPECT_EQ(LpMemoria->memDados->RecordCount(), 6);
}

TEST(DMMemoria, RegistroSoLeProtegeChavesBaixas)
{
    if (!TServidorTeste::Disponivel())
        return;
    // One case: whether the user is an administrator, the code of the current row and whether
    // editing must be allowed.
    struct TCaso {
        bool bAdmin;
        int iCodigo;
        bool bPermite;
    };
    // The limit of 3 is inclusive: an ordinary user may not edit code 3 but may edit 4, and an
    // administrator may edit 3 as well.
    for (const TCaso &LCaso : {TCaso{false, 3, false}, TCaso{false, 4, true}, TCaso{true, 3, true}}) {
        // Each case gets its own environment, with the administrator flag set before the module is
        // created.
        TModuloTeste T;
        T.P.Aplicacao.FDados.AdminKOVA = LCaso.bAdmin;
        class TdmProtegido : public T_DMMemoria {
        public:
            // The subclass exists only to set the read-only limit, the highest key that is
            // protected.
            TdmProtegido() { FiRegistroSoLe = 3; }
        } LModulo;
        LModulo.SetTabelaBase(QStringLiteral("VW_DEMO_EXEMPLO"));
        // Lifts the general block on editing, so that a refusal below comes from the key limit.
        LModulo.SetBloqueiaEdicao(false);
        LModulo.memDados->SetCampoChave(QStringLiteral("CODEXEMPLO"));
        LModulo.memDados->Ativar();
        LModulo.memDados->SetRecNo(LinhaDoCodigo(*LModulo.memDados, LCaso.iCodigo) + 1);
        EXPECT_EQ(LModulo.PermiteEdicao(), LCaso.bPermite) << LCaso.bAdmin << " " << LCaso.iCodigo;
    }
}
