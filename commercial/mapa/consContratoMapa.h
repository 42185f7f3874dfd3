#pragma once

#include "FORMBase.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>

class IkvGeocodificador;
class TkvGridDBTableView;
class TkvMapa;
class TkvMemDataOracle;
class QModelIndex;

// "Mapa de contratos ativos": the active contracts with an approved sheet as circles sized by
// the sheet's value, the list beside the map. The first activation reads the contracts; an
// address without stored coordinates is searched once with the installation's geocoder and
// the best place found is stored on the sheet, so later openings search nothing. One window
// per run: the built-in command shows it again; closing it frees it.
class TFGXR_consContratoMapa : public T_FormBasico {
    Q_OBJECT
public:
    explicit TFGXR_consContratoMapa(QWidget *pPai = nullptr);
    ~TFGXR_consContratoMapa() override;

    // The window of the run (created on first use).
    static TFGXR_consContratoMapa *Abre();
    static TFGXR_consContratoMapa *Instancia();

    // The loading of the first activation: contracts, pins, searches and stored coordinates.
    void Carrega();
    bool Carregado() const { return FbCarregado; }
    // Shows or hides the pins of a contract row (0-based) with its "Visível" value.
    void DefineVisivel(int piLinha, bool pbVisivel);

    TkvMapa *mapa;
    TkvGridDBTableView *gridContratos;
    TkvMemDataOracle *memContratos;
    // The pins made, in creation order.
    const QList<int> &SearchPins() const { return FSearchPins; }

protected:
    void showEvent(QShowEvent *pEvento) override;

private:
    void AdicionaPino(int piLinha, double pdLatitude, double pdLongitude, const QString &psEndereco);
    void CliqueGrade(const QModelIndex &pIndice);
    void DefineColunas();

    QList<int> FSearchPins;
    QHash<int, QList<int>> FPinosDaLinha;    // dataset row → its pins
    QPointF FPrimeiroPino;    // x the longitude, y the latitude
    IkvGeocodificador *FpGeo;
    bool FbAtivado = false;
    bool FbCarregado = false;
};
