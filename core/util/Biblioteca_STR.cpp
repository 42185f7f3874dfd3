/*
 * Joins, pads, replaces, splits and filters texts, and converts them to integers or title case.
 * Positions passed in or returned count from 1, and 0 stands for "not found". The functions build
 * on each other: CopyToInt chains Copia, LimpaNumero and StrParaInteiro, the accent removal
 * repeats TrocaStr, and the fiscal text starts from the accent removal. No state is kept between
 * calls; the splitting functions append to the caller's list without clearing it first.
 */
#include "Biblioteca_STR.h"

#include "kvErros.h"

#include <QStringView>

#include <algorithm>
#include <limits>

void tkvString::Concatenar(QString &psStringFinal, const QString &psStringAdd,
                           const QString &psSeparador)
{
    // Only the text already there decides on the separator: adding an empty text to "a" with ";"
    // gives "a;", unlike TkvStrAux::concatena, which skips empty additions.
    if (!psStringFinal.isEmpty())
        psStringFinal += psSeparador;
    psStringFinal += psStringAdd;
}

QString tkvString::Completa(const QString &Texto, const QString &Caracter, int Tamanho,
                            bool Direita)
{
    // A text already long enough comes back whole, where Preenche would cut it to Tamanho.
    return Texto.size() < Tamanho ? Preenche(Texto, Caracter, Tamanho, Direita) : Texto;
}

QString tkvString::Preenche(const QString &Texto, const QString &Caracter, int Tamanho,
                            bool Direita)
{
    if (Tamanho <= 0)
        return {};
    QString lsResultado = Texto;
    // An empty filler would never reach Tamanho; the text is then only cut.
    if (lsResultado.size() < Tamanho && !Caracter.isEmpty()) {
        // As many whole copies of Caracter as it takes to reach Tamanho, the last one possibly
        // overshooting; the cut below then takes the left part, as padding one copy at a time.
        const qsizetype liFalta = Tamanho - lsResultado.size();
        // The division rounds up: "7" filled with "ab" to 4 lacks 3 characters, so (3 + 1) / 2 = 2
        // copies are added, and "7abab" is cut to "7aba".
        const QString lsEnchimento =
            Caracter.repeated((liFalta + Caracter.size() - 1) / Caracter.size());
        // Direita aligns the text to the right, so the filler goes before it: "7" with "0" to 3
        // gives "007".
        lsResultado = Direita ? lsEnchimento + lsResultado : lsResultado + lsEnchimento;
    }
    return lsResultado.left(Tamanho);
}

QString tkvString::TrocaStr(const QString &psValue, const QString &psErrado,
                            const QString &psCerto)
{
    // An empty text is found at every position, so the loop below would never run out of hits.
    if (psErrado.isEmpty())
        return psValue;
    QString lsResultado = psValue;
    // Replacing until none is left would never end here: each replacement brings the
    // searched text back. One pass over the original occurrences is the only sound result.
    if (psCerto.contains(psErrado))
        return lsResultado.replace(psErrado, psCerto);

    // The text left of a hit is unchanged and held no occurrence, so the next one cannot
    // start more than one searched length minus one before it. Resuming there equals a
    // rescan from the start, without its quadratic cost.
    const qsizetype liRecuo = psErrado.size() - 1;
    qsizetype liPos = lsResultado.indexOf(psErrado);
    while (liPos >= 0) {
        lsResultado.replace(liPos, psErrado.size(), psCerto);
        // With two blanks replaced by one, "a", four blanks and "b" shrink step by step to "a b".
        // The step back lets a hit begin in the kept text and end in the replacement; a single
        // pass would leave two blanks.
        liPos = lsResultado.indexOf(psErrado, std::max<qsizetype>(0, liPos - liRecuo));
    }
    return lsResultado;
}

QString tkvString::Repete(const QString &psTexto, int piVezes)
{
    return piVezes > 0 ? psTexto.repeated(piVezes) : QString();
}

int tkvString::CopyToInt(const QString &psTexto, int piInicio, int piTamanho)
{
    // LimpaNumero leaves no blank behind, so nothing is left to trim.
    const QString lsNumero = LimpaNumero(Biblioteca_STR::Copia(psTexto, piInicio, piTamanho));
    // Signs and points are gone by now, so "-12.3" reads as 123. A comma is kept by LimpaNumero
    // and makes StrParaInteiro throw, while a part without digits or commas gives 0.
    return lsNumero.isEmpty() ? 0 : Biblioteca_STR::StrParaInteiro(lsNumero);
}

QString tkvString::LimpaNumero(const QString &Texto)
{
    QString lsResultado;
    lsResultado.reserve(Texto.size());
    for (const QChar lcChar : Texto) {
        if ((lcChar >= u'0' && lcChar <= u'9') || lcChar == u',')
            lsResultado.append(lcChar);
    }
    return lsResultado;
}

