// "Solicitação de Visita Técnica" driven offscreen as joão: a new request with its staff rows
// and equipment written in one transaction, the request first and its rows under the code
// it got, their items back in the rows; a refused row stores nothing and the form keeps
// every row; a new staff row's flags; the situation actions enabled by the focused request
// and run on the server; the report's request code. Screenshots go to capturas/ in the
// build folder.
#include "RegistroTeste.h"

#include "VisitaTecnica.h"
#include "VisitaTecnica_Cadastro.h"
#include "VisitaTecnica_CadastroDetalhe.h"
#include "VisitaTecnica_Pesquisa.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvFROracle.h"
#include "kvProspeccaoControles.h"
#include "kvRelDocumento.h"
#include "kvRelPrevia.h"
#include "kvRelatorioTela.h"

#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Fills the visit request form and its two detail dialogs, saves, and compares what the server
// wrote with what the form and the list show. AbreComo installs triggers that log the writes with
// their transaction before it opens the list, and Log turns that table into one line to compare.
// Cabecalho, Quadro and Equipamento fill valid data, so each test states only what differs. Detail
// rows stay in the module's datasets until the form is saved, which is why the tests look at the
// datasets first and the tables afterwards. Answers to confirmations are queued in Roteiro before
// the action that asks.
class TVisitaTecnica : public TRegistroTeste<TdmPRSP_VisitaTecnica, TFPRSP_VisitaTecnica> {
protected:
    // One trigger function serves the three tables because it reads the row as JSON: where a table
    // has no item, the lookup gives null instead of failing. SECURITY DEFINER makes the log insert
    // run with the rights of the function's owner, so the logged-in user needs none on the log
    // table. The triggers fire after the row is written, and a rollback takes the log rows away
    // with the data.
    void AbreComo(const char *psLogin)
    {
        FpP = std::make_unique<TPrincipalTeste>(QLatin1String(psLogin), false);
        // The writes, with the request they carry and their transaction, as the server saw them.
        Banco(QStringLiteral(
            "CREATE TABLE public.log_escrita (n serial, tabela text, codigo bigint, item numeric, xid bigint);"
            "CREATE FUNCTION public.loga_escrita() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$"
            " DECLARE r jsonb := to_jsonb(NEW); BEGIN"
            " INSERT INTO public.log_escrita (tabela, codigo, item, xid)"
            " VALUES (TG_TABLE_NAME, (r->>'codsolicitacao')::bigint, (r->>'item')::numeric, txid_current()); RETURN NULL; END $$;"
            "GRANT EXECUTE ON FUNCTION public.loga_escrita() TO PUBLIC;"
            "CREATE TRIGGER l AFTER INSERT OR UPDATE ON gxr.dvcl_solicitacao FOR EACH ROW EXECUTE FUNCTION public.loga_escrita();"
            "CREATE TRIGGER l AFTER INSERT OR UPDATE ON gxr.dvcl_solicitacaoqdr FOR EACH ROW EXECUTE FUNCTION public.loga_escrita();"
            "CREATE TRIGGER l AFTER INSERT OR UPDATE ON gxr.dvcl_solicitacaoeqp FOR EACH ROW EXECUTE FUNCTION public.loga_escrita();"));
        // Opened last, so that writes made from the screen find the triggers in place.
        AbreLista(QLatin1String(psLogin), "TdmPRSP_VisitaTecnica", 1180, QSize(1200, 420));
    }
    // Fills the fields that the save requires, and the two material values. The lookups take
    // codes, which the view later shows as text: project 1 is PORTARIA AURORA 2027 and type 42 is
    // LICITAÇÃO PÚBLICA.
    static void Cabecalho(TFPRSP_VisitaTecnica_Cadastro &F)
    {
        F.edProjeto->SetEditValue(1);
        F.edEmpresa->SetEditValue(1);
        F.edTipo->SetEditValue(42);
        QTest::keyClicks(F.edSolicitante, QStringLiteral("JOÃO FINANCEIRO"));
        QTest::keyClicks(F.edSolicitado, QStringLiteral("PAULO (FACILITIES)"));
        F.edAgendamento->SetValor(QDateTime(QDate(2027, 4, 6), QTime(9, 30)));
        F.edMatConsumo->setValue(1500);
        F.edMatAplicacao->setValue(2750.5);
        F.edObservacoes->setPlainText(QStringLiteral("Medir as áreas de piso e as fachadas de vidro."));
    }
    // Adds a staff row through its dialog. It leaves the flags alone, so a new row keeps the
    // dialog's defaults unless pMais changes them; pMais runs after the other fields are filled
    // and can check or replace any of them.
    static void Quadro(TFPRSP_VisitaTecnica_Cadastro &F, const QString &psFuncao, int piQuantidade,
                       const std::function<void(TFPRSP_VisitaTecnica_CadastroQuadro &)> &pMais = {})
    {
        Detalhe<TFPRSP_VisitaTecnica_CadastroQuadro>(F.btnIncluirQuadro, [&](TFPRSP_VisitaTecnica_CadastroQuadro &Q) {
            Q.edFuncao->setText(psFuncao);
            Q.edEscala->setText(QStringLiteral("12X36 DIURNO"));
            Q.edQuantidade->setText(QString::number(piQuantidade));
            Q.edSalario->setValue(1980);
            Q.edAdicionais->setText(QStringLiteral("INSALUBRIDADE 20%"));
            Q.edRefeicao->setValue(640);
            Q.edTransporte->setValue(310);
            Q.edCestaBasica->setValue(190);
            Q.edAssMedica->setValue(235);
            if (pMais)
                pMais(Q);
        });
    }
    // Adds one equipment row through its dialog; type 50 is shown as MÁQUINA.
    static void Equipamento(TFPRSP_VisitaTecnica_Cadastro &F)
    {
        Detalhe<TFPRSP_VisitaTecnica_CadastroEquipto>(F.btnIncluirEquipamento, [](TFPRSP_VisitaTecnica_CadastroEquipto &E) {
            E.edTipo->SetEditValue(50);
            E.edDescricao->setText(QStringLiteral("LAVADORA DE PISO 510 MM"));
            E.edQuantidade->setText(QStringLiteral("2"));
            E.edValor->setValue(8900);
        });
    }
    // Gives the writes in order as table:code:item, then the number of distinct transactions, for
    // example "dvcl_solicitacao:1,dvcl_solicitacaoqdr:1:1 | 1". A null item is left out with its
    // colon. With no writes string_agg is null, which makes the whole expression null, so the
    // result is an empty string and not " | 0".
    std::string Log() const
    {
        return Banco(QStringLiteral("SELECT string_agg(tabela || ':' || codigo || coalesce(':' || item, ''), ',' ORDER BY n)"
                                    " || ' | ' || count(DISTINCT xid) FROM public.log_escrita"))
            .trimmed()
            .toStdString();
    }
    // The last message on one line, its line breaks shown as "|", for easier reading in a failure.
    QString Ultima() const { return QString(Roteiro.Ultima().sTexto).replace(QLatin1Char('\n'), QLatin1Char('|')); }
    // Shrinks the form to the smallest size that its layout allows, so the picture shows whether
    // the content still fits.
    static void Foto(QWidget &F, const char *psNome)
    {
        F.showNormal();
        F.resize(F.minimumSizeHint().expandedTo(F.minimumSize()));
        TPessoaTeste::Foto(F, psNome);
    }
};

