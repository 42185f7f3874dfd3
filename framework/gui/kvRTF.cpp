/*
 * Turns stored text into HTML, whether it is RTF, HTML or plain text. RTF goes through a converter
 * that reads the bytes once and keeps a stack of formatting states, one for each open group.
 * Control words change the state on top, text is escaped and appended unless that state ignores
 * it, and after each change the open tags are matched to the state. A converter object serves a
 * single conversion, as its output and stack are not reset at the start.
 */
#include "kvRTF.h"

#include <QStringDecoder>
#include <QTextDocument>

#include <cctype>
#include <vector>

namespace kvRTF {

namespace {

struct TEstado {
    bool bIgnorar = false;  // inside a destination that holds no text (font table, pictures…)
    bool bNegrito = false;
    bool bItalico = false;
    bool bSublinhado = false;
    int iPularUnicode = 1;  // characters of fallback after \uN
};

bool EhDestinoIgnorado(const QByteArray &psPalavra)
{
    static const char *const SDestinos[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict",
                                            "header", "footer", "object", "themedata", "datastore",
                                            "latentstyles", "listtable", "listoverridetable", "rsidtbl",
                                            "generator", "xmlnstbl", "mmathPr"};
    for (const char *LsDestino : SDestinos)
        if (psPalavra == LsDestino)
            return true;
    return false;
}

class TConversor {
public:
    explicit TConversor(const QByteArray &psRTF) : FsRTF(psRTF) {}

    QString Converte()
    {
        // The base state lets text outside any group find a state on the stack.
        FaPilha.push_back({});
        qsizetype LiPos = 0;
        // Counts the fallback characters still to be dropped after a Unicode escape; the control
        // word reader sets it and both readers lower it.
        int LiPular = 0;
        while (LiPos < FsRTF.size()) {
            const char LcAtual = FsRTF.at(LiPos);
            if (LcAtual == '{') {
                // A group starts with a copy of its parent's state, so formatting and ignoring
                // carry inwards. Closing it drops the copy: in {\b x {\i y} z} the italics end
                // after y, while z is still bold.
                FaPilha.push_back(FaPilha.back());
                ++LiPos;
            } else if (LcAtual == '}') {
                // The base state is never popped, so a surplus closing brace does no harm.
                if (FaPilha.size() > 1)
                    FaPilha.pop_back();
                AjustaFormato();
                ++LiPos;
            } else if (LcAtual == '\\') {
                LiPos = LePalavraDeControle(LiPos + 1, LiPular);
            } else if (LcAtual == '\r' || LcAtual == '\n') {
                // Line ends in the source are only layout; breaks in the text come from control
                // words.
                ++LiPos;
            } else {
                if (LiPular > 0)
                    --LiPular;
                else
                    Escreve(QString(QChar::fromLatin1(LcAtual)));
                ++LiPos;
            }
        }
        // Truncated input may leave groups open. Going back to one plain state makes the last
        // adjustment close the tags that are still open.
        FaPilha.resize(1);
        FaPilha.back() = {};
        AjustaFormato();
        return FsHtml;
    }

private:
    qsizetype LePalavraDeControle(qsizetype piPos, int &piPular)
    {
        if (piPos >= FsRTF.size())
            return piPos;
        const char LcPrimeiro = FsRTF.at(piPos);
        // A byte in hexadecimal, such as e9 for é in windows-1252. It counts as one fallback
        // character, and digits that don't parse write nothing.
        if (LcPrimeiro == '\'') {
            const QByteArray LsHex = FsRTF.mid(piPos + 1, 2);
            bool LbOk = false;
            const char LcByte = char(LsHex.toInt(&LbOk, 16));
            if (LbOk) {
                if (piPular > 0)
                    --piPular;
                else
                    Escreve(FDecodificador.decode(QByteArray(1, LcByte)));
            }
            // Skips the quote and two digits even near the end of the input; a position past the
            // end simply stops the main loop.
            return piPos + 3;
        }
        // Marks a destination that readers may skip if they don't know it; here its group is
        // always ignored.
        if (LcPrimeiro == '*') {
            FaPilha.back().bIgnorar = true;
            return piPos + 1;
        }
        // Symbols are one character long and take no parameter. Escaped backslashes and braces
        // become text, a tilde becomes a no-break space, and the others are dropped.
        if (!std::isalpha(static_cast<unsigned char>(LcPrimeiro))) {
            if (LcPrimeiro == '\\' || LcPrimeiro == '{' || LcPrimeiro == '}')
                Escreve(QString(QChar::fromLatin1(LcPrimeiro)));
            else if (LcPrimeiro == '~')
                Escreve(QString(QChar(0xA0)));
            return piPos + 1;
        }
        qsizetype LiFim = piPos;
        while (LiFim < FsRTF.size() && std::isalpha(static_cast<unsigned char>(FsRTF.at(LiFim))))
            ++LiFim;
        const QByteArray LsPalavra = FsRTF.mid(piPos, LiFim - piPos);
        qsizetype LiNumero = LiFim;
        if (LiNumero < FsRTF.size() && FsRTF.at(LiNumero) == '-')
            ++LiNumero;
        while (LiNumero < FsRTF.size() && std::isdigit(static_cast<unsigned char>(FsRTF.at(LiNumero))))
            ++LiNumero;
        const bool LbTemNumero = LiNumero > LiFim;
        // Without a number the parameter is 1, so \b switches bold on and \b0 switches it off.
        const int LiParametro = LbTemNumero ? FsRTF.mid(LiFim, LiNumero - LiFim).toInt() : 1;
        if (LiNumero < FsRTF.size() && FsRTF.at(LiNumero) == ' ')
            ++LiNumero;  // the delimiting blank belongs to the control word

        TEstado &LEstado = FaPilha.back();
        if (EhDestinoIgnorado(LsPalavra))
            LEstado.bIgnorar = true;
        else if (LsPalavra == "par" || LsPalavra == "line")
            Escreve(QStringLiteral("\n"));
        else if (LsPalavra == "tab")
            Escreve(QStringLiteral("\t"));
        else if (LsPalavra == "b")
            LEstado.bNegrito = LiParametro != 0;
        else if (LsPalavra == "i")
            LEstado.bItalico = LiParametro != 0;
        else if (LsPalavra == "ul")
            LEstado.bSublinhado = LiParametro != 0;
        else if (LsPalavra == "ulnone")
            LEstado.bSublinhado = false;
        else if (LsPalavra == "plain")
            LEstado.bNegrito = LEstado.bItalico = LEstado.bSublinhado = false;
        else if (LsPalavra == "uc")
            LEstado.iPularUnicode = LiParametro;
        else if (LsPalavra == "u" && LbTemNumero) {
            // The parameter is a signed 16-bit number, so values above 32767 arrive negative:
            // -3913 stands for 61623.
            Escreve(QString(QChar(char16_t(LiParametro < 0 ? LiParametro + 65536 : LiParametro))));
            piPular = LEstado.iPularUnicode;
        }
        AjustaFormato();
        return LiNumero;
    }

