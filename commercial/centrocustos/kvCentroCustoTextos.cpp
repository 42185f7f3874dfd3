#include "kvCentroCustoTextos.h"

namespace kvCentroCustoTextos {

TRegraCodigo RegraCodigo(const QString &psConfiguracao)
{
    const QString LsValor = psConfiguracao.trimmed();
    return {LsValor == QLatin1String("0"), LsValor == QLatin1String("1")};
}

std::optional<qint64> CodigoDigitado(const QString &psTexto)
{
    const QString LsTexto = psTexto.trimmed();
    if (LsTexto.isEmpty() || LsTexto.size() > 18)
        return std::nullopt;
    for (const QChar LcCaractere : LsTexto)
        if (LcCaractere < QLatin1Char('0') || LcCaractere > QLatin1Char('9'))
            return std::nullopt;
    return LsTexto.toLongLong();
}

QString TituloSituacao(bool pbAtivar)
{
    return pbAtivar ? QStringLiteral("ATIVAR CENTRO DE CUSTO") : QStringLiteral("INATIVAR CENTRO DE CUSTO");
}

QString TextoConfirmaSituacao(bool pbAtivar, const QString &psCodigo, const QString &psNome)
{
    return (pbAtivar ? QStringLiteral("Confirma a <color=\"clBlack\">ativação</color> do centro de custo <b>")
                     : QStringLiteral("Confirma <color=\"clred\">inativação</color> do centro de custo <b>"))
        + psCodigo + QStringLiteral(" - ") + psNome + QStringLiteral("</b>?");
}

QString TextoConfirmaAlocacao(int piQuantidade, const QString &psNome, const QString &psNo)
{
    const QString LsQuem = piQuantidade == 1
                               ? QStringLiteral("Confirma alocação do centro de custo <b>") + psNome + QStringLiteral("</b> ")
                               : QStringLiteral("Confirma alocação dos <b>") + QString::number(piQuantidade)
                                     + QStringLiteral("</b> centros de custos selecionados");
    return LsQuem + QStringLiteral(" no nó ") + psNo + QStringLiteral(" ?");
}

}  // namespace kvCentroCustoTextos
