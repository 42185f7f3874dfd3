#pragma once

#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QObject;
class QTreeWidget;
class QTreeWidgetItem;
class TGXRFaixa;
class TGXRGrupoFaixa;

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
