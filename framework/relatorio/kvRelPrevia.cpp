/*
 * Shows a prepared report as a scrolling column of pages and sends it to a printer, a PDF file or
 * a spreadsheet. The document is shared and read-only, with its sizes in millimetres; the page
 * widget turns them into pixels from the screen resolution and the zoom, and the scroll position
 * alone decides which page is the current one. A change of document goes through SetDocumento,
 * which rebuilds the outline, the page area and the page label together. The file chooser of the
 * export buttons is one slot shared by all previews.
 */
#include "kvRelPrevia.h"

#include "KOVAMensagem.h"
#include "kvRelPlanilha.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int CiEspaco = 12;    // between pages, pixels

struct TEscolha {
    const void *pDono = nullptr;
    TFkvRelPrevia::TEscolheArquivo fEscolhe;
};

TEscolha &Escolha()
{
    static TEscolha LEscolha;
    return LEscolha;
}

QString EscolheArquivo(const QString &psTitulo, const QString &psExtensao)
{
    // A copy, so the function stays alive while it runs even if the call itself installs or
    // removes a chooser. With none installed, the empty result reads as a cancelled choice and the
    // export button does nothing.
    const TFkvRelPrevia::TEscolheArquivo LfEscolhe = Escolha().fEscolhe;
    return LfEscolhe ? LfEscolhe(psTitulo, psExtensao) : QString();
}

}  // namespace

void TFkvRelPrevia::DefineEscolhaArquivo(const void *pDono, TEscolheArquivo pfEscolhe)
{
    Escolha() = TEscolha{pDono, std::move(pfEscolhe)};
}

void TFkvRelPrevia::RemoveEscolhaArquivo(const void *pDono)
{
    // An owner that has since been replaced must not take away its successor's chooser.
    if (Escolha().pDono == pDono)
        Escolha() = TEscolha{};
}

// The pages at the preview's zoom, painted when they come into view.
class TkvRelPaginas : public QWidget {
public:
    TkvRelPaginas(TFkvRelPrevia &pPrevia) : QWidget(nullptr), FPrevia(pPrevia) { setObjectName(QStringLiteral("paginas")); }

    // At 96 dpi and zoom 1 this is 96 / 25.4, about 3.78 pixels per millimetre, so a 210 x 297 mm
    // page measures 794 x 1123 pixels.
    double PontosPorMm() const { return logicalDpiX() / 25.4 * FPrevia.Zoom(); }
    QSize TamanhoPagina() const
    {
        const QSizeF LTamanho = FPrevia.Documento().oTamanho * PontosPorMm();
        return LTamanho.toSize();
    }
    // Top edge of a page counted from 0, with a gap above each one. For pages 1123 pixels high,
    // page 0 starts at 12 and page 1 at 1147.
    int Topo(int piPagina) const { return CiEspaco + piPagina * (TamanhoPagina().height() + CiEspaco); }
    void Atualiza()
    {
        const QSize LPagina = TamanhoPagina();
        // A document with no pages still gets the room of one. Topo of the page count is the
        // bottom of the last page plus a gap, which is the full height.
        const int LiPaginas = std::max(1, FPrevia.Documento().Paginas());
        setFixedSize(LPagina.width() + 2 * CiEspaco, Topo(LiPaginas));
        update();
    }
    // In millimetres from the page's corner, so the highlight stays on its text when the zoom
    // changes.
    QRectF Destaque;
    int iPaginaDestaque = -1;

protected:
    void paintEvent(QPaintEvent *pEvento) override
    {
        QPainter LPintor(this);
        LPintor.fillRect(rect(), palette().color(QPalette::Dark));
        const QSize LPagina = TamanhoPagina();
        const double f = PontosPorMm();
        for (int p = 0; p < FPrevia.Documento().Paginas(); ++p) {
            const QRect LArea(CiEspaco, Topo(p), LPagina.width(), LPagina.height());
            if (!LArea.intersects(pEvento->rect()))
                continue;
            LPintor.fillRect(LArea, Qt::white);
            LPintor.save();
            LPintor.translate(LArea.topLeft());
            // Set after the translation, in page coordinates: it keeps content that runs past the
            // page edge out of the gap. The restore below drops both before the next page.
            LPintor.setClipRect(QRect(QPoint(0, 0), LPagina));
            FPrevia.Documento().PintaPagina(LPintor, p, f);
            if (p == iPaginaDestaque)
                LPintor.fillRect(QRectF(Destaque.topLeft() * f, Destaque.size() * f), QColor(255, 200, 0, 90));
            LPintor.restore();
        }
    }

private:
    TFkvRelPrevia &FPrevia;
};

