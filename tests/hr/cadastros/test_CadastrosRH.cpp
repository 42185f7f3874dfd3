// The HR registers driven offscreen as João (no administrator; the registers' menu entries
// come from his group): a scale saved with its cached days in one go and a refused day that
// leaves nothing behind, the days added and removed only at the end of the cycle, the
// function filters and "Muda situação comercial", the union's lists and their copy, the
// payroll events' accounts, and the minimum wage that only administrators change.
#include "CadastroTeste.h"

#include "FORMBaseImporta.h"

#include "FUNC_Escala.h"
#include "FUNC_Funcao.h"
#include "FUNC_Sindicato.h"
#include "KOVACheckComboBox.h"
#include "KOVALookupNegocio.h"
#include "KOVAMensagem.h"
#include "PCTB_RHParam.h"
#include "PCTB_RHSalMinimo.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"

#include <QDoubleSpinBox>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Opens a register's form and module as João, drives the actions a user would trigger, and
// compares the result with what Psql reads straight from the tables. TRH adds to TCadastro the
// grid's row count and a text for failed expectations. Dialogs go through ComJanela, which takes
// the action that opens the window and a function that works in it; answers to questions are
// queued with Roteiro.Responde before the action that asks. Each test opens its own form and
// returns at once when no test server is available.
struct TRH : TCadastro {
    explicit TRH(const char *psClasse) : TCadastro(psClasse, "joao", 3) {}
    int LinhasNaGrade() const { return pForm->Grade()->model()->rowCount(); }
    // Joins the form's consistency error and the last message shown, so a failed save explains
    // itself in the test output. The list is checked first because there may have been no message
    // to take.
    std::string Mensagem(const T_FormCadastro &F) const
    {
        return (F.ErroConsistencia() + QLatin1Char('|') + (Roteiro.Mensagens().isEmpty() ? QString() : Roteiro.Ultima().sTexto))
            .toStdString();
    }
};

// Adds a day in the scale's form: its number as offered, then pAjusta, then saved.
int IncluiDia(TFFUNC_Escala_Cadastro &F, const std::function<void(TFFUNC_Escala_CadastroDia &)> &pAjusta = {})
{
    // Stays -1 if the dialog never opens, so the caller's comparison with the offered number fails
    // as well.
    int LiDia = -1;
    EXPECT_TRUE(ComJanela<TFFUNC_Escala_CadastroDia>([&] { F.grDias->acIncluir->trigger(); },
                                                     [&](TFFUNC_Escala_CadastroDia &D) {
                                                         LiDia = D.edCodDia->value();
                                                         // The number is read before this runs, so the caller
                                                         // gets what the form offered even if pAjusta changes
                                                         // it.
                                                         if (pAjusta)
                                                             pAjusta(D);
                                                         D.acGravar->trigger();
                                                     }));
    return LiDia;
}

