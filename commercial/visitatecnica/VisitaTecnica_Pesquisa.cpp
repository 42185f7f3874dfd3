/*
 * Runs the list of visit requests: it offers the situation actions, hands the reports the focused
 * request's code and keeps finished requests from being deleted. A triggered action goes to the
 * module's Executa; the module's dataset and the grid signal back, and AtualizaAcoesSituacao then
 * sets anew what is enabled. Both directions rely on AcoesSituacao and the module's Acoes having
 * the same order. The module is held by a QPointer and may be null, so it is tested before each
 * use.
 */
#include "VisitaTecnica_Pesquisa.h"

#include "VisitaTecnica.h"

#include "KOVADBGrid.h"
#include "kvFROracle.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

#include <QMenu>

// Takes name, title and hint from the module's table, and gives nullptr for an action the table
// lacks. Being static, it can be called from the initializer list without touching members that
// are not yet built.
QAction *TFPRSP_VisitaTecnica::Acao(QObject *poDono, TdmPRSP_VisitaTecnica::TAcaoSituacao peAcao)
{
    for (const auto &LAcao : TdmPRSP_VisitaTecnica::Acoes())
        if (LAcao.eAcao == peAcao)
            return NovaAcao(poDono, LAcao.sNome, QString::fromUtf8(LAcao.sTitulo), QString::fromUtf8(LAcao.sDica));
    return nullptr;
}

TFPRSP_VisitaTecnica::TFPRSP_VisitaTecnica(QObject *poDono)
    : T_FormPesquisa(poDono)
    , acCancelar(Acao(this, TdmPRSP_VisitaTecnica::TAcaoSituacao::Cancelar))
    , acRealizar(Acao(this, TdmPRSP_VisitaTecnica::TAcaoSituacao::Realizar))
    , acFinalizar(Acao(this, TdmPRSP_VisitaTecnica::TAcaoSituacao::Finalizar))
    , acReiniciar(Acao(this, TdmPRSP_VisitaTecnica::TAcaoSituacao::Reiniciar))
    // Its owner, else the module that filled its parameters last.
    , FpModulo(qobject_cast<TdmPRSP_VisitaTecnica *>(poDono) ? qobject_cast<TdmPRSP_VisitaTecnica *>(poDono)
                                                               : TdmPRSP_VisitaTecnica::Atual())
{
    setObjectName(QStringLiteral("FPRSP_VisitaTecnica"));
    setWindowTitle(QStringLiteral("Solicitação de Visita Técnica"));
    SetGravaLayout(false);
    SetEmpresaFiltroVisivel(false);
    SetFiltroVisivel(false);
    MenuAcoes()->addSeparator();
    const QList<QAction *> LaAcoes = AcoesSituacao();
    for (qsizetype i = 0; i < LaAcoes.size(); ++i) {
        // The same QAction goes into both menus, so enabling or disabling it once acts on the two.
        MenuAcoes()->addAction(LaAcoes[i]);
        MenuEspeciais()->addAction(LaAcoes[i]);
        // Index i joins the two lists: if their orders differed, a menu entry would run another
        // entry's action. The value is copied into the lambda because the loop variable is gone
        // when the user clicks.
        const TdmPRSP_VisitaTecnica::TAcaoSituacao LeAcao = TdmPRSP_VisitaTecnica::Acoes()[i].eAcao;
        connect(LaAcoes[i], &QAction::triggered, this, [this, LeAcao] {
            if (FpModulo)
                FpModulo->Executa(LeAcao);
        });
    }
    // The reports on requests take the focused one.
    cxbbRelatorios->OnGetValue = [this, LfBase = cxbbRelatorios->OnGetValue](const QString &psNome, const QVariant &pvValor) {
        if (psNome.compare(QLatin1String("PCODSOLICITACAO"), Qt::CaseInsensitive) == 0)
            return FpModulo ? FpModulo->CodigoFocado() : QVariant();
        // LfBase is the handler that was set before, copied by the capture before the assignment
        // replaces it. Every other parameter name goes on to it, or gets an empty value if there
        // was none.
        return LfBase ? LfBase(psNome, pvValor) : QVariant();
    };
    AjustaFerramentas();
    // Sets the first state by hand, as no signal has arrived yet; this also covers a screen
    // without a module, which returns below.
    AtualizaAcoesSituacao();
    connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, &TFPRSP_VisitaTecnica::AtualizaAcoesSituacao);
    if (!FpModulo)
        return;
    // Opening, a change of data and a move to another record can each change the focused
    // situation, so all three refresh the actions.
    connect(FpModulo->QPesquisa, &TkvOracleDataSet::Aberto, this, &TFPRSP_VisitaTecnica::AtualizaAcoesSituacao);
    connect(FpModulo->QPesquisa, &TkvOracleDataSet::DadosMudaram, this, &TFPRSP_VisitaTecnica::AtualizaAcoesSituacao);
    connect(FpModulo->QPesquisa, &TkvOracleDataSet::RegistroAtualMudou, this, &TFPRSP_VisitaTecnica::AtualizaAcoesSituacao);
}

void TFPRSP_VisitaTecnica::AtualizaAcoesSituacao()
{
    const QVariant LvSituacao = FpModulo ? FpModulo->SituacaoFocada() : QVariant();
    const QList<QAction *> LaAcoes = AcoesSituacao();
    for (qsizetype i = 0; i < LaAcoes.size(); ++i)
        LaAcoes[i]->setEnabled(TdmPRSP_VisitaTecnica::Habilitada(TdmPRSP_VisitaTecnica::Acoes()[i].eAcao, LvSituacao));
}

bool TFPRSP_VisitaTecnica::Finalizada(const QModelIndex &pRegistro) const
{
    TkvModeloGrade *LpModelo = Grade()->Modelo();
    if (!FpModulo || !LpModelo || !pRegistro.isValid())
        return false;
    // The situation is read from the row of the given index, not from the focused one.
    // LinhaDataSet translates the grid's index into the dataset's row; without the column the
    // request counts as not finished.
    const TkvCampo *LpSituacao = FpModulo->QPesquisa->FindField(QStringLiteral("CONSSITUACAO"));
    return LpSituacao && FpModulo->QPesquisa->ValorCelula(LpModelo->LinhaDataSet(pRegistro), LpSituacao->Index()).toInt()
                             == TdmPRSP_VisitaTecnica::sitFinalizada;
}

// A finished request is history: consulted, neither changed nor deleted (the server refuses too).
bool TFPRSP_VisitaTecnica::PermiteApagar(const QModelIndex &pRegistro)
{
    return T_FormPesquisa::PermiteApagar(pRegistro) && !Finalizada(pRegistro);
}
