// "Gerenciamento de Processos Trabalhistas" driven offscreen as joão: a new lawsuit with its
// lists written in one transaction (a refused witness stores nothing and the form keeps every
// row); the settlement and object-list actions wait for the first save; the object list
// writes only the changed ticks, committed by itself; the list screen's tabs on the demo.
// Screenshots go to capturas/ in the build folder.
#include "RegistroTeste.h"

#include "JTR_Processo.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvModeloGrade.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Base of the form tests. AbreComo has to come first in a test: it creates the logged session,
// installs the log that Log() reads and opens the list screen from which the lawsuit form is
// reached. Cabecalho and Listas then fill a complete new lawsuit, and the tests compare the stored
// rows with the values typed there.
class TJtrProcesso : public ::TRegistroTeste<TdmJTR_Processo, TFJTR_Processo> {
protected:
    // Puts a row trigger on eight lawsuit tables before the screen opens. It turns the row into
    // jsonb, so one function serves tables with different columns, and runs as its owner, so the
    // demo user needs no right on the log table. An entry reads "I:jrt_processo": first letter of
    // the operation, then the table. The entries belong to the transaction that wrote the row, so
    // a rollback removes them too and the log shows only what stayed. Returning NULL does no harm
    // in an AFTER trigger.
    void AbreComo(const char *psLogin)
    {
        FpP = std::make_unique<TPrincipalTeste>(QLatin1String(psLogin), false);
        // The writes with their lawsuit and transaction, as the server saw them.
        Banco(QStringLiteral(
            "CREATE TABLE public.log_escrita (n serial, tabela text, codigo bigint, xid bigint);"
            "CREATE FUNCTION public.loga_escrita() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$"
            " DECLARE r jsonb := to_jsonb(CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END); BEGIN"
            " INSERT INTO public.log_escrita (tabela, codigo, xid)"
            " VALUES (left(TG_OP, 1) || ':' || TG_TABLE_NAME, (r->>'codprocesso')::bigint, txid_current()); RETURN NULL; END $$;"
            "GRANT EXECUTE ON FUNCTION public.loga_escrita() TO PUBLIC;"
            "DO $$ DECLARE t text; BEGIN FOREACH t IN ARRAY ARRAY['jrt_processo', 'jrt_processovalor', 'jrt_processorecl',"
            " 'jrt_processoaudiencia', 'jrt_processoobjeto', 'jrt_processofase', 'jrt_processotestemunha', 'jrt_processolitis']"
            " LOOP EXECUTE format('CREATE TRIGGER l AFTER INSERT OR UPDATE OR DELETE ON gxr.%I FOR EACH ROW"
            " EXECUTE FUNCTION public.loga_escrita()', t); END LOOP; END $$;"));
        AbreLista(QLatin1String(psLogin), "TdmJTR_Processo", 1340, QSize(1200, 480));
        // Company 1 and active lawsuits, applied by the filter action. On the demo data this
        // leaves lawsuit 1 alone in the list, which AbasDoDemo checks.
        Lista->edEmpresa->SetEditValue(1);
        Lista->edAtivos->SetEditValue(1);
        Lista->ActionFiltrar->trigger();
    }
    // Gives the writes in order and then the number of distinct transactions. Two writes saved
    // together read "D:jrt_processoobjeto,I:jrt_processoobjeto | 1". With no write the text is " |
    // 0", and trimming makes it "| 0".
    std::string Log() const
    {
        return Banco(QStringLiteral("SELECT coalesce(string_agg(tabela, ',' ORDER BY n), '') || ' | ' || count(DISTINCT xid)"
                                    " FROM public.log_escrita"))
            .trimmed()
            .toStdString();
    }
    // Text of the last message shown, with line breaks turned into bars so that it fits on one
    // line of the test output.
    QString Ultima() const { return QString(Roteiro.Ultima().sTexto).replace(QLatin1Char('\n'), QLatin1Char('|')); }
    // Clicks the button that opens a dialog, fills the dialog and saves it. The click is the
    // second argument but happens first, since D exists only once the button has opened it. A test
    // that has to leave the dialog another way calls NaJanela itself, as ParcelamentoCriaSPAETrava
    // does to cancel.
    template <typename TForm>
    static void Dialogo(QPushButton *poBotao, const std::function<void(TForm &)> &pPreenche)
    {
        TPessoaTeste::NaJanela<TForm>(
            [&](TForm &D) {
                pPreenche(D);
                D.acGravar->trigger();
            },
            [&] { poBotao->click(); });
    }
    // Fills the fields of the lawsuit itself. No company is set here: the stored lawsuit shows
    // company 1, which goes with cost centre 1.
    static void Cabecalho(TFJTR_Processo_Cadastro &F)
    {
        // Typed key by key, so the field's own key handling takes part, unlike a value set by
        // code.
        QTest::keyClicks(F.edNumProcesso, QStringLiteral("1000777-10.2027.5.02.0012"));
        F.edStatus->SetEditValue(1);
        F.edForo->SetEditValue(1);
        F.edCCusto->SetEditValue(1);
        F.edVlCausa->setValue(90000);
        F.edDtDistribuicao->SetData(QDate(2027, 1, 11));
        F.edDtContraFe->SetData(QDate(2027, 1, 15));
        F.edEmpAdv->SetEditValue(1);
        QTest::keyClicks(F.edNomeAdvogado, QStringLiteral("DRA. FERNANDA LIMA"));
        F.edTipoFinal->SetEditValue(41);
        F.edGrauRisco->SetEditValue(22);
    }
    // Adds two claimants, one hearing, one phase, one witness, one row to the litis list and the
    // amounts of the three value rows. These stay in the module's datasets until the lawsuit is
    // saved. NovoProcessoGravaTudoNumaTransacao and TestemunhaRecusadaNaoGravaNadaEListasFicam
    // spell out these rows, so a change here must be carried into their expected texts.
    void Listas(TFJTR_Processo_Cadastro &F)
    {
        Dialogo<TFJRD_Trab_Reclamante>(F.btnNovoReclamante, [](TFJRD_Trab_Reclamante &R) {
            R.edFuncionario->SetEditValue(1160);
            R.edNome->setText(QStringLiteral("ROBERTO ALVES NUNES"));
            R.edRE->setText(QStringLiteral("1160"));
        });
        // This claimant has no employee, unlike the first; the stored list shows it as "2:CARLA
        // MENDES:-". The numbers follow the order of entry, and the first claimant's name is the
        // one shown for the lawsuit.
        Dialogo<TFJRD_Trab_Reclamante>(F.btnNovoReclamante, [](TFJRD_Trab_Reclamante &R) {
            R.edNome->setText(QStringLiteral("CARLA MENDES"));
            R.edFuncao->setText(QStringLiteral("RECEPCIONISTA"));
        });
        Dialogo<TFJRD_Trab_CadastroPrazo>(F.btnNovoPrazo, [](TFJRD_Trab_CadastroPrazo &P) {
            P.edDhAudiencia->setDateTime(QDateTime(QDate(2027, 4, 20), QTime(14, 30)));
            P.edAssunto->SetEditValue(1);
            P.edStatus->SetEditValue(2);
        });
        Dialogo<TFJRD_Trab_CadastroFase>(F.btnNovaFase, [](TFJRD_Trab_CadastroFase &P) {
            P.edData->SetData(QDate(2027, 1, 15));
            P.edDescricao->setText(QStringLiteral("CITAÇÃO RECEBIDA"));
        });
        Dialogo<TFJRD_Trab_CadastroTestemunha>(F.btnNovaTestemunha,
                                               [](TFJRD_Trab_CadastroTestemunha &T) { T.edNome->setText(QStringLiteral("PAULO SOUZA")); });
        // Only the cost centre is chosen. The row is stored as "2:8", so the 8 is filled in
        // without the test's help.
        Dialogo<TFJRD_Trab_CadastroLitis>(F.btnNovoLitis, [](TFJRD_Trab_CadastroLitis &L) { L.edCCusto->SetEditValue(2); });
        // The estimate typed in the value grid's cells (its total follows), the rest set.
        TkvModeloGrade *M = F.grValores->Modelo();
        ASSERT_NE(M, nullptr);
        // Positions of the fields in the dataset, used below as columns of the grid model. This
        // holds as long as the model keeps its columns in field order.
        const int LiTrab = Modulo->QValores->FieldByName(QStringLiteral("TRABALHISTA")).Index();
        const int LiResc = Modulo->QValores->FieldByName(QStringLiteral("RESCISORIO")).Index();
        const int LiTipo = Modulo->QValores->FieldByName(QStringLiteral("TIPOCALCULO")).Index();
        // In Qt a delegate that returns no editor leaves the cell closed to typing, so a null
        // pointer is how the read-only type column shows itself.
        EXPECT_EQ(F.grValores->itemDelegateForIndex(M->index(0, LiTipo))->createEditor(&F, {}, M->index(0, LiTipo)), nullptr)
            << "the type is not typed";
        // Writing through the model takes the same path as typing in the cell; row 0 is the
        // estimate, type 11.
        EXPECT_TRUE(M->setData(M->index(0, LiTrab), 10000));
        EXPECT_TRUE(M->setData(M->index(0, LiResc), 5000));
        TkvOracleDataSet *V = Modulo->QValores;
        // Read before Post: the total already follows the two cells, 10000 + 5000 = 15000, while
        // the row is still being edited.
        EXPECT_EQ(V->FieldByName(QStringLiteral("TOTAL")).AsInteger(), 15000);
        EXPECT_TRUE(F.lbRodapeValores->text().contains(QStringLiteral("Total 15.000,00"))) << F.lbRodapeValores->text().toStdString();
        // The estimate is posted before the cursor moves. The next two rows are then reached by
        // position, so the order 11, 12, 16 matters: the second gets 6000 + 1000 = 7000 as the
        // final value.
        V->Post();
        V->First();
        V->Next();
        V->Edit();
        V->FieldByName(QStringLiteral("TRABALHISTA")).SetValue(6000);
        V->FieldByName(QStringLiteral("RESCISORIO")).SetValue(1000);
        V->Post();
        V->Next();
        // The composition limit gets a labour part alone, so its total is 8000 with nothing in the
        // severance column.
        V->Edit();
        V->FieldByName(QStringLiteral("TRABALHISTA")).SetValue(8000);
        V->Post();
    }
};

