/*
 * Lists the payroll events in a banded grid and lets the user give each one four ledger accounts,
 * a debit and a credit for each of two payrolls. The module's constructor sets the query, the
 * columns and the write handler; PreencheParametros names the two form classes, and
 * ExecutaAtualizacao arranges the grid once the search form exists. Edited records come back to
 * the handler, which cleans the accounts and calls the package. Field names hold this together:
 * one used in the columns, bands, editors or handler has to be in the query.
 */
#include "PCTB_RHParam.h"

#include "FORMBaseImporta.h"
#include "KOVADBGrid.h"
#include "KOVALookupNegocio.h"
#include "Pkgrhu.h"
#include "RHU_Controles.h"
#include "RHU_Regras.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QMenu>

static TkvRegistraClasse<TdmPCTB_RHParam> GRegistro;

namespace {
// The order matters: the write handler walks this list and passes positions 0 to 3 straight to
// Eventoctbcad, so swapping two names would store a debit account as a credit one.
const char *const CaContas[] = {"OPEDEBID", "OPECREID", "ADMDEBID", "ADMCREID"};
}

TdmPCTB_RHParam::TdmPCTB_RHParam(QObject *AOwner) : T_dmRegistroSistema(AOwner)
{
    setObjectName(QStringLiteral("dmPCTB_RHParam"));
    // In the grid's order, the type first: the group rows show their caption in the first column.
    DefineLista(QStringLiteral("c.TIPOEVENTO, c.NOMEEVENTO, c.CODEVENTOEXTERNO, c.CODEVENTO, c.CONSTIPOEVENTO, "
                               "c.OPEDEBID, c.OPEDEBESTR, c.OPEDEBCONTA, c.OPECREID, c.OPECREESTR, c.OPECRECONTA, "
                               "c.ADMDEBID, c.ADMDEBESTR, c.ADMDEBCONTA, c.ADMCREID, c.ADMCREESTR, c.ADMCRECONTA"),
                QStringLiteral("vw_rhu_evento"), QStringLiteral("c.CODEventoExterno"), QStringLiteral("CODEVENTO"));
    // CODEVENTO, CONSTIPOEVENTO and the four account ids are queried but get no column; the
    // handler and the edit form read the code and the ids from the record. Captions such as
    // "Débito - Estrutura" occur twice and are told apart only by the bands set in
    // ExecutaAtualizacao.
    SetColunas({{"TIPOEVENTO", "Tipo do evento", 100},
                {"NOMEEVENTO", "Descrição", 200},
                {"CODEVENTOEXTERNO", "Código folha", 80},
                {"OPEDEBESTR", "Débito - Estrutura", 100},
                {"OPEDEBCONTA", "Débito - Nome da conta", 170},
                {"OPECREESTR", "Crédito - Estrutura", 100},
                {"OPECRECONTA", "Crédito - Nome da conta", 170},
                {"ADMDEBESTR", "Débito - Estrutura", 100},
                {"ADMDEBCONTA", "Débito - Nome da conta", 170},
                {"ADMCREESTR", "Crédito - Estrutura", 100},
                {"ADMCRECONTA", "Crédito - Nome da conta", 170}},
               {{"NOMEEVENTO", TkvTipoResumo::Contagem, QStringLiteral("%1 evento(s)")}});
    // Only the accounts are written, by a package made for the call; an account left empty
    // goes as none. Events are neither included nor deleted here.
    QPesquisa->SetOnApplyRecord([](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &) {
        // Set before the action is examined, so an action other than delete, insert or update
        // leaves with Applied true and nothing sent.
        Applied = true;
        if (Action == QLatin1Char('D'))
            throw std::runtime_error("Os eventos da folha não são excluídos nesta tela.");
        if (Action != QLatin1Char('I') && Action != QLatin1Char('U'))
            return;
        QVariantList LaContas;
        // For OPEDEBID 1520, OPECREID 0 and two null ADM fields the list becomes 1520, null, null,
        // null. Empty accounts keep their place, so the four indexes below stay valid.
        for (const char *LsCampo : CaContas)
            LaContas << kvRhuRegras::ContaOuNula(Sender->FieldByName(QLatin1String(LsCampo)).AsVariant());
        TPkgrhu LPacote(Sender->Session());
        LPacote.Eventoctbcad(Sender->FieldByName(QStringLiteral("CODEVENTO")).AsVariant(), LaContas[0], LaContas[1],
                             LaContas[2], LaContas[3]);
    });
}

