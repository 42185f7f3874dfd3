#pragma once
// The typed line of a Banco do Brasil slip, as the payables' tests type it.
#include "FIN_Clas_CodBarras.h"

#include <QDate>

// Due on pdVencimento for piCentavos.
inline QString LinhaBoleto(const QDate &pdVencimento, qint64 piCentavos)
{
    TFINCodBarras L;
    L.SetCodBanco(1);
    L.SetCodMoeda(9);
    L.SetDataVencimento(pdVencimento);
    L.SetValorTitulo(piCentavos);
    L.CampoLivre().SetCampoLivre(QStringLiteral("0500940144816060680935031"));
    return L.calcRepresNumerica();
}
