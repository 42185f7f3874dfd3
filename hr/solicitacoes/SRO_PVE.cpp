/*
 * Lists vacancy requests, filters them and sends their changes to the database package. A search
 * takes the form's conditions through AdicionaFiltro into the FiltroBase text of QPesquisa, and
 * after the refresh ExecutaAtualizacao lays out the grid and updates the actions for the focused
 * row. Saving goes through QPesquisaApplyRecord, which turns an insert into a new request and an
 * update into the recording of the person hired. The registration form works on the same dataset,
 * so what PreencheFuncionario copies there is what the insert later sends.
 */
#include "SRO_PVE.h"

#include "SRO_PVE_Cadastro.h"

#include "KOVADBGrid.h"
#include "KOVAFiltros.h"
#include "Pkgrhu.h"
#include "kvEmpresaControles.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

// Constructing this object is what registers the module; nothing else here refers to it.
static TkvRegistraClasse<TdmSRO_PVE> GRegistro;

// A QPointer turns null by itself when the module is destroyed, so Atual() gives nullptr
// afterwards instead of a dangling pointer.
QPointer<TdmSRO_PVE> TdmSRO_PVE::FoAtual;

namespace {
const QString CsChave = QStringLiteral("IDPVE");
// Serves two datasets: the request being saved, in the apply handler, and the employee query, in
// PreencheFuncionario.
QVariant Campo(TkvOracleDataSet *poDados, const char *psCampo) { return poDados->FieldByName(QLatin1String(psCampo)).AsVariant(); }
}  // namespace

TdmSRO_PVE::TdmSRO_PVE(QObject *AOwner) : TdmSRO_Solicitacao(SRO_Etapas::TTipo::PVE, AOwner)
{
    setObjectName(QStringLiteral("dmSRO_PVE"));
    // FiltroBase is a substitution variable: its text becomes part of the statement, so it can
    // carry a whole condition, which a bound value could not. The filters of the search form name
    // their columns with the alias c used here; renaming the alias breaks them.
    QPesquisa->SetSQL(QStringLiteral("SELECT c.*, 0 AS Editando FROM vw_rhu_pve c :FiltroBase ORDER BY c.IDPVE DESC"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("RHU_PVE"));
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &) {
        QPesquisaApplyRecord(Sender, Action, Applied);
    });
    // PreencheFuncionario does not copy these four fields and the form shows them read-only, so
    // the 0 set here is what a new request sends to Pveinserir.
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        for (const char *LsCampo : {"GRATIFICACAO", "AJUDACUSTO", "PERCINSALUB", "PERCPERICUL"})
            poDados->FieldByName(QLatin1String(LsCampo)).SetValue(0);
    });
}

// Null until a module has run PreencheParametros. With several modules alive, the one that ran it
// last is returned; when that one goes, the result is null, not an earlier module.
TdmSRO_PVE *TdmSRO_PVE::Atual() { return FoAtual.data(); }

// The key field is assigned before the base's version runs, so it is already in place for it, and
// is handed to the dataset afterwards.
void TdmSRO_PVE::PreencheParametros()
{
    FsCampoChave = CsChave;
    TdmSRO_Solicitacao::PreencheParametros();
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFSRO_PVE>());
    SetClasseFormCadastro(ClasseForm<TFSRO_PVE_Cadastro>());
    SetMenuRelatorios(CiMenuRelatorios);
    FoAtual = this;
}

// Without a search form of this class the cast gives nullptr and the base's conditions stand
// alone. AjustaFiltroBase comes last, once the base's and the form's conditions have all been
// added.
void TdmSRO_PVE::AdicionaFiltro()
{
    TdmSRO_Solicitacao::AdicionaFiltro();
    if (auto *LpForm = qobject_cast<TFSRO_PVE *>(FoFormPesq.data()))
        for (const QString &LsCondicao : LpForm->Condicoes())
            MontaFiltroBase(LsCondicao);
    AjustaFiltroBase(QString());
}

