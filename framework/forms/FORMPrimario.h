#pragma once

#include <QWidget>

#include <functional>

class QAction;
class QKeySequence;

// Root of the module screens and most dialogs: skin, Enter as Tab, close, export and print.
class T__FormPrimario : public QWidget {
    Q_OBJECT
public:
    explicit T__FormPrimario(QWidget *pPai = nullptr);

    // Fills and shows the screen; called by the controller after creating it.
    virtual void ApresentaDados() {}
    virtual void DestroiVisualizacao() {}

    bool Gravou() const { return FGravou; }
    bool EnterAtivo() const { return bEnterAtivo; }
    void SetEnterAtivo(bool pb) { bEnterAtivo = pb; }

    QAction *ActionSair;
    QAction *ActionAjuda;
    QAction *ActionExportar;
    QAction *ActionImprimir;
    QAction *acBasico_Sair;

    // The unread-message check that runs whenever a form shows, called with the form's class
    // name. The main data module lives above this library and installs it; removing takes
    // effect only for the owner that installed it, so a second module going away keeps the first's.
    using TVerificaMensagem = std::function<void(const QString &psNomeClasse)>;
    static void DefineVerificaMensagem(const void *pDono, TVerificaMensagem pVerifica);
    static void RemoveVerificaMensagem(const void *pDono);
    // Module mode (the program started for one module, "md="): Fechar and Sair of a screen
    // inside the main window close the program. The main data module sets it from the
    // command line.
    static void DefineModoModulo(bool pb);
    static bool ModoModulo();

protected:
    // An action of the form, named psNome, whose shortcut works inside the form.
    static QAction *NovaAcao(QObject *poDono, const char *psNome, const QString &psCaption,
                             const QString &psDica = QString(), const QKeySequence &pAtalho = QKeySequence());

    void keyPressEvent(QKeyEvent *pEvento) override;
    void showEvent(QShowEvent *pEvento) override;
    void Fechar();

    bool FGravou = false;
    bool bEnterAtivo = true;
    // The grid that Exportar and Imprimir work on.
    QWidget *cxgPesqAux = nullptr;
};
