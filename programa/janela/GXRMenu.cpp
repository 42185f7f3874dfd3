/*
 * Reads the user's menu rows from the database and turns each into its screen objects. LinhasMenu
 * runs the query and links each row to its parent by index; the caller copies a row into a
 * TGXRMenu and calls the Define method of its type. Those methods hang the new objects on what the
 * parent already holds: a side-bar item, a ribbon group or a drop-down. Parents must therefore be
 * defined before their children. The menu preferences are also converted here between their stored
 * text and their fields.
 */
#include "GXRMenu.h"

#include "GXRFaixa.h"
#include "KOVAGlobal.h"
#include "KOVAOracle.h"
#include "TkvListaImagens.h"
#include "kvAplicacao.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The user's granted rows of the menu, in tree order. :pFiltroRestricao is composed here
// only (the restricted rows for users who are not the maker's administrators).
const char CSQLMenu[] = R"SQL(
SELECT c.CodMenu, c.consTipo, c.DESCRMENU, c.Comando, c.CodRelatorio,
       c.BOOLSEMPREPEQUENO, c.BOOLINICIAGRUPO, c.IDImagemInterna, c.v_Classificacao,
       CASE WHEN instr(c.v_Classificacao, '.', -1) > 0
            THEN substr(c.v_Classificacao, 1, instr(c.v_Classificacao, '.', -1) - 1) END AS ClassificacaoPai,
       CASE WHEN c.consTipo IN (58, 69, 77) THEN 0
            ELSE coalesce((SELECT max(u.boolIniciar) FROM vw_glb_usuariomenu u
                            WHERE u.CodMenu = c.CodMenu AND u.CodUsuario = pkgkova.kvgetuser()), 0)
       END AS boolIniciar,
       c.boolPodeRepetir, nvl(c.boolAcessoRestrito, 0) AS boolAcessoRestrito
  FROM vw_glb_menu c
 WHERE c.consAtivo = 1
   AND c.consTipo NOT IN (57, 59)
   AND EXISTS (SELECT 1 FROM vw_glb_menuusuarioatual w
                WHERE w.CodMenu = c.CodMenu
                  AND w.CodUsuario IN (SELECT z.CodUsuario FROM vw_glb_usuarioatual z))
:pFiltroRestricao
 ORDER BY c.v_Classificacao
)SQL";

// A column absent from the result and a null value both give the default, so callers need no test
// of their own.
int Inteiro(const TkvOracleQuery &poQuery, const char *psCampo, int piPadrao = 0)
{
    const int LiColuna = poQuery.FieldIndex(QLatin1String(psCampo));
    return LiColuna < 0 || poQuery.FieldIsNull(LiColuna) ? piPadrao : poQuery.Field(LiColuna).toInt();
}

// The small picture of the index, or the large one drawn small.
QIcon IconePequeno(int piIcone)
{
    if (!dmKOVAGlobal || piIcone < 0)
        return {};
    const QIcon LIcone = dmKOVAGlobal->iconesPequenos()->Icone(piIcone);
    return LIcone.isNull() ? IconeGrande(piIcone) : LIcone;
}

// Without a parent item the new one goes to the top level of poBarra. FiIndice is stored in the
// item, so it must be set before a Define method is called.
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

QIcon IconeGrande(int piIcone)
{
    return dmKOVAGlobal && piIcone >= 0 ? dmKOVAGlobal->iconesGrandes()->Icone(piIcone) : QIcon();
}

QList<TGXRLinhaMenu> LinhasMenu(TkvOracleSession *poSessao)
{
    TkvOracleQuery QMenu;
    QMenu.SetSession(poSessao);
    QMenu.SetSQL(QString::fromLatin1(CSQLMenu));
    // A substitution variable is put into the SQL as text before it runs, which lets it carry a
    // whole condition; a bound variable could carry only a value.
    QMenu.DeclareVariable(QStringLiteral("pFiltroRestricao"), TkvTipoVariavel::Substituicao);
    QMenu.SetVariable(QStringLiteral("pFiltroRestricao"),
                      IkvAplicacao::DadosLogonAtuais().AdminKOVA ? QString()
                                                                 : QStringLiteral("    and nvl(c.boolAcessoRestrito,0)=0"));
    QMenu.Execute();
    QList<TGXRLinhaMenu> LaLinhas;
    LaLinhas.reserve(QMenu.RowCount());
    for (; !QMenu.Eof(); QMenu.Next()) {
        TGXRLinhaMenu LLinha;
        LLinha.sClassificacao = QMenu.FieldAsString(QStringLiteral("V_CLASSIFICACAO"));
        // The query cuts the classification at its last dot: 1.2.3 has parent 1.2, while 1 has no
        // dot, gives null here and stays at the top.
        const QString LsPai = QMenu.FieldAsString(QStringLiteral("CLASSIFICACAOPAI"));
        if (!LsPai.isEmpty()) {
            // Searches backwards, since the order by classification puts a parent before its
            // children and usually close by; the first match ends the loop. A row left out below
            // never enters the list, so its own children find no parent either and drop out in
            // turn.
            for (qsizetype LiAnterior = LaLinhas.size() - 1; LiAnterior >= 0 && LLinha.iIndicePai < 0; --LiAnterior)
                if (LaLinhas[LiAnterior].sClassificacao == LsPai)
                    LLinha.iIndicePai = int(LiAnterior);
            // The parent was not granted: the row and its subtree stay out.
            if (LLinha.iIndicePai < 0)
                continue;
        }
        LLinha.iCodMenu = Inteiro(QMenu, "CODMENU");
        LLinha.iTipo = Inteiro(QMenu, "CONSTIPO");
        // Null must become -1, as 0 is a valid picture index.
        LLinha.iImagem = Inteiro(QMenu, "IDIMAGEMINTERNA", -1);
        LLinha.iCodRelatorio = Inteiro(QMenu, "CODRELATORIO");
        LLinha.sDescricao = QMenu.FieldAsString(QStringLiteral("DESCRMENU"));
        LLinha.sComando = QMenu.FieldAsString(QStringLiteral("COMANDO"));
        LLinha.bSemprePequeno = Inteiro(QMenu, "BOOLSEMPREPEQUENO") == 1;
        LLinha.bIniciaGrupo = Inteiro(QMenu, "BOOLINICIAGRUPO") == 1;
        LLinha.bIniciar = Inteiro(QMenu, "BOOLINICIAR") == 1;
        LLinha.bPodeRepetir = Inteiro(QMenu, "BOOLPODEREPETIR") == 1;
        LLinha.bAcessoRestrito = Inteiro(QMenu, "BOOLACESSORESTRITO") == 1;
        LaLinhas << LLinha;
    }
    return LaLinhas;
}

