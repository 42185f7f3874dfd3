#pragma once

#include "FFORMMain.h"
#include "kvAplicacao.h"

#include <functional>

class QLabel;
class QMenu;
class TkvControleAcessoTela;

// WQM's main window. Its menu is fixed: "Parametrização" (the scorecard's registers) and
// "Medição" (measurements and the automatic calculations), each entry shown by its grant
// code within WQM's system; the company selector, the version history, the help documents
// of the system and "Sair". Modules open as docked tabs, found again by the part of their
// class name after the first "_". The first showing installs the window's error handler,
// activates the access control, builds the help menu and prepares the bar.
class TFWQMMain : public T_FFORMMain {
    Q_OBJECT
public:
    explicit TFWQMMain(QWidget *poPai = nullptr);

    // How the window installs its error handler as the application's (the program body
    // knows the application); by default only as IkvAplicacao's.
    static void DefineInstalaTratador(std::function<void(IkvAplicacao::TTratadorExcecao)> pfInstala);

    QAction *acParam;
    QAction *acParam_Gestor;
    QAction *acParam_Processo;
    QAction *acParam_Pespectiva;
    QAction *acParam_Indicador;
    QAction *acMedicao;
    QAction *acMedicao_Alimentacao;
    QAction *acMedicao_Importacao;
    QAction *acMedicao_AutomaticoRealOrca;
    QAction *acMedicao_AutomaticoCobr;
    QAction *acMedicao_AutomaticoGCO;
    QAction *acMedicao_AutomaticoTrab;
    QAction *acHistoricoVersoes;
    QAction *acAjuda;
    QMenu *bbAjuda;

    // Opens the module of a menu entry, or tells that this installation has no such module.
    void AbreModuloMenu(QAction *poAcao, const QString &psClasse);

protected:
    void showEvent(QShowEvent *poEvento) override;
    bool MesmoModulo(const QString &psClasseForm, const QString &psClasse) const override;

private:
    QAction *NovaAcao(const char *psNome, const QString &psCaption, int piGrant, const QString &psModulo);
    void FormMainActivate();
    void MontaAjuda();

    bool FbAtivado = false;
    QLabel *FlbSistema;
    QLabel *FlbUsuario;
};
