/*
 * Enables, disables, shows or hides the objects of a form according to what the logged-on user may
 * do. Components enter a shared list when built and leave it when destroyed; a change to the
 * options, or to the access control through the hook the constructor installs, walks that list and
 * makes the components decide again. Status takes the decision from administrator level, then menu
 * code, then the form's handler, and MudaStatus writes it to the guarded object.
 */
#include "KOVAControleAcessoTela.h"

#include "KOVAControleAcesso.h"
#include "kvAplicacao.h"

#include <QList>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <stdexcept>

namespace {
// The list is built on the first call, so a component created early in start-up still finds it
// ready.
QList<TkvControleAcessoTela *> &Todos()
{
    static QList<TkvControleAcessoTela *> LTodos;
    return LTodos;
}

// The tab widget whose page poPagina is, with its index; nullptr when it is no tab page.
QTabWidget *AbaDaPagina(QWidget *poPagina, int &piIndice)
{
    // Qt keeps the pages of a QTabWidget in an inner QStackedWidget, so the tab widget is the
    // page's grandparent.
    auto *LPilha = qobject_cast<QStackedWidget *>(poPagina->parentWidget());
    auto *LAbas = LPilha ? qobject_cast<QTabWidget *>(LPilha->parentWidget()) : nullptr;
    piIndice = LAbas ? LAbas->indexOf(poPagina) : -1;
    return piIndice >= 0 ? LAbas : nullptr;
}
}  // namespace

void TkvControleAcessoTelaOptions::SetIDMenu(int piIDMenu)
{
    FiIDMenu = piIDMenu;
    TkvControleAcessoTela::MudaStatusTodos();
}

void TkvControleAcessoTelaOptions::SetOperations(const TkvControleAcessoOperacoes &poOperacoes)
{
    FoOperations = poOperacoes;
    TkvControleAcessoTela::MudaStatusTodos();
}

void TkvControleAcessoTelaOptions::SetNiveis(const TkvControleAcessoNiveis &poNiveis)
{
    FoNiveis = poNiveis;
    TkvControleAcessoTela::MudaStatusTodos();
}

void TkvControleAcessoTelaOptions::Assign(const TkvControleAcessoTelaOptions &poOrigem)
{
    FiIDMenu = poOrigem.FiIDMenu;
    FoOperations = poOrigem.FoOperations;
    TkvControleAcessoTela::MudaStatusTodos();
}

TkvControleAcessoTela::TkvControleAcessoTela(QObject *AOwner)
    : QObject(AOwner)
    , FAccessControl(this)
{
    Todos().append(this);
    // Activating the access control re-applies every component of every open form.
    TkvControleAcesso::DefineReaplicacao(&TkvControleAcessoTela::MudaStatusTodos);
}

TkvControleAcessoTela::~TkvControleAcessoTela() { Todos().removeOne(this); }

void TkvControleAcessoTela::MudaStatusTodos()
{
    // A copy is walked, so a component built by a handler during the sweep joins the shared list
    // without upsetting this loop.
    const QList<TkvControleAcessoTela *> LTodos = Todos();
    for (TkvControleAcessoTela *LTela : LTodos)
        LTela->MudaStatus();
}

void TkvControleAcessoTela::SetComponent(QObject *poComponente)
{
    if (poComponente == this)
        throw std::runtime_error("Você não pode atribir TkvControleAcessoTela a ele mesmo, aponte para um "
                                 "componete de tela ou ação!");
    if (qobject_cast<TkvControleAcessoTela *>(poComponente))
        throw std::runtime_error("Você não pode atribir TkvControleAcessoTela a outro TkvControleAcessoTela, "
                                 "aponte para um componete de tela ou ação!");
    FComponent = poComponente;    // QPointer: empty once the object is destroyed
    MudaStatus();
}

void TkvControleAcessoTela::SetAccessControl(const TkvControleAcessoTelaOptions &poOpcoes)
{
    FAccessControl.Assign(poOpcoes);
}

bool TkvControleAcessoTela::Status()
{
    TkvControleAcesso *LControle = TkvControleAcesso::Instancia();
    if (!LControle)
        return false;
    const TDadosLogon LLogon = IkvAplicacao::DadosLogonAtuais();
    bool LbLiberado = false;
    if (FAccessControl.Niveis().Contem(hoKOVA))
        LbLiberado = LLogon.AdminKOVA;
    else if (FAccessControl.Niveis().Contem(hoTI))
        LbLiberado = LLogon.AdminSistema;
    // A level can add access but not take it away: without it the menu code still decides.
    if (!LbLiberado)
        LbLiberado = LControle->IsGranted(FAccessControl.IDMenu());
    // Passed by reference, so whatever the handler leaves in LbLiberado is what the caller gets.
    if (FOnOperation)
        FOnOperation(this, FComponent.data(), LbLiberado, FAccessControl.Operations());
    return LbLiberado;
}

void TkvControleAcessoTela::MudaStatus()
{
    if (!TkvControleAcesso::Instancia() || !FComponent)
        return;
    const bool LbLiberado = Status();
    const TkvControleAcessoOperacoes &LOperacoes = FAccessControl.Operations();
    // An operation outside the set yields true, not the old value: with Operations {hoEnabled} and
    // access denied, enabled becomes false and visible is set to true.
    const bool LbHabilitado = LOperacoes.Contem(hoEnabled) ? LbLiberado : true;
    const bool LbVisivel = LOperacoes.Contem(hoVisible) ? LbLiberado : true;
    QObject *LComponente = FComponent.data();
    // setProperty with an undeclared name would add a dynamic property instead of switching
    // anything, hence the check.
    if (LComponente->metaObject()->indexOfProperty("enabled") >= 0)
        LComponente->setProperty("enabled", LbHabilitado);
    auto *LWidget = qobject_cast<QWidget *>(LComponente);
    int LiAba = -1;
    if (QTabWidget *LAbas = LWidget ? AbaDaPagina(LWidget, LiAba) : nullptr) {
        // A page's own visibility belongs to its tab widget: switch the tab instead.
        LAbas->setTabVisible(LiAba, LbVisivel);
        return;
    }
    if (LComponente->metaObject()->indexOfProperty("visible") >= 0)
        LComponente->setProperty("visible", LbVisivel);
}
