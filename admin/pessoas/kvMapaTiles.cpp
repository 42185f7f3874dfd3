/*
 * Converts between geographic points, world pixels and tile numbers, and builds tile addresses.
 * The functions keep no state, and PixelDe and PontoDe must remain inverses, since the map goes
 * through both when zooming.
 */
#include "kvMapaTiles.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace kvMapaTiles {

static double Largura(int piZoom)
{
    return double(CiTamanhoTile) * std::ldexp(1.0, piZoom);
}

QPointF PixelDe(double pdLatitude, double pdLongitude, int piZoom)
{
    // At the poles the projection runs to infinity, so latitude is clamped; longitude is not.
    // Latitude 0, longitude 0 at zoom 2 gives (512, 512) in a world 1024 wide.
    const double LdLat = qDegreesToRadians(std::clamp(pdLatitude, -CdLatitudeMaxima, CdLatitudeMaxima));
    const double LdLargura = Largura(piZoom);
    return {(pdLongitude + 180.0) / 360.0 * LdLargura,
            (1.0 - std::log(std::tan(LdLat) + 1.0 / std::cos(LdLat)) / M_PI) / 2.0 * LdLargura};
}

QPointF PontoDe(const QPointF &pPixel, int piZoom)
{
    const double LdLargura = Largura(piZoom);
    const double LdN = M_PI - 2.0 * M_PI * pPixel.y() / LdLargura;
    return {pPixel.x() / LdLargura * 360.0 - 180.0, qRadiansToDegrees(std::atan(std::sinh(LdN)))};
}

TkvTile TileDe(double pdLatitude, double pdLongitude, int piZoom)
{
    const QPointF LPixel = PixelDe(pdLatitude, pdLongitude, piZoom);
    const int LiMaximo = (1 << piZoom) - 1;
    // Longitude 180 at zoom 2 gives pixel 1024 and column 4, which the clamp brings back to 3.
    return {piZoom, std::clamp(int(std::floor(LPixel.x() / CiTamanhoTile)), 0, LiMaximo),
            std::clamp(int(std::floor(LPixel.y() / CiTamanhoTile)), 0, LiMaximo)};
}

QString Endereco(const QString &psModelo, const TkvTile &pTile)
{
    static const char *const LaSub[] = {"a", "b", "c"};
    QString LsEndereco = psModelo;
    // Tile x 5, y 3 gives 8 % 3 = 2, "c". The same tile keeps the same address, so the disk cache
    // can find it again; x + y must not be negative.
    LsEndereco.replace(QLatin1String("{s}"), QLatin1String(LaSub[(pTile.x + pTile.y) % 3]));
    LsEndereco.replace(QLatin1String("{z}"), QString::number(pTile.z));
    LsEndereco.replace(QLatin1String("{x}"), QString::number(pTile.x));
    LsEndereco.replace(QLatin1String("{y}"), QString::number(pTile.y));
    return LsEndereco;
}

}  // namespace kvMapaTiles
