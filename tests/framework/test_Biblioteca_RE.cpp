// The tag language rendered into a rich-text edit.
#include "Biblioteca_RE.h"
#include "ImprimeQt.h"
#include "kvErros.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include <gtest/gtest.h>

namespace {

// Format of the character at a 0-based position of the document's text.
QTextCharFormat FormatoEm(QTextEdit &poEdit, int piPosicao)
{
    // charFormat() gives the format of the character just before the cursor, so the cursor goes
    // one past the wanted one: to read character 0 it stands at position 1. A line break also
    // takes one position in this count.
    QTextCursor LCursor(poEdit.document());
    LCursor.setPosition(piPosicao + 1);
    return LCursor.charFormat();
}

TEST(TagLanguage, TextoResultante)
{
    // What lies between a "<" and the next ">" is taken as a tag and dropped when unknown: "se x <
    // 3 e y > 2" loses "< 3 e y >" and keeps the spaces on both sides. A ">" alone, or a "<" that
    // is never closed, stays as text. After <parar> the rest is literal, tags included, and "\r\n"
    // counts as one line break.
    const struct { const char *sEntrada; const char *sTexto; } LCasos[] = {
        {"sem marcas", "sem marcas"},
        {"", ""},
        {"a > b", "a > b"},
        {"se x < 3 e y > 2 então", "se x  2 então"},
        {"<B>negrito</B> e <li>item</li><p><>", "negrito e item"},
        {"linha 1<br>linha 2<BR>", "linha 1\nlinha 2\n"},
        {"um<parar><b>dois</b>", "um<b>dois</b>"},
        {"resto sem fim < aqui", "resto sem fim < aqui"},
        {"SELECT *\r\nFROM x", "SELECT *\nFROM x"},
    };
    for (const auto &LCaso : LCasos) {
        // A new edit for each case, because PreencheTexto adds to what the edit already holds and
        // goes on with its format.
        QTextEdit LEdit;
        TkvHtmlToRichText::PreencheTexto(&LEdit, QString::fromUtf8(LCaso.sEntrada));
        EXPECT_EQ(LEdit.toPlainText(), QString::fromUtf8(LCaso.sTexto)) << LCaso.sEntrada;
    }
}

TEST(TagLanguage, AtributosLigamEDesligam)
{
    QTextEdit LEdit;
    // Each letter stands under one attribute, so its position tells which tag applied: a=0, B=1,
    // I=2, U=3, R=4, G=5, z=6.
    TkvHtmlToRichText::PreencheTexto(
        &LEdit, "a<b>B</b><i>I</i><u>U</u><color=\"clRed\">R</color>"
                "<backgroundcolor=\"$00FF00\">G</backgroundcolor>z");
    // Stops the test here if the text differs, since the positions used below would then point at
    // other letters.
    ASSERT_EQ(LEdit.toPlainText(), "aBIURGz");
    EXPECT_EQ(FormatoEm(LEdit, 0).fontWeight(), QFont::Normal);
    EXPECT_EQ(FormatoEm(LEdit, 1).fontWeight(), QFont::Bold);
    // The letter after a closing tag shows that the attribute ended there and did not leak into
    // the next one.
    EXPECT_EQ(FormatoEm(LEdit, 2).fontWeight(), QFont::Normal);
    EXPECT_TRUE(FormatoEm(LEdit, 2).fontItalic());
    EXPECT_FALSE(FormatoEm(LEdit, 3).fontItalic());
    EXPECT_TRUE(FormatoEm(LEdit, 3).fontUnderline());
    EXPECT_EQ(FormatoEm(LEdit, 4).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(FormatoEm(LEdit, 5).foreground().color(), QColor(0, 0, 0));  // </color> is black
    EXPECT_EQ(FormatoEm(LEdit, 5).background().color(), QColor(0, 255, 0));
    // The closing tag paints the background white; it does not go back to having no background
    // colour.
    EXPECT_EQ(FormatoEm(LEdit, 6).background().color(), QColor(255, 255, 255));
}

TEST(TagLanguage, FimDoTamanhoVoltaAoDoInicioDaChamada)
{
    QTextEdit LEdit;
    QTextCharFormat LFormato;
    LFormato.setFontPointSize(9);
    // On an empty edit this sets the format that new text takes, so the call starts at 9 points.
    LEdit.setCurrentCharFormat(LFormato);
    TkvHtmlToRichText::PreencheTexto(&LEdit, "a<size=\"12\">b<size=\"20\">c</size>d");
    EXPECT_EQ(FormatoEm(LEdit, 1).fontPointSize(), 12);
    EXPECT_EQ(FormatoEm(LEdit, 2).fontPointSize(), 20);
    // Sizes do not nest: "</size>" after 12 and then 20 gives 9, the size in force when the call
    // began, not the 12 that was set before the 20.
    EXPECT_EQ(FormatoEm(LEdit, 3).fontPointSize(), 9);
}

TEST(TagLanguage, ChamadaSeguinteContinuaComOFormatoDeixado)
{
    QTextEdit LEdit;
    // The tag is left open on purpose: the edit's current format stays bold after the call and the
    // "y" of the next call takes it.
    TkvHtmlToRichText::PreencheTexto(&LEdit, "x<b>");
    TkvHtmlToRichText::PreencheTexto(&LEdit, "y");
    EXPECT_EQ(LEdit.toPlainText(), "xy");
    EXPECT_EQ(FormatoEm(LEdit, 1).fontWeight(), QFont::Bold);
}

TEST(TagLanguage, ListasRecuamENumeram)
{
    QTextEdit LEdit;
    TkvHtmlToRichText::PreencheTexto(&LEdit, "<ol>um<br>dois");
    // "<br>" inside a list starts a new item, so the last block is "dois", a member of the same
    // list as "um".
    QTextBlock LBloco = LEdit.document()->lastBlock();
    ASSERT_NE(LBloco.textList(), nullptr);
    EXPECT_EQ(LBloco.textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(LBloco.textList()->itemNumber(LBloco), 1);  // second item, counted from 0
    // One list level moves the block 10 to the right, and the first line hangs 5 back to make room
    // for the number.
    EXPECT_EQ(LBloco.blockFormat().leftMargin(), 10);
    EXPECT_EQ(LBloco.blockFormat().textIndent(), -5);

    TkvHtmlToRichText::PreencheTexto(&LEdit, "</ol>fim");
    // Fetched again because the call changed the document; the block that holds "fim" has to be
    // outside the list.
    LBloco = LEdit.document()->lastBlock();
    EXPECT_EQ(LBloco.textList(), nullptr);
    EXPECT_EQ(LBloco.blockFormat().leftMargin(), 0);
    EXPECT_EQ(LBloco.blockFormat().textIndent(), -5);  // the hang of the first line stays

    QTextEdit LMarcadores;
    TkvHtmlToRichText::PreencheTexto(&LMarcadores, "<ul><ul>x");
    LBloco = LMarcadores.document()->lastBlock();
    ASSERT_NE(LBloco.textList(), nullptr);
    EXPECT_EQ(LBloco.textList()->format().style(), QTextListFormat::ListDisc);
    // Each open list adds 10 to the margin, so two nested "<ul>" give 20.
    EXPECT_EQ(LBloco.blockFormat().leftMargin(), 20);
}

TEST(TagLanguage, ValorIlegivelLevantaErroEGuardaOQueVeioAntes)
{
    // Three ways to be unreadable: a colour name that is not known, a size that is not a number,
    // and a known colour written without the quotes.
    const char *LCasos[] = {"antes<color=\"vermelho\">depois", "antes<size=\"grande\">depois",
                            "antes<color=clRed>depois"};
    for (const char *LsCaso : LCasos) {
        QTextEdit LEdit;
        EXPECT_THROW(TkvHtmlToRichText::PreencheTexto(&LEdit, LsCaso), EConvertError) << LsCaso;
        // Text is written as it is read, so what came before the bad tag is already in the edit
        // when the error is raised, and nothing after it is.
        EXPECT_EQ(LEdit.toPlainText(), "antes") << LsCaso;
    }
}

TEST(TagLanguage, Cores)
{
    EXPECT_EQ(TkvHtmlToRichText::CorDoTexto("clBlue"), QColor(0, 0, 255));
    EXPECT_EQ(TkvHtmlToRichText::CorDoTexto("clred"), QColor(255, 0, 0));
    EXPECT_EQ(TkvHtmlToRichText::CorDoTexto("$0000FF"), QColor(255, 0, 0));  // red in the low byte
    // Plain decimal is accepted too, in the same byte order: 16711680 is $FF0000, whose high byte
    // is blue.
    EXPECT_EQ(TkvHtmlToRichText::CorDoTexto("16711680"), QColor(0, 0, 255));
}

// Every standard colour name is known, in any case; the system colours follow the palette.
TEST(TagLanguage, TabelaCompletaDeCores)
{
    // Here Cor has red in the high byte, the reverse of the "$" text form. fromRgb ignores the
    // alpha byte, so leaving it at zero still gives an opaque colour.
    const struct {
        const char *sNome;
        QRgb Cor;
    } CPadrao[] = {{"clBlack", 0x000000},  {"clMaroon", 0x800000}, {"clGreen", 0x008000},   {"clOlive", 0x808000},
                   {"clNavy", 0x000080},   {"clPurple", 0x800080}, {"clTeal", 0x008080},    {"clGray", 0x808080},
                   {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000},    {"clLime", 0x00FF00},    {"clYellow", 0xFFFF00},
                   {"clBlue", 0x0000FF},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF},   {"clLtGray", 0xC0C0C0},
                   {"clDkGray", 0x808080}, {"clWhite", 0xFFFFFF},  {"clMoneyGreen", 0xC0DCC0},
                   {"clSkyBlue", 0xA6CAF0}, {"CLCREAM", 0xFFFBF0}, {"clMedGray", 0xA0A0A4}};
    for (const auto &c : CPadrao)
        EXPECT_EQ(TkvHtmlToRichText::CorDoTexto(c.sNome), QColor::fromRgb(c.Cor)) << c.sNome;

    // The palette belongs to the whole application, so it is kept here and put back below;
    // otherwise later tests would run with the marker colours.
    const QPalette LAnterior = QGuiApplication::palette();
    QPalette LPaleta = LAnterior;
    // Arbitrary colours that a default palette is unlikely to hold, so a match shows that the
    // value came from the palette set here.
    const QColor CMarca(0x12, 0x34, 0x56), CMarca2(0x65, 0x43, 0x21);
    LPaleta.setColor(QPalette::Active, QPalette::Base, CMarca);
    LPaleta.setColor(QPalette::Active, QPalette::ToolTipBase, CMarca2);
    // clGrayText is read from the Disabled group, unlike the two above, which come from the Active
    // one.
    LPaleta.setColor(QPalette::Disabled, QPalette::Text, CMarca2);
    QGuiApplication::setPalette(LPaleta);
    EXPECT_EQ(TkvHtmlToRichText::CorDoTexto("clWindow"), CMarca);
    EXPECT_EQ(TkvHtmlToRichText::CorDoTexto("clInfoBk"), CMarca2);
    EXPECT_EQ(TkvHtmlToRichText::CorDoTexto("clGrayText"), CMarca2);
    // The exact shade of these depends on the palette in use, so the test asks only that each name
    // is known and gives a valid colour.
    for (const char *LsSistema :
         {"clScrollBar", "clBackground", "clActiveCaption", "clInactiveCaption", "clMenu", "clWindowFrame", "clMenuText",
          "clWindowText", "clCaptionText", "clActiveBorder", "clInactiveBorder", "clAppWorkSpace", "clHighlight",
          "clHighlightText", "clBtnFace", "clBtnShadow", "clBtnText", "clInactiveCaptionText", "clBtnHighlight",
          "cl3DDkShadow", "cl3DLight", "clInfoText", "clHotLight", "clGradientActiveCaption",
          "clGradientInactiveCaption", "clMenuHighlight", "clMenuBar", "clDefault", "clNone"})
        EXPECT_TRUE(TkvHtmlToRichText::CorDoTexto(LsSistema).isValid()) << LsSistema;
    QGuiApplication::setPalette(LAnterior);
    EXPECT_THROW(TkvHtmlToRichText::CorDoTexto("clVermelho"), EConvertError);
}

}  // namespace

namespace {

TEST(TagLanguage, ColchetesDeLegenda)
{
    // Brackets are accepted in either case and come out as lower-case tags. A loose "<" is escaped
    // to "&lt;", so that the result shows it as text instead of opening a tag.
    EXPECT_EQ(TkvHtmlToRichText::ColchetesParaHtml("[B]Total[/B] de [u]itens[/U] <3"),
              "<b>Total</b> de <u>itens</u> &lt;3");
    // The colour has no plain tag here: it becomes a span with a style, and the "#RRGGBB" value
    // passes through unchanged.
    EXPECT_EQ(TkvHtmlToRichText::ColchetesParaHtml("[COLOR=#FF0000]Atrasado[/COLOR]"),
              "<span style=\"color:#FF0000\">Atrasado</span>");
}

}  // namespace
