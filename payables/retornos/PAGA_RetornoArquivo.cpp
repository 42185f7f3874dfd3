/*
 * Decodes a bank's return file into lines and picks out those that answer for a payment. Le
 * settles the layout from the first line, then cuts the reference and occurrence codes from fixed
 * positions; TextoOcorrencias turns the codes into text and Vencimento turns the reference into an
 * instalment key. An item whose reference yields no key is still kept, marked as not processed.
 */
#include "PAGA_RetornoArquivo.h"

#include "uTBANCO_SISPAG240_tipos.h"

#include <QStringDecoder>

namespace {

// Characters piTamanho from the 1-based position piPosicao.
QString Texto(const QString &psLinha, int piPosicao, int piTamanho)
{
    // The layouts count from 1 and mid() from 0. Past the end of a short line mid() returns what
    // is there, or an empty string.
    return psLinha.mid(piPosicao - 1, piTamanho);
}

// The reference of a CNAB 240 detail line by its segment; none for the lines that are no
// payment of their own (J-52, B, which completes its A, and Z).
std::optional<QString> Referencia240(const QString &psLinha)
{
    // at(0) needs a character at position 14, so the caller must pass a line of at least 14.
    switch (Texto(psLinha, 14, 1).at(0).unicode()) {
    case u'A':
        return Texto(psLinha, 74, 20).trimmed();
    case u'J':
        // The remittance writes the reference in 20 positions for every bank.
        if (Texto(psLinha, 15, 1) != QLatin1String("0"))
            return std::nullopt;
        return Texto(psLinha, 183, 20).trimmed();
    case u'N':
        return Texto(psLinha, 196, 20).trimmed();
    case u'O':
        return Texto(psLinha, 175, 20).trimmed();
    case u'B':
    case u'Z':
        return std::nullopt;
    default:
        // An empty string is not the same as no value: the line of an unknown segment still
        // becomes an item, only without an instalment.
        return QString();
    }
}

}  // namespace

QString TPAGA_RetornoArquivo::TextoOcorrencias(const QString &psOcorrencias, bool pbCurta)
{
    QString LsTexto;
    // "00BD" is read as "00" and "BD"; an odd length leaves a last code of one character, and an
    // empty field gives an empty text.
    for (qsizetype i = 0; i < psOcorrencias.size(); i += 2)
        LsTexto += TextoOcorrencia(pbCurta, psOcorrencias.mid(i, 2)) + QStringLiteral("; ");
    return LsTexto;
}

std::optional<qint64> TPAGA_RetornoArquivo::Vencimento(const QString &psReferencia)
{
    if (!psReferencia.startsWith(QLatin1String("GXR")))
        return std::nullopt;
    const QString LsNumero = psReferencia.mid(3);
    // The instalments' keys have up to 10 digits.
    if (LsNumero.isEmpty() || LsNumero.size() > 10)
        return std::nullopt;
    // Compared with the plain digits 0 to 9 because QChar::isDigit would also accept digits of
    // other scripts. "GXR12345" gives 12345 and "GXR12A" gives none.
    for (const QChar c : LsNumero)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return LsNumero.toLongLong();
}

TPAGA_RetornoArquivo TPAGA_RetornoArquivo::Le(const QByteArray &paBytes)
{
    TPAGA_RetornoArquivo A;
    QStringDecoder LDecodificador("windows-1252");
    const QString LsTexto = LDecodificador(paBytes);
    A.FaLinhas = LsTexto.split(QLatin1Char('\n'));
    for (QString &LsLinha : A.FaLinhas)
        if (LsLinha.endsWith(QLatin1Char('\r')))
            LsLinha.chop(1);
    // The last line break ends the last line.
    if (!A.FaLinhas.isEmpty() && A.FaLinhas.constLast().isEmpty())
        A.FaLinhas.removeLast();
    if (A.FaLinhas.isEmpty())
        return A;
    // The first line alone decides, for the whole file; a first line of 239 characters makes every
    // line be read by the 400-position layout.
    const bool Lb240 = A.FaLinhas.constFirst().size() == 240;
    A.FiFormato = Lb240 ? CiFormato240 : CiFormato400;
    A.FsCNPJ = Lb240 ? Texto(A.FaLinhas.constFirst(), 19, 14) : Texto(A.FaLinhas.constFirst(), 12, 14);
    for (int i = 0; i < A.FaLinhas.size(); ++i) {
        const QString &LsLinha = A.FaLinhas.at(i);
        TPAGA_RetornoItem LItem;
        // Counts every line, skipped ones included, so it matches the position in the file.
        LItem.iLinha = i + 1;
        LItem.sLinha = LsLinha;
        if (Lb240) {
            if (Texto(LsLinha, 8, 1) != QLatin1String("3"))
                continue;
            // A detail line too short to have a segment gets an empty reference, so it is kept as
            // an unprocessed item rather than dropped.
            const std::optional<QString> LsReferencia = LsLinha.size() >= 14 ? Referencia240(LsLinha) : QString();
            if (!LsReferencia)
                continue;
            LItem.sReferencia = *LsReferencia;
            LItem.sOcorrencias = Texto(LsLinha, 231, 10).trimmed();
        } else {
            if (!LsLinha.startsWith(QLatin1Char('1')))
                continue;
            LItem.sReferencia = Texto(LsLinha, 120, 16).trimmed();
            LItem.sOcorrencias = Texto(LsLinha, 279, 10).trimmed();
        }
        LItem.sTextoRetorno = TextoOcorrencias(LItem.sOcorrencias, !Lb240);
        LItem.iCodTituloVencimento = Vencimento(LItem.sReferencia);
        if (!LItem.iCodTituloVencimento)
            LItem.sTextoRetorno.prepend(CsNaoProcessado);
        A.FaItens.push_back(std::move(LItem));
    }
    return A;
}
