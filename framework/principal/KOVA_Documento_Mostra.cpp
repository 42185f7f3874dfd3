/*
 * Shows a document's content as PDF, image or text, or else as a notice with a save button.
 * Carrega judges the type from the bytes, and the matching loader fills and reveals one of four
 * viewers that share the panel pnMostra; content that fails to load ends at the notice. MostraPDF
 * and Mostra open a window and return, Visualiza waits until its window is closed, and
 * MostraDocumento returns it unshown so that another form can take the panel. A shown window
 * deletes itself when closed.
 */
#include "KOVA_Documento_Mostra.h"

#include "GXR_AWSS3.h"
#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "kvErroBanco.h"
#include "kvJanelaPrincipal.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QMainWindow>
#include <QBuffer>
#include <QClipboard>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace {

// Text worth showing: no NUL and no control character but tab, line and page breaks.
bool PareceTexto(const QByteArray &paConteudo)
{
    for (const char LcByte : paConteudo) {
        // Where char is signed, an accented letter such as byte 0xE7 would be -25 and fall below
        // 0x20; as unsigned it is 231 and passes.
        const auto LuByte = static_cast<unsigned char>(LcByte);
        if (LuByte < 0x20 && LuByte != '\t' && LuByte != '\n' && LuByte != '\r' && LuByte != '\f')
            return false;
    }
    return true;
}

}  // namespace

TFKOVA_Documento_Mostra::TFKOVA_Documento_Mostra(QWidget *poPai)
    : QWidget(poPai, Qt::Window)
    , pnMostra(new QWidget(this))
    , FpDocumento(new QPdfDocument(this))
    , FpModeloMarcadores(new QPdfBookmarkModel(this))
    , FpPdf(new QSplitter)
    , FpNavegacao(new QTabWidget)
    , FpPaginas(new QListWidget)
    , FpMarcadores(new QTreeView)
    , pdfMostraDoc(new QPdfView)
    , FpRolagem(new QScrollArea)
    , imgMostraDoc(new QLabel)
    , txtMostraDoc(new QPlainTextEdit)
    , FpOutro(new QWidget)
    , FpAviso(new QLabel)
    , FpGravar(new QPushButton(QStringLiteral("Gravar documento...")))
{
    setObjectName(QStringLiteral("FKOVA_Documento_Mostra"));
    // Closing the window destroys it, so a pointer kept elsewhere has to notice that, as the
    // QPointer in Visualiza does. A window that is never closed has to be deleted by whoever holds
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    pnMostra->setObjectName(QStringLiteral("pnMostra"));

    pdfMostraDoc->setObjectName(QStringLiteral("pdfMostraDoc"));
    pdfMostraDoc->setDocument(FpDocumento);
    pdfMostraDoc->setPageMode(QPdfView::PageMode::MultiPage);
    pdfMostraDoc->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    FpModeloMarcadores->setDocument(FpDocumento);
    FpMarcadores->setObjectName(QStringLiteral("tvMarcadores"));
    FpMarcadores->setModel(FpModeloMarcadores);
    FpMarcadores->setHeaderHidden(true);
    connect(FpMarcadores, &QTreeView::activated, this, [this](const QModelIndex &pIndice) {
        const int LiPagina = pIndice.data(int(QPdfBookmarkModel::Role::Page)).toInt();
        pdfMostraDoc->pageNavigator()->jump(LiPagina, {}, pdfMostraDoc->zoomFactor());
    });
    FpPaginas->setObjectName(QStringLiteral("lsPaginas"));
    FpPaginas->setViewMode(QListView::IconMode);
    FpPaginas->setFlow(QListView::TopToBottom);
    FpPaginas->setWrapping(false);
    FpPaginas->setIconSize(QSize(96, 128));
    FpPaginas->setGridSize(QSize(112, 152));
    FpPaginas->setMovement(QListView::Static);
    // Rows match the document's page numbers, both counted from 0: the item labelled 3 is row 2
    // and jumps to page 2. The row is -1 when no item is current.
    connect(FpPaginas, &QListWidget::currentRowChanged, this, [this](int piPagina) {
        if (piPagina >= 0)
            pdfMostraDoc->pageNavigator()->jump(piPagina, {}, pdfMostraDoc->zoomFactor());
    });
    FpNavegacao->setObjectName(QStringLiteral("tbNavegacao"));
    FpNavegacao->addTab(FpPaginas, QStringLiteral("Páginas"));
    FpNavegacao->addTab(FpMarcadores, QStringLiteral("Marcadores"));
    // The constructor's initialiser made FpPdf a QSplitter, which is what makes this cast valid.
    auto *LpPdf = static_cast<QSplitter *>(FpPdf);
    LpPdf->addWidget(FpNavegacao);
    LpPdf->addWidget(pdfMostraDoc);
    LpPdf->setStretchFactor(1, 1);
    LpPdf->setSizes({150, 650});

    imgMostraDoc->setObjectName(QStringLiteral("imgMostraDoc"));
    imgMostraDoc->setAlignment(Qt::AlignCenter);
    imgMostraDoc->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(imgMostraDoc, &QWidget::customContextMenuRequested, this, &TFKOVA_Documento_Mostra::MenuImagem);
    FpRolagem->setWidget(imgMostraDoc);
    // The label grows to fill the view, which keeps a small image centred; one larger than the
    // view gets scroll bars.
    FpRolagem->setWidgetResizable(true);
    FpRolagem->setAlignment(Qt::AlignCenter);

    txtMostraDoc->setObjectName(QStringLiteral("txtMostraDoc"));
    txtMostraDoc->setReadOnly(true);
    txtMostraDoc->setLineWrapMode(QPlainTextEdit::NoWrap);

    FpOutro->setObjectName(QStringLiteral("pnOutro"));
    FpAviso->setObjectName(QStringLiteral("lbAviso"));
    FpAviso->setWordWrap(true);
    FpAviso->setAlignment(Qt::AlignCenter);
    FpGravar->setObjectName(QStringLiteral("btGravar"));
    connect(FpGravar, &QPushButton::clicked, this, [this] {
        // Exceptions must not leave a slot and reach Qt's event loop, so they are handled here:
        // first by the application, otherwise with a system error message.
        try {
            dmPrincipal->documentoGravaBlob(FiCodDocumento, false,
                                            FiconsLocalGravacao == TdmPrincipal::CiLocalDocumentos
                                                ? TdmGXR_AWSS3::CPastaDocumentos
                                                : TdmGXR_AWSS3::CPastaAnexos);
        } catch (const std::exception &E) {
            if (!IkvAplicacao::TrataExcecao(this, E))
                TFkvMensagem::ErroSistema(windowTitle(), E);
        }
    });
    auto *LpOutro = new QVBoxLayout(FpOutro);
    LpOutro->addStretch();
    LpOutro->addWidget(FpAviso);
    LpOutro->addWidget(FpGravar, 0, Qt::AlignCenter);
    LpOutro->addStretch();

    auto *LpPainel = new QVBoxLayout(pnMostra);
    LpPainel->setContentsMargins(0, 0, 0, 0);
    // All four start hidden, and the loader that succeeds shows its own. The casts give the list a
    // single element type.
    for (QWidget *LpVisor : {FpPdf, static_cast<QWidget *>(FpRolagem), static_cast<QWidget *>(txtMostraDoc), FpOutro}) {
        LpPainel->addWidget(LpVisor);
        LpVisor->hide();
    }
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addWidget(pnMostra);
    resize(800, 900);
}

