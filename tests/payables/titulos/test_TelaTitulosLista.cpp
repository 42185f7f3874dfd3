// The payable titles' list driven offscreen as João: the four open situations ticked at
// opening, the filters narrowing the demo titles, delete only while open, the actions shown by
// his rights and the title's situation and refused by the server once taken away, the report
// values, and the list embedded in a host standing in for a service order.
#include "CadastroTeste.h"

#include "FIN_Titulo.h"
#include "FIN_Titulo_Pesquisa.h"
#include "KOVACheckComboBox.h"
#include "KOVAControleAcesso.h"
#include "KOVAFiltros.h"
#include "KOVAMensagem.h"
#include "kvFROracle.h"
#include "kvModuloEmbutido.h"
#include "kvRelDocumento.h"
#include "kvRelPrevia.h"
#include "kvRelatorioTela.h"

#include <QAction>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

// Opens the titles module through TCadastro and gives the tests typed access to its module, form
// and filter panel. A test reopens the panel, sets the controls, filters, and then reads the grid
// through Documentos or the table through Estado. The access codes must be read before the actions
// are judged, which Ativa does.
struct TLista : TCadastro {
    // The screen access codes read as the program reads them after logon (pbAtiva), or later
    // through Ativa.
    explicit TLista(bool pbAtiva = true) : TCadastro("TdmFIN_Titulo", "joao", 3)
    {
        // With false the codes stay unread, so a test can first delete rights from the database
        // and then call Ativa, as at a logon after the change.
        if (pbAtiva)
            Ativa();
    }
    void Ativa()
    {
        // The codes come first, because the form sets its actions from them. The constructor gets
        // here before a test can assert on the form, so a form that did not open is skipped.
        P.dm->kvControleAcesso->SetActive(true);
        if (Form())
            Form()->AtualizaAcoesTitulo();
    }
    // Null when the module is of another class, as for Form below; hence the ASSERT_NE that opens
    // the tests.
    TdmFIN_Titulo *Modulo() const { return qobject_cast<TdmFIN_Titulo *>(pModulo); }
    TFFIN_Titulo *Form() const { return qobject_cast<TFFIN_Titulo *>(pForm); }
    QStringList Documentos() const { return Coluna(QStringLiteral("NUMERODOCUMENTO")); }
    // The filter panel opened again (Remover filtro), so that its controls take new values.
    void Reabre()
    {
        // A disabled action is left alone, so this may be called whether or not the filter panel
        // is already open.
        if (pForm->ActionRemoverFiltro->isEnabled())
            pForm->ActionRemoverFiltro->trigger();
    }
    void Filtra() { pForm->ActionFiltrar->trigger(); }
    // Every situation ticked as "Mostrar Todos" does: none.
    void Todas()
    {
        // With no situation ticked the filter does not narrow at all: closed titles such as 5002
        // and 5003 then appear too.
        for (int i = 0; i < Form()->cbSituacao->count(); ++i)
            Form()->cbSituacao->Marca(i, false);
    }
    QString Estado(const char *psNumero) const
    {
        // Gives situation/release, for example 10/42. It reads the table, not the grid, so it
        // shows what an action really wrote.
        return Psql(QStringLiteral("SELECT conssituacao || '/' || consliberacao FROM gxr.fin_titulo WHERE numerodocumento = '%1'")
                        .arg(psNumero));
    }
};

