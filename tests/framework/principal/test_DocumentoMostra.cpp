// Stored documents shown inside the program: a PDF in the PDF viewer, a picture in the image
// control; any other kind only saved where the user chooses, never handed to the system.
#include "PrincipalTeste.h"

#include "GXR_AWSS3.h"
#include "KOVA_Documento_Mostra.h"
#include "kvRoteiroMensagens.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace {

// Records every attempt to open a file or address with the system.
class TAberturas : public QObject {
    Q_OBJECT
public:
    TAberturas()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Abre");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Abre");
    }
    ~TAberturas() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QStringList aPedidos;
public slots:
    void Abre(const QUrl &pEndereco) { aPedidos << pEndereco.toString(); }
};

QByteArray UmPDF()
{
    QBuffer LBuffer;
    LBuffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter LPdf(&LBuffer);
        QPainter LPintor(&LPdf);
        LPintor.drawText(100, 100, QStringLiteral("Contrato"));
        LPdf.newPage();
        LPintor.drawText(100, 100, QStringLiteral("Página 2"));
    }
    return LBuffer.data();
}

QByteArray UmPNG()
{
    QImage LImagem(40, 30, QImage::Format_RGB32);
    LImagem.fill(Qt::darkCyan);
    QBuffer LBuffer;
    LBuffer.open(QIODevice::WriteOnly);
    LImagem.save(&LBuffer, "PNG");
    return LBuffer.data();
}

TEST(DocumentoMostra, PDFEImagemDentroDoProgramaOutroTipoSoSalvo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste LAmbiente;
    TdmPrincipal &dm = *LAmbiente.dm;
    dmPrincipal = &dm;
    TAberturas LAberturas;
    auto LCarrega = [&](const QString &psNome, const QByteArray &paDados) {
        QFile LArquivo(LAmbiente.Pasta() + QLatin1Char('/') + psNome);
        EXPECT_TRUE(LArquivo.open(QIODevice::WriteOnly));
        LArquivo.write(paDados);
        LArquivo.close();
        return dm.documentosCarregarArquivo(psNome, LArquivo.fileName(), TdmGXR_AWSS3::CPastaAnexos, 3, 42, QVariant(), QVariant());
    };
    const qint64 LiPDF = LCarrega(QStringLiteral("contrato.pdf"), UmPDF());
    const qint64 LiPNG = LCarrega(QStringLiteral("planta.PNG"), UmPNG());
    const QByteArray LaDocx("PK\x03\x04 um documento de texto", 26);
    const qint64 LiDocx = LCarrega(QStringLiteral("proposta.docx"), LaDocx);
    ASSERT_GT(LiPDF, 0);
    ASSERT_GT(LiDocx, 0);

    TFKOVA_Documento_Mostra *LpPDF = TFKOVA_Documento_Mostra::MostraDocumento(LiPDF, QStringLiteral("contrato.pdf"), 65);
    ASSERT_NE(LpPDF, nullptr);
    EXPECT_EQ(LpPDF->windowTitle(), QStringLiteral("Visualizando documento ID %1").arg(LiPDF));
    EXPECT_TRUE(LpPDF->pdfVisualizador()->isVisible());
    EXPECT_FALSE(LpPDF->imgVisualizador()->isVisible());
    EXPECT_EQ(LpPDF->Documento()->pageCount(), 2);
    LpPDF->close();

    TFKOVA_Documento_Mostra *LpPNG = TFKOVA_Documento_Mostra::MostraDocumento(LiPNG, QStringLiteral("planta.PNG"), 65);
    ASSERT_NE(LpPNG, nullptr);
    EXPECT_TRUE(LpPNG->imgVisualizador()->isVisible());
    EXPECT_EQ(LpPNG->imgVisualizador()->pixmap().size(), QSize(40, 30));
    LpPNG->close();

    // A word-processor file: the save dialog, the copy, and nothing opened.
    const QString LsDestino = LAmbiente.Pasta() + QStringLiteral("/copia.docx");
    TdmPrincipal::DefineRespostaDialogoArquivo([&](QFileDialog &) { return LsDestino; });
    TkvRoteiroMensagens LRoteiro;
    EXPECT_EQ(TFKOVA_Documento_Mostra::MostraDocumento(LiDocx, QStringLiteral("proposta.docx"), 65), nullptr);
    TdmPrincipal::DefineRespostaDialogoArquivo({});
    QFile LCopia(LsDestino);
    ASSERT_TRUE(LCopia.open(QIODevice::ReadOnly));
    EXPECT_EQ(LCopia.readAll(), LaDocx);
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(QStringLiteral("Documento gravado em ") + LsDestino))
        << LRoteiro.Ultima().sTexto.toStdString();
    QCoreApplication::processEvents();
    EXPECT_TRUE(LAberturas.aPedidos.isEmpty()) << LAberturas.aPedidos.join(' ').toStdString();
    for (QWidget *LpJanela : QApplication::topLevelWidgets())
        EXPECT_FALSE(LpJanela->isVisible() && qobject_cast<TFKOVA_Documento_Mostra *>(LpJanela));

    // Content that is not what its name says is told, not shown.
    const qint64 LiFalso = LCarrega(QStringLiteral("falso.pdf"), LaDocx);
    EXPECT_EQ(TFKOVA_Documento_Mostra::MostraDocumento(LiFalso, QStringLiteral("falso.pdf"), 65), nullptr);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(QStringLiteral("Não foi possível mostrar o documento.")));
}

}  // namespace

#include "test_DocumentoMostra.moc"
