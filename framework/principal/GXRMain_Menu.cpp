// Building the user's menu: the rows of vw_glb_menu become side-bar groups and items,
// ribbon tabs, groups and buttons, and actions.
#include "GXRMain.h"

#include "GXRFaixa.h"
#include "KOVAAguarde.h"
#include "KOVAControleAcesso.h"
#include "KOVAOracle.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "kvControleAplicacao.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The user's granted rows of the menu, in tree order. :pFiltroRestricao is composed here
// only (the restricted rows for users who are not the maker's administrators).
const char CSQLMenu[] = R"SQL(
SELECT c.CodMenu, c.CodMenuPai, c.consTipo, c.DESCRMENU, c.Comando, c.CodRelatorio,
       c.BOOLSEMPREPEQUENO, c.BOOLINICIAGRUPO, c.IDImagemInterna, c.v_Classificacao,
       CASE WHEN instr(c.v_Classificacao, '.', -1) > 0
            THEN substr(c.v_Classificacao, 1, instr(c.v_Classificacao, '.', -1) - 1) END AS ClassificacaoPai,
       CASE WHEN c.consTipo IN (58, 69, 77) THEN 0
            ELSE coalesce((SELECT max(u.boolIniciar) FROM vw_glb_usuariomenu u
                            WHERE u.CodMenu = c.CodMenu AND u.CodUsuario = pkgkova.kvgetuser()), 0)
       END AS boolIniciar,
       c.boolPodeRepetir
  FROM vw_glb_menu c
 WHERE c.consAtivo = 1
   AND c.consTipo NOT IN (57, 59)
   AND EXISTS (SELECT 1 FROM vw_glb_menuusuarioatual w
                WHERE w.CodMenu = c.CodMenu
                  AND w.CodUsuario IN (SELECT z.CodUsuario FROM vw_glb_usuarioatual z))
:pFiltroRestricao
 ORDER BY c.v_Classificacao
)SQL";

// A column that is absent from the result or null in the row gives piPadrao. With a default of -1,
// a null IDIMAGEMINTERNA therefore means no picture, while the flags compared with 1 come out
// false.
int Inteiro(const TkvOracleQuery &poQuery, const char *psCampo, int piPadrao = 0)
{
    const int LiColuna = poQuery.FieldIndex(QLatin1String(psCampo));
    return LiColuna < 0 || poQuery.FieldIsNull(LiColuna) ? piPadrao : poQuery.Field(LiColuna).toInt();
}

}  // namespace