void TdmSRO_PVE::ExecutaAtualizacao()
{
    TdmSRO_Solicitacao::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFSRO_PVE *>(FoFormPesq.data());
    if (!LpForm)
        return;
    const QString LsValor = QStringLiteral("#,##0.00");
    // Each entry gives the view's column, its caption and its width, in the order of the grid; the
    // last item is a number format, used just for the money columns, so 1234.5 shows with a
    // thousands separator and two decimals.
    kvEmpresaControles::Colunas(LpForm->Grade(), {{"IDPVE", "ID PVE", 60, true, {}},
                                                  {"DHPVE", "Incluído em", 115, true, {}},
                                                  {"PVESTATUS", "Status", 210, true, {}},
                                                  {"DHSTATUS", "Status em ", 115, true, {}},
                                                  {"MOTIVO", "Motivo", 160, true, {}},
                                                  {"IDFUNCIONARIOSUB", "Id Func. Subs.", 80, true, {}},
                                                  {"RESUB", "RE Subs.", 60, true, {}},
                                                  {"NOMEFUNCIONARIOSUB", "Nome do funcionário substituído", 190, true, {}},
                                                  {"IDFUNCIONARIO", "ID Func. Contratado", 80, true, {}},
                                                  {"RE", "RE Contratado", 70, true, {}},
                                                  {"NOMEFUNCIONARIO", "Nome do funcionário contratado", 190, true, {}},
                                                  {"EMPRESA", "Empresa", 110, true, {}},
                                                  {"IDCCUSTO", "ID C.Custo", 70, true, {}},
                                                  {"CCUSTO", "Nome do centro de custo", 170, true, {}},
                                                  {"FUNCAO", "Função", 140, true, {}},
                                                  {"SALARIO", "Salário", 85, true, LsValor},
                                                  {"AJUDACUSTO", "Ajuda de custo", 85, true, LsValor},
                                                  {"GRATIFICACAO", "Gratificação", 85, true, LsValor},
                                                  {"ESCALA", "Escala", 110, true, {}},
                                                  {"V_HORAINI", "Entrada", 60, true, {}},
                                                  {"V_HORAFIM", "Saída", 60, true, {}},
                                                  {"IDOS", "ID OS", 60, true, {}},
                                                  {"PERCINSALUB", "% Insalubridade", 90, true, {}},
                                                  {"PERCPERICUL", "% Periculosidade", 90, true, {}},
                                                  {"USUARIOINC", "Inserido por", 100, true, {}}});
    // The refresh may have changed the focused request or its status, on which the actions depend,
    // so they are evaluated again.
    LpForm->AtualizaAcoesEtapa();
}

void TdmSRO_PVE::AlteraStatus(const QVariant &piId, int piStatus, const QString &psMotivo)
{
    oPKG->Pvealterastatus(piId, piStatus, psMotivo);
}

// The tests run from left to right: the right, then status 5, then the empty hire. A null status
// converts to 0 and fails before the field is read. Once IDFUNCIONARIO is filled the answer is
// false, which is what keeps a hire from being recorded twice.
bool TdmSRO_PVE::PodeInformarContratacao() const
{
    return TemDireito(CiDireitoContratacao) && StatusFocado().toInt() == 5
           && QPesquisa->FieldByName(QStringLiteral("IDFUNCIONARIO")).IsNull();
}

// The condition is tested again here because the action's enabled state dates from the last
// update. The request opens for editing, so saving it reaches the 'U' branch of
// QPesquisaApplyRecord.
void TdmSRO_PVE::InformarContratacao()
{
    if (PodeInformarContratacao())
        AbreEdicao(TModo::Contratacao, tacEditar);
}

