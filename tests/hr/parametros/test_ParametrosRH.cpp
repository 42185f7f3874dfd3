// The time-card parameters driven offscreen as João (group OPERAÇÕES, company 1 only): the
// payroll events of the time-card events at each level, change only, with every slot sent as
// the row holds it; the staff-control parameters with the company fixed outside include; and
// the writers' refusals to a user of another company and to maria, who holds no module.
#include "CadastroTeste.h"

#include "FUNC_eventoPonto.h"
#include "KOVALookupNegocio.h"
#include "Pkgglb.h"
#include "Pkgrhu.h"
#include "SRO_Evento.h"
#include "SRO_Feriados.h"
#include "SRO_Funciona.h"
#include "UsuarioDemo.h"
#include "kvEditControls.h"
#include "kvErroBanco.h"
#include "kvGradeDetalhe.h"
#include "KOVAMensagem.h"

#include <QAction>
#include <QDateEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// Opens a parameter screen as joao and adds what the tests below share: reopening the screen on
// the same database and a text that explains why a form stayed open. The tests drive the real
// forms through their actions, then compare the list on the screen or the tables themselves with
// the expected rows. sClasse keeps the caller's pointer, not a copy, so the name passed in must
// outlive the object; the tests pass string literals.
struct TParam : TCadastro {
    explicit TParam(const char *psClasse) : TCadastro(psClasse, "joao", 3), sClasse(psClasse) {}
    // Closes the screen and opens it again on the same database.
    void Reabre()
    {
        // After this the module pointer is dead as well, since it is the same object under another
        // type, so pBase, pModulo and pForm are all set again below. A test must not keep a
        // pointer to the old screen across this call.
        delete pBase;
        pBase = T_DMBase::ExecuteDock(QLatin1String(sClasse), 0, QString(), QString(), false, false);
        pModulo = qobject_cast<T_dmGeral *>(pBase);
        pBase->FinalizaApresentacao(true);
        pForm = qobject_cast<T_FormPesquisa *>(pBase->FormPesq());
        pForm->show();
        // Runs the query, so that the reopened list has rows before a test looks for one.
        pForm->ActionFiltrar->trigger();
    }
    const char *sClasse;
    // Joins the form's own consistency error and the last message shown, as "error|message".
    // Ultima is asked for only when some message exists. Used as the failure text when a form that
    // should have closed is still visible.
    std::string Mensagem(const T_FormCadastro &F) const
    {
        return (F.ErroConsistencia() + QLatin1Char('|') + (Roteiro.Mensagens().isEmpty() ? QString() : Roteiro.Ultima().sTexto))
            .toStdString();
    }
};

// The text of the refusal of pChamada, empty when it went through.
QString Recusa(const std::function<void()> &pChamada)
{
    // Only database errors are turned into text. Any other exception passes through and fails the
    // test, so it can't be mistaken for a refusal.
    try {
        pChamada();
    } catch (const EkvErroBanco &E) {
        return E.Texto();
    }
    return {};
}

