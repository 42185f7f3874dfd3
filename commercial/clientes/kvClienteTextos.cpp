/*
 * Formats the documents typed into the batch, checks them through kvDocumento and composes the
 * messages shown to the user. The functions share no state, and the messages are HTML, so
 * documents and names are escaped before they are joined in.
 */
#include "kvClienteTextos.h"

#include "kvDocumento.h"

#include <QRegularExpression>

namespace kvClienteTextos {

QString DocumentoDaLinha(const QString &psLinha)
{
    const QString LsTexto = psLinha.trimmed();
    static const QRegularExpression LPontuacao(QStringLiteral("^[0-9./\\- ]+$"));
    // Text with a letter or any other sign goes back trimmed but otherwise unchanged. So does a
    // blank line, since the pattern needs at least one character.
    if (!LPontuacao.match(LsTexto).hasMatch())
        return LsTexto;
    QString LsDigitos = LsTexto;
    LsDigitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // 12345678901 becomes 123.456.789-01.
    if (LsDigitos.size() == 11)
        return QStringLiteral("%1.%2.%3-%4").arg(LsDigitos.mid(0, 3), LsDigitos.mid(3, 3), LsDigitos.mid(6, 3),
                                                LsDigitos.mid(9, 2));
    // 12345678901234 becomes 12.345.678/9012-34.
    if (LsDigitos.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5").arg(LsDigitos.mid(0, 2), LsDigitos.mid(2, 3), LsDigitos.mid(5, 3),
                                                   LsDigitos.mid(8, 4), LsDigitos.mid(12, 2));
    // With any other number of digits the typed punctuation is kept, so the user recognises the
    // line in the results.
    return LsTexto;
}

bool DocumentoValido(const QString &psDocumento)
{
    // Passing the general check is not enough: the document must also be recognised as a person's
    // or a company's.
    return !psDocumento.isEmpty() && kvDocumento::DocumentoValido(eteCPF_CNPJ, psDocumento)
           && (kvDocumento::PessoaFisica(eteCPF_CNPJ, psDocumento) || kvDocumento::PessoaJuridica(eteCPF_CNPJ, psDocumento));
}

QString TextoDocumentoInvalido(const QString &psDocumento)
{
    return QStringLiteral("Número do documento informado (<b>") + psDocumento.toHtmlEscaped()
           + QStringLiteral("</b>) não é valido.");
}

QString TextoJaCliente(const QString &psDocumento, const QString &psNome)
{
    return QStringLiteral("O documento informado (<b>") + psDocumento.toHtmlEscaped() + QStringLiteral("</b> - <b>")
           + psNome.toHtmlEscaped() + QStringLiteral("</b>) já está cadastrado como cliente.");
}

QString TextoConfirmaSituacao(bool pbAtivar, const QString &psNome)
{
    return (pbAtivar ? QStringLiteral("Confirma reativação do cliente <b>") : QStringLiteral("Confirma inativação do cliente <b>"))
           + psNome.toHtmlEscaped() + QStringLiteral("</b>?");
}

QString TextoResumoLote(int piLinhas, int piErros)
{
    return QStringLiteral("Total de linhas informadas:<b>%1</b><br>Erros:<b>%2</b>").arg(piLinhas).arg(piErros);
}

}  // namespace kvClienteTextos
