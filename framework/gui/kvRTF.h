#pragma once

#include <QByteArray>
#include <QString>

// Rich text stored by the system in RTF (notices, letter bodies). Qt reads HTML, not RTF:
// this turns the common RTF of word processors (paragraphs, bold, italic, underline, text
// in the Windows code page or as Unicode escapes) into HTML. Content that is not RTF is
// taken as HTML when it looks like it, else as plain text.
namespace kvRTF {

bool EhRTF(const QByteArray &psConteudo);
QString ParaHtml(const QByteArray &psConteudo);

}  // namespace kvRTF