void TdmSRO_PVE::PreencheFuncionario()
{
    // Copying is limited to a request being included; showing a stored one must not replace its
    // data with the employee's post of today.
    if (QPesquisa->State() != dsInsert)
        return;
    const QVariant LvFuncionario = QPesquisa->FieldByName(QStringLiteral("IDFUNCIONARIOSUB")).AsVariant();
    if (LvFuncionario.isNull())
        return;
    TkvOracleDataSet QPreencheFuncionario;
    QPreencheFuncionario.SetSession(QPesquisa->Session());
    // The left joins keep an employee without a post: the cost centre then comes from his own
    // record and its name from cc, while scale and times are null. With several posts, the lowest
    // IdPostoEscala wins: of posts 12 and 30, 12 is taken. ConsSituacao = 90 admits active
    // employees only.
    QPreencheFuncionario.SetSQL(QStringLiteral(
        "SELECT coalesce(p.IdCCusto, f.v_CodCCusto) AS IdCCusto, coalesce(p.CCusto, cc.DescrCCusto) AS CCusto,"
        "       cc.CidadeUF AS EndOperacional, f.CodFuncao, f.v_Funcao AS Funcao, p.IdEscala, p.v_Escala AS Escala,"
        "       p.HoraInicio, p.HoraFinal, to_char(p.HoraInicio, 'HH24:MI') AS v_HoraIni,"
        "       to_char(p.HoraFinal, 'HH24:MI') AS v_HoraFim, f.Salario"
        "  FROM vw_rhu_funcionario f"
        "  LEFT JOIN vw_rhu_solicitacaoposto p ON p.CodFuncionario = f.CodFuncionario"
        "  LEFT JOIN vw_cct_ccusto cc ON cc.CodCCusto = coalesce(p.IdCCusto, f.v_CodCCusto)"
        " WHERE f.CodFuncionario = :IDFUNCIONARIO AND f.ConsSituacao = 90"
        " ORDER BY p.IdPostoEscala LIMIT 1"));
    QPreencheFuncionario.DeclareVariable(QStringLiteral("IDFUNCIONARIO"));
    QPreencheFuncionario.SetVariable(QStringLiteral("IDFUNCIONARIO"), LvFuncionario);
    // A failed query is reported and the inclusion goes on without the copy.
    try {
        QPreencheFuncionario.Open();
    } catch (const std::exception &E) {
        TrataExcecao(E);
        return;
    }
    // An employee who is not active gives no row, so nothing is copied. The form's ValidaCampos
    // asks for cost centre, function and scale whether or not a copy took place.
    if (QPreencheFuncionario.IsEmpty())
        return;
    // Destination first, source second; they differ for the function and the raw times. HORAINI
    // and HORAFIM are what the insert sends, V_HORAINI and V_HORAFIM the "HH24:MI" texts the form
    // shows, so both pairs must be copied together.
    const std::pair<const char *, const char *> LaCopias[] = {
        {"IDCCUSTO", "IDCCUSTO"}, {"CCUSTO", "CCUSTO"}, {"ENDOPERACIONAL", "ENDOPERACIONAL"}, {"IDFUNCAO", "CODFUNCAO"},
        {"FUNCAO", "FUNCAO"}, {"IDESCALA", "IDESCALA"}, {"ESCALA", "ESCALA"}, {"HORAINI", "HORAINICIO"},
        {"HORAFIM", "HORAFINAL"}, {"V_HORAINI", "V_HORAINI"}, {"V_HORAFIM", "V_HORAFIM"}, {"SALARIO", "SALARIO"}};
    // Null sources are written too, so choosing an employee without a post after one with a post
    // also replaces the earlier scale and times.
    for (const auto &[LsDestino, LsOrigem] : LaCopias)
        QPesquisa->FieldByName(QLatin1String(LsDestino)).SetValue(Campo(&QPreencheFuncionario, LsOrigem));
}

