#pragma once

#include "kvRelDocumento.h"

#include <QPageLayout>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSplitter;
class QTreeWidget;
class TkvRelPaginas;

// The preview of a prepared report: its pages one under the other, with printing, export to
// PDF and XLSX, zoom, find, the outline of its groups and the page setup (which lays the
// report out again through the given function).
class TFkvRelPrevia : public QWidget {
    Q_OBJECT
public:
    // pfRefaz: prepares the report again with a new page setup, or returns nullptr.
    TFkvRelPrevia(std::shared_ptr<const TkvRelDocumento> poDocumento, QWidget *pPai = nullptr);

    const TkvRelDocumento &Documento() const { return *FoDocumento; }
    void SetDocumento(std::shared_ptr<const TkvRelDocumento> poDocumento);
    // Title, subject and author of the PDF export.
    void SetDadosPDF(const QString &psTitulo, const QString &psAssunto, const QString &psAutor);
    std::function<std::shared_ptr<const TkvRelDocumento>(const QPageLayout &)> fRefaz;

    double Zoom() const { return FnZoom; }
    void SetZoom(double pnZoom);
    int PaginaAtual() const;
    void IrParaPagina(int piPagina);
    // Finds the next text holding psTexto from the current find; false when none.
    bool Procura(const QString &psTexto);

    // Where the export buttons ask for the file (title, extension; empty: none chosen). The main
    // data module, above this library, installs its save dialog; only the owner that installed
    // it removes it.
    using TEscolheArquivo = std::function<QString(const QString &psTitulo, const QString &psExtensao)>;
    static void DefineEscolhaArquivo(const void *pDono, TEscolheArquivo pfEscolhe);
    static void RemoveEscolhaArquivo(const void *pDono);

    void Imprime();
    bool ExportaPDF(const QString &psArquivo);
    bool ExportaXLSX(const QString &psArquivo);
    void ConfiguraPagina();

private:
    void MontaArvore();
    void AtualizaRotulo();

    std::shared_ptr<const TkvRelDocumento> FoDocumento;
    QString FsTitulo, FsAssunto, FsAutor;
    double FnZoom = 1.0;
    int FiAchado = -1;
    TkvRelPaginas *FpPaginas;
    QScrollArea *FpRolagem;
    QTreeWidget *FpArvore;
    QComboBox *FpZoom;
    QLineEdit *FpProcura;
    QLabel *FpRotuloPagina;
};
