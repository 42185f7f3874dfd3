/*
 * Lists the planned changes of the system with a filter by situation, lays them out on a Gantt
 * chart and edits them, and gives a second, read-only list of those still ahead. On each refresh
 * of the planning list AdicionaFiltro puts the ticked situations into its SQL; AposAtualizar then
 * reopens QAgenda, turns its rows into events through Eventos and hands the chart its calendar
 * first and its events after. The edit form binds most fields through the cadastro helper, but
 * carries the description and the kind of change by hand between _preparaTela and GravaDados. Both
 * lists read vw_glb_sistemanovoitem.
 */
#include "GXR_Planeja.h"

#include "KOVACheckComboBox.h"
#include "KOVALookupComboBox.h"
#include "Pkgglb.h"
#include "kvAplicacao.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGantt.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvMemDataOracle.h"
#include "kvOracleQuery.h"
#include "kvRegistroClasses.h"

#include <QComboBox>
#include <QFormLayout>
#include <QTabWidget>
#include <QTextDocumentFragment>

// Static objects, so both data modules are registered while the program's statics are built, with
// no call from elsewhere in this code.
static TkvRegistraClasse<TdmGXR_Planeja> GRegistro;
static TkvRegistraClasse<TdmGXR_Futuro> GRegistroFuturo;

namespace {

// Feeds the situation filter with constant group 13. Selecao is 0 for 26 and 27 and 1 for the
// others, so done and on-hold items start out of the selection.
const QString CsSituacoes = QStringLiteral(
    "SELECT c.CodConstante AS Codigo, c.Descricao, CASE WHEN c.CodConstante IN (26, 27) THEN 0 ELSE 1 END AS Selecao "
    "FROM vw_glb_constante c WHERE c.CodGrupo = 13 ORDER BY c.CodConstante");

// The items of one day follow one another from its start, the shortest first: each ends when
// the hours of the day's items so far are done.
const QString CsAgenda = QStringLiteral(
    "SELECT x.*,\n"
    "  x.DtProgramacao + (x.AcumuladoDia - x.HorasPrevistas) * interval '1 hour' AS AG_DtStart,\n"
    "  x.DtProgramacao + x.AcumuladoDia * interval '1 hour' AS AG_DtFinish,\n"
    "  x.Modulo AS AG_Caption, 0 AS AG_Options, 1 AS AG_Situacao, 0 AS AG_EventType, x.v_Local AS AG_Location,\n"
    "  CASE WHEN x.DtProgramacao > LOCALTIMESTAMP THEN 0\n"
    "       WHEN row_number() OVER (ORDER BY x.DtProgramacao, x.AcumuladoDia, x.IDSistemaNovoItem) = 1 THEN 1\n"
    "       ELSE 3 END AS AG_TaskStatus\n"
    "FROM (SELECT c.IDSistemaNovoItem, c.Modulo, c.Descricao, c.DtProgramacao, c.v_Local,\n"
    "             coalesce(c.HorasPrevistas, 0) AS HorasPrevistas,\n"
    "             sum(coalesce(c.HorasPrevistas, 0)) OVER (PARTITION BY c.DtProgramacao\n"
    "                                                     ORDER BY coalesce(c.HorasPrevistas, 0), c.IDSistemaNovoItem) AS AcumuladoDia\n"
    "        FROM vw_glb_sistemanovoitem c WHERE c.consSituacao <> 26) x\n"
    "ORDER BY x.DtProgramacao, x.AcumuladoDia, x.IDSistemaNovoItem");

// Gives the chart plain text whether a description was stored as HTML or typed as plain text. Only
// text that looks like HTML is parsed, because fromHtml would fold the line breaks of plain text
// into spaces.
QString TextoSimples(const QString &psTexto)
{
    return Qt::mightBeRichText(psTexto) ? QTextDocumentFragment::fromHtml(psTexto).toPlainText() : psTexto;
}

}  // namespace