void TdmSRO_PVE::QPesquisaApplyRecord(TkvOracleDataSet *Sender, QChar Action, bool &Applied)
{
    if (Action == QLatin1Char('I')) {
        // The arguments are positional and must keep the order of the package procedure; here %
        // insalubridade comes before % periculosidade, the reverse of the SAFE call.
        oPKG->Pveinserir(Campo(Sender, "IDPVEMOTIVO"), 1, Campo(Sender, "IDCCUSTO"), Campo(Sender, "IDFUNCAO"),
                         Campo(Sender, "SALARIO"), Campo(Sender, "IDESCALA"), Campo(Sender, "HORAINI"),
                         Campo(Sender, "HORAFIM"), QVariant(), Campo(Sender, "IDFUNCIONARIOSUB"), Campo(Sender, "PERCINSALUB"),
                         Campo(Sender, "PERCPERICUL"), Campo(Sender, "AJUDACUSTO"), Campo(Sender, "GRATIFICACAO"), QVariant());
    } else if (Action == QLatin1Char('U')) {
        // An update stores the person hired and nothing else; a change to another field of the row
        // would not reach the database. An exception from the package skips the assignment of
        // Applied below.
        oPKG->Pveinformarcontratacao(Campo(Sender, "IDPVE"), Campo(Sender, "IDFUNCIONARIO"));
    }
    // A delete writes nothing (it is not offered); check, lock and refresh are only marked.
    Applied = true;
}

// The cast to date drops the time of DHPVE, so a request entered at 14:30 on the last day of the
// period still falls within it.
TFSRO_PVE::TFSRO_PVE(QObject *poDono)
    : TFSRO_Solicitacao(poDono, QStringLiteral("Solicitação de Vaga (PVE)"), QStringLiteral("viIDPVE"))
    , edPeriodo(kvNovoFiltro<TkvFiltroDataEdit>("edPeriodo", "CAST(c.DHPVE AS date)"))
    , edNomeContratado(kvNovoFiltro<TkvFiltroTextoEdit>("edNomeContratado", "c.NomeFuncionario"))
    , edIdContratado(kvNovoFiltro<TkvFiltroInteiroEdit>("edIdContratado", "c.IDFuncionario"))
    , acInformarContratacao(NovaAcao(this, "acInformarContratacao", QStringLiteral("Informar Contratação")))
{
    setObjectName(QStringLiteral("FSRO_PVE"));
    AdicionaControleFiltro(QStringLiteral("Vaga aberta no período:"), edPeriodo);
    AdicionaControleFiltro(QStringLiteral("Nome do funcionário contratado:"), edNomeContratado);
    AdicionaControleFiltro(QStringLiteral("ID do Funcionário contratado:"), edIdContratado);
    AdicionaAcao(acInformarContratacao);
    // The module is looked up at each click, not captured, so a form without one simply does
    // nothing.
    connect(acInformarContratacao, &QAction::triggered, this, [this] {
        if (auto *LpModulo = qobject_cast<TdmSRO_PVE *>(Modulo()))
            LpModulo->InformarContratacao();
    });
    // Gives the actions a valid state before the first refresh. It must follow the creation of
    // acInformarContratacao; called from the constructor, it runs this class's version.
    AtualizaAcoesEtapa();
}

QStringList TFSRO_PVE::Condicoes() const
{
    return {edPeriodo->FiltroMontado(), edNomeContratado->FiltroMontado(), edIdContratado->FiltroMontado()};
}

// The right decides whether the action is seen, the focused request whether it can be used.
// Without a module it is hidden and disabled.
void TFSRO_PVE::AtualizaAcoesEtapa()
{
    auto *LpModulo = qobject_cast<TdmSRO_PVE *>(Modulo());
    if (acInformarContratacao) {
        acInformarContratacao->setVisible(LpModulo && LpModulo->TemDireito(TdmSRO_PVE::CiDireitoContratacao));
        acInformarContratacao->setEnabled(LpModulo && LpModulo->PodeInformarContratacao());
    }
    TFSRO_Solicitacao::AtualizaAcoesEtapa();
}
