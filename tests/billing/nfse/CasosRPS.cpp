/*
 * Turns a case folder's text into a filled RPS in two steps: LeEntrada reads entrada.txt into a
 * map of names and values, and Preenche applies that map to the object. Names of interface setters
 * go through a table of member pointers, which Aplica calls after converting the text to the
 * parameter's type. Dotted names go to AplicaGrupo, which writes straight into the RPS's parts.
 * The map is sorted by name, so the order of the lines in the file is lost between the two steps.
 * Failures to open a file and unknown dotted names come out as std::runtime_error.
 */
#include "CasosRPS.h"

#include "Funcoes_Data.h"

#include <QDateTime>
#include <QFile>

#include <functional>
#include <stdexcept>
#include <variant>

namespace CasosRPS {

// An empty file gives an empty array without an error; the exception is for a file that does not
// open, and its text carries the path.
QByteArray LeArquivo(const QString &psCaminho)
{
    QFile loArquivo(psCaminho);
    if (!loArquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(("não abre " + psCaminho).toStdString());
    return loArquivo.readAll();
}

// Calls itself for a base, so a base may have its own base, and such a chain has to end in a case
// without one. The result is one flat map in which a repeated name keeps the value inserted last.
QMap<QString, QString> LeEntrada(const QString &psPasta, const QString &psCaso)
{
    QMap<QString, QString> laValores;
    const QString lsTexto = QString::fromUtf8(LeArquivo(psPasta + '/' + psCaso + "/entrada.txt"));
    for (const QString &lsLinha : lsTexto.split('\n')) {
        // A "#" counts as a comment mark at the first character of the line only; further on it is
        // part of the value.
        if (lsLinha.isEmpty() || lsLinha.startsWith('#'))
            continue;
        // The split is at the first "=", so a value may contain others: "setDiscriminacao=a=b"
        // gives "a=b". Nothing is trimmed, and spaces around the sign stay in the name or the
        // value.
        const qsizetype liIgual = lsLinha.indexOf('=');
        const QString lsNome = lsLinha.left(liIgual), lsValor = lsLinha.mid(liIgual + 1);
        // Merging replaces names already in the map, which is why the base line comes first: with
        // "base=x" above "setValorISS=5" the 5 stays, while below it the value from x would win.
        // The word base itself is not stored.
        if (lsNome == QLatin1String("base"))
            laValores.insert(LeEntrada(psPasta, lsValor));
        else
            laValores.insert(lsNome, lsValor);
    }
    return laValores;
}

namespace {

using TSetter = std::variant<void (INFSCRPS::*)(const QString &), void (INFSCRPS::*)(int),
                             void (INFSCRPS::*)(double), void (INFSCRPS::*)(bool),
                             void (INFSCRPS::*)(quint8),
                             void (INFSCRPS::*)(TNFSRegimeEspecialTribut)>;

// The setters of the interface, by name; setDataEmissao (a TDateTime, a double) apart.
const QMap<QString, TSetter> &Setters()
{
    // Built once, on the first call. The parameter type of a setter decides which alternative of
    // TSetter its entry holds, and so how Aplica will read the text; the key must match the name
    // in entrada.txt letter for letter.
    static const QMap<QString, TSetter> CSetters = {
        {"setNumeroRps", &INFSCRPS::setNumeroRps},
        {"setSerieRps", &INFSCRPS::setSerieRps},
        {"setTipoRps", &INFSCRPS::setTipoRps},
        {"setNaturezaOperacao", &INFSCRPS::setNaturezaOperacao},
        {"setRegimeEspecialTributacao", &INFSCRPS::setRegimeEspecialTributacao},
        {"setOptanteSimplesNacional", &INFSCRPS::setOptanteSimplesNacional},
        {"setIncentivadorCultural", &INFSCRPS::setIncentivadorCultural},
        {"setStatus", &INFSCRPS::setStatus},
        {"setValorServicos", &INFSCRPS::setValorServicos},
        {"setValorDeducoes", &INFSCRPS::setValorDeducoes},
        {"setValorPIS", &INFSCRPS::setValorPIS},
        {"setValorCOFINS", &INFSCRPS::setValorCOFINS},
        {"setValorINSS", &INFSCRPS::setValorINSS},
        {"setValorIR", &INFSCRPS::setValorIR},
        {"setISSRetido", &INFSCRPS::setISSRetido},
        {"setValorISS", &INFSCRPS::setValorISS},
        {"setValorCSLL", &INFSCRPS::setValorCSLL},
        {"setOutrasRetencoes", &INFSCRPS::setOutrasRetencoes},
        {"setBaseCalculo", &INFSCRPS::setBaseCalculo},
        {"setAliquota", &INFSCRPS::setAliquota},
        {"setValorLiquido", &INFSCRPS::setValorLiquido},
        {"setValorISSRetido", &INFSCRPS::setValorISSRetido},
        {"setDescontoCondic", &INFSCRPS::setDescontoCondic},
        {"setDescontoIncondic", &INFSCRPS::setDescontoIncondic},
        {"setDiscriminacao", &INFSCRPS::setDiscriminacao},
        {"setCodCNAE", &INFSCRPS::setCodCNAE},
        {"setCodTributacaoMunicipio", &INFSCRPS::setCodTributacaoMunicipio},
        {"setCodMunicipio", &INFSCRPS::setCodMunicipio},
        {"setItemListaServico", &INFSCRPS::setItemListaServico},
        {"setPrestadorCNPJ", &INFSCRPS::setPrestadorCNPJ},
        {"setPrestadorIM", &INFSCRPS::setPrestadorIM},
        {"setTomadorCNPJ", &INFSCRPS::setTomadorCNPJ},
        {"setTomadorCPF", &INFSCRPS::setTomadorCPF},
        {"setTomadorIM", &INFSCRPS::setTomadorIM},
        {"setTomadorRazaoSocial", &INFSCRPS::setTomadorRazaoSocial},
        {"setTomadorEndLogradouro", &INFSCRPS::setTomadorEndLogradouro},
        {"setTomadorEndNumero", &INFSCRPS::setTomadorEndNumero},
        {"setTomadorEndComplemento", &INFSCRPS::setTomadorEndComplemento},
        {"setTomadorEndBairro", &INFSCRPS::setTomadorEndBairro},
        {"setTomadorEndEstado", &INFSCRPS::setTomadorEndEstado},
        {"setTomadorEndCidade", &INFSCRPS::setTomadorEndCidade},
        {"setTomadorEndCEP", &INFSCRPS::setTomadorEndCEP},
        {"setTomadorTelefone", &INFSCRPS::setTomadorTelefone},
        {"setTomadorEmail", &INFSCRPS::setTomadorEmail},
        {"setAliquotaIR", &INFSCRPS::setAliquotaIR},
        {"setAliquotaINSS", &INFSCRPS::setAliquotaINSS},
    };
    return CSetters;
}

// The lambda is compiled once for each pointer type in TSetter. The "if constexpr" drops the
// branches that do not fit, since a call with the wrong argument type would not compile even if it
// were not reached.
void Aplica(INFSCRPS &poRPS, const TSetter &pSetter, const QString &psValor)
{
    std::visit(
        [&](auto poSetter) {
            using TMetodo = decltype(poSetter);
            // Text that is not a number becomes 0 in the numeric branches. Decimals need a point
            // whatever the machine's locale: "12.5" is read as 12.5 and "12,5" as 0. For a bool,
            // anything but the exact "true" is false. The final else serves the enum, given by its
            // number, so a new kind of setter needs its own branch before it.
            if constexpr (std::is_same_v<TMetodo, void (INFSCRPS::*)(const QString &)>)
                (poRPS.*poSetter)(psValor);
            else if constexpr (std::is_same_v<TMetodo, void (INFSCRPS::*)(int)>)
                (poRPS.*poSetter)(psValor.toInt());
            else if constexpr (std::is_same_v<TMetodo, void (INFSCRPS::*)(double)>)
                (poRPS.*poSetter)(psValor.toDouble());
            else if constexpr (std::is_same_v<TMetodo, void (INFSCRPS::*)(bool)>)
                (poRPS.*poSetter)(psValor == QLatin1String("true"));
            else if constexpr (std::is_same_v<TMetodo, void (INFSCRPS::*)(quint8)>)
                (poRPS.*poSetter)(static_cast<quint8>(psValor.toInt()));
            else
                (poRPS.*poSetter)(static_cast<TNFSRegimeEspecialTribut>(psValor.toInt()));
        },
        pSetter);
}

// The groups the interface has no setter for, set through the RPS's own parts.
void AplicaGrupo(TNFSCRPS &poRPS, const QString &psNome, const QString &psValor)
{
    // Built anew on each call because the lambdas hold a reference to this call's RPS. The return
    // type is spelled out so that they yield the field itself; a deduced type would give a copy,
    // and SetValor would change that copy and leave the RPS as it was.
    const QMap<QString, std::function<TNFSTipoSimples &()>> CCampos = {
        {"RpsSubstituido.Numero", [&]() -> TNFSTipoSimples & { return poRPS.RpsSubstituido().Numero(); }},
        {"RpsSubstituido.Serie", [&]() -> TNFSTipoSimples & { return poRPS.RpsSubstituido().Serie(); }},
        {"RpsSubstituido.Tipo", [&]() -> TNFSTipoSimples & { return poRPS.RpsSubstituido().Tipo(); }},
        {"Intermediario.RazaoSocial", [&]() -> TNFSTipoSimples & { return poRPS.IntermediarioServico().RazaoSocial(); }},
        {"Intermediario.Cpf", [&]() -> TNFSTipoSimples & { return poRPS.IntermediarioServico().CPFCNPJ().CPF(); }},
        {"Intermediario.Cnpj", [&]() -> TNFSTipoSimples & { return poRPS.IntermediarioServico().CPFCNPJ().CNPJ(); }},
        {"Intermediario.InscricaoMunicipal", [&]() -> TNFSTipoSimples & { return poRPS.IntermediarioServico().InscricaoMunicipal(); }},
        {"ConstrucaoCivil.CodigoObra", [&]() -> TNFSTipoSimples & { return poRPS.ConstrucaoCivil().CodigoObra(); }},
        {"ConstrucaoCivil.Art", [&]() -> TNFSTipoSimples & { return poRPS.ConstrucaoCivil().Art(); }},
    };
    // Checked first because value() on a missing key gives an empty function, whose call would
    // throw without saying which name was wrong.
    if (!CCampos.contains(psNome))
        throw std::runtime_error("campo desconhecido: " + psNome.toStdString());
    // Just the accessor of the named field runs, so the other groups are not touched.
    CCampos.value(psNome)().SetValor(psValor);
}

} // namespace

// Setters run in the order of the map's keys, capitals before small letters: "Intermediario.Cpf"
// comes before "setAliquota", and that before "setValorISS", wherever they stand in the file. A
// case therefore cannot depend on one setter running before another. Fields the map does not name
// keep what the RPS already had.
void Preenche(TNFSCRPS &loRPS, const QMap<QString, QString> &paValores)
{
    for (auto liValor = paValores.cbegin(); liValor != paValores.cend(); ++liValor) {
        // Handled before the table because its text is a date and not a plain number: an ISO value
        // such as "2024-03-05T10:20:30" is parsed and then converted to the double the setter
        // takes. Of the remaining names, those found in the table go to Aplica and those with a
        // dot to AplicaGrupo; a name that is neither sets nothing.
        if (liValor.key() == QLatin1String("setDataEmissao"))
            loRPS.setDataEmissao(Funcoes_Data::QDateTimeToDateTime(
                QDateTime::fromString(liValor.value(), Qt::ISODate)));
        else if (Setters().contains(liValor.key()))
            Aplica(loRPS, Setters().value(liValor.key()), liValor.value());
        else if (liValor.key().contains('.'))
            AplicaGrupo(loRPS, liValor.key(), liValor.value());
    }
}


} // namespace CasosRPS
