/*
 * Turns a TkvMensagemEmail into MIME text and splits typed lists of addresses and attachments.
 * MontaMensagem writes the headers first and then the HTML body in base64, either directly or as
 * the first part of a multipart message with one more part per attachment. Address headers pass
 * through ListaEnderecos and Endereco, which rely on EnderecoPuro for the address and
 * CodificaCabecalho for the name. No state is kept between calls.
 */
#include "kvEmail.h"

#include "kvArquivos.h"

#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <QUuid>

namespace {

// Header values never carry line breaks of their own: a break would start a new header.
QString SemQuebras(QString psTexto)
{
    psTexto.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return psTexto;
}

// Accepts blank to tilde (0x20 to 0x7E). Empty text passes, while a tab or an accented letter
// fails and sends the caller to its encoded form.
bool AsciiImprimivel(const QString &psTexto)
{
    for (QChar LCaractere : psTexto)
        if (LCaractere.unicode() < 0x20 || LCaractere.unicode() > 0x7E)
            return false;
    return true;
}

QByteArray Endereco(const QString &psEndereco)
{
    const QString LsEndereco = kvEmail::EnderecoPuro(psEndereco);
    // A bracket at position 0 has no name before it, hence the test for greater than zero below.
    const qsizetype LiAbre = psEndereco.indexOf(QLatin1Char('<'));
    QString LsNome = LiAbre > 0 ? psEndereco.left(LiAbre).trimmed() : QString();
    // Quotes already around the name come off first, so that it can be compared with the address
    // and is not quoted twice.
    if (LsNome.size() >= 2 && LsNome.startsWith(QLatin1Char('"')) && LsNome.endsWith(QLatin1Char('"')))
        LsNome = LsNome.mid(1, LsNome.size() - 2);
    if (LsNome.isEmpty() || LsNome == LsEndereco)
        return LsEndereco.toUtf8();
    // Quoting keeps a name such as Silva, Ana from being read as two addresses. Inner quotes and
    // backslashes are dropped because they would end or escape the quoted text.
    if (AsciiImprimivel(LsNome))
        LsNome = QLatin1Char('"') + QString(LsNome).remove(QLatin1Char('"')).remove(QLatin1Char('\\')) +
                 QLatin1Char('"');
    return kvEmail::CodificaCabecalho(LsNome) + " <" + LsEndereco.toUtf8() + '>';
}

QByteArray ListaEnderecos(const QStringList &pslEnderecos)
{
    QByteArrayList LItens;
    for (const QString &LsEndereco : pslEnderecos)
        LItens.append(Endereco(SemQuebras(LsEndereco)));
    // One address per line: the blank after the line break marks a continuation of the same
    // header.
    return LItens.join(",\r\n ");
}

QByteArray Base64EmLinhas(const QByteArray &paDados)
{
    const QByteArray LsTexto = paDados.toBase64();
    QByteArray LsSaida;
    // Room for two bytes per full line and two for a partial last one. 100 bytes give 136
    // characters, in lines of 76 and 60, and 136 + 2 + 2 = 140 is exactly what is written.
    LsSaida.reserve(LsTexto.size() + LsTexto.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < LsTexto.size(); i += 76)
        LsSaida += LsTexto.mid(i, 76) + "\r\n";
    return LsSaida;
}

// RFC 2231: filename*=UTF-8''percent-encoded, for names beyond plain ASCII.
QByteArray ParametroNome(const char *psParametro, const QString &psNome)
{
    if (AsciiImprimivel(psNome) && !psNome.contains(QLatin1Char('"')) && !psNome.contains(QLatin1Char('\\')))
        return QByteArray(psParametro) + "=\"" + psNome.toLatin1() + '"';
    return QByteArray(psParametro) + "*=UTF-8''" + QUrl::toPercentEncoding(psNome);
}

}  // namespace

QStringList kvEmail::SeparaEnderecos(const QString &psTexto)
{
    QChar LSeparador;
    // The order of the candidates decides, not their position in the text: "a, b; c" is split at
    // ";" into "a, b" and "c". A null separator means that none occurs and the text is a single
    // address.
    for (QChar LCandidato : {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('|')})
        if (psTexto.contains(LCandidato)) {
            LSeparador = LCandidato;
            break;
        }
    const QStringList LPartes = LSeparador.isNull() ? QStringList{psTexto} : psTexto.split(LSeparador);
    QStringList LEnderecos;
    for (const QString &LsParte : LPartes)
        if (!LsParte.trimmed().isEmpty())
            LEnderecos.append(LsParte.trimmed());
    return LEnderecos;
}

QStringList kvEmail::SeparaAnexos(const QString &psTexto)
{
    QStringList LAnexos;
    // Only ";" separates here, so a comma in a file name stays part of the path.
    for (const QString &LsParte : psTexto.split(QLatin1Char(';')))
        if (!LsParte.trimmed().isEmpty())
            LAnexos.append(LsParte.trimmed());
    return LAnexos;
}

QString kvEmail::EnderecoPuro(const QString &psEndereco)
{
    // The last pair of brackets is used, so brackets inside the display name do not hide the
    // address. Without a proper pair the whole text is taken as the address.
    const qsizetype LiAbre = psEndereco.lastIndexOf(QLatin1Char('<'));
    const qsizetype LiFecha = psEndereco.lastIndexOf(QLatin1Char('>'));
    if (LiAbre >= 0 && LiFecha > LiAbre)
        return SemQuebras(psEndereco.mid(LiAbre + 1, LiFecha - LiAbre - 1)).trimmed();
    return SemQuebras(psEndereco).trimmed();
}

