/*
 * Turns an orientation code into the goal limits to show; an unlisted code returns the defaults,
 * with both hidden.
 */
#include "WQMOrientacao.h"

TWQMOrientacao OrientacaoMeta(int piConsOrientacao)
{
    switch (piConsOrientacao) {
    case 30: return {true, false, QStringLiteral("Meta"), QString()};
    case 31: return {false, true, QString(), QStringLiteral("Meta")};
    case 32: return {true, true, QStringLiteral("Piso da Meta"), QStringLiteral("Teto da Meta")};
    default: return {};
    }
}
