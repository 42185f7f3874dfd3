#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The rules the HR registers' screens follow.
namespace kvRhuRegras {

// Codes of the HR constants (vw_rhu_constante) the registers start new rows with.
constexpr int CiDiaNormal = 60;           // group 6, "Normal"
constexpr int CiNaoFolgaFeriado = 20;     // group 2, "Não folga"
constexpr int CiMensalista = 40;          // group 4, "Mensalista"
constexpr int CiProvento = 70;            // group 7, "Provento"
constexpr int CiSobreSalarioMinimo = 80;  // group 8
constexpr double CnHorasSemanais = 44;
// A scale's cycle has at most this many days.
constexpr int CiMaxDias = 31;

// The day "Incluir Dia" adds: one after the highest of the cycle (1 for an empty one).
int ProximoDia(const QList<int> &paDias);
// "Excluir Dia" always removes the cycle's last day: the question it asks.
QString PerguntaExclusaoDia(int piDia);
// An account left empty in a form goes to the server as none (never 0).
QVariant ContaOuNula(const QVariant &pvConta);

}  // namespace kvRhuRegras
