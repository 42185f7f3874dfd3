// The controller: dictionary entry, filter composition and binding, reuse of an open
// module, busy state around record actions.
#include "ModuloTeste.h"

#include "KOVADMTela.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A module whose conditions the test sets, and whose edit path fails on demand.
class TdmFiltroTeste : public TdmExemplo {
    Q_OBJECT
public:
    // Invokable, so that the class can be instantiated through its meta-object.
    Q_INVOKABLE explicit TdmFiltroTeste(QObject *AOwner = nullptr) : TdmExemplo(AOwner) {}
    QStringList aCondicoes;
    QString sInicio;
    bool bFalhaEdicao = false;

protected:
    // The order matters: the inherited filter comes first, then each condition is added with AND
    // and parentheses, an empty one adding nothing. Only then can AjustaFiltroBase change the
    // operator at the start, turning " AND (e.CodExemplo < 3)" into " OR (e.CodExemplo < 3)".
    void AdicionaFiltro() override
    {
        T_dmGeral::AdicionaFiltro();
        for (const QString &LsCondicao : aCondicoes)
            MontaFiltroBase(LsCondicao);
        if (!sInicio.isEmpty())
            AjustaFiltroBase(sInicio);
    }
    // Replaces the presentation of the edit form altogether: no form opens, and with the flag set
    // the action ends in an exception.
    void ApresentaEdicao(TkvTipoAcaoCadastro) override
    {
        if (bFalhaEdicao)
            throw std::runtime_error("falha na edição");
    }
};
// Registers the class during static initialisation, before any test asks for it.
TkvRegistraClasse<TdmFiltroTeste> GRegistroFiltro;

TdmFiltroTeste *NovoFiltro()
{
    // Empty table and variant: the module keeps the base table that its class sets.
    return T_DMBase::Executar<TdmFiltroTeste>(true, QString(), QString());
}

// ExecuteDock as a menu row calls it; read-only and repetition off unless asked.
T_DMBase *Dock(const char *psClasse, int piMenu, const char *psTabela = "", bool pbSomenteLeitura = false,
               bool pbRepete = false)
{
    return T_DMBase::ExecuteDock(QString::fromLatin1(psClasse), piMenu, QString::fromLatin1(psTabela), QString(),
                                 pbSomenteLeitura, pbRepete);
}

}  // namespace

TEST(DMBase, DicionarioDaTabelaBaseOuPadroes)
{
    // Without a test server the test ends here and counts as passed. The same guard opens every
    // test below.
    if (!TServidorTeste::Disponivel())
        return;
    // Its destructor deletes the modules still open, so most tests leave theirs behind.
    TModuloTeste T;
    T_DMBase *LpExemplo = T_DMBase::Executar<TdmExemplo>(true, QString(), QStringLiteral("V1"));
    ASSERT_NE(LpExemplo, nullptr);
    EXPECT_EQ(LpExemplo->NomeObjeto(), QStringLiteral("Exemplo"));
    EXPECT_EQ(LpExemplo->CampoChave(), QStringLiteral("CODEXEMPLO"));
    EXPECT_TRUE(LpExemplo->MostraLog());
    EXPECT_TRUE(LpExemplo->MostraDoc());
    EXPECT_FALSE(LpExemplo->BloqueiaEdicao());
    EXPECT_EQ(LpExemplo->Variante(), QStringLiteral("V1"));
    // A base table without a dictionary row keeps the defaults.
    T_DMBase *LpSem = T_DMBase::Executar(QStringLiteral("T_DMMemoria"), true, QStringLiteral("DEMO_EXEMPLO"), QString());
    ASSERT_NE(LpSem, nullptr);
    // These are the values of a module before any dictionary row is applied: the name "Registro",
    // no key field and the three flags off.
    EXPECT_EQ(LpSem->NomeObjeto(), QStringLiteral("Registro"));
    EXPECT_TRUE(LpSem->CampoChave().isEmpty());
    EXPECT_FALSE(LpSem->MostraLog() || LpSem->MostraDoc() || LpSem->MostraFup());
    // An unknown class name gives null, so callers that take the name from data must check the
    // result.
    EXPECT_EQ(T_DMBase::Executar(QStringLiteral("TClasseInexistente"), true, QString(), QString()), nullptr);
}

// Criar: the module as its PreencheParametros names it, without reading the dictionary.
TEST(DMBase, CriarSemDicionario)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T;
    TdmExemplo *LpExemplo = T_DMBase::Criar<TdmExemplo>();
    ASSERT_NE(LpExemplo, nullptr);
    // The application owns the new module until someone deletes it, as this test does further
    // down.
    EXPECT_EQ(LpExemplo->parent(), qApp);
    EXPECT_TRUE(LpExemplo->UsaFiltroEmpresa()) << "PreencheParametros ran";
    EXPECT_EQ(LpExemplo->NomeObjeto(), QStringLiteral("Registro")) << "no dictionary lookup";
    EXPECT_TRUE(LpExemplo->CampoChave().isEmpty());
    EXPECT_TRUE(LpExemplo->FiltroBase().isEmpty());
    // A company code of -1 stands for no company chosen.
    EXPECT_EQ(LpExemplo->CodEmpresa(), -1);
    delete LpExemplo;
    EXPECT_EQ(T_DMBase::Criar(QStringLiteral("TClasseInexistente")), nullptr);
}

