#pragma once

#include <QString>

#include <optional>

// What the cost-centre screens decide without widgets: the code rule of the setting
// CCUSTO/CODCC.AUTOMATICO, the code typed to locate a cost centre, and the questions asked.
namespace kvCentroCustoTextos {

// Situations (constant group 42), kind 30 and PIS/COFINS regime 80 of a new cost centre.
constexpr int CiAtivo = 15;
constexpr int CiInativo = 17;
constexpr int CiOperacionalCliente = 30;
constexpr int CiNaoCumulativo = 80;

// The code field: editable only with "0" (typed codes); may stay empty only with "1" (the
// database assigns it). Any other value leaves it read-only and required.
struct TRegraCodigo {
    bool bEditavel;
    bool bPodeVazio;
};
TRegraCodigo RegraCodigo(const QString &psConfiguracao);

// A typed cost-centre code: digits only, blanks around them allowed; nothing otherwise.
std::optional<qint64> CodigoDigitado(const QString &psTexto);

// Heading and text of "Ativar" / "Inativar".
QString TituloSituacao(bool pbAtivar);
QString TextoConfirmaSituacao(bool pbAtivar, const QString &psCodigo, const QString &psNome);
// The question of "Adicionar ao nó selecionado": one cost centre by name, several by count.
QString TextoConfirmaAlocacao(int piQuantidade, const QString &psNome, const QString &psNo);

}  // namespace kvCentroCustoTextos
