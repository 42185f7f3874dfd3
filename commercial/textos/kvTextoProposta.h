#pragma once

#include <QByteArray>
#include <QStringList>

// The rules of proposal texts that need no screen.
namespace kvTextoProposta {

// What an item inserts between its opening and closing texts ("" for nothing), upper case.
const QStringList &Complementos();

// Whether an RTF text holds what the text editor cannot keep: pictures, embedded objects,
// drawing shapes or tables. Editing such a text loses them.
bool TemConteudoNaoEditavel(const QByteArray &paRTF);

}  // namespace kvTextoProposta
