#pragma once

#include <QString>
#include <QStringList>

// Padding, joining, replacing and digit extraction on texts; never instantiated.
// Positions and lengths count UTF-16 code units from 1; 0 means "not found".
class tkvString {
public:
    tkvString() = delete;

    // Appends psSeparador first unless psStringFinal is still empty, even when psStringAdd is.
    static void Concatenar(QString &psStringFinal, const QString &psStringAdd,
                           const QString &psSeparador);
    // Preenche when Texto is shorter than Tamanho; a longer text is returned whole.
    static QString Completa(const QString &Texto, const QString &Caracter, int Tamanho,
                            bool Direita);
    // Exactly Tamanho code units: padded with Caracter in front (Direita, right-aligned) or
    // behind, then cut to its left part.
    static QString Preenche(const QString &Texto, const QString &Caracter, int Tamanho,
                            bool Direita);
    // Replaces until no occurrence is left, including ones a replacement forms with its
    // neighbours.
    static QString TrocaStr(const QString &psValue, const QString &psErrado,
                            const QString &psCerto);
    static QString Repete(const QString &psTexto, int piVezes);
    // Digits of a fixed-width field; 0 when it holds none. Throws EConvertError when what is
    // left is no integer (a comma, an overflow).
    static int CopyToInt(const QString &psTexto, int piInicio, int piTamanho);
    // Keeps "0"-"9" and "," only.
    static QString LimpaNumero(const QString &Texto);
    static int UltimaPos(const QString &BuscaPor, const QString &Texto);
};

// Splitting of texts into string lists; never instantiated.
class tkvStringList {
public:
    tkvStringList() = delete;

    // Appends the pieces of Texto between separators to Resultado without clearing it.
    // Empty inner pieces are kept, a trailing empty piece is not; an empty separator gives
    // the whole text as one piece.
    static void Explodir(const QString &StrChave, const QString &Texto, QStringList &Resultado);
    // Piece piPosicao (1-based); empty when there are fewer pieces. Throws EListError below 1.
    static QString Elemento(const QString &StrChave, const QString &Texto, int piPosicao);
    // Cells of text copied from a spreadsheet (CR LF between rows, TAB between cells),
    // appended row after row as one flat list.
    static void ColarExcel(const QString &psTextoClipBoard, QStringList &Resultado);
};

namespace Biblioteca_STR {

// ASCII letters and digits only; accented letters are dropped.
QString SomenteAlfanumericos(const QString &psTexto);
// "0"-"9" only (a CNPJ with its punctuation becomes its 14 digits).
QString SomenteDigitos(const QString &psTexto);
// Á, Ã, À, Â, É, Ê, Í, Ó, Õ, Ô, Ú, Ç (both cases) become plain letters; other accents stay.
QString RemoveAcentos(const QString &psTexto);
// Accents removed, then only blanks, letters, digits and ( ) , - . / _ kept, runs of blanks
// folded into one.
QString TextoParaXMLFiscal(const QString &psTexto);
// Piece N (1-based) of Texto cut at Separador; empty when the separator runs out first.
QString ExtraiParte(const QString &Texto, int N, const QString &Separador);
// Same rule as tkvString::TrocaStr.
QString SubstituiTodos(const QString &Texto, const QString &psProcurado,
                       const QString &psSubstituto);
// Decimal integer with optional leading blanks and sign; throws EConvertError otherwise.
int StrParaInteiro(const QString &psTexto);
// piTamanho code units from position piInicio (1-based); a start below 1 counts as 1, and
// whatever lies past the end of the text is simply missing.
QString Copia(const QString &psTexto, int piInicio, int piTamanho);
// A title as Portuguese writes it: every word with an initial capital and the rest in lower
// case, except the articles, prepositions and conjunctions between them ("de", "da", "do",
// "das", "dos", "e", "em", "na", "no", "nas", "nos", "a", "o", "as", "os", "ao", "aos", "à",
// "às", "para", "por", "com"), which stay in lower case unless they begin the text. "POSTO DE TRABALHO" reads
// "Posto de Trabalho".
QString TituloPortugues(const QString &psTexto);

} // namespace Biblioteca_STR
