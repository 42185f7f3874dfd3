/*
 * Lists employee-change requests, prepares new ones and hands them to the database package.
 * Searching works through the FiltroBase text of QPesquisa, filled by AdicionaFiltro from the
 * form's filters, and ExecutaAtualizacao then lays out the grid and updates the actions. For a new
 * request, CopiaFuncionario writes the employee's present situation into both the ATUAL_ and the
 * PROPO_ fields and PreencheDados adds the scale and times of his post, so the proposal starts
 * equal to the present. QPesquisaApplyRecord finally sends both sides in one call.
 */
#include "SRO_SAFE.h"

#include "SRO_SAFE_Cadastro.h"

#include "KOVADBGrid.h"
#include "KOVAFiltros.h"
#include "Pkgrhu.h"
#include "kvEmpresaControles.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

// The module is registered by the construction of this object, which is not used again here.
static TkvRegistraClasse<TdmSRO_SAFE> GRegistro;

namespace {
const QString CsChave = QStringLiteral("IDSAFE");
// Reads both the request being saved and the post query of PreencheDados.
QVariant Campo(TkvOracleDataSet *poDados, const char *psCampo) { return poDados->FieldByName(QLatin1String(psCampo)).AsVariant(); }
}  // namespace

TdmSRO_SAFE::TdmSRO_SAFE(QObject *AOwner) : TdmSRO_Solicitacao(SRO_Etapas::TTipo::SAFE, AOwner)
{
    setObjectName(QStringLiteral("dmSRO_SAFE"));
    // The text of FiltroBase is placed in the statement itself, between the view's alias c and the
    // ORDER BY, so it has to be valid SQL at that spot. The filters of the form depend on that
    // alias.
    QPesquisa->SetSQL(QStringLiteral("SELECT c.*, 0 AS Editando FROM vw_rhu_safe c :FiltroBase ORDER BY c.IDSAFE DESC"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("RHU_SAFE"));
    // The handler captures this, so it is tied to the module's life; it also passes on the row id,
    // which QPesquisaApplyRecord fills in.
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        QPesquisaApplyRecord(Sender, Action, Applied, NewRowId);
    });
    // The proposal's percentages are numbers the form always shows: they start at 0.
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        for (const char *LsCampo : {"PROPO_PERCREAJUSTE", "PROPO_PERCPERIC", "PROPO_PERCINSALUB"})
            poDados->FieldByName(QLatin1String(LsCampo)).SetValue(0);
    });
}

// The key's name has to be set before the base runs and reaches the dataset after it; the form
// classes chosen here are the ones that the casts to TFSRO_SAFE below rely on.
void TdmSRO_SAFE::PreencheParametros()
{
    FsCampoChave = CsChave;
    TdmSRO_Solicitacao::PreencheParametros();
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFSRO_SAFE>());
    SetClasseFormCadastro(ClasseForm<TFSRO_SAFE_Cadastro>());
    SetMenuRelatorios(CiMenuRelatorios);
}

// The form's filters are read afresh at each call, after the base's conditions. If the search form
// is absent or of another class, only the base's conditions apply, and AjustaFiltroBase still
// closes the filter.
void TdmSRO_SAFE::AdicionaFiltro()
{
    TdmSRO_Solicitacao::AdicionaFiltro();
    if (auto *LpForm = qobject_cast<TFSRO_SAFE *>(FoFormPesq.data()))
        for (const QString &LsCondicao : LpForm->Condicoes())
            MontaFiltroBase(LsCondicao);
    AjustaFiltroBase(QString());
}

