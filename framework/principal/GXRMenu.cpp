/*
 * Creates the screen objects of one menu row and converts the user's menu preferences from and to
 * text. The Define methods store the objects they make, and the calls for child rows read them
 * through poMenuPai, so a parent has to be built first. A child goes into the parent's drop-down
 * if there is one, else into its ribbon group, and gets a side-bar entry in either case.
 */
#include "GXRMenu.h"

#include "GXRFaixa.h"
#include "KOVAGlobal.h"
#include "TkvListaImagens.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A negative index, or no global module to take pictures from, gives an empty icon.
QIcon IconeGrande(int piIcone)
{
    return dmKOVAGlobal && piIcone >= 0 ? dmKOVAGlobal->iconesGrandes()->Icone(piIcone) : QIcon();
}

// The small picture of the index, or the large one drawn small.
QIcon IconePequeno(int piIcone)
{
    if (!dmKOVAGlobal || piIcone < 0)
        return {};
    const QIcon LIcone = dmKOVAGlobal->iconesPequenos()->Icone(piIcone);
    return LIcone.isNull() ? IconeGrande(piIcone) : LIcone;
}

// Without a parent the item goes to the top level of the bar. The user data holds FiIndice, which
// ties the item back to its entry.
QTreeWidgetItem *NovoItemLateral(TGXRMenu &poMenu, QTreeWidgetItem *poPai, QTreeWidget *poBarra)
{
    auto *LpItem = poPai ? new QTreeWidgetItem(poPai) : new QTreeWidgetItem(poBarra);
    LpItem->setText(0, poMenu.FsTitulo);
    LpItem->setToolTip(0, poMenu.FsTitulo);
    LpItem->setIcon(0, IconePequeno(poMenu.FiIcone));
    LpItem->setData(0, Qt::UserRole, poMenu.FiIndice);
    LpItem->setSizeHint(0, QSize(0, 24));
    return LpItem;
}

}  // namespace

void TGXRMenu::DefineGrupo(const TGXRTelasMenu &poTelas)
{
    FoGrupo = NovoItemLateral(*this, nullptr, poTelas.nbMenuPrincipal);
    QFont LFonte = FoGrupo->font(0);
    LFonte.setBold(true);
    FoGrupo->setFont(0, LFonte);
    // Enabled but not selectable: a heading can be opened and closed without becoming the
    // selection.
    FoGrupo->setFlags(Qt::ItemIsEnabled);
    FoGrupo->setExpanded(true);
    FoGrupo->setSizeHint(0, QSize(0, 30));
    poTelas.ribbonGXR->NovaAba(FsTitulo);
}

void TGXRMenu::DefinePasta(const TGXRTelasMenu &poTelas, TGXRMenu *poMenuPai)
{
    FoGrupo = NovoItemLateral(*this, poMenuPai ? poMenuPai->FoGrupo : nullptr, poTelas.nbMenuPrincipal);
    FoGrupo->setFlags(Qt::ItemIsEnabled);
    FoGrupo->setExpanded(false);
    // The ribbon is given no parent here; poMenuPai places only the side-bar entry.
    FoBar = poTelas.ribbonGXR->NovoGrupo(FsTitulo);
}

void TGXRMenu::DefineSubMenu(const TGXRTelasMenu &poTelas, TGXRMenu *poMenuPai)
{
    FoGrupo = NovoItemLateral(*this, poMenuPai ? poMenuPai->FoGrupo : nullptr, poTelas.nbMenuPrincipal);
    FoGrupo->setFlags(Qt::ItemIsEnabled);
    FoGrupo->setExpanded(false);
    FoSubMenu = new QMenu(FsTitulo);
    FoSubMenu->setIcon(IconePequeno(FiIcone));
    FoSubMenu->setToolTipsVisible(true);
    FoSubMenu->setProperty("CodMenu", FiCodMenu);
    if (!poMenuPai)
        return;
    if (poMenuPai->FoSubMenu) {
        poMenuPai->FoSubMenu->addMenu(FoSubMenu);
        // addMenu does not take ownership, so the parent is set to have the menu freed with the
        // outer one. Passing the flags keeps it a popup; setParent without them would turn it into
        // an embedded child widget.
        FoSubMenu->setParent(poMenuPai->FoSubMenu, FoSubMenu->windowFlags());
    } else if (poMenuPai->FoBar) {
        QToolButton *LpBotao = poMenuPai->FoBar->AdicionaSubMenu(FsTitulo, IconeGrande(FiIcone), FoSubMenu, FbIniciaGrupo);
        FoSubMenu->setParent(LpBotao, FoSubMenu->windowFlags());
    }
}