// The same checks run at four levels: general, cost centre, company and union. The screens differ
// in the owner column and in how many owners joao may see.
TEST(ParametrosRH, MapasListamCadaEventoPorDonoESoAlteram)
{
    // With no server available the test ends here and counts as passed. Each test in this fixture
    // group begins with the same guard.
    if (!TServidorTeste::Disponivel())
        return;
    // The row counts are nine events times the owners visible to joao: four cost centres give 36
    // rows, two unions give 18, and his single company gives 9.
    const struct {
        const char *sClasse, *sTitulo, *sPrimeiraColuna;
        int iLinhas;    // 9 events for each owner João sees
    } LaNiveis[] = {
        {"TdmFUNC_eventoPonto", "Recursos Humanos - Parametrização de folha de ponto", "CONSEVENTO", 9},
        {"TdmFUNC_eventoPontoCCusto", "Recursos Humanos - Parametrização de folha de ponto por centro de custo", "CODCCUSTO",
         9 * 4},
        {"TdmFUNC_eventoPontoEmpresa", "Recursos Humanos - Parametrização de folha de ponto por Empresa", "CODEMPRESA", 9},
        {"TdmFUNC_eventoPontoSind", "Recursos Humanos - Parametrização de folha de ponto por Sindicato", "CODSINDICATO", 9 * 2},
    };
    // A new screen is built on each turn, so no level sees what another one left.
    for (const auto &LNivel : LaNiveis) {
        TParam T(LNivel.sClasse);
        ASSERT_NE(T.pForm, nullptr) << LNivel.sClasse;
        EXPECT_EQ(T.pForm->windowTitle(), QString::fromUtf8(LNivel.sTitulo));
        EXPECT_EQ(T.pModulo->QPesquisa->RecordCount(), LNivel.iLinhas) << LNivel.sClasse;
        // The owner's column must come first, or the event's where the level has no owner.
        EXPECT_EQ(T.pModulo->QPesquisa->FieldByName(QLatin1String(LNivel.sPrimeiraColuna)).Index(), 0) << LNivel.sClasse;
        // Neither may be visible nor enabled, because events can't be added or removed here, only
        // changed.
        for (QAction *LpAcao : {T.pForm->ActionNovo, T.pForm->ActionApagar})
            EXPECT_FALSE(LpAcao->isVisible() || LpAcao->isEnabled()) << LNivel.sClasse;
        // Compared with qstrcmp because == on two char pointers would compare addresses, not text.
        if (qstrcmp(LNivel.sClasse, "TdmFUNC_eventoPontoCCusto") == 0) {
            // contains on a string list matches whole items, so a code such as 15 would not be
            // taken for 5.
            EXPECT_FALSE(T.Coluna(QStringLiteral("CODCCUSTO")).contains(QStringLiteral("5"))) << "company 2's";
            T.pForm->resize(1300, 560);
            Foto(*T.pForm, "pontoevento_ccusto_lista");
        }
    }
}

// A save sends the three slots together, each with its key and event. The test follows event 805
// from two filled slots to three, then back to two with a different one empty.
TEST(ParametrosRH, AlteracaoMandaOsTresSlotsEVazioApaga)
{
    if (!TServidorTeste::Disponivel())
        return;
    TParam T("TdmFUNC_eventoPonto");
    ASSERT_NE(T.pForm, nullptr);
    // One piece per stored slot, as "slot:event:key"; an empty slot has no row and so no piece.
    // The order by name (DIF, EST, REF) is what lets the code below find a slot by its position.
    const QString LsSlots = QStringLiteral(
        "SELECT string_agg(tiposlot || ':' || idevento || ':' || idponto, ',' ORDER BY tiposlot) FROM gxr.rhu_pontoevento"
        " WHERE consevento = 805");
    const QString LsAntes = T.Psql(LsSlots);
    // DIF sorts before EST, so a first piece of EST:4 also proves that DIF is still empty.
    ASSERT_EQ(LsAntes.section(QLatin1Char(','), 0, 0).section(QLatin1Char(':'), 0, 1), QStringLiteral("EST:4"));

    // Only DIF given: REF and EST go as they are and keep their rows and keys.
    T.Foca(QStringLiteral("CONSEVENTO"), QStringLiteral("805"));
    EXPECT_TRUE(ComJanela<TFFUNC_eventoPonto_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); },
                                                       [&](TFFUNC_eventoPonto_Cadastro &F) {
                                                           // The general level has no owner, so the form has no
                                                           // field for one.
                                                           EXPECT_EQ(F.edDono, nullptr);
                                                           EXPECT_TRUE(F.edConsEvento->isReadOnly());
                                                           EXPECT_EQ(F.edIdEventoRef->EditValue().toInt(), 4);
                                                           // The only edit made: "EST:4:x,REF:4:y" should
                                                           // become "DIF:5:z,EST:4:x,REF:4:y".
                                                           F.edIdEventoDif->SetEditValue(5);
                                                           F.resize(720, 330);
                                                           Foto(F, "pontoevento_cadastro");
                                                           F.ActionGravar->trigger();
                                                           // The form closes only after a successful save, so a
                                                           // form still visible means a refusal, and its reason
                                                           // is printed.
                                                           EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
                                                       }));
    const QString LsDepois = T.Psql(LsSlots);
    // Everything after the first piece must equal the whole earlier text, keys included. Rows that
    // were deleted and inserted again would have new keys and fail here.
    EXPECT_EQ(LsDepois.section(QLatin1Char(','), 1), LsAntes);
    EXPECT_TRUE(LsDepois.startsWith(QStringLiteral("DIF:5:"))) << LsDepois.toStdString();
    // The new key shows once the list is read again.
    T.pModulo->Atualizar(true);
    // The row is focused again after the refresh, since FieldByName reads the current row.
    T.Foca(QStringLiteral("CONSEVENTO"), QStringLiteral("805"));
    // Field 2 of the first piece is the key of the new DIF row.
    EXPECT_EQ(T.pModulo->QPesquisa->FieldByName(QStringLiteral("IDPONTODIF")).AsVariant().toString(),
              LsDepois.section(QLatin1Char(','), 0, 0).section(QLatin1Char(':'), 2, 2));

    // An emptied slot goes as null key and event, and its row goes.
    EXPECT_TRUE(ComJanela<TFFUNC_eventoPonto_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); },
                                                       [&](TFFUNC_eventoPonto_Cadastro &F) {
                                                           // A null value, not zero, is what marks the slot as
                                                           // emptied.
                                                           F.edIdEventoRef->SetEditValue(QVariant());
                                                           F.ActionGravar->trigger();
                                                           EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
                                                       }));
    EXPECT_FALSE(T.Psql(LsSlots).contains(QStringLiteral("REF")));
    // The event must still be listed after losing the slot. 'nulo' tells a listed row with no key
    // from a row that is gone, which would give an empty text.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT coalesce(idpontoref::text, 'nulo') FROM gxr.vw_rhu_pontoevento"
                                    " WHERE consevento = 805")),
              QStringLiteral("nulo"));
}