int tkvString::UltimaPos(const QString &BuscaPor, const QString &Texto)
{
    // lastIndexOf would report an empty search text as found; here it counts as not found.
    // Otherwise the + 1 below turns -1 into 0.
    if (BuscaPor.isEmpty())
        return 0;
    return static_cast<int>(Texto.lastIndexOf(BuscaPor)) + 1;
}

void tkvStringList::Explodir(const QString &StrChave, const QString &Texto,
                             QStringList &Resultado)
{
    QStringView lsResto(Texto);
    // Ends once nothing is left, so a closing separator adds no empty part: "a;;b;" split by ";"
    // appends "a", "" and "b". An empty text appends nothing.
    while (!lsResto.isEmpty()) {
        const qsizetype liPos = StrChave.isEmpty() ? -1 : lsResto.indexOf(StrChave);
        if (liPos < 0) {
            Resultado.append(lsResto.toString());
            return;
        }
        Resultado.append(lsResto.left(liPos).toString());
        lsResto = lsResto.mid(liPos + StrChave.size());
    }
}

QString tkvStringList::Elemento(const QString &StrChave, const QString &Texto, int piPosicao)
{
    // The message shows the index counted from 0, so position 0 is reported as -1. A position past
    // the last part is no error and gives an empty text.
    if (piPosicao < 1)
        throw EListError(
            QStringLiteral("Índice da lista fora dos limites (%1)").arg(piPosicao - 1));
    QStringList lPartes;
    Explodir(StrChave, Texto, lPartes);
    return piPosicao <= lPartes.size() ? lPartes.at(piPosicao - 1) : QString();
}

void tkvStringList::ColarExcel(const QString &psTextoClipBoard, QStringList &Resultado)
{
    QStringList lLinhas;
    Explodir(QStringLiteral("\r\n"), psTextoClipBoard, lLinhas);
    // All rows land in one flat list: "a\tb\r\nc" gives "a", "b", "c", with no trace of where a
    // row ended. An empty row adds no element.
    for (const QString &lsLinha : std::as_const(lLinhas))
        Explodir(QStringLiteral("\t"), lsLinha, Resultado);
}

namespace Biblioteca_STR {

namespace {

bool EhDigito(QChar pcChar) { return pcChar >= u'0' && pcChar <= u'9'; }

bool EhLetraAscii(QChar pcChar)
{
    return (pcChar >= u'A' && pcChar <= u'Z') || (pcChar >= u'a' && pcChar <= u'z');
}

struct TAcento {
    char16_t FcAcentuado;
    char16_t FcSimples;
};

// Letters not listed, such as "ü" or "ñ", pass through RemoveAcentos unchanged, and
// TextoParaXMLFiscal then drops them. No plain letter on the right also appears on the left, so
// the order of the pairs does not matter.
constexpr TAcento CAcentos[] = {
    {u'Á', u'A'}, {u'á', u'a'}, {u'Ã', u'A'}, {u'ã', u'a'}, {u'À', u'A'}, {u'à', u'a'},
    {u'Â', u'A'}, {u'â', u'a'}, {u'É', u'E'}, {u'é', u'e'}, {u'Ê', u'E'}, {u'ê', u'e'},
    {u'Í', u'I'}, {u'í', u'i'}, {u'Ó', u'O'}, {u'ó', u'o'}, {u'Õ', u'O'}, {u'õ', u'o'},
    {u'Ô', u'O'}, {u'ô', u'o'}, {u'Ú', u'U'}, {u'ú', u'u'}, {u'Ç', u'C'}, {u'ç', u'c'},
};

} // namespace

QString SomenteAlfanumericos(const QString &psTexto)
{
    QString lsResultado;
    lsResultado.reserve(psTexto.size());
    for (const QChar lcChar : psTexto) {
        if (EhDigito(lcChar) || EhLetraAscii(lcChar))
            lsResultado.append(lcChar);
    }
    return lsResultado;
}

QString SomenteDigitos(const QString &psTexto)
{
    QString lsResultado;
    for (const QChar lcChar : psTexto)
        if (EhDigito(lcChar))
            lsResultado.append(lcChar);
    return lsResultado;
}

QString RemoveAcentos(const QString &psTexto)
{
    QString lsResultado = psTexto;
    for (const TAcento &lAcento : CAcentos)
        lsResultado = tkvString::TrocaStr(lsResultado, QString(QChar(lAcento.FcAcentuado)),
                                          QString(QChar(lAcento.FcSimples)));
    return lsResultado;
}

QString TextoParaXMLFiscal(const QString &psTexto)
{
    // Accents go first, so "São" becomes "Sao"; the filter below would otherwise drop the "ã" and
    // leave "So".
    const QString lsSemAcentos = RemoveAcentos(psTexto);
    QString lsResultado;
    lsResultado.reserve(lsSemAcentos.size());
    for (const QChar lcChar : lsSemAcentos) {
        const bool lbPermitido = EhDigito(lcChar) || EhLetraAscii(lcChar)
            || QStringView(u" (),-./_").contains(lcChar);
        if (!lbPermitido)
            continue;
        // Compared with what was kept, so a dropped character between two blanks does not
        // keep them apart.
        if (lcChar == u' ' && lsResultado.endsWith(u' '))
            continue;
        lsResultado.append(lcChar);
    }
    return lsResultado;
}

QString ExtraiParte(const QString &Texto, int N, const QString &Separador)
{
    if (N < 1)
        return {};
    QStringView lsResto(Texto);
    // Needs no end condition: each turn either reaches part N, runs out of separators, or moves
    // past one. For "a;b", part 2 is "b" and part 3 is empty.
    for (int liParte = 1;; ++liParte) {
        const qsizetype liPos = Separador.isEmpty() ? -1 : lsResto.indexOf(Separador);
        if (liParte == N)
            return (liPos < 0 ? lsResto : lsResto.left(liPos)).toString();
        if (liPos < 0)
            return {};
        lsResto = lsResto.mid(liPos + Separador.size());
    }
}

QString SubstituiTodos(const QString &Texto, const QString &psProcurado,
                       const QString &psSubstituto)
{
    return tkvString::TrocaStr(Texto, psProcurado, psSubstituto);
}

int StrParaInteiro(const QString &psTexto)
{
    const auto lErro = [&psTexto] {
        return EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(psTexto));
    };
    qsizetype liPos = 0;
    // Only leading blanks are skipped; a trailing one fails the digit test and throws.
    while (liPos < psTexto.size() && psTexto.at(liPos) == u' ')
        ++liPos;
    bool lbNegativo = false;
    if (liPos < psTexto.size() && (psTexto.at(liPos) == u'+' || psTexto.at(liPos) == u'-')) {
        lbNegativo = psTexto.at(liPos) == u'-';
        ++liPos;
    }
    if (liPos == psTexto.size())
        throw lErro();

