/*
 * Free functions without state: the caller passes the focused row and the dates and gets back a
 * yes or no, a text or a number. Copying and pasting a split exclude each other, since one needs
 * an invalid copied month and the other a valid one.
 */
#include "kvReferenciasRegras.h"

#include <QRegularExpression>

namespace kvReferenciasRegras {

bool PodeNaoFaturar(bool pbEdicao, bool pbAbertas, qint64 piCodProposta, const TLinha &pLinha, const QDate &pdUltRef)
{
    // Strictly earlier by full date: with 01/05/2025 as the latest, April passes and May itself
    // does not. Both validity tests are needed because an invalid QDate compares as earlier than a
    // valid one.
    return pbEdicao && pbAbertas && piCodProposta > 0 && piCodProposta != CiResumoGeral && pLinha.bDados
           && pLinha.iSituacao < CiFaturado && pLinha.dPeriodo.isValid() && pdUltRef.isValid() && pLinha.dPeriodo < pdUltRef;
}

bool PodeCopiarRateio(const QDate &pdCopia, const TLinha &pLinha)
{
    return !pdCopia.isValid() && pLinha.bDados && pLinha.iQtdeRateio > 0;
}

bool PodeColarRateio(const QDate &pdCopia, const TLinha &pLinha)
{
    return pdCopia.isValid() && pLinha.bDados && pLinha.iQtdeRateio == 0;
}

QString PerguntaColar(const QDate &pdOrigem, const QDate &pdDestino)
{
    return QStringLiteral("Confirma a cópia do rateio de faturamento do período <b>") + pdOrigem.toString(QStringLiteral("MM/yyyy"))
           + QStringLiteral("</b> para o período <b>") + pdDestino.toString(QStringLiteral("MM/yyyy")) + QStringLiteral("</b>?");
}

int ProximoItem(int piLinhas)
{
    return piLinhas + 1;
}

bool Percentual(int piComportamento)
{
    return piComportamento == 163 || piComportamento == 164;
}

QString FormatoValor(int piComportamento)
{
    return Percentual(piComportamento) ? QStringLiteral(",0.## %;-,0.## %") : QStringLiteral(",0.00;-,0.00");
}

bool PeriodoValido(const QString &psPeriodo)
{
    // Static, so the pattern is built once. "05/2025" matches; "5/2025" and "13/2025" do not.
    static const QRegularExpression CrPeriodo(QStringLiteral("^(0[1-9]|1[0-2])/20[0-9]{2}$"));
    return CrPeriodo.match(psPeriodo).hasMatch();
}

TInterrupcao Interrupcao(bool pbDefinitiva, int piMeses)
{
    return {pbDefinitiva ? 1 : 0, piMeses};
}

}  // namespace kvReferenciasRegras