void TdmPCTB_RHParam::PreencheParametros()
{
    T_dmRegistroSistema::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFPCTB_RHParam>());
    SetClasseFormCadastro(ClasseForm<TFPCTB_RHParam_Cadastro>());
    SetNomeObjeto(QStringLiteral("Parametrização da folha"));
}

// The bands are defined again on every run, but the grouping is applied only when the grid has
// none, so that a grouping chosen by the user survives a refresh.
void TdmPCTB_RHParam::ExecutaAtualizacao()
{
    T_dmRegistroSistema::ExecutaAtualizacao();
    // The cast gives null both when there is no search form and when it is of another type; either
    // way there is no grid to arrange.
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    if (!LpForm)
        return;
    if (auto *LpBandas = qobject_cast<TkvGridDBBandedTableView *>(LpForm->Grade())) {
        // The three bands take the eleven columns in the order of SetColunas, 3 + 4 + 4. A column
        // added there should get a band here too.
        LpBandas->DefineBandas({{QStringLiteral("Eventos"), {"TIPOEVENTO", "NOMEEVENTO", "CODEVENTOEXTERNO"}},
                                {QStringLiteral("Folha Operacional"), {"OPEDEBESTR", "OPEDEBCONTA", "OPECREESTR", "OPECRECONTA"}},
                                {QStringLiteral("Folha Administrativa"),
                                 {"ADMDEBESTR", "ADMDEBCONTA", "ADMCREESTR", "ADMCRECONTA"}}});
        if (LpBandas->CampoAgrupado().isEmpty())
            LpBandas->AgrupaPor(QStringLiteral("TIPOEVENTO"));
    }
}

