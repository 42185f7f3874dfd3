/*
 * Keeps the customer contracts: it builds the list query, writes contracts and their division rows
 * through the server package, and runs the actions on the selected contract. PreencheParametros
 * turns the indicator titles into extra fields, joins and variables; QPesquisaBeforeOpen puts them
 * into the query, and the grid gets matching columns and totals. When a contract is saved,
 * GravaContrato stores its key in FvChaveGravada and then applies the cached division rows, which
 * are written with that key. Ativar and DivVerbaFiliais call the package directly and commit or
 * roll back by themselves.
 */
#include "contratoCliente.h"

#include "contratoCliente_Cadastro.h"
#include "contratoCliente_Pesquisa.h"
#include "contratoDivVerba.h"
#include "contratoEncerrar.h"

#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgctcl.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"
#include "kvRodapeGrade.h"

#include "servicoExtra.h"

#include <QDateTime>
#include <QMetaObject>

// Constructing this object is its whole use. Nothing else here refers to it, but removing it would
// take away the module's registration.
static TkvRegistraClasse<TdmCTCL_Contratos> GRegistro;

namespace {

// Insert, update and delete are the actions that reach the server. The apply handlers report any
// other action as applied without calling the package.
bool AcaoDeEscrita(QChar pcAcao)
{
    return pcAcao == QLatin1Char('I') || pcAcao == QLatin1Char('U') || pcAcao == QLatin1Char('D');
}

// A division row as its writer reads it, with the key of the contract just saved.
class TLinhaDivisao : public IkvLinhaGravacao {
public:
    TLinhaDivisao(TkvOracleDataSet &pDados, const QVariant &pvCodContrato) : FLinha(pDados), FvCodContrato(pvCodContrato) {}
    bool Valor(const QString &psCampo, QVariant &pvValor) const override
    {
        // The key given to the constructor wins over the one in the row, whatever the letter case
        // of the field name, so a division row need not hold its contract's key when it is
        // written.
        if (psCampo.compare(QLatin1String("CODCONTRATO"), Qt::CaseInsensitive) == 0) {
            pvValor = FvCodContrato;
            return true;
        }
        return FLinha.Valor(psCampo, pvValor);
    }
    // Values coming back from the writer go into the dataset row, CODCONTRATO included, though
    // Valor goes on answering that field with the fixed key.
    void DefineValor(const QString &psCampo, const QVariant &pvValor) override { FLinha.DefineValor(psCampo, pvValor); }

private:
    TkvLinhaDataSet FLinha;
    QVariant FvCodContrato;
};

// Kept as text so that the sheets' class need not be included here. It has to match the class name
// in the Qt meta-object, which is what the searches compare.
const char *const CsClassePlanilhas = "TdmCTCL_Planilhas";

}  // namespace

