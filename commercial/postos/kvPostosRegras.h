#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// The work posts' rules that need no widget: the postings' query with the simulated month,
// the month's caption and the enabling and colouring of the posts editor.
namespace kvPostosRegras {

// Days of the simulation: D01 … D31.
inline constexpr int CiDiasSimulacao = 31;
// A post made from the PAC: not deleted, its schedule read-only.
inline constexpr int CiSituacaoAutomatico = 212;
// From this posting kind on, kinds made by the rosters: neither changed nor deleted here.
inline constexpr int CiTipoEscalaTravada = 222;

// The postings of the cost centre bound as :IDCCUSTO, each with DtInicioEscala (the first day
// of the month after the latest posting start) and the 31 marks D01 … D31 of that month on.
QString SQLEscalas();
// Name of the column of day piDia (1-based): "D01".
QString ColunaDia(int piDia);
// "abr/2025": the month of a date as the simulation's band shows it.
QString TituloMes(const QDate &pdData);

// "Excluir posto": a data row whose situation is not 212.
bool PostoExcluivel(bool pbLinha, const QVariant &pvSituacao);
// The post form's schedule fields are read-only for a 212 post.
bool HorarioSomenteLeitura(const QVariant &pvSituacao);
// "Alterar escala" / "Excluir escala": a posting of a kind below 222.
bool EscalaEditavel(bool pbLinha, const QVariant &pvTipo);
// A posting row in red: the employee has a function and it is not the post's.
bool FuncaoDiferente(const QVariant &pvFuncaoFuncionario, const QVariant &pvFuncaoPosto);

}  // namespace kvPostosRegras
