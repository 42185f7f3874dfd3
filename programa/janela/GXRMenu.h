#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QObject;
class QTreeWidget;
class QTreeWidgetItem;
class TGXRFaixa;
class TGXRGrupoFaixa;
class TkvOracleSession;

// Where the menu's entries are built: the side bar, the ribbon and the owner of the actions.
struct TGXRTelasMenu {
    QTreeWidget *nbMenuPrincipal = nullptr;
    TGXRFaixa *ribbonGXR = nullptr;
    QObject *acoesPrincipal = nullptr;
};

// Menu row types.
enum TGXRTipoMenu {
    gxrMenuModulo = 55,
    gxrMenuRelatorio = 56,
    gxrMenuGrupo = 58,
    gxrMenuSubMenu = 69,
    gxrMenuTabela = 70,
    gxrMenuComando = 74,
    gxrMenuPasta = 77,
    gxrMenuSubMenuRelatorio = 80,
};

// One row of the user's menu as vw_glb_menu gives it.
struct TGXRLinhaMenu {
    int iCodMenu = 0;
    int iTipo = 0;
    int iImagem = -1;           // -1: none
    int iCodRelatorio = 0;
    int iIndicePai = -1;        // the parent's index in the list; -1 at the top
    QString sDescricao;
    QString sComando;
    QString sClassificacao;
    bool bSemprePequeno = false;
    bool bIniciaGrupo = false;
    bool bIniciar = false;      // the user marked it to open at start
    bool bPodeRepetir = false;
    bool bAcessoRestrito = false;
};

// The rows the menu is built from, in tree order: the active ones granted to the logged-on
// user (the restricted ones only to the maker's administrators), without a row whose parent
// is not among them, nor its subtree.
QList<TGXRLinhaMenu> LinhasMenu(TkvOracleSession *poSessao);

// The large picture of the shared image list; none for a negative index.
QIcon IconeGrande(int piIcone);

// One menu row as built, with the screen objects made for it (each entry uses only those
// of its kind).
class TGXRMenu {
public:
    int FiCodMenu = 0;
    int FiIcone = -1;
    int FiTipo = 0;
    int FiPosicao = 0;
    QString FsTitulo;
    QString FsClassificacao;
    int FiCodRelatorio = 0;
    QString FsComando;
    int FiIndicePai = -1;
    bool FbSemprePequeno = false;
    bool FbIniciaGrupo = false;
    int FiIndice = -1;
    bool FbIniciar = false;
    bool FbPodeRepetir = false;

    QTreeWidgetItem *FoGrupo = nullptr;   // side-bar group (groups, folders, sub-menus)
    QTreeWidgetItem *FoItem = nullptr;    // side-bar item
    TGXRGrupoFaixa *FoBar = nullptr;      // ribbon group of a folder
    QMenu *FoSubMenu = nullptr;           // drop-down of a sub-menu
    QAction *FoAcao = nullptr;            // action of an item

    void DefineGrupo(const TGXRTelasMenu &poTelas);
    void DefinePasta(const TGXRTelasMenu &poTelas, TGXRMenu *poMenuPai);
    void DefineSubMenu(const TGXRTelasMenu &poTelas, TGXRMenu *poMenuPai);
    // pbComAcao: the row runs something (a command, or a stored report).
    void DefineItem(const TGXRTelasMenu &poTelas, TGXRMenu *poMenuPai, bool pbComAcao);
};

// The user's menu preferences: "tipomenu:ribbon|lateral;tema:<skin>;" then "#<code>#" per
// quick-access entry.
struct TGXRPreferenciasMenu {
    static inline const QString CPadrao = QStringLiteral("tipomenu:ribbon;tema:MoneyTwins;");

    bool bRibbon = true;
    QString sTema;
    QList<int> aRapidos;

    // An empty text or one without "tipomenu" gives the default.
    static TGXRPreferenciasMenu Le(const QString &psTexto);
    QString Texto() const;
    bool Rapido(int piCodMenu) const { return aRapidos.contains(piCodMenu); }
};