QByteArray kvEmail::CodificaCabecalho(const QString &psTexto)
{
    const QString LsTexto = SemQuebras(psTexto);
    if (AsciiImprimivel(LsTexto))
        return LsTexto.toLatin1();
    // Words of at most 45 bytes (60 in base64), cut between characters, never inside one.
    QByteArrayList LPalavras;
    QByteArray LsParte;
    for (qsizetype i = 0; i < LsTexto.size(); ++i) {
        // A surrogate pair is taken as one character: converted separately, its halves would not
        // give valid UTF-8.
        qsizetype LiTamanho = LsTexto.at(i).isHighSurrogate() && i + 1 < LsTexto.size() ? 2 : 1;
        const QByteArray LsCaractere = LsTexto.mid(i, LiTamanho).toUtf8();
        i += LiTamanho - 1;
        // With the 12 characters around it a word reaches at most 72, under the 75 that RFC 2047
        // allows. For 30 letters of 2 bytes each, the first word closes at 22 letters (44 bytes),
        // as one more would make 46, and the second takes the other 8.
        if (LsParte.size() + LsCaractere.size() > 45) {
            LPalavras.append("=?UTF-8?B?" + LsParte.toBase64() + "?=");
            LsParte.clear();
        }
        LsParte += LsCaractere;
    }
    if (!LsParte.isEmpty())
        LPalavras.append("=?UTF-8?B?" + LsParte.toBase64() + "?=");
    // Readers drop the folding between neighbouring encoded words, so the pieces join again
    // without an extra blank.
    return LPalavras.join("\r\n ");
}

QByteArray kvEmail::MontaMensagem(const TkvMensagemEmail &paMensagem, const QDateTime &pdtData)
{
    const QString LsDe = EnderecoPuro(paMensagem.sDe);
    // The domain serves the Message-ID; an address without "@" falls back to localhost.
    const QString LsDominio = LsDe.section(QLatin1Char('@'), 1).isEmpty() ? QStringLiteral("localhost")
                                                                         : LsDe.section(QLatin1Char('@'), 1);
    QByteArray LsTexto;
    // Offset in minutes, with the sign written apart from the digits: -210 gives 3 * 100 + 30 =
    // 330, padded to "-0330". The C locale keeps day and month names in English, as the Date
    // header requires.
    const int LiDesvio = pdtData.offsetFromUtc() / 60;
    LsTexto += "Date: " + QLocale::c().toString(pdtData, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1() +
               (LiDesvio < 0 ? '-' : '+') +
               QByteArray::number(qAbs(LiDesvio) / 60 * 100 + qAbs(LiDesvio) % 60).rightJustified(4, '0') + "\r\n";
    const QString LsNomeDe = paMensagem.sNomeDe.trimmed();
    LsTexto += "From: " +
               Endereco(LsNomeDe.isEmpty() || LsNomeDe == LsDe ? LsDe : LsNomeDe + QStringLiteral(" <") + LsDe + '>') +
               "\r\n";
    LsTexto += "To: " + ListaEnderecos(paMensagem.slPara) + "\r\n";
    if (!paMensagem.slCC.isEmpty())
        LsTexto += "Cc: " + ListaEnderecos(paMensagem.slCC) + "\r\n";
    if (!paMensagem.slResponderPara.isEmpty())
        LsTexto += "Reply-To: " + ListaEnderecos(paMensagem.slResponderPara) + "\r\n";
    LsTexto += "Subject: " + CodificaCabecalho(paMensagem.sAssunto) + "\r\n";
    LsTexto += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' +
               SemQuebras(LsDominio).toUtf8() + ">\r\n";
    if (paMensagem.bConfirmacaoLeitura)
        LsTexto += "Disposition-Notification-To: " + Endereco(LsDe) + "\r\n";
    LsTexto += "MIME-Version: 1.0\r\n";

    // Begins with its own headers, so the same bytes can follow the message headers directly or
    // stand as a part after a boundary line.
    const QByteArray LsCorpo = "Content-Type: text/html; charset=UTF-8\r\n"
                               "Content-Transfer-Encoding: base64\r\n\r\n" +
                               Base64EmLinhas(paMensagem.sCorpoHtml.toUtf8());
    if (paMensagem.slAnexos.isEmpty())
        return LsTexto + LsCorpo;

    // The underscore is not in the base64 alphabet, so no line of encoded content can be mistaken
    // for the boundary.
    const QByteArray LsLimite = "=_kova_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    LsTexto += "Content-Type: multipart/mixed; boundary=\"" + LsLimite + "\"\r\n\r\n";
    LsTexto += "--" + LsLimite + "\r\n" + LsCorpo;
    for (const QString &LsAnexo : paMensagem.slAnexos) {
        // Only the file name goes into the message, not the folder it was read from.
        const QString LsNome = QFileInfo(LsAnexo).fileName();
        LsTexto += "--" + LsLimite + "\r\n";
        LsTexto += "Content-Type: application/octet-stream; " + ParametroNome("name", LsNome) + "\r\n";
        LsTexto += "Content-Transfer-Encoding: base64\r\n";
        LsTexto += "Content-Disposition: attachment; " + ParametroNome("filename", LsNome) + "\r\n\r\n";
        LsTexto += Base64EmLinhas(kvArquivos::BytesArquivo(LsAnexo));
    }
    // The two hyphens after the boundary close the multipart; without them the message would look
    // cut short.
    LsTexto += "--" + LsLimite + "--\r\n";
    return LsTexto;
}