TFKOVA_Documento_Mostra::~TFKOVA_Documento_Mostra()
{
    // The view may still be drawing pages of the document in the background.
    pdfMostraDoc->setDocument(nullptr);
    // Closed after the view has let go of it, and before Qt deletes this window's children, among
    // them the buffer CarregaPDF reads from.
    FpDocumento->close();
}

// The main window becomes the parent, so a viewer still open is destroyed along with it.
TFKOVA_Documento_Mostra *TFKOVA_Documento_Mostra::Nova(const QString &psTitulo)
{
    auto *LpJanela = new TFKOVA_Documento_Mostra(kvJanelaPrincipal::Atual());
    LpJanela->setWindowTitle(psTitulo);
    return LpJanela;
}

// The order matters: text comes last because an image format written as text, such as XPM, would
// pass that test too. A PDF is recognised by its signature at the very first byte. Empty content
// is tdOutro, as is anything with a NUL byte that is neither PDF nor a readable image.
TFKOVA_Documento_Mostra::TTipo TFKOVA_Documento_Mostra::TipoDoConteudo(const QByteArray &paConteudo)
{
    if (paConteudo.startsWith("%PDF-"))
        return tdPDF;
    QBuffer LBuffer;
    LBuffer.setData(paConteudo);
    LBuffer.open(QIODevice::ReadOnly);
    if (QImageReader(&LBuffer).canRead())
        return tdImagem;
    return !paConteudo.isEmpty() && PareceTexto(paConteudo) ? tdTexto : tdOutro;
}