// Follows the scale's days from cache to table twice: a save that works, and one that the server
// refuses and that works after a correction. In both, the scale and its days must arrive together
// or not at all.
TEST(CadastrosRH, EscalaNovaGravaDiasComOCodigoDevolvidoERecusaNaoDeixaNada)
{
    // Without a server the test ends here and counts as passed, so a green run alone does not show
    // that the database was reached.
    if (!TServidorTeste::Disponivel())
        return;
    TRH T("TdmFUNC_Escala");
    ASSERT_NE(T.pForm, nullptr);
    // The cast gives null for a module of another class; the assertion after it protects the uses
    // of LpModulo inside the window functions.
    auto *LpModulo = qobject_cast<TdmFUNC_Escala *>(T.pModulo);
    ASSERT_NE(LpModulo, nullptr);
    EXPECT_EQ(T.pForm->windowTitle(), QStringLiteral("Recursos Humanos - Escalas de Trabalho"));
    // Only the active scales until the grid's filter is cleared.
    EXPECT_EQ(LpModulo->QPesquisa->RecordCount(), 4);
    EXPECT_EQ(T.LinhasNaGrade(), 3);
    Foto(*T.pForm, "escala_lista");
    T.pForm->Grade()->LimpaFiltros();
    EXPECT_EQ(T.LinhasNaGrade(), 4);

    // A new scale shows -1; its three days wait in the cache and go under the code it gets.
    EXPECT_TRUE(ComJanela<TFFUNC_Escala_Cadastro>([&] { T.pForm->ActionNovo->trigger(); }, [&](TFFUNC_Escala_Cadastro &F) {
        EXPECT_EQ(F.edCodEscala->text(), QStringLiteral("-1"));
        // Typed in lower case and expected in upper case in the table, as is the description of
        // the second scale.
        F.edDescrEscala->setText(QStringLiteral("12x36 noturna"));
        F.edConsTipoCalc->SetEditValue(30);
        F.edDiasUteisMes->setValue(15);
        EXPECT_EQ(IncluiDia(F), 1);
        // The type set here as 61 is read back below as "Folga", and the 62 of the third day as
        // "Especial"; the first day keeps the type offered and comes back as "Normal".
        EXPECT_EQ(IncluiDia(F, [](TFFUNC_Escala_CadastroDia &D) { D.edConsTipo->SetEditValue(61); }), 2);
        EXPECT_EQ(IncluiDia(F, [](TFFUNC_Escala_CadastroDia &D) {
                      D.edConsTipo->SetEditValue(62);
                      D.edReducao->setValue(1.5);
                      D.edEspecialInicio->setTime(QTime(19, 0));
                      D.edEspecialFinal->setTime(QTime(23, 30));
                  }),
                  3);
        EXPECT_EQ(LpModulo->QDias->RecordCount(), 3);
        // The fixture's codes end at 4, so a row above that would mean that a day was written
        // before the scale itself was saved.
        EXPECT_EQ(T.Psql(QStringLiteral("SELECT count(*) FROM gxr.rhu_escaladia WHERE codescala > 4")), QStringLiteral("0"));
        F.resize(760, 680);
        Foto(F, "escala_cadastro");
        F.ActionGravar->trigger();
        // A form still visible after ActionGravar means that the save was refused; the message
        // then goes into the output.
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    // The expected 3/2 fits the three days, one of which is "Folga". concat_ws drops nulls, which
    // is why days 1 and 2 end at the reduction while day 3 goes on with 19:00 and 23:30. The
    // description and both totals are read from the scale, the rest from the view of its days.
    EXPECT_EQ(T.Psql(QStringLiteral(
                  "SELECT e.descrescala || ' ' || e.duracao || '/' || e.diasuteis || ' ' || string_agg(concat_ws(':', d.coddia,"
                  " d.tipodia, d.reducao, to_char(d.especial_inicio, 'HH24:MI'), to_char(d.especial_final, 'HH24:MI')), ','"
                  " ORDER BY d.coddia) FROM gxr.rhu_escala e JOIN gxr.vw_rhu_escaladia d ON d.codescala = e.codescala"
                  " WHERE e.codescala = 5 GROUP BY e.descrescala, e.duracao, e.diasuteis")),
              QStringLiteral("12X36 NOTURNA 3/2 1:Normal:0.00,2:Folga:0.00,3:Especial:1.50:19:00:23:30"));
    EXPECT_TRUE(T.Coluna(QStringLiteral("CODESCALA")).contains(QStringLiteral("5")));

    // A day the server refuses (the same day twice) undoes the scale; the days stay cached,
    // and once corrected the scale and its days go in together.
    EXPECT_TRUE(ComJanela<TFFUNC_Escala_Cadastro>([&] { T.pForm->ActionNovo->trigger(); }, [&](TFFUNC_Escala_Cadastro &F) {
        F.edDescrEscala->setText(QStringLiteral("Escala com dia repetido"));
        F.edConsTipoCalc->SetEditValue(31);
        F.edDiasUteisMes->setValue(22);
        IncluiDia(F);
        IncluiDia(F);
        TkvOracleDataSet &LDias = *LpModulo->QDias;
        // The form offers a fresh number for each day, so the repeated one is made in the dataset
        // itself: the last row goes from 2 to 1, and the cache then holds day 1 twice.
        LDias.Last();
        LDias.Edit();
        LDias.FieldByName(QStringLiteral("CODDIA")).SetValue(1);
        LDias.Post();
        // Counted before the save, so that the check below proves a new message and is not
        // satisfied by an earlier one.
        const qsizetype LiMensagens = T.Roteiro.Mensagens().size();
        F.ActionGravar->trigger();
        EXPECT_TRUE(F.isVisible());
        EXPECT_GT(T.Roteiro.Mensagens().size(), LiMensagens);
        EXPECT_EQ(LDias.RecordCount(), 2);
        // The rows must still be pending, not merely present: if the refused save had marked them
        // as written, the second save would leave them out.
        EXPECT_TRUE(LDias.UpdatesPending());
        // The pattern is in upper case because that is how the description is stored. Zero rows
        // shows that the scale, which the days refer to, was undone too.
        EXPECT_EQ(T.Psql(QStringLiteral("SELECT count(*) FROM gxr.rhu_escala WHERE descrescala LIKE 'ESCALA COM DIA%'")),
                  QStringLiteral("0"));
        LDias.Last();
        LDias.Edit();
        LDias.FieldByName(QStringLiteral("CODDIA")).SetValue(2);
        LDias.Post();
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    // One distinct scale and two days: the refused attempt left no second scale with the same
    // description, and neither day was lost or doubled by the retry.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT count(DISTINCT e.codescala) || '/' || count(d.coddia) FROM gxr.rhu_escala e"
                                    " JOIN gxr.rhu_escaladia d ON d.codescala = e.codescala"
                                    " WHERE e.descrescala = 'ESCALA COM DIA REPETIDO'")),
              QStringLiteral("1/2"));
}

// Adding and removing work on the last day of the cycle whichever day has the focus, so the
// numbers stay without gaps. The first day is focused before each action to show that the focus
// does not decide.
TEST(CadastrosRH, DiasSoSeIncluemEExcluemNoFimDoCiclo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TRH T("TdmFUNC_Escala");
    ASSERT_NE(T.pForm, nullptr);
    auto *LpModulo = qobject_cast<TdmFUNC_Escala *>(T.pModulo);
    T.Foca(QStringLiteral("CODESCALA"), QStringLiteral("1"));
    EXPECT_TRUE(ComJanela<TFFUNC_Escala_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFFUNC_Escala_Cadastro &F) {
        ASSERT_EQ(LpModulo->QDias->RecordCount(), 7);
        // Used again before the removal because the dialog in between may have moved the focus.
        // The events are processed so that whatever follows the focus change has run before the
        // action is triggered.
        const auto LPrimeiro = [&] {
            F.grDias->Grade()->setCurrentIndex(F.grDias->Grade()->model()->index(0, 0));
            QApplication::processEvents();
        };
        // With the first day focused, the new day is the eighth; cancelled, nothing changes.
        LPrimeiro();
        EXPECT_TRUE(ComJanela<TFFUNC_Escala_CadastroDia>([&] { F.grDias->acIncluir->trigger(); },
                                                         [&](TFFUNC_Escala_CadastroDia &D) {
                                                             EXPECT_EQ(D.edCodDia->value(), 8);
                                                             // Queued ahead of the cancel, since the test cannot
                                                             // answer once a question is open. Seven days must
                                                             // remain afterwards.
                                                             T.Roteiro.Responde(mrNo);
                                                             D.acCancelar->trigger();
                                                         }));
        EXPECT_EQ(LpModulo->QDias->RecordCount(), 7);
        // "Excluir Dia" with the first day focused removes the seventh.
        LPrimeiro();
        T.Roteiro.Responde(mrYes);
        F.grDias->acExcluir->trigger();
        // The question names day 7 while day 1 has the focus, so the wrong day would be noticed
        // here, before the numbers are compared.
        EXPECT_EQ(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirma exclusão do dia 7 da escala?")), true)
            << T.Roteiro.Ultima().sTexto.toStdString();
        // These are the module's days while the form is still open; the table is checked only
        // after ActionGravar.
        EXPECT_EQ(T.Coluna(QStringLiteral("CODDIA"), LpModulo->QDias), (QStringList{"1", "2", "3", "4", "5", "6"}));
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    // Maximum and count are compared together: a maximum of 6 with fewer rows would mean a gap in
    // the cycle.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT max(coddia) || '/' || count(*) FROM gxr.rhu_escaladia WHERE codescala = 1")),
              QStringLiteral("6/6"));
}

// Selects the list's rows whose psCampo is one of pslValores.
void Seleciona(TRH &T, const QString &psCampo, const QStringList &pslValores)
{
    QTreeView *LpGrade = T.pForm->Grade();
    // Select adds to what is already selected, so rows left from an earlier call would be included
    // without this.
    LpGrade->selectionModel()->clearSelection();
    // The position of a value in this list is used as the row in the grid's model, so both must be
    // in the same order. A value that is missing gives -1, an invalid index, and selects no row.
    const QStringList LslColuna = T.Coluna(psCampo);
    for (const QString &LsValor : pslValores)
        LpGrade->selectionModel()->select(LpGrade->model()->index(int(LslColuna.indexOf(LsValor)), 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// First checks the condition that each combination of ticks builds and the functions it lets
// through, then the commercial change over several selected rows. The change goes row by row and
// keeps what was done before a failure.
TEST(CadastrosRH, FuncoesFiltradasEMudancaComercialParaNaPrimeiraFalha)
{
    if (!TServidorTeste::Disponivel())
        return;
    TRH T("TdmFUNC_Funcao");
    auto *LpForm = qobject_cast<TFFUNC_Funcao *>(T.pForm);
    ASSERT_NE(LpForm, nullptr);
    // "SIM" ticked in both at first: the active functions used by the commercial side.
    EXPECT_EQ(T.Coluna(QStringLiteral("CODFUNCAO")), (QStringList{"901", "902", "903"}));
    // Item 0 of each box stands for 1 in the condition and item 1 for 0. No tick gives no
    // condition, one tick gives an equality, and both give "in ( 1, 0 )". In the last case both
    // activity values pass, and only commercial use 0 narrows the list, to 904 and 905.
    const struct {
        QList<int> aAtiva, aComercial;
        const char *sFiltro;
        QStringList slFuncoes;
    } LaCasos[] = {{{}, {}, "", {"901", "902", "903", "904", "905"}},
                   {{0}, {}, "(c.consAtivo = 1)", {"901", "902", "903", "904"}},
                   {{0, 1}, {1}, "(c.consAtivo in ( 1, 0 )) AND (c.consCOMERCIAL = 0)", {"904", "905"}}};
    for (const auto &LCaso : LaCasos) {
        for (int LiItem = 0; LiItem < 2; ++LiItem) {
            // Each item is set to true or false, not only ticked, so that marks from the previous
            // case do not carry over.
            LpForm->cbAtiva->Marca(LiItem, LCaso.aAtiva.contains(LiItem));
            LpForm->cbComercial->Marca(LiItem, LCaso.aComercial.contains(LiItem));
        }
        T.pForm->ActionRemoverFiltro->trigger();
        T.pForm->ActionFiltrar->trigger();
        // A leading "AND " is cut off, so the cases hold only the conditions themselves.
        EXPECT_EQ(T.pModulo->FiltroBase().trimmed().remove(QRegularExpression(QStringLiteral("^AND "))),
                  QString::fromUtf8(LCaso.sFiltro));
        EXPECT_EQ(T.Coluna(QStringLiteral("CODFUNCAO")), LCaso.slFuncoes) << LCaso.sFiltro;
    }
    Foto(*T.pForm, "funcao_lista");

    // Nothing selected: told so, nothing called.
    T.pForm->Grade()->selectionModel()->clearSelection();
    LpForm->acMudaComercial->trigger();
    EXPECT_EQ(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("É necessário selecionar ao menos uma função")), true);
    // Three selected: each one's commercial use toggled, the list (every function) read again.
    for (int LiItem = 0; LiItem < 2; ++LiItem) {
        // The last case left only 904 and 905 in the list. Clearing the boxes brings 901 and 903
        // back, and Seleciona needs them there.
        LpForm->cbAtiva->Marca(LiItem, false);
        LpForm->cbComercial->Marca(LiItem, false);
    }
    T.pForm->ActionRemoverFiltro->trigger();
    T.pForm->ActionFiltrar->trigger();
    const QString LsComercial = QStringLiteral("SELECT string_agg(codfuncao || '=' || conscomercial, ',' ORDER BY codfuncao)"
                                               " FROM gxr.rhu_funcao");
    // The starting point, checked so that the values after the change can be read as toggles.
    EXPECT_EQ(T.Psql(LsComercial), QStringLiteral("901=1,902=1,903=1,904=0,905=0"));
    Seleciona(T, QStringLiteral("CODFUNCAO"), {"901", "903", "904"});
    T.Roteiro.Responde(mrYes);
    LpForm->acMudaComercial->trigger();
    EXPECT_EQ(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Situação comercial atualizada.")), true)
        << T.Roteiro.Ultima().sTexto.toStdString();
    // Only the selected three flip: 901 and 903 go from 1 to 0, and 904 from 0 to 1. 902 and 905
    // keep their values.
    EXPECT_EQ(T.Psql(LsComercial), QStringLiteral("901=0,902=1,903=0,904=1,905=0"));
    EXPECT_EQ(T.Coluna(QStringLiteral("V_COMERCIAL")).mid(0, 4), (QStringList{"Não", "Sim", "Não", "Sim"}));
    // The second of three gone meanwhile: the first stays changed, the third is not tried,
    // the list is not read again.
    T.Psql(QStringLiteral("DELETE FROM gxr.rhu_funcao WHERE codfuncao = 904"));
    // 904 no longer exists in the table but is still a row of the grid, which is what lets it be
    // selected.
    Seleciona(T, QStringLiteral("CODFUNCAO"), {"901", "904", "905"});
    T.Roteiro.Responde(mrYes);
    LpForm->acMudaComercial->trigger();
    EXPECT_EQ(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Função 904 não encontrada.")), true)
        << T.Roteiro.Ultima().sTexto.toStdString();
    // 901 is back at 1, so its change was kept. 905 still has 0, where a toggle would have given
    // 1, so the work stopped at 904.
    EXPECT_EQ(T.Psql(LsComercial), QStringLiteral("901=1,902=1,903=0,905=0"));
    // Still listed although deleted: a list read again would have lost it.
    EXPECT_TRUE(T.Coluna(QStringLiteral("CODFUNCAO")).contains(QStringLiteral("904")));
}

// Works on the lists beside the grid of unions, whose dialogs save by themselves without the
// union's own form being open. The copy comes last, so it also has to carry the service and the
// city added earlier in the test.
TEST(CadastrosRH, SindicatoListasPorGravadorServicoVinculadoNaoOferecidoECopia)
{
    if (!TServidorTeste::Disponivel())
        return;
    TRH T("TdmFUNC_Sindicato");
    auto *LpForm = qobject_cast<TFFUNC_Sindicato *>(T.pForm);
    auto *LpModulo = qobject_cast<TdmFUNC_Sindicato *>(T.pModulo);
    ASSERT_NE(LpForm, nullptr);
    T.Foca(QStringLiteral("CODSINDICATO"), QStringLiteral("1"));
    EXPECT_EQ(T.Coluna(QStringLiteral("NOMEFUNCAO"), LpModulo->QSindFuncoes).size(), 3);
    EXPECT_EQ(T.Coluna(QStringLiteral("SIGLA"), LpModulo->QEstados), QStringList{"SP"});

    // A function's floor changed through its writer, by the row's id.
    const QString LsRowId = T.Psql(QStringLiteral("SELECT rowid FROM gxr.rhu_sindicatofuncao WHERE codsindicato = 1 AND codfuncao = 903"));
    // The row is looked up in the dataset, and IndiceDaLinha turns that position into an index of
    // the grid's model.
    const int LiLinha = int(T.Coluna(QStringLiteral("CODFUNCAO"), LpModulo->QSindFuncoes).indexOf(QStringLiteral("903")));
    LpForm->grFuncoes->Grade()->setCurrentIndex(LpForm->grFuncoes->Grade()->Modelo()->IndiceDaLinha(LiLinha, 0));
    QApplication::processEvents();
    EXPECT_TRUE(ComJanela<TFFUNC_Sindicato_EditaFuncao>([&] { LpForm->grFuncoes->acAlterar->trigger(); },
                                                        [&](TFFUNC_Sindicato_EditaFuncao &D) {
                                                            // Shows that the dialog opened on the focused
                                                            // function before anything is typed into it.
                                                            EXPECT_EQ(D.edCodFuncao->EditValue().toInt(), 903);
                                                            D.edSalarioBase->setValue(1650);
                                                            D.edPercGratificacao->setValue(10);
                                                            D.acGravar->trigger();
                                                        }));
    // The rowid is the one read before the edit, so the row was updated in place; deleting and
    // inserting it again would have given another id.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT rowid || '/' || salariobase || '/' || percgratificacao FROM gxr.rhu_sindicatofuncao"
                                    " WHERE codsindicato = 1 AND codfuncao = 903")),
              LsRowId + QStringLiteral("/1650.00/10.00"));

    // The service already linked is never offered; the one chosen is not offered again.
    const auto LServicosOferecidos = [&] {
        QStringList LslCodigos;
        EXPECT_TRUE(ComJanela<TFFUNC_Sindicato_EditaServico>([&] { LpForm->grServicos->acIncluir->trigger(); },
                                                             [&](TFFUNC_Sindicato_EditaServico &D) {
                                                                 TkvOracleDataSet *LpLista = D.edCodServico->DataSetPesquisa();
                                                                 LslCodigos = T.Coluna(QStringLiteral("CODIGO"), LpLista);
                                                                 // One function serves both calls. In the first,
                                                                 // service 2 is offered, chosen and saved; in the
                                                                 // second it is absent, so the dialog is only read
                                                                 // and left without saving.
                                                                 if (LslCodigos.contains(QStringLiteral("2"))) {
                                                                     D.edCodServico->SetEditValue(2);
                                                                     D.acGravar->trigger();
                                                                 }
                                                             }));
        return LslCodigos;
    };
    const QStringList LslAntes = LServicosOferecidos();
    EXPECT_FALSE(LslAntes.contains(QStringLiteral("1")));
    EXPECT_TRUE(LslAntes.contains(QStringLiteral("2")));
    // Service 2 is now linked too, and is listed before 1.
    EXPECT_EQ(T.Coluna(QStringLiteral("CODSERVICO"), LpModulo->QServicos), (QStringList{"2", "1"}));
    // Queued for the second call, which leaves its dialog unsaved.
    T.Roteiro.Responde(mrNo);
    const QStringList LslDepois = LServicosOferecidos();
    EXPECT_FALSE(LslDepois.contains(QStringLiteral("1")) || LslDepois.contains(QStringLiteral("2")));

    // A city of the state chosen in the form.
    EXPECT_TRUE(ComJanela<TFFUNC_Sindicato_EditaCidade>([&] { LpForm->grCidades->acIncluir->trigger(); },
                                                        [&](TFFUNC_Sindicato_EditaCidade &D) {
                                                            D.edCodEstado->SetEditValue(33);
                                                            // The state has to be set before the list is opened:
                                                            // with 33 chosen, the list holds just the one city
                                                            // 3304557. Opening it here lets its rows be compared
                                                            // before a city is picked.
                                                            D.edCodEstadoCidade->Abrir(kvfaAbrir);
                                                            EXPECT_EQ(T.Coluna(QStringLiteral("CODIGO"), D.edCodEstadoCidade->DataSetPesquisa()),
                                                                      QStringList{"3304557"});
                                                            D.edCodEstadoCidade->SetEditValue(3304557);
                                                            D.acGravar->trigger();
                                                        }));
    // The new city is in its place by name, between Campinas and São Paulo, not at the end.
    EXPECT_EQ(T.Coluna(QStringLiteral("V_NOMECIDADE"), LpModulo->QCidades),
              (QStringList{"Campinas - SP", "Rio de Janeiro - RJ", "São Paulo - SP"}));
    if (auto *LpAbas = LpForm->findChild<QTabWidget *>(QStringLiteral("tbListas")))
        LpAbas->setCurrentIndex(1);
    Foto(*T.pForm, "sindicato_lista");

    // The copy holds the same six lists.
    const QString LsListas = QStringLiteral(
        "SELECT concat_ws('|', (SELECT string_agg(codfuncao || ':' || salariobase, ',' ORDER BY codfuncao) FROM"
        " gxr.rhu_sindicatofuncao WHERE codsindicato = %1), (SELECT string_agg(codservico::text, ',' ORDER BY codservico)"
        " FROM gxr.rhu_sindicatoservico WHERE codsindicato = %1), (SELECT string_agg(codestado::text, ',') FROM"
        " gxr.rhu_sindicatoestado WHERE codsindicato = %1), (SELECT string_agg(codestadocidade::text, ',' ORDER BY"
        " codestadocidade) FROM gxr.rhu_sindicatocidade WHERE codsindicato = %1), (SELECT string_agg(anodissidio || '='"
        " || percentual, ',' ORDER BY anodissidio, faixainicial) FROM gxr.rhu_sindicatodissidio WHERE codsindicato = %1),"
        " (SELECT string_agg(codtipoevento || '=' || valor || detalhe, ',' ORDER BY codtipoevento) FROM"
        " gxr.rhu_sindicatoevento WHERE codsindicato = %1))");
    // Written straight to the table. It makes sure that union 1 has at least one row in this list,
    // which the count of bars at the end depends on.
    T.Psql(QStringLiteral("INSERT INTO gxr.rhu_sindicatodissidio (codsindicato, anodissidio, faixainicial, faixafinal,"
                          " percentual) VALUES (1, 2025, 0, 9999, 5.5)"));
    T.Roteiro.Responde(mrYes);
    LpForm->acCopiar->trigger();
    EXPECT_EQ(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirma duplicação do sindicado selecionado?")), true);
    // The copy is already in the list, with 3 as its code.
    EXPECT_EQ(T.Coluna(QStringLiteral("CODSINDICATO")), (QStringList{"1", "2", "3"}));
    // arg puts the code in every %1 of the text, so the same query serves the original and the
    // copy.
    EXPECT_EQ(T.Psql(LsListas.arg(3)), T.Psql(LsListas.arg(1)));
    // string_agg over no rows is null and concat_ws leaves nulls out along with their bar. Five
    // bars therefore prove that all six lists had rows, and that the equality above did not pass
    // with one of them empty.
    EXPECT_EQ(T.Psql(LsListas.arg(1)).count(QLatin1Char('|')), 5);
}

// Edits a union through its form: the supplier fills in the names, one of them is then typed over,
// and an event is added in a dialog of its own before the save.
TEST(CadastrosRH, SindicatoEditadoComFornecedorEEventos)
{
    if (!TServidorTeste::Disponivel())
        return;
    TRH T("TdmFUNC_Sindicato");
    auto *LpModulo = qobject_cast<TdmFUNC_Sindicato *>(T.pModulo);
    T.Foca(QStringLiteral("CODSINDICATO"), QStringLiteral("2"));
    EXPECT_TRUE(ComJanela<TFFUNC_Sindicato_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFFUNC_Sindicato_Cadastro &F) {
        // The supplier chosen names the union.
        F.edCodFornecedor->SetEditValue(40);
        EXPECT_EQ(F.edDescrSindicato->text(), QStringLiteral("SINDICATO DOS VIGILANTES DE SÃO PAULO"));
        EXPECT_EQ(F.edApelido->text(), QStringLiteral("SINDVIG-SP"));
        // Choosing another supplier replaces the name again: the name saved in the end is not that
        // of supplier 40 and was never typed.
        F.edCodFornecedor->SetEditValue(41);
        // Typed after the supplier, since choosing one fills in this field, as supplier 40 did
        // above.
        F.edApelido->setText(QStringLiteral("SIEMACO"));
        EXPECT_TRUE(ComJanela<TFRHU_Sindicato_CadastroEvento>([&] { F.grEventos->acIncluir->trigger(); },
                                                              [&](TFRHU_Sindicato_CadastroEvento &D) {
                                                                  D.edCodEvento->SetEditValue(3);
                                                                  D.edConsTpValor->SetEditValue(70);
                                                                  D.edDetalhe->setText(QStringLiteral("Mensal"));
                                                                  D.edValor->setValue(165.25);
                                                                  D.acGravar->trigger();
                                                              }));
        // Counted while the form is still open, so the new event shows in its list before the
        // union is saved.
        EXPECT_EQ(T.Coluna(QStringLiteral("V_EVENTO"), LpModulo->QEventos).size(), 3);
        F.resize(900, 720);
        Foto(F, "sindicato_cadastro");
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT concat_ws('/', nomesindicato, apelido, codfornecedor) FROM gxr.rhu_sindicato"
                                    " WHERE codsindicato = 2")),
              QStringLiteral("SINDICATO DOS EMPREGADOS EM ASSEIO E CONSERVAÇÃO DE CAMPINAS/SIEMACO/41"));
    // The value comes back with four decimals, 165.2500. The final 1 was not set in the dialog by
    // this test.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT concat_ws('/', detalhe, valor, constpvalor, consformacusto) FROM"
                                    " gxr.rhu_sindicatoevento WHERE codsindicato = 2 AND codtipoevento = 3")),
              QStringLiteral("Mensal/165.2500/70/1"));
}

// An account emptied in the form must reach the table as null, not as zero or an empty text, and
// the accounts left alone must keep their values.
TEST(CadastrosRH, EventosDaFolhaGravamContasVaziasComoNenhuma)
{
    if (!TServidorTeste::Disponivel())
        return;
    TRH T("TdmPCTB_RHParam");
    auto *LpForm = qobject_cast<TFPCTB_RHParam *>(T.pForm);
    ASSERT_NE(LpForm, nullptr);
    // This register is only edited here: its form hides both the action for new records and the
    // one for deleting.
    EXPECT_FALSE(LpForm->ActionNovo->isVisible());
    EXPECT_FALSE(LpForm->ActionApagar->isVisible());
    EXPECT_EQ(LpForm->Grade()->CampoAgrupado(), QStringLiteral("TIPOEVENTO"));
    EXPECT_EQ(T.pModulo->QPesquisa->RecordCount(), 6);
    Foto(*T.pForm, "eventos_lista");
    T.Foca(QStringLiteral("CODEVENTO"), QStringLiteral("1"));
    // Called by hand so that the state checked next belongs to the event just focused.
    T.pForm->AtualizaAcoes(T.pForm->Grade());
    EXPECT_TRUE(T.pForm->ActionAlterar->isEnabled());
    EXPECT_TRUE(ComJanela<TFPCTB_RHParam_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFPCTB_RHParam_Cadastro &F) {
        EXPECT_EQ(F.edNomeEvento->text(), QStringLiteral("Salário base"));
        EXPECT_TRUE(F.edNomeEvento->isReadOnly());
        // An empty QVariant is how the field is told that there is no account.
        F.edOpeCreId->SetEditValue(QVariant());
        F.edAdmDebId->SetEditValue(1005);
        F.resize(640, 420);
        Foto(F, "eventos_cadastro");
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    // Without coalesce, concat_ws would drop the null and the text would have three parts, with no
    // sign of which account was missing. The 1005 at the start and the 1020 at the end were not
    // touched in the form; the second 1005 was set there.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT concat_ws('/', opedebid, coalesce(opecreid::text, 'nenhuma'), admdebid, admcreid)"
                                    " FROM gxr.rhu_evento WHERE codevento = 1")),
              QStringLiteral("1005/nenhuma/1005/1020"));
}

