#pragma once

#include <QByteArray>
#include <QWidget>

class QLabel;
class QListWidget;
class QPdfBookmarkModel;
class QPdfDocument;
class QPdfView;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTreeView;

// Shows a stored document inside the program, recognised by its content: a PDF in the PDF
// viewer (with its pages and bookmarks beside it), a picture in an image control (copy and
// save in its menu), plain text in a read-only text box. Any other kind is never opened or run:
// the panel says so and offers to save it where the user chooses, under a name reduced to safe
// characters. Everything is in the panel pnMostra, which other screens may embed.
class TFKOVA_Documento_Mostra : public QWidget {
    Q_OBJECT
public:
    enum TTipo { tdNenhum, tdPDF, tdImagem, tdTexto, tdOutro };

    explicit TFKOVA_Documento_Mostra(QWidget *poPai = nullptr);
    ~TFKOVA_Documento_Mostra() override;

    // Creates the viewer (owned by the main window, freed when closed), loads the document
    // (from "documentos" for place 84, else from "anexos") and returns it without showing it.
    // Raises when the document's bytes cannot be read.
    static TFKOVA_Documento_Mostra *MostraDocumento(qint64 piCodDocumento, const QString &psNomeArquivoOrigem,
                                                    int piconsLocalGravacao);
    // The same, shown as a window of its own.
    static TFKOVA_Documento_Mostra *Mostra(qint64 piCodDocumento, const QString &psNomeArquivoOrigem,
                                           int piconsLocalGravacao);
    // An attachment by its code alone (name and place from vw_glb_documento), shown modally
    // until the user closes it; false when there is no such document.
    static bool Visualiza(qint64 piCodDocumento);
    // A PDF given by its bytes, under a caption.
    static TFKOVA_Documento_Mostra *MostraPDF(const QByteArray &paConteudo, const QString &psTitulo);

    // The kind a content is shown as.
    static TTipo TipoDoConteudo(const QByteArray &paConteudo);

    TTipo Tipo() const { return FeTipo; }
    qint64 CodDocumento() const { return FiCodDocumento; }
    QWidget *pnMostra;
    QPdfView *pdfVisualizador() const { return pdfMostraDoc; }
    QLabel *imgVisualizador() const { return imgMostraDoc; }
    QPlainTextEdit *txtVisualizador() const { return txtMostraDoc; }
    QPdfDocument *Documento() const { return FpDocumento; }
    QListWidget *Paginas() const { return FpPaginas; }
    QTreeView *Marcadores() const { return FpMarcadores; }
    QLabel *Aviso() const { return FpAviso; }
    QPushButton *BotaoGravar() const { return FpGravar; }

private:
    void Carrega(const QByteArray &paConteudo, const QString &psNomeArquivo);
    bool CarregaPDF(const QByteArray &paConteudo);
    bool CarregaImagem(const QByteArray &paConteudo);
    void MostraTexto(const QByteArray &paConteudo);
    void MostraOutro(const QString &psMotivo);
    void MenuImagem(const QPoint &pPonto);
    static TFKOVA_Documento_Mostra *Nova(const QString &psTitulo);

    qint64 FiCodDocumento = 0;
    int FiconsLocalGravacao = 0;
    QString FsNomeArquivoOrigem;
    TTipo FeTipo = tdNenhum;
    QPdfDocument *FpDocumento;
    QPdfBookmarkModel *FpModeloMarcadores;
    QWidget *FpPdf;
    QTabWidget *FpNavegacao;
    QListWidget *FpPaginas;
    QTreeView *FpMarcadores;
    QPdfView *pdfMostraDoc;
    QScrollArea *FpRolagem;
    QLabel *imgMostraDoc;
    QPlainTextEdit *txtMostraDoc;
    QWidget *FpOutro;
    QLabel *FpAviso;
    QPushButton *FpGravar;
};
