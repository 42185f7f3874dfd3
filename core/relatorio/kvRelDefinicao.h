#pragma once

#include <QByteArray>
#include <QColor>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QRectF>
#include <QString>

#include <vector>

// A stored report as its definition says it: page, datasets, variables, the dialog page
// that asks the user for values, and the bands with their objects. Lengths of the page and of
// the bands are millimetres; the dialog page is laid out in pixels. docs/relatorios.md
// describes the XML form.

enum class TkvRelTipoParametro { Texto, Inteiro, Numero, Data, Variante, Desconhecido };

struct TkvRelParametro {
    QString sNome;
    TkvRelTipoParametro eTipo = TkvRelTipoParametro::Texto;
    QString sExpressao;

    bool operator==(const TkvRelParametro &) const = default;
};

// A dataset: a statement with :NAME binds, read-only. A detail dataset names its master
// and the fields whose current values it binds under the same names.
struct TkvRelDados {
    QString sNome;
    QString sSQL;
    std::vector<TkvRelParametro> aParametros;
    QString sMestre;
    QString sCamposMestre;    // "CODCONTRATO;CODEMPRESA"
    bool bTrocaSQL = false;
    bool bTrocaFiltro = false;

    bool operator==(const TkvRelDados &) const = default;
};

struct TkvRelVariavel {
    QString sNome;
    QString sExpressao;

    bool operator==(const TkvRelVariavel &) const = default;
};

enum class TkvRelTipoControle { Texto, Mascara, Data, Filtro, Empresa, Botao, Painel, Grupo };

// A control of the dialog page. Its values are read in expressions as Name.KOVAText,
// Name.KOVADate, Name.KOVAGetCodigo, Name.KOVAEditMask.
struct TkvRelControle {
    TkvRelTipoControle eTipo = TkvRelTipoControle::Texto;
    QString sNome;
    QRect rGeometria;
    QString sRotulo;        // caption shown beside an edit, or of a group box
    QString sTexto;         // KOVAText; a button's KOVACaption
    QString sMascara;       // KOVAEditMask
    QString sSQL;           // KOVASQLQuery of a lookup (Codigo, Descricao)
    QString sData;          // KOVADate at the start: "dd/mm/yyyy", "hoje" or empty
    bool bDataHora = false; // KOVAKind
    int iResultado = 0;     // KOVAModalResult of a button: 1 confirms, 2 cancels
    int iEscopo = 0;        // KOVAEscopo of the company filter
    int iSituacao = 0;      // KOVASituacao of the company filter
    std::vector<TkvRelControle> aFilhos;    // of a panel or group box

    bool operator==(const TkvRelControle &) const = default;
};

struct TkvRelDialogo {
    bool bExiste = false;
    QString sTitulo;
    int iLargura = 400;
    int iAltura = 200;
    std::vector<TkvRelControle> aControles;

    bool operator==(const TkvRelDialogo &) const = default;
};

enum class TkvRelTipoObjeto { Texto, Campo, Imagem, Linha };
enum class TkvRelFonteImagem { Embutida, Logo, Campo };

struct TkvRelObjeto {
    TkvRelTipoObjeto eTipo = TkvRelTipoObjeto::Texto;
    QString sNome;
    QRectF rArea;               // within the band
    QString sTexto;             // text with [expressions]
    QString sDados;             // dataset of a field or of an image field
    QString sCampo;
    QString sFormato;           // "#.##0,00", "dd/mm/yyyy"
    QString sFonte = QStringLiteral("DejaVu Sans");
    double nTamanho = 9;
    bool bNegrito = false;
    bool bItalico = false;
    Qt::Alignment eAlinhamento = Qt::AlignLeft;
    bool bQuebra = false;       // word wrap; the band stretches to the text
    bool bBorda = false;
    QColor cCor = Qt::black;
    QColor cFundo;              // invalid: transparent
    double nEspessura = 0.2;    // of a line or a border
    TkvRelFonteImagem eImagem = TkvRelFonteImagem::Embutida;
    QByteArray aImagem;         // an embedded picture (PNG or JPEG bytes)

    // The text a Campo object shows: "[Dados.CAMPO]".
    QString TextoEfetivo() const;

    bool operator==(const TkvRelObjeto &) const = default;
};

enum class TkvRelTipoBanda { Titulo, CabecalhoPagina, CabecalhoGrupo, Detalhe, RodapeGrupo, RodapePagina, Sumario };

struct TkvRelBanda {
    TkvRelTipoBanda eTipo = TkvRelTipoBanda::Detalhe;
    QString sNome;
    double nAltura = 6;
    QString sDados;       // dataset of a detail band
    QString sCondicao;    // expression of a group header; a new value starts a group
    bool bNovaPagina = false;    // a group header that starts on a new page
    std::vector<TkvRelObjeto> aObjetos;

    bool operator==(const TkvRelBanda &) const = default;
};

struct TkvRelPagina {
    QPageSize::PageSizeId eTamanho = QPageSize::A4;
    QPageLayout::Orientation eOrientacao = QPageLayout::Portrait;
    QMarginsF mMargens{10, 10, 10, 10};

    QSizeF TamanhoMm() const;

    bool operator==(const TkvRelPagina &) const = default;
};

struct TkvRelDefinicao {
    QString sNome;
    TkvRelPagina oPagina;
    std::vector<TkvRelDados> aDados;
    std::vector<TkvRelVariavel> aVariaveis;
    TkvRelDialogo oDialogo;
    std::vector<TkvRelBanda> aBandas;

    // Throws std::runtime_error (Portuguese text) for a text that is no definition. The XML
    // is read without a DTD, entities or anything from outside; numbers must be finite and
    // within ±100000, whole where the property is, and controls nest at most 32 deep.
    static TkvRelDefinicao Le(const QByteArray &paXML);
    // Throws std::runtime_error for controls nested deeper than Le accepts.
    QByteArray Grava() const;

    const TkvRelDados *Dados(const QString &psNome) const;
    TkvRelDados *Dados(const QString &psNome);
    const TkvRelBanda *Banda(TkvRelTipoBanda peTipo) const;

    // What the designer and the tests compare: a definition written and read again is equal.
    bool operator==(const TkvRelDefinicao &) const = default;
};

const char *NomeTipoBanda(TkvRelTipoBanda peTipo);
const char *NomeTipoObjeto(TkvRelTipoObjeto peTipo);
const char *NomeTipoControle(TkvRelTipoControle peTipo);
const char *NomeTipoParametro(TkvRelTipoParametro peTipo);
