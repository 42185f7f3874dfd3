// "Empresas Prospectadas" driven offscreen as joão: a new prospect with its contacts, service,
// visit and tag written in one transaction, in that order; a visit the server refuses keeps
// nothing and every list its rows; the closing date in the visit dialog; the merge notice and
// its one-row message. Screenshots go to capturas/ in the build folder.
#include "RegistroTeste.h"

#include "InstalacaoTeste.h"
#include "ServidoresLocais.h"

#include "Prospeccao.h"
#include "Prospeccao_Cadastro.h"
#include "Prospeccao_CadastroDetalhe.h"
#include "Prospeccao_CadastroVisita.h"
#include "Prospeccao_Pesquisa.h"

#include "FORMBaseCadastro.h"
#include "KOVACheckComboBox.h"
#include "KOVAControleAcesso.h"
#include "KOVADBGrid.h"
#include "KOVAFiltros.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvFROracle.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

#include <QAbstractItemModel>
#include <QDateTimeEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Fixture for the prospects' list and its edit form. A test opens the list as a login, then hands
// NaProspeccao two lambdas: one works inside the form, the other triggers the action that opens
// it. The static helpers each fill one part of the form with fixed codes, and later assertions
// depend on those values, so a change in a helper has to be carried into the expected strings.
class TProspeccao : public TRegistroTeste<TdmPRSP_Prospeccao, TFPRSP_Prospeccao> {
protected:
    // Installs the write log before the list opens, so whatever the module writes later is
    // recorded. The triggers fire once per row, so two contacts log their table twice. They run
    // inside the writer's transaction, so a rollback also removes its log rows. SECURITY DEFINER
    // lets the login under test fill a log table it has no grant on.
    void AbreComo(const char *psLogin)
    {
        FpP = std::make_unique<TPrincipalTeste>(QLatin1String(psLogin), false);
        // The order of the writes, with their transaction, as the server saw them.
        Banco(QStringLiteral(
            "CREATE TABLE public.log_escrita (n serial, tabela text, xid bigint);"
            "CREATE FUNCTION public.loga_escrita() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$ BEGIN"
            " INSERT INTO public.log_escrita (tabela, xid) VALUES (TG_TABLE_NAME, txid_current()); RETURN NULL; END $$;"
            "GRANT EXECUTE ON FUNCTION public.loga_escrita() TO PUBLIC;"
            "CREATE TRIGGER l AFTER INSERT OR UPDATE OR DELETE ON gxr.dvcl_prospeccao FOR EACH ROW EXECUTE FUNCTION public.loga_escrita();"
            "CREATE TRIGGER l AFTER INSERT OR UPDATE OR DELETE ON gxr.dvcl_prospeccaofone FOR EACH ROW EXECUTE FUNCTION public.loga_escrita();"
            "CREATE TRIGGER l AFTER INSERT OR UPDATE OR DELETE ON gxr.dvcl_prospeccaoservico FOR EACH ROW EXECUTE FUNCTION public.loga_escrita();"
            "CREATE TRIGGER l AFTER INSERT OR UPDATE OR DELETE ON gxr.dvcl_prospeccaovisita FOR EACH ROW EXECUTE FUNCTION public.loga_escrita();"
            "CREATE TRIGGER l AFTER INSERT OR UPDATE OR DELETE ON gxr.dvcl_prospeccaoetiqueta FOR EACH ROW EXECUTE FUNCTION public.loga_escrita();"));
        AbreLista(QLatin1String(psLogin), "TdmPRSP_Prospeccao", 274, QSize(1200, 420));
    }
    // Fixes the form type for NaForma. pAcao opens the form although it is the second argument;
    // pNaForma runs while the form is open.
    void NaProspeccao(const std::function<void(TFPRSP_Prospeccao_Cadastro &)> &pNaForma, const std::function<void()> &pAcao)
    {
        NaForma<TFPRSP_Prospeccao_Cadastro>(pNaForma, pAcao);
    }
    // Fills the header but leaves the representative at its default. Visita relies on that, as it
    // expects the visit to inherit representative 2.
    static void Cabecalho(TFPRSP_Prospeccao_Cadastro &F)
    {
        F.edStatus->SetEditValue(1);
        // Typed key by key, as a user would, so the edit's own key handling takes part; the combos
        // are set by code.
        QTest::keyClicks(F.edNomeEmpresa, QStringLiteral("INDÚSTRIA BOREAL LTDA"));
        QTest::keyClicks(F.edApelido, QStringLiteral("BOREAL"));
        F.edRegiao->SetEditValue(2);
        F.edSegmento->SetEditValue(2);
        F.edTipoOrigem->SetEditValue(251);
        F.edOrigem->SetEditValue(1);
    }
    // Adds a contact through the button and its dialog, so the row reaches QTelefones the way a
    // user's row does. Only the name varies, which lets a test tell its contacts apart.
    static void Contato(TFPRSP_Prospeccao_Cadastro &F, const QString &psNome)
    {
        Detalhe<TFPRSP_Prospeccao_CadastroContato>(F.btnIncluirContato, [&](TFPRSP_Prospeccao_CadastroContato &C) {
            C.edTipo->SetEditValue(1);
            C.edNome->setText(psNome);
            C.edDDD->setText(QStringLiteral("11"));
            C.edTelefone->setText(QStringLiteral("3333-4444"));
        });
    }
    // The 18000 entered here comes back as "18.000,00" in the services' footer and as 18000 in the
    // prospect's view.
    static void Servico(TFPRSP_Prospeccao_Cadastro &F)
    {
        Detalhe<TFPRSP_Prospeccao_CadastroServico>(F.btnIncluirServico, [&](TFPRSP_Prospeccao_CadastroServico &S) {
            EXPECT_EQ(S.cbAtivo->Valor(), "1") << "a new service is active";
            S.edServico->SetEditValue(1);
            S.edEstrutura->SetEditValue(1);
            S.edTerceira->SetEditValue(1);
            S.edValorPotencial->setValue(18000);
        });
    }
    // Checks the dialog's defaults before filling anything. Both representatives are expected to
    // be 2, so this helper suits a login whose new prospect starts with that representative.
    static void Visita(TFPRSP_Prospeccao_Cadastro &F, const QDateTime &pdQuando, const std::function<void(TFPRSP_Prospeccao_CadastroVisita &)> &pMais = {})
    {
        Detalhe<TFPRSP_Prospeccao_CadastroVisita>(F.btnIncluirVisita, [&](TFPRSP_Prospeccao_CadastroVisita &V) {
            EXPECT_EQ(V.edRealizado->Valor().toInt(), 0) << "a new visit is an appointment";
            EXPECT_EQ(V.edGestor->EditValue().toInt(), 2) << "the prospect's representative";
            EXPECT_EQ(V.edEfetuadoPor->EditValue().toInt(), 2);
            V.edDHContato->setDateTime(pdQuando);
            V.edTipo->SetEditValue(1);
            V.edAtendidoPor->setText(QStringLiteral("GERENTE DE FACILITIES"));
            V.edDescricao->setPlainText(QStringLiteral("Apresentação da empresa"));
            // pMais defaults to an empty std::function, and calling an empty one throws
            // std::bad_function_call.
            if (pMais)
                pMais(V);
        });
    }
    // Tag 1 is the one the prospect's view later shows as PRIORIDADE.
    static void Marcador(TFPRSP_Prospeccao_Cadastro &F)
    {
        Detalhe<TFPRSP_Prospeccao_CadastroEtiqueta>(F.btnNovoMarcador, [](TFPRSP_Prospeccao_CadastroEtiqueta &E) {
            E.edEtiqueta->SetEditValue(1);
        });
    }
    // Gives the tables in writing order and the number of distinct transactions, such as "a,b |
    // 1". With no rows string_agg is null, and null joined to text stays null, so an empty log
    // comes back as an empty string and not as " | 0".
    std::string Log() const
    {
        return Banco(QStringLiteral("SELECT string_agg(tabela, ',' ORDER BY n) || ' | ' || count(DISTINCT xid) FROM public.log_escrita"))
            .trimmed()
            .toStdString();
    }
    // The last message on a single line, with "|" for each line break, which keeps failure output
    // readable. Text searched for across a line break has to use "|" as well.
    QString Ultima() const { return QString(Roteiro.Ultima().sTexto).replace(QLatin1Char('\n'), QLatin1Char('|')); }
    // Hides the inherited Foto, so the call below must stay qualified or it would call itself. The
    // edit form is first taken out of any maximised state and shrunk to its minimum size, so the
    // picture shows the tightest layout; other widgets are captured as they are.
    static void Foto(QWidget &F, const char *psNome)
    {
        if (qobject_cast<TFPRSP_Prospeccao_Cadastro *>(&F)) {
            F.showNormal();
            F.resize(F.minimumSize());
        }
        TPessoaTeste::Foto(F, psNome);
    }
};

