// What the text editor cannot keep, found in the RTF's control words (not in its text).
#include "kvTextoProposta.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(TextoPropostaRegras, ConteudoQueOEditorNaoMantem)
{
    QFile LArquivo(QStringLiteral(FIXTURES_DIR "/textos/logotipo.rtf"));
    ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kvTextoProposta::TemConteudoNaoEditavel(LArquivo.readAll())) << "a picture";
    const struct {
        const char *sRTF;
        bool bNaoEditavel;
    } LCasos[] = {
        {R"({\rtf1 {\object\objemb {\*\objdata 0105}}\par})", true},
        {R"({\rtf1 {\*\shppict{\pict\wmetafile8 0100}}})", true},
        {R"({\rtf1 \trowd\cellx1000 a\cell\row})", true},
        {R"({\rtf1 {\shp{\*\shpinst\shpleft0}}})", true},
        {R"({\rtf1\ansi {\b negrito} e \i it\'e1lico\i0\par})", false},
        // The words in the text, escaped backslashes and longer control words are not them.
        {R"({\rtf1 pict object trowd \\pict \pictureframe\par})", false},
        {"", false},
    };
    for (const auto &C : LCasos)
        EXPECT_EQ(kvTextoProposta::TemConteudoNaoEditavel(C.sRTF), C.bNaoEditavel) << C.sRTF;
}

}  // namespace