// Calls the writers directly, without the forms, to show that the server itself refuses. The
// screen is opened only for its database and joao's session.
TEST(ParametrosRH, EscritoresRecusamOutraEmpresaEQuemNaoTemOModulo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TParam T("TdmFUNC_eventoPontoEmpresa");
    ASSERT_NE(T.pForm, nullptr);
    TPkgrhu LRhu(T.P.dm->SessaoORCL);
    TPkgglb LGlb(T.P.dm->SessaoORCL);
    // Only LvEmpresa gets a value; the three keys start null, which asks for new rows. They are
    // passed so that the writer can return the keys it made.
    QVariant LvRef, LvDif, LvEst, LvEmpresa = 2;
    const QString LsOutra = QStringLiteral("Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    EXPECT_EQ(Recusa([&] { LRhu.Pontoeventoempresacad(2, 801, LvRef, 3, LvDif, QVariant(), LvEst, QVariant()); }), LsOutra);
    // The first argument is a cost centre, not a company: the server has to find that 5 belongs to
    // company 2.
    EXPECT_EQ(Recusa([&] { LRhu.Pontoeventoccustocad(5, 801, LvRef, 3, LvDif, QVariant(), LvEst, QVariant()); }), LsOutra);
    EXPECT_EQ(Recusa([&] { LGlb.Empresaparamsrocad("U", LvEmpresa, 1, 1, 1, 1, 1, 902, 1, 2); }), LsOutra);
    // Their own company goes through.
    EXPECT_EQ(Recusa([&] { LRhu.Pontoeventoempresacad(1, 801, LvRef, 3, LvDif, QVariant(), LvEst, QVariant()); }), QString());
    // The slot with an event received a key, while the one sent with a null event stayed without
    // one.
    EXPECT_GT(LvRef.toInt(), 0);
    EXPECT_TRUE(LvDif.isNull());

    // A second session on the same database, so both users act on the same rows.
    TkvOracleSession LMaria;
    TUsuarioDemo::Logon(LMaria, T.P.Banco.Nome(), QStringLiteral("maria"));
    TPkgrhu LRhuMaria(&LMaria);
    TPkgglb LGlbMaria(&LMaria);
    // Company 1 this time, so that the answer can't come from the company used above.
    LvEmpresa = 1;
    // The calls are stored and not run here; each captures the variables by reference and runs in
    // the loop below. The holiday call has its own variable because its code is passed as a
    // variable too.
    const struct {
        std::function<void()> pChamada;
        const char *sModulo;
    } LaCasos[] = {
        {[&] { LRhuMaria.Pontoeventocad(801, LvRef, 3, LvDif, QVariant(), LvEst, QVariant()); }, "Eventos do ponto"},
        {[&] { LRhuMaria.Pontoeventosindcad(1, 801, LvRef, 3, LvDif, QVariant(), LvEst, QVariant()); },
         "Eventos do ponto por sindicato"},
        {[&] { LGlbMaria.Empresaparamsrocad("U", LvEmpresa, 1, 1, 1, 1, 1, 901, 1, 2); }, "Funcionamento do módulo"},
        {[&] { LRhuMaria.Mplteventocad(30, 0, 0); }, "Eventos do mapa do plantão"},
        {[&] { QVariant LvFeriado = 1; LGlbMaria.Feriadocad("U", LvFeriado, 0, 71, "Natal", QDate(2000, 12, 25), 1); },
         "Feriados"},
    };
    for (const auto &LCaso : LaCasos)
        EXPECT_EQ(Recusa(LCaso.pChamada),
                  QStringLiteral("Operação permitida somente a quem tem acesso ao módulo \"%1\".").arg(QString::fromUtf8(LCaso.sModulo)));
    // One line per company, in company order: the refused calls for companies 2 and 1 left both
    // rows as they were.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT diasmpltatraso || '/' || ftlimitemax FROM gxr.glb_empresaparamsro"
                                    " ORDER BY idempresa")),
              QStringLiteral("3/350.0000\n5/420.0000"));
}