void TGXRMenu::DefineItem(const TGXRTelasMenu &poTelas, TGXRMenu *poMenuPai, bool pbComAcao)
{
    FoAcao = new QAction(IconePequeno(FiIcone), FsTitulo, poTelas.acoesPrincipal);
    FoAcao->setToolTip(FsTitulo);
    FoAcao->setData(FiIndice);
    FoAcao->setEnabled(pbComAcao);
    FoAcao->setProperty("CodMenu", FiCodMenu);
    // The large picture for the ribbon's large buttons.
    const QIcon LGrande = IconeGrande(FiIcone);
    // The large sizes are added to the small icon, so one action serves both small and large
    // buttons.
    if (!LGrande.isNull()) {
        QIcon LIcone = FoAcao->icon();
        for (const QSize &LTamanho : LGrande.availableSizes())
            LIcone.addPixmap(LGrande.pixmap(LTamanho));
        FoAcao->setIcon(LIcone);
    }
    FoItem = NovoItemLateral(*this, poMenuPai ? poMenuPai->FoGrupo : nullptr, poTelas.nbMenuPrincipal);
    if (!poMenuPai)
        return;
    // Directly under a group the parent has neither a drop-down nor a ribbon group, so no ribbon
    // button is made.
    if (poMenuPai->FoSubMenu) {
        // The separator is left out of an empty menu, which would otherwise open with a line.
        if (FbIniciaGrupo && !poMenuPai->FoSubMenu->isEmpty())
            poMenuPai->FoSubMenu->addSeparator();
        poMenuPai->FoSubMenu->addAction(FoAcao);
    } else if (poMenuPai->FoBar) {
        poMenuPai->FoBar->AdicionaBotao(FoAcao, FbSemprePequeno, FbIniciaGrupo);
    }
}

TGXRPreferenciasMenu TGXRPreferenciasMenu::Le(const QString &psTexto)
{
    const QString LsTexto = psTexto.contains(QStringLiteral("tipomenu")) ? psTexto : CPadrao;
    TGXRPreferenciasMenu LPreferencias;
    LPreferencias.bRibbon = LsTexto.contains(QStringLiteral("ribbon"));
    const qsizetype LiTema = LsTexto.indexOf(QStringLiteral("tema:"));
    if (LiTema >= 0) {
        // 5 is the length of "tema:". In the default text the mark is at 16, so the name runs from
        // 21 to the semicolon at 31; without a semicolon it takes the rest.
        const qsizetype LiInicio = LiTema + 5;
        const qsizetype LiFim = LsTexto.indexOf(QLatin1Char(';'), LiInicio);
        LPreferencias.sTema = LsTexto.mid(LiInicio, LiFim < 0 ? -1 : LiFim - LiInicio);
    }
    // Each code needs its own pair of marks: "#12##-3#" gives 12 and -3, but "#12#13#" gives just
    // 12, because the match uses up the second mark.
    static const QRegularExpression CRapido(QStringLiteral("#(-?\\d+)#"));
    for (auto LAchado = CRapido.globalMatch(LsTexto); LAchado.hasNext();)
        LPreferencias.aRapidos << LAchado.next().captured(1).toInt();
    return LPreferencias;
}

// Writes the form that Le reads back: the side bar, theme X and codes 5 and 7 give
// "tipomenu:lateral;tema:X;#5##7#".
QString TGXRPreferenciasMenu::Texto() const
{
    QString LsTexto = QStringLiteral("tipomenu:") + (bRibbon ? QStringLiteral("ribbon") : QStringLiteral("lateral"))
                      + QStringLiteral(";tema:") + sTema + QLatin1Char(';');
    for (int LiCodigo : aRapidos)
        LsTexto += QLatin1Char('#') + QString::number(LiCodigo) + QLatin1Char('#');
    return LsTexto;
}
