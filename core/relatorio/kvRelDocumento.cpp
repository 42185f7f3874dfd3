/*
 * Paints pages that are already laid out, reads and searches their texts, and turns them into a
 * PDF. Positions are kept in millimetres, so one painting routine serves devices of different
 * resolutions through a scale factor. The export paints the pages into memory, appends a new
 * information dictionary to those bytes and then saves them to disk. Items refer to fonts and
 * pictures by index into the document's lists, so those lists must keep their order once items
 * point into them.
 */
#include "kvRelDocumento.h"

#include <QBuffer>
#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace {

// Dots per inch of the PDF; divided by 25.4 it gives about 23.62 dots per millimetre, the scale
// handed to PintaPagina.
constexpr int CiResolucaoPDF = 600;

QRectF EmPontos(const QRectF &pArea, double f)
{
    return QRectF(pArea.x() * f, pArea.y() * f, pArea.width() * f, pArea.height() * f);
}

// A PDF text string: UTF-16BE with its byte-order mark, in hexadecimal.
QByteArray TextoPDF(const QString &psTexto)
{
    QByteArray LBytes("\xFE\xFF", 2);
    // The high byte goes first, so "ã" (U+00E3) becomes <FEFF00E3>. A character beyond U+FFFF is
    // already two units here. In hexadecimal, parentheses and backslashes need no escaping.
    for (const QChar c : psTexto) {
        LBytes.append(char(c.unicode() >> 8));
        LBytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + LBytes.toHex().toUpper() + '>';
}

// Qt's writer sets title and creator only: an incremental update gives the document a new
// information dictionary with author and subject as well.
QByteArray ComInformacoes(QByteArray paPDF, const QString &psTitulo, const QString &psAssunto, const QString &psAutor)
{
    // The last occurrences count, as a PDF is read from its end. If the expected trailer is not
    // found, the bytes go back unchanged and the export still succeeds.
    const qsizetype LiTrailer = paPDF.lastIndexOf("trailer");
    const qsizetype LiStartXref = paPDF.lastIndexOf("startxref");
    if (LiTrailer < 0 || LiStartXref < LiTrailer)
        return paPDF;
    const QString LsTrailer = QString::fromLatin1(paPDF.mid(LiTrailer, LiStartXref - LiTrailer));
    const auto LTamanho = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(LsTrailer);
    const auto LRaiz = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(LsTrailer);
    const auto LXref = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)"))
                           .match(QString::fromLatin1(paPDF.mid(LiStartXref)));
    if (!LTamanho.hasMatch() || !LRaiz.hasMatch() || !LXref.hasMatch())
        return paPDF;
    // /Size is one more than the highest object number, so it is the first free one: with /Size 12
    // the new object is 12 and the new trailer says /Size 13.
    const int LiObjeto = LTamanho.captured(1).toInt();
    if (!paPDF.endsWith('\n'))
        paPDF.append('\n');
    // The offset for the cross-reference entry must be taken after the line break is added and
    // before the object is appended.
    const qsizetype LiInicioObjeto = paPDF.size();
    QByteArray LInfo = QByteArray::number(LiObjeto) + " 0 obj\n<<\n";
    LInfo += "/Title " + TextoPDF(psTitulo) + "\n";
    if (!psAutor.isEmpty())
        LInfo += "/Author " + TextoPDF(psAutor) + "\n";
    if (!psAssunto.isEmpty())
        LInfo += "/Subject " + TextoPDF(psAssunto) + "\n";
    LInfo += "/Creator " + TextoPDF(QStringLiteral("GXR")) + "\n";
    LInfo += "/CreationDate (D:" + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ")\n";
    LInfo += ">>\nendobj\n";
    paPDF += LInfo;
    const qsizetype LiInicioXref = paPDF.size();
    paPDF += "xref\n" + QByteArray::number(LiObjeto) + " 1\n";
    // An entry must be exactly 20 bytes, line end included: offset 48213 is written as 0000048213.
    paPDF += QByteArray::number(LiInicioObjeto).rightJustified(10, '0') + " 00000 n\r\n";
    // This trailer is the one read first, so it repeats /Root, and /Prev leads to the writer's own
    // table for the other objects.
    paPDF += "trailer\n<<\n/Size " + QByteArray::number(LiObjeto + 1) + "\n/Root " + LRaiz.captured(1).toLatin1()
             + "\n/Info " + QByteArray::number(LiObjeto) + " 0 R\n/Prev " + LXref.captured(1).toLatin1() + "\n>>\n";
    paPDF += "startxref\n" + QByteArray::number(LiInicioXref) + "\n%%EOF\n";
    return paPDF;
}

}  // namespace

int TkvRelDocumento::Fonte(const QFont &pFonte)
{
    // An equal font gets the index it already has, so the list does not grow with each use.
    for (std::size_t i = 0; i < aFontes.size(); ++i)
        if (aFontes[i] == pFonte)
            return int(i);
    aFontes.push_back(pFonte);
    return int(aFontes.size()) - 1;
}

