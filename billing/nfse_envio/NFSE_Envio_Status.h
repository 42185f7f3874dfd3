#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

// The status window shown while a fiscal-document component works: borderless, white,
// centred on the main window, one panel with the text. One instance for the application,
// made on first use.
class TfrmStatus : public QWidget {
    Q_OBJECT
public:
    static TfrmStatus &Instancia();
    // Sets the text, shows the window in front and processes pending events.
    void Mostra(const QString &psTexto);
    // Hides the window and processes pending events.
    void Esconde();
    QString Texto() const { return pnStatus->text(); }

private:
    TfrmStatus();
    QLabel *pnStatus;
};