TdmCTCL_Contratos::TdmCTCL_Contratos(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QDivisaoVerba(new TkvOracleDataSet(this))
    , QFatPend(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmCTCL_Contratos"));
    // The principal sheet gives the place of the service: the first one of the contract.
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT c.*, pp.EndCidade AS v_Cidade, pp.EndEstado AS v_UF,"
        " nullif(concat_ws(' ', pp.EndTipo, pp.EndLogradouro, pp.EnderecoNum), '') AS v_Endereco,"
        " CAST(NULL AS timestamp) AS DHPlanilha, CAST(NULL AS text) AS UsuarioPlanilha,"
        " CASE WHEN c.consVerificado = 1 THEN 'Validado por ' || c.v_UsuarioImp END AS OBSVERIMPOSTO, 0 AS Editando"
        " :CamposExtras"
        " FROM vw_ctcl_contrato c"
        // The sheet's contract under another name, so that a filter on CodContrato (one record
        // shown from another screen) names the contract's alone.
        " LEFT JOIN (SELECT DISTINCT ON (p.CodContrato) p.CodContrato AS CodContratoPlanilha, p.EndCidade, p.EndEstado,"
        " p.EndTipo, p.EndLogradouro, p.EnderecoNum FROM vw_ctcl_planilha p ORDER BY p.CodContrato, p.CodProposta) pp"
        " ON pp.CodContratoPlanilha = c.CodContrato"
        " :JuncoesExtras"
        " WHERE (CAST(:pCodEmpresa AS numeric) < 0 OR c.CodEmpresa = CAST(:pCodEmpresa AS numeric))"
        " :FiltroBase ORDER BY c.NumeroContrato"));
    // Substitution variables are replaced by pieces of SQL text, which lets them carry fields,
    // joins and conditions; pCodEmpresa is declared as an ordinary value.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->DeclareVariable(QStringLiteral("CamposExtras"), TkvTipoVariavel::Substituicao);
    QPesquisa->DeclareVariable(QStringLiteral("JuncoesExtras"), TkvTipoVariavel::Substituicao);
    QPesquisa->DeclareVariable(QStringLiteral("pCodEmpresa"));
    QPesquisa->SetTabelaBase(QStringLiteral("CTCL_CONTRATO"));
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        GravaContrato(Sender, Action, Applied, NewRowId);
    });
    QPesquisa->SetOnNewRecord([this](TkvOracleDataSet *poDados) { NovoRegistro(poDados); });

    QDivisaoVerba->setObjectName(QStringLiteral("QDivisaoVerba"));
    QDivisaoVerba->SetSQL(QStringLiteral("SELECT d.IDContratoDivVerba, d.CodContrato, d.CodCliente, d.CNPJCLIENTE,"
                                         " d.NOMECLIENTE, d.ENDERECO, d.PercDivisao, d.rowid FROM vw_ctcl_contratodivverba d"
                                         " WHERE d.CodContrato = :CODCONTRATO ORDER BY d.CNPJCLIENTE, d.IDContratoDivVerba"));
    QDivisaoVerba->DeclareVariable(QStringLiteral("CODCONTRATO"));
    // Edits of the division stay in memory until ApplyUpdates, which GravaContrato calls once the
    // contract itself is written.
    QDivisaoVerba->SetCachedUpdates(true);
    // The handler below keeps this address, so the package's member table has to outlive the
    // dataset.
    const TkvMembroPacote *LpDivisao = &TkvChamadaPacote::Membro(TPkgctcl::Membros(), "CONTRATODIVVERBACAD");
    QDivisaoVerba->SetOnApplyRecord([this, LpDivisao](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        Applied = true;
        if (!AcaoDeEscrita(Action))
            return;
        // FvChaveGravada is read at each call, not when the handler is installed, so the row gets
        // the key of the contract saved last.
        TLinhaDivisao LLinha(*Sender, FvChaveGravada);
        Applied = TkvGravacaoPacote(*LpDivisao).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
    });

    QFatPend->setObjectName(QStringLiteral("QFatPend"));
    QFatPend->SetSQL(QStringLiteral("SELECT f.CodProposta, f.NomePlanilha, f.VersaoAtual, f.NomeServico, f.Situacao, f.Periodo,"
                                    " f.ValorBruto FROM vw_ctcl_faturamentopendente f WHERE f.CodContrato = :CODCONTRATO"
                                    " ORDER BY f.DtPeriodo, f.NomePlanilha"));
    QFatPend->DeclareVariable(QStringLiteral("CODCONTRATO"));
}

TdmCTCL_Contratos::~TdmCTCL_Contratos() = default;

// Reads the configured day, falling back to 15 when the text is not a whole number from 1 to 31: "
// 20 " gives 20, while "0", "32" and an empty text give 15.
int TdmCTCL_Contratos::DiaFechaPonto(const QString &psConfiguracao)
{
    bool LbNumero = false;
    const int LiDia = psConfiguracao.trimmed().toInt(&LbNumero);
    return LbNumero && LiDia >= 1 && LiDia <= 31 ? LiDia : 15;
}

