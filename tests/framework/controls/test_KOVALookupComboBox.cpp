// The lookup combo over the demo database, driven as a person would: nothing is read until
// the list is wanted, typing seeks a row, Enter chooses it.
#include "Digitacao.h"
#include "KOVACheckComboBox.h"
#include "KOVAFiltros.h"
#include "KOVALookupComboBox.h"
#include "LookupTeste.h"
#include "kvOracleQuery.h"
#include "kvRoteiroMensagens.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

using Lookup = TLookupBanco;

// Drives the lookup combos against a fresh demo database and checks three things together: the
// rows in the search data set, the value chosen, and the SQL condition that follows from it. The
// fixture makes its session the default, so a lookup needs no session of its own; the error test
// removes that default to see what remains. Seeking a row only moves the list's current row, and
// the value changes on Enter. The last test runs the composed conditions on the server, so their
// syntax is tested as well as their text.
int ColunasVisiveis(const TkvComboBoxLookupComum &pLookup)
{
    int LiTotal = 0;
    for (int i = 0; i < pLookup.Lista()->model()->columnCount(); ++i)
        LiTotal += pLookup.Lista()->isColumnHidden(i) ? 0 : 1;
    return LiTotal;
}

TEST_F(Lookup, DigitarLocalizaEnterEscolhe)
{
    // The fixture leaves the session closed when there is no server, and the test then ends
    // without checking anything.
    if (!Pronto())
        return;
    QWidget LForm;
    // The form owns the combo as its parent and deletes it, so there is no delete here.
    auto *LpEstado = new TkvComboBoxLookupEstado(&LForm);
    LpEstado->setObjectName("cbEstado");
    LpEstado->SetCampoFiltro("c.CodEstado");
    LForm.show();
    EXPECT_FALSE(LpEstado->DataSetPesquisa()->Active()) << "no list query when the form opens";

    QLineEdit *LpEdit = LForm.findChild<QLineEdit *>("edTexto");
    LpEdit->setFocus();
    Digita(LpEdit, "S");
    ASSERT_TRUE(LpEstado->ListaAberta());
    EXPECT_EQ(LpEstado->DataSetPesquisa()->RecordCount(), 3);
    EXPECT_TRUE(LpEstado->Lista()->horizontalHeader()->isVisible());
    EXPECT_EQ(ColunasVisiveis(*LpEstado), 2);
    EXPECT_EQ(LpEstado->Lista()->currentIndex().row(), 2);    // "SP - São Paulo", ordered by UF
    // The row found by typing is not yet a value, so it must not filter anything.
    EXPECT_TRUE(LpEstado->FiltroMontado().isEmpty());

    QTest::keyClick(LpEdit, Qt::Key_Return);
    EXPECT_FALSE(LpEstado->ListaAberta());
    EXPECT_EQ(LpEstado->ValorInteiro(), 35);
    EXPECT_EQ(LpEstado->Texto(), QStringLiteral("São Paulo (SP)"));
    EXPECT_EQ(LpEstado->FiltroMontado(), "c.CodEstado = 35");
    EXPECT_EQ(LpEstado->ConteudoString("SIGLA"), "SP");

    // a text that only the second column holds; the list is built again after a change
    LpEdit->selectAll();
    Digita(LpEdit, "Rio");
    ASSERT_TRUE(LpEstado->ListaAberta());
    EXPECT_EQ(LpEstado->DataSetPesquisa()->RecordCount(), 3);
    // No abbreviation starts with Rio, so the match is by name, on row 1; Down then moves to row
    // 2, which is São Paulo with code 35.
    EXPECT_EQ(LpEstado->Lista()->currentIndex().row(), 1);
    QTest::keyClick(LpEstado->Lista(), Qt::Key_Down);    // the arrows move in the list
    QTest::keyClick(LpEstado->Lista(), Qt::Key_Return);
    EXPECT_EQ(LpEstado->ValorInteiro(), 35);
    // Escape gives the value's text back
    LpEdit->selectAll();
    Digita(LpEdit, "M");
    // The M had moved the search away from São Paulo; Escape drops it and the value stays 35.
    QTest::keyClick(LpEstado->Lista(), Qt::Key_Escape);
    EXPECT_EQ(LpEstado->ValorInteiro(), 35);
    EXPECT_EQ(LpEdit->text(), QStringLiteral("São Paulo (SP)"));
}

