/*
 * Decides from raw field values, without state, how blank, system and flag values count.
 */
#include "FIN_Regras.h"

namespace kvFinRegras {

namespace {

bool Vazio(const QVariant &pvValor) { return pvValor.isNull() || pvValor.toString().trimmed().isEmpty(); }

}  // namespace

bool ExigeContaContabil(const QVariant &pvTipoDebito)
{
    return Vazio(pvTipoDebito) || pvTipoDebito.toLongLong() != CiDebitoContasDoTitulo;
}

bool ClassificacaoEditavel(const QVariant &pvCodigo)
{
    return Vazio(pvCodigo) || pvCodigo.toLongLong() > 0;
}

int PadraoCobranca(const QVariant &pvValor)
{
    // The comparison is on trimmed text: " 1 " gives 1, while "01", "true" and null give 0.
    return !Vazio(pvValor) && pvValor.toString().trimmed() == QLatin1String("1") ? 1 : 0;
}

}  // namespace kvFinRegras
