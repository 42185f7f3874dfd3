// Stored rich text in RTF becomes HTML that Qt shows.
#include "kvRTF.h"
#include "ImprimeQt.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Runs byte strings through kvRTF::ParaHtml and checks the answer at two levels: TextoSimples
// loads the HTML into a QTextDocument and takes its plain text, so the markup itself does not
// matter, while the formatting test compares the exact HTML.
QString TextoSimples(const QByteArray &psConteudo)
{
    QTextDocument LDocumento;
    LDocumento.setHtml(kvRTF::ParaHtml(psConteudo));
    return LDocumento.toPlainText();
}

TEST(RTF, TextoParagrafosEscapes)
{
    // The last two cases are not RTF: plain text must keep its line break, and HTML must come
    // through as HTML.
    const struct { QByteArray sRTF; const char *sTexto; } LCasos[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Ol\\'e1 mundo\\par segunda}", "Olá mundo\nsegunda"},
        {"{\\rtf1 {\\*\\generator Editor 1.0;}A\\u231?\\u227?o \\{x\\}}", "Ação {x}"},
        {"{\\rtf1 a{\\colortbl;\\red255\\green0\\blue0;}b}", "ab"},
        {"texto simples\nduas linhas", "texto simples\nduas linhas"},
        {"<p>j\xc3\xa1 em HTML</p>", "já em HTML"},
    };
    for (const auto &LCaso : LCasos)
        EXPECT_EQ(TextoSimples(LCaso.sRTF), QString::fromUtf8(LCaso.sTexto)) << LCaso.sRTF.toStdString();
}

TEST(RTF, NegritoItalicoSublinhado)
{
    const QString LsHtml = kvRTF::ParaHtml("{\\rtf1 a\\b b\\b0 {\\i c}\\ul d\\ulnone e}");
    EXPECT_EQ(LsHtml, "a<b>b</b><i>c</i><u>d</u>e");
}

}  // namespace