TEST(DMBase, FiltroComposto)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T;
    // Each case gives the fixed filter, the conditions, whether only the fixed filter counts, the
    // leading operator, the expected text and the rows left of the five in the demo table. In the
    // third case the fixed part enters without parentheses and before the condition, and the two
    // together leave 2 rows. With only the fixed filter in force the condition is dropped and 4
    // rows remain.
    const struct {
        const char *sFixo;
        QStringList aCondicoes;
        bool bSoFixo;
        const char *sInicio;
        const char *sEsperado;
        int iLinhas;
    } LaCasos[] = {
        {"", {}, false, "", "", 5},
        {"", {"e.CodExemplo > 2"}, false, "", " AND (e.CodExemplo > 2)", 3},
        {"e.Valor > 1000", {"e.CodExemplo > 2"}, false, "", " AND e.Valor > 1000 AND (e.CodExemplo > 2)", 2},
        {"e.Valor > 1000", {}, false, "", " AND e.Valor > 1000", 4},
        {"", {"e.CodExemplo > 2", "", "e.CodEmpresa = 1"}, false, "",
         " AND (e.CodExemplo > 2) AND (e.CodEmpresa = 1)", 1},
        {"e.Valor > 1000", {"e.CodExemplo > 2"}, true, "", " AND e.Valor > 1000", 4},
        {"", {"e.CodExemplo < 3"}, false, "OR", " OR (e.CodExemplo < 3)", 5},
    };
    for (const auto &LCaso : LaCasos) {
        // A new module for each case, deleted at the end of the turn, so no filter carries over to
        // the next one.
        auto *LpModulo = NovoFiltro();
        ASSERT_NE(LpModulo, nullptr);
        LpModulo->aCondicoes = LCaso.aCondicoes;
        LpModulo->sInicio = QString::fromLatin1(LCaso.sInicio);
        LpModulo->SetFiltroFixo(QString::fromLatin1(LCaso.sFixo));
        LpModulo->SetFiltrarSoFixo(LCaso.bSoFixo);
        LpModulo->Filtrar();
        EXPECT_EQ(LpModulo->FiltroBase(), QString::fromLatin1(LCaso.sEsperado)) << LCaso.sEsperado;
        // On a wrong count the last message shown by the module, if there is one, is printed as a
        // clue.
        EXPECT_EQ(LpModulo->QPesquisa->RecordCount(), LCaso.iLinhas)
            << LCaso.sEsperado << (T.Roteiro.Mensagens().isEmpty() ? QString() : T.Roteiro.Ultima().sTexto).toStdString();
        // The composed text must also be the one handed to the query, not just the one the module
        // reports.
        EXPECT_EQ(LpModulo->QPesquisa->GetVariable(QStringLiteral("FILTROBASE")).toString(),
                  QString::fromLatin1(LCaso.sEsperado));
        delete LpModulo;
    }
}

TEST(DMBase, EmpresaVinculadaComoParametro)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T;
    auto *LpModulo = NovoFiltro();
    ASSERT_NE(LpModulo, nullptr);
    // Company -1 lets all 5 rows through; companies 1 and 2 split them into 3 and 2, and 9 has
    // none.
    const struct {
        int iEmpresa;
        int iLinhas;
    } LaCasos[] = {{-1, 5}, {1, 3}, {2, 2}, {9, 0}};
    for (const auto &LCaso : LaCasos) {
        LpModulo->SetCodEmpresa(LCaso.iEmpresa);
        // Without a search form AdicionaFiltro clears the company: bind it as the form would.
        LpModulo->PreparaFiltro();
        LpModulo->SetCodEmpresa(LCaso.iEmpresa);
        LpModulo->Atualizar(true);
        // The code travels as a bound variable, so the SQL text stays the same whatever the
        // company.
        EXPECT_EQ(LpModulo->QPesquisa->GetVariable(QStringLiteral("PCODEMPRESA")).toInt(), LCaso.iEmpresa);
        EXPECT_EQ(LpModulo->QPesquisa->RecordCount(), LCaso.iLinhas) << LCaso.iEmpresa;
        // The company never reaches the SQL text.
        EXPECT_FALSE(LpModulo->FiltroBase().contains(QString::number(LCaso.iEmpresa)));
    }
}