// Changes the existing row of company 1, then deletes it and enters it anew, because the company
// field is locked in the first case and open in the second.
TEST(ParametrosRH, FuncionamentoEmpresaSoNaInclusao)
{
    if (!TServidorTeste::Disponivel())
        return;
    TParam T("TdmSRO_Funciona");
    ASSERT_NE(T.pForm, nullptr);
    // A cost centre of each kind the dismissal lookup may offer, and one it may not (type 30).
    T.Psql(QStringLiteral("INSERT INTO gxr.cct_ccusto (codccusto, codcentrocusto, apelido, codcc, constpccusto, codempresa)"
                          " VALUES (901, '9.01', 'IMPRODUTIVOS - DEMISSÃO', 901, 34, 1), (902, '9.02', 'ALOCAÇÃO DIRETA', 902,"
                          " 37, 1), (903, '9.03', 'NÃO APLICÁVEL', 903, 39, 1), (904, '9.04', 'POSTO', 904, 30, 1);"
                          " UPDATE gxr.glb_empresaparamsro SET idccustoprocdm = 901 WHERE idempresa = 1"));
    // The rows above were written behind the screen's back, so the list has to be read again
    // before the form opens on it.
    T.pModulo->Atualizar(true);
    // The table holds a row for company 2 as well, which joao must not see.
    EXPECT_EQ(T.pModulo->QPesquisa->RecordCount(), 1) << "company 1 only";
    Foto(*T.pForm, "funciona_lista");
    // The first function opens the window and the second drives it while it is open, so everything
    // about the form has to be checked inside.
    EXPECT_TRUE(ComJanela<TFSRO_FuncionaCadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFSRO_FuncionaCadastro &F) {
        EXPECT_FALSE(F.edIdEmpresa->isEnabled());
        // Only the three unproductive / not-applicable cost-centre types are offered.
        F.edIdCCustoProcDm->Abrir(kvfaAbrir);
        // Opening the lookup loads its list. 904, of type 30, was inserted with the others and
        // must be missing.
        EXPECT_EQ(T.Coluna(QStringLiteral("CODIGO"), F.edIdCCustoProcDm->DataSetPesquisa()),
                  (QStringList{"901", "902", "903"}));
        EXPECT_EQ(F.edIdCCustoProcDm->EditValue().toInt(), 901);
        // The lookup shows the nickname followed by the code in brackets.
        EXPECT_EQ(F.edIdCCustoProcDm->Texto(), QStringLiteral("IMPRODUTIVOS - DEMISSÃO (901)"));
        F.edDiasMpltAtraso->setValue(4);
        F.edFTLimiteMax->setValue(375.5);
        F.resize(860, 640);
        Foto(F, "funciona_cadastro");
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    // 375.5 comes back as 375.5000 because the column keeps four decimals.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT diasmpltatraso || '/' || ftlimitemax FROM gxr.glb_empresaparamsro"
                                    " WHERE idempresa = 1")),
              QStringLiteral("4/375.5000"));
    // A new row: the company may be chosen.
    T.Psql(QStringLiteral("DELETE FROM gxr.glb_empresaparamsro WHERE idempresa = 1"));
    // Without this the list would still show the row just deleted.
    T.pModulo->Atualizar(true);
    EXPECT_TRUE(ComJanela<TFSRO_FuncionaCadastro>([&] { T.pForm->ActionNovo->trigger(); }, [&](TFSRO_FuncionaCadastro &F) {
        EXPECT_TRUE(F.edIdEmpresa->isEnabled());
        F.edIdEmpresa->SetEditValue(1);
        F.edDiasMpltAtraso->setValue(2);
        F.edDiasMpltAdiant->setValue(1);
        F.edDiasMpltRecAdm->setValue(5);
        F.edConsFuncaoAloc->SetEditValue(1);
        F.edConsFuncaoCobr->SetEditValue(0);
        F.edIdCCustoProcDm->SetEditValue(901);
        F.edFTLimiteMin->setValue(50);
        F.edFTLimiteMax->setValue(300);
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    // All eight values in order. concat_ws skips nulls, so a field that was not saved would
    // shorten the text, and the 0 shows that a zero is stored as a value and not as empty.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT concat_ws('/', diasmpltatraso, diasmpltadiant, diasmpltrecadm, consfuncaoaloc,"
                                    " consfuncaocobr, idccustoprocdm, ftlimitemin, ftlimitemax) FROM gxr.glb_empresaparamsro"
                                    " WHERE idempresa = 1")),
              QStringLiteral("2/1/5/1/0/901/50.0000/300.0000"));
}

