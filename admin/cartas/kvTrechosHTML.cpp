/*
 * Splits one line of HTML source into the parts to colour, with a small state machine. TrechosHTML
 * starts a TLeitor in the state the previous line ended in; Le then hands the current position to
 * Comentario, DentroDaTag or Texto until the line is used up. Those methods share FiPos and
 * FiEstado, append to FaTrechos from left to right, and leave plain text without a part. The final
 * state goes back to the caller for the next line.
 */
#include "kvTrechosHTML.h"

namespace {

bool LetraNome(QChar pc) { return pc.isLetterOrNumber() || pc == u'_'; }

class TLeitor {
public:
    TLeitor(const QString &psLinha, int piEstado) : FsLinha(psLinha), FiEstado(piEstado) {}

    QList<TkvTrechoHTML> Le()
    {
        // Whichever method is called must move FiPos forward, or this loop would not end.
        while (FiPos < FsLinha.size()) {
            if (FiEstado == kehComentario)
                Comentario(FiPos);
            else if (FiEstado == kehTag)
                DentroDaTag();
            else
                Texto();
        }
        return FaTrechos;
    }
    int Estado() const { return FiEstado; }

private:
    void Adiciona(int piInicio, int piFim, TkvTipoTrechoHTML peTipo)
    {
        if (piFim > piInicio)
            FaTrechos.append({piInicio, piFim - piInicio, peTipo});
    }

    // piInicio is where the colour starts and FiPos where the search for the end starts. For "<!--
    // a -->" they are 0 and 4; the end mark is found at 7, so the part is 10 characters long. With
    // no end mark the rest of the line is comment and the state stays open.
    void Comentario(int piInicio)
    {
        const int LiFim = int(FsLinha.indexOf(QStringLiteral("-->"), FiPos));
        FiPos = LiFim < 0 ? int(FsLinha.size()) : LiFim + 3;
        FiEstado = LiFim < 0 ? kehComentario : kehTexto;
        Adiciona(piInicio, FiPos, TkvTipoTrechoHTML::Comentario);
    }

    void Texto()
    {
        const QChar c = FsLinha.at(FiPos);
        // Tested before the tag case, which also accepts "!" after "<" and would take the comment
        // for a tag.
        if (FsLinha.mid(FiPos, 4) == QLatin1String("<!--")) {
            const int LiInicio = FiPos;
            FiPos += 4;
            FiEstado = kehComentario;
            Comentario(LiInicio);
        } else if (c == u'<' && FiPos + 1 < FsLinha.size() && (LetraNome(FsLinha.at(FiPos + 1)) || FsLinha.at(FiPos + 1) == u'/' || FsLinha.at(FiPos + 1) == u'!')) {
            // Takes the "<", the slash and the name: "</td>" gives "</td" here, and the ">"
            // becomes a part of its own in DentroDaTag. A "<" followed by a space, as in "a < b",
            // never gets here.
            const int LiInicio = FiPos++;
            while (FiPos < FsLinha.size() && (LetraNome(FsLinha.at(FiPos)) || FsLinha.at(FiPos) == u'/' || FsLinha.at(FiPos) == u'!'))
                ++FiPos;
            Adiciona(LiInicio, FiPos, TkvTipoTrechoHTML::Tag);
            FiEstado = kehTag;
        } else if (c == u'&') {
            int LiFim = FiPos + 1;
            while (LiFim < FsLinha.size() && (LetraNome(FsLinha.at(LiFim)) || FsLinha.at(LiFim) == u'#'))
                ++LiFim;
            // "&amp;" gives one part of 5 characters; "&;" and a lone "&" give none, and reading
            // resumes at the next character.
            if (LiFim < FsLinha.size() && FsLinha.at(LiFim) == u';' && LiFim > FiPos + 1) {
                Adiciona(FiPos, LiFim + 1, TkvTipoTrechoHTML::Entidade);
                FiPos = LiFim + 1;
            } else {
                ++FiPos;
            }
        } else if (c == u'#') {
            Variavel();
        } else {
            ++FiPos;
        }
    }

