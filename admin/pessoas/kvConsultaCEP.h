#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// One address a postcode service gives for a postcode.
struct TkvEnderecoCEP {
    QString sTipo;          // street type ("Avenida"), may be empty
    QString sLogradouro;
    QString sComplemento;
    QString sBairro;
    QString sCidade;
    QString sUF;
    QString sCodigoIBGE;    // the city's IBGE code
};

// A postcode lookup: the addresses of a postcode, best first. Synchronous; throws
// std::exception on any failure (the editors swallow it).
class IkvConsultaCEP {
public:
    virtual ~IkvConsultaCEP() = default;
    virtual QList<TkvEnderecoCEP> BuscarPorCEP(const QString &psCEP) = 0;
};

// The postcode service of the installation: GET of the model CEP/Endereco with {cep} (eight
// digits) and {chave} (CEP/Chave), a JSON answer read by the member names of CEP/Campos
// (docs/services.md), time limit CEP/TempoLimite (default 5 s). No model: no address.
class TkvConsultaCEPHTTP : public IkvConsultaCEP {
public:
    QList<TkvEnderecoCEP> BuscarPorCEP(const QString &psCEP) override;
};

namespace kvConsultaCEP {

// "01310100" → "01310-100"; empty and hyphenated ones stay as they are.
QString ComHifen(const QString &psCEP);
// Reads an answer: an object, or the array under the member "lista" of the member map, or a
// bare array; member names by the map "tipo=…;logradouro=…;…" (missing: the defaults).
// An object with the member "erro" true, or without street and city, is no address.
QList<TkvEnderecoCEP> LeResposta(const QByteArray &psCorpo, const QString &psCampos);
// The lookup the editors use; tests put a fake in its place.
std::unique_ptr<IkvConsultaCEP> Cria();
void DefineFabrica(std::function<std::unique_ptr<IkvConsultaCEP>()> pFabrica);

}  // namespace kvConsultaCEP