TEST(TelaTitulosLista, SituacoesAbertasMarcadasEFiltrosEstreitam)
{
    // Without a test server the test returns here and counts as passed, having checked nothing.
    if (!TServidorTeste::Disponivel())
        return;
    TLista T;
    ASSERT_NE(T.Form(), nullptr);
    // Compared as text, so the order counts as well: 15 stands before 10.
    EXPECT_EQ(T.Form()->cbSituacao->ItensMarcados(), "15, 10, 11, 16");
    // Seven of the ten titles João can see: 5004, 5003 and 5002 are in none of the four ticked
    // situations. The empty text is a title with no document number, and the row order is part of
    // the check.
    EXPECT_EQ(T.Documentos(), (QStringList{"5007", "5006", "", "4512", "88123", "5001", "1234"}));
    Foto(*T.pForm, "titulos_lista_acoes");

    // One filter set on an emptied panel and the documents it must leave, in grid order; the name
    // is there for the failure message.
    struct TCaso {
        const char *sNome;
        std::function<void(TFFIN_Titulo &)> fDefine;
        QStringList aEsperados;
    };
    // Periods are typed as first day:last day, a single day being repeated on both sides, and
    // names take % as a wildcard. The payee and CNPJ cases split the whole list between them:
    // three titles and seven, the ten of the first case.
    const std::vector<TCaso> LaCasos{
        {"todas as situações (Maria's title hidden: her department)", [](TFFIN_Titulo &) {},
         {"5007", "5006", "", "5004", "5003", "4512", "88123", "5001", "1234", "5002"}},
        {"pagos em dezembro", [](TFFIN_Titulo &F) { F.edPeriodoPagamento->setText("01/12/2026:31/12/2026"); }, {"5001", "5002"}},
        {"centro de custo 101 no rateio", [](TFFIN_Titulo &F) { F.edCodCC->setText("101"); }, {"4512"}},
        {"centro de custo pelo nome", [](TFFIN_Titulo &F) { F.edNomeCC->setText("SEDE%"); },
         {"5007", "5006", "", "5004", "5003", "5001", "1234", "5002"}},
        {"emitidos em 20/11/2026", [](TFFIN_Titulo &F) { F.edEmissao->setText("20/11/2026:20/11/2026"); }, {"4512"}},
        {"favorecido", [](TFFIN_Titulo &F) { F.edFavorecido->setText("CONDOM%"); }, {"5007", "5001", "5002"}},
        {"CNPJ", [](TFFIN_Titulo &F) { F.edCNPJCPF->setText("11.444.777/0001-61"); }, {"5006", "", "5004", "5003", "4512", "88123", "1234"}},
        {"documento interno", [](TFFIN_Titulo &F) { F.edDocumentoInterno->setText("2"); }, {"88123"}},
        {"texto hostil fica valor", [](TFFIN_Titulo &F) { F.edFavorecido->setText("'; DROP TABLE x; --"); }, {}},
    };
    // The order matters: the panel is reopened, situations unticked and edits emptied before the
    // case sets its own value, so nothing is inherited from the case before.
    for (const TCaso &C : LaCasos) {
        T.Reabre();
        T.Todas();
        // The search goes through nested widgets too, so edits on inner panels are emptied as
        // well.
        for (auto *LpEdit : T.Form()->findChildren<TkvCustomFiltroEdit *>())
            LpEdit->clear();
        C.fDefine(*T.Form());
        T.Filtra();
        EXPECT_EQ(T.Documentos(), C.aEsperados) << C.sNome;
    }
    // Ten titles listed by the first case plus Maria's hidden one: filtering, the quoted text
    // included, removed no row.
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.fin_titulo"), "11");
    // No message was shown in the whole run, so the quoted text raised no error box either; it
    // simply matched nothing.
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
}

