#pragma once

#include <QString>

// The rules of the employees' list that need no screen: which action a situation allows and
// the questions asked before the irreversible ones.
namespace kvFuncionarioRegras {

// Situations (HR constants, group 9).
constexpr int CiAtivo = 90;
constexpr int CiAfastado = 91;
constexpr int CiDemitido = 92;
constexpr int CiCancelado = 93;
constexpr int CiEmDemissao = 94;
// A new employee's contracting regime (general constants, group 49).
constexpr int CiRegimeCLT = 49;
// The grant that lets a user delete a leave period.
constexpr int CiMenuExcluirAfastamento = 133;

bool PodeCancelar(int piSituacao);
bool PodeDemitir(int piSituacao);
bool PodeReativar(int piSituacao);

QString PerguntaCancelar(const QString &psApelido, qint64 piCodigo);
QString AvisoCancelar();
QString PerguntaReativar(const QString &psApelido);
QString AvisoReativar();

}  // namespace kvFuncionarioRegras
