// Stored documents shown inside the program, recognised by their content: a PDF in the PDF
// viewer, a picture in the image control, text in a text box; any other kind only saved where
// the user chooses, never handed to the system.
#include "PrincipalTeste.h"

#include "DocumentosTeste.h"
#include "GXR_AWSS3.h"
#include "KOVA_Documento_Mostra.h"
#include "kvRoteiroMensagens.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records every attempt to open a file or address with the system.
class TAberturas : public QObject {
    Q_OBJECT
public:
    // The handlers are registered for the whole process, and QDesktopServices::openUrl then calls
    // Abre instead of the system. The slot is found by its name, so Abre must remain a slot of a
    // Q_OBJECT class and keep its spelling.
    TAberturas()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Abre");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Abre");
    }
    ~TAberturas() override
    {
        // Without this the process would keep a handler that points to a destroyed object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QStringList aPedidos;
public slots:
    void Abre(const QUrl &pEndereco) { aPedidos << pEndereco.toString(); }
};

// Goes through the three ways of opening a document: MostraDocumento builds the viewer unseen,
// Mostra shows it as a window, and Visualiza blocks until it is closed. LAberturas watches during
// all of them and must end empty.
TEST(DocumentoMostra, ReconheceOConteudoEMostraDentroDoPrograma)
{
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste LAmbiente;
    TdmPrincipal &dm = *LAmbiente.dm;
    // The viewer's static calls receive no data module, so the global has to point to the one of
    // this test; it is cleared at the end, before LAmbiente destroys it.
    dmPrincipal = &dm;
    TAberturas LAberturas;
    // Writes the bytes to the private folder, loads that file as an attachment and returns the new
    // document code, which is above 0 on success.
    auto LCarrega = [&](const QString &psNome, const QByteArray &paDados) {
        const QString LsArquivo = GravaArquivoTeste(LAmbiente.Pasta() + QLatin1Char('/') + psNome, paDados);
        return dm.documentosCarregarArquivo(psNome, LsArquivo, TdmGXR_AWSS3::CPastaAnexos, 3, 42, QVariant(), QVariant());
    };
    // Four bytes of ZIP signature, with which a docx begins, plus 22 of text make the 26.
    const QByteArray LaDocx("PK\x03\x04 um documento de texto", 26);
    struct TCaso {
        const char *sNome;
        QByteArray aDados;
        TFKOVA_Documento_Mostra::TTipo eTipo;
    };
    // Name and content disagree on purpose in some rows: "falso.pdf" holds the docx bytes and must
    // not reach the PDF viewer. In "antigo.csv" the bytes E7 E3 are not valid UTF-8, so the text
    // has to be read in a single-byte encoding to start with "Observação", as the UTF-8
    // "notas.txt" does.
    const TCaso CCasos[] = {
        {"contrato.pdf", UmPDF(), TFKOVA_Documento_Mostra::tdPDF},
        {"planta.PNG", UmPNG(), TFKOVA_Documento_Mostra::tdImagem},
        {"foto.jpeg", UmaImagem("JPEG", QSize(24, 16)), TFKOVA_Documento_Mostra::tdImagem},
        {"notas.txt", "Observação: ligar amanhã\n", TFKOVA_Documento_Mostra::tdTexto},
        {"antigo.csv", "Observa\xe7\xe3o;1\r\n", TFKOVA_Documento_Mostra::tdTexto},
        {"proposta.docx", LaDocx, TFKOVA_Documento_Mostra::tdOutro},
        {"falso.pdf", LaDocx, TFKOVA_Documento_Mostra::tdOutro},
    };
    for (const TCaso &LCaso : CCasos) {
        const qint64 LiCodigo = LCarrega(QLatin1String(LCaso.sNome), LCaso.aDados);
        ASSERT_GT(LiCodigo, 0) << LCaso.sNome;
        // The caller owns the viewer returned here, hence the unique_ptr.
        std::unique_ptr<TFKOVA_Documento_Mostra> LpVisor(
            TFKOVA_Documento_Mostra::MostraDocumento(LiCodigo, QLatin1String(LCaso.sNome), 65));
        EXPECT_FALSE(LpVisor->isVisible()) << "the caller shows it or embeds its panel";
        EXPECT_EQ(LpVisor->windowTitle(), QStringLiteral("Visualizando documento ID %1").arg(LiCodigo));
        EXPECT_EQ(LpVisor->Tipo(), LCaso.eTipo) << LCaso.sNome;
        // The viewer itself is not shown, so isVisible would be false for its children in every
        // case; isVisibleTo tells whether a child would appear along with it.
        EXPECT_EQ(LpVisor->pdfVisualizador()->isVisibleTo(LpVisor.get()), LCaso.eTipo == TFKOVA_Documento_Mostra::tdPDF);
        EXPECT_EQ(LpVisor->BotaoGravar()->isVisibleTo(LpVisor.get()), LCaso.eTipo == TFKOVA_Documento_Mostra::tdOutro);
        switch (LCaso.eTipo) {
        case TFKOVA_Documento_Mostra::tdPDF:
            EXPECT_EQ(LpVisor->Documento()->pageCount(), 2);
            break;
        case TFKOVA_Documento_Mostra::tdImagem:
            EXPECT_FALSE(LpVisor->imgVisualizador()->pixmap().isNull()) << LCaso.sNome;
            break;
        case TFKOVA_Documento_Mostra::tdTexto:
            EXPECT_TRUE(LpVisor->txtVisualizador()->toPlainText().startsWith(QStringLiteral("Observação"))) << LCaso.sNome;
            break;
        default:
            // No content can be shown for this kind, so the notice at least names the document.
            EXPECT_TRUE(LpVisor->Aviso()->text().contains(QLatin1String(LCaso.sNome))) << LpVisor->Aviso()->text().toStdString();
            break;
        }
    }
    // An unknown code throws here, whereas Visualiza further down returns false for the same code.
    EXPECT_THROW(TFKOVA_Documento_Mostra::MostraDocumento(999999, QStringLiteral("x.pdf"), 65), std::exception);

    // Any other kind: saved where the user says, nothing opened.
    const qint64 LiDocx = LCarrega(QStringLiteral("proposta2.docx"), LaDocx);
    TFKOVA_Documento_Mostra *LpJanela = TFKOVA_Documento_Mostra::Mostra(LiDocx, QStringLiteral("proposta2.docx"), 65);
    EXPECT_TRUE(LpJanela->isVisible());
    const QString LsDestino = LAmbiente.Pasta() + QStringLiteral("/copia.docx");
    // Answers in place of the file dialog, which would otherwise wait for a user. The answer is
    // static, so it is reset after the click.
    TdmPrincipal::DefineRespostaDialogoArquivo([&](QFileDialog &) { return LsDestino; });
    // Must exist before the click, whose confirmation message it captures.
    TkvRoteiroMensagens LRoteiro;
    LpJanela->BotaoGravar()->click();
    TdmPrincipal::DefineRespostaDialogoArquivo({});
    QFile LCopia(LsDestino);
    ASSERT_TRUE(LCopia.open(QIODevice::ReadOnly));
    EXPECT_EQ(LCopia.readAll(), LaDocx);
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(QStringLiteral("Documento gravado em ") + LsDestino));
    LpJanela->close();

    // By its code alone, as a modal window until closed.
    const qint64 LiPDF = LCarrega(QStringLiteral("aditivo.pdf"), UmPDF());
    bool LbViu = false;
    // Visualiza does not return until its window closes, so the check is queued beforehand and
    // runs inside the modal loop. It looks for the active modal window, notes its kind and closes
    // it, which lets the call below return.
    QTimer::singleShot(50, [&] {
        auto *LpModal = qobject_cast<TFKOVA_Documento_Mostra *>(QApplication::activeModalWidget());
        LbViu = LpModal && LpModal->Tipo() == TFKOVA_Documento_Mostra::tdPDF;
        if (LpModal)
            LpModal->close();
    });
    EXPECT_TRUE(TFKOVA_Documento_Mostra::Visualiza(LiPDF));
    EXPECT_TRUE(LbViu);
    EXPECT_FALSE(TFKOVA_Documento_Mostra::Visualiza(999999));
    // Delivers queued events first, so an opening request that was posted and not called directly
    // would also be recorded.
    QCoreApplication::processEvents();
    EXPECT_TRUE(LAberturas.aPedidos.isEmpty()) << LAberturas.aPedidos.join(' ').toStdString();
    dmPrincipal = nullptr;
}

}  // namespace

#include "test_DocumentoMostra.moc"