TEST(TelaTitulosLista, ApagarSoEmAbertoEAcoesPelaSituacao)
{
    if (!TServidorTeste::Disponivel())
        return;
    TLista T;
    ASSERT_NE(T.Form(), nullptr);
    // The list opens on the open situations, while the cases below also need the paid 5002 and the
    // cancelled 5003, so the situations are unticked first.
    T.Reabre();
    T.Todas();
    T.Filtra();
    TFFIN_Titulo &F = *T.Form();
    struct TCaso {
        const char *sNumero;
        bool bApagar, bCancelarBaixa, bExcluirCancelado;
    };
    // 4512 is open and may be deleted; 5001 is partly paid and allows none of the three; 5002 is
    // paid, so its settlement can be cancelled; 5003 is cancelled and has its own delete action.
    for (const TCaso &C : {TCaso{"4512", true, false, false}, TCaso{"5001", false, false, false},
                           TCaso{"5002", false, true, false}, TCaso{"5003", false, false, true},
                           TCaso{"5006", false, false, false}}) {
        T.Foca(QStringLiteral("NUMERODOCUMENTO"), QLatin1String(C.sNumero));
        // The actions depend on the focused row, so they are worked out again explicitly after
        // each move.
        T.pForm->AtualizaAcoes(T.pForm->Grade());
        // Delete is greyed out, whereas the actions checked next are hidden; hence isEnabled here
        // and isVisible there.
        EXPECT_EQ(F.ActionApagar->isEnabled(), C.bApagar) << C.sNumero;
        EXPECT_EQ(F.acCancelarBaixa->isVisible(), C.bCancelarBaixa) << C.sNumero;
        EXPECT_EQ(F.acExcluirCancelado->isVisible(), C.bExcluirCancelado) << C.sNumero;
        // These three follow João's rights and stay visible in every situation tried; whether the
        // title's situation allows the step is left to the server, which refuses to renegotiate
        // the paid 5002.
        EXPECT_TRUE(F.acLiberar->isVisible() && F.acCancelarLiberacao->isVisible() && F.acRenegociar->isVisible());
        EXPECT_FALSE(F.acVerDocumento->isVisible()) << C.sNumero;
    }
    // The title of a purchase (inclusion 52) shows its received invoice.
    T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("1234"));
    EXPECT_TRUE(F.acVerDocumento->isVisible());

    // Each action asks, writes and reads the list again.
    T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("4512"));
    // The reply has to be queued before the trigger, because the question is asked and answered
    // while the action runs. The title is focused anew before each action, since the list has been
    // read again.
    T.Roteiro.Responde(mrYes);
    F.acLiberar->trigger();
    // The question names the title by a number other than the document's: 1 for document 4512.
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.startsWith("Confirma liberação de pagamento do título 1?")) << T.Roteiro.Ultima().sTexto.toStdString();
    // Releasing moves the second number from 42 to 41 and leaves the situation at 10.
    EXPECT_EQ(T.Estado("4512"), "10/41");
    T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("4512"));
    T.Roteiro.Responde(mrYes);
    F.acCancelarLiberacao->trigger();
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.startsWith("Confirma cancelamento da liberação do título?")) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Estado("4512"), "10/42");
    T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("5007"));
    T.Roteiro.Responde(mrYes);
    F.acRenegociar->trigger();
    // 5007 has no such number to show, so the text goes straight from the word to the question
    // mark.
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.startsWith("Confirma renegociação do título ?")) << T.Roteiro.Ultima().sTexto.toStdString();
    // Renegotiating changes both parts, situation 16 and release 44.
    EXPECT_EQ(T.Estado("5007"), "16/44");
    T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("5002"));
    // No reply is queued for this one, unlike the other actions here.
    F.acCancelarBaixa->trigger();
    // The title is open again but keeps its release, 41.
    EXPECT_EQ(T.Estado("5002"), "10/41");
    // Both columns are read in the same row order, so the position of 5002 in one serves for the
    // other; 5002 must still be listed, as at() cannot take -1.
    EXPECT_EQ(T.Coluna(QStringLiteral("SITUACAO")).at(int(T.Documentos().indexOf("5002"))), "Em Aberto");
    T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("5003"));
    T.Roteiro.Responde(mrYes);
    F.acExcluirCancelado->trigger();
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.startsWith("Confirma exclusão do título cancelado?")) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.fin_titulo WHERE numerodocumento = '5003'"), "0");
    EXPECT_FALSE(T.Documentos().contains("5003"));
}

// Taken away: the actions hide, and the server refuses what is called anyway.
TEST(TelaTitulosLista, SemOAcessoAcaoEscondidaERecusada)
{
    if (!TServidorTeste::Disponivel())
        return;
    TLista T2(false);
    ASSERT_NE(T2.Form(), nullptr);
    // Deleted for every holder of the codes, and before Ativa, so that the form reads them as
    // already gone.
    T2.Psql("DELETE FROM gxr.glb_menuusuario WHERE codmenu IN (178, 235, 474)");
    T2.Ativa();
    EXPECT_FALSE(T2.Form()->acLiberar->isVisible());
    EXPECT_FALSE(T2.Form()->acCancelarLiberacao->isVisible());
    T2.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("4512"));
    // Liberar is called directly, past the hidden action, and still asks its question, so a reply
    // is needed.
    T2.Roteiro.Responde(mrYes);
    EXPECT_FALSE(T2.Modulo()->Liberar());
    // The question and then the refusal, which is why the last message is the one examined.
    ASSERT_EQ(T2.Roteiro.Mensagens().size(), 2);
    EXPECT_TRUE(T2.Roteiro.Ultima().sTexto.contains("Títulos a Pagar: liberar")) << T2.Roteiro.Ultima().sTexto.toStdString();
    // The refused release left the title at 42.
    EXPECT_EQ(T2.Estado("4512"), "10/42");
}