TEST_F(Lookup, FormasDeAbrirColunasEConteudo)
{
    if (!Pronto())
        return;
    TkvComboBoxLookup LLookup;
    LLookup.setObjectName("cbCidade");
    LLookup.SetSQLText("SELECT c.codestadocidade codigo, c.codestado, c.cidade descricao FROM vw_glb_estadocidade c");
    // This mode succeeds with an open but empty data set: the columns are known and no row is
    // read.
    ASSERT_TRUE(LLookup.Abrir(kvfaNaoAbrir));
    EXPECT_EQ(LLookup.DataSetPesquisa()->RecordCount(), 0);
    ASSERT_TRUE(LLookup.Abrir(kvfaAbrir));
    EXPECT_EQ(LLookup.DataSetPesquisa()->RecordCount(), 4) << "the empty wrapping is not kept";
    // no prefixed fields: the list shows Descricao alone, without a header
    EXPECT_EQ(LLookup.LayoutLista().iCampoMostrado, 2);
    EXPECT_EQ(ColunasVisiveis(LLookup), 1);
    EXPECT_FALSE(LLookup.LayoutLista().bCabecalho);

    // before the list is open, a value reads only its row
    LLookup.ReabrirAoUsar();
    LLookup.SetEditValue(3509502);
    // One row, not the four of the full list: the value is looked up by its key alone.
    EXPECT_EQ(LLookup.DataSetPesquisa()->RecordCount(), 1);
    EXPECT_EQ(LLookup.Texto(), "Campinas");
    EXPECT_EQ(LLookup.ConteudoInteger("CODESTADO"), 35);
    EXPECT_EQ(LLookup.ConteudoString("NAO_EXISTE"), "");
    // The typed getters answer an unknown column with an empty result, while conteudoVariant
    // throws, so a caller must choose between them knowingly.
    EXPECT_THROW(LLookup.conteudoVariant("NAO_EXISTE"), std::exception);
    // a key by another column opens the full list first
    EXPECT_EQ(LLookup.BuscaChave("DESCRICAO", "Belo Horizonte").toLongLong(), 3106200);
    LLookup.AtribuiValor("DESCRICAO", "Rio de Janeiro");
    EXPECT_EQ(LLookup.ValorInteiro(), 3304557);
    EXPECT_EQ(LLookup.Texto(), "Rio de Janeiro");
    EXPECT_TRUE(LLookup.Valido());
    LLookup.SetEditValue(QVariant());
    EXPECT_FALSE(LLookup.Valido()) << "a lookup without a value is reported unless it may be empty";
    EXPECT_EQ(LLookup.MensagemErro(), "não pode ficar sem preenchimento");
    // With no value chosen the getters return empty text and zero, so zero does not prove that a
    // row was found.
    EXPECT_EQ(LLookup.ConteudoString("DESCRICAO"), "");
    EXPECT_EQ(LLookup.ConteudoInteger("CODESTADO"), 0);

    // a key that holds an apostrophe stays a literal
    TkvComboBoxLookup LTexto;
    LTexto.SetSQLText("SELECT sigla codigo, descricao \"DESC_Nome\", sigla \"DESC_UF\" FROM vw_glb_estado");
    LTexto.SetCampoFiltro("c.sigla");
    LTexto.SetEditValue("S'P");
    // No row matches, but the query did run: an apostrophe left bare would have broken the
    // statement.
    EXPECT_EQ(LTexto.DataSetPesquisa()->RecordCount(), 0);
    EXPECT_EQ(LTexto.FiltroMontado(), "c.sigla = 'S''P'");
}