// Goes from the list's date window to a new holiday, then to the state and city under it. The
// later steps use the holiday created in the middle.
TEST(ParametrosRH, FeriadosDaJanelaDoRelogioEEstadosECidades)
{
    if (!TServidorTeste::Disponivel())
        return;
    TParam T("TdmSRO_Feriados");
    auto *LpModulo = qobject_cast<TdmSRO_Feriados *>(T.pModulo);
    auto *LpForm = qobject_cast<TFSRO_Feriados *>(T.pForm);
    // Both casts must succeed, as the rest of the test uses members that only these classes have.
    ASSERT_TRUE(LpModulo && LpForm);
    // The fixed holidays always (13), the movable ones of the window: 2024's on 16/12/2024,
    // 2025's too on the 20th.
    const struct {
        // 16/12/2024 plus 380 days is 31/12/2025, so the window ends on 1 January 2025 and holds
        // one year's four movable holidays. 20/12/2024 gives 04/01/2026, which moves the end a
        // year on and brings in four more. On 05/01/2026 only the four of 2026 are left.
        QDate dHoje;
        int iLinhas;
    } LaDias[] = {{QDate(2024, 12, 16), 13 + 4}, {QDate(2024, 12, 20), 13 + 8}, {QDate(2026, 1, 5), 13 + 4}};
    for (const auto &LDia : LaDias) {
        // LDia is captured by value because the module keeps the clock after this turn of the loop
        // has ended.
        LpModulo->SetRelogio([LDia] { return LDia.dHoje; });
        LpModulo->Filtrar();
        EXPECT_EQ(LpModulo->QPesquisa->RecordCount(), LDia.iLinhas) << LDia.dHoje.toString().toStdString();
    }
    // An empty clock means the current date. The last fixed day would otherwise stay in force for
    // the holiday entered next.
    LpModulo->SetRelogio({});
    LpModulo->Filtrar();

    // A new holiday: entered by hand, in the civil calendar unless changed.
    EXPECT_TRUE(ComJanela<TFSRO_Feriado_Cadastro>([&] { T.pForm->ActionNovo->trigger(); }, [&](TFSRO_Feriado_Cadastro &F) {
        EXPECT_EQ(F.edConsTpCalendario->EditValue().toInt(), 71);
        F.edDescricao->setText(QStringLiteral("Dia do padroeiro"));
        F.edDhFeriado->setDate(QDate::currentDate().addDays(30));
        F.edConsFeriadoFixo->SetEditValue(0);
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    // The code is trimmed because it is put into later queries and compared with the list's text.
    const QString LsNovo =
        T.Psql(QStringLiteral("SELECT codferiado FROM gxr.glb_feriado WHERE descricao = 'Dia do padroeiro'")).trimmed();
    // The form was given no value for consautomatico, so its 0 comes from the save itself.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT consautomatico || '/' || constpcalendario || '/' || v_consferiadofixo"
                                    " FROM gxr.glb_feriado WHERE codferiado = %1").arg(LsNovo)),
              QStringLiteral("0/71/0"));

    // Its state and city, listed under it; clearing the state empties the city list.
    T.Foca(QStringLiteral("CODFERIADO"), LsNovo);
    // The detail lists add to the focused holiday, so the new one is focused first.
    EXPECT_TRUE(ComJanela<TFSRO_Feriado_CadastroEstado>([&] { LpForm->grEstados->acIncluir->trigger(); },
                                                        [&](TFSRO_Feriado_CadastroEstado &D) {
                                                            // The first letter is left out, so either case of it
                                                            // is accepted.
                                                            EXPECT_TRUE(D.windowTitle().endsWith(QStringLiteral("stado do feriado")));
                                                            D.edCodEstado->SetEditValue(33);
                                                            D.acGravar->trigger();
                                                        }));
    EXPECT_TRUE(ComJanela<TFSRO_Feriado_CadastroCidade>([&] { LpForm->grCidades->acIncluir->trigger(); },
                                                        [&](TFSRO_Feriado_CadastroCidade &D) {
                                                            // The state decides which cities are offered, so it
                                                            // has to be set before the city.
                                                            D.edCodEstado->SetEditValue(35);
                                                            EXPECT_EQ(T.Coluna(QStringLiteral("CODIGO"), D.edCodEstadoCidade->DataSetPesquisa()),
                                                                      (QStringList{"3509502", "3550308"}));
                                                            // Without a state the list must be empty, not show
                                                            // the cities of every state.
                                                            D.edCodEstado->SetEditValue(QVariant());
                                                            EXPECT_EQ(D.edCodEstadoCidade->DataSetPesquisa()->RecordCount(), 0);
                                                            D.edCodEstado->SetEditValue(35);
                                                            D.edCodEstadoCidade->SetEditValue(3509502);
                                                            D.acGravar->trigger();
                                                        }));
    // Only RJ is listed: adding a city of state 35 does not add that state to the holiday.
    EXPECT_EQ(T.Coluna(QStringLiteral("V_UF"), LpModulo->QEstados), QStringList{"RJ"});
    EXPECT_EQ(T.Coluna(QStringLiteral("V_CIDADE"), LpModulo->QCidades), QStringList{"Campinas"});
    T.pModulo->Atualizar(true);
    T.Foca(QStringLiteral("CODFERIADO"), LsNovo);
    // The mark that the holiday has a state is read with the main list, hence the refresh and the
    // new focus before it.
    EXPECT_EQ(T.pModulo->QPesquisa->FieldByName(QStringLiteral("V_CONSEMESTADO")).AsVariant().toInt(), 1);
    LpForm->resize(1200, 640);
    Foto(*LpForm, "feriados_lista");

    // "Excluir Estado" opens the focused state to delete, after the confirmation.
    EXPECT_TRUE(ComJanela<TFSRO_Feriado_CadastroEstado>([&] { LpForm->grEstados->acExcluir->trigger(); },
                                                        [&](TFSRO_Feriado_CadastroEstado &D) {
                                                            EXPECT_EQ(D.edCodEstado->EditValue().toInt(), 33);
                                                            // The answer is set before the deletion is
                                                            // triggered, because the confirmation is asked
                                                            // during the trigger.
                                                            T.Roteiro.Responde(mrYes);
                                                            D.acExcluir->trigger();
                                                        }));
    // Checked in the table, so the row is really gone and not just missing from the list.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT count(*) FROM gxr.glb_feriadoestado WHERE codferiado = %1").arg(LsNovo)),
              QStringLiteral("0"));
}