// A new request (code -1, material values 0) with two staff rows and one equipment: nothing is
// written before the save; the save writes the request, then its rows under its new code, in
// one transaction, and the items come back into the rows.
TEST_F(TVisitaTecnica, NovaSolicitacaoComQuadroEEquipamento)
{
    AbreComo("joao");
    NaForma<TFPRSP_VisitaTecnica_Cadastro>(
        [&](TFPRSP_VisitaTecnica_Cadastro &F) {
            // The form edits the list's own dataset, so the new request is its current row and can
            // be checked here.
            TkvOracleDataSet *D = Modulo->QPesquisa;
            EXPECT_EQ(D->FieldByName(QStringLiteral("CODSOLICITACAO")).AsInteger(), -1);
            EXPECT_EQ(D->FieldByName(QStringLiteral("VLMATCONSUMO")).AsInteger(), 0);
            EXPECT_EQ(D->FieldByName(QStringLiteral("VLMATAPLICACAO")).AsInteger(), 0);
            // Every field of the request is required, the date and time too.
            F.ActionGravar->trigger();
            // The checks that follow need the form open, so the test stops here if the empty
            // request was accepted.
            ASSERT_TRUE(F.isVisible());
            for (const char *LsCampo : {"Projeto", "Empresa", "Tipo da Proposta", "Agendado para", "Solicitante", "Solicitado",
                                        "Observações"})
                EXPECT_TRUE(Ultima().contains(QString::fromUtf8(LsCampo))) << LsCampo << " in " << Ultima().toStdString();
            Cabecalho(F);
            Quadro(F, QStringLiteral("AUXILIAR DE LIMPEZA"), 6, [](TFPRSP_VisitaTecnica_CadastroQuadro &Q) {
                // A new row: basic protective equipment, nothing else.
                ASSERT_EQ(Q.edFlags.size(), 13);
                // Compares the texts of the thirteen flags in order, so a default that moved to
                // another flag also fails.
                QStringList LaTextos;
                for (TkvComboBoxLookup *LpFlag : Q.edFlags)
                    LaTextos << LpFlag->Texto();
                EXPECT_EQ(LaTextos.join(',').toStdString(), "SIM,NÃO,NÃO,NÃO,NÃO,NÃO,NÃO,NÃO,NÃO,NÃO,NÃO,NÃO,NÃO");
                EXPECT_TRUE(Q.windowTitle().contains(QStringLiteral("Quadro de levantamento técnico"))) << Q.windowTitle().toStdString();
                // Index 7 comes back as V_ELETRIC, SIM for this row and NÃO for the next one,
                // which ties the position in edFlags to its column.
                Q.edFlags[7]->SetEditValue(1);  // electrical tools
            });
            Quadro(F, QStringLiteral("LÍDER DE LIMPEZA"), 1);
            Equipamento(F);
            // The V_ columns hold display texts and are already filled for rows that are not saved
            // yet, so the form's grids can show them.
            EXPECT_EQ(Coluna(Modulo->QQuadro, "V_EPIBASICO").join(',').toStdString(), "SIM,SIM");
            EXPECT_EQ(Coluna(Modulo->QQuadro, "V_ELETRIC").join(',').toStdString(), "SIM,NÃO");
            EXPECT_EQ(Coluna(Modulo->QEquipamento, "V_TIPO").join(',').toStdString(), "MÁQUINA");
            EXPECT_EQ(Log(), "") << "nothing written before the save";
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Ultima().toStdString();
            // The server numbers the rows during the save, and the numbers must reach the datasets
            // for a later edit to find the same rows.
            EXPECT_EQ(Coluna(Modulo->QQuadro, "ITEM").join(',').toStdString(), "1,2");
            EXPECT_EQ(Coluna(Modulo->QEquipamento, "ITEM").join(',').toStdString(), "1");
        },
        [&] { Lista->ActionNovo->trigger(); });
    // The demo requests have the codes 1 and 2, so the highest code is the new request's.
    const QString LsCodigo = Banco(QStringLiteral("SELECT max(codsolicitacao) FROM gxr.dvcl_solicitacao")).trimmed();
    EXPECT_GT(LsCodigo.toInt(), 100);
    // The request has to come first because its rows carry the code it receives. The final 1 means
    // that the four writes shared one transaction.
    EXPECT_EQ(QString::fromStdString(Log()),
              QStringLiteral("dvcl_solicitacao:%1,dvcl_solicitacaoqdr:%1:1,dvcl_solicitacaoqdr:%1:2,dvcl_solicitacaoeqp:%1:1 | 1")
                  .arg(LsCodigo));
    // Read through the views, which turn the codes into texts, so this also proves that each
    // lookup stored the intended code.
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', s.v_situacao, s.codempresa, s.v_tipo, s.projeto, s.v_prospeccao,"
                                   " to_char(s.dhagendamento, 'DD/MM/YYYY HH24:MI'), s.vlmatconsumo, s.vlmataplicacao,"
                                   " (SELECT string_agg(q.funcao || ':' || q.quantidade || ':' || q.v_eletric, ',' ORDER BY q.item)"
                                   "  FROM gxr.vw_dvcl_solicitacaoqdr q WHERE q.codsolicitacao = s.codsolicitacao))"
                                   " FROM gxr.vw_dvcl_solicitacao s WHERE s.codsolicitacao = %1")
                        .arg(LsCodigo))
                  .trimmed()
                  .toStdString(),
              "AGENDADA|1|LICITAÇÃO PÚBLICA|PORTARIA AURORA 2027|CONDOMÍNIO EDIFÍCIO AURORA|06/04/2027 09:30|1500|2750.5|"
              "AUXILIAR DE LIMPEZA:6:SIM,LÍDER DE LIMPEZA:1:NÃO");
    EXPECT_TRUE(Posiciona("CODSOLICITACAO", LsCodigo.toInt())) << "listed after the save";
}