void TdmPCTB_RHParam::Importar()
{
    // This runs from a QAction's signal, and Qt does not support exceptions leaving a slot, so
    // they are handed to TrataExcecao here.
    try {
        T_FormImporta *LpImporta =
            T_FormImporta::Executar(QStringLiteral("pkgrhu"), QStringLiteral("eventoImporta"), QPesquisa->Session());
        // The signal fires however the wizard ends, so the list is also reread after a cancelled
        // import. With the module as context, the connection goes away if the module is destroyed
        // first.
        connect(LpImporta, &QObject::destroyed, this, [this] { Atualizar(true); });
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

// The banded view passed to the base is what ExecutaAtualizacao casts to; with a plain grid the
// bands and the initial grouping would be skipped.
TFPCTB_RHParam::TFPCTB_RHParam(QObject *poDono) : T_FormPesquisa(poDono, new TkvGridDBBandedTableView)
{
    setObjectName(QStringLiteral("FPCTB_RHParam"));
    setWindowTitle(QStringLiteral("Contabilidade - Parametrização de Folha de Eventos de Folha de Pagamento"));
    setProperty("HelpKeyword", 25);
    SetFiltroVisivel(false);
    Grade()->header()->setSectionResizeMode(QHeaderView::Interactive);
    ActionNovo->setVisible(false);
    ActionApagar->setVisible(false);
    acImportar = NovaAcao(this, "acImportar", QStringLiteral("Importar cadastro"),
                          QStringLiteral("Inclui ou atualiza eventos e suas contas a partir de uma planilha"));
    // One action object serves both menus, so the single connection below covers them and hiding
    // or disabling it affects both.
    MenuEspeciais()->addAction(acImportar);
    MenuAcoes()->addAction(acImportar);
    AjustaFerramentas();
    if (auto *LpModulo = qobject_cast<TdmPCTB_RHParam *>(poDono))
        connect(acImportar, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->Importar(); });
}

// Shows the event for reference and lets only its accounts be picked. Both groups accept asset and
// liability accounts; the operational one adds cost accounts, the administrative one
// administrative expenses. The pickers read their lists on the owner's session.
TFPCTB_RHParam_Cadastro::TFPCTB_RHParam_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodEvento(new TkvTextEdit)
    , edCodEventoExterno(new TkvTextEdit)
    , edNomeEvento(new TkvTextEdit)
    , edTipoEvento(new TkvTextEdit)
    , edOpeDebId(kvRhuContaContabil({cctAtivo, cctPassivo, cctCustos}, kvSessaoDoDono(poDono)))
    , edOpeCreId(kvRhuContaContabil({cctAtivo, cctPassivo, cctCustos}, kvSessaoDoDono(poDono)))
    , edAdmDebId(kvRhuContaContabil({cctAtivo, cctPassivo, cctDespesasAdministrativas}, kvSessaoDoDono(poDono)))
    , edAdmCreId(kvRhuContaContabil({cctAtivo, cctPassivo, cctDespesasAdministrativas}, kvSessaoDoDono(poDono)))
{
    setObjectName(QStringLiteral("FPCTB_RHParam_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Parametrização"));
    // The user cannot fill in these fields, so they may be empty: an event lacking a code or type
    // must not block saving its accounts. Without focus, the Tab key goes straight to the
    // accounts.
    for (TkvTextEdit *LpEdit : {edCodEvento, edCodEventoExterno, edNomeEvento, edTipoEvento}) {
        LpEdit->setReadOnly(true);
        LpEdit->setFocusPolicy(Qt::NoFocus);
        LpEdit->Validador().SetPodeVazio(true);
    }
    edNomeEvento->setMinimumWidth(320);
    kvAdicionaItensCadastro(this, NovoLayoutItens(),
                            {{QStringLiteral("Código GXR:"), edCodEvento, "edCodEvento", "CODEVENTO"},
                             {QStringLiteral("Código folha:"), edCodEventoExterno, "edCodEventoExterno", "CODEVENTOEXTERNO"},
                             {QStringLiteral("Descrição:"), edNomeEvento, "edNomeEvento", "NOMEEVENTO"},
                             {QStringLiteral("Tipo do evento:"), edTipoEvento, "edTipoEvento", "TIPOEVENTO"}});
    // Each row is given as id fields, then control names, then account-name fields, while the item
    // lists below take the control name before the id field. All are plain strings, so a swapped
    // pair would still compile.
    const struct {
        const char *sGrupo;
        TkvComboBoxLookupCContabil *pDebito, *pCredito;
        const char *sDebito, *sCredito, *sNomeDebito, *sNomeCredito, *sMostraDebito, *sMostraCredito;
    } LaGrupos[] = {{"Folha Operacional", edOpeDebId, edOpeCreId, "OPEDEBID", "OPECREID", "edOpeDebId", "edOpeCreId",
                     "OPEDEBCONTA", "OPECRECONTA"},
                    {"Folha Administrativa", edAdmDebId, edAdmCreId, "ADMDEBID", "ADMCREID", "edAdmDebId", "edAdmCreId",
                     "ADMDEBCONTA", "ADMCRECONTA"}};
    for (const auto &LGrupo : LaGrupos) {
        auto *LpGrupo = new QGroupBox(QString::fromUtf8(LGrupo.sGrupo));
        kvAdicionaItensCadastro(this, NovoLayoutItens(LpGrupo),
                                {{QStringLiteral("Débito:"), LGrupo.pDebito, LGrupo.sNomeDebito, LGrupo.sDebito, LGrupo.sMostraDebito},
                                 {QStringLiteral("Crédito:"), LGrupo.pCredito, LGrupo.sNomeCredito, LGrupo.sCredito,
                                  LGrupo.sMostraCredito}});
        LayoutCadastro()->addWidget(LpGrupo);
    }
}