// A new prospect: the user's representative, then two contacts, a service, a visit and a tag;
// one save writes the prospect, the rows in that order, in one transaction.
TEST_F(TProspeccao, NovaProspeccaoComListasNumaTransacao)
{
    AbreComo("joao");
    NaProspeccao(
        [&](TFPRSP_Prospeccao_Cadastro &F) {
            // Read before the header is filled, so this is the value the module itself gave the
            // new row.
            EXPECT_EQ(F.edRepresentante->EditValue().toInt(), 2) << "joão's own representative";
            EXPECT_EQ(F.pcAbas->tabText(4), "Projetos");
            // A hidden tab keeps its index, so 4 still addresses Projetos here.
            EXPECT_FALSE(F.pcAbas->isTabVisible(4)) << "no projects while inserting";
            Cabecalho(F);
            Contato(F, QStringLiteral("ANA"));
            Contato(F, QStringLiteral("BRUNO"));
            Servico(F);
            Visita(F, QDateTime(QDate(2026, 3, 2), QTime(14, 0)));
            Marcador(F);
            // The dialogs were confirmed but the form was not saved: both contacts exist only as
            // rows of the dataset.
            EXPECT_EQ(Modulo->QTelefones->RecordCount(), 2);
            EXPECT_EQ(Modulo->QServicos->FieldByName(QStringLiteral("V_ATIVO")).AsString(), "SIM");
            EXPECT_EQ(F.grServicos->Rodape()->Texto(QStringLiteral("VALORPOTENCIAL")), QStringLiteral("18.000,00"));
            EXPECT_EQ(Modulo->QRelVisitas->FieldByName(QStringLiteral("V_REALIZADO")).AsString(), "NÃO");
            // The log query runs after every dialog was confirmed, so it would show a detail
            // dialog that wrote on its own.
            EXPECT_EQ(Log(), "") << "nothing written before the save";
            // count() includes hidden tabs, so stopping one short keeps the loop off the last one.
            for (int i = 0; i < F.pcAbas->count() - 1; ++i) {
                F.pcAbas->setCurrentIndex(i);
                // The temporary byte array lives until the end of this statement, long enough for
                // Foto to read the pointer. Storing the pointer in a variable first would leave it
                // dangling.
                Foto(F, QStringLiteral("prospeccao-aba%1").arg(i).toUtf8().constData());
            }
            F.ActionGravar->trigger();
            // A successful save may already have closed the form, so either sign is accepted;
            // otherwise the last message explains the failure.
            EXPECT_TRUE(F.Gravou() || !F.isVisible()) << Ultima().toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    // The contacts' table appears twice, once per row, and the final 1 says that all six writes
    // shared one transaction.
    EXPECT_EQ(Log(), "dvcl_prospeccao,dvcl_prospeccaofone,dvcl_prospeccaofone,dvcl_prospeccaoservico,"
                     "dvcl_prospeccaovisita,dvcl_prospeccaoetiqueta | 1");
    // Codes above 100 single out the new prospect. The expected text reads: representative 2, 0
    // contacts made (the visit is still an appointment), 1 potential service worth 18000, the tag,
    // the contacts' names, and the visit's two representatives with its flag 0. concat_ws skips
    // nulls, so a null column would shift the text and fail the comparison.
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', p.nomeempresa, p.idrepresentante, p.v_qtcontato, p.v_qtpotencial,"
                                   " p.v_valorpotencial, p.v_marcacao, (SELECT string_agg(f.nomecontato, ',' ORDER BY f.nomecontato)"
                                   " FROM gxr.dvcl_prospeccaofone f WHERE f.codprospeccao = p.codprospeccao),"
                                   " (SELECT concat_ws(',', v.idrepresentante, v.idrepresentantect, v.consrealizado)"
                                   "  FROM gxr.dvcl_prospeccaovisita v WHERE v.codprospeccao = p.codprospeccao))"
                                   " FROM gxr.vw_dvcl_prospeccao p WHERE p.codprospeccao > 100"))
                  .trimmed()
                  .toStdString(),
              "INDÚSTRIA BOREAL LTDA|2|0|1|18000|PRIORIDADE|ANA,BRUNO|2,2,0");
}

