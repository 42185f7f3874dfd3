#pragma once

#include <QTime>
#include <QVariantMap>

#include "kvDecimal.h"

// A staffing row of a pricing sheet as plain values, and its hours and pay computed in exact
// decimal: the monthly pay of one employee (TotalSalario) and of all of them (TotalFuncao).
// Codes and flags are held as numbers, as the row stores them.
struct TkvQuadro {
    QTime HrInicio, HrTermino;  // invalid: not set
    bool bTemCargaHoraria = false;
    TkvDecimal Intervalo, CargaHoraria, V_Horas, consNoturno;
    TkvDecimal V_HNIni, V_HNFim, boolAdicNoturnoExtendido, boolAdicNoturnoReduzida;
    TkvDecimal DiasUteisSemana, DiasUteisMes, consTipoCalc;
    TkvDecimal HorasAdicNoturno, HorasReduzidas;
    TkvDecimal HorasNoturnasTurno;  // night hours of one shift (not a column of the row)
    TkvDecimal CargaHorariaMes, Quantidade, Folguistas, consArredonda, FuncTotal;
    TkvDecimal SalarioBase, Salario, V_Piso, PercGratificacao, V_Gratificacao, V_SalGrat;
    TkvDecimal consAmbContam, PercInsalubridade, V_Insalubridade, PercPericulosidade, V_Periculosidade;
    TkvDecimal PercRiscoDeVida, V_RiscoDeVida, PercAdcNoturno, V_AdicionalNoturno;
    TkvDecimal V_NonaHora, V_RVNonaHora, consProvFeriado, HorasFeriados, V_Feriados, V_RVFeriados;
    TkvDecimal HorasIntraJorn, V_IntraJornada, rt_MinIntraJornada;
    TkvDecimal HorasSemanais, PercHoraExtra, HorasSemana, HorasMes, HorasExtrasQt, V_HorasExtras;
    TkvDecimal HoraExtra, Adicionais, V_DSR, TotalSalario, TotalFuncao;
};

// What the row takes from its sheet and the form: the insalubrity base (80 minimum wage,
// 81 wage, 82 wage floor), the agreement's monthly hours and the current minimum wage.
struct TkvQuadroPlanilha {
    int iTipoCalcInsalub = 0;
    TkvDecimal HorasMesSindicato;
    TkvDecimal SalarioMinimo;
};

namespace kvCalculoQuadro {

// The row's columns by name (upper case, as the view gives them); absent or null ones are 0.
TkvQuadro DeCampos(const QVariantMap &pmCampos);
// The computed columns (and the inputs), numbers as decimal text, times as QTime.
QVariantMap ParaCampos(const TkvQuadro &pQuadro);
// The columns the pay and hours calculation write.
const QStringList &CamposCalculados();

// Shift length, daily hours, the night flag and the month's night and reduced-hour extra hours.
void CalculaHoras(TkvQuadro &pQuadro);
// Employees, premiums, overtime and the totals; nothing when the shift length is not set.
void CalculaRemuneracao(TkvQuadro &pQuadro, const TkvQuadroPlanilha &pPlanilha);

// A job function's defaults (columns of the function list) and a scale's.
void AplicaFuncao(TkvQuadro &pQuadro, const QVariantMap &pmFuncao);
void AplicaEscala(TkvQuadro &pQuadro, const QVariantMap &pmEscala);

// The least wage for a daily load: minimum wage / 8 × min(8, whole hours).
TkvDecimal SalarioMinimoProporcional(TkvDecimal pSalarioMinimo, TkvDecimal pCargaHoraria);
inline constexpr const char *CsSalarioInferior = "Valor do salário não pode ser inferior ao mínimo.";

}  // namespace kvCalculoQuadro
