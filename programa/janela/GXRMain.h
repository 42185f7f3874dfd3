#pragma once

#include "FFORMMain.h"
#include "GXRMenu.h"
#include "GXR_Atualizacao.h"

#include <QIcon>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class IFuncRelParametros;
class TFkvAguarde;
class TGXRFaixa;
class TGXRPerfil;

// The main window of GXR. Its first activation runs the start-up (logon), the accessory
// files and the update check, then builds the user's menu from vw_glb_menu: a side bar, a
// ribbon and a quick-access toolbar built from the same rows. One dispatcher runs every menu
// row by its type: a module or a stored report opens as a tab, a table opens in the generic
// table editor, a number runs a built-in command. The status bar shows connection, user and
// hour; the alerts pop up on a timer; the user's menu preferences are stored at close.
// The tabs and their close rules are the docked window's (T_FFORMMain).
class TFGXRMain : public T_FFORMMain {
    Q_OBJECT
public:
    explicit TFGXRMain(QWidget *poPai = nullptr);
    ~TFGXRMain() override;

    // Runs once, right after the window is first shown; false closes the window.
    static void DefineInicio(std::function<bool()> pfInicio);
    // Runs once, when the window closes.
    static void DefineEncerramento(std::function<void()> pfEncerramento);
    // The update check and the updater's start of the first activation; by default
    // TdmGXR_Atualizacao's (a seam for tests).
    static void DefineAtualizacao(std::function<TGXRSituacaoAtualizacao()> pfVerifica,
                                  std::function<bool()> pfIniciaAtualizador);
    // Called with the window once the menu is built (a seam for tests and the benchmark).
    static void DefineAoMontarMenu(std::function<void(TFGXRMain &)> pfAoMontar);

    // A screen of another subsystem that a built-in command opens, registered by name when
    // that subsystem is part of the program. It receives the window and the command's picture.
    using TAbreTela = std::function<void(TFGXRMain &, const QIcon &)>;
    static void RegistraTela(const QString &psNome, TAbreTela pfAbre);
    static bool TelaRegistrada(const QString &psNome);
    // The report viewer, installed when it is part of the program: prepares the stored report
    // and returns its preview made for a tab (nullptr when none was produced), naming the
    // report in psNome.
    using TVisualizaRelatorio = std::function<QWidget *(int piCodRelatorio, std::shared_ptr<IFuncRelParametros> poParametros,
                                                        const QString &psSQL, const QString &psFiltro, QString &psNome)>;
    static void DefineVisualizadorRelatorio(TVisualizaRelatorio pfVisualiza);

    void MontaMenu();
    void CarregaMenu();
    void ExecutaMenu(QAction *poAcao);
    // A module as a tab, as a step of the performance monitor.
    void AbreModulo(int piCodMenu, const QString &psClasse, bool pbPodeRepetir, bool pbSomenteLeitura,
                    const QString &psVariante, const QString &psTabelaBase, const QIcon &pImagem);
    // The screen's parameters object is held with the tab, so "Refazer relatório" can use it
    // after the screen that gave it has closed.
    void CriaRelatorio(int piCodRelatorio, std::shared_ptr<IFuncRelParametros> poParametros, const QString &psSQL,
                       const QString &psFiltro);
    void AtualizaStatus();
    void AplicaTema(const QString &psSkin);
    void SincronizaFolha(const QIcon &pImagem);

    const std::vector<std::unique_ptr<TGXRMenu>> &ListaMenu() const { return FoListaMenu; }
    const QString &MenuPadrao() const { return FsMenuPadrao; }
    bool GravarPadroes() const { return FbGravarPadroes; }
    TGXRFaixa *Faixa() const { return FribbonGXR; }
    QTreeWidget *BarraLateral() const { return FnbMenuPrincipal; }
    // The side bar is the layout in use (not the ribbon).
    bool LateralVisivel() const;
    bool AlertasAtivos() const;
    int IntervaloAlertas() const;
    void DefineAlertas(bool pbAtivos, int piMinutos);
    // Runs one round of the alerts now (the timer's work).
    void VerificaPendencias();
    // Shows the user's profile (options to open at start, alerts, spelling checker).
    void MostraPerfil();
    // Runs with the open profile in place of its modal loop (tests drive it as a user).
    static void DefinePerfilAberto(std::function<void(TGXRPerfil &)> pfPerfil);

protected:
    void showEvent(QShowEvent *poEvento) override;
    void closeEvent(QCloseEvent *poEvento) override;
    void AbaAtivada(int piIndice) override;

private:
    void CriaComponentes();
    void FormActivate();
    bool AposAtualizacao();
    void ConstroiEntradas();
    void MenuMontado();
    void ComandoInterno(int piComando, QAction *poAcao);
    bool AbreTela(const QString &psNome, const QIcon &pImagem);
    void AvisoMenuInvalido(QAction *poAcao, const QString &psMotivo);
    void CarregaLogotipo();
    void MostraPortal();
    void AlternaMenu();
    void MostraRibbon(bool pbRibbon);
    void GravaPreferencias();
    void tmAtualizaTimer();
    void AlertaResolver(int piIdAlerta);
    void RefazRelatorio();
    QString CaminhoMenu(const TGXRMenu &poMenu) const;

    bool FbGravarPadroes = false;
    TFkvAguarde *FoProgressoAguarde = nullptr;
    std::vector<std::unique_ptr<TGXRMenu>> FoListaMenu;
    QString FsMenuPadrao;
    bool FbAtivado = false;
    bool FbEncerrado = false;
    // The user's alert setting; the timer also stops while a round runs and at close.
    bool FbAlertas = false;
    bool FbCorretor = true;
    bool FbAutoCorrecao = false;

    TGXRFaixa *FribbonGXR;
    QWidget *FpnLateral;
    QTreeWidget *FnbMenuPrincipal;
    QSplitter *FdivisorLateral;
    QLabel *FcxLogotipo;
    QLabel *FEdgeBrowser1;
    QToolButton *FbtRefazRelatorio;
    QLabel *FsbServidor;
    QLabel *FsbUsuario;
    QLabel *FsbHoras;
    QObject *FacoesPrincipal;
    QTimer *FtmAtualiza;
    QTimer *FtmPendencias;
    // Keeps the status bar's clock, which shows seconds, to the second; the connection
    // check stays on tmAtualiza's hour.
    QTimer *FtmRelogio;
};

// The main window while it exists.
extern TFGXRMain *FGXRMain;