void TGXRMenu::DefineGrupo(const TGXRTelasMenu &poTelas)
{
    FoGrupo = NovoItemLateral(*this, nullptr, poTelas.nbMenuPrincipal);
    QFont LFonte = FoGrupo->font(0);
    LFonte.setBold(true);
    FoGrupo->setFont(0, LFonte);
    // Enabled without the selectable flag: the row can be opened and closed but not selected.
    // Folders and sub-menus get the same.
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
    // No tab is named here, so where the ribbon group goes rests on the order of calls: the group
    // row's NovaAba has to come before its folders.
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
    // Inside another sub-menu this one opens as a nested menu; inside a folder it hangs on a
    // ribbon button. Under a group, which has neither, it shows only in the side bar.
    if (poMenuPai->FoSubMenu) {
        poMenuPai->FoSubMenu->addMenu(FoSubMenu);
        // addMenu does not take ownership, so the parent is set by hand. The window flags are
        // passed again because setParent without them resets them, and the menu would stop being a
        // pop-up.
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
    // The same index is kept in the side-bar item, so both lead back to one entry of the list.
    FoAcao->setData(FiIndice);
    FoAcao->setEnabled(pbComAcao);
    FoAcao->setProperty("CodMenu", FiCodMenu);
    // The large picture for the ribbon's large buttons.
    const QIcon LGrande = IconeGrande(FiIcone);
    if (!LGrande.isNull()) {
        QIcon LIcone = FoAcao->icon();
        // Adds the large sizes to the small icon, so that one action serves menus and large
        // buttons alike. The work is done on a copy, which is why setIcon follows.
        for (const QSize &LTamanho : LGrande.availableSizes())
            LIcone.addPixmap(LGrande.pixmap(LTamanho));
        FoAcao->setIcon(LIcone);
    }
    FoItem = NovoItemLateral(*this, poMenuPai ? poMenuPai->FoGrupo : nullptr, poTelas.nbMenuPrincipal);
    if (!poMenuPai)
        return;
    if (poMenuPai->FoSubMenu) {
        // The separator is skipped in an empty menu, where it would stand above the first item.
        if (FbIniciaGrupo && !poMenuPai->FoSubMenu->isEmpty())
            poMenuPai->FoSubMenu->addSeparator();
        poMenuPai->FoSubMenu->addAction(FoAcao);
    } else if (poMenuPai->FoBar) {
        poMenuPai->FoBar->AdicionaBotao(FoAcao, FbSemprePequeno, FbIniciaGrupo);
    }
}

// Reads the pieces by searching, not by position. For example "tipomenu:lateral;tema:X;#12##-7#"
// gives no ribbon, theme X and the codes 12 and -7.
TGXRPreferenciasMenu TGXRPreferenciasMenu::Le(const QString &psTexto)
{
    const QString LsTexto = psTexto.contains(QStringLiteral("tipomenu")) ? psTexto : CPadrao;
    TGXRPreferenciasMenu LPreferencias;
    LPreferencias.bRibbon = LsTexto.contains(QStringLiteral("ribbon"));
    const qsizetype LiTema = LsTexto.indexOf(QStringLiteral("tema:"));
    if (LiTema >= 0) {
        // 5 is the length of "tema:". Without a closing semicolon the theme runs to the end of the
        // text, as mid takes -1 to mean the rest.
        const qsizetype LiInicio = LiTema + 5;
        const qsizetype LiFim = LsTexto.indexOf(QLatin1Char(';'), LiInicio);
        LPreferencias.sTema = LsTexto.mid(LiInicio, LiFim < 0 ? -1 : LiFim - LiInicio);
    }
    // Each code needs its own pair of # signs, since a match uses up both: "#12##15#" gives 12 and
    // 15, but "#12#15#" gives only 12.
    static const QRegularExpression CRapido(QStringLiteral("#(-?\\d+)#"));
    for (auto LAchado = CRapido.globalMatch(LsTexto); LAchado.hasNext();)
        LPreferencias.aRapidos << LAchado.next().captured(1).toInt();
    return LPreferencias;
}

// The inverse of Le: ribbon, theme X and the codes 5 and 9 give "tipomenu:ribbon;tema:X;#5##9#".
// The text begins with "tipomenu", so Le does not replace it with the default. A semicolon inside
// the theme name would cut it short when read back.
QString TGXRPreferenciasMenu::Texto() const
{
    QString LsTexto = QStringLiteral("tipomenu:") + (bRibbon ? QStringLiteral("ribbon") : QStringLiteral("lateral"))
                      + QStringLiteral(";tema:") + sTema + QLatin1Char(';');
    for (int LiCodigo : aRapidos)
        LsTexto += QLatin1Char('#') + QString::number(LiCodigo) + QLatin1Char('#');
    return LsTexto;
}