// Rebuilds the menu from nothing: the old entries and their screen objects go first, then
// CarregaMenu runs under the wait notice. The theme and the ribbon's visibility come last because
// they depend on FsMenuPadrao, which CarregaMenu fills.
void TFGXRMain::MontaMenu()
{
    // The bars are rebuilt without painting; painting resumes however the build ends.
    struct TSemPintura {
        TFGXRMain *pJanela;
        ~TSemPintura()
        {
            // Reset when an exception leaves the function too, so that a later build does not
            // report progress through a leftover pointer.
            pJanela->FoProgressoAguarde = nullptr;
            pJanela->setUpdatesEnabled(true);
        }
    } LSemPintura{this};
    setUpdatesEnabled(false);
    // The entries hold plain pointers to the tree items and actions, so they are dropped before
    // the objects they point at.
    FoListaMenu.clear();
    FpnLateral->setHidden(true);
    FnbMenuPrincipal->clear();
    FribbonGXR->MostraAbas(false);
    FribbonGXR->Limpa();
    // findChildren returns a separate list, so the actions can be deleted while it is walked.
    // Deleting an action also removes it from the widgets that show it.
    qDeleteAll(FacoesPrincipal->findChildren<QAction *>(Qt::FindDirectChildrenOnly));
    QCoreApplication::processEvents();

    TFkvAguarde::Aguarde(QStringLiteral("Montando ambiente do GXR! Aguarde..."), [this](QObject *) { CarregaMenu(); },
                         kvamGXR, true, FoProgressoAguarde);
    AplicaTema(TGXRPreferenciasMenu::Le(FsMenuPadrao).sTema);
    MostraRibbon(FsMenuPadrao.contains(QStringLiteral("ribbon")));
    // Done here as well as in the guard, because the guard acts only after MenuMontado, which
    // would otherwise run with painting still off.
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
    // Falls back to the default when the control object is missing or the stored value is null or
    // empty, so an empty AlertaTempo gives 10.
    auto Detalhe = [](const char *psCampo, const QVariant &pvPadrao) {
        const QVariant LvValor = kvControleAplicacao ? kvControleAplicacao->DetalheUsuario(QLatin1String(psCampo), pvPadrao)
                                                     : pvPadrao;
        return LvValor.isNull() || LvValor.toString().isEmpty() ? pvPadrao : LvValor;
    };
    FsMenuPadrao = Detalhe("MenuAcessoRapido", TGXRPreferenciasMenu::CPadrao).toString();
    // Applies the same rule as TGXRPreferenciasMenu::Le. MontaMenu searches this text directly for
    // "ribbon", so the member itself has to hold the default.
    if (!FsMenuPadrao.contains(QStringLiteral("tipomenu")))
        FsMenuPadrao = TGXRPreferenciasMenu::CPadrao;
    // Minutes to milliseconds, with a floor of one minute: 10 gives 600000, while 0 or a text that
    // is not a number gives 60000.
    FtmPendencias->setInterval(std::max(1, Detalhe("AlertaTempo", 10).toInt()) * 60000);
    const bool LbAlertas = Detalhe("boolAlertaPendencia", 1).toInt() == 1;
    FbCorretor = Detalhe("boolCorretorOrtografico", 1).toInt() == 1;
    FbAutoCorrecao = Detalhe("boolAutoCorrecao", 0).toInt() == 1;

    // Needs FsMenuPadrao settled, since the quick-access codes are read from it.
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
    // Started only now that the menu is built. The stop matters on a rebuild, when the timer may
    // still be running from the earlier load.
    if (LbAlertas)
        FtmPendencias->start();
    else
        FtmPendencias->stop();
    FbGravarPadroes = true;
}