// The reports get the focused title while the grid is whole, and the codes of the titles shown
// once a find text narrows it; a hostile find text is only a text the grid looks for.
TEST(TelaTitulosLista, RelatorioRecebeCodigosMostrados)
{
    if (!TServidorTeste::Disponivel())
        return;
    TLista T;
    ASSERT_NE(T.Form(), nullptr);
    T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("4512"));
    const QString LsCod4512 = T.Psql("SELECT codtitulo FROM gxr.fin_titulo WHERE numerodocumento = '4512'");
    EXPECT_EQ(T.Modulo()->ValorRelatorio("viCodTitulo").toString(), LsCod4512);
    // An invalid value means that no list applies: with the whole grid shown the report works on
    // the focused title.
    EXPECT_FALSE(T.Modulo()->ValorRelatorio("vsTitulos").isValid());
    // The same callback the report box uses to ask for values, so the checks below take the path
    // of a printed report.
    auto &LGetValue = T.pForm->cxbbRelatorios->OnGetValue;
    const int LiFornecedor = T.pModulo->QPesquisa->FieldByName(QStringLiteral("FORNECEDOR")).Index();
    T.pForm->Grade()->Modelo()->SetProcura(QStringLiteral("Kova Segurança"), {LiFornecedor});
    // The expected codes come from the database: the payee's titles in the four situations the
    // list opened with. Both lists are sorted as text before comparing, so row order plays no
    // part.
    const QString LsEsperado = T.Psql("SELECT string_agg(codtitulo::text, ',' ORDER BY codigodocumento DESC) FROM gxr.fin_titulo "
                                      "WHERE codpessoa = 2 AND conssituacao IN (10, 11, 15, 16)");
    QStringList LaRecebidos = LGetValue(QStringLiteral("vsTitulos"), QVariant()).toString().split(',');
    LaRecebidos.sort();
    QStringList LaEsperados = LsEsperado.split(',');
    LaEsperados.sort();
    EXPECT_EQ(LaRecebidos, LaEsperados);
    // The two values exclude each other: once the grid is narrowed, the focused title is no longer
    // given.
    EXPECT_FALSE(LGetValue(QStringLiteral("viCodTitulo"), QVariant()).isValid());

    // The stored report (menu 204) lists exactly the titles shown.
    kvRelatorioTela::InstalaMotor();
    // The find text is still in force here, so the report must print the narrowed list.
    T.pForm->cxbbRelatorios->ImprimirRelatorio(861);
    TFkvRelPrevia *LpPrevia = nullptr;
    // The preview opens as a window of its own, so it is looked for among the application's
    // top-level windows.
    for (QWidget *LpJanela : QApplication::topLevelWidgets())
        if (auto *LpAchada = qobject_cast<TFkvRelPrevia *>(LpJanela))
            LpPrevia = LpAchada;
    ASSERT_NE(LpPrevia, nullptr) << T.Roteiro.Ultima().sTexto.toStdString();
    QString LsTexto;
    // A title may fall on any page, so the text of all pages is joined before searching.
    for (int p = 0; p < LpPrevia->Documento().Paginas(); ++p)
        LsTexto += LpPrevia->Documento().TextoPagina(p);
    for (const char *LsNumero : {"4512", "88123", "5006", "1234"})
        EXPECT_TRUE(LsTexto.contains(QLatin1String(LsNumero))) << LsNumero << " " << LsTexto.toStdString();
    // Open titles of the other payee: in the list at opening, but removed by the find text.
    for (const char *LsNumero : {"5001", "5007"})
        EXPECT_FALSE(LsTexto.contains(QLatin1String(LsNumero))) << LsNumero;
    // A preview left behind could be taken for a new one by a later search of the top-level
    // windows.
    delete LpPrevia;

    T.pForm->Grade()->Modelo()->SetProcura(QStringLiteral("'; DROP TABLE x; --"), {LiFornecedor});
    // With nothing shown the value is 0, not an empty text, so it can still be read as a list of
    // codes.
    EXPECT_EQ(LGetValue(QStringLiteral("vsTitulos"), QVariant()).toString(), "0");
}

