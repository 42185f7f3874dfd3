/*
 * Shows an HTML file in a window of its own and prints it. ApresentaRelatorio is the way in: it
 * creates the window, loads the page and returns without waiting for it to close, and the toolbar
 * buttons call the other methods. Preview, page setup and printing share one QPrinter, so settings
 * made in one dialog carry over to the next while the window lives.
 */
#include "KOVArelhtml.h"

#include <QAction>
#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

TFkvrelHTML::TFkvrelHTML()
    : QWidget(nullptr, Qt::Window)
    , FpNavegador(new QTextBrowser)
    , FpUtilitarios(new QToolBar(QStringLiteral("Utilitarios")))
    , FpImpressora(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("FkvrelHTML"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Visualizador de relatórios"));
    FpNavegador->setObjectName(QStringLiteral("wbNavegador"));
    // A page of the program: links inside it are not followed out of it.
    FpNavegador->setOpenLinks(false);
    FpUtilitarios->setObjectName(QStringLiteral("Utilitarios"));
    FpUtilitarios->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto Botao = [this](const char *psNome, const QString &psTexto, QStyle::StandardPixmap peImagem, auto pfAcao) {
        QAction *LpAcao = FpUtilitarios->addAction(style()->standardIcon(peImagem), psTexto, this, pfAcao);
        LpAcao->setObjectName(QLatin1String(psNome));
    };
    Botao("acPrevisualizar", QStringLiteral("Previsualizar"), QStyle::SP_FileDialogContentsView, [this] { Previsualizar(); });
    Botao("acConfigurarImpressora", QStringLiteral("Configurar Impressora"), QStyle::SP_FileDialogDetailedView,
          [this] { ConfigurarImpressora(); });
    Botao("acImprimir", QStringLiteral("Imprimir"), QStyle::SP_DialogSaveButton, [this] { Imprimir(); });
    Botao("acFechar", QStringLiteral("Fechar"), QStyle::SP_DialogCloseButton, [this] { close(); });
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->setSpacing(0);
    LpLayout->addWidget(FpUtilitarios);
    LpLayout->addWidget(FpNavegador, 1);
    resize(900, 600);
}

// Defined here, where QPrinter is a complete type, because the unique_ptr has to destroy it.
TFkvrelHTML::~TFkvrelHTML() = default;

TFkvrelHTML *TFkvrelHTML::ApresentaRelatorio(const QString &sTitulo, const QString &sCaminho, bool)
{
    // No parent owns the window: WA_DeleteOnClose destroys it on closing, so the returned pointer
    // must not be used after that.
    auto *LpVisualizador = new TFkvrelHTML;
    LpVisualizador->FsCaminho = sCaminho;
    LpVisualizador->setWindowTitle(sTitulo);
    LpVisualizador->show();
    LpVisualizador->FpNavegador->setSource(QUrl::fromLocalFile(sCaminho));
    return LpVisualizador;
}

void TFkvrelHTML::Previsualizar()
{
    QPrintPreviewDialog LPrevia(FpImpressora.get(), this);
    LPrevia.setObjectName(QStringLiteral("previa"));
    // The preview emits this whenever it must draw its pages again, for instance after a change of
    // orientation, so the document is printed afresh into the printer it passes.
    connect(&LPrevia, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *poImpressora) { FpNavegador->document()->print(poImpressora); });
    LPrevia.exec();
}

void TFkvrelHTML::ConfigurarImpressora()
{
    QPageSetupDialog LConfigura(FpImpressora.get(), this);
    LConfigura.exec();
}

void TFkvrelHTML::Imprimir()
{
    QPrintDialog LImprime(FpImpressora.get(), this);
    if (LImprime.exec() == QDialog::Accepted)
        FpNavegador->document()->print(FpImpressora.get());
}