// A demo request changed: a staff row's quantity, its equipment's second row deleted, a row
// added (numbered after the rows left); one save writes them under its code, in one transaction.
TEST_F(TVisitaTecnica, EdicaoMudaExcluiEIncluiLinhas)
{
    AbreComo("joao");
    // The other log function reads NEW, which is null on a delete, so deletions need one that
    // reads OLD. The minus sign before the table name tells them apart in the log.
    Banco(QStringLiteral("CREATE FUNCTION public.loga_exclusao() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER"
                         " SET search_path = pg_catalog AS $$ BEGIN INSERT INTO public.log_escrita (tabela, codigo, item, xid)"
                         " VALUES ('-' || TG_TABLE_NAME, OLD.codsolicitacao, OLD.item, txid_current()); RETURN NULL; END $$;"
                         "GRANT EXECUTE ON FUNCTION public.loga_exclusao() TO PUBLIC;"
                         "CREATE TRIGGER d AFTER DELETE ON gxr.dvcl_solicitacaoeqp FOR EACH ROW EXECUTE FUNCTION public.loga_exclusao()"));
    Foca("CODSOLICITACAO", 1);
    NaForma<TFPRSP_VisitaTecnica_Cadastro>(
        [&](TFPRSP_VisitaTecnica_Cadastro &F) {
            Detalhe<TFPRSP_VisitaTecnica_CadastroQuadro>(F.btnEditarQuadro, [](TFPRSP_VisitaTecnica_CadastroQuadro &Q) {
                EXPECT_EQ(Q.edItem->text(), "1");
                Q.edQuantidade->setText(QStringLiteral("5"));
            });
            // The delete button acts on the focused row, so this moves to the second equipment
            // first.
            Modulo->QEquipamento->Last();
            // Queued before the dialog opens, because the delete action inside it asks for
            // confirmation.
            Roteiro.Responde(mrYes);
            TPessoaTeste::NaJanela<TFPRSP_VisitaTecnica_CadastroEquipto>(
                [](TFPRSP_VisitaTecnica_CadastroEquipto &E) { E.ActionExcluir->trigger(); },
                [&] { F.btnExcluirEquipamento->click(); });
            Equipamento(F);
            // The deleted row leaves the list at once and the added one joins it, while the table
            // changes only with the save below.
            EXPECT_EQ(Coluna(Modulo->QEquipamento, "DESCRICAO").join(',').toStdString(),
                      "RÁDIO COMUNICADOR HT,LAVADORA DE PISO 510 MM");
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Ultima().toStdString();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    // The request is written even though only its rows were edited. The deletion of equipment 2
    // comes before the insert, which then takes the number 2 again. Staff row 2 was not touched
    // and is not written.
    EXPECT_EQ(Log(), "dvcl_solicitacao:1,dvcl_solicitacaoqdr:1:1,-dvcl_solicitacaoeqp:1:2,dvcl_solicitacaoeqp:1:2 | 1");
    // Staff row 1 now has quantity 5 and row 2 keeps its 2; the new machine stands where the
    // deleted equipment was.
    EXPECT_EQ(Banco(QStringLiteral("SELECT (SELECT string_agg(item || ':' || quantidade, ',' ORDER BY item) FROM gxr.dvcl_solicitacaoqdr"
                                   " WHERE codsolicitacao = 1) || '/' || (SELECT string_agg(item || ':' || descricao, ',' ORDER BY item)"
                                   " FROM gxr.dvcl_solicitacaoeqp WHERE codsolicitacao = 1)"))
                  .trimmed()
                  .toStdString(),
              "1:5,2:2/1:RÁDIO COMUNICADOR HT,2:LAVADORA DE PISO 510 MM");
}

// The server refuses the equipment: nothing of the request is stored, the form stays open
// with the request still new and every row listed; cancelled, nothing is written later.
TEST_F(TVisitaTecnica, EquipamentoRecusadoNaoGravaNadaEListasFicam)
{
    AbreComo("joao");
    // The refusal comes at the equipment, which a save writes last. By then the request and both
    // staff rows have been written in the same transaction, so the test shows that they are undone
    // too.
    Banco(QStringLiteral("CREATE FUNCTION public.recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                         " PERFORM compat.erro_negocio('Equipamento fora do catálogo.'); RETURN NEW; END $$;"
                         "GRANT EXECUTE ON FUNCTION public.recusa() TO PUBLIC;"
                         "CREATE TRIGGER r BEFORE INSERT ON gxr.dvcl_solicitacaoeqp FOR EACH ROW EXECUTE FUNCTION public.recusa()"));
    NaForma<TFPRSP_VisitaTecnica_Cadastro>(
        [&](TFPRSP_VisitaTecnica_Cadastro &F) {
            Cabecalho(F);
            Quadro(F, QStringLiteral("AUXILIAR DE LIMPEZA"), 6);
            Quadro(F, QStringLiteral("LÍDER DE LIMPEZA"), 1);
            Equipamento(F);
            F.ActionGravar->trigger();
            ASSERT_TRUE(F.isVisible());
            EXPECT_TRUE(Ultima().contains("Equipamento fora do catálogo.")) << Ultima().toStdString();
            // The two demo requests, and no third.
            EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.dvcl_solicitacao")).trimmed(), "2");
            // The code must go back to -1: with the code of the undone insert, a second save would
            // take the request for a stored one.
            EXPECT_EQ(Modulo->QPesquisa->FieldByName(QStringLiteral("CODSOLICITACAO")).AsInteger(), -1);
            EXPECT_EQ(Coluna(Modulo->QQuadro, "FUNCAO").join(',').toStdString(), "AUXILIAR DE LIMPEZA,LÍDER DE LIMPEZA");
            EXPECT_EQ(Coluna(Modulo->QEquipamento, "DESCRICAO").join(',').toStdString(), "LAVADORA DE PISO 510 MM");
        },
        [&] { Lista->ActionNovo->trigger(); });
    // Checked after the form has closed: 2 requests and 4 staff rows are the demo's. The log is
    // empty because its rows were undone with the transaction that wrote them.
    EXPECT_EQ(Banco(QStringLiteral("SELECT (SELECT count(*) FROM gxr.dvcl_solicitacao) || '/'"
                                   " || (SELECT count(*) FROM gxr.dvcl_solicitacaoqdr) || '/' || (SELECT count(*) FROM public.log_escrita)"))
                  .trimmed(),
              "2/4/0");
}

// The actions follow the focused request: 60 "Cancelar" and "Realizar", 61 "Finalizar" and
// "Reiniciar", finished or cancelled "Reiniciar" only (a finished one is not changed); none
// on an empty list. "Realizar" asks and moves the request on the server; the reports get the
// focused code.
TEST_F(TVisitaTecnica, AcoesPelaSituacao)
{
    // Sets itself up without AbreComo because the two extra requests, one finished (62) and one
    // cancelled (63), must exist before the list is read. There is no write log in this test.
    FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
    Banco(QStringLiteral("INSERT INTO gxr.dvcl_solicitacao (codsolicitacao, codempresa, codprojeto, dhagendamento, conssituacao)"
                         " VALUES (3, 1, 1, '2026-11-03 08:00', 62), (4, 1, 1, '2026-11-02 08:00', 63)"));
    AbreLista(QStringLiteral("joao"), "TdmPRSP_VisitaTecnica", 1180, QSize(1200, 420));
    // Joins the names of the enabled situation actions in the order the list gives them, so the
    // expected texts depend on that order.
    const auto LHabilitadas = [&] {
        QStringList LaNomes;
        for (QAction *LpAcao : Lista->AcoesSituacao())
            if (LpAcao->isEnabled())
                LaNomes << LpAcao->text();
        return LaNomes.join(',').toStdString();
    };
    // Each case holds the request code, the situation actions enabled for it and whether it may be
    // edited. Requests 1 to 4 stand at 60, 61, 62 and 63, so only the finished one refuses the
    // edit.
    const std::tuple<int, const char *, bool> LaCasos[] = {{1, "Cancelar,Realizar", true},
                                                           {2, "Finalizar,Reiniciar", true},
                                                           {3, "Reiniciar", false},
                                                           {4, "Reiniciar", true}};
    for (const auto &[LiCodigo, LsAcoes, LbAltera] : LaCasos) {
        SCOPED_TRACE(LiCodigo);
        Foca("CODSOLICITACAO", LiCodigo);
        // Lets pending events run, so that the actions are read after they have followed the newly
        // focused row.
        QApplication::processEvents();
        EXPECT_EQ(LHabilitadas(), LsAcoes);
        Lista->AtualizaAcoes(Lista->Grade());
        EXPECT_EQ(Lista->ActionAlterar->isEnabled(), LbAltera);
    }
    EXPECT_EQ(Lista->acFinalizar->toolTip(), "Indicar processo como finalizado, não podendo mais modificar relatório");
    Lista->show();
    TPessoaTeste::Foto(*Lista, "visitatecnica-lista");

    Foca("CODSOLICITACAO", 1);
    // The report asks for its parameter by name and gets the code of the focused request.
    EXPECT_EQ(Lista->cxbbRelatorios->OnGetValue(QStringLiteral("PCODSOLICITACAO"), QVariant()).toInt(), 1);
    Roteiro.Responde(mrYes);
    Lista->acRealizar->trigger();
    EXPECT_TRUE(Ultima().endsWith("Confirma realização da visita selecionada?")) << Ultima().toStdString();
    // The request moved from 60 to 61 in the table itself, not just on the screen.
    EXPECT_EQ(Banco(QStringLiteral("SELECT conssituacao FROM gxr.dvcl_solicitacao WHERE codsolicitacao = 1")).trimmed(), "61");
    // Focused again because the action has read the list anew.
    Foca("CODSOLICITACAO", 1);
    EXPECT_EQ(Modulo->QPesquisa->FieldByName(QStringLiteral("V_SITUACAO")).AsString(), "REALIZADA") << "the list read again";
    // Answered no, nothing moves.
    Roteiro.Responde(mrNo);
    Lista->acFinalizar->trigger();
    EXPECT_EQ(Banco(QStringLiteral("SELECT conssituacao FROM gxr.dvcl_solicitacao WHERE codsolicitacao = 1")).trimmed(), "61");

    // Empties the list: with no focused request no situation action is enabled, and the report
    // parameter is an invalid value instead of a code such as 0.
    Banco(QStringLiteral("UPDATE gxr.dvcl_solicitacao SET conssituacao = 60; DELETE FROM gxr.dvcl_solicitacao"));
    Modulo->Atualizar(true);
    EXPECT_EQ(LHabilitadas(), "");
    EXPECT_FALSE(Lista->cxbbRelatorios->OnGetValue(QStringLiteral("PCODSOLICITACAO"), QVariant()).isValid());
}

// The edit form of the carried-out demo request with both lists, and its first staff row's
// dialog, as a sales assistant sees them; the module's report prints the focused request's
// survey.
TEST_F(TVisitaTecnica, TelasDaSolicitacao)
{
    AbreComo("joao");
    Foca("CODSOLICITACAO", 2);
    EXPECT_FALSE(Lista->cxbbRelatorios->isHidden()) << "the module has a report entry";
    // The report engine has to be in place before a report is printed.
    kvRelatorioTela::InstalaMotor();
    Lista->cxbbRelatorios->ImprimirRelatorio(1180);
    TFkvRelPrevia *LpPrevia = nullptr;
    // The print call hands back no window, so the preview is looked up among the application's
    // top-level widgets.
    for (QWidget *LpJanela : QApplication::topLevelWidgets())
        if (auto *LpAchada = qobject_cast<TFkvRelPrevia *>(LpJanela))
            LpPrevia = LpAchada;
    ASSERT_NE(LpPrevia, nullptr) << Ultima().toStdString();
    QString LsTexto;
    // Joins the text of all pages, so the checks do not depend on where a page breaks.
    for (int p = 0; p < LpPrevia->Documento().Paginas(); ++p)
        LsTexto += LpPrevia->Documento().TextoPagina(p);
    for (const char *LsParte : {"Visita 2 - CONDOMÍNIO EDIFÍCIO AURORA", "ELETRICISTA DE MANUTENÇÃO", "AUXILIAR DE MANUTENÇÃO",
                                "Exige: EPI básico, EPI NR10, EPC NR10, ferramenta NR10, medição NR10, elétrica",
                                "MALETA DE FERRAMENTAS ISOLADAS NR10", "3.400,00"})
        EXPECT_TRUE(LsTexto.contains(QString::fromUtf8(LsParte))) << LsParte << " in " << LsTexto.toStdString();
    EXPECT_FALSE(LsTexto.contains(QStringLiteral("PORTEIRO"))) << "only the focused request";
    LpPrevia->resize(900, 1100);
    TPessoaTeste::Foto(*LpPrevia, "visitatecnica-relatorio");
    // The preview is deleted here so that it does not stay open behind the form that is opened
    // next.
    delete LpPrevia;
    NaForma<TFPRSP_VisitaTecnica_Cadastro>(
        [&](TFPRSP_VisitaTecnica_Cadastro &F) {
            EXPECT_EQ(Modulo->QQuadro->RecordCount(), 2);
            EXPECT_EQ(Modulo->QEquipamento->RecordCount(), 1);
            // The time is compared along with the date, so a field that kept only the day would
            // fail.
            EXPECT_EQ(F.edAgendamento->Valor().toDateTime(), QDateTime(QDate(2027, 1, 20), QTime(14, 0)));
            EXPECT_TRUE(F.btnEditarQuadro->isEnabled());
            Foto(F, "visitatecnica-edicao");
            TPessoaTeste::NaJanela<TFPRSP_VisitaTecnica_CadastroQuadro>(
                [&](TFPRSP_VisitaTecnica_CadastroQuadro &Q) {
                    EXPECT_EQ(Q.edFuncao->text(), "ELETRICISTA DE MANUTENÇÃO");
                    EXPECT_EQ(Q.edFlags[1]->Texto(), "SIM") << "EPI NR10";
                    Foto(Q, "visitatecnica-quadro");
                    // The dialog is cancelled, so the final check can expect an empty log.
                    Q.ActionCancelar->trigger();
                },
                [&] { F.btnEditarQuadro->click(); });
        },
        [&] { Lista->ActionAlterar->trigger(); });
    // Opening the form and a row's dialog, and printing the report, must not write to the request
    // or its rows.
    EXPECT_EQ(Log(), "") << "nothing changed";
}

}  // namespace