// João can open the table and read its values, but PermiteEdicao must be false for him.
TEST(CadastrosRH, SalarioMinimoSoSeConsultaSemSerAdministrador)
{
    if (!TServidorTeste::Disponivel())
        return;
    TRH T("TdmPCTB_RHSalMinimo");
    ASSERT_NE(T.pForm, nullptr);
    EXPECT_EQ(T.pForm->windowTitle(), QStringLiteral("Tabela de Variação de Salário Mínimo"));
    EXPECT_EQ(T.Coluna(QStringLiteral("V_VALORDIARIO")), (QStringList{"47,07", "44,00"}));
    EXPECT_FALSE(T.pModulo->PermiteEdicao());
    Foto(*T.pForm, "salariominimo_lista");
}

TEST(CadastrosRH, AdministradorIncluiSalarioMinimoComValoresDoDiaEDaHora)
{
    if (!TServidorTeste::Disponivel())
        return;
    // TCadastro is used directly, without TRH's João. Mensagem belongs to TRH, so a failed save
    // below reports only the form's own error.
    TCadastro T("TdmPCTB_RHSalMinimo");
    ASSERT_NE(T.pForm, nullptr);
    // The flag is set with the form already open, and must be set before Inserir; PermiteEdicao is
    // expected to follow it from then on.
    T.P.Aplicacao.FDados.AdminSistema = true;
    EXPECT_TRUE(T.pModulo->PermiteEdicao());
    EXPECT_TRUE(ComJanela<TFPCTB_RHSalMinimo_Cadastro>([&] { T.pModulo->Inserir(); }, [&](TFPCTB_RHSalMinimo_Cadastro &F) {
        F.edDtVigor->SetData(QDate(2025, 1, 1));
        F.edSalario->setValue(1518);
        F.edNormaLegal->setText(QStringLiteral("DECRETO 12.342/2024"));
        F.edDtDou->SetData(QDate(2024, 12, 30));
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << F.ErroConsistencia().toStdString();
    }));
    // The day and hour values are not typed in the form; they are read from the view. They fit
    // 1518 / 30 = 50.60 and 1518 / 220 = 6.90.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT concat_ws('/', salario, v_valordiario, v_valorhora, normalegal, to_char(dtdou, 'YYYY-MM-DD'))"
                                    " FROM gxr.vw_rhu_salariominimo WHERE dtvigor = '2025-01-01'")),
              QStringLiteral("1518.00/50.60/6.90/DECRETO 12.342/2024/2024-12-30"));
    // The new wage is the first row, and the list shows it with a decimal comma. value(0) gives an
    // empty text for an empty list, so the check fails instead of crashing.
    EXPECT_EQ(T.Coluna(QStringLiteral("V_VALORHORA")).value(0), QStringLiteral("6,90"));
}