// Loads the PDF, waits for the result and draws the page list. Nothing is shown on failure, so the
// caller can still put up the notice or drop the window.
bool TFKOVA_Documento_Mostra::CarregaPDF(const QByteArray &paConteudo)
{
    // The document goes on reading from the device as pages are drawn, so the buffer is a child of
    // the window and not a local variable.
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
        // The wait ends after ten seconds at most. If the document is still loading then, its
        // status is not Ready and the method returns false. With the loop as its context, the
        // timer cannot fire once the loop is gone.
        QTimer::singleShot(10000, &LEspera, &QEventLoop::quit);
        LEspera.exec();
    }
    if (FpDocumento->status() != QPdfDocument::Status::Ready)
        return false;
    for (int LiPagina = 0; LiPagina < FpDocumento->pageCount(); ++LiPagina) {
        const QSizeF LTamanho = FpDocumento->pagePointSize(LiPagina);
        // Fits the page into 96 by 128 while keeping its shape: an A4 page of 595 by 842 points
        // becomes 90 by 128.
        const QSize LMiniatura = LTamanho.scaled(QSizeF(96, 128), Qt::KeepAspectRatio).toSize();
        FpPaginas->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(FpDocumento->render(LiPagina, LMiniatura))),
                                               QString::number(LiPagina + 1)));
    }
    // Tab 1 holds the bookmarks and is of use only if the document has some.
    FpNavegacao->setTabEnabled(1, FpModeloMarcadores->rowCount() > 0);
    FeTipo = tdPDF;
    FpPdf->show();
    return true;
}

bool TFKOVA_Documento_Mostra::CarregaImagem(const QByteArray &paConteudo)
{
    QImage LImagem;
    // The type test asks only whether the data looks readable; here the whole image is decoded, so
    // a damaged file can still fail and return false.
    if (!LImagem.loadFromData(paConteudo))
        return false;
    imgMostraDoc->setPixmap(QPixmap::fromImage(LImagem));
    FeTipo = tdImagem;
    FpRolagem->show();
    return true;
}

void TFKOVA_Documento_Mostra::MostraTexto(const QByteArray &paConteudo)
{
    // UTF-8 when it is valid, else the Windows code page of the files the system writes.
    QStringDecoder LUtf8(QStringDecoder::Utf8);
    QString LsTexto = LUtf8.decode(paConteudo);
    // The error flag is known only after decoding. Plain ASCII reads the same either way, but the
    // byte 0xE7 followed by a letter is invalid UTF-8 and in the code page is ç.
    if (LUtf8.hasError())
        LsTexto = QStringDecoder("windows-1252").decode(paConteudo);
    txtMostraDoc->setPlainText(LsTexto);
    FeTipo = tdTexto;
    txtMostraDoc->show();
}

void TFKOVA_Documento_Mostra::MostraOutro(const QString &psMotivo)
{
    // Only the last part of the stored path is shown: C:/docs/plan.xls appears as plan.xls.
    FpAviso->setText(psMotivo + QStringLiteral("\nO arquivo \"") + QFileInfo(FsNomeArquivoOrigem).fileName()
                     + QStringLiteral("\" pode ser gravado no local que você escolher."));
    // The button fetches the document by its code, so without one there is nothing it could save.
    FpGravar->setVisible(FiCodDocumento > 0);
    FeTipo = tdOutro;
    FpOutro->show();
}

// Meant for one content per window: the loaders neither hide a viewer shown earlier nor clear the
// page list. The file name plays no part in choosing the viewer.
void TFKOVA_Documento_Mostra::Carrega(const QByteArray &paConteudo, const QString &psNomeArquivo)
{
    // Set before the switch, because MostraOutro puts the name in its notice.
    FsNomeArquivoOrigem = psNomeArquivo;
    switch (TipoDoConteudo(paConteudo)) {
    case tdPDF:
        if (!CarregaPDF(paConteudo))
            MostraOutro(QStringLiteral("O conteúdo do documento não é um PDF válido."));
        break;
    case tdImagem:
        if (!CarregaImagem(paConteudo))
            MostraOutro(QStringLiteral("A imagem do documento não pôde ser lida."));
        break;
    case tdTexto:
        MostraTexto(paConteudo);
        break;
    default:
        MostraOutro(QStringLiteral("Este tipo de documento não é mostrado pelo sistema."));
        break;
    }
}

void TFKOVA_Documento_Mostra::MenuImagem(const QPoint &pPonto)
{
    QMenu LMenu(this);
    LMenu.addAction(QStringLiteral("Copiar"), this, [this] { QGuiApplication::clipboard()->setPixmap(imgMostraDoc->pixmap()); });
    LMenu.addAction(QStringLiteral("Salvar como..."), this, [this] {
        const QString LsArquivo = dmPrincipal->SalvarArquivo(QStringLiteral("Salvar imagem"), QStringLiteral("png"));
        // An empty name means no file was chosen. The image format follows from the name's
        // extension, so an extension Qt cannot write also ends in the message.
        if (!LsArquivo.isEmpty() && !imgMostraDoc->pixmap().save(LsArquivo))
            TFkvMensagem::MensagemErro(windowTitle(), QStringLiteral("Não foi possível salvar a imagem."), LsArquivo);
    });
    // exec returns after the menu closes, so a local menu lives long enough. The point arrives in
    // the label's coordinates and has to be turned into screen coordinates.
    LMenu.exec(imgMostraDoc->mapToGlobal(pPonto));
}