TEST_F(Lookup, CidadesDoEstadoRepeticaoEPrimeiraLinha)
{
    if (!Pronto())
        return;
    TkvComboBoxLookupCidade LCidade;
    LCidade.SetCodEstado(-7);
    // A negative state code is stored as -1, meaning no state, and the list is then empty.
    EXPECT_EQ(LCidade.CodEstado(), -1);
    EXPECT_EQ(LCidade.DataSetPesquisa()->RecordCount(), 0);
    // Switched on before the state is set, so that loading the cities also chooses the first of
    // them.
    LCidade.SetPreenchimentoAutomatico(true);
    LCidade.SetCodEstado(35);
    EXPECT_EQ(LCidade.DataSetPesquisa()->RecordCount(), 2);
    EXPECT_EQ(LCidade.ValorInteiro(), 3509502) << "Campinas comes first by name";

    // states already in a grid are not offered again
    std::unique_ptr<TkvOracleDataSet> LpGrade =
        FSessao.ExecuteAndCreateDataSet("SELECT codestado FROM vw_glb_estado WHERE sigla <> 'MG'", true);
    TkvComboBoxLookupEstado LEstado;
    // The lookup receives a bare pointer. LpGrade is declared first and so is destroyed after
    // LEstado, which keeps the pointer valid. The grid holds the states other than MG, so MG is
    // the one left to offer.
    LEstado.SetGridRepeticao(LpGrade.get(), "CODESTADO");
    ASSERT_TRUE(LEstado.Abrir(kvfaAbrir));
    EXPECT_EQ(LEstado.DataSetPesquisa()->RecordCount(), 1);
    EXPECT_EQ(LEstado.DataSetPesquisa()->TextoCelula(0, 4), "MG");
}

TEST_F(Lookup, ErrosSaoMostradosENaoPropagam)
{
    if (!Pronto())
        return;
    TkvRoteiroMensagens LRoteiro;
    TkvComboBoxLookup LLookup;
    LLookup.setObjectName("cbErrado");
    LLookup.SetSQLText("SELECT x FROM tabela_que_nao_existe");
    EXPECT_FALSE(LLookup.Abrir(kvfaAbrir));
    // The number of recorded messages is checked along with the result, because Abrir reports a
    // failure by returning false and showing a message, not by throwing.
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, "cbErrado");
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.startsWith("Problema para abrir SQL"));

    TkvComboBoxLookupTabela LVazio;    // no view named: nothing to open, said once a session exists
    LVazio.setObjectName("cbVazio");
    EXPECT_FALSE(LVazio.Abrir(kvfaAbrir));
    // Still 1: a lookup that has not been given a view fails without a message, unlike the one
    // further down whose view is taken away after use.
    EXPECT_EQ(LRoteiro.Mensagens().size(), 1);
    LVazio.SetViewFonte("vw_glb_estado");
    LVazio.SetViewCampoCodigo("codestado");
    LVazio.SetViewCampoDescricao("descricao");
    LVazio.SetViewExpressaoFiltroFixo("c.sigla <> 'SP'");
    EXPECT_TRUE(LVazio.Abrir(kvfaAbrir));
    // The fixed filter removes SP from the three states.
    EXPECT_EQ(LVazio.DataSetPesquisa()->RecordCount(), 2);
    LVazio.SetViewFonte("");
    LVazio.Abrir(kvfaAbrir);
    ASSERT_EQ(LRoteiro.Mensagens().size(), 2);
    // The title joins the object name and the class name, so the faulty control can be found on a
    // form.
    EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, "cbVazio=>TkvComboBoxLookupTabela");
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.startsWith("Não foi possível abrir a consulta"));

    // without any session nothing is opened and nothing is said
    TkvComboBoxLookupComum::DefineSessaoPadrao({});
    TkvComboBoxLookupEstado LSemSessao;
    EXPECT_FALSE(LSemSessao.Abrir(kvfaAbrir));
    EXPECT_EQ(LRoteiro.Mensagens().size(), 2);
    // an own session that is connected comes first
    LSemSessao.SetSessaoORCL(&FSessao);
    // The default session is gone at this point, so the success is due to the lookup's own
    // session.
    EXPECT_TRUE(LSemSessao.Abrir(kvfaAbrir));
}

