#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

// A pending-issue alert: a small window at the lower right of the main window that shows
// for a while and fades out, with pin and close buttons and an optional "Resolver a
// pendência" button. It frees itself when it is gone.
class TGXRAlerta : public QFrame {
    Q_OBJECT
public:
    TGXRAlerta(QWidget *poPrincipal, const QString &psTitulo, const QString &psTexto, const QIcon &pImagem, int piTag);

    int Tag() const { return FiTag; }
    bool Fixo() const;
    void MostraBotao(bool pbVisivel);
    // How long alerts show (60 s; tests shorten it).
    static void DefineTempoExibicao(int piMilissegundos);
    static int TempoExibicao();

signals:
    void Resolver(int piTag);

private:
    void Oculta();
    int FiTag;
    QTimer *FtmExibicao;
    QToolButton *FbtFixar;
    QPushButton *FbtResolver;
};