TFkvRelPrevia::TFkvRelPrevia(std::shared_ptr<const TkvRelDocumento> poDocumento, QWidget *pPai)
    : QWidget(pPai), FoDocumento(std::move(poDocumento))
{
    setObjectName(QStringLiteral("TFkvRelPrevia"));
    setWindowTitle(QStringLiteral("Relatório: ") + FoDocumento->sNome);
    FsTitulo = FoDocumento->sNome;
    auto *LpBarra = new QToolBar(this);
    LpBarra->setObjectName(QStringLiteral("barraPrevia"));
    auto Acao = [&](const char *psNome, const QString &psTexto, auto pfAcao) {
        QAction *LpAcao = LpBarra->addAction(psTexto, this, pfAcao);
        LpAcao->setObjectName(QLatin1String(psNome));
        return LpAcao;
    };
    Acao("acImprimir", QStringLiteral("Imprimir"), [this] { Imprime(); });
    Acao("acExportarPDF", QStringLiteral("Exportar PDF"), [this] {
        const QString LsArquivo = EscolheArquivo(QStringLiteral("Exportar para PDF"), QStringLiteral("pdf"));
        if (!LsArquivo.isEmpty())
            ExportaPDF(LsArquivo);
    });
    Acao("acExportarXLSX", QStringLiteral("Exportar planilha"), [this] {
        const QString LsArquivo = EscolheArquivo(QStringLiteral("Exportar para planilha"), QStringLiteral("xlsx"));
        if (!LsArquivo.isEmpty())
            ExportaXLSX(LsArquivo);
    });
    Acao("acConfigurarPagina", QStringLiteral("Configurar página"), [this] { ConfiguraPagina(); });
    LpBarra->addSeparator();
    Acao("acDiminuir", QStringLiteral("−"), [this] { SetZoom(FnZoom / 1.25); });
    FpZoom = new QComboBox(LpBarra);
    FpZoom->setObjectName(QStringLiteral("cbZoom"));
    FpZoom->setEditable(true);
    for (int LiZoom : {50, 75, 100, 125, 150, 200})
        FpZoom->addItem(QStringLiteral("%1%").arg(LiZoom), LiZoom / 100.0);
    FpZoom->addItem(QStringLiteral("Largura da página"), -1.0);
    connect(FpZoom, &QComboBox::activated, this, [this](int piIndice) {
        const double LnZoom = FpZoom->itemData(piIndice).toDouble();
        // The page-width entry carries -1. Dividing the page's pixel width by the present zoom
        // gives its width at zoom 1, and the viewport less both gaps is divided by that: an 824
        // pixel viewport and a page of 794 pixels at zoom 1 give 800 / 794, about 1.01.
        if (LnZoom > 0)
            SetZoom(LnZoom);
        else
            SetZoom(std::max(0.2, (FpRolagem->viewport()->width() - 2 * CiEspaco) / (FpPaginas->TamanhoPagina().width() / FnZoom)));
    });
    LpBarra->addWidget(FpZoom);
    Acao("acAumentar", QStringLiteral("+"), [this] { SetZoom(FnZoom * 1.25); });
    LpBarra->addSeparator();
    Acao("acAnterior", QStringLiteral("◀"), [this] { IrParaPagina(PaginaAtual() - 1); });
    FpRotuloPagina = new QLabel(LpBarra);
    FpRotuloPagina->setObjectName(QStringLiteral("lbPagina"));
    LpBarra->addWidget(FpRotuloPagina);
    Acao("acProxima", QStringLiteral("▶"), [this] { IrParaPagina(PaginaAtual() + 1); });
    LpBarra->addSeparator();
    FpProcura = new QLineEdit(LpBarra);
    FpProcura->setObjectName(QStringLiteral("edProcurar"));
    FpProcura->setPlaceholderText(QStringLiteral("Procurar"));
    FpProcura->setMaximumWidth(180);
    connect(FpProcura, &QLineEdit::returnPressed, this, [this] {
        if (!Procura(FpProcura->text()))
            TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Procurar"),
                                QStringLiteral("O texto <b>%1</b> não foi encontrado.").arg(FpProcura->text().toHtmlEscaped()));
    });
    LpBarra->addWidget(FpProcura);

    FpArvore = new QTreeWidget(this);
    FpArvore->setObjectName(QStringLiteral("arvoreGrupos"));
    FpArvore->setHeaderLabel(QStringLiteral("Grupos"));
    connect(FpArvore, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *pItem) {
        // The index stored by MontaArvore; it fits the current document because the tree is
        // rebuilt with each one.
        const int LiMarcador = pItem->data(0, Qt::UserRole).toInt();
        const TkvRelMarcador &LMarca = FoDocumento->aMarcadores[LiMarcador];
        IrParaPagina(LMarca.iPagina);
        FpRolagem->verticalScrollBar()->setValue(FpPaginas->Topo(LMarca.iPagina) + int(LMarca.nY * FpPaginas->PontosPorMm()) - CiEspaco);
    });
    FpPaginas = new TkvRelPaginas(*this);
    FpRolagem = new QScrollArea(this);
    FpRolagem->setObjectName(QStringLiteral("rolagemPaginas"));
    FpRolagem->setWidget(FpPaginas);
    FpRolagem->setAlignment(Qt::AlignHCenter);
    FpRolagem->setBackgroundRole(QPalette::Dark);
    connect(FpRolagem->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { AtualizaRotulo(); });
    auto *LpDivisao = new QSplitter(this);
    LpDivisao->addWidget(FpArvore);
    LpDivisao->addWidget(FpRolagem);
    LpDivisao->setStretchFactor(1, 1);
    LpDivisao->setSizes({180, 800});
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->setSpacing(0);
    LpLayout->addWidget(LpBarra);
    LpLayout->addWidget(LpDivisao);
    // Has to wait until here: it fills the tree, the page area and the label and reads the scroll
    // bar, which must all exist.
    SetDocumento(FoDocumento);
    // The 100% entry, matching the initial zoom. A choice made from code does not emit activated,
    // so no zoom is applied.
    FpZoom->setCurrentIndex(2);
    resize(1000, 760);
}

