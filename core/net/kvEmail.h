#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// One e-mail message as the sender composes it: an HTML body in UTF-8 and files attached.
struct TkvMensagemEmail {
    QString sAssunto;
    QString sDe;              // sender address
    QString sNomeDe;          // sender display name; empty or the address itself: none
    QStringList slPara;       // each "address" or "Name <address>"
    QStringList slCC;
    QStringList slCCO;        // blind copies: recipients that no header names
    QStringList slResponderPara;
    QString sCorpoHtml;
    QStringList slAnexos;     // paths of the files to attach
    bool bConfirmacaoLeitura = true;  // asks the recipient's program for a read receipt
};

// Address lists, attachment lists and the MIME text of a message; never instantiated.
class kvEmail {
public:
    kvEmail() = delete;

    // Several addresses in one text: the separator is the first of ";", "," and "|" that
    // occurs in it; blanks around each are trimmed and empty pieces dropped.
    static QStringList SeparaEnderecos(const QString &psTexto);
    // Paths separated by ";"; empty pieces (a trailing ";") add nothing.
    static QStringList SeparaAnexos(const QString &psTexto);
    // "Name <a@b.com>" and "a@b.com" both give "a@b.com".
    static QString EnderecoPuro(const QString &psEndereco);
    // The text as it stands when it is printable ASCII, else RFC 2047 encoded words (UTF-8,
    // base64), never a line break inside.
    static QByteArray CodificaCabecalho(const QString &psTexto);
    // The whole message, CR LF line ends, ready for the DATA command. Bcc is not written.
    // Throws EInOutError when an attachment cannot be read.
    static QByteArray MontaMensagem(const TkvMensagemEmail &paMensagem,
                                    const QDateTime &pdtData = QDateTime::currentDateTime());
};