    void Escreve(const QString &psTexto)
    {
        if (FaPilha.back().bIgnorar)
            return;
        AjustaFormato();
        // Escaping character by character keeps text such as < from being read as markup, while
        // line feeds become break tags.
        for (const QChar LcAtual : psTexto)
            FsHtml += LcAtual == '\n' ? QStringLiteral("<br>") : QString(LcAtual).toHtmlEscaped();
    }

    // Opens and closes the inline tags so that they follow the current group's state.
    void AjustaFormato()
    {
        const TEstado &LEstado = FaPilha.back();
        // An ignored group counts as unformatted, so it opens no tags.
        const bool LbAbertos[] = {LEstado.bNegrito && !LEstado.bIgnorar, LEstado.bItalico && !LEstado.bIgnorar,
                                  LEstado.bSublinhado && !LEstado.bIgnorar};
        static const char *const STags[] = {"b", "i", "u"};
        // Closing runs in the reverse of the opening order, so that tags opened together and
        // closed together nest properly.
        for (int LiTag = 2; LiTag >= 0; --LiTag)
            if (FbAbertos[LiTag] && !LbAbertos[LiTag]) {
                FsHtml += QStringLiteral("</%1>").arg(QLatin1String(STags[LiTag]));
                FbAbertos[LiTag] = false;
            }
        for (int LiTag = 0; LiTag < 3; ++LiTag)
            if (!FbAbertos[LiTag] && LbAbertos[LiTag]) {
                FsHtml += QStringLiteral("<%1>").arg(QLatin1String(STags[LiTag]));
                FbAbertos[LiTag] = true;
            }
    }

    // Only a reference, so the bytes must outlive the converter.
    const QByteArray &FsRTF;
    std::vector<TEstado> FaPilha;
    QString FsHtml;
    bool FbAbertos[3] = {false, false, false};
    QStringDecoder FDecodificador{"windows-1252"};
};

}  // namespace

bool EhRTF(const QByteArray &psConteudo) { return psConteudo.trimmed().startsWith("{\\rtf"); }

QString ParaHtml(const QByteArray &psConteudo)
{
    if (EhRTF(psConteudo))
        return TConversor(psConteudo).Converte();
    const QString LsTexto = QString::fromUtf8(psConteudo);
    // Text that looks like HTML is returned unchanged. Otherwise escaping comes first, as it would
    // spoil break tags that were already inserted.
    return Qt::mightBeRichText(LsTexto) ? LsTexto : LsTexto.toHtmlEscaped().replace('\n', QLatin1String("<br>"));
}

}  // namespace kvRTF
