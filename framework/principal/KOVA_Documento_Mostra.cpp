#include "KOVA_Documento_Mostra.h"

#include "GXR_AWSS3.h"
#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvJanelaPrincipal.h"

#include <QBuffer>
#include <QEventLoop>
#include <QTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPdfDocument>
#include <QPdfView>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

TFKOVA_Documento_Mostra::TFKOVA_Documento_Mostra(QWidget *poPai)
    : QWidget(poPai, Qt::Window)
    , FpDocumento(new QPdfDocument(this))
    , FpPdf(new QPdfView(this))
    , FpRolagem(new QScrollArea(this))
    , FpImagem(new QLabel)
{
    setObjectName(QStringLiteral("FKOVA_Documento_Mostra"));
    setAttribute(Qt::WA_DeleteOnClose);
    FpPdf->setObjectName(QStringLiteral("pdfVisualizador"));
    FpPdf->setDocument(FpDocumento);
    FpPdf->setPageMode(QPdfView::PageMode::MultiPage);
    FpPdf->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    FpImagem->setObjectName(QStringLiteral("imgVisualizador"));
    FpImagem->setAlignment(Qt::AlignCenter);
    FpRolagem->setWidget(FpImagem);
    FpRolagem->setWidgetResizable(true);
    FpRolagem->setAlignment(Qt::AlignCenter);
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addWidget(FpPdf);
    LpLayout->addWidget(FpRolagem);
    FpPdf->hide();
    FpRolagem->hide();
    resize(800, 900);
}

TFKOVA_Documento_Mostra *TFKOVA_Documento_Mostra::Nova(const QString &psTitulo)
{
    auto *LpJanela = new TFKOVA_Documento_Mostra(kvJanelaPrincipal::Atual());
    LpJanela->setWindowTitle(psTitulo);
    return LpJanela;
}

bool TFKOVA_Documento_Mostra::CarregaPDF(const QByteArray &paConteudo)
{
    auto *LpBuffer = new QBuffer(this);
    LpBuffer->setData(paConteudo);
    LpBuffer->open(QIODevice::ReadOnly);
    FpDocumento->load(LpBuffer);
    // A device may be read in the background: wait for the outcome.
    if (FpDocumento->status() == QPdfDocument::Status::Loading) {
        QEventLoop LEspera;
        connect(FpDocumento, &QPdfDocument::statusChanged, &LEspera, [&LEspera](QPdfDocument::Status peSituacao) {
            if (peSituacao != QPdfDocument::Status::Loading)
                LEspera.quit();
        });
        QTimer::singleShot(10000, &LEspera, &QEventLoop::quit);
        LEspera.exec();
    }
    if (FpDocumento->status() != QPdfDocument::Status::Ready)
        return false;
    FpPdf->show();
    return true;
}

bool TFKOVA_Documento_Mostra::CarregaImagem(const QByteArray &paConteudo)
{
    QImage LImagem;
    if (!LImagem.loadFromData(paConteudo))
        return false;
    FpImagem->setPixmap(QPixmap::fromImage(LImagem));
    FpRolagem->show();
    return true;
}

TFKOVA_Documento_Mostra *TFKOVA_Documento_Mostra::MostraPDF(const QByteArray &paConteudo, const QString &psTitulo)
{
    std::unique_ptr<TFKOVA_Documento_Mostra> LpJanela(Nova(psTitulo));
    if (!LpJanela->CarregaPDF(paConteudo)) {
        TFkvMensagem::MensagemErro(psTitulo, QStringLiteral("Não foi possível mostrar o documento."),
                                   QStringLiteral("O conteúdo não é um PDF válido."));
        return nullptr;
    }
    LpJanela->show();
    return LpJanela.release();
}

TFKOVA_Documento_Mostra *TFKOVA_Documento_Mostra::MostraDocumento(qint64 piCodDocumento, const QString &psNomeArquivoOrigem,
                                                                  int piconsLocalGravacao)
{
    if (!dmPrincipal)
        return nullptr;
    // Pages of the document module live in their own folder.
    const QString LsPasta = piconsLocalGravacao == TdmPrincipal::CiLocalDocumentos ? TdmGXR_AWSS3::CPastaDocumentos
                                                                                   : TdmGXR_AWSS3::CPastaAnexos;
    const QString LsTitulo = QStringLiteral("Visualizando documento ID ") + QString::number(piCodDocumento);
    const QString LsExtensao = QFileInfo(psNomeArquivoOrigem).suffix().toUpper();
    const bool LbPDF = LsExtensao == QLatin1String("PDF");
    const bool LbImagem = LsExtensao == QLatin1String("JPG") || LsExtensao == QLatin1String("BMP")
                          || LsExtensao == QLatin1String("PNG");
    if (!LbPDF && !LbImagem) {
        // Anything else is only saved: never opened by the system.
        dmPrincipal->documentoGravaBlob(piCodDocumento, false, LsPasta);
        return nullptr;
    }
    std::unique_ptr<QIODevice> LpConteudo = dmPrincipal->documentoStreamBlob(piCodDocumento, LsPasta);
    if (!LpConteudo) {
        TFkvMensagem::MensagemErro(LsTitulo, QStringLiteral("Não foi possível mostrar o documento."),
                                   QStringLiteral("Documento ") + QString::number(piCodDocumento)
                                       + QStringLiteral(" não encontrado."));
        return nullptr;
    }
    const QByteArray LaConteudo = LpConteudo->readAll();
    std::unique_ptr<TFKOVA_Documento_Mostra> LpJanela(Nova(LsTitulo));
    if (!(LbPDF ? LpJanela->CarregaPDF(LaConteudo) : LpJanela->CarregaImagem(LaConteudo))) {
        TFkvMensagem::MensagemErro(LsTitulo, QStringLiteral("Não foi possível mostrar o documento."),
                                   QStringLiteral("O conteúdo não corresponde ao tipo ") + LsExtensao + QLatin1Char('.'));
        return nullptr;
    }
    LpJanela->show();
    return LpJanela.release();
}