void TdmSRO_SAFE::ExecutaAtualizacao()
{
    TdmSRO_Solicitacao::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFSRO_SAFE *>(FoFormPesq.data());
    if (!LpForm)
        return;
    // The names on the left must be columns of vw_rhu_safe. Unlike the vacancy grid, this one
    // shows no money, so the format item stays empty throughout.
    kvEmpresaControles::Colunas(LpForm->Grade(), {{"IDSAFE", "ID SAFE", 60, true, {}},
                                                  {"DHSAFE", "Incluído em", 115, true, {}},
                                                  {"USUARIO", "Incluído por", 100, true, {}},
                                                  {"STATUS", "Status", 210, true, {}},
                                                  {"DHSTATUS", "Status em", 115, true, {}},
                                                  {"EMPRESA", "Empresa", 110, true, {}},
                                                  {"IDFUNCIONARIO", "ID Funcionário", 80, true, {}},
                                                  {"RE", "RE", 60, true, {}},
                                                  {"NOMEFUNCIONARIO", "Nome do funcionário", 190, true, {}},
                                                  {"MOTIVO", "Motivo", 150, true, {}},
                                                  {"DTAGENDADA", "Dt.Agendada", 80, true, {}},
                                                  {"DTVALIDADE", "Dt.Validade", 80, true, {}},
                                                  {"MOTIVOSUB", "Motivo Substituição", 130, true, {}},
                                                  {"IDSAFESUB", "ID Safe Subs.", 80, true, {}},
                                                  {"IDFUNCIONARIOSUB", "ID Func. Subs.", 80, true, {}},
                                                  {"RESUB", "RE Subs", 60, true, {}},
                                                  {"NOMEFUNCIONARIOSUB", "Nome funcionário Subs", 190, true, {}}});
    // Comes after the base's refresh, so that the actions follow the status of the request now
    // focused.
    LpForm->AtualizaAcoesEtapa();
}

// Only forwards the move: the new status is chosen by the caller, and the server checks it against
// its own table of stages.
void TdmSRO_SAFE::AlteraStatus(const QVariant &piId, int piStatus, const QString &psMotivo)
{
    oPKG->Safealterastatus(piId, piStatus, psMotivo);
}

// Expects IDFUNCIONARIO to be in the request already: it is not among the fields written here, and
// PreencheDados reads it from the dataset, not from paLinha. Outside an insert nothing is touched,
// so a stored request keeps the situation recorded when it was made.
void TdmSRO_SAFE::CopiaFuncionario(const QVariantMap &paLinha)
{
    if (QPesquisa->State() != dsInsert)
        return;
    const auto LPoe = [this](const char *psCampo, const QVariant &pvValor) {
        QPesquisa->FieldByName(QLatin1String(psCampo)).SetValue(pvValor);
    };
    // Destination first, then the key in paLinha. The company is written twice, as part of the
    // present situation and as the request's own IDEMPRESA and EMPRESA.
    const std::pair<const char *, const char *> LaAtual[] = {
        {"ATUAL_IDEMPRESA", "IDEMPRESA"}, {"ATUAL_EMPRESA", "EMPRESA"}, {"ATUAL_IDCCUSTO", "IDCCUSTO"},
        {"ATUAL_CCUSTO", "CCUSTO"},       {"ATUAL_IDFUNCAO", "IDFUNCAO"}, {"ATUAL_FUNCAO", "FUNCAO"},
        {"ATUAL_SALARIO", "SALARIO"},     {"IDEMPRESA", "IDEMPRESA"},     {"EMPRESA", "EMPRESA"}};
    const std::pair<const char *, const char *> LaProposta[] = {
        {"PROPO_IDEMPRESA", "IDEMPRESA"}, {"PROPO_EMPRESA", "EMPRESA"}, {"PROPO_IDCCUSTO", "IDCCUSTO"},
        {"PROPO_CCUSTO", "CCUSTO"},       {"PROPO_IDFUNCAO", "IDFUNCAO"}, {"PROPO_FUNCAO", "FUNCAO"},
        {"PROPO_SALARIO", "SALARIO"}};
    // QVariantMap compares keys by case, so the row must use upper-case names. A missing key gives
    // an invalid QVariant, which is written as well, and the value of an employee chosen before
    // does not survive.
    for (const auto &[LsDestino, LsOrigem] : LaAtual)
        LPoe(LsDestino, paLinha.value(QLatin1String(LsOrigem)));
    for (const auto &[LsDestino, LsOrigem] : LaProposta)
        LPoe(LsDestino, paLinha.value(QLatin1String(LsOrigem)));
    // Present and proposed salary have just been made equal, so the adjustment has to return to 0:
    // with 2000.00 on both sides, a percentage left from an earlier choice would contradict them.
    LPoe("PROPO_PERCREAJUSTE", 0);
    // Called last because the scale and times are not in paLinha and need a query of their own.
    PreencheDados();
}