// A new lawsuit: three value rows, settlement and object-list actions waiting for the save;
// the save writes the lawsuit and, under its new code, every list in one transaction.
TEST_F(TJtrProcesso, NovoProcessoGravaTudoNumaTransacao)
{
    AbreComo("joao");
    NaForma<TFJTR_Processo_Cadastro>(
        [&](TFJTR_Processo_Cadastro &F) {
            // -1 marks a lawsuit that has no code yet; the server gives the real one on saving.
            EXPECT_EQ(Modulo->QPesquisa->FieldByName(QStringLiteral("CODPROCESSO")).AsInteger(), -1);
            // The three value rows are there as soon as the form opens, in the order that Listas
            // walks through them.
            EXPECT_EQ(Coluna(Modulo->QValores, "CONSTIPOVALOR").join(',').toStdString(), "11,12,16");
            EXPECT_EQ(Coluna(Modulo->QValores, "TIPOCALCULO").join(',').toStdString(),
                      "Ônus Estimado,Valor Final,Limite para Composição");
            Cabecalho(F);
            Listas(F);
            // Evaluated with the header and all lists filled in: however complete the form is,
            // these actions stay closed until the lawsuit has a code.
            F.AtualizaAcoes();
            EXPECT_FALSE(F.btnIncluirParcelamento->isEnabled());
            EXPECT_FALSE(F.btnCriarSPA->isEnabled());
            EXPECT_EQ(F.lbAvisoQuitacao->text().toStdString(), "Grave o processo antes de incluir parcelamentos.");
            EXPECT_FALSE(F.btnEditarLista->isEnabled());
            EXPECT_EQ(F.lbAvisoObjetos->text().toStdString(), "Grave o processo antes de editar a lista de objetos.");
            // The footer shows the estimate less the final value, column by column: 10000 - 6000 =
            // 4000, 5000 - 1000 = 4000 and 15000 - 7000 = 8000. It showed 15.000,00 inside Listas
            // because the final value was still zero.
            F.AtualizaRodapeValores();
            EXPECT_TRUE(F.lbRodapeValores->text().contains(QStringLiteral("Trabalhista 4.000,00   Rescisório 4.000,00   Total 8.000,00")))
                << F.lbRodapeValores->text().toStdString();
            EXPECT_EQ(Log(), "| 0") << "nothing written before the save";
            F.show();
            TPessoaTeste::Foto(F, "jtr_processo_edicao");
            F.ActionGravar->trigger();
            // A successful save closes the form. If it is still open the save was refused, and the
            // last message says why.
            EXPECT_FALSE(F.isVisible()) << Ultima().toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    // The new lawsuit is the one with the highest code. A code above 100 cannot be one of the demo
    // lawsuits, 1 to 3, nor the provisional -1.
    const QString LsCodigo = Banco(QStringLiteral("SELECT max(codprocesso) FROM gxr.jrt_processo")).trimmed();
    EXPECT_GT(LsCodigo.toInt(), 100);
    // The lawsuit goes first because the rows of the lists need its code. Ten inserts follow from
    // the form: one lawsuit, three values, two claimants, and one hearing, phase, witness and
    // litis row. The final 1 says they share a single transaction.
    EXPECT_EQ(Log(), "I:jrt_processo,I:jrt_processovalor,I:jrt_processovalor,I:jrt_processovalor,I:jrt_processorecl,"
                     "I:jrt_processorecl,I:jrt_processoaudiencia,I:jrt_processofase,I:jrt_processotestemunha,"
                     "I:jrt_processolitis | 1");
    // concat_ws leaves out null fields together with their separator, so an empty column would
    // shift the text and fail the comparison. The amounts come from Listas: 15000 estimated, 7000
    // final, their difference 8000, and the limit, which also happens to be 8000.
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', p.codempresa, p.nomeforo, p.onusestimado, p.valorfinal, p.diferenca,"
                                   " p.limitecomposicao, p.reclamante,"
                                   " (SELECT string_agg(r.numreclamante || ':' || r.nome || ':' || coalesce(r.codfuncionario::text, '-'),"
                                   "  ',' ORDER BY r.numreclamante) FROM gxr.jrt_processorecl r WHERE r.codprocesso = p.codprocesso),"
                                   " (SELECT string_agg(f.item || ':' || f.descricao, ',') FROM gxr.jrt_processofase f"
                                   "  WHERE f.codprocesso = p.codprocesso),"
                                   " (SELECT string_agg(t.item || ':' || t.nome, ',') FROM gxr.jrt_processotestemunha t"
                                   "  WHERE t.codprocesso = p.codprocesso),"
                                   " (SELECT string_agg(l.codccusto || ':' || l.constipolitis, ',') FROM gxr.jrt_processolitis l"
                                   "  WHERE l.codprocesso = p.codprocesso),"
                                   " (SELECT to_char(a.dhaudiencia, 'DD/MM/YYYY HH24:MI') FROM gxr.jrt_processoaudiencia a"
                                   "  WHERE a.codprocesso = p.codprocesso))"
                                   " FROM gxr.vw_jrt_processo p WHERE p.codprocesso = %1")
                        .arg(LsCodigo))
                  .trimmed()
                  .toStdString(),
              "1|12ª Vara do Trabalho - São Paulo|15000.00|7000.00|8000.00|8000.00|ROBERTO ALVES NUNES|"
              "1:ROBERTO ALVES NUNES:1160,2:CARLA MENDES:-|1:CITAÇÃO RECEBIDA|1:PAULO SOUZA|2:8|20/04/2027 14:30");
}