TdmGXR_Planeja::TdmGXR_Planeja(QObject *AOwner)
    : T_dmRegistroSistema(AOwner)
    , QAgenda(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmGXR_Planeja"));
    QAgenda->setObjectName(QStringLiteral("QAgenda"));
    // The start of an item is the running sum less its own hours. Items of 2 and 3 hours on a day
    // starting at 08:00 have sums 2 and 5, so they run 08:00 to 10:00 and 10:00 to 13:00. The item
    // ID in the window's order breaks ties; without it, items of equal hours would share one sum
    // and get the same end. Missing hours count as 0, which gives an event with no length.
    QAgenda->SetSQL(CsAgenda);
    QPesquisa->SetSQL(QStringLiteral("SELECT c.*, 0 AS Editando FROM vw_glb_sistemanovoitem c :FiltroBase "
                                     "ORDER BY c.Ordem, c.IDSistemaNovoItem DESC"));
    // A substitution variable is replaced in the SQL text itself, so it can hold a whole WHERE
    // clause, which a bound value could not.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_GLB_SISTEMANOVOITEM"));
    QPesquisa->SetCampoChave(QStringLiteral("IDSISTEMANOVOITEM"));
    SetColunas({{"IDSISTEMANOVOITEM", "ID", 50},    {"V_CATEGORIA", "Categoria", 100},
                {"SIGLA", "Aplicação", 70},          {"DHCRIACAO", "Criado em", 120},
                {"SITUACAO", "Situação", 120},       {"MODULO", "Módulo", 110},
                {"V_DESCRICAO", "Descrição", 320},     {"BOOLMOSTRAUSUARIO", "Mostra Usuário", 60},
                {"BOOLMOSTRATI", "Mostra TI", 60},   {"TPMUDANCA", "Tipo da solicitação", 130},
                {"EMAILSOLICITANTE", "Solicitante", 160}, {"GRAUPRIORIDADE", "Prioridade", 60},
                {"DTPREVENTREGA", "Prov.Entrega", 90}, {"HORASPREVISTAS", "Tempo Previsto", 70, true, QStringLiteral("#,##0.0")},
                {"DTPROGRAMACAO", "Dt.Programação", 120}});
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgglb::Membros(), "SISTEMANOVOITEMCAD")));
    // A new item starts hidden from both audiences, in situation 24 and as kind 10, the "Novo
    // recurso" entry of the edit form's combo. Its situation is neither 26 nor 27, so the filter's
    // starting selection includes it.
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        for (const char *LsCampo : {"BOOLMOSTRAUSUARIO", "BOOLMOSTRATI"})
            Sender->FieldByName(QLatin1String(LsCampo)).SetValue(0);
        Sender->FieldByName(QStringLiteral("CONSSITUACAO")).SetValue(24);
        Sender->FieldByName(QStringLiteral("CONSTPMUDANCA")).SetValue(10);
    });
}

void TdmGXR_Planeja::PreencheParametros()
{
    T_dmRegistroSistema::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_Planeja>());
    SetClasseFormCadastro(ClasseForm<TFGXR_Planeja_Cadastro>());
    SetNomeObjeto(QStringLiteral("Planejamento de desenvolvimento"));
    FsTipoPesquisa.clear();
    // The list's SELECT has no WHERE of its own, so the filter text has to bring the word along.
    FsInicioFiltroBase = QStringLiteral("Where");
}

void TdmGXR_Planeja::AdicionaFiltro()
{
    T_dmRegistroSistema::AdicionaFiltro();
    auto *LpForm = qobject_cast<TFGXR_Planeja *>(FoFormPesq.data());
    if (!LpForm)
        return;
    // The filter may be built before the combo has loaded its items. They are loaded here once, so
    // that FiltroMontado works from the starting selection and not from an empty list.
    if (LpForm->cbSituacoes->count() == 0)
        LpForm->cbSituacoes->PreencheCombo(CsSituacoes);
    MontaFiltroBase(LpForm->cbSituacoes->FiltroMontado());
}

