/*
 * Stateless rules for numbering the days of a cycle and for normalising accounts before they are
 * written.
 */
#include "RHU_Regras.h"

#include <algorithm>

namespace kvRhuRegras {

int ProximoDia(const QList<int> &paDias)
{
    // Gaps are not filled: days 1, 2 and 5 give 6.
    return paDias.isEmpty() ? 1 : *std::max_element(paDias.cbegin(), paDias.cend()) + 1;
}

QString PerguntaExclusaoDia(int piDia)
{
    return QStringLiteral("Confirma exclusão do dia %1 da escala?").arg(piDia);
}

QVariant ContaOuNula(const QVariant &pvConta)
{
    if (pvConta.isNull() || pvConta.toString().trimmed().isEmpty())
        return {};
    bool LbNumero = false;
    const qint64 LiConta = pvConta.toLongLong(&LbNumero);
    // 0 and -5 become null and 1520 is returned unchanged; text that is not a number also passes
    // through as it came.
    return LbNumero && LiConta <= 0 ? QVariant() : pvConta;
}

}  // namespace kvRhuRegras
