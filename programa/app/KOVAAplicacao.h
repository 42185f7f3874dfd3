#pragma once

#include <QApplication>

#include <exception>
#include <functional>

// The application object of the programs: it hands every exception that escapes an event
// handler to the application-wide handler (the controller installs its own), so that no
// exception ever unwinds through Qt's event loop.
class TkvAplicacao : public QApplication {
    Q_OBJECT
public:
    using TTratadorExcecao = std::function<void(QObject *Sender, const std::exception &E)>;

    TkvAplicacao(int &argc, char **argv);

    bool notify(QObject *poReceptor, QEvent *poEvento) override;

    static void SetOnException(TTratadorExcecao pfTratador);
    static bool TemTratador();
    // Gives E to the installed handler; without one, writes it to the error output.
    static void TrataExcecao(QObject *Sender, const std::exception &E);
};
