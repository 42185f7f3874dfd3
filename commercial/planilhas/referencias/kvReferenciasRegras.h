#pragma once

#include <QDate>
#include <QString>

// The rules of a contract sheet's billing references that the screens apply before the
// server does: which actions a focused month allows, the extra values' item and display, the
// split copy's question, the interruption's arguments. Widget-free.
namespace kvReferenciasRegras {

// The situations of a month (the server's list: db/ctcl/referencias.sql).
constexpr int CiAguardandoLiberacao = 90;
constexpr int CiFaturado = 93;
constexpr int CiNaoSeraFaturado = 95;
inline const char *CsNaoSeraFaturado = "NÃO SERÁ FATURADO";
// The code of the sheet list's summary row "Resumo Geral".
constexpr qint64 CiResumoGeral = 999999;

// The focused row of the history, as the enabling rules read it.
struct TLinha {
    bool bDados = false;       // a reference of the selected sheet (not the summary, not empty)
    int iSituacao = 0;
    QDate dPeriodo;
    int iQtdeRateio = 0;
};

// "Não será faturado": editing allowed, lists open, a sheet selected, the month below 93 and
// earlier than the sheet's latest month.
bool PodeNaoFaturar(bool pbEdicao, bool pbAbertas, qint64 piCodProposta, const TLinha &pLinha, const QDate &pdUltRef);
// "Copiar Rateio": nothing copied, a data row with a split.
bool PodeCopiarRateio(const QDate &pdCopia, const TLinha &pLinha);
// "Colar Rateio": a month copied, a data row without a split.
bool PodeColarRateio(const QDate &pdCopia, const TLinha &pLinha);
// The paste's question, the months as "mm/yyyy".
QString PerguntaColar(const QDate &pdOrigem, const QDate &pdDestino);

// The item of a new extra value: the rows already there plus one.
int ProximoItem(int piLinhas);
// Whether a kind's behaviour makes its value a percentage (163, 164), and the display format.
bool Percentual(int piComportamento);
QString FormatoValor(int piComportamento);

// "Referência:" as typed: a month 01 to 12, a slash and a year 20yy.
bool PeriodoValido(const QString &psPeriodo);

// What INTERROMPER receives: 1 for "Definitiva", else 0, and the months as shown.
struct TInterrupcao {
    int iDefinitiva;
    int iMeses;
};
TInterrupcao Interrupcao(bool pbDefinitiva, int piMeses);

}  // namespace kvReferenciasRegras