void TkvRelDocumento::PintaPagina(QPainter &pPintor, int piPagina, double f) const
{
    // PDF relies on this return to give a document without pages one blank page.
    if (piPagina < 0 || piPagina >= Paginas())
        return;
    int LiFonteAtual = -1;
    for (const TkvRelItem &LItem : aPaginas[piPagina].aItens) {
        const QRectF LArea = EmPontos(LItem.rArea, f);
        switch (LItem.eTipo) {
        case TkvRelItem::Texto:
            if (LItem.cFundo.isValid())
                pPintor.fillRect(LArea, LItem.cFundo);
            if (LItem.bBorda) {
                pPintor.setPen(QPen(Qt::black, LItem.nEspessura * f));
                pPintor.drawRect(LArea);
            }
            if (LItem.iFonte != LiFonteAtual) {
                pPintor.setFont(aFontes[LItem.iFonte]);
                LiFonteAtual = LItem.iFonte;
            }
            pPintor.setPen(LItem.cCor);
            pPintor.drawText(LArea, LItem.iAlinhamento | (LItem.bQuebra ? Qt::TextWordWrap : 0), LItem.sTexto);
            break;
        case TkvRelItem::Linha:
            // At least one device unit wide: at 3.78 units per millimetre a 0.2 mm line would
            // otherwise be 0.76 wide.
            pPintor.setPen(QPen(LItem.cCor, std::max(LItem.nEspessura * f, 1.0)));
            pPintor.drawLine(LArea.topLeft(), LArea.bottomRight());
            break;
        case TkvRelItem::Imagem:
            if (LItem.iImagem >= 0 && LItem.iImagem < int(aImagens.size())) {
                const QImage &LImagem = aImagens[LItem.iImagem];
                // The picture keeps its proportions and sits at the top left: 200 by 100 pixels in
                // a 30 by 30 area are drawn 30 by 15.
                QSizeF LTamanho = LImagem.size();
                LTamanho.scale(LArea.size(), Qt::KeepAspectRatio);
                pPintor.drawImage(QRectF(LArea.topLeft(), LTamanho), LImagem);
            }
            break;
        }
    }
}

QString TkvRelDocumento::TextoPagina(int piPagina) const
{
    if (piPagina < 0 || piPagina >= Paginas())
        return QString();
    std::vector<const TkvRelItem *> LaTextos;
    for (const TkvRelItem &LItem : aPaginas[piPagina].aItens)
        if (LItem.eTipo == TkvRelItem::Texto && !LItem.sTexto.isEmpty())
            LaTextos.push_back(&LItem);
    std::stable_sort(LaTextos.begin(), LaTextos.end(), [](const TkvRelItem *a, const TkvRelItem *b) {
        if (qAbs(a->rArea.top() - b->rArea.top()) > 0.5)
            return a->rArea.top() < b->rArea.top();
        return a->rArea.left() < b->rArea.left();
    });
    QStringList LaLinhas;
    for (const TkvRelItem *LItem : LaTextos)
        LaLinhas << LItem->sTexto;
    return LaLinhas.join(u'\n');
}

std::vector<std::pair<int, QRectF>> TkvRelDocumento::Procura(const QString &psTexto) const
{
    std::vector<std::pair<int, QRectF>> LaAchados;
    // Every text contains the empty text, so without this return an empty search would find them
    // all.
    if (psTexto.isEmpty())
        return LaAchados;
    for (int p = 0; p < Paginas(); ++p)
        for (const TkvRelItem &LItem : aPaginas[p].aItens)
            if (LItem.eTipo == TkvRelItem::Texto && LItem.sTexto.contains(psTexto, Qt::CaseInsensitive))
                LaAchados.emplace_back(p, LItem.rArea);
    return LaAchados;
}

QByteArray TkvRelDocumento::PDF(const QString &psTitulo, const QString &psAssunto, const QString &psAutor) const
{
    QBuffer LBuffer;
    LBuffer.open(QIODevice::WriteOnly);
    {
        // The block ends the painter and then the writer before the buffer is read: the trailer
        // that ComInformacoes looks for is written when painting ends.
        QPdfWriter LPdf(&LBuffer);
        LPdf.setResolution(CiResolucaoPDF);
        LPdf.setTitle(psTitulo);
        LPdf.setCreator(QStringLiteral("GXR"));
        const QSizeF LTamanho = oTamanho.isValid() ? oTamanho : QSizeF(210, 297);
        // No margins here, because the items' positions already include those of the report.
        LPdf.setPageLayout(QPageLayout(QPageSize(LTamanho, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
        QPainter LPintor(&LPdf);
        const double f = CiResolucaoPDF / 25.4;
        for (int p = 0; p < std::max(Paginas(), 1); ++p) {
            if (p > 0)
                LPdf.newPage();
            PintaPagina(LPintor, p, f);
        }
    }
    return ComInformacoes(LBuffer.data(), psTitulo, psAssunto, psAutor);
}

bool TkvRelDocumento::ExportaPDF(const QString &psArquivo, const QString &psTitulo, const QString &psAssunto,
                                 const QString &psAutor, QString &psErro) const
{
    QSaveFile LArquivo(psArquivo);
    // The chain stops at the first failure: the PDF is built once the file is open, and commit
    // replaces the target after the write was accepted.
    if (!LArquivo.open(QIODevice::WriteOnly) || LArquivo.write(PDF(psTitulo, psAssunto, psAutor)) < 0
        || !LArquivo.commit()) {
        psErro = QStringLiteral("Não foi possível gravar %1: %2").arg(psArquivo, LArquivo.errorString());
        return false;
    }
    return true;
}
