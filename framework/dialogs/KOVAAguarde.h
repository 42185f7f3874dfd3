#pragma once

#include "kvServicosDados.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QTextEdit;
class TkvIndicadorAtividade;

// The window under which a long operation runs. The operation runs synchronously inside
// Aguarde(); the window keeps the screen alive only where the operation reports progress.
class TFkvAguarde : public QDialog {
    Q_OBJECT
public:
    static void Aguarde(const TkvEventoNotifica &poProcesso, TkvAguardeMotivo piMotivo, bool pbMostrar);
    static void Aguarde(const QString &psTitulo, const TkvEventoNotifica &poProcesso,
                        TkvAguardeMotivo piMotivo, bool pbMostrar);
    // poProgressoAguarde receives the window as soon as it exists; it is valid until return.
    static void Aguarde(const QString &psTitulo, const TkvEventoNotifica &poProcesso,
                        TkvAguardeMotivo piMotivo, bool pbMostrar, TFkvAguarde *&poProgressoAguarde);

    static QString TextoMotivo(TkvAguardeMotivo piMotivo);

    void progressoDefineMaximo(int piMaximo);
    void progressoPasso();

    // Called with each window right after it is prepared, before the operation runs: a seam
    // for tests that look at the window as the user sees it.
    static void DefineObservador(std::function<void(TFkvAguarde &)> pObservador);

private:
    explicit TFkvAguarde(QWidget *poPai = nullptr);
    void Prepara(const QString &psTitulo, TkvAguardeMotivo piMotivo);

    QLabel *dxLayoutItemMensagem;
    TkvIndicadorAtividade *aiAtividade;
    QProgressBar *pbAguarde;
    QLabel *imAguarde;
    QTextEdit *memoMensagem;
    TkvEventoNotifica FoProcesso;
};

// Installs the system's message and wait dialogs as the ones the data layer uses, and the
// e-mail sender as the way the message dialog's support report is sent.
void InstalaDialogosDoSistema();