// Rebuilds the chart after the list was refreshed. The agenda has its own SQL without FiltroBase,
// so the situations ticked for the list do not change what the chart shows. An exception ends in
// TrataExcecao; as the events are set last, a failing query leaves the chart with the events it
// had.
void TdmGXR_Planeja::AposAtualizar()
{
    auto *LpForm = qobject_cast<TFGXR_Planeja *>(FoFormPesq.data());
    try {
        QAgenda->Close();
        QAgenda->SetSession(QPesquisa->Session());
        QAgenda->Open();
        // With no search form the agenda stays open for Eventos, but there is no chart to fill.
        if (!LpForm)
            return;
        const QList<TkvEventoGantt> LaEventos = Eventos();
        // The holidays of the planning place over the chart's days (the calendar the
        // scheduling uses), so that bars and dates agree.
        TkvCalendarioGantt LCalendario = LpForm->schProgramacao->Calendario();
        QSet<QDate> LaFeriados;
        // Without events there is no first one to start the range from; the query is skipped and
        // the calendar gets an empty set of holidays.
        if (!LaEventos.isEmpty()) {
            TkvOracleQuery LFeriados;
            LFeriados.SetSession(QPesquisa->Session());
            LFeriados.SetSQL(QStringLiteral("SELECT f.dia FROM glb_feriadosplanejamento(:INICIO, :FIM) f"));
            // Both ends start from the first event and widen over all of them, as the earliest
            // start and the latest end may belong to different events.
            QDateTime LdInicio = LaEventos.first().dInicio, LdFim = LaEventos.first().dFim;
            for (const TkvEventoGantt &LEvento : LaEventos) {
                LdInicio = std::min(LdInicio, LEvento.dInicio);
                LdFim = std::max(LdFim, LEvento.dFim);
            }
            // The margin of 40 days on each side covers dates around the bars too: events from 10
            // May to 20 May ask for holidays from 31 March to 29 June.
            LFeriados.SetVariable(QStringLiteral("INICIO"), LdInicio.addDays(-40));
            LFeriados.SetVariable(QStringLiteral("FIM"), LdFim.addDays(40));
            LFeriados.Execute();
            for (; !LFeriados.Eof(); LFeriados.Next())
                LaFeriados.insert(LFeriados.Field(QStringLiteral("DIA")).toDate());
        }
        // Calendario was read into a local variable, so the changed calendar has to be handed back
        // with SetCalendario. That comes before SetEventos, so the new events meet the new
        // holidays.
        LCalendario.SetFeriados(LaFeriados);
        LpForm->schProgramacao->SetCalendario(LCalendario);
        LpForm->schProgramacao->SetEventos(LaEventos);
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

// Reads the open agenda cell by cell into a list of values. A closed agenda gives an empty list,
// which AposAtualizar treats as a chart without events.
QList<TkvEventoGantt> TdmGXR_Planeja::Eventos() const
{
    QList<TkvEventoGantt> LaEventos;
    if (!QAgenda->Active())
        return LaEventos;
    // Column positions are looked up once by name, so the loop over the rows needs no further
    // search by name.
    const auto LCampo = [this](const char *psCampo) { return QAgenda->FieldByName(QLatin1String(psCampo)).Index(); };
    const int LiID = LCampo("IDSISTEMANOVOITEM"), LiTitulo = LCampo("AG_CAPTION"), LiMensagem = LCampo("DESCRICAO"),
              LiLocal = LCampo("AG_LOCATION"), LiInicio = LCampo("AG_DTSTART"), LiFim = LCampo("AG_DTFINISH"),
              LiEstado = LCampo("AG_TASKSTATUS");
    // The values are given by position, so their order has to follow the fields of TkvEventoGantt:
    // ID, title, message, place, start, end and state.
    for (int i = 0; i < QAgenda->RecordCount(); ++i)
        LaEventos.append({QAgenda->ValorCelula(i, LiID), QAgenda->TextoCelula(i, LiTitulo),
                          TextoSimples(QAgenda->TextoCelula(i, LiMensagem)), QAgenda->TextoCelula(i, LiLocal),
                          QAgenda->ValorCelula(i, LiInicio).toDateTime(), QAgenda->ValorCelula(i, LiFim).toDateTime(),
                          QAgenda->ValorCelula(i, LiEstado).toInt()});
    return LaEventos;
}

void TdmGXR_Planeja::AoFecharPesquisa()
{
    QAgenda->Close();
    T_dmRegistroSistema::AoFecharPesquisa();
}

TFGXR_Planeja::TFGXR_Planeja(QObject *poDono)
    : T_FormPesquisa(poDono)
    , cbSituacoes(new TkvCheckBoxCombo)
    , tabPlaneja(kvListaEmAbas(this, QStringLiteral("Listagem"), 0))
    , schProgramacao(new TkvGantt)
{
    setObjectName(QStringLiteral("FGXR_Planeja"));
    cbSituacoes->setObjectName(QStringLiteral("cbSituacoes"));
    // The prefix c is the alias of the view in the list's SQL; the condition is pasted into that
    // SQL, so both have to change together.
    cbSituacoes->SetCampoFiltro(QStringLiteral("c.consSituacao"));
    cbSituacoes->SetSQLFixa(CsSituacoes);
    AdicionaControleFiltro(QStringLiteral("Situações:"), cbSituacoes);
    tabPlaneja->setObjectName(QStringLiteral("tabPlaneja"));
    schProgramacao->setObjectName(QStringLiteral("schProgramacao"));
    schProgramacao->SetLarguraArvore(400);
    // The chart is created without a parent; addTab gives it one, and with it an owner that
    // deletes it.
    tabPlaneja->addTab(schProgramacao, QStringLiteral("Programação"));
}

TFGXR_Planeja_Cadastro::TFGXR_Planeja_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edConsSituacao(kvNovoLookupConstante(13, kvSessaoDoDono(poDono)))
    , edModulo(new TkvTextEdit)
    , edDescricao(new TkvRichEdit)
    , edBoolMostraUsuario(new TkvSimNaoComboBoxDB)
    , edBoolMostraTI(new TkvSimNaoComboBoxDB)
    , edConsTpMudanca(new QComboBox)
    , edEmailSolicitante(new TkvTextEdit)
    , edGrauPrioridade(new TkvTextEdit)
    , edDtPrevEntrega(new TkvDateEdit)
    , edHorasPrevistas(new TkvTextEdit)
{
    setObjectName(QStringLiteral("FGXR_Planeja_Cadastro"));
    edModulo->setMaxLength(100);
    edDescricao->setMinimumSize(460, 120);
    edEmailSolicitante->setMaxLength(200);
    for (TkvTextEdit *LpEdit : {edModulo, edEmailSolicitante, edGrauPrioridade})
        LpEdit->Validador().SetPodeVazio(true);
    edDtPrevEntrega->Validador().SetPodeVazio(true);
    edHorasPrevistas->Validador().SetPodeVazio(true);
    edHorasPrevistas->setFixedWidth(90);
    edGrauPrioridade->setFixedWidth(60);
    // CTipos and CIcones are read with the same index: 17 gets the reload icon, 18 the warning
    // one. A new kind needs an entry in both and a higher loop limit. The code is stored as the
    // item's data, which loading and saving use instead of the position.
    const std::pair<int, const char *> CTipos[] = {{10, "Novo recurso"}, {17, "Modificação"}, {18, "Correção de Defeito"}};
    const QStyle::StandardPixmap CIcones[] = {QStyle::SP_FileDialogNewFolder, QStyle::SP_BrowserReload, QStyle::SP_MessageBoxWarning};
    for (int i = 0; i < 3; ++i)
        edConsTpMudanca->addItem(style()->standardIcon(CIcones[i]), QString::fromUtf8(CTipos[i].second), CTipos[i].first);
    // The description and the kind of change have an empty column name here, since their values
    // are moved by _preparaTela and GravaDados.
    kvAdicionaItensCadastro(this, NovoLayoutItens(),
                            {{QStringLiteral("Situação:"), edConsSituacao, "edConsSituacao", "CONSSITUACAO", "SITUACAO"},
                             {QStringLiteral("Módulo:"), edModulo, "edModulo", "MODULO"},
                             {QStringLiteral("Descrição:"), edDescricao, "edDescricao", ""},
                             {QStringLiteral("Mostra usuário:"), edBoolMostraUsuario, "edBoolMostraUsuario", "BOOLMOSTRAUSUARIO"},
                             {QStringLiteral("Mostra TI:"), edBoolMostraTI, "edBoolMostraTI", "BOOLMOSTRATI"},
                             {QStringLiteral("Tipo da mudança:"), edConsTpMudanca, "edConsTpMudanca", ""},
                             {QStringLiteral("Solicitante:"), edEmailSolicitante, "edEmailSolicitante", "EMAILSOLICITANTE"},
                             {QStringLiteral("Prioridade:"), edGrauPrioridade, "edGrauPrioridade", "GRAUPRIORIDADE"},
                             {QStringLiteral("Previsão de entrega:"), edDtPrevEntrega, "edDtPrevEntrega", "DTPREVENTREGA"},
                             {QStringLiteral("Horas previstas:"), edHorasPrevistas, "edHorasPrevistas", "HORASPREVISTAS"}});
}

void TFGXR_Planeja_Cadastro::_preparaTela()
{
    T_FormCadastro::_preparaTela();
    TkvOracleDataSet *LpDados = Dados() ? Dados()->DataSetEdit() : nullptr;
    if (!LpDados || !LpDados->Active())
        return;
    // The description is rich text; the kind of change an image combo: both bound here.
    const QString LsDescricao = LpDados->FieldByName(QStringLiteral("DESCRICAO")).AsString();
    if (Qt::mightBeRichText(LsDescricao))
        edDescricao->setHtml(LsDescricao);
    else
        edDescricao->setPlainText(LsDescricao);
    // A null or unknown code matches no item: findData gives -1 and the combo shows no choice. A
    // stored 17 selects the second item.
    edConsTpMudanca->setCurrentIndex(edConsTpMudanca->findData(LpDados->FieldByName(QStringLiteral("CONSTPMUDANCA")).AsVariant().toInt()));
    // These two controls are not bound to a column, so the form's read-only state is applied to
    // them by hand.
    edDescricao->setReadOnly(SomenteLeitura());
    edConsTpMudanca->setEnabled(!SomenteLeitura());
}

void TFGXR_Planeja_Cadastro::GravaDados()
{
    if (TkvOracleDataSet *LpDados = Dados() ? Dados()->DataSetEdit() : nullptr) {
        // Emptiness is judged on the plain text, because toHtml returns a full document even for
        // an empty editor. A description of blanks only is therefore stored as null.
        const QString LsTexto = edDescricao->toPlainText();
        LpDados->FieldByName(QStringLiteral("DESCRICAO"))
            .SetValue(LsTexto.trimmed().isEmpty() ? QVariant() : QVariant(edDescricao->toHtml()));
        LpDados->FieldByName(QStringLiteral("CONSTPMUDANCA")).SetValue(edConsTpMudanca->currentData());
    }
    // The base class comes last, so the two values are already in the dataset when it carries on
    // with the save.
    T_FormCadastro::GravaDados();
}

TdmGXR_Futuro::TdmGXR_Futuro(QObject *AOwner) : T_DMMemoria(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_Futuro"));
    // Only items marked for the customer's IT, unless the user is the maker's administrator;
    // neither done (26) nor on hold (27).
    memDados->SetSQL(QStringLiteral("SELECT c.* FROM vw_glb_sistemanovoitem c "
                                    "WHERE (c.BoolMostraTI = 1 OR :TODOS = 1) AND c.consSituacao NOT IN (26, 27) "
                                    "ORDER BY c.Ordem, c.IDSistemaNovoItem DESC"));
    memDados->DeclareVariable(QStringLiteral("TODOS"));
    memDados->SetTabelaBase(QStringLiteral("VW_GLB_SISTEMANOVOITEM"));
}

void TdmGXR_Futuro::PreencheParametros()
{
    T_DMMemoria::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_Futuro>());
    // An empty class leaves this list without an edit form, in line with PermiteEdicao and
    // PermiteInclusao, which both return false.
    SetClasseFormCadastro({});
    SetNomeObjeto(QStringLiteral("Recursos futuros"));
}

void TdmGXR_Futuro::memDadosBeforeOpenQuery(TkvOracleDataSet &poDataSet)
{
    T_DMMemoria::memDadosBeforeOpenQuery(poDataSet);
    // Set before each opening of the query, so the rows follow the current logon: with 1 the test
    // on BoolMostraTI no longer restricts anything, with 0 only marked items pass.
    poDataSet.SetVariable(QStringLiteral("TODOS"), IkvAplicacao::DadosLogonAtuais().AdminKOVA ? 1 : 0);
}

void TdmGXR_Futuro::ExecutaAtualizacao()
{
    T_DMMemoria::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    if (!LpForm || !memDados->Active())
        return;
    // The columns are defined after the base class has refreshed and only on an open dataset; the
    // grouping by forecast date is then applied again.
    LpForm->Grade()->DefineColunas({{"DTPREVENTREGA", "Prov.Entrega", 90},
                                    {"V_CATEGORIA", "Categoria", 100},
                                    {"SIGLA", "App", 60},
                                    {"MODULO", "Módulo", 110},
                                    {"TPMUDANCA", "Tipo da mudança", 130},
                                    {"V_DESCRICAO", "Descrição", 340},
                                    {"SITUACAO", "Situação", 120},
                                    {"GRAUPRIORIDADE", "Prioridade", 65},
                                    {"HORASPREVISTAS", "Horas previstas", 80, true, QStringLiteral("#,##0.0")},
                                    {"EMAILSOLICITANTE", "Solicitado por", 160},
                                    {"DHCRIACAO", "Criado em", 120},
                                    {"BOOLMOSTRAUSUARIO", "Mostra Usuário", 60},
                                    {"BOOLMOSTRATI", "Mostra TI", 60},
                                    {"IDSISTEMANOVOITEM", "ID", 50}});
    LpForm->Grade()->AgrupaPor(QStringLiteral("DTPREVENTREGA"));
}

TFGXR_Futuro::TFGXR_Futuro(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FGXR_Futuro"));
    // ExecutaAtualizacao sets columns and grouping anew at each refresh, so this form saves no
    // layout.
    SetGravaLayout(false);
}