// A visit the server refuses (the period closed meanwhile): nothing is stored, the form and
// every list keep their rows; in the dialog, with the closing known, the 30th is refused and
// the 31st accepted.
TEST_F(TProspeccao, VisitaRecusadaNaoGravaNadaEListasFicam)
{
    AbreComo("joao");
    NaProspeccao(
        [&](TFPRSP_Prospeccao_Cadastro &F) {
            // Saving may close and destroy the form, so F is touched again only after this pointer
            // proves it is still there.
            const QPointer<TFPRSP_Prospeccao_Cadastro> LpForm(&F);
            Cabecalho(F);
            Contato(F, QStringLiteral("ANA"));
            Servico(F);
            // The dialog accepts this date because no closing is known yet.
            Visita(F, QDateTime(QDate(2025, 1, 30), QTime(10, 0)));
            Marcador(F);
            // Inserted while the form is open and after the visit was accepted, so the module
            // still works with what it knew at opening and the refusal has to come from the
            // server.
            Banco(QStringLiteral("INSERT INTO gxr.ctb_fechamento (codempresa, consmodulo, dtfechamento) VALUES (1, 14, '2025-01-31')"));
            F.ActionGravar->trigger();
            // Must be an ASSERT: it leaves the lambda, and the checks below read F.
            ASSERT_TRUE(LpForm && LpForm->isVisible());
            EXPECT_TRUE(Ultima().contains("período anterior já fechado")) << Ultima().toStdString();
            // Codes 51 to 54 are left out of the count; the one prospect that remains was there
            // before the test.
            EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.dvcl_prospeccao WHERE codprospeccao NOT BETWEEN 51 AND 54")).trimmed(), "1");
            // Adds up the four detail tables, so a single leftover row in any of them makes the
            // sum differ from 0.
            EXPECT_EQ(Banco(QStringLiteral("SELECT (SELECT count(*) FROM gxr.dvcl_prospeccaofone) + (SELECT count(*) FROM gxr.dvcl_prospeccaoservico)"
                                           " + (SELECT count(*) FROM gxr.dvcl_prospeccaovisita WHERE codprospeccao NOT BETWEEN 51 AND 54) + (SELECT count(*) FROM gxr.dvcl_prospeccaoetiqueta)"))
                          .trimmed(),
                      "0");
            // The code is still the provisional -1: the failed save must not leave a key that was
            // never stored.
            EXPECT_EQ(F.edCodigo->text(), "-1");
            EXPECT_EQ(F.edNomeEmpresa->text(), "INDÚSTRIA BOREAL LTDA");
            // The test added one row to each of these four lists; a save that cleared a list
            // before the commit would show 0 here.
            for (TkvOracleDataSet *LpDados : {Modulo->QTelefones, Modulo->QServicos, Modulo->QRelVisitas, Modulo->QMarcadores})
                EXPECT_EQ(LpDados->RecordCount(), 1) << LpDados->objectName().toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    // Counted again after the form is gone, so leaving it must not store the prospect either.
    EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.dvcl_prospeccao WHERE codprospeccao NOT BETWEEN 51 AND 54")).trimmed(), "1");

    // Opened again, the module knows the closing: the dialog refuses the 30th, takes the 31st.
    for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
        delete LpModulo;
    // Starts the log afresh, so the final Log() describes the second save alone.
    Banco(QStringLiteral("DELETE FROM public.log_escrita"));
    AbreLista(QStringLiteral("joao"), "TdmPRSP_Prospeccao", 274, QSize(1200, 420));
    // The limit is the closing date inserted above, now picked up as the module opens.
    EXPECT_EQ(Modulo->DataLimite(), QDate(2025, 1, 31));
    NaProspeccao(
        [&](TFPRSP_Prospeccao_Cadastro &F) {
            Cabecalho(F);
            // The dialog is driven directly instead of through Visita, because the callback
            // presses save twice itself: once to be refused, once to be accepted.
            TPessoaTeste::NaJanela<TFPRSP_Prospeccao_CadastroVisita>(
                [&](TFPRSP_Prospeccao_CadastroVisita &V) {
                    const QPointer<TFPRSP_Prospeccao_CadastroVisita> LpVisita(&V);
                    // 23:00 on the 30th and 08:00 on the 31st are nine hours apart, so the pair
                    // tests the day and not the distance in time.
                    V.edDHContato->setDateTime(QDateTime(QDate(2025, 1, 30), QTime(23, 0)));
                    V.edTipo->SetEditValue(1);
                    V.edAtendidoPor->setText(QStringLiteral("PORTARIA"));
                    V.edDescricao->setPlainText(QStringLiteral("Ligação"));
                    V.ActionGravar->trigger();
                    // The refused dialog must stay open, since the same V gets the corrected date
                    // next.
                    ASSERT_TRUE(LpVisita && LpVisita->isVisible());
                    EXPECT_TRUE(Ultima().contains("A data da visita deve ser posterior a 31/01/2025, período anterior já fechado."))
                        << Ultima().toStdString();
                    V.edDHContato->setDateTime(QDateTime(QDate(2025, 1, 31), QTime(8, 0)));
                    V.ActionGravar->trigger();
                    // The pointer is tested first: an accepted dialog may be gone already, and V
                    // with it.
                    EXPECT_TRUE(!LpVisita || !LpVisita->isVisible()) << Ultima().toStdString();
                },
                [&] { F.btnIncluirVisita->click(); });
            // Two attempts but one row: the refused one left nothing in the list.
            EXPECT_EQ(Modulo->QRelVisitas->RecordCount(), 1);
            F.ActionGravar->trigger();
            EXPECT_TRUE(F.Gravou() || !F.isVisible()) << Ultima().toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    // Without contacts, services or tags, the save touches just these two tables, in one
    // transaction.
    EXPECT_EQ(Log(), "dvcl_prospeccao,dvcl_prospeccaovisita | 1");
}

// Editing a prospect, with the projects' entry: its tab docks the prospect's projects on the
// first visit; the module goes with the form.
TEST_F(TProspeccao, AbaProjetosEmbuteOsProjetosDoProspecto)
{
    // This login is expected to see the Projetos tab. Its grants are loaded by SetActive before
    // the list is refreshed and the form opened, because the tab's visibility is checked as soon
    // as the form is up.
    AbreComo("admin");
    FpP->dm->kvControleAcesso->SetActive(true);
    Modulo->Atualizar(true);
    Foca("CODPROSPECCAO", 1);
    // Declared outside the lambda so that it outlives the form and can tell whether the module did
    // too.
    QPointer<T_dmGeral> LpProjetos;
    NaProspeccao(
        [&](TFPRSP_Prospeccao_Cadastro &F) {
            ASSERT_TRUE(F.pcAbas->isTabVisible(4));
            // The module is not created with the form; selecting the tab below is what creates it.
            EXPECT_TRUE(F.FoProjetos.isNull());
            F.pcAbas->setCurrentIndex(4);
            // Copied while the form lives, since F.FoProjetos cannot be read once the form is
            // gone.
            LpProjetos = F.FoProjetos;
            ASSERT_FALSE(LpProjetos.isNull());
            EXPECT_EQ(LpProjetos->QPesquisa->RecordCount(), 1);
            EXPECT_EQ(LpProjetos->QPesquisa->FieldByName(QStringLiteral("NOMEPROJETO")).AsString(), "PORTARIA AURORA 2027");
            Foto(F, "prospeccao-projetos");
        },
        [&] { Lista->ActionAlterar->trigger(); });
    // Objects released with deleteLater die only when their deferred event is handled. Handling
    // those events here keeps the next check from depending on the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(LpProjetos.isNull()) << "freed with the form";
}

// "Registrar atendimento" under the contacts moves to the visits' tab and starts a visit report.
TEST_F(TProspeccao, LinkDeAtendimentoAbreNovaVisita)
{
    AbreComo("joao");
    NaProspeccao(
        [&](TFPRSP_Prospeccao_Cadastro &F) {
            // Starting on the first tab is what makes the later tab check prove a move.
            ASSERT_EQ(F.pcAbas->currentIndex(), 0);
            // The checks inside the dialog's callback say nothing if it never runs; this flag
            // turns a dialog that did not open into a failure.
            bool LbAbriu = false;
            TPessoaTeste::NaJanela<TFPRSP_Prospeccao_CadastroVisita>(
                [&](TFPRSP_Prospeccao_CadastroVisita &V) {
                    LbAbriu = true;
                    EXPECT_EQ(V.TipoAcao(), tacIncluir);
                    V.ActionCancelar->trigger();
                },
                [&] { emit F.lbNovaVisita->linkActivated(QStringLiteral("visita")); });
            EXPECT_TRUE(LbAbriu);
            // Compared by caption, so the check does not depend on the tab's position.
            EXPECT_EQ(F.pcAbas->tabText(F.pcAbas->currentIndex()), QStringLiteral("Histórico de atendimento"));
            EXPECT_EQ(Modulo->QRelVisitas->RecordCount(), 0) << "cancelled: nothing added";
            F.ActionCancelar->trigger();
        },
        [&] { Lista->ActionNovo->trigger(); });
}

// The list's filters as joão sees them (his representative, open statuses), one at a time: the
// registration period, a visit in a period, a qualified service, a current supplier, the code;
// the footer counts and sums the rows listed; the reports get the codes shown by a grid search
// as a list of numbers (nothing over an unsearched grid, "0" when the search shows none).
TEST_F(TProspeccao, FiltrosRodapeERelatorios)
{
    // AbreComo is not used, because the rows must exist before the list opens and loads its filter
    // options. 201 has a visit in June 2026 and no service; 202 was registered in 2024, has a
    // visit on 1 July and service 1 with a supplier; 203 has service 2, no supplier and no visit.
    FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
    Banco(QStringLiteral(
        "INSERT INTO gxr.dvcl_prospeccao (codprospeccao, nomeempresa, apelido, codstatus, idrepresentante, dhcadastro) VALUES"
        " (201, 'ALFA', 'A', 1, 2, '2025-03-01'), (202, 'BETA', 'B', 1, 2, '2024-01-01'), (203, 'GAMA', 'C', 1, 2, '2025-05-01');"
        "INSERT INTO gxr.dvcl_prospeccaovisita (codprospeccao, dhcontato, descricao, consrealizado) VALUES"
        " (201, '2026-06-10 14:00', 'V', 1), (202, '2026-07-01 09:00', 'W', 1);"
        "INSERT INTO gxr.dvcl_prospeccaoservico (codprospeccao, codservico, codterceira, consativo) VALUES (202, 1, 1, 1),"
        " (203, 2, NULL, 1)"));
    AbreLista(QStringLiteral("joao"), "TdmPRSP_Prospeccao", 274, QSize(1200, 420));
    // The codes are sorted as text, so the comparison ignores the grid's order; with three digits
    // each, text order equals numeric order.
    const auto LCodigos = [this] {
        TkvOracleDataSet *D = Modulo->QPesquisa;
        QStringList LaCodigos;
        for (int i = 0; i < D->RecordCount(); ++i)
            LaCodigos.append(D->ValorCelula(i, D->FieldByName(QStringLiteral("CODPROSPECCAO")).Index()).toString());
        LaCodigos.sort();
        return LaCodigos.join(QLatin1Char(',')).toStdString();
    };
    // Items are found by caption because their positions depend on the data loaded. A failed
    // ASSERT leaves this lambda, not the test.
    const auto LMarca = [](TkvCheckBoxCombo *poCombo, const QString &psItem, bool pbMarca) {
        const int LiItem = poCombo->findText(psItem);
        ASSERT_GE(LiItem, 0) << psItem.toStdString();
        poCombo->Marca(LiItem, pbMarca);
    };
    // Drops the filter in force, if there is one, then applies the controls as they stand. Callers
    // set the controls first, so the removal must leave their values alone.
    const auto LFiltra = [this] {
        if (Lista->ActionRemoverFiltro->isEnabled())
            Lista->ActionRemoverFiltro->trigger();
        Lista->ActionFiltrar->trigger();
    };
    EXPECT_EQ(LCodigos(), "201,202,203");
    TkvRodapeGrade *LpRodape = Lista->Grade()->Rodape();
    ASSERT_NE(LpRodape, nullptr);
    EXPECT_EQ(LpRodape->Texto(QStringLiteral("CODPROSPECCAO")), QStringLiteral("3 item(ns)"));
    // Two because 201 and 202 have one completed visit each; the next 2 is the services of 202 and
    // 203.
    EXPECT_EQ(LpRodape->Texto(QStringLiteral("V_QTCONTATO")), QStringLiteral("2"));
    EXPECT_EQ(LpRodape->Texto(QStringLiteral("V_QTPOTENCIAL")), QStringLiteral("2"));

    // Each case switches one filter on with true and clears it with false; an invalid QDate means
    // no bound. The year 2025 takes 201 (March) and 203 (May) but not 202 (January 2024). June
    // 2026 takes 201, while the visit of 202 falls one day later.
    const std::tuple<const char *, std::function<void(bool)>, const char *> LaCasos[] = {
        {"cadastro", [&](bool b) { Lista->edCadastro->DefineFiltroInicial(b ? QDate(2025, 1, 1) : QDate(), b ? QDate(2025, 12, 31) : QDate()); }, "201,203"},
        {"atendimento", [&](bool b) { Lista->edAtendimento->DefineFiltroInicial(b ? QDate(2026, 6, 1) : QDate(), b ? QDate(2026, 6, 30) : QDate()); }, "201"},
        {"serviço", [&](bool b) { LMarca(Lista->cbServico, QStringLiteral("VIGILÂNCIA PATRIMONIAL"), b); }, "202"},
        {"prestadora", [&](bool b) { LMarca(Lista->cbTerceira, QStringLiteral("SEGURA SERVIÇOS"), b); }, "202"},
        {"código", [&](bool b) { Lista->edCodigo->setText(b ? QStringLiteral("203") : QString()); }, "203"}};
    for (const auto &[LsCaso, LAplica, LsEsperado] : LaCasos) {
        LAplica(true);
        LFiltra();
        EXPECT_EQ(LCodigos(), LsEsperado) << LsCaso;
        // Cleared before the next case, so each result comes from a single filter.
        LAplica(false);
    }
    // The last case only emptied its control; the list changes when the filter is applied again.
    LFiltra();
    ASSERT_EQ(LCodigos(), "201,202,203");
    // Services 1 and 2 are the ones used by the rows inserted above.
    EXPECT_EQ(Lista->cbServico->count(), 2) << "only the services some prospect has";

    // Held by reference and called directly, the way a report would ask for a variable, so no
    // report has to run.
    auto &LValor = Lista->cxbbRelatorios->OnGetValue;
    EXPECT_FALSE(LValor(QStringLiteral("vsProspeccoes"), QVariant()).isValid());
    EXPECT_FALSE(LValor(QStringLiteral("psFiltro"), QVariant()).isValid()) << "no SQL text for the reports";
    const int LiNome = Modulo->QPesquisa->FieldByName(QStringLiteral("NOMEEMPRESA")).Index();
    Lista->Grade()->Modelo()->SetProcura(QStringLiteral("GAMA"), {LiNome});
    // The search hides rows in the grid without a new query, and the value follows what the grid
    // shows: 203 alone.
    EXPECT_EQ(LValor(QStringLiteral("vsProspeccoes"), QVariant()).toString(), QStringLiteral("203"));
    Lista->show();
    TPessoaTeste::Foto(*Lista, "prospeccao-lista");
    EXPECT_EQ(LpRodape->Texto(QStringLiteral("CODPROSPECCAO")), QStringLiteral("1 item(ns)"));
    // Typed text full of SQL marks is just matched against the names. It finds none, and the value
    // handed over is built from codes, never from the text.
    Lista->Grade()->Modelo()->SetProcura(QStringLiteral("') OR 1=1 --"), {LiNome});
    EXPECT_EQ(LValor(QStringLiteral("vsProspeccoes"), QVariant()).toString(), QStringLiteral("0"));
}

// Merge mode: the notice shows and multiple selection is on; processing one row tells why and
// leaves the mode.
TEST_F(TProspeccao, MesclarComUmRegistroAvisaESai)
{
    AbreComo("joao");
    // The answer is queued before the trigger, since the question is answered while the action
    // runs.
    Roteiro.Responde(mrYes);
    Lista->acMesclar->trigger();
    // isVisible() is false while the list itself is not shown, whatever the label's state, so the
    // label's own hidden flag is accepted as well.
    EXPECT_TRUE(Lista->lbMesclar->isVisible() || !Lista->lbMesclar->isHidden());
    EXPECT_TRUE(Lista->ActionSelecaoMultipla->isChecked());
    EXPECT_FALSE(Lista->acMesclar->isEnabled());
    EXPECT_TRUE(Lista->acProcessarUniao->isEnabled());
    EXPECT_TRUE(Modulo->BloqueiaEdicao());
    Lista->show();
    TPessoaTeste::Foto(*Lista, "prospeccao-mesclar");
    // Two answers, used in this order: the confirmation, then the message about the minimum number
    // of rows.
    Roteiro.Responde(mrYes).Responde(mrOk);
    Lista->acProcessarUniao->trigger();
    EXPECT_TRUE(Ultima().startsWith(TFPRSP_Prospeccao::CsMsgMinimoUniao)) << Ultima().toStdString();
    // Everything switched on for the mode has to be undone even though nothing was merged: notice,
    // selection, action and editing lock.
    EXPECT_TRUE(Lista->lbMesclar->isHidden());
    EXPECT_FALSE(Lista->ActionSelecaoMultipla->isChecked());
    EXPECT_TRUE(Lista->acMesclar->isEnabled());
    EXPECT_FALSE(Modulo->BloqueiaEdicao());
}

// Three selected prospects: the oldest registration stays (not the first row) with every
// contact and project; the other two are gone.
TEST_F(TProspeccao, MesclarTresFicaOMaisAntigo)
{
    AbreComo("joao");
    // The oldest registration is 202, which is neither the first nor the last code, so picking by
    // position would fail. It has no project of its own, so both projects found on it later must
    // have been moved.
    Banco(QStringLiteral(
        "INSERT INTO gxr.dvcl_prospeccao (codprospeccao, nomeempresa, apelido, codstatus, idrepresentante, dhcadastro) VALUES"
        " (201, 'ALFA', 'A', 1, 2, '2025-03-01'), (202, 'BETA', 'B', 1, 2, '2024-01-01'), (203, 'GAMA', 'C', 1, 2, '2025-05-01');"
        "INSERT INTO gxr.dvcl_prospeccaofone (codprospeccao, nomecontato) VALUES (201, 'A1'), (202, 'B1'), (203, 'C1');"
        "INSERT INTO gxr.dvcl_projeto (codprospeccao, nomeprojeto, anoreferencia) VALUES (201, 'PA', 2027), (203, 'PC', 2027)"));
    // The list was opened before these rows existed.
    Modulo->Atualizar(true);
    ASSERT_EQ(Modulo->QPesquisa->RecordCount(), 3);
    Roteiro.Responde(mrYes);
    Lista->acMesclar->trigger();
    QAbstractItemModel *LpModelo = Lista->Grade()->model();
    // Select adds to the selection, whereas ClearAndSelect would leave just the last row.
    for (int i = 0; i < 3; ++i)
        Lista->Grade()->selectionModel()->select(LpModelo->index(i, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(Lista->Grade()->ChavesSelecionadas(QStringLiteral("CODPROSPECCAO")).size(), 3);
    Roteiro.Responde(mrYes);
    Lista->acProcessarUniao->trigger();
    // Expected: 202 alone survives, with the three contacts and both projects under its code. The
    // contacts are read without a filter, so one left under a removed prospect would show as well.
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws(' / ', (SELECT string_agg(codprospeccao::text, ',' ORDER BY codprospeccao) FROM gxr.dvcl_prospeccao"
                                   " WHERE codprospeccao > 200), (SELECT string_agg(codprospeccao || ':' || nomecontato, ',' ORDER BY nomecontato)"
                                   " FROM gxr.dvcl_prospeccaofone), (SELECT string_agg(codprospeccao || ':' || nomeprojeto, ',' ORDER BY nomeprojeto)"
                                   " FROM gxr.dvcl_projeto WHERE codprospeccao > 200))"))
                  .trimmed()
                  .toStdString(),
              "202 / 202:A1,202:B1,202:C1 / 202:PA,202:PC");
    // No refresh is asked for here: the merge itself must have reloaded the list.
    EXPECT_EQ(Modulo->QPesquisa->RecordCount(), 1);
    EXPECT_TRUE(Lista->lbMesclar->isHidden());
}

// The fill-in from a typed CNPJ/CPF (public lookup: the local HTTP stand-in): a customer's
// document, a trade name with "*", a street split at its first blank or without one, a
// document nobody knows, bad check digits and another prospect's document.
TEST_F(TProspeccao, PreenchimentoPeloDocumento)
{
    TServidorHTTPLocal LServidor;
    ASSERT_TRUE(LServidor.Ok());
    TInstalacaoTeste LInstalacao;
    // Set before AbreComo, so the module finds the local server whenever it reads the address.
    LInstalacao.Define(QStringLiteral("CNPJ/Endereco"), LServidor.Endereco() + QLatin1Char('/'));
    // The two-argument arg() replaces both markers in one pass, so text in one value is not taken
    // for a marker by the other.
    const auto LResposta = [](const char *psFantasia, const char *psRua) {
        return QStringLiteral("{\"status\": \"OK\", \"nome\": \"FLORES JARDINAGEM LTDA\", \"fantasia\": \"%1\","
                              " \"logradouro\": \"%2\", \"numero\": \"45\", \"complemento\": \"SALA 2\","
                              " \"bairro\": \"JARDIM\", \"municipio\": \"CAMPINAS\", \"uf\": \"SP\", \"cep\": \"13.010-000\"}")
            .arg(QLatin1String(psFantasia), QLatin1String(psRua))
            .toUtf8();
    };
    // Three documents are published; the other cases must get their result without an answer from
    // this server.
    LServidor.Publica(QStringLiteral("v1/cnpj/12345678000195"), LResposta("FLORES", "RUA DAS FLORES"));
    // A trade name of asterisks makes the short name fall back to the company name, and a street
    // without a blank goes whole into END_LOGRADOURO with END_TIPO empty.
    LServidor.Publica(QStringLiteral("v1/cnpj/22334455000186"), LResposta("*****", "ESTRADA"));
    // An error reply leaves the fields empty and shows no message.
    LServidor.Publica(QStringLiteral("v1/cnpj/33445566000186"), QByteArray("{\"status\": \"ERROR\", \"message\": \"CNPJ inválido\"}"));
    AbreComo("joao");
    struct TCaso {
        const char *sDocumento;
        // The number of "|" picks the comparison: two compare the beginning only, four compare the
        // four fields exactly, more add the three address fields.
        const char *sEsperado;    // NOMEEMPRESA|APELIDO|END_TIPO|END_LOGRADOURO|V_ENDERECO1|V_ENDERECO2|V_ENDERECOCOMPLETO
        // Null means that no message may appear.
        const char *sMensagem;
    };
    // "RUA DAS FLORES" is cut at its first blank into "RUA" and "DAS FLORES", and the postal code
    // 13.010-000 is shown as 13010-000 in the full address.
    const TCaso LaCasos[] = {
        {"98.765.432/0001-98", "PADARIA PÃO DOURADO LTDA|PÃO DOURADO|", nullptr},
        {"12.345.678/0001-95",
         "FLORES JARDINAGEM LTDA|FLORES|RUA|DAS FLORES|RUA DAS FLORES, 45 SALA 2|CAMPINAS/SP|"
         "RUA DAS FLORES, 45 SALA 2 / JARDIM\rCAMPINAS / SP / CEP 13010-000",
         nullptr},
        {"22.334.455/0001-86", "FLORES JARDINAGEM LTDA|FLORES JARDINAGEM LTDA||ESTRADA|", nullptr},
        {"33.445.566/0001-86", "||||", nullptr},
        {"12.345.678/0001-96", "||||", "dígitos verificadores"},
        {"11.222.333/0001-81", "||||", "outra prospecção"},
    };
    for (const TCaso &C : LaCasos) {
        SCOPED_TRACE(C.sDocumento);
        NaProspeccao(
            [&](TFPRSP_Prospeccao_Cadastro &F) {
                // Messages pile up over the cases, so each one compares against the count at its
                // start.
                const qsizetype LiAntes = Roteiro.Mensagens().size();
                F.edCNPJ->setFocus();
                F.edCNPJ->setText(QString::fromUtf8(C.sDocumento));
                // setText() does not emit editingFinished, so the signal that starts the fill-in
                // is sent by hand.
                emit F.edCNPJ->editingFinished();
                // Read from the dataset and not from the edits, so the check covers the values a
                // save would use.
                TkvOracleDataSet &D = *Modulo->QPesquisa;
                QStringList LslCampos;
                for (const char *LsCampo : {"NOMEEMPRESA", "APELIDO", "END_TIPO", "END_LOGRADOURO"})
                    LslCampos << D.FieldByName(QLatin1String(LsCampo)).AsString();
                const QString LsEsperado = QString::fromUtf8(C.sEsperado);
                // The four fields are followed by one more "|" in every case, which is why an
                // untouched form reads "||||". The first published document expects six "|", so it
                // also gets the three address fields.
                const QString LsObtido = LslCampos.join(QLatin1Char('|')) + QLatin1Char('|') +
                                         (LsEsperado.count(QLatin1Char('|')) > 4
                                              ? QStringList{D.FieldByName(QStringLiteral("V_ENDERECO1")).AsString(),
                                                            D.FieldByName(QStringLiteral("V_ENDERECO2")).AsString(),
                                                            D.FieldByName(QStringLiteral("V_ENDERECOCOMPLETO")).AsString()}
                                                    .join(QLatin1Char('|'))
                                              : QString());
                if (LsEsperado.count(QLatin1Char('|')) == 2)
                    EXPECT_TRUE(LsObtido.startsWith(LsEsperado)) << LsObtido.toStdString();
                else
                    EXPECT_EQ(LsObtido.toStdString(), LsEsperado.toStdString());
                if (C.sMensagem) {
                    // Exactly one new message; with none, Ultima() would return one from an
                    // earlier case.
                    ASSERT_EQ(Roteiro.Mensagens().size(), LiAntes + 1);
                    EXPECT_TRUE(Ultima().contains(QString::fromUtf8(C.sMensagem))) << Ultima().toStdString();
                } else {
                    EXPECT_EQ(Roteiro.Mensagens().size(), LiAntes) << Ultima().toStdString();
                }
                // Second character '2' and last character '5' match one document in the table, the
                // one with the full address. Index 17 is valid because every document is written
                // with its punctuation, 18 characters long.
                if (C.sDocumento[1] == '2' && C.sDocumento[17] == '5')
                    Foto(F, "prospeccao-cnpj");
            },
            [&] { Lista->ActionNovo->trigger(); });
    }
}

}  // namespace