// Without a session the list is empty. A failing query is not handled here; PreencheParametros
// catches it.
QStringList TdmCTCL_Contratos::TitulosIndicadores() const
{
    QStringList LslTitulos;
    TkvOracleSession *LpSessao = QPesquisa->Session();
    if (!LpSessao)
        return LslTitulos;
    const auto LpTitulos =
        LpSessao->ExecuteQuery(QStringLiteral("SELECT DISTINCT Titulo FROM vw_prop_modeloindic WHERE Titulo IS NOT NULL "
                                              "ORDER BY Titulo"), true);
    for (; !LpTitulos->Eof(); LpTitulos->Next())
        LslTitulos << LpTitulos->FieldAsString(0);
    return LslTitulos;
}

void TdmCTCL_Contratos::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("CODCONTRATO");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFCTCL_Contratos>());
    SetClasseFormCadastro(ClasseForm<TFCTCL_Contratos_Cadastro>());
    SetNomeObjeto(QStringLiteral("Contrato com cliente"));
    FsTipoPesquisa.clear();
    // The list query already has a WHERE condition before :FiltroBase, so the filter text has to
    // begin with AND.
    FsInicioFiltroBase = QStringLiteral("AND");
    FbFiltraEmpresa = true;
    FbMaximizado = true;
    FbMostraLog = true;
    // An existing package object is kept, so running this method again does not replace it.
    if (!oPKG)
        oPKG = std::make_unique<TPkgctcl>(QPesquisa->Session());
    try {
        FaIndicadores = kvIndicadoresContrato::Colunas(TitulosIndicadores());
    } catch (const std::exception &) {
        // Without the models' titles the list has no indicator columns.
        FaIndicadores.clear();
    }
    // Fields, joins and variables all come from the same FaIndicadores, which keeps them in step.
    // Changing that list later without rebuilding the texts would leave the query and the grid
    // apart.
    FsIndicadores = kvIndicadoresContrato::CamposExtras(FaIndicadores);
    FsJuncoes = kvIndicadoresContrato::Juncoes(FaIndicadores, QStringLiteral("c.CodContrato"));
    for (const auto &LColuna : FaIndicadores)
        QPesquisa->DeclareVariable(LColuna.sVariavel);
}

void TdmCTCL_Contratos::QPesquisaBeforeOpen()
{
    // The texts and titles are set at each opening, before the base class does its own
    // preparation. The titles go in as variable values and are not written into the SQL here.
    QPesquisa->SetVariable(QStringLiteral("CamposExtras"), FsIndicadores);
    QPesquisa->SetVariable(QStringLiteral("JuncoesExtras"), FsJuncoes);
    for (const auto &LColuna : FaIndicadores)
        QPesquisa->SetVariable(LColuna.sVariavel, LColuna.sTitulo);
    T_dmGeral::QPesquisaBeforeOpen();
}

void TdmCTCL_Contratos::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    // The situation condition comes from the list window, so it is added just when that window
    // exists and is of this class.
    if (auto *LpForm = qobject_cast<TFCTCL_Contratos *>(FoFormPesq.data()))
        MontaFiltroBase(LpForm->FiltroSituacao());
}

void TdmCTCL_Contratos::AtualizaFilhos()
{
    T_dmGeral::AtualizaFilhos();
    AdicionaColunasIndicadores();
}

void TdmCTCL_Contratos::AdicionaColunasIndicadores()
{
    auto *LpForm = qobject_cast<TFCTCL_Contratos *>(FoFormPesq.data());
    // The columns are added with the query open. Both AtualizaFilhos and ExecutaAtualizacao come
    // here, so the TemColuna test below keeps a second call from adding a column twice.
    if (!LpForm || !QPesquisa->Active())
        return;
    TkvGridDBTableView *LpGrade = LpForm->Grade();
    QList<TkvColunaGrade> LaNovas;
    for (const auto &LColuna : FaIndicadores)
        if (!LpForm->TemColuna(LColuna.sCampo))
            LaNovas.append({LColuna.sCampo, LColuna.sTitulo, 120, true, QStringLiteral("#,##0.00")});
    if (LaNovas.isEmpty())
        return;
    LpForm->AcrescentaColunas(LaNovas);
    for (const auto &LColuna : FaIndicadores)
        LpGrade->DefineMascara(LColuna.sCampo, QStringLiteral("#,##0.00"));
}

