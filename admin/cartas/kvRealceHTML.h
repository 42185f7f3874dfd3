#pragma once

#include <QSyntaxHighlighter>

// Colours HTML source in a text editor: tags, attributes and their values, comments,
// entities and #variables# (TrechosHTML), comments and tags that go on over several lines.
class TkvRealceHTML : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit TkvRealceHTML(QTextDocument *poDocumento);

protected:
    void highlightBlock(const QString &psTexto) override;
};