// Does not test the dataset's state itself; CopiaFuncionario has already made sure of the insert,
// and another caller would have to do the same.
void TdmSRO_SAFE::PreencheDados()
{
    TkvOracleDataSet QBuscaPosto;
    QBuscaPosto.SetSession(QPesquisa->Session());
    // The inner join requires the employee to be visible in vw_rhu_funcionario, but his situation
    // is not tested, unlike in the vacancy's query. Of several posts the lowest IdPostoEscala is
    // used: with 7 and 15, post 7.
    QBuscaPosto.SetSQL(QStringLiteral(
        "SELECT p.IdEscala, p.v_Escala, p.HoraInicio, p.HoraFinal, to_char(p.HoraInicio, 'HH24:MI') AS v_HoraIni,"
        "       to_char(p.HoraFinal, 'HH24:MI') AS v_HoraFim"
        "  FROM vw_rhu_solicitacaoposto p JOIN vw_rhu_funcionario f ON f.CodFuncionario = p.CodFuncionario"
        " WHERE p.CodFuncionario = :IDFUNCIONARIO ORDER BY p.IdPostoEscala LIMIT 1"));
    QBuscaPosto.DeclareVariable(QStringLiteral("IDFUNCIONARIO"));
    QBuscaPosto.SetVariable(QStringLiteral("IDFUNCIONARIO"), QPesquisa->FieldByName(QStringLiteral("IDFUNCIONARIO")).AsVariant());
    // An error is shown to the user and ends the method before any field is written; what
    // CopiaFuncionario copied stays.
    try {
        QBuscaPosto.Open();
    } catch (const std::exception &E) {
        TrataExcecao(E);
        return;
    }
    if (QBuscaPosto.IsEmpty())
        return;
    // One post fills both sides. The prefix goes in front of the field name, but after V_ for the
    // texts: "ATUAL_" gives ATUAL_HORAINI for the raw time and V_ATUAL_HORAINI for its "HH24:MI"
    // form. Only the raw times are sent to Safecad, so a change to one must be matched in the
    // other.
    for (const char *LsLado : {"ATUAL_", "PROPO_"}) {
        const QString LsPrefixo = QLatin1String(LsLado);
        QPesquisa->FieldByName(LsPrefixo + QStringLiteral("IDESCALA")).SetValue(Campo(&QBuscaPosto, "IDESCALA"));
        QPesquisa->FieldByName(LsPrefixo + QStringLiteral("ESCALA")).SetValue(Campo(&QBuscaPosto, "V_ESCALA"));
        QPesquisa->FieldByName(LsPrefixo + QStringLiteral("HORAINI")).SetValue(Campo(&QBuscaPosto, "HORAINICIO"));
        QPesquisa->FieldByName(LsPrefixo + QStringLiteral("HORAFIM")).SetValue(Campo(&QBuscaPosto, "HORAFINAL"));
        QPesquisa->FieldByName(QStringLiteral("V_") + LsPrefixo + QStringLiteral("HORAINI")).SetValue(Campo(&QBuscaPosto, "V_HORAINI"));
        QPesquisa->FieldByName(QStringLiteral("V_") + LsPrefixo + QStringLiteral("HORAFIM")).SetValue(Campo(&QBuscaPosto, "V_HORAFIM"));
    }
    // Brings the proposal's percentages back to their starting value when another employee's post
    // is loaded.
    QPesquisa->FieldByName(QStringLiteral("PROPO_PERCINSALUB")).SetValue(0);
    QPesquisa->FieldByName(QStringLiteral("PROPO_PERCPERIC")).SetValue(0);
}