TEST_F(Lookup, CheckComboEFiltrosNoBanco)
{
    if (!Pronto())
        return;
    TkvCheckBoxCombo LCombo;
    LCombo.SetCampoFiltro("c.conssituacao");
    LCombo.SetSQLFixa("SELECT codconstante codigo, descricao, CASE WHEN codconstante = 31 THEN 1 ELSE 0 END selecao "
                      "FROM glb_constante WHERE codgrupo = 4 ORDER BY codconstante");
    LCombo.show();
    EXPECT_EQ(LCombo.count(), 4);
    // The selecao column sets the initial ticks: it is 1 for code 31 only, so the filter starts
    // with that item.
    EXPECT_EQ(LCombo.FiltroMontado(), "c.conssituacao = 31");
    {
        TkvRoteiroMensagens LRoteiro;
        LCombo.PreencheCombo("SELECT nada");
        ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
        // LCombo has no object name, and the title shown is its class name.
        EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, "TkvCheckBoxCombo");
    }

    // the composed conditions run as they are; typed syntax stays inside the literals
    auto LConta = [this](const QString &psFrom, const QString &psFiltro) {
        TkvOracleQuery LQuery;
        LQuery.SetSession(&FSessao);
        // The condition is appended unchanged, so a mistake in its quoting or syntax would show up
        // as a server error or a wrong count.
        LQuery.SetSQL("SELECT count(*) FROM " + psFrom + " WHERE " + psFiltro);
        LQuery.Execute();
        return LQuery.Field(0).toInt();
    };
    // One row every six hours: one on 31 January, four on each of the 29 days of February, two on
    // 1 March.
    const QString LsHoras = "(SELECT d FROM generate_series(timestamp '2024-01-31 18:00', timestamp '2024-03-01 06:00', "
                            "interval '6 hours') d) t";
    TkvFiltroDataEdit LData;
    LData.SetFiltroBase("t.d");
    LData.DefineFiltroInicial(QDate(2024, 2, 1), QDate(2024, 2, 29));
    // 116 rows: 29 February at 18:00 is inside, 1 March at 00:00 is outside.
    EXPECT_EQ(LConta(LsHoras, LData.FiltroMontado()), 29 * 4) << "the whole last day";
    LData.DefineFiltroInicial(QDate(), QDate(2024, 2, 29));
    // Without a start the row of 31 January counts too, which makes 117.
    EXPECT_EQ(LConta(LsHoras, LData.FiltroMontado()), 1 + 29 * 4) << "an end alone takes its whole day too";

    TkvFiltroTextoEdit LTexto;
    // The filter turns typed text to upper case, so the column has to be in upper case as well.
    LTexto.SetFiltroBase("upper(c.nome)");
    Digita(&LTexto, "x'; drop table glb_usuario; --");
    EXPECT_EQ(LConta("vw_glb_usuario c", LTexto.FiltroMontado()), 0);
    LTexto.clear();
    Digita(&LTexto, "jo%o%;maria%");
    // Two patterns joined by OR find one user each. The view still answering also shows that the
    // statement typed before was not executed.
    EXPECT_EQ(LConta("vw_glb_usuario c", LTexto.FiltroMontado()), 2);
    TkvFiltroInteiroEdit LInteiro;
    LInteiro.SetFiltroBase("c.codusuario");
    Digita(&LInteiro, "2:3;10,11");
    // The range 2:3 gives two users and the list 10,11 gives two groups.
    EXPECT_EQ(LConta("vw_glb_usuario c", LInteiro.FiltroMontado()), 4);
}

}  // namespace