    // Accumulated as the magnitude, which for the smallest int is one above the largest.
    constexpr qint64 CLimite = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 liValor = 0;
    for (; liPos < psTexto.size(); ++liPos) {
        const QChar lcChar = psTexto.at(liPos);
        if (!EhDigito(lcChar))
            throw lErro();
        liValor = liValor * 10 + (lcChar.unicode() - u'0');
        // Testing after each digit keeps liValor at or below CLimite before the next
        // multiplication by ten, so the 64-bit value cannot overflow however long the text is.
        if (liValor > CLimite)
            throw lErro();
    }
    // 2147483648 is accepted only with a minus sign.
    if (!lbNegativo && liValor == CLimite)
        throw lErro();
    return static_cast<int>(lbNegativo ? -liValor : liValor);
}

QString Copia(const QString &psTexto, int piInicio, int piTamanho)
{
    // A start below 1 is raised to 1 without shortening the length: Copia("abc", 0, 2) gives "ab".
    // A length past the end takes what there is.
    const qsizetype liInicio = std::max(piInicio, 1);
    if (piTamanho <= 0 || liInicio > psTexto.size())
        return {};
    return psTexto.mid(liInicio - 1, piTamanho);
}

QString TituloPortugues(const QString &psTexto)
{
    static const QStringList CMinusculas = {QStringLiteral("de"),  QStringLiteral("da"),   QStringLiteral("do"),
                                            QStringLiteral("das"), QStringLiteral("dos"),  QStringLiteral("e"),
                                            QStringLiteral("em"),  QStringLiteral("na"),   QStringLiteral("no"),
                                            QStringLiteral("nas"), QStringLiteral("nos"),  QStringLiteral("a"),
                                            QStringLiteral("o"),   QStringLiteral("as"),   QStringLiteral("os"),
                                            QStringLiteral("para"), QStringLiteral("por"), QStringLiteral("com"),
                                            QStringLiteral("ao"),  QStringLiteral("aos"),  QStringLiteral("à"),
                                            QStringLiteral("às")};
    // Lower case first, so that "DA" is recognised in the list and the remaining letters of each
    // word need no further change.
    QString LsResultado = psTexto.toLower();
    bool LbPrimeira = true;
    for (qsizetype LiInicio = 0; LiInicio < LsResultado.size();) {
        if (!LsResultado.at(LiInicio).isLetterOrNumber()) {
            ++LiInicio;
            continue;
        }
        qsizetype LiFim = LiInicio;
        while (LiFim < LsResultado.size() && LsResultado.at(LiFim).isLetterOrNumber())
            ++LiFim;
        // "CASA DA ÁGUA" gives "Casa da Água", while the first word is raised even when listed: "A
        // CASA" gives "A Casa". Anything but a letter or digit separates words, so "d'água"
        // becomes "D'Água". One character replaces one, so the positions stay valid.
        if (LbPrimeira || !CMinusculas.contains(LsResultado.mid(LiInicio, LiFim - LiInicio)))
            LsResultado[LiInicio] = LsResultado.at(LiInicio).toUpper();
        LbPrimeira = false;
        LiInicio = LiFim;
    }
    return LsResultado;
}

} // namespace Biblioteca_STR