// A host standing in for a service order: only its titles, new ones stamped with its number
// and its own defaults, read-only when asked, rebuilt for another master filter.
TEST(TelaTitulosLista, EmbutidoNaOrdemDeServico)
{
    if (!TServidorTeste::Disponivel())
        return;
    TLista T;
    // Set before the embedded list is created, so that it opens on these rows. The paid 5002 is
    // included to show that this list is not held to the open situations.
    T.Psql("UPDATE gxr.fin_titulo SET idos = 77 WHERE numerodocumento IN ('4512', '5002');"
           "UPDATE gxr.fin_titulo SET idos = 78 WHERE numerodocumento = '88123'");
    QWidget LHost;
    LHost.resize(900, 400);
    auto *LpLocal = new QWidget(&LHost);
    (new QVBoxLayout(&LHost))->addWidget(LpLocal);
    // Carries the embedded module from one CriaSPAs call to the next, which is how a later call
    // can find and keep it.
    QPointer<T_dmGeral> LpOwner;
    int LiNovos = 0;
    // The arguments include the place to embed in, the order number, the read-only flag and the
    // master filter. The callback fills each new record with the host's defaults, and LiNovos
    // counts its runs.
    TdmFIN_Titulo *LpOS = TdmFIN_Titulo::CriaSPAs(T.pModulo, LpLocal, LpOwner, 77, false, "OS=77",
                                                   [&](TkvOracleDataSet *poDados) {
                                                       ++LiNovos;
                                                       poDados->FieldByName("OBSERVACAO").SetValue("Da OS 77");
                                                   });
    ASSERT_NE(LpOS, nullptr);
    LHost.show();
    EXPECT_EQ(T.Coluna("NUMERODOCUMENTO", LpOS->QPesquisa), (QStringList{"4512", "5002"}));
    auto *LpLista = qobject_cast<T_FormPesquisa *>(LpOS->FormPesq());
    ASSERT_NE(LpLista, nullptr);
    EXPECT_TRUE(LpLista->ActionNovo->isEnabled());
    EXPECT_TRUE(LpLista->isVisibleTo(&LHost));
    // The new record must carry the order number, the callback's text and the release 42 before
    // the user types anything.
    LpOS->QPesquisa->Append();
    EXPECT_EQ(LpOS->QPesquisa->FieldByName("IDOS").AsVariant().toInt(), 77);
    EXPECT_EQ(LpOS->QPesquisa->FieldByName("OBSERVACAO").AsString(), "Da OS 77");
    EXPECT_EQ(LpOS->QPesquisa->FieldByName("CONSLIBERACAO").AsVariant().toInt(), 42);
    EXPECT_EQ(LiNovos, 1);
    // Dropped without saving, so the order's titles stay as they were for the checks that follow.
    LpOS->QPesquisa->Cancel();
    // The same filter keeps the module; read-only follows every call.
    EXPECT_EQ(TdmFIN_Titulo::CriaSPAs(T.pModulo, LpLocal, LpOwner, 77, true, "OS=77", {}), LpOS);
    // LpLista is still valid here because the call above returned the same module.
    EXPECT_FALSE(LpOS->PermiteEdicao());
    EXPECT_FALSE(LpLista->ActionNovo->isEnabled());
    // Another filter: a new module for the other order.
    TdmFIN_Titulo *LpOutra = TdmFIN_Titulo::CriaSPAs(T.pModulo, LpLocal, LpOwner, 78, false, "OS=78", {});
    // From here on only LpOutra is used: the module of order 77 has been replaced, so LpOS and
    // LpLista must not be touched.
    ASSERT_NE(LpOutra, nullptr);
    EXPECT_EQ(T.Coluna("NUMERODOCUMENTO", LpOutra->QPesquisa), (QStringList{"88123"}));
    Foto(LHost, "titulos_embutido");
    // Released explicitly while the host widget and the owning module still exist.
    TkvModuloEmbutido::Libera(LpOwner);
}

}  // namespace
