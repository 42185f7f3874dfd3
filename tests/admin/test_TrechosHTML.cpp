// The parts of HTML source that the letter-template editors colour, line by line.
#include "kvTrechosHTML.h"

#include <gtest/gtest.h>

namespace {

using T = TkvTipoTrechoHTML;

// "kind:text" of each part.
std::string Descreve(const QString &psLinha, int &piEstado)
{
    // Writes out each part as kind, colon, text and a blank, the last one too, so the expected
    // strings below end in a blank. A line without parts gives an empty string.
    std::string LsTexto;
    for (const TkvTrechoHTML &LTrecho : TrechosHTML(psLinha, piEstado)) {
        // Indexed by the enum's value, so the order here must follow TkvTipoTrechoHTML and a new
        // kind needs its name at the same position.
        static const char *const CNomes[] = {"tag", "atr", "val", "com", "ent", "var"};
        LsTexto += std::string(CNomes[int(LTrecho.eTipo)]) + ':' +
                   psLinha.mid(LTrecho.iInicio, LTrecho.iTamanho).toStdString() + ' ';
    }
    return LsTexto;
}

TEST(TrechosHTML, UmaLinhaDeCadaVez)
{
    // The states before and after let one case continue another: "<!-- nota" leaves kehComentario,
    // the state in which "ainda -->" begins. A variable splits a value, so "#LOGO#" in quotes
    // gives val, var, val.
    const struct {
        const char *sLinha;
        int iEstadoAntes;
        const char *sEsperado;
        int iEstadoDepois;
    } LCasos[] = {
        {"<p>Olá #NOME#</p>", kehTexto, "tag:<p tag:> var:#NOME# tag:</p tag:> ", kehTexto},
        {"<TR class=\"tablinhas\">#CELULAS#</TR>", kehTexto,
         "tag:<TR atr:class val:\"tablinhas\" tag:> var:#CELULAS# tag:</TR tag:> ", kehTexto},
        {"<img src=\"#LOGO#\" width=80/>", kehTexto,
         "tag:<img atr:src val:\" var:#LOGO# val:\" atr:width val:80 tag:/> ", kehTexto},
        {"R&amp;D &copy; 5 & 6 #", kehTexto, "ent:&amp; ent:&copy; ", kehTexto},
        {"Total: 5# e #NOME#", kehTexto, "var:#NOME# ", kehTexto},
        {"antes <!-- nota", kehTexto, "com:<!-- nota ", kehComentario},
        {"ainda --> <b>", kehComentario, "com:ainda --> tag:<b tag:> ", kehTexto},
        {"<table width=\"100%\"", kehTexto, "tag:<table atr:width val:\"100%\" ", kehTag},
        {"  border=1>fim", kehTag, "atr:border val:1 tag:> ", kehTexto},
        {"a < b", kehTexto, "", kehTexto},
    };
    for (const auto &LCaso : LCasos) {
        // A copy, because TrechosHTML changes the state it is given.
        int LiEstado = LCaso.iEstadoAntes;
        EXPECT_EQ(Descreve(QString::fromUtf8(LCaso.sLinha), LiEstado), LCaso.sEsperado) << LCaso.sLinha;
        EXPECT_EQ(LiEstado, LCaso.iEstadoDepois) << LCaso.sLinha;
    }
}

}  // namespace
