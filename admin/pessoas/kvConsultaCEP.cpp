/*
 * Looks up addresses by CEP over HTTP and turns the JSON answer into TkvEnderecoCEP records. The
 * service address, key and member names come from the installation's CEP settings, so another
 * service can be used without changing code. Callers get a searcher from Cria, which prefers a
 * factory set through DefineFabrica. No configured service and no match both give an empty list,
 * while a failed request or an answer that is not JSON throws.
 */
#include "kvConsultaCEP.h"

#include "kvConfiguracaoInstalacao.h"
#include "kvHttpJson.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace kvConsultaCEP {

namespace {

// Returns a reference to a single static, so what DefineFabrica stores is what Cria reads. It is
// created on first use and does not depend on the order in which other statics start.
std::function<std::unique_ptr<IkvConsultaCEP>()> &Fabrica()
{
    static std::function<std::unique_ptr<IkvConsultaCEP>()> LFabrica;
    return LFabrica;
}

// Starts from default member names and lets the setting replace some of them. With
// cidade=city;lista=results, the city is read from city and the list from results, and the rest
// keep their defaults.
QHash<QString, QString> Membros(const QString &psCampos)
{
    QHash<QString, QString> LMembros = {{"tipo", "tipo_logradouro"}, {"logradouro", "logradouro"},
                                        {"complemento", "complemento"}, {"bairro", "bairro"},
                                        {"cidade", "localidade"},        {"uf", "uf"},
                                        {"ibge", "ibge"},                {"lista", QString()}};
    for (const QString &LsPar : psCampos.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype LiIgual = LsPar.indexOf(QLatin1Char('='));
        // A pair without an equals sign, or with nothing before it, is skipped. The key is
        // lowercased to match the table, but the member name keeps its case because JSON names are
        // case-sensitive.
        if (LiIgual > 0)
            LMembros[LsPar.left(LiIgual).trimmed().toLower()] = LsPar.mid(LiIgual + 1).trimmed();
    }
    return LMembros;
}

}  // namespace

QString ComHifen(const QString &psCEP)
{
    if (psCEP.isEmpty() || psCEP.contains(QLatin1Char('-')))
        return psCEP;
    // 01310100 gives 01310-100; characters past the eighth are dropped.
    return psCEP.left(5) + QLatin1Char('-') + psCEP.mid(5, 3);
}

// Accepts three shapes: an array of addresses, an object whose configured member holds the array,
// or one object that is itself the address. A configured list member that is absent gives no
// addresses and no error.
QList<TkvEnderecoCEP> LeResposta(const QByteArray &psCorpo, const QString &psCampos)
{
    const QHash<QString, QString> LMembros = Membros(psCampos);
    const QJsonDocument LDocumento = QJsonDocument::fromJson(psCorpo);
    QJsonArray LLista;
    if (LDocumento.isArray())
        LLista = LDocumento.array();
    else if (LDocumento.isObject() && !LMembros.value("lista").isEmpty())
        LLista = LDocumento.object().value(LMembros.value("lista")).toArray();
    else if (LDocumento.isObject())
        LLista.append(LDocumento.object());
    else
        throw std::runtime_error("A resposta do serviço de CEP não é JSON.");
    QList<TkvEnderecoCEP> LEnderecos;
    for (const QJsonValue &LItem : LLista) {
        const QJsonObject LObjeto = LItem.toObject();
        auto LsMembro = [&](const char *psNome) { return kvHttpJson::Texto(LObjeto.value(LMembros.value(psNome))); };
        // The conversion through QVariant takes both true and the string "true" as an error mark;
        // an absent member counts as false.
        if (LObjeto.value(QLatin1String("erro")).toVariant().toBool())
            continue;
        TkvEnderecoCEP LEndereco{LsMembro("tipo"),   LsMembro("logradouro"), LsMembro("complemento"), LsMembro("bairro"),
                                 LsMembro("cidade"), LsMembro("uf"),         LsMembro("ibge")};
        // An entry with a city but no street is kept, since a single CEP can cover a whole town;
        // only one lacking both is dropped.
        if (LEndereco.sLogradouro.isEmpty() && LEndereco.sCidade.isEmpty())
            continue;
        LEnderecos.append(LEndereco);
    }
    return LEnderecos;
}

std::unique_ptr<IkvConsultaCEP> Cria()
{
    // An empty function counts as no factory, so passing one to DefineFabrica brings the HTTP
    // searcher back.
    if (Fabrica())
        return Fabrica()();
    return std::make_unique<TkvConsultaCEPHTTP>();
}

void DefineFabrica(std::function<std::unique_ptr<IkvConsultaCEP>()> pFabrica)
{
    Fabrica() = std::move(pFabrica);
}

}  // namespace kvConsultaCEP

QList<TkvEnderecoCEP> TkvConsultaCEPHTTP::BuscarPorCEP(const QString &psCEP)
{
    const QString LsModelo = TkvConfiguracaoInstalacao::Valor(QStringLiteral("CEP"), QStringLiteral("Endereco")).trimmed();
    if (LsModelo.isEmpty())
        return {};
    QString LsDigitos;
    // Only the digits go into the address: 01310-100 is sent as 01310100.
    for (const QChar LcLetra : psCEP)
        if (LcLetra.isDigit())
            LsDigitos += LcLetra;
    const QString LsEndereco = kvHttpJson::PreencheModelo(
        LsModelo, {{QStringLiteral("cep"), LsDigitos},
                   {QStringLiteral("chave"), TkvConfiguracaoInstalacao::Valor(QStringLiteral("CEP"), QStringLiteral("Chave"))}});
    const kvHttpJson::TkvResposta LResposta = kvHttpJson::Obtem(LsEndereco, kvHttpJson::Segundos(QStringLiteral("CEP"), 5));
    // The failure is thrown with the request's own message, so the caller can tell it from a CEP
    // that was not found.
    if (!LResposta.bOk)
        throw std::runtime_error(LResposta.sErro.toStdString());
    return kvConsultaCEP::LeResposta(LResposta.sCorpo,
                                     TkvConfiguracaoInstalacao::Valor(QStringLiteral("CEP"), QStringLiteral("Campos")));
}