// The server refuses the witness: nothing of the lawsuit is stored, the form stays open with
// the lawsuit still new and every list keeps its rows.
TEST_F(TJtrProcesso, TestemunhaRecusadaNaoGravaNadaEListasFicam)
{
    AbreComo("joao");
    // The witness is written after the lawsuit, its values, claimants, hearing and phase, so eight
    // rows are already in the transaction when this trigger refuses it. That is what makes the
    // test prove a full rollback and not just a skipped witness.
    Banco(QStringLiteral("CREATE FUNCTION public.recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                         " PERFORM compat.erro_negocio('Testemunha impedida.'); RETURN NEW; END $$;"
                         "GRANT EXECUTE ON FUNCTION public.recusa() TO PUBLIC;"
                         "CREATE TRIGGER r BEFORE INSERT ON gxr.jrt_processotestemunha FOR EACH ROW EXECUTE FUNCTION public.recusa()"));
    NaForma<TFJTR_Processo_Cadastro>(
        [&](TFJTR_Processo_Cadastro &F) {
            Cabecalho(F);
            Listas(F);
            F.ActionGravar->trigger();
            ASSERT_TRUE(F.isVisible());
            EXPECT_TRUE(Ultima().contains("Testemunha impedida.")) << Ultima().toStdString();
            // Still the three demo lawsuits: the one inserted before the refusal is gone.
            EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.jrt_processo")).trimmed(), "3");
            // The code must be back at -1, or still there. If the form kept the code of the undone
            // insert, the next save would update a lawsuit that does not exist.
            EXPECT_EQ(Modulo->QPesquisa->FieldByName(QStringLiteral("CODPROCESSO")).AsInteger(), -1);
            // The rows must survive the refusal in the datasets, so that the user can correct the
            // witness and save again without typing the rest.
            EXPECT_EQ(Coluna(Modulo->QReclamantes, "NOME").join(',').toStdString(), "ROBERTO ALVES NUNES,CARLA MENDES");
            EXPECT_EQ(Coluna(Modulo->QTestemunhas, "NOME").join(',').toStdString(), "PAULO SOUZA");
            EXPECT_EQ(Coluna(Modulo->QFases, "DESCRICAO").join(',').toStdString(), "CITAÇÃO RECEBIDA");
            EXPECT_EQ(Modulo->QPrazos->RecordCount(), 1);
            EXPECT_EQ(Modulo->QLitis->RecordCount(), 1);
            EXPECT_EQ(Coluna(Modulo->QValores, "TRABALHISTA").join(',').toStdString(), "10000,6000,8000");
        },
        [&] { Lista->ActionNovo->trigger(); });
    // Counted again once the form is done with, so that leaving it is also shown to write nothing.
    EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.jrt_processo")).trimmed(), "3");
}

