/*
 * Decides from two version texts whether an installed file stays, is updated or stops the program.
 * Partes turns each text into four numbers, which std::array compares from left to right, so 1.10
 * is newer than 1.9.
 */
#include "kvComparaVersao.h"

#include "kvErros.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

using TPartes = std::array<quint64, 4>;

TPartes Partes(const QString &psVersao)
{
    TPartes LPartes{};
    const QStringList LslTextos = psVersao.trimmed().split(u'.');
    for (int i = 0; i < LslTextos.size() && i < 4; ++i) {
        bool LbOk = false;
        const QString &LsParte = LslTextos.at(i);
        // Digits only: no sign, no blanks inside.
        const bool LbDigitos = !LsParte.isEmpty()
            && std::all_of(LsParte.begin(), LsParte.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        LPartes[i] = LbDigitos ? LsParte.toULongLong(&LbOk) : 0;
        // LbOk is also false for a part too large for 64 bits, which throws like one with letters.
        if (!LbOk)
            throw EConvertError(QStringLiteral("'%1' não é um número de versão válido").arg(psVersao));
    }
    return LPartes;
}

}  // namespace

TkvDecisaoVersao kvComparaVersao(const QString &psLocal, const QString &psPublicada)
{
    if (psLocal.trimmed().isEmpty())
        return TkvDecisaoVersao::Atualizar;
    if (psPublicada.trimmed().isEmpty())
        return TkvDecisaoVersao::Manter;
    const TPartes LPublicada = Partes(psPublicada);
    const TPartes LLocal = Partes(psLocal);
    if (LLocal < LPublicada)
        return TkvDecisaoVersao::Atualizar;
    const bool LbAdiantada = LLocal[0] > LPublicada[0] || (LLocal[0] == LPublicada[0] && LLocal[1] > LPublicada[1]);
    return LbAdiantada ? TkvDecisaoVersao::Recusar : TkvDecisaoVersao::Manter;
}
