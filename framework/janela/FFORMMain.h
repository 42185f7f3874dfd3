#pragma once

#include <QIcon>
#include <QMainWindow>

class QAction;
class QHBoxLayout;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;
class TkvComboBoxLookupEmpresa;

// The docked main window that the programs' windows derive from. Modules open as tabs of
// one container whose first tab, "Principal", never closes; asking again for a module that
// has a tab brings that tab to the front. The active tab has a close button. A tab holding a
// form closes only when the window is closing through "Sair" or the form allows it
// (T_FormBasico::PodeFechar); closing the window marks it with the tag 9999 (read by the
// forms' close actions), closes the other top-level windows it owns and every tab.
// A window may add the bar of the fixed menus (CriaBarraPrincipal): the company selector,
// the menu of parameter tables and "Sair"; its first showing then runs AbrirTabelas.
class T_FFORMMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int CiTagFechando = 9999;

    explicit T_FFORMMain(QWidget *poPai = nullptr);
    ~T_FFORMMain() override;

    // A module as a tab (created or reused by T_DMBase::ExecuteDock); an open tab of the same
    // module is shown instead unless it may repeat.
    void AbreModulo(int piCodMenu, const QString &psClasse, bool pbPodeRepetir, bool pbSomenteLeitura,
                    const QString &psVariante, const QString &psTabelaBase, const QIcon &pImagem);
    void AbreModulo(const QString &psClasse, const QString &psTabelaBase, const QString &psVariante);
    // Whether the logged-on user may open the module psClasse by name: an administrator any,
    // anyone else one whose menu entry he holds (or that no entry names); a refusal is shown.
    bool ModuloLiberado(const QString &psClasse);
    // A new tab, made the active one; closing it closes the form inside.
    QWidget *NovoPainel(const QIcon &pImagem);
    // Puts a form into a tab (borderless, filling it) captioned with the form's caption.
    QWidget *AcoplaForm(QWidget *poForm, const QIcon &pImagem);
    // Closes a module tab by the close rules; false when it stays.
    bool FechaAba(int piIndice);

    QTabWidget *dockSitePrincipal() const { return FdockSitePrincipal; }
    QWidget *dockPanelPrincipal() const { return FdockPanelPrincipal; }
    // The form docked in a tab (nullptr for "Principal" or an empty tab), in a tab's panel.
    QWidget *FormDaAba(int piIndice) const;
    static QWidget *FormDoPainel(QWidget *poPainel);
    bool Fechando() const { return FbFechando; }
    int Tag() const { return FiTag; }

    // The company chosen in the selector, or given in the bar's absence: the access
    // control's company option (without reading the grants again), the main data module's
    // current company, the session context "codempresa" and "empresa", and every open
    // search-list module (T_DMBase::TrocaEmpresa).
    void TrocaEmpresa(int piCodEmpresa);

    QAction *ActionSair;
    // Set by CriaBarraPrincipal.
    QToolBar *dxBarManager1Bar1 = nullptr;
    TkvComboBoxLookupEmpresa *edEmpresaEscolhe = nullptr;
    QMenu *_MenuParametros = nullptr;

protected:
    // The bar of the fixed menus: a descendant fills it (its own entries, then
    // AdicionaEmpresa, then AdicionaSair).
    void CriaBarraPrincipal();
    void AdicionaEmpresa();
    // The right end of the bar: paAntes, then "Sair".
    void AdicionaSair(const QList<QAction *> &paAntes = {});
    // Prepares the window at its first showing: the bar and the selector only without a
    // module on the command line ("md="); the selector opens and selects a company; the
    // parameter tables' menu; the module-code hook.
    virtual void AbrirTabelas();
    virtual void ModuloPorParametro(int piCodModulo) { Q_UNUSED(piCodModulo) }
    // Whether a form of class psClasseForm belongs to the module class psClasse: by default
    // TF<X> for Tdm<X>.
    virtual bool MesmoModulo(const QString &psClasseForm, const QString &psClasse) const;
    virtual void AbaAtivada(int piIndice);
    // Where a descendant puts buttons of its own beside the tab list.
    QHBoxLayout *CantoAbas() const { return FpCanto; }
    // The closing work: tag 9999, owned top-level windows, every tab (forms that refuse
    // go with their tab all the same).
    void FechaTudo();
    void closeEvent(QCloseEvent *poEvento) override;

    bool FbFechando = false;
    bool FbPodeEmpresaBloqueada = false;

private:
    void EmpresaEscolhida();

    int FiTag = 0;
    QTabWidget *FdockSitePrincipal;
    QWidget *FdockPanelPrincipal;
    QHBoxLayout *FpCanto;
    QToolButton *FbtListaAbas;
    QToolButton *FbtFechaAba;
    QAction *FacEmpresaRotulo = nullptr;
    QAction *FacEmpresa = nullptr;
};
