#pragma once

#include "kvChamadaAtualizador.h"

#include <QWidget>

class QLabel;
class QTimer;

// The updater's window: once a second it looks whether GXR (by the process id it was given)
// has ended, then puts the new build of its own folder in place of the GXR of the folder
// above, starts that GXR with the arguments it was given and closes.
class TFAtualizaGXR : public QWidget {
    Q_OBJECT
public:
    // pslArgumentos: the command line without the program; psCaminho: the updater's own
    // folder (the program's folder when empty).
    explicit TFAtualizaGXR(const QStringList &pslArgumentos, const QString &psCaminho = QString(),
                           QWidget *poPai = nullptr);

    int Tentativa() const { return FiTentativa; }
    const QString &De() const { return FsDe; }
    const QString &Para() const { return FsPara; }

    void timerTentativaTimer();
    void Atualizando();
    // True when GXR was started (the window then closes).
    bool ReiniciaSistema();

private:
    int FiTentativa = 0;
    bool FbEncerrado = false;
    TkvChamadaAtualizador FChamada;
    QString FsCaminho;
    QString FsCaminhoGXR;
    QString FsDe;
    QString FsPara;
    QLabel *lbTentativa;
    QLabel *lbCopiaDe;
    QLabel *lbCopiaPara;
    QLabel *lbAcao;
    QTimer *timerTentativa;
};
