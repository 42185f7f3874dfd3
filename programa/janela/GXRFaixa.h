#pragma once

#include <QFrame>
#include <QList>
#include <QWidget>

class QAction;
class QBoxLayout;
class QCompleter;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QStandardItemModel;
class QTabWidget;
class QToolBar;
class QToolButton;

// A group of a ribbon tab: large buttons side by side, small ones three to a column, the
// title under them.
class TGXRGrupoFaixa : public QFrame {
    Q_OBJECT
public:
    TGXRGrupoFaixa(const QString &psTitulo, QWidget *poPai);
    // A button for the action; pbPequeno: small icon and caption beside it.
    QToolButton *AdicionaBotao(QAction *poAcao, bool pbPequeno, bool pbIniciaGrupo);
    // A large button that drops the menu down.
    QToolButton *AdicionaSubMenu(const QString &psTitulo, const QIcon &pIcone, QMenu *poMenu, bool pbIniciaGrupo);

signals:
    // The user asked (context menu) to put the action on the quick-access toolbar.
    void AcessoRapidoPedido(QAction *poAcao);

private:
    void Separador();
    // Large style, placed after the last button.
    void PoeGrande(QToolButton *poBotao);
    QHBoxLayout *FlyBotoes;
    QGridLayout *FlyPequenos = nullptr;
    int FiPequenos = 0;
};

// The ribbon of the main window: the application button, the quick-access toolbar, the menu
// search and the skin gallery on the top row, and under them the tabs of button groups.
class TGXRFaixa : public QWidget {
    Q_OBJECT
public:
    explicit TGXRFaixa(QWidget *poPai);

    QToolBar *menuPrincipalPessoal;
    QLineEdit *bbPesquisa;
    QToolButton *dxSkinChooserGalleryItem1;
    QToolButton *btAplicacao;
    QTabWidget *ribbonGXR;

    // Removes tabs, groups and quick-access buttons.
    void Limpa();
    void NovaAba(const QString &psTitulo);
    // A new group on the last tab (nullptr when there is no tab yet).
    TGXRGrupoFaixa *NovoGrupo(const QString &psTitulo);
    // The options the search box finds: an action and its path in the menu.
    void DefineOpcoes(const QList<QPair<QAction *, QString>> &paOpcoes);
    // The options whose caption contains psTexto (case and accents ignored), at most 10.
    QList<QPair<QAction *, QString>> Localiza(const QString &psTexto) const;
    void MostraAbas(bool pbMostrar);
    bool AbasVisiveis() const;
    void MarcaTema(const QString &psTema);
    // Puts the action on the quick-access toolbar, or takes it off when it is there.
    void AlternaAcessoRapido(QAction *poAcao);

signals:
    void AplicacaoClicada();
    void TemaEscolhido(const QString &psTema);

private:
    void PesquisaAlterada(const QString &psTexto);
    QList<QPair<QAction *, QString>> FaOpcoes;
    QCompleter *FoCompleter;
    QStandardItemModel *FoResultados;
    QMenu *FoTemas;
};
