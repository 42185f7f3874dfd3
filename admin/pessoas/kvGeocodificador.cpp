/*
 * Turns address text into places by asking the configured web service, without holding up the
 * caller. Busca hands the HTTP request to a worker thread, LeResposta parses the body there, and
 * the outcome comes back through Respondeu with the number Busca returned. Cria decides which
 * geocoder a caller gets, consulting the replaceable factory first.
 */
#include "kvGeocodificador.h"

#include "kvConfiguracaoInstalacao.h"
#include "kvHttpJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QThread>

namespace kvGeocodificador {

// The local static is built on first use, so DefineFabrica does not depend on initialisation
// order. It starts empty, which Cria takes as the HTTP geocoder.
static std::function<IkvGeocodificador *(QObject *)> &Fabrica()
{
    static std::function<IkvGeocodificador *(QObject *)> LFabrica;
    return LFabrica;
}

TkvRespostaGeo LeResposta(const QByteArray &psCorpo)
{
    const QJsonDocument LDocumento = QJsonDocument::fromJson(psCorpo);
    // Invalid JSON gives a null document, which is not an array either, so both fail here. An
    // empty array is a success with no places.
    if (!LDocumento.isArray())
        return {false, QStringLiteral("A resposta do serviço de localização não pôde ser lida."), {}};
    TkvRespostaGeo LResposta{true, {}, {}};
    for (const QJsonValue &LItem : LDocumento.array()) {
        const QJsonObject LObjeto = LItem.toObject();
        bool LbLat = false, LbLon = false;
        const double LdLat = kvHttpJson::Texto(LObjeto.value(QLatin1String("lat"))).toDouble(&LbLat);
        const double LdLon = kvHttpJson::Texto(LObjeto.value(QLatin1String("lon"))).toDouble(&LbLon);
        // A place needs both coordinates: an item with "lat" "-23.5" and no "lon" is skipped, the
        // others stay.
        if (LbLat && LbLon)
            LResposta.aLocais.append({LdLat, LdLon, kvHttpJson::Texto(LObjeto.value(QLatin1String("display_name")))});
    }
    return LResposta;
}

IkvGeocodificador *Cria(QObject *poDono)
{
    if (Fabrica())
        return Fabrica()(poDono);
    return new TkvGeocodificadorHTTP(poDono);
}

void DefineFabrica(std::function<IkvGeocodificador *(QObject *)> pFabrica)
{
    Fabrica() = std::move(pFabrica);
}

}  // namespace kvGeocodificador

int TkvGeocodificadorHTTP::Busca(const QString &psTexto)
{
    const int LiBusca = ProximaBusca();
    const QString LsModelo =
        TkvConfiguracaoInstalacao::Valor(QStringLiteral("Geocodificacao"), QStringLiteral("Endereco")).trimmed();
    if (LsModelo.isEmpty()) {
        const TkvRespostaGeo LResposta{false, QStringLiteral("O serviço de localização de endereços não está "
                                                             "configurado (Geocodificacao/Endereco)."), {}};
        // Queued, so the caller has the number before the answer arrives; a direct emit would run
        // inside Busca.
        QMetaObject::invokeMethod(this, [this, LiBusca, LResposta] { emit Respondeu(LiBusca, LResposta); },
                                  Qt::QueuedConnection);
        return LiBusca;
    }
    const QString LsEndereco = kvHttpJson::PreencheModelo(
        LsModelo, {{QStringLiteral("consulta"), psTexto},
                   {QStringLiteral("chave"),
                    TkvConfiguracaoInstalacao::Valor(QStringLiteral("Geocodificacao"), QStringLiteral("Chave"))}});
    const int LiSegundos = kvHttpJson::Segundos(QStringLiteral("Geocodificacao"), 15);
    // Shared by the worker, which writes it, and the finished handler, which reads it after the
    // work ended. The worker captures nothing of this object, which may be destroyed meanwhile.
    auto LpResposta = std::make_shared<TkvRespostaGeo>();
    QThread *LpTrabalho = QThread::create([LsEndereco, LiSegundos, LpResposta] {
        const kvHttpJson::TkvResposta LHttp = kvHttpJson::Obtem(LsEndereco, LiSegundos);
        *LpResposta = LHttp.bOk ? kvGeocodificador::LeResposta(LHttp.sCorpo) : TkvRespostaGeo{false, LHttp.sErro, {}};
    });
    // The thread object lives here and goes when the work ends, also after this geocoder went.
    connect(LpTrabalho, &QThread::finished, LpTrabalho, &QObject::deleteLater);
    connect(LpTrabalho, &QThread::finished, this, [this, LiBusca, LpResposta] { emit Respondeu(LiBusca, *LpResposta); });
    LpTrabalho->start();
    return LiBusca;
}