void TdmCTCL_Contratos::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFCTCL_Contratos *>(FoFormPesq.data());
    if (!LpForm)
        return;
    // The order matters: the base columns are defined first, the indicator columns are added after
    // them, and the footer is defined last because its totals name both kinds.
    LpForm->DefineColunasBase();
    AdicionaColunasIndicadores();
    QList<TkvResumoGrade> LaResumos = {
        {QStringLiteral("NUMEROCONTRATO"), TkvTipoResumo::Contagem, QStringLiteral("%1 contrato(s)")},
        {QStringLiteral("PLANILHASCRIADAS"), TkvTipoResumo::Soma, QString(), QStringLiteral("0")},
        {QStringLiteral("PLANILHASATIVAS"), TkvTipoResumo::Soma, QString(), QStringLiteral("0")},
        {QStringLiteral("FATURAMENTOATIVO"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")}};
    // Each indicator gets a sum in the footer, in the same number format as its column.
    for (const auto &LColuna : FaIndicadores)
        LaResumos.append({LColuna.sCampo, TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")});
    LpForm->Grade()->Rodape()->DefineResumos(LaResumos);
    LpForm->AtualizaAcoesContrato();
}

// Closes the sheet modules still open along with the contract list. deleteLater leaves the
// destruction to the event loop, so no module is destroyed while the list of open modules is being
// walked.
void TdmCTCL_Contratos::AoFecharPesquisa()
{
    // The next "Planilhas" opens a sheet module anew.
    for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
        if (LpModulo != this && QLatin1String(LpModulo->metaObject()->className()) == QLatin1String(CsClassePlanilhas))
            LpModulo->deleteLater();
    T_dmGeral::AoFecharPesquisa();
}

void TdmCTCL_Contratos::NovoRegistro(TkvOracleDataSet *poDados)
{
    auto LCampo = [poDados](const char *psNome) -> TkvCampo & { return poDados->FieldByName(QLatin1String(psNome)); };
    // A company code of zero or less is not a real choice of company, so the field stays null
    // instead of receiving it.
    LCampo("CODEMPRESA").SetValue(FiCodEmpresa > 0 ? QVariant(FiCodEmpresa) : QVariant());
    // Starting values of a new contract. The 322 of CONSTIPONOTA is repeated in the query below
    // that fetches its text, so the two have to change together.
    const std::pair<const char *, int> LaPadroes[] = {
        {"CONSARREDONDAQRD", 100}, {"CONSCONDPAGTO", 60},  {"DIAFIXO", 10},         {"NUMPARCELAS", 1},
        {"INTERVALOPARCELA", 30},  {"CONSALIBERAR", 1},    {"DIAFATURAMENTO", 1},   {"CONSFORMAMESREF", 30},
        {"CONSCARTEIRA", 0},       {"CONSISENTOIR", 0},    {"CONSNAODEDUZ", 0},     {"CONSCALCSOCIAL", 1},
        {"CONSFORMAISS", 20},      {"CONSVERIFICADO", 0},  {"CONSTIPONOTA", 322},   {"PISORETENCAOFEDERAL", 10},
        {"BOOLCOBR_IMPRIMEVENCTO", 1}, {"BOOLIMPRIMEBOLETO", 1}, {"BOOLIMPRIMEGPS", 0}, {"BOOLMOSTRAVALORPORITEM", 1}};
    for (const auto &[LpCampo, LiValor] : LaPadroes)
        LCampo(LpCampo).SetValue(LiValor);
    QString LsDia = QStringLiteral("15");
    if (TkvOracleSession *LpSessao = QPesquisa->Session()) {
        LsDia = LpSessao->GetDBConfig(QStringLiteral("CONTRATO"), QStringLiteral("DIAFECHAPONTO"), QStringLiteral("15"));
        const auto LpTipo = LpSessao->ExecuteQuery(
            QStringLiteral("SELECT v_TpNF FROM vw_glb_empresanf WHERE consTpNF = 322 ORDER BY CodEmpresa LIMIT 1"), true);
        // When no company has this type, TIPONOTA keeps its empty value and the numeric code is
        // still set.
        if (!LpTipo->Eof())
            LCampo("TIPONOTA").SetValue(LpTipo->FieldAsString(0));
    }
    // The configured text passes through DiaFechaPonto, so an unusable setting, or no session at
    // all, gives day 15.
    LCampo("RH_DIAFECHAPONTO").SetValue(DiaFechaPonto(LsDia));
}

// Writes one contract through the package and then its division rows. Applied starts as true so
// that actions which write nothing count as done; for the others the package's answer replaces it.
// A failed write or a deletion ends before the division is touched.
void TdmCTCL_Contratos::GravaContrato(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId)
{
    Applied = true;
    if (!AcaoDeEscrita(Action))
        return;
    TkvLinhaDataSet LLinha(*Sender);
    QString LsRowId;
    Applied = TkvGravacaoPacote(TkvChamadaPacote::Membro(TPkgctcl::Membros(), "CONTRATOCAD"))
                  .Aplica(*Sender->Session(), Action, LLinha, LsRowId);
    // LsRowId just receives the writer's output. The row id handed back comes from the record, or
    // from the view when the record has none, as may happen after an insert.
    NewRowId = Sender->FieldByName(QStringLiteral("ROWID")).AsString();
    if (!Applied || Action == QLatin1Char('D'))
        return;
    // Read after the write, because a new contract has its key in the record only by then. The
    // division handler depends on this value, so it must be set before ApplyUpdates below.
    FvChaveGravada = Sender->FieldByName(QStringLiteral("CODCONTRATO")).AsVariant();
    if (NewRowId.isEmpty()) {
        const auto LpLinha = Sender->Session()->ExecuteQuery(
            QStringLiteral("SELECT rowid FROM vw_ctcl_contrato WHERE codcontrato = ") + QString::number(FvChaveGravada.toLongLong()),
            true);
        if (!LpLinha->Eof())
            NewRowId = LpLinha->FieldAsString(0);
    }
    // A division that was not opened, or has no changes, is skipped. Nothing is committed here, so
    // the contract and its division can still be undone together.
    if (QDivisaoVerba->Active() && QDivisaoVerba->UpdatesPending())
        QDivisaoVerba->ApplyUpdates();
}

bool TdmCTCL_Contratos::TemLinha() const
{
    return QPesquisa->Active() && !QPesquisa->IsEmpty();
}

int TdmCTCL_Contratos::Situacao() const
{
    // Zero stands for no selected contract. Encerrar tests TemLinha() first, so it does not take
    // that zero for a situation.
    return TemLinha() ? QPesquisa->FieldByName(QStringLiteral("CONSSITUACAO")).AsInteger() : 0;
}

void TdmCTCL_Contratos::Planilhas()
{
    if (!TemLinha())
        return;
    const QString LsTitulo = QPesquisa->FieldByName(QStringLiteral("NUMEROCONTRATO")).AsString() + QStringLiteral(" - ")
                             + QPesquisa->FieldByName(QStringLiteral("NOMECONTRATO")).AsString();
    // The contract sheets are their own module, registered by name.
    T_DMBase *LpPlanilhas = nullptr;
    // A sheet module that is already open is used again; a new one is started when the search
    // finds none.
    for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
        if (QLatin1String(LpModulo->metaObject()->className()) == QLatin1String(CsClassePlanilhas))
            LpPlanilhas = LpModulo;
    if (!LpPlanilhas)
        LpPlanilhas = T_DMBase::Executar(QLatin1String(CsClassePlanilhas), true, QString(), QString());
    // ExecuteContrato is called by name through Qt, so a missing method or different parameter
    // types show up as false at run time and not as a build error. The order is company, contract
    // and title.
    if (!LpPlanilhas
        || !QMetaObject::invokeMethod(LpPlanilhas, "ExecuteContrato",
                                      Q_ARG(int, QPesquisa->FieldByName(QStringLiteral("CODEMPRESA")).AsInteger()),
                                      Q_ARG(int, QPesquisa->FieldByName(QStringLiteral("CODCONTRATO")).AsInteger()),
                                      Q_ARG(QString, LsTitulo))) {
        // Deleting a null pointer does nothing, so this one path serves both a module that could
        // not be obtained and one that did not accept the call.
        delete LpPlanilhas;
        TFkvMensagem::Aviso(TituloMensagem(), QString(),
                            QStringLiteral("As planilhas de contrato não estão disponíveis nesta instalação."));
    }
}

void TdmCTCL_Contratos::ServicosExtras()
{
    if (!TemLinha())
        return;
    // Contract, customer and company are all passed as integers, so the compiler would not notice
    // two of them swapped.
    TdmCTCL_ServicoExtra::ExecuteContrato(QPesquisa->FieldByName(QStringLiteral("CODCONTRATO")).AsInteger(),
                                          QPesquisa->FieldByName(QStringLiteral("CODCLIENTE")).AsInteger(),
                                          QPesquisa->FieldByName(QStringLiteral("CODEMPRESA")).AsInteger());
}

void TdmCTCL_Contratos::Encerrar()
{
    if (!TemLinha() || Situacao() == CiEncerrado)
        return;
    // Closing is an edit of the contract's own record with a different form, so what it applies
    // goes through GravaContrato like any other change. The list is read again afterwards whether
    // or not the user confirmed.
    EditaDetalhe(QPesquisa, tacEditar, ClasseForm<TFCTCL_Contrato_Encerrar>(), QStringLiteral("Encerra contrato"));
    Atualizar(false);
}

bool TdmCTCL_Contratos::Ativar()
{
    // FbOcupado keeps a second activation from starting while another operation is running.
    if (!TemLinha() || FbOcupado)
        return false;
    if (!TFkvMensagem::Confirmar(TituloMensagem(), QString(),
                                 QStringLiteral("Confirma a ativação do contrato <b>")
                                     + QPesquisa->FieldByName(QStringLiteral("NUMEROCONTRATO")).AsString() + QStringLiteral("?")))
        return false;
    bool LbAtivou = false;
    // The block sets LbAtivou by reference, so ExecutaOcupado has to run it before returning; the
    // result is read right after.
    ExecutaOcupado([&] {
        try {
            // The package takes the session of QPesquisa so that the Commit and Rollback below act
            // on the same transaction as its call.
            oPKG->SetSession(QPesquisa->Session());
            oPKG->Contratoreativar(QPesquisa->FieldByName(QStringLiteral("CODCONTRATO")).AsVariant());
            QPesquisa->Commit();
            LbAtivou = true;
        } catch (const std::exception &E) {
            // The rollback comes before the error is handled, so the transaction is already over
            // by then.
            QPesquisa->Rollback();
            TrataExcecao(E);
        }
    });
    Atualizar(false);
    return LbAtivou;
}

void TdmCTCL_Contratos::ValidarImposto()
{
    // A contract being inserted is accepted even when the list has no rows.
    if (!TemLinha() && QPesquisa->State() != dsInsert)
        return;
    if (QPesquisa->FieldByName(QStringLiteral("CONSVERIFICADO")).AsInteger() == 1)
        return;
    if (!TFkvMensagem::Confirmar(TituloMensagem(), QString(),
                                 QStringLiteral("Confirma a validação dos dados de impostos do contrato <b>")
                                     + QPesquisa->FieldByName(QStringLiteral("NUMEROCONTRATO")).AsString() + QStringLiteral("?")))
        return;
    // A record already being edited or inserted keeps its state, with the changes typed so far;
    // one just being viewed is put into edit mode first.
    if (QPesquisa->State() == dsBrowse)
        T_FormCadastro::EditaRegistro(*QPesquisa);
    // The server records who and when from the session; these only show it until saved.
    QVariant LvUsuario;
    try {
        const auto LpUsuario = QPesquisa->Session()->ExecuteQuery(QStringLiteral("SELECT pkgkova.kvgetuser()"), true);
        if (!LpUsuario->Eof())
            LvUsuario = LpUsuario->Field(0);
    } catch (const std::exception &) {
        // The server fills it anyway.
    }
    // The user is null when the query failed or gave no row, and the validation goes on without
    // it. These values stay in the record being edited: nothing is written until the user saves
    // the contract.
    QPesquisa->FieldByName(QStringLiteral("CODUSUARIOIMP")).SetValue(LvUsuario);
    QPesquisa->FieldByName(QStringLiteral("CONSVERIFICADO")).SetValue(1);
    QPesquisa->FieldByName(QStringLiteral("DHVERIFICACAO")).SetValue(QDateTime::currentDateTime());
    QPesquisa->FieldByName(QStringLiteral("OBSVERIMPOSTO"))
        .SetValue(QStringLiteral("Dados validados, grave o registro para confirmar"));
}

void TdmCTCL_Contratos::DivVerbaAcao(int piAcao)
{
    // Action 0 includes, 1 edits and any other number deletes. Including works on an empty
    // division, while the others need a row. AbreDivisao must have opened the division before.
    if (!QDivisaoVerba->Active() || (piAcao != 0 && QDivisaoVerba->IsEmpty()))
        return;
    const TkvTipoAcaoCadastro LeAcao = piAcao == 0 ? tacIncluir : piAcao == 1 ? tacEditar : tacExcluir;
    EditaDetalhe(QDivisaoVerba, LeAcao, ClasseForm<TFCTCL_ContratoDivVerba>(), QStringLiteral("Divisão de verba"));
}

bool TdmCTCL_Contratos::DivVerbaFiliais()
{
    // A contract still being inserted is not on the server yet, so the package would have no
    // contract to add the branches to.
    if (!TemLinha() || QPesquisa->State() == dsInsert)
        return false;
    if (!TFkvMensagem::Confirmar(TituloMensagem(), QString(),
                                 QStringLiteral("Confirma a adição das filiais do cliente do centro de custo do contrato "
                                                "de forma proporcional?")))
        return false;
    try {
        oPKG->SetSession(QPesquisa->Session());
        // The server writes these rows itself and they are committed at once, without passing
        // through the cached updates. That is why the division is opened again below to show them.
        oPKG->Contratodivverbafiliais(QPesquisa->FieldByName(QStringLiteral("CODCONTRATO")).AsVariant());
        QPesquisa->Commit();
    } catch (const std::exception &E) {
        QPesquisa->Rollback();
        TrataExcecao(E);
        return false;
    }
    AbreDivisao(QPesquisa->FieldByName(QStringLiteral("CODCONTRATO")).AsVariant());
    TFkvMensagem::Mensagem(TituloMensagem(), QString(), QStringLiteral("Filiais adicionadas à divisão de verbas."));
    return true;
}

void TdmCTCL_Contratos::AbreDivisao(const QVariant &pvCodContrato)
{
    // Closing first makes Open run the query again with the new contract. The session is the
    // contract's own, so both are written in one transaction.
    FechaDivisao();
    QDivisaoVerba->SetSession(QPesquisa->Session());
    QDivisaoVerba->SetVariable(QStringLiteral("CODCONTRATO"), pvCodContrato);
    QDivisaoVerba->Open();
}

void TdmCTCL_Contratos::FechaDivisao()
{
    if (QDivisaoVerba->Active())
        QDivisaoVerba->Close();
}

void TdmCTCL_Contratos::ConfirmaDivisao()
{
    // Applying the division rows in GravaContrato does not finish their cached updates; this
    // separate step does. A division that is not open is passed over.
    if (QDivisaoVerba->Active())
        QDivisaoVerba->CommitUpdates();
}

// Lists what the current contract still has to invoice. The key is taken once, at opening, so
// after moving to another contract this has to be called again.
void TdmCTCL_Contratos::AbrePendentes()
{
    FechaPendentes();
    QFatPend->SetSession(QPesquisa->Session());
    QFatPend->SetVariable(QStringLiteral("CODCONTRATO"), QPesquisa->FieldByName(QStringLiteral("CODCONTRATO")).AsVariant());
    QFatPend->Open();
}

void TdmCTCL_Contratos::FechaPendentes()
{
    if (QFatPend->Active())
        QFatPend->Close();
}
