/*
 * Checks and formats the taxpayer numbers of the document edits by the shape of their text.
 * DocumentoValido tells a CPF from a CNPJ by length and punctuation, within the kinds the edit
 * allows, then leaves the check digits to Biblioteca_Utils; FormataColado brings a bare pasted
 * number into the shape those tests look for. The functions share no state.
 */
#include "kvDocumento.h"

#include "Biblioteca_Utils.h"
#include "kvErros.h"

namespace kvDocumento {

QString Mascara(TkvCPF_CNPJTipoEdicao peTipo)
{
    switch (peTipo) {
    case eteCPF_CNPJ:
        // The alternatives are not grouped, so code that puts anchors around this mask must wrap
        // it in a group first.
        return QStringLiteral(R"(\d\d\d\.\d\d\d\.\d\d\d\-\d\d|\d\d\.\d\d\d\.\d\d\d\/\d\d\d\d\-\d\d)");
    case eteCPF:
        return QStringLiteral(R"(\d\d\d\.\d\d\d\.\d\d\d\-\d\d)");
    case eteCNPJ:
        return QStringLiteral(R"(\d\d\.\d\d\d\.\d\d\d\/\d\d\d\d\-\d\d)");
    case eteEstrangeiro:
        break;
    }
    return QString();
}

bool PessoaFisica(TkvCPF_CNPJTipoEdicao peTipo, const QString &psTexto)
{
    // The "." is needed besides the length: a CNPJ of 14 bare digits is as long as a punctuated
    // CPF.
    return (peTipo == eteCPF_CNPJ || peTipo == eteCPF) && psTexto.size() == 14 && psTexto.at(3) == QLatin1Char('.');
}

bool PessoaJuridica(TkvCPF_CNPJTipoEdicao peTipo, const QString &psTexto)
{
    return (peTipo == eteCPF_CNPJ || peTipo == eteCNPJ) && psTexto.size() == 18 && psTexto.at(2) == QLatin1Char('.');
}

bool PessoaEstrangeira(TkvCPF_CNPJTipoEdicao peTipo, const QString &psTexto)
{
    return peTipo == eteEstrangeiro && psTexto.startsWith(QLatin1Char('E'));
}

bool DocumentoValido(TkvCPF_CNPJTipoEdicao peTipo, const QString &psTexto)
{
    if (psTexto.isEmpty())
        return true;
    const bool LbPontuado = psTexto.contains(QLatin1Char('.'));
    if (PessoaFisica(peTipo, psTexto))
        return Biblioteca_Utils::ValidaCPF(psTexto, LbPontuado);
    if (PessoaJuridica(peTipo, psTexto))
        return CNPJValido(psTexto, LbPontuado);
    // A half-typed number, or a CPF in an edit for CNPJ only, ends here and is refused.
    return psTexto.startsWith(QLatin1Char('E'));
}

bool CNPJValido(const QString &psTexto, bool pbSomenteNumeros)
{
    try {
        return Biblioteca_Utils::ValidaCNPJ(psTexto, pbSomenteNumeros);
    } catch (const EConvertError &) {
        return false;
    }
}

QString FormataColado(const QString &psTexto)
{
    if (psTexto.contains(QLatin1Char('.')))
        return psTexto;
    const QString T = psTexto;
    // "12345678901" becomes "123.456.789-01"; a shorter text leaves its missing groups empty, as
    // "12345" gives "123.45.-".
    if (T.size() < 12)
        return T.mid(0, 3) + QLatin1Char('.') + T.mid(3, 3) + QLatin1Char('.') + T.mid(6, 3) + QLatin1Char('-') + T.mid(9, 2);
    return T.mid(0, 2) + QLatin1Char('.') + T.mid(2, 3) + QLatin1Char('.') + T.mid(5, 3) + QLatin1Char('/') + T.mid(8, 4)
           + QLatin1Char('-') + T.mid(12, 2);
}

QString MensagemInvalido(const QString &psLegenda, const QString &psValor)
{
    return (psLegenda.isEmpty() ? QStringLiteral("Documento") : psLegenda) + QStringLiteral(" informado (<b>") + psValor
           + QStringLiteral("</b>) não é válido. Corrija ou apague a informação antes de continuar.");
}

bool TeclaRecusadaNome(QChar pCaractere)
{
    // Space, hyphen and full stop are not in the list, so compound and abbreviated names can be
    // typed.
    static const QString CRecusadas = QStringLiteral("¨\"#$%*+:;<=>?@[\\]^`{|}~,'");
    return CRecusadas.contains(pCaractere);
}

}  // namespace kvDocumento