// Two flags of each event can be changed and the rest is for reading. The change is then checked
// on a newly opened screen and in the table.
TEST(ParametrosRH, EventosDoMapaSoMudamFTEFiltraEmpresa)
{
    if (!TServidorTeste::Disponivel())
        return;
    TParam T("TdmSRO_Evento");
    ASSERT_NE(T.pForm, nullptr);
    {
        EXPECT_EQ(T.pForm->windowTitle(), QStringLiteral("Eventos do mapa do plantão"));
        for (QAction *LpAcao : {T.pForm->ActionNovo, T.pForm->ActionApagar, T.pForm->ActionConsultar})
            EXPECT_FALSE(LpAcao->isVisible() || LpAcao->isEnabled());
        // The codes are compared with their order, so an event added, lost or moved in the list
        // fails here.
        EXPECT_EQ(T.Coluna(QStringLiteral("IDMPLTEVENTO")), (QStringList{"5", "9", "13", "20", "22", "30", "31"}));
        T.Foca(QStringLiteral("IDMPLTEVENTO"), QStringLiteral("30"));
        EXPECT_TRUE(ComJanela<TFSRO_Pesquisa_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFSRO_Pesquisa_Cadastro &F) {
            EXPECT_TRUE(F.edDescEvento->isReadOnly() && F.edExplicacao->isReadOnly() && F.edPosto->isReadOnly());
            // The form lists its locked flags itself in aSomenteLeitura, and each must be
            // disabled.
            for (QWidget *LpFlag : F.aSomenteLeitura)
                EXPECT_FALSE(LpFlag->isEnabled());
            EXPECT_TRUE(F.edConsPermiteFT->isEnabled() && F.edConsFiltraEmpresa->isEnabled());
            // The flag starts at 1, so the 0 set next is a real change and not a value that was
            // already there.
            EXPECT_EQ(F.edConsPermiteFT->Valor(), QVariant(1));
            F.edConsPermiteFT->SetValor(0);
            F.edConsFiltraEmpresa->SetValor(0);
            F.resize(620, 640);
            Foto(F, "evento_mapa_cadastro");
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
        }));
    }
    // Read back when the screen opens again.
    T.Reabre();
    ASSERT_NE(T.pForm, nullptr);
    T.Foca(QStringLiteral("IDMPLTEVENTO"), QStringLiteral("30"));
    // Both zeros are read by a new screen object, so they can't be values left in the old one.
    EXPECT_EQ(T.pModulo->QPesquisa->FieldByName(QStringLiteral("CONSPERMITEFT")).AsVariant().toInt(), 0);
    EXPECT_EQ(T.pModulo->QPesquisa->FieldByName(QStringLiteral("CONSFILTRAEMPRESA")).AsVariant().toInt(), 0);
    // The columns shown as read-only must come through the save unchanged.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT concat_ws('/', descevento, consposto, conspostolivre) FROM gxr.rhu_mpltevento"
                                    " WHERE idmpltevento = 30")),
              QStringLiteral("FT/141/1"));
}

}    // namespace