void TdmSRO_SAFE::QPesquisaApplyRecord(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId)
{
    if (Action == QLatin1Char('I')) {
        // Goes in empty and receives the new request's number from Safecad.
        QVariant LvId;
        // The arguments are positional: the request's own data, the present situation, then the
        // proposal, whose adjustment percentage closes the list. In both blocks the PERCPERIC
        // value precedes PERCINSALUB; swapping them would not be noticed by the compiler, as all
        // are QVariant.
        oPKG->Safecad(QStringLiteral("I"), LvId, Campo(Sender, "IDFUNCIONARIO"), Campo(Sender, "DTAGENDADA"),
                      Campo(Sender, "DTVALIDADE"), Campo(Sender, "IDSAFEMOTIVO"), Campo(Sender, "OBSERVACAO"),
                      Campo(Sender, "IDFUNCIONARIOSUB"), Campo(Sender, "IDSAFESUB"), Campo(Sender, "CONSMOTIVOSUB"),
                      Campo(Sender, "ATUAL_IDCCUSTO"), Campo(Sender, "ATUAL_IDFUNCAO"), Campo(Sender, "ATUAL_SALARIO"),
                      Campo(Sender, "ATUAL_IDESCALA"), Campo(Sender, "ATUAL_HORAINI"), Campo(Sender, "ATUAL_HORAFIM"),
                      Campo(Sender, "ATUAL_PERCPERIC"), Campo(Sender, "ATUAL_PERCINSALUB"), Campo(Sender, "PROPO_IDCCUSTO"),
                      Campo(Sender, "PROPO_IDFUNCAO"), Campo(Sender, "PROPO_SALARIO"), Campo(Sender, "PROPO_IDESCALA"),
                      Campo(Sender, "PROPO_HORAINI"), Campo(Sender, "PROPO_HORAFIM"), Campo(Sender, "PROPO_PERCPERIC"),
                      Campo(Sender, "PROPO_PERCINSALUB"), Campo(Sender, "PROPO_PERCREAJUSTE"));
        // The form's record now carries the number given by the database, so later steps can find
        // the request by its key.
        Sender->FieldByName(CsChave).SetValue(LvId);
    }
    // Updates and deletes write nothing (neither is offered).
    NewRowId = QStringLiteral("a");
    // Reached for each action, so the dataset takes the record as dealt with. If Safecad throws,
    // this line is skipped and the insert is not reported as applied.
    Applied = true;
}

// The scheduled date is compared as stored, without the cast that the vacancy's period filter
// needs for its date and time column.
TFSRO_SAFE::TFSRO_SAFE(QObject *poDono)
    : TFSRO_Solicitacao(poDono, QStringLiteral("Solicitação de Alteração de Funcionário (SAFE)"), QStringLiteral("viIDSAFE"))
    , edAgendamento(kvNovoFiltro<TkvFiltroDataEdit>("edAgendamento", "c.DtAgendada"))
    , edNome(kvNovoFiltro<TkvFiltroTextoEdit>("edNome", "c.NomeFuncionario"))
    , edIdFuncionario(kvNovoFiltro<TkvFiltroInteiroEdit>("edIdFuncionario", "c.IDFuncionario"))
{
    setObjectName(QStringLiteral("FSRO_SAFE"));
    AdicionaControleFiltro(QStringLiteral("Data do agendamento:"), edAgendamento);
    AdicionaControleFiltro(QStringLiteral("Nome do funcionário:"), edNome);
    AdicionaControleFiltro(QStringLiteral("ID Funcionário:"), edIdFuncionario);
    // Sets the initial state of the actions, before any search has run.
    AtualizaAcoesEtapa();
}

// AdicionaFiltro adds the conditions one by one, so their order here has no effect on which
// requests are found.
QStringList TFSRO_SAFE::Condicoes() const
{
    return {edAgendamento->FiltroMontado(), edNome->FiltroMontado(), edIdFuncionario->FiltroMontado()};
}
