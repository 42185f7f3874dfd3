/*
 * Holds the value calculation and the reference month checks of an extra service, free of any
 * state.
 */
#include "kvServicoExtraRegras.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace kvServicoExtraRegras {

namespace {
// The product of two 64-bit factors fits in 128 bits, where 64 could overflow.
__extension__ typedef __int128 TInteiro128;
}

double ValorTotal(double prQuantidade, double prValor)
{
    // Each factor and the product kept in ten-thousandths, as a currency type does.
    const auto LQuatro = [](double prValorReal) { return std::llround(prValorReal * 10000.0); };
    const long long LiQuantidade = LQuatro(prQuantidade);
    const long long LiValor = LQuatro(prValor);
    const TInteiro128 LiProduto = static_cast<TInteiro128>(LiQuantidade) * LiValor;
    // Back to four decimals, half away from zero.
    const TInteiro128 LiMeio = LiProduto >= 0 ? 5000 : -5000;
    // 1.5 × 0.3333 becomes 15000 × 3333 = 49995000; adding 5000 and dividing by 10000 gives 5000,
    // which is 0.5.
    const long long LiTotal = static_cast<long long>((LiProduto + LiMeio) / 10000);
    return static_cast<double>(LiTotal) / 10000.0;
}

// Checks the shape only: 13/2030 and 05/1999 both fail.
bool ReferenciaNaMascara(const QString &psReferencia)
{
    static const QRegularExpression CMascara(QStringLiteral("^(0[1-9]|1[0-2])/20\\d\\d$"));
    return CMascara.match(psReferencia).hasMatch();
}

// Wider than the mask, since any year that parses will do: 05/1999 passes here.
bool ReferenciaValida(const QString &psReferencia)
{
    return QDate::fromString(QStringLiteral("01/") + psReferencia, QStringLiteral("dd/MM/yyyy")).isValid();
}

QString Referencia(const QDate &pdData)
{
    return pdData.toString(QStringLiteral("MM/yyyy"));
}

QString PerguntaDuplicar(const QString &psDescricao)
{
    return QStringLiteral("Será criada uma cópia do serviço extra <b>") + psDescricao + QStringLiteral("</b>. Confirma?");
}

}  // namespace kvServicoExtraRegras