TEST(DMBase, FiltroObrigatorioSemFiltroRecusa)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T;
    auto *LpModulo = NovoFiltro();
    ASSERT_NE(LpModulo, nullptr);
    LpModulo->SetTituloMensagem(QStringLiteral("Cadastro de Exemplo"));
    LpModulo->SetFiltroObrigatorio(true);
    // With nothing to filter by, the query is not opened at all and the user gets exactly one
    // message.
    LpModulo->Filtrar();
    EXPECT_FALSE(LpModulo->QPesquisa->Active());
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("é obrigatório informar um filtro")));
    // A fixed filter is enough to satisfy the obligation, even though the user chose nothing.
    LpModulo->SetFiltroFixo(QStringLiteral("e.CodExemplo = 1"));
    LpModulo->Filtrar();
    EXPECT_EQ(LpModulo->QPesquisa->RecordCount(), 1);
}

TEST(DMBase, ExecuteDockReusaModuloAberto)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T;
    // Menu row 10 opens the module; the calls below show when a later row gets this same object
    // back.
    T_DMBase *LpPrimeiro = Dock("TdmExemplo", 10);
    ASSERT_NE(LpPrimeiro, nullptr);
    EXPECT_EQ(LpPrimeiro->CodMenu(), 10);
    // Same class (or a base of it) again: the open module, now read-only from this menu row.
    EXPECT_EQ(Dock("tdmexemplo", 11, "", true), LpPrimeiro);
    // Reuse is not passive: the open module takes over the menu code and the read-only state of
    // the latest call.
    EXPECT_EQ(LpPrimeiro->CodMenu(), 11);
    EXPECT_TRUE(LpPrimeiro->BloqueiaEdicao());
    // Asking for a base class is met by an open module of a derived one.
    EXPECT_EQ(Dock("T_dmGeral", 12), LpPrimeiro);
    // Repetition allowed, or another base table: a new module.
    T_DMBase *LpSegundo = Dock("TdmExemplo", 10, "", false, true);
    // With repetition allowed, an equal module already open is ignored and a second one is made.
    EXPECT_NE(LpSegundo, LpPrimeiro);
    EXPECT_EQ(T_DMBase::ModulosAbertos().size(), 2);
    T_DMBase *LpTabela = Dock("T_DMMemoria", 70, "DEMO_EXEMPLO");
    // Class names match in any case, but table names must match exactly: the lower-case name opens
    // another module, and the upper-case one still finds the first.
    EXPECT_NE(Dock("T_DMMemoria", 70, "demo_exemplo"), LpTabela);
    EXPECT_EQ(Dock("T_DMMemoria", 70, "DEMO_EXEMPLO"), LpTabela);
}

TEST(DMBase, OcupadoLiberadoMesmoQuandoAcaoFalha)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T;
    auto *LpModulo = NovoFiltro();
    ASSERT_NE(LpModulo, nullptr);
    LpModulo->Filtrar();
    // Editar needs a current row, so an empty list would make the second turn of the loop
    // meaningless.
    ASSERT_FALSE(LpModulo->QPesquisa->IsEmpty());
    LpModulo->bFalhaEdicao = true;
    // Both actions go through ApresentaEdicao, which throws here. The exception must reach the
    // caller, and the busy state must still be released, or the module would stay locked after one
    // failure.
    for (void (T_DMBase::*LpAcao)() : {&T_DMBase::Inserir, &T_DMBase::Editar}) {
        EXPECT_THROW((LpModulo->*LpAcao)(), std::runtime_error);
        EXPECT_FALSE(LpModulo->Ocupado());
        // Leaves any insert or edit state that the failed action left behind, so the next action
        // starts from browsing.
        LpModulo->QPesquisa->Cancel();
    }
    // Read-only from the menu: nothing is edited or deleted.
    LpModulo->bFalhaEdicao = false;
    LpModulo->SetBloqueiaEdicao(true);
    EXPECT_FALSE(LpModulo->PermiteEdicao());
    EXPECT_FALSE(LpModulo->PermiteInclusao());
    // Refused with a message. The count is read straight from the database, so a row deleted there
    // could not be hidden by the list in memory.
    LpModulo->Apagar();
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("apenas para consulta")));
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.demo_exemplo"), QStringLiteral("5"));
}

TEST(DMBase, SemFormularioDeEdicaoAvisaEDesfazALinha)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T;
    auto *LpModulo = T_DMBase::Executar<TdmExemplo>(true, QString(), QString());
    ASSERT_NE(LpModulo, nullptr);
    // An empty form class makes the search for the edit form fail, after the module itself has
    // opened normally.
    LpModulo->SetClasseFormCadastro({});
    LpModulo->Filtrar();
    LpModulo->Inserir();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Classe para edição de Exemplo não encontrada.")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    // The row begun by Inserir must be undone when no form can show it: the query is back to
    // browsing with its 5 rows, and the module is not busy.
    EXPECT_EQ(LpModulo->QPesquisa->State(), dsBrowse);
    EXPECT_EQ(LpModulo->QPesquisa->RecordCount(), 5);
    EXPECT_FALSE(LpModulo->Ocupado());
    // Editing has to end the same way, with the query out of edit state and the table untouched.
    LpModulo->Editar();
    EXPECT_EQ(LpModulo->QPesquisa->State(), dsBrowse);
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.demo_exemplo"), QStringLiteral("5"));
}

#include "test_DMBase.moc"
