/*
 * Builds the contract list window: a situation filter filled from the database, four contract
 * actions each paired with an access control, and a grid made of a fixed column list plus
 * indicator columns appended later. The owning module supplies the session, the focused row's
 * situation and the work behind each action, while the form enables and forwards. Each change of
 * the focused row leads to AtualizaAcoesContrato, which asks the module again. DefineColunasBase
 * has to run before AcrescentaColunas, because it replaces the column list and resets the count of
 * added columns.
 */
#include "contratoCliente_Pesquisa.h"

#include "contratoCliente.h"

#include "KOVACheckComboBox.h"
#include "KOVAControleAcessoTela.h"
#include "kvEmpresaControles.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QAction>
#include <QMenu>

namespace {

// Pairs an action with the menu code whose grant governs it. The control's object name is the
// action's with its first two characters swapped, so acPlanilhas gives caPlanilhas; an action
// passed here therefore needs a two-letter prefix.
TkvControleAcessoTela *Acesso(QObject *poDono, QAction *poAcao, int piCodMenu)
{
    auto *LpAcesso = new TkvControleAcessoTela(poDono);
    LpAcesso->setObjectName(QLatin1String("ca") + poAcao->objectName().mid(2));
    LpAcesso->AccessControl().SetIDMenu(piCodMenu);
    // Hidden without the grant; enabled by the focused row.
    LpAcesso->AccessControl().SetOperations({hoVisible});
    LpAcesso->SetComponent(poAcao);
    return LpAcesso;
}

}  // namespace

// Members initialise in the header's declaration order, where the four actions come before their
// access controls. Acesso reads each action's name, so a control declared above its action would
// receive an unset pointer.
TFCTCL_Contratos::TFCTCL_Contratos(QObject *poDono)
    : T_FormPesquisa(poDono)
    , cbSituacao(new TkvCheckBoxCombo)
    , acPlanilhas(NovaAcao(this, "acPlanilhas", QStringLiteral("Planilhas"), QStringLiteral("Planilhas do contrato"),
                           QKeySequence(Qt::Key_F2)))
    , acExtras(NovaAcao(this, "acExtras", QStringLiteral("Extras"), QStringLiteral("Serviços extras do contrato"),
                        QKeySequence(Qt::Key_F3)))
    , acEncerrar(NovaAcao(this, "acEncerrar", QStringLiteral("Encerrar Contrato"), QStringLiteral("Encerra o contrato")))
    , acAtivar(NovaAcao(this, "acAtivar", QStringLiteral("Ativar contrato"), QStringLiteral("Ativa o contrato encerrado")))
    , caPlanilhas(Acesso(this, acPlanilhas, TdmCTCL_Contratos::CiMenuPlanilhas))
    , caExtras(Acesso(this, acExtras, TdmCTCL_Contratos::CiMenuExtras))
    , caEncerrar(Acesso(this, acEncerrar, TdmCTCL_Contratos::CiMenuEncerrar))
    , caAtivar(Acesso(this, acAtivar, TdmCTCL_Contratos::CiMenuAtivar))
{
    setObjectName(QStringLiteral("FCTCL_Contratos"));
    setWindowTitle(QStringLiteral("Contratos com Clientes"));
    SetGravaLayout(false);
    cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
    // The condition is written with the alias c, so the query that takes it must give its contract
    // source that alias.
    cbSituacao->SetCampoFiltro(QStringLiteral("c.consAtivo"));
    cbSituacao->SetTextoNenhum(QStringLiteral("[TODOS]"));
    cbSituacao->setMinimumWidth(220);
    AdicionaControleFiltro(QStringLiteral("Situação a consultar:"), cbSituacao);

    TdmCTCL_Contratos *LpModulo = Modulo();
    // The owner may be of another class or have no session yet; the window then still opens, with
    // an empty filter.
    if (LpModulo && LpModulo->QPesquisa->Session()) {
        try {
            const auto LpSituacoes = LpModulo->QPesquisa->Session()->ExecuteQuery(
                QStringLiteral("SELECT codconstante, descricao FROM vw_ctcl_constante WHERE codgrupo = 64 ORDER BY codconstante"),
                true);
            for (; !LpSituacoes->Eof(); LpSituacoes->Next()) {
                const qint64 LiCodigo = LpSituacoes->Field(0).toLongLong();
                // Column 0 is the code to filter by and column 1 the text to show. The last
                // argument is the initial tick, false only for the closed situation.
                cbSituacao->AdicionaItem(LiCodigo, LpSituacoes->FieldAsString(1), LiCodigo != TdmCTCL_Contratos::CiEncerrado);
            }
        } catch (const std::exception &) {
            // Without the list the filter offers nothing and lists every situation.
        }
    }
    // Both menus hold the same QAction objects, so enabling or hiding an action shows in both at
    // once.
    for (QAction *LpAcao : {acPlanilhas, acExtras, acEncerrar, acAtivar}) {
        MenuAcoes()->addAction(LpAcao);
        MenuEspeciais()->addAction(LpAcao);
    }
    AjustaFerramentas();
    // By now Acesso has given each control its menu code, its operation and its action.
    for (TkvControleAcessoTela *LpAcesso : {caPlanilhas, caExtras, caEncerrar, caAtivar})
        LpAcesso->Loaded();
    connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, [this] { AtualizaAcoesContrato(); });
    // The signal above reports changes only, so the starting state has to be set by hand.
    AtualizaAcoesContrato();
    // Without a module the actions have nothing to call, and the update just made has already left
    // them disabled.
    if (!LpModulo)
        return;
    // The module is the context object of these connections, so Qt drops them when it is destroyed
    // and the captured pointer is not used after that.
    connect(acPlanilhas, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->Planilhas(); });
    connect(acExtras, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->ServicosExtras(); });
    connect(acEncerrar, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->Encerrar(); });
    connect(acAtivar, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->Ativar(); });
}

