#pragma once

#include <QWidget>

#include <memory>

class QPrinter;
class QTextBrowser;
class QToolBar;

// A page shown as a report: an HTML file in a browser filling the window, previewed, printed
// or given a page setup from the toolbar "Utilitarios".
class TFkvrelHTML : public QWidget {
    Q_OBJECT
public:
    // Creates the viewer (not modal, freed when closed) with the title and shows the page.
    // The third argument has no effect.
    static TFkvrelHTML *ApresentaRelatorio(const QString &sTitulo, const QString &sCaminho, bool bAnalisaNavigate);
    ~TFkvrelHTML() override;

    const QString &Caminho() const { return FsCaminho; }
    QTextBrowser *Navegador() const { return FpNavegador; }

    void Previsualizar();
    void ConfigurarImpressora();
    void Imprimir();

private:
    TFkvrelHTML();

    QString FsCaminho;
    QTextBrowser *FpNavegador;
    QToolBar *FpUtilitarios;
    std::unique_ptr<QPrinter> FpImpressora;
};