void TFkvRelPrevia::SetDocumento(std::shared_ptr<const TkvRelDocumento> poDocumento)
{
    FoDocumento = std::move(poDocumento);
    FiAchado = -1;
    MontaArvore();
    FpPaginas->Atualiza();
    AtualizaRotulo();
}

void TFkvRelPrevia::SetDadosPDF(const QString &psTitulo, const QString &psAssunto, const QString &psAutor)
{
    FsTitulo = psTitulo;
    FsAssunto = psAssunto;
    FsAutor = psAutor;
}

void TFkvRelPrevia::MontaArvore()
{
    FpArvore->clear();
    std::vector<QTreeWidgetItem *> LaPais;
    for (std::size_t i = 0; i < FoDocumento->aMarcadores.size(); ++i) {
        const TkvRelMarcador &LMarca = FoDocumento->aMarcadores[i];
        // LaPais holds the path from the root to the previous item. Cutting it to the marker's
        // level leaves the parent last: with levels 0, 1, 1 the third marker drops the second and
        // hangs under the first. A level may therefore be at most one deeper than that of the
        // marker before it.
        LaPais.resize(std::size_t(LMarca.iNivel));
        auto *LpItem = LaPais.empty() ? new QTreeWidgetItem(FpArvore) : new QTreeWidgetItem(LaPais.back());
        LpItem->setText(0, LMarca.sTexto);
        LpItem->setData(0, Qt::UserRole, int(i));
        LaPais.push_back(LpItem);
    }
    FpArvore->setVisible(!FoDocumento->aMarcadores.empty());
}

void TFkvRelPrevia::SetZoom(double pnZoom)
{
    // Limits the zoom to 20% to 500%. FnZoom must be set before the page area is resized, as its
    // sizes are computed from it; the label follows because the same scroll offset can now fall on
    // another page.
    FnZoom = std::clamp(pnZoom, 0.2, 5.0);
    FpZoom->setEditText(QStringLiteral("%1%").arg(qRound(FnZoom * 100)));
    FpPaginas->Atualiza();
    AtualizaRotulo();
}

