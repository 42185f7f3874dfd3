#pragma once

#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QScrollArea;

// Shows a stored document inside the program: a PDF in the PDF viewer, a picture (JPG, BMP,
// PNG) in an image control. Any other kind is only saved where the user chooses, never
// opened: the program does not hand downloaded files to the system to run.
class TFKOVA_Documento_Mostra : public QWidget {
    Q_OBJECT
public:
    explicit TFKOVA_Documento_Mostra(QWidget *poPai = nullptr);

    // The window showing the document (owned by the main window, freed when closed), or
    // nullptr when it was saved instead or could not be read.
    static TFKOVA_Documento_Mostra *MostraDocumento(qint64 piCodDocumento, const QString &psNomeArquivoOrigem,
                                                    int piconsLocalGravacao);
    // A PDF given by its bytes, under a caption.
    static TFKOVA_Documento_Mostra *MostraPDF(const QByteArray &paConteudo, const QString &psTitulo);

    QPdfView *pdfVisualizador() const { return FpPdf; }
    QLabel *imgVisualizador() const { return FpImagem; }
    QPdfDocument *Documento() const { return FpDocumento; }

private:
    bool CarregaPDF(const QByteArray &paConteudo);
    bool CarregaImagem(const QByteArray &paConteudo);
    static TFKOVA_Documento_Mostra *Nova(const QString &psTitulo);

    QPdfDocument *FpDocumento;
    QPdfView *FpPdf;
    QScrollArea *FpRolagem;
    QLabel *FpImagem;
};