// Gives null when the owner is null or of another class, so callers test the result before using
// it.
TdmCTCL_Contratos *TFCTCL_Contratos::Modulo() const
{
    return qobject_cast<TdmCTCL_Contratos *>(FpDono.data());
}

QString TFCTCL_Contratos::FiltroSituacao() const
{
    return cbSituacao->FiltroMontado();
}

// Assigns the whole list instead of adding to it, so calling it again starts over from the fixed
// columns and discards those that AcrescentaColunas had added.
void TFCTCL_Contratos::DefineColunasBase()
{
    FaColunas = {{"V_SITUACAO", "Situação", 120, true, {}},
                 {"NUMEROCONTRATO", "Contrato", 90, true, {}},
                 {"NOMECONTRATO", "Nome do Contrato", 220, true, {}},
                 {"CODCC", "C.Custo", 70, true, QStringLiteral("0")},
                 {"NOMECCUSTO", "Nome do Centro de Custo", 180, true, {}},
                 {"CPFCNPJ", "CNPJ / CPF", 130, true, {}},
                 {"CNPJMATRIZ", "CNPJ Matriz", 130, true, {}},
                 {"DTINICIOCONTRATO", "Dt.Início", 85, true, {}},
                 {"DTPREVISAOTERMINO", "Término previsto", 95, true, {}},
                 {"DTULTIMARENOVACAO", "Última renovação", 95, true, {}},
                 {"DTTERMINOCONTRATO", "Dt.Término", 85, true, {}},
                 {"NUMCONTRATOCLI", "Contrato no Cliente", 110, true, {}},
                 {"CONDPAGAMENTO", "Cond.Pagamento", 150, true, {}},
                 {"NUMPARCELAS", "Parcelas", 60, true, QStringLiteral("0")},
                 {"INTERVALOPARCELA", "Intervalo", 60, true, QStringLiteral("0")},
                 {"DIAFIXO", "Dia Fixo", 60, true, QStringLiteral("0")},
                 {"DIAFATURAMENTO", "Dia Faturamento", 90, true, QStringLiteral("0")},
                 {"CONTACOBRANCA", "Conta para Cobrança", 150, true, {}},
                 {"CONSCARTEIRA", "Carteira", 60, true, {}},
                 {"BOOLIMPRIMEBOLETO", "Imprime boleto", 80, true, {}},
                 {"BOOLIMPRIMEGPS", "Imprime GPS", 80, true, {}},
                 {"FORMAFATURA", "Forma de Faturamento", 150, true, {}},
                 {"DHVERIFICACAO", "Verificado em", 115, true, {}},
                 {"PLANILHASCRIADAS", "Planilhas Criadas", 95, true, QStringLiteral("0")},
                 {"PLANILHASATIVAS", "Planilhas Ativas", 95, true, QStringLiteral("0")},
                 {"FATURAMENTOATIVO", "Faturamento Ativo", 120, true, QStringLiteral("#,##0.00")},
                 {"FORMAMESREF", "Referência do Serviço", 150, true, {}},
                 {"CONSALIBERAR", "Liberação mensal", 90, true, {}},
                 {"V_CIDADE", "Cidade", 120, true, {}},
                 {"V_UF", "Estado", 50, true, {}},
                 {"V_ENDERECO", "Endereço", 200, true, {}},
                 {"EXTRAPENDENTE", "Extra pendente", 85, true, QStringLiteral("0")},
                 {"RH_DIAFECHAPONTO", "Dia Fechamento Ponto", 110, true, QStringLiteral("0")},
                 {"PISORETENCAOFEDERAL", "Piso retenção federal", 115, true, QStringLiteral("#,##0.00")},
                 {"DHPLANILHA", "Última alteração de planilha", 150, true, {}},
                 {"USUARIOPLANILHA", "Planilha alterada por", 120, true, {}},
                 {"TIPOORIGEM", "Tipo da origem", 100, true, {}},
                 {"CODCONTRATO", "Código interno", 80, false, QStringLiteral("0")},
                 {"CODCCUSTO", "Código do centro de custo", 80, false, QStringLiteral("0")},
                 {"CODCLIENTE", "Código do cliente", 80, false, QStringLiteral("0")},
                 {"CODEMPRESA", "Código da empresa", 80, false, QStringLiteral("0")}};
    // The added columns went away with the old list, so their count must return to zero with it.
    FiColunasExtras = 0;
    // The field names in the last argument are repeated in AcrescentaColunas. Change both
    // together, or these columns would be treated differently once the indicators arrive.
    kvEmpresaControles::Colunas(Grade(), FaColunas,
                                {"CONSCARTEIRA", "BOOLIMPRIMEBOLETO", "BOOLIMPRIMEGPS", "CONSALIBERAR"});
}