// Takes the import wizard through its steps in order: path, connect, show, process. The sheet
// brings a change to an existing event, a new event and a line that is refused.
TEST(CadastrosRH, ImportarCadastroDeEventosPelaPlanilha)
{
    if (!TServidorTeste::Disponivel())
        return;
    TRH T("TdmPCTB_RHParam");
    auto *LpForm = qobject_cast<TFPCTB_RHParam *>(T.pForm);
    ASSERT_NE(LpForm, nullptr);
    LpForm->acImportar->trigger();
    // Looked up among the top-level windows, because the wizard stays open after the action
    // returns. The QPointer becomes null if the window is destroyed, so it never points at a
    // deleted one.
    QPointer<T_FormImporta> LpImporta;
    for (QWidget *LpJanela : QApplication::topLevelWidgets())
        if (auto *LpWizard = qobject_cast<T_FormImporta *>(LpJanela); LpWizard && LpWizard->isVisible())
            LpImporta = LpWizard;
    // An ASSERT, since the lines below use the pointer.
    ASSERT_FALSE(LpImporta.isNull());
    LpImporta->edCaminho->setText(QStringLiteral(GXR_SOURCE_DIR "/tests/fixtures/planilhas/eventos_folha.xlsx"));
    QTest::mouseClick(LpImporta->btConectar, Qt::LeftButton);
    QTest::mouseClick(LpImporta->btMostrar, Qt::LeftButton);
    EXPECT_EQ(LpImporta->gridConfig->model()->rowCount(), 8) << "the loader's arguments are the target fields";
    // The line with an unknown account fails with its reason; the others go in.
    LpImporta->cbIgnorarErros->setChecked(true);
    // The lines run after cbIgnorarErros is ticked, so one refused line does not keep the others
    // out: two processed and one error.
    QTest::mouseClick(LpImporta->btProcessar, Qt::LeftButton);
    EXPECT_EQ(LpImporta->edProcessados->text(), QStringLiteral("2"));
    EXPECT_EQ(LpImporta->edErros->text(), QStringLiteral("1"));
    // The log names both the account and the column it came from, which a user needs to find the
    // cell.
    EXPECT_TRUE(LpImporta->memoLog->toPlainText().contains(
        QStringLiteral("Conta contábil \"9.9.9.99\" (débito operacional) não cadastrada.")))
        << LpImporta->memoLog->toPlainText().toStdString();
    // Three codes are asked for and two come back: 42 is not in the table. A "-" marks an account
    // left empty, as both administrative ones of event 41 are.
    EXPECT_EQ(T.Psql(QStringLiteral(
                  "SELECT string_agg(concat_ws('/', codevento, nomeevento, tipoevento, codeventoexterno, coalesce(opedebestr, '-'),"
                  " coalesce(opecreestr, '-'), coalesce(admdebestr, '-'), coalesce(admcreestr, '-')), ' | ' ORDER BY codevento)"
                  " FROM gxr.vw_rhu_evento WHERE codevento IN (3, 41, 42)")),
              QStringLiteral("3/Horas extras 50%/Provento/0030/3.2.1.01.001/2.1.2.01.001/4.1.1.01.001/2.1.2.01.001 | "
                             "41/Gratificação de função/Provento/0040/3.2.1.01.001/2.1.2.01.001/-/-"));
    // Closing the wizard reads the list again.
    LpImporta->close();
    // processEvents does not deliver DeferredDelete events, so they are sent explicitly; anything
    // the closed wizard left for later deletion is gone before the list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(T.Coluna(QStringLiteral("CODEVENTO")).contains(QStringLiteral("41")));
}

