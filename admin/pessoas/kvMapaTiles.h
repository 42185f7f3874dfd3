#pragma once

#include <QPointF>
#include <QString>

// Spherical Mercator in the usual z/x/y tile scheme: at zoom z the world is 2^z by 2^z tiles
// of 256 pixels, x growing eastwards from longitude -180, y southwards from latitude 85.0511.
namespace kvMapaTiles {

constexpr int CiTamanhoTile = 256;
constexpr double CdLatitudeMaxima = 85.0511287798066;

// The world pixel of a point at a zoom (fractional; x in [0, 256·2^z)).
QPointF PixelDe(double pdLatitude, double pdLongitude, int piZoom);
// The point at a world pixel: x() the longitude, y() the latitude.
QPointF PontoDe(const QPointF &pPixel, int piZoom);
// The tile holding a point.
struct TkvTile {
    int z = 0, x = 0, y = 0;
    bool operator==(const TkvTile &) const = default;
};
TkvTile TileDe(double pdLatitude, double pdLongitude, int piZoom);
// The address of a tile from a template with {s} (a, b or c by the tile), {z}, {x} and {y}.
QString Endereco(const QString &psModelo, const TkvTile &pTile);

}  // namespace kvMapaTiles