// Searches the fixed and the added columns alike and ignores case, so v_uf finds V_UF.
bool TFCTCL_Contratos::TemColuna(const QString &psCampo) const
{
    for (const TkvColunaGrade &LColuna : FaColunas)
        if (LColuna.sCampo.compare(psCampo, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Adds to what is already there and hands the complete list to the grid again. Calls with 2 and
// then 3 columns leave the count at 5. Repeated fields are not filtered here; TemColuna can tell
// beforehand.
void TFCTCL_Contratos::AcrescentaColunas(const QList<TkvColunaGrade> &paColunas)
{
    FaColunas += paColunas;
    FiColunasExtras += int(paColunas.size());
    kvEmpresaControles::Colunas(Grade(), FaColunas,
                                {"CONSCARTEIRA", "BOOLIMPRIMEBOLETO", "BOOLIMPRIMEGPS", "CONSALIBERAR"});
}

// Closing is offered for every situation but closed, and activating for every situation but
// active, so a contract in some third situation has both enabled.
void TFCTCL_Contratos::AtualizaAcoesContrato()
{
    TdmCTCL_Contratos *LpModulo = Modulo();
    const bool LbLinha = LpModulo && LpModulo->TemLinha();
    // The 0 is only a filler for when there is no row: LbLinha is false then and decides the tests
    // below before the situation is compared.
    const int LiSituacao = LbLinha ? LpModulo->Situacao() : 0;
    acPlanilhas->setEnabled(LbLinha);
    acExtras->setEnabled(LbLinha);
    acEncerrar->setEnabled(LbLinha && LiSituacao != TdmCTCL_Contratos::CiEncerrado);
    acAtivar->setEnabled(LbLinha && LiSituacao != TdmCTCL_Contratos::CiAtivo);
}