// Skips the type test, as the caller promises a PDF. On failure the user is told, the unique_ptr
// destroys the window and the result is nullptr.
TFKOVA_Documento_Mostra *TFKOVA_Documento_Mostra::MostraPDF(const QByteArray &paConteudo, const QString &psTitulo)
{
    std::unique_ptr<TFKOVA_Documento_Mostra> LpJanela(Nova(psTitulo));
    if (!LpJanela->CarregaPDF(paConteudo)) {
        TFkvMensagem::MensagemErro(psTitulo, QStringLiteral("Não foi possível mostrar o documento."),
                                   QStringLiteral("O conteúdo não é um PDF válido."));
        return nullptr;
    }
    LpJanela->show();
    // From here on the window looks after itself: closing it deletes it.
    return LpJanela.release();
}

// Builds the viewer of a stored document without showing it; the caller either shows it or moves
// its panel elsewhere. A document that cannot be found throws, and the half-built window is freed
// on the way out.
TFKOVA_Documento_Mostra *TFKOVA_Documento_Mostra::MostraDocumento(qint64 piCodDocumento, const QString &psNomeArquivoOrigem,
                                                                  int piconsLocalGravacao)
{
    std::unique_ptr<TFKOVA_Documento_Mostra> LpJanela(Nova(QStringLiteral("Visualizando documento ID ")
                                                           + QString::number(piCodDocumento)));
    // The code and the storage place must be set before Carrega, since the notice decides from the
    // code whether to offer the save button.
    LpJanela->FiCodDocumento = piCodDocumento;
    LpJanela->FiconsLocalGravacao = piconsLocalGravacao;
    const QString LsPasta = piconsLocalGravacao == TdmPrincipal::CiLocalDocumentos ? TdmGXR_AWSS3::CPastaDocumentos
                                                                                    : TdmGXR_AWSS3::CPastaAnexos;
    std::unique_ptr<QIODevice> LpConteudo = dmPrincipal ? dmPrincipal->documentoStreamBlob(piCodDocumento, LsPasta) : nullptr;
    if (!LpConteudo)
        throw EkvErroDataSet(QStringLiteral("Documento %1 não encontrado.").arg(piCodDocumento));
    LpJanela->Carrega(LpConteudo->readAll(), psNomeArquivoOrigem);
    return LpJanela.release();
}

// Returns without waiting for the user. The window may be closed, and so deleted, while the caller
// still holds the pointer.
TFKOVA_Documento_Mostra *TFKOVA_Documento_Mostra::Mostra(qint64 piCodDocumento, const QString &psNomeArquivoOrigem,
                                                         int piconsLocalGravacao)
{
    TFKOVA_Documento_Mostra *LpJanela = MostraDocumento(piCodDocumento, psNomeArquivoOrigem, piconsLocalGravacao);
    LpJanela->show();
    return LpJanela;
}

// Looks up the file name and storage place by code, then blocks until the viewer is closed. False
// means that no document has this code; an error while loading reaches the caller as an exception.
bool TFKOVA_Documento_Mostra::Visualiza(qint64 piCodDocumento)
{
    TkvOracleQuery LDocumento;
    LDocumento.SetSession(dmPrincipal->SessaoORCL);
    LDocumento.SetSQL(QStringLiteral("SELECT arquivoorigem, conslocalgravacao FROM vw_glb_documento WHERE coddocumento=:COD"));
    LDocumento.SetVariable(QStringLiteral("COD"), piCodDocumento);
    LDocumento.Execute();
    if (LDocumento.Eof())
        return false;
    QPointer<TFKOVA_Documento_Mostra> LpJanela =
        MostraDocumento(piCodDocumento, LDocumento.FieldAsString(0), int(LDocumento.Field(1).toInt()));
    // Qt applies the modality when a window is shown, so it has to be set before show.
    LpJanela->setWindowModality(Qt::ApplicationModal);
    QEventLoop LLaco;
    // Connected before the window appears, so its destruction cannot be missed. The window deletes
    // itself on closing, which makes destroyed the signal that the user has finished.
    connect(LpJanela, &QObject::destroyed, &LLaco, &QEventLoop::quit);
    LpJanela->show();
    // If the window is already gone, quit has come and gone too, and the loop would wait for ever;
    // the QPointer is empty then and the loop is skipped.
    if (LpJanela)
        LLaco.exec();
    return true;
}