// Two registers in one test, each with a row added through a dialog: an equivalent for a function,
// and a wage agreement band for a union.
TEST(CadastrosRH, EquivalenteDaFuncaoEDissidioDoSindicatoPelosDialogos)
{
    if (!TServidorTeste::Disponivel())
        return;
    {
        // The inner block closes the first form and its session before the union's is opened
        // below.
        TRH T("TdmFUNC_Funcao");
        auto *LpModulo = qobject_cast<TdmFUNC_Funcao *>(T.pModulo);
        T.Foca(QStringLiteral("CODFUNCAO"), QStringLiteral("903"));
        EXPECT_TRUE(ComJanela<TFFUNC_Funcao_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFFUNC_Funcao_Cadastro &F) {
            EXPECT_EQ(LpModulo->QEquiv->RecordCount(), 0);
            EXPECT_TRUE(ComJanela<TFFUNC_Funcao_CadastroEquiv>([&] { F.grEquivalentes->acIncluir->trigger(); },
                                                               [&](TFFUNC_Funcao_CadastroEquiv &D) {
                                                                   D.edCodEquivalente->SetEditValue(902);
                                                                   // The field's text must show the code of the
                                                                   // function chosen, so the lookup found it.
                                                                   EXPECT_TRUE(D.edCodEquivalente->Texto().contains(
                                                                       QStringLiteral("Código (902)")))
                                                                       << D.edCodEquivalente->Texto().toStdString();
                                                                   D.acGravar->trigger();
                                                               }));
            // The description comes from the equivalent function; the dialog was given only its
            // code.
            EXPECT_EQ(T.Coluna(QStringLiteral("DESCEQUIVALENTE"), LpModulo->QEquiv), QStringList{"Vigilante noturno"});
            F.resize(760, 720);
            Foto(F, "funcao_cadastro");
        }));
        // The form's own ActionGravar is not triggered in this test, yet the row is expected in
        // the table. The days of a scale behave otherwise and wait for the save of the whole form.
        EXPECT_EQ(T.Psql(QStringLiteral("SELECT string_agg(codequivalente::text, ',') FROM gxr.rhu_funcaoequivalente"
                                        " WHERE codfuncao = 903")),
                  QStringLiteral("902"));
    }
    TRH T("TdmFUNC_Sindicato");
    auto *LpForm = qobject_cast<TFFUNC_Sindicato *>(T.pForm);
    auto *LpModulo = qobject_cast<TdmFUNC_Sindicato *>(T.pModulo);
    T.Foca(QStringLiteral("CODSINDICATO"), QStringLiteral("2"));
    // Counted before the dialog, so that the four below can be put down to the new row.
    EXPECT_EQ(T.Coluna(QStringLiteral("PERCENTUAL"), LpModulo->QDissidios).size(), 3);
    EXPECT_TRUE(ComJanela<TFFUNC_Sindicato_EditaDissidio>([&] { LpForm->grDissidios->acIncluir->trigger(); },
                                                          [&](TFFUNC_Sindicato_EditaDissidio &D) {
                                                              D.edAnoDissidio->setValue(2026);
                                                              D.edFaixaInicial->setValue(0);
                                                              D.edFaixaFinal->setValue(5000);
                                                              D.edPercentual->setValue(4.75);
                                                              D.acGravar->trigger();
                                                          }));
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT faixafinal || '=' || percentual FROM gxr.rhu_sindicatodissidio"
                                    " WHERE codsindicato = 2 AND anodissidio = 2026")),
              QStringLiteral("5000.00=4.75"));
    // One more than before, without focusing the union again: the list was refreshed after the
    // save.
    EXPECT_EQ(T.Coluna(QStringLiteral("PERCENTUAL"), LpModulo->QDissidios).size(), 4);
    if (auto *LpAbas = LpForm->findChild<QTabWidget *>(QStringLiteral("tbListas")))
        LpAbas->setCurrentIndex(2);
    Foto(*T.pForm, "sindicato_dissidios");
}

}  // namespace