    // "#NAME#" with letters, digits and "_" between the marks.
    void Variavel()
    {
        int LiFim = FiPos + 1;
        while (LiFim < FsLinha.size() && LetraNome(FsLinha.at(LiFim)))
            ++LiFim;
        if (LiFim < FsLinha.size() && FsLinha.at(LiFim) == u'#' && LiFim > FiPos + 1) {
            Adiciona(FiPos, LiFim + 1, TkvTipoTrechoHTML::Variavel);
            FiPos = LiFim + 1;
        } else {
            // Steps over one mark, so a "#" further on can still open a variable; "##" has no name
            // and is not one.
            ++FiPos;
        }
    }

    void DentroDaTag()
    {
        const QChar c = FsLinha.at(FiPos);
        if (c.isSpace()) {
            ++FiPos;
        } else if (c == u'>' || (c == u'/' && FsLinha.mid(FiPos, 2) == QLatin1String("/>"))) {
            const int LiInicio = FiPos;
            FiPos += c == u'>' ? 1 : 2;
            Adiciona(LiInicio, FiPos, TkvTipoTrechoHTML::Tag);
            FiEstado = kehTexto;
        } else if (c == u'=') {
            ++FiPos;
            while (FiPos < FsLinha.size() && FsLinha.at(FiPos).isSpace())
                ++FiPos;
            Valor();
        } else {
            // The cases above have ruled out the characters that stop this loop, so it takes at
            // least one.
            const int LiInicio = FiPos;
            while (FiPos < FsLinha.size() && !FsLinha.at(FiPos).isSpace() && FsLinha.at(FiPos) != u'='
                   && FsLinha.at(FiPos) != u'>' && FsLinha.mid(FiPos, 2) != QLatin1String("/>"))
                ++FiPos;
            Adiciona(LiInicio, FiPos, TkvTipoTrechoHTML::Atributo);
        }
    }

    // A quoted value (to its closing quote or the end of the line) or a bare one; the
    // #variables# inside it are parts of their own.
    void Valor()
    {
        if (FiPos >= FsLinha.size())
            return;
        const QChar LcAspa = FsLinha.at(FiPos);
        const bool LbAspas = LcAspa == u'"' || LcAspa == u'\'';
        const int LiInicio = FiPos;
        int LiFim = FiPos + (LbAspas ? 1 : 0);
        while (LiFim < FsLinha.size()
               && (LbAspas ? FsLinha.at(LiFim) != LcAspa
                           : !FsLinha.at(LiFim).isSpace() && FsLinha.at(LiFim) != u'>'
                                 && FsLinha.mid(LiFim, 2) != QLatin1String("/>")))
            ++LiFim;
        if (LbAspas && LiFim < FsLinha.size())
            ++LiFim;
        // The value is cut around its variables: "a#X#b" with its quotes gives a value at 0 to 1,
        // the variable at 2 to 4 and a value at 5 to 6.
        int LiTrecho = LiInicio;
        for (FiPos = LiInicio; FiPos < LiFim;) {
            const int LiAntes = int(FaTrechos.size());
            if (FsLinha.at(FiPos) == u'#') {
                const int LiMarca = FiPos;
                Variavel();
                if (FaTrechos.size() > LiAntes) {
                    // Variavel has already appended its part; it is taken off so that the value
                    // text before it goes in first and the order stays left to right.
                    const TkvTrechoHTML LVariavel = FaTrechos.takeLast();
                    Adiciona(LiTrecho, LiMarca, TkvTipoTrechoHTML::Valor);
                    FaTrechos.append(LVariavel);
                    LiTrecho = FiPos;
                }
            } else {
                ++FiPos;
            }
        }
        FiPos = LiFim;
        Adiciona(LiTrecho, LiFim, TkvTipoTrechoHTML::Valor);
    }

    // A reference: the line must outlive the reader.
    const QString &FsLinha;
    int FiEstado;
    int FiPos = 0;
    QList<TkvTrechoHTML> FaTrechos;
};

}  // namespace

QList<TkvTrechoHTML> TrechosHTML(const QString &psLinha, int &piEstado)
{
    TLeitor LLeitor(psLinha, piEstado);
    QList<TkvTrechoHTML> LaTrechos = LLeitor.Le();
    // Read after Le, which is what moves the state.
    piEstado = LLeitor.Estado();
    return LaTrechos;
}