// The object list of demo lawsuit 1 (overtime, night premium, severance): saved unchanged it
// writes nothing; unticking one and ticking another sends one "D" and one "I", committed
// together by themselves, so that a lawsuit save refused afterwards leaves them.
TEST_F(TJtrProcesso, ListaDeObjetosGravaSoOQueMudou)
{
    AbreComo("joao");
    // ActionAlterar opens the lawsuit the list stands on, so the cursor is put on it first.
    Foca("CODPROCESSO", 1);
    // The trigger refuses updates of the lawsuit's own row and leaves the object table free.
    // Saving the object list can then succeed while saving the lawsuit fails.
    Banco(QStringLiteral("CREATE FUNCTION public.recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                         " PERFORM compat.erro_negocio('Processo bloqueado.'); RETURN NEW; END $$;"
                         "GRANT EXECUTE ON FUNCTION public.recusa() TO PUBLIC;"
                         "CREATE TRIGGER r BEFORE UPDATE ON gxr.jrt_processo FOR EACH ROW EXECUTE FUNCTION public.recusa()"));
    NaForma<TFJTR_Processo_Cadastro>(
        [&](TFJTR_Processo_Cadastro &F) {
            ASSERT_TRUE(F.btnEditarLista->isEnabled());
            // Editing and saving the list exclude each other: entering edit mode closes this
            // button and opens the save button.
            F.btnEditarLista->click();
            EXPECT_TRUE(F.btnGravarLista->isEnabled());
            EXPECT_FALSE(F.btnEditarLista->isEnabled());
            // Saved with the ticks as they were loaded, so there is no difference to send and the
            // log stays empty.
            F.btnGravarLista->click();
            EXPECT_EQ(Log(), "| 0");

            F.btnEditarLista->click();
            // Ticked first (the lawsuit's), then the others, by name.
            QStringList LaNomes;
            // Each name gets a "+" when ticked, so a single comparison checks the order and the
            // ticks together.
            for (int i = 0; i < F.lsEditaLista->count(); ++i)
                LaNomes << F.lsEditaLista->item(i)->text() + (F.lsEditaLista->item(i)->checkState() == Qt::Checked ? "+" : "");
            ASSERT_EQ(LaNomes.join(',').toStdString(), "ADICIONAL NOTURNO+,HORAS EXTRAS+,VERBAS RESCISÓRIAS+,DANO MORAL");
            // The positions come from the order just checked: 0 is the ticked ADICIONAL NOTURNO
            // and 3 the unticked DANO MORAL.
            F.lsEditaLista->item(0)->setCheckState(Qt::Unchecked);
            F.lsEditaLista->item(3)->setCheckState(Qt::Checked);
            F.show();
            F.pgListas->setCurrentIndex(2);
            TPessoaTeste::Foto(F, "jtr_processo_objetos");
            F.btnGravarLista->click();
            // Two objects kept their ticks and appear in no entry. The deletion and the insertion
            // share one transaction, finished before the lawsuit itself is saved.
            EXPECT_EQ(Log(), "D:jrt_processoobjeto,I:jrt_processoobjeto | 1");
            // The form's own object dataset already shows the new set, without the lawsuit being
            // saved or reopened.
            EXPECT_EQ(Coluna(Modulo->QObjetos, "NOMETIPOOBJETO").join(',').toStdString(),
                      "DANO MORAL,HORAS EXTRAS,VERBAS RESCISÓRIAS");
            // This save reaches the refusing trigger, and the form stays open with the server's
            // message.
            F.ActionGravar->trigger();
            EXPECT_TRUE(F.isVisible());
            EXPECT_TRUE(Ultima().contains("Processo bloqueado.")) << Ultima().toStdString();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    // The new set is still stored after the refusal, because the object list had been committed on
    // its own.
    EXPECT_EQ(Banco(QStringLiteral("SELECT string_agg(codtipoobjeto::text, ',' ORDER BY codtipoobjeto) FROM gxr.jrt_processoobjeto"
                                   " WHERE codprocesso = 1"))
                  .trimmed(),
              "1,3,4");
}

// A saved lawsuit: "Incluir Parcelamento" with three instalments of a payment-request type
// creates the title, shown on the card with its number, and locks the settlement's main fields.
TEST_F(TJtrProcesso, ParcelamentoCriaSPAETrava)
{
    AbreComo("joao");
    Foca("CODPROCESSO", 1);
    NaForma<TFJTR_Processo_Cadastro>(
        [&](TFJTR_Processo_Cadastro &F) {
            ASSERT_TRUE(F.btnIncluirParcelamento->isEnabled()) << F.lbAvisoQuitacao->text().toStdString();
            Dialogo<TFJRD_Trab_CadastroIncluiQuitacao>(F.btnIncluirParcelamento, [](TFJRD_Trab_CadastroIncluiQuitacao &Q) {
                // A new settlement starts with one instalment and an interval of 30 that cannot be
                // edited, as there is nothing to space. This matches the server, which keeps 30
                // for a single instalment.
                EXPECT_EQ(Q.edParcelas->value(), 1);
                EXPECT_EQ(Q.edIntervalo->value(), 30);
                EXPECT_FALSE(Q.edIntervalo->isEnabled());
                Q.edTipo->SetEditValue(1);
                Q.edDtPagamento->SetData(QDate(2027, 2, 1));
                // More than one instalment opens the interval. The test leaves it at 30, and the
                // due dates checked at the end depend on that.
                Q.edParcelas->setValue(3);
                EXPECT_TRUE(Q.edIntervalo->isEnabled());
                Q.edTrabalhista->setValue(1000);
                Q.edRescisorio->setValue(500);
                Q.edFornecedor->SetEditValue(2);
                Q.edDescricao->setText(QStringLiteral("ACORDO HOMOLOGADO"));
            });
            TkvOracleDataSet *Q = Modulo->QQuitacoes;
            // The title, its number and its situation are made by the server, so finding them here
            // shows that the dataset was read again after the save, with the cursor on the new
            // row.
            EXPECT_EQ(Q->FieldByName(QStringLiteral("ITEM")).AsInteger(), 2) << "refocused on the new item";
            EXPECT_FALSE(Q->FieldByName(QStringLiteral("CODTITULO")).IsNull());
            EXPECT_FALSE(Q->FieldByName(QStringLiteral("CODIGODOCUMENTO")).IsNull());
            EXPECT_EQ(Q->FieldByName(QStringLiteral("V_ESTADOITEM")).AsString().toStdString(), "Em Aberto");
            // The dialog is opened again on the settlement that now has a title. NaJanela is
            // called directly because Dialogo would save, and this visit ends in a cancel.
            TPessoaTeste::NaJanela<TFJRD_Trab_CadastroIncluiQuitacao>(
                [&](TFJRD_Trab_CadastroIncluiQuitacao &D) {
                    // The main fields are closed as a group and the instalments are hidden, in
                    // line with the server's refusal to change them once the title exists.
                    EXPECT_FALSE(D.grpPrincipal->isEnabled());
                    EXPECT_FALSE(kvItemVisivel(D.edParcelas));
                    TPessoaTeste::Foto(D, "jtr_quitacao_com_spa");
                    // The answer is set before the cancel, because a question raised by cancelling
                    // would come up while the trigger is still running.
                    Roteiro.Responde(mrNo);
                    D.acCancelar->trigger();
                },
                [&] { F.btnAlterarQuitacao->click(); });
            F.show();
            F.pgListas->setCurrentIndex(0);
            TPessoaTeste::Foto(F, "jtr_quitacoes");
        },
        [&] { Lista->ActionAlterar->trigger(); });
    // The same dates and amounts that the server test gets from a direct call, this time reached
    // through the dialog: 1500 in three parts of 500, 30 days apart.
    EXPECT_EQ(Banco(QStringLiteral("SELECT string_agg(to_char(v.dtvencimento, 'DD/MM/YYYY') || ':' || v.valor, ',' ORDER BY v.parcela)"
                                   " FROM gxr.jrt_processoreclquita q JOIN gxr.vw_fin_titulovencimento v ON v.codtitulo = q.codtitulo"
                                   " WHERE q.codprocessorecl = 1 AND q.item = 2"))
                  .trimmed()
                  .toStdString(),
              "01/02/2027:500.00,03/03/2027:500.00,02/04/2027:500.00");
}

// The internal report of demo lawsuit 1: the question not answered yet is answered in its
// dialog (the question shown, typed text); the one with choices offers them. Saved with the
// lawsuit, one answer per question.
TEST_F(TJtrProcesso, RelatorioRespondePergunta)
{
    AbreComo("joao");
    Foca("CODPROCESSO", 1);
    NaForma<TFJTR_Processo_Cadastro>(
        [&](TFJTR_Processo_Cadastro &F) {
            TkvOracleDataSet *R = Modulo->QRelInterno;
            ASSERT_EQ(Coluna(R, "TITULO").join('|').toStdString(), "Houve controle de ponto no período?|Resumo da defesa");
            R->First();
            // The first question has fixed choices. The dialog must open on the stored answer,
            // PARCIAL, out of three options; index 0 is SIM, as the stored text at the end shows.
            TPessoaTeste::NaJanela<TFJRD_Trab_CadastroRelatorio>(
                [&](TFJRD_Trab_CadastroRelatorio &D) {
                    EXPECT_EQ(D.cbOpcoes->count(), 3);
                    EXPECT_EQ(D.cbOpcoes->currentText().toStdString(), "PARCIAL");
                    D.cbOpcoes->setCurrentIndex(0);
                    D.acGravar->trigger();
                },
                [&] { F.btnAlterarRelatorio->click(); });
            R->Last();
            // A question without choices hides the combo box and takes its answer from the text
            // field instead.
            Dialogo<TFJRD_Trab_CadastroRelatorio>(F.btnAlterarRelatorio, [](TFJRD_Trab_CadastroRelatorio &D) {
                EXPECT_EQ(D.lbTitulo->text().toStdString(), "Resumo da defesa");
                EXPECT_FALSE(kvItemVisivel(D.cbOpcoes));
                D.edResposta->setText(QStringLiteral("Jornada registrada em ponto eletrônico."));
            });
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Ultima().toStdString();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    // Question 1 now holds SIM in place of PARCIAL. Had the save added a row instead of replacing
    // the answer, question 1 would appear twice in this text.
    EXPECT_EQ(Banco(QStringLiteral("SELECT string_agg(codformarelatorio || ':' || resposta, '|' ORDER BY codformarelatorio)"
                                   " FROM gxr.jrt_processorelatorio WHERE codprocesso = 1"))
                  .trimmed()
                  .toStdString(),
              "1:SIM|2:Jornada registrada em ponto eletrônico.");
}

// The tabs on the demo's company 1, active lawsuits: the agenda's hearings, the payments, the
// chart's bars per region, object and cost centre, the witnesses.
TEST_F(TJtrProcesso, AbasDoDemo)
{
    AbreComo("joao");
    EXPECT_EQ(Coluna(Modulo->QPesquisa, "CODPROCESSO").join(',').toStdString(), "1");
    // Each tab is made current before its dataset is read, as a user would reach it.
    Lista->pgAbas->setCurrentIndex(1);
    EXPECT_EQ(Coluna(Modulo->QAgenda, "ASSUNTO").join(',').toStdString(), "AUDIÊNCIA INICIAL,AUDIÊNCIA DE INSTRUÇÃO");
    Lista->pgAbas->setCurrentIndex(2);
    EXPECT_EQ(Coluna(Modulo->QPagamentos, "DESCRICAO").join(',').toStdString(), "DEPÓSITO RECURSAL");
    // The witnesses' tab is visited before the chart's, at index 3, which is left for after the
    // extra lawsuit has been inserted.
    Lista->pgAbas->setCurrentIndex(4);
    EXPECT_EQ(Coluna(Modulo->QPesqTestemunhas, "NOME").join(',').toStdString(), "PEDRO HENRIQUE ALVES");
    // Another active lawsuit of PORTARIA claiming overtime: that bar counts two.
    Banco(QStringLiteral("INSERT INTO gxr.jrt_processo (codprocesso, codforo, codempadv, codstatus, codccusto, dtcontrafe)"
                         " VALUES (50, 1, 1, 1, 1, '2026-07-01');"
                         "INSERT INTO gxr.jrt_processoobjeto (codprocesso, codtipoobjeto) VALUES (50, 1)"));
    // The extra lawsuit went straight into the tables, so the filter has to run again before the
    // screen can count it.
    Lista->ActionFiltrar->trigger();
    Lista->pgAbas->setCurrentIndex(3);
    const QList<QAbstractSeries *> LaSeries = Lista->chGrafico->chart()->series();
    ASSERT_EQ(LaSeries.size(), 0 + 1);
    // qobject_cast gives null for a series of another kind, so the check after it also proves that
    // the chart is made of bars.
    auto *LpBarras = qobject_cast<QBarSeries *>(LaSeries.first());
    ASSERT_NE(LpBarras, nullptr);
    // One set holds all the bars, so a legend would have a single entry; the chart is expected to
    // hide it and to write the numbers above the bars.
    ASSERT_EQ(LpBarras->barSets().size(), 1);
    QBarSet *LpQuantidade = LpBarras->barSets().first();
    EXPECT_EQ(LpQuantidade->label().toStdString(), "Quantidade");
    EXPECT_FALSE(Lista->chGrafico->chart()->legend()->isVisible());
    EXPECT_EQ(LpBarras->labelsPosition(), QAbstractBarSeries::LabelsOutsideEnd);
    QStringList LaBarras;
    // Bar i is matched with row i of the chart's dataset, so the bars have to follow the row
    // order. An entry reads "object@region=count".
    for (int i = 0; i < LpQuantidade->count(); ++i)
        LaBarras << Coluna(Modulo->QGrafico, "NOMETIPOOBJETO")[i] + "@" + Coluna(Modulo->QGrafico, "NOMEREGIAO")[i] + "="
                        + QString::number(LpQuantidade->at(i));
    // Lawsuit 1 gives one to each of its three objects, and lawsuit 50 adds overtime in the same
    // region: 1 + 1 = 2 there, while the other two stay at 1.
    EXPECT_EQ(LaBarras.join(',').toStdString(),
              "ADICIONAL NOTURNO@PORTARIA=1,HORAS EXTRAS@PORTARIA=2,VERBAS RESCISÓRIAS@PORTARIA=1");
    Lista->resize(1200, 600);
    Lista->show();
    TPessoaTeste::Foto(*Lista, "jtr_demonstrativo");
}

}  // namespace