int TFkvRelPrevia::PaginaAtual() const
{
    // One page plus one gap, the same step as in Topo, so the offset IrParaPagina asks for is
    // exactly where that page begins here: with 1123 pixel pages, offsets 0 to 1134 are page 0 and
    // 1135 is page 1.
    const int LiAltura = FpPaginas->TamanhoPagina().height() + CiEspaco;
    return LiAltura > 0 ? std::clamp(FpRolagem->verticalScrollBar()->value() / LiAltura, 0, std::max(0, FoDocumento->Paginas() - 1)) : 0;
}

void TFkvRelPrevia::IrParaPagina(int piPagina)
{
    // The inner max keeps the upper limit at 0 for an empty document, since std::clamp needs its
    // limits in order.
    piPagina = std::clamp(piPagina, 0, std::max(0, FoDocumento->Paginas() - 1));
    FpRolagem->verticalScrollBar()->setValue(FpPaginas->Topo(piPagina) - CiEspaco);
    AtualizaRotulo();
}

void TFkvRelPrevia::AtualizaRotulo()
{
    FpRotuloPagina->setText(QStringLiteral(" Página %1 de %2 ").arg(PaginaAtual() + 1).arg(FoDocumento->Paginas()));
}

bool TFkvRelPrevia::Procura(const QString &psTexto)
{
    const auto LaAchados = FoDocumento->Procura(psTexto);
    if (LaAchados.empty()) {
        FpPaginas->iPaginaDestaque = -1;
        FpPaginas->update();
        return false;
    }
    // Moves on from the last find and wraps round: three results give 0, 1, 2, then 0 again. The
    // modulo uses the size of the present list, so the index stays in range when the text has
    // changed.
    FiAchado = (FiAchado + 1) % int(LaAchados.size());
    const auto &[LiPagina, LArea] = LaAchados[FiAchado];
    FpPaginas->iPaginaDestaque = LiPagina;
    FpPaginas->Destaque = LArea;
    FpRolagem->verticalScrollBar()->setValue(FpPaginas->Topo(LiPagina) + int(LArea.top() * FpPaginas->PontosPorMm()) - 40);
    FpPaginas->update();
    AtualizaRotulo();
    return true;
}

void TFkvRelPrevia::Imprime()
{
    QPrinter LImpressora(QPrinter::HighResolution);
    LImpressora.setDocName(FsTitulo);
    LImpressora.setPageLayout(QPageLayout(QPageSize(FoDocumento->oTamanho, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    QPrintDialog LDialogo(&LImpressora, this);
    if (LDialogo.exec() != QDialog::Accepted)
        return;
    QPainter LPintor(&LImpressora);
    const double f = LImpressora.resolution() / 25.4;
    for (int p = 0; p < FoDocumento->Paginas(); ++p) {
        // The painter starts on the first page by itself, so a new one is asked for only between
        // pages.
        if (p > 0)
            LImpressora.newPage();
        FoDocumento->PintaPagina(LPintor, p, f);
    }
}

bool TFkvRelPrevia::ExportaPDF(const QString &psArquivo)
{
    QString LsErro;
    if (FoDocumento->ExportaPDF(psArquivo, FsTitulo, FsAssunto, FsAutor, LsErro))
        return true;
    TFkvMensagem::MensagemErro(windowTitle(), QStringLiteral("Exportação para PDF"), LsErro);
    return false;
}

bool TFkvRelPrevia::ExportaXLSX(const QString &psArquivo)
{
    QString LsErro;
    if (kvRelExportaPlanilha(*FoDocumento, psArquivo, FsTitulo, LsErro))
        return true;
    TFkvMensagem::MensagemErro(windowTitle(), QStringLiteral("Exportação para planilha"), LsErro);
    return false;
}

void TFkvRelPrevia::ConfiguraPagina()
{
    // Without a function to lay the report out again a new setup could have no effect, so the
    // dialog is not shown.
    if (!fRefaz)
        return;
    QPrinter LImpressora;
    LImpressora.setPageSize(QPageSize(FoDocumento->oTamanho, QPageSize::Millimeter));
    QPageSetupDialog LDialogo(&LImpressora, this);
    if (LDialogo.exec() != QDialog::Accepted)
        return;
    // A null result keeps the present document on show.
    if (auto LoNovo = fRefaz(LImpressora.pageLayout()))
        SetDocumento(std::move(LoNovo));
}
