#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <vector>

class QPainter;

// What a band drew: a text, a line or a picture, placed on its page in millimetres.
struct TkvRelItem {
    enum TTipo { Texto, Linha, Imagem } eTipo = Texto;
    QRectF rArea;
    QString sTexto;
    int iFonte = 0;
    int iAlinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    bool bQuebra = false;
    bool bBorda = false;
    QColor cCor = Qt::black;
    QColor cFundo;
    double nEspessura = 0.2;
    int iImagem = -1;
};

// One cell of a band's line in the spreadsheet: its value with its type, at the object's x.
struct TkvRelCelula {
    double nX = 0;
    QVariant vValor;
    QString sFormato;
    bool bNegrito = false;
};

struct TkvRelPaginaPronta {
    std::vector<TkvRelItem> aItens;
};

// An entry of the group outline: the group header's text, the page and height where it starts.
struct TkvRelMarcador {
    QString sTexto;
    int iNivel = 0;
    int iPagina = 0;
    double nY = 0;
};

// A report laid out once: its pages, painted alike to the preview, the printer and PDF, and
// its band lines for the spreadsheet.
class TkvRelDocumento {
public:
    QString sNome;
    QSizeF oTamanho;    // of a page, millimetres
    std::vector<QFont> aFontes;
    std::vector<QImage> aImagens;
    std::vector<TkvRelPaginaPronta> aPaginas;
    std::vector<TkvRelMarcador> aMarcadores;
    std::vector<std::vector<TkvRelCelula>> aLinhasPlanilha;

    int Paginas() const { return int(aPaginas.size()); }
    int Fonte(const QFont &pFonte);
    // Paints page piPagina (from 0) with the painter's origin at the page's corner, at
    // pnPontosPorMm device pixels per millimetre.
    void PintaPagina(QPainter &pPintor, int piPagina, double pnPontosPorMm) const;
    // The texts of a page in reading order, one per line.
    QString TextoPagina(int piPagina) const;
    // Pages and areas of the texts that contain psTexto (case-insensitive).
    std::vector<std::pair<int, QRectF>> Procura(const QString &psTexto) const;

    // Writes the PDF through a QSaveFile (a failed write keeps the old file); false with the
    // reason in psErro.
    bool ExportaPDF(const QString &psArquivo, const QString &psTitulo, const QString &psAssunto,
                    const QString &psAutor, QString &psErro) const;
    QByteArray PDF(const QString &psTitulo, const QString &psAssunto, const QString &psAutor) const;
};
