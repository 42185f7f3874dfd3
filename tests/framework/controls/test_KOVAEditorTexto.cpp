// The text editor window: whatever way it is closed, the edited text comes back.
#include "KOVAEditorTexto.h"
#include "kvEditControls.h"
#include "kvRTF.h"
#include "Digitacao.h"

#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Types psTexto at the end of the editor and closes the window with its close box.
void DigitaEFecha(const QString &psTexto)
{
    // The zero timer runs the typing and the closing on a later turn of the event loop, after the
    // observer has returned. The text is captured by copy because DigitaEFecha is long finished by
    // then.
    TFKOVA_Editor::DefineObservador([psTexto](TFKOVA_Editor &poJanela) {
        QTimer::singleShot(0, &poJanela, [&poJanela, psTexto] {
            poJanela.editor->moveCursor(QTextCursor::End);
            Digita(poJanela.editor, psTexto);
            poJanela.close();
        });
    });
}

TEST(EditorTexto, FecharPelaCaixaDevolveOTextoEditado)
{
    // Braces delimit groups in RTF, so they survive the trip only if the editor escapes them.
    DigitaEFecha(" mundo {ç}");
    const QByteArray LaRTF = TFKOVA_Editor::Editar(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 Ol\'e1 {\b forte}\par})");
    TFKOVA_Editor::DefineObservador({});
    EXPECT_TRUE(LaRTF.startsWith("{\\rtf1"));
    const QString LsHtml = kvRTF::ParaHtml(LaRTF);
    QTextDocument LDoc;
    LDoc.setHtml(LsHtml);
    // simplified() also removes the break left by the closing \par, so only the words and single
    // spaces are compared.
    EXPECT_EQ(LDoc.toPlainText().simplified(), QStringLiteral("Olá forte mundo {ç}"));
    EXPECT_TRUE(LaRTF.contains("\\b ")) << "bold kept";
}

TEST(EditorTexto, FechadoSemMudancaDevolveOMesmoRTF)
{
    const QByteArray LaOriginal = R"({\rtf1\ansi\deff0{\fonttbl{\f0 Times;}}\f0\fs24 Sem {\i mudan\'e7a}\par})";
    TFKOVA_Editor::DefineObservador([](TFKOVA_Editor &poJanela) { QTimer::singleShot(0, &poJanela, [&poJanela] { poJanela.close(); }); });
    const QByteArray LaRTF = TFKOVA_Editor::Editar(LaOriginal);
    TFKOVA_Editor::DefineObservador({});
    // Equality is byte for byte: an RTF written anew from the document would hardly repeat this
    // header.
    EXPECT_EQ(LaRTF, LaOriginal);
}

TEST(EditorTexto, DuploCliqueNoRichEditTrocaOConteudo)
{
    TkvRichEdit LRich;
    LRich.setPlainText("antes");
    // Read-only blocks typing in the control itself, so the new text can only come through the
    // editor window.
    LRich.setReadOnly(true);
    int LiDepois = 0;
    QObject::connect(&LRich, &TkvRichEdit::DuploClique, [&] { ++LiDepois; });
    DigitaEFecha(" e depois");
    LRich.show();
    QTest::mouseDClick(LRich.viewport(), Qt::LeftButton);
    TFKOVA_Editor::DefineObservador({});
    EXPECT_EQ(LRich.toPlainText(), "antes e depois");
    EXPECT_EQ(LiDepois, 1);
}

}  // namespace
