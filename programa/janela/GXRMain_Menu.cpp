// Building the user's menu: the rows of vw_glb_menu become side-bar groups and items,
// ribbon tabs, groups and buttons, and actions.
#include "GXRMain.h"

#include "GXRFaixa.h"
#include "KOVAAguarde.h"
#include "KOVAControleAcesso.h"
#include "dmPrincipal.h"
#include "kvControleAplicacao.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

// Empties the old menu, has CarregaMenu build the new one inside the wait window, then applies
// theme and ribbon mode and ends with MenuMontado. The order matters: CarregaMenu fills
// FsMenuPadrao, from which the preferences are read afterwards.
void TFGXRMain::MontaMenu()
{
    // The bars are rebuilt without painting; painting resumes however the build ends.
    struct TSemPintura {
        TFGXRMain *pJanela;
        ~TSemPintura()
        {
            // Cleared on an exception too: ConstroiEntradas reports progress whenever this pointer
            // is set, so it must not keep pointing at the wait of a finished build.
            pJanela->FoProgressoAguarde = nullptr;
            pJanela->setUpdatesEnabled(true);
        }
    } LSemPintura{this};
    setUpdatesEnabled(false);
    // The entries go first, because they hold bare pointers to the side-bar items and actions
    // deleted below.
    FoListaMenu.clear();
    FpnLateral->setHidden(true);
    FnbMenuPrincipal->clear();
    FribbonGXR->MostraAbas(false);
    FribbonGXR->Limpa();
    // DefineItem makes its actions children of FacoesPrincipal, so this removes those of the
    // previous build. The search stops at direct children: a nested action would be destroyed with
    // its parent and then deleted a second time.
    qDeleteAll(FacoesPrincipal->findChildren<QAction *>(Qt::FindDirectChildrenOnly));
    QCoreApplication::processEvents();

    TFkvAguarde::Aguarde(QStringLiteral("Montando ambiente do GXR! Aguarde..."), [this](QObject *) { CarregaMenu(); },
                         kvamGXR, true, FoProgressoAguarde);
    const TGXRPreferenciasMenu LPreferencias = TGXRPreferenciasMenu::Le(FsMenuPadrao);
    AplicaTema(LPreferencias.sTema);
    MostraRibbon(LPreferencias.bRibbon);
    // The guard would do this only at the end of the scope, after MenuMontado; here painting is
    // already on when MenuMontado runs.
    setUpdatesEnabled(true);
    MenuMontado();
}

void TFGXRMain::CarregaMenu()
{
    FbGravarPadroes = false;
    dmPrincipal->monitorInicia(QStringLiteral("Carregar Logo"));
    CarregaLogotipo();
    dmPrincipal->monitorTermina();

    dmPrincipal->monitorInicia(QStringLiteral("Carregar Menu Principal"));
    // Gives the default when there is no application control, when the stored value is null and
    // when it is empty. An empty AlertaTempo thus becomes 10 and not the 0 that toInt would make
    // of it.
    auto Detalhe = [](const char *psCampo, const QVariant &pvPadrao) {
        const QVariant LvValor = kvControleAplicacao ? kvControleAplicacao->DetalheUsuario(QLatin1String(psCampo), pvPadrao)
                                                     : pvPadrao;
        return LvValor.isNull() || LvValor.toString().isEmpty() ? pvPadrao : LvValor;
    };
    // Read through TGXRPreferenciasMenu::Le, which takes a text without "tipomenu" as the default.
    FsMenuPadrao = Detalhe("MenuAcessoRapido", TGXRPreferenciasMenu::CPadrao).toString();
    // Minutes to milliseconds: 10 gives 600000. Zero, a negative number or a text that is no
    // number is raised to one minute, so the timer cannot fire without pause.
    FtmPendencias->setInterval(std::max(1, Detalhe("AlertaTempo", 10).toInt()) * 60000);
    FbAlertas = Detalhe("boolAlertaPendencia", 1).toInt() == 1;
    FbCorretor = Detalhe("boolCorretorOrtografico", 1).toInt() == 1;
    FbAutoCorrecao = Detalhe("boolAutoCorrecao", 0).toInt() == 1;

    // Needs FsMenuPadrao from above, since the quick-access codes are read from it.
    ConstroiEntradas();
    dmPrincipal->monitorTermina();

    if (FbCorretor)
        dmPrincipal->AtivaVerificacaoOrtogratica();
    if (!dmPrincipal->kvControleAcesso->Active())
        dmPrincipal->kvControleAcesso->SetActive(true);
    if (FnbMenuPrincipal->topLevelItemCount() > 0)
        FnbMenuPrincipal->setCurrentItem(FnbMenuPrincipal->topLevelItem(0));
    FtmAtualiza->setInterval(3600000);
    MostraPortal();
    tmAtualizaTimer();
    // The menu can be built again in the same session, so a timer left running by the previous
    // build has to be stopped when alerts are now off.
    if (FbAlertas)
        FtmPendencias->start();
    else
        FtmPendencias->stop();
    FbGravarPadroes = true;
}