// Turns the rows into entries in a single pass. This works because the ordering by classification
// puts a parent before its children ("1.2" before "1.2.3"), so the parent's screen objects exist
// when a child asks for them.
void TFGXRMain::ConstroiEntradas()
{
    TkvOracleQuery QMenu;
    QMenu.SetSession(dmPrincipal->SessaoORCL);
    QMenu.SetSQL(QString::fromLatin1(CSQLMenu));
    // A whole condition cannot be a bind value, so the text is put into the SQL itself; for
    // administrators it is empty and the condition disappears.
    QMenu.DeclareVariable(QStringLiteral("pFiltroRestricao"), TkvTipoVariavel::Substituicao);
    QMenu.SetVariable(QStringLiteral("pFiltroRestricao"),
                      IkvAplicacao::DadosLogonAtuais().AdminKOVA ? QString()
                                                                 : QStringLiteral("    and nvl(c.boolAcessoRestrito,0)=0"));
    QMenu.Execute();
    if (FoProgressoAguarde)
        FoProgressoAguarde->progressoDefineMaximo(QMenu.RowCount());

    const TGXRTelasMenu LTelas{FnbMenuPrincipal, FribbonGXR, FacoesPrincipal};
    const TGXRPreferenciasMenu LPreferencias = TGXRPreferenciasMenu::Le(FsMenuPadrao);
    QList<QPair<QAction *, QString>> LaOpcoes;
    int LiGrupos = 0;
    for (; !QMenu.Eof(); QMenu.Next()) {
        auto LpMenu = std::make_unique<TGXRMenu>();
        LpMenu->FiCodMenu = Inteiro(QMenu, "CODMENU");
        LpMenu->FiIcone = Inteiro(QMenu, "IDIMAGEMINTERNA", -1);
        LpMenu->FiTipo = Inteiro(QMenu, "CONSTIPO");
        // Number of groups met so far: the first group gets 0, the rows below it get 1, and so
        // does the second group.
        LpMenu->FiPosicao = LiGrupos;
        LpMenu->FbPodeRepetir = Inteiro(QMenu, "BOOLPODEREPETIR") == 1;
        LpMenu->FsTitulo = QMenu.FieldAsString(QStringLiteral("DESCRMENU"))
                           + (LpMenu->FbPodeRepetir ? QStringLiteral("*") : QString());
        LpMenu->FsClassificacao = QMenu.FieldAsString(QStringLiteral("V_CLASSIFICACAO"));
        LpMenu->FiCodRelatorio = Inteiro(QMenu, "CODRELATORIO");
        LpMenu->FsComando = QMenu.FieldAsString(QStringLiteral("COMANDO"));
        LpMenu->FbSemprePequeno = Inteiro(QMenu, "BOOLSEMPREPEQUENO") == 1;
        LpMenu->FbIniciaGrupo = Inteiro(QMenu, "BOOLINICIAGRUPO") == 1;
        LpMenu->FbIniciar = Inteiro(QMenu, "BOOLINICIAR") == 1;
        // The position the entry will take in FoListaMenu. It must be set before the Define calls,
        // which copy it into the tree item and the action. A skipped row uses up no index: with 7
        // entries kept, a dropped row and the one after it both get 7.
        LpMenu->FiIndice = int(FoListaMenu.size());

        const QString LsPai = QMenu.FieldAsString(QStringLiteral("CLASSIFICACAOPAI"));
        TGXRMenu *LpPai = nullptr;
        // Searched from the end, where the parent of a row in tree order tends to be. An empty
        // parent classification skips the search and leaves the row at the top level.
        for (auto LpAnterior = FoListaMenu.rbegin(); LpAnterior != FoListaMenu.rend() && !LsPai.isEmpty(); ++LpAnterior)
            if ((*LpAnterior)->FsClassificacao == LsPai) {
                LpPai = LpAnterior->get();
                break;
            }
        // Counted before the skip below, because the maximum was set to the number of rows read,
        // dropped ones included.
        if (FoProgressoAguarde)
            FoProgressoAguarde->progressoPasso();
        // The parent was not granted: the row and its subtree stay out.
        if (!LsPai.isEmpty() && !LpPai)
            continue;
        LpMenu->FiIndicePai = LpPai ? LpPai->FiIndice : -1;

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
                // The button opens the same QMenu that the ribbon uses, not a copy. CodMenu goes
                // on the action that the bar returns, as the bar lists actions, not buttons.
                auto *LpBotao = new QToolButton(FribbonGXR->menuPrincipalPessoal);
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
            // Takes the types without a case of their own. A row with neither a command nor the
            // stored-report type is built disabled.
            LpMenu->DefineItem(LTelas, LpPai, !LpMenu->FsComando.isEmpty() || LpMenu->FiTipo == gxrMenuRelatorio);
            // The action pointer is captured by value because LpMenu is moved into the list
            // further down.
            connect(LpMenu->FoAcao, &QAction::triggered, this, [this, LpAcao = LpMenu->FoAcao] { ExecutaMenu(LpAcao); });
            if (LbRapido)
                FribbonGXR->menuPrincipalPessoal->addAction(LpMenu->FoAcao);
            LaOpcoes << qMakePair(LpMenu->FoAcao, QString());
            break;
        }
        // Taken before the move empties LpMenu; the entry stays at the same address while the list
        // grows.
        TGXRMenu *LpEntrada = LpMenu.get();
        FoListaMenu.push_back(std::move(LpMenu));
        // Only DefineItem sets FoAcao, so the last option is the one added for this row.
        if (LpEntrada->FoAcao)
            LaOpcoes.last().second = CaminhoMenu(*LpEntrada);
        // Triggered after the entry is in the list, so the index kept in the action already leads
        // to it.
        if (LpEntrada->FbIniciar && LpEntrada->FoAcao && LpEntrada->FoAcao->isEnabled())
            LpEntrada->FoAcao->trigger();
    }
    FribbonGXR->DefineOpcoes(LaOpcoes);
}

// Joins the titles of the ancestors, outermost first, and leaves out the entry's own: an item in
// folder B of group A gives "A › B", a top-level one an empty text. The walk ends because a
// parent's index is lower than its child's, down to -1.
QString TFGXRMain::CaminhoMenu(const TGXRMenu &poMenu) const
{
    QStringList LslNomes;
    for (int LiPai = poMenu.FiIndicePai; LiPai >= 0 && LiPai < int(FoListaMenu.size()); LiPai = FoListaMenu[LiPai]->FiIndicePai)
        LslNomes.prepend(FoListaMenu[LiPai]->FsTitulo);
    return LslNomes.join(QStringLiteral(" › "));
}
