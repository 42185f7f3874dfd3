#pragma once

#include <QMainWindow>

#include <functional>

class QLabel;

// The main window of GXR. For now it carries the program's picture and name only; the menu,
// the module tabs and the timers come with the main window's own work. The start-up and
// shutdown of the application core are installed into it by the program body, because the
// core's start-up sits above this library.
class TFGXRMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFGXRMain(QWidget *poPai = nullptr);
    ~TFGXRMain() override;

    // Runs once, right after the window is first shown; false closes the window.
    static void DefineInicio(std::function<bool()> pfInicio);
    // Runs once, when the window closes.
    static void DefineEncerramento(std::function<void()> pfEncerramento);

protected:
    void showEvent(QShowEvent *poEvento) override;
    void closeEvent(QCloseEvent *poEvento) override;

private:
    void PrimeiraAtivacao();

    QLabel *FlbLogo;
    bool FbAtivado = false;
    bool FbEncerrado = false;
};

// The main window while it exists.
extern TFGXRMain *FGXRMain;
