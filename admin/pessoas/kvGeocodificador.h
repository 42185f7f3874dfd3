#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

struct TkvLocalGeo {
    double dLatitude = 0;
    double dLongitude = 0;
    QString sTexto;    // how the service names the place
};

// A geocoding answer: bSucesso false carries the service's error text.
struct TkvRespostaGeo {
    bool bSucesso = false;
    QString sErro;
    QList<TkvLocalGeo> aLocais;    // best first
};

// An asynchronous geocoding search: Busca returns at once with a number; the answer comes
// later by Respondeu, on the thread of this object.
class IkvGeocodificador : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual int Busca(const QString &psTexto) = 0;

signals:
    void Respondeu(int piBusca, const TkvRespostaGeo &pResposta);

protected:
    int ProximaBusca() { return ++FiBusca; }

private:
    int FiBusca = 0;
};

// The installation's geocoding service: GET of the model Geocodificacao/Endereco with
// {consulta} and {chave} (Geocodificacao/Chave) on a worker thread, time limit
// Geocodificacao/TempoLimite (default 15 s); the answer is a JSON array of places with the
// members "lat", "lon" and "display_name" (numbers or texts). No model: a failed answer.
class TkvGeocodificadorHTTP : public IkvGeocodificador {
    Q_OBJECT
public:
    using IkvGeocodificador::IkvGeocodificador;
    int Busca(const QString &psTexto) override;
};

namespace kvGeocodificador {

TkvRespostaGeo LeResposta(const QByteArray &psCorpo);
// The geocoder the editors use; tests put a fake in its place.
IkvGeocodificador *Cria(QObject *poDono);
void DefineFabrica(std::function<IkvGeocodificador *(QObject *)> pFabrica);

}  // namespace kvGeocodificador