// Works in a single pass: LinhasMenu gives a parent before its children, so the parent's entry and
// screen objects exist when a child asks for them.
void TFGXRMain::ConstroiEntradas()
{
    const QList<TGXRLinhaMenu> LaLinhas = LinhasMenu(dmPrincipal->SessaoORCL);
    if (FoProgressoAguarde)
        FoProgressoAguarde->progressoDefineMaximo(LaLinhas.size());

    const TGXRTelasMenu LTelas{FnbMenuPrincipal, FribbonGXR, FacoesPrincipal};
    const TGXRPreferenciasMenu LPreferencias = TGXRPreferenciasMenu::Le(FsMenuPadrao);
    QList<QPair<QAction *, QString>> LaOpcoes;
    int LiGrupos = 0;
    for (const TGXRLinhaMenu &LLinha : LaLinhas) {
        auto LpMenu = std::make_unique<TGXRMenu>();
        LpMenu->FiCodMenu = LLinha.iCodMenu;
        LpMenu->FiIcone = LLinha.iImagem;
        LpMenu->FiTipo = LLinha.iTipo;
        // Counts the groups begun before this row: for group, item, group, item the positions are
        // 0, 1, 1, 2.
        LpMenu->FiPosicao = LiGrupos;
        LpMenu->FbPodeRepetir = LLinha.bPodeRepetir;
        LpMenu->FsTitulo = LLinha.sDescricao + (LpMenu->FbPodeRepetir ? QStringLiteral("*") : QString());
        LpMenu->FsClassificacao = LLinha.sClassificacao;
        LpMenu->FiCodRelatorio = LLinha.iCodRelatorio;
        LpMenu->FsComando = LLinha.sComando;
        LpMenu->FbSemprePequeno = LLinha.bSemprePequeno;
        LpMenu->FbIniciaGrupo = LLinha.bIniciaGrupo;
        LpMenu->FbIniciar = LLinha.bIniciar;
        // One entry a row: the rows' indices are the entries'.
        LpMenu->FiIndice = int(FoListaMenu.size());
        LpMenu->FiIndicePai = LLinha.iIndicePai;
        // The index fits because one entry is added for each row. The pointer stays good while the
        // list grows, as the list holds pointers to the entries and not the entries themselves.
        TGXRMenu *LpPai = LLinha.iIndicePai >= 0 ? FoListaMenu[LLinha.iIndicePai].get() : nullptr;
        if (FoProgressoAguarde)
            FoProgressoAguarde->progressoPasso();

        const bool LbRapido = LPreferencias.Rapido(LpMenu->FiCodMenu);
        switch (LpMenu->FiTipo) {
        case gxrMenuGrupo:
            LpMenu->DefineGrupo(LTelas);
            ++LiGrupos;
            break;
        case gxrMenuSubMenu:
        case gxrMenuSubMenuRelatorio:
            LpMenu->DefineSubMenu(LTelas, LpPai);
            if (LbRapido) {
                auto *LpBotao = new QToolButton(FribbonGXR->menuPrincipalPessoal);
                // setMenu does not take ownership; the sub-menu's parent is set in DefineSubMenu.
                LpBotao->setMenu(LpMenu->FoSubMenu);
                LpBotao->setIcon(LpMenu->FoSubMenu->icon());
                LpBotao->setToolTip(LpMenu->FsTitulo);
                LpBotao->setPopupMode(QToolButton::InstantPopup);
                QAction *LpAcao = FribbonGXR->menuPrincipalPessoal->addWidget(LpBotao);
                LpAcao->setProperty("CodMenu", LpMenu->FiCodMenu);
            }
            break;
        case gxrMenuPasta:
            LpMenu->DefinePasta(LTelas, LpPai);
            break;
        default:
            // A stored report can run without a command text. Another item with an empty command
            // is still shown, but disabled.
            LpMenu->DefineItem(LTelas, LpPai, !LpMenu->FsComando.isEmpty() || LpMenu->FiTipo == gxrMenuRelatorio);
            connect(LpMenu->FoAcao, &QAction::triggered, this, [this, LpAcao = LpMenu->FoAcao] { ExecutaMenu(LpAcao); });
            if (LbRapido)
                FribbonGXR->menuPrincipalPessoal->addAction(LpMenu->FoAcao);
            LaOpcoes << qMakePair(LpMenu->FoAcao, QString());
            break;
        }
        TGXRMenu *LpEntrada = LpMenu.get();
        FoListaMenu.push_back(std::move(LpMenu));
        // Only the default branch above sets FoAcao, and it has just appended a pair, so the last
        // pair belongs to this entry.
        if (LpEntrada->FoAcao)
            LaOpcoes.last().second = CaminhoMenu(*LpEntrada);
        // Triggered only once the entry is in FoListaMenu, because the action's data is an index
        // into that list. Later rows are not built yet at this moment.
        if (LpEntrada->FbIniciar && LpEntrada->FoAcao && LpEntrada->FoAcao->isEnabled())
            LpEntrada->FoAcao->trigger();
    }
    FribbonGXR->DefineOpcoes(LaOpcoes);
}

// Climbs the parent indices and prepends each title, so the outermost ancestor comes first and the
// entry's own title is left out. An item in folder B of group A gives "A › B"; a top row gives an
// empty text. The climb ends because a parent's index is lower than its child's.
QString TFGXRMain::CaminhoMenu(const TGXRMenu &poMenu) const
{
    QStringList LslNomes;
    for (int LiPai = poMenu.FiIndicePai; LiPai >= 0 && LiPai < int(FoListaMenu.size()); LiPai = FoListaMenu[LiPai]->FiIndicePai)
        LslNomes.prepend(FoListaMenu[LiPai]->FsTitulo);
    return LslNomes.join(QStringLiteral(" › "));
}
