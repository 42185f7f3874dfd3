#pragma once

#include <QString>
#include <QVariant>

#include <vector>

// A column of an exported grid: its caption, its horizontal alignment and its width on the
// screen (pixels).
struct TkvColunaExportacao {
    QString sTitulo;
    int iAlinhamento = Qt::AlignLeft;
    int iLargura = 100;
};

enum class TkvTipoLinhaExportacao { Dados, Grupo, Rodape };

// The rows of a grid as it shows them, read one cell at a time (a 100,000-row grid is not
// copied). Group rows carry their caption in column 0; footer rows the summaries under their
// columns.
class IkvFonteExportacao {
public:
    virtual ~IkvFonteExportacao() = default;
    virtual QString Titulo() const = 0;
    virtual const std::vector<TkvColunaExportacao> &Colunas() const = 0;
    virtual int Linhas() const = 0;
    virtual TkvTipoLinhaExportacao Tipo(int piLinha) const = 0;
    // Outline level: 0 at the top, one more under each group.
    virtual int Nivel(int piLinha) const = 0;
    // A group row whose rows the grid hides.
    virtual bool Recolhida(int piLinha) const = 0;
    // The value with its type (number, date, text), for the spreadsheet.
    virtual QVariant Valor(int piLinha, int piColuna) const = 0;
    // The text the grid shows.
    virtual QString Texto(int piLinha, int piColuna) const = 0;
};

struct TkvOpcoesExportacao {
    // Every group written open; otherwise a group collapsed on the screen stays so (its rows
    // hidden in the spreadsheet, left out of the page and the text).
    bool bExpandir = true;
    // Plain cells: no bold captions, no shaded group rows.
    bool bSemFormatacao = false;
};

// Writers of the three kinds. Each writes beside the target and replaces it only when
// complete, so a failure keeps an earlier file; throws std::runtime_error with a Portuguese text.
namespace kvExportacao {

void GravaXLSX(const IkvFonteExportacao &pFonte, const QString &psArquivo, const TkvOpcoesExportacao &pOpcoes);
// A page with the captions and every value as text (HTML-escaped).
void GravaHTML(const IkvFonteExportacao &pFonte, const QString &psArquivo, const TkvOpcoesExportacao &pOpcoes);
// The captions, then one line per row: every value in double quotes (quotes doubled), ";"
// between them; Windows-1252, CR LF.
void GravaTexto(const IkvFonteExportacao &pFonte, const QString &psArquivo, const TkvOpcoesExportacao &pOpcoes);

// Rows written with the options: all of them, or those not under a collapsed group.
std::vector<int> LinhasExportadas(const IkvFonteExportacao &pFonte, const TkvOpcoesExportacao &pOpcoes);

// psArquivo's folder and base name (its extension dropped) with the extension psExtensao.
QString NomeComExtensao(const QString &psArquivo, const QString &psExtensao);
// The folder of the program: the executable's, or its parent when that path holds "Modulos".
QString PastaDoSistema(const QString &psPastaExecutavel);
// Whether psArquivo lies in psPasta or below it, comparing the canonical paths folder by
// folder ("/opt/gxr2" is not inside "/opt/gxr"; "/opt/gxr/../x" is not either).
bool DentroDaPasta(const QString &psArquivo, const QString &psPasta);

}  // namespace kvExportacao
