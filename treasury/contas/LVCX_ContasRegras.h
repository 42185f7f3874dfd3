#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <span>

// The rules of the financial accounts' screens (widget-free), as the database states them too.
namespace kvContasRegras {

// The bank kinds of the slip library, by name (stored in COBRANCA_TIPO) and clearing number;
// the order is stable: the slip rules attach to these names.
struct TTipoCobranca {
    const char *sNome;
    const char *sNumeroBanco;    // empty for "cobNenhum"
};
std::span<const TTipoCobranca> TiposCobranca();
QStringList NomesTiposCobranca();
constexpr const char *CsSemCobranca = "cobNenhum";
// The kind of a bank's clearing number ("341" → "cobItau"); "cobNenhum" for any other. The
// wallet takes no part in the choice yet: each kind covers all of its bank's wallets.
QString TipoCobrancaDoBanco(const QString &psNumeroBanco);

// Santander (033) accounts used for collection need their transmission code.
constexpr const char *CsNumeroSantander = "033";
extern const QString CsMsgConvenioSantander;
bool FaltaConvenioSantander(const QString &psNumeroBanco, const QVariant &pvPodeCobranca, const QString &psConvenio);

// "Contas Ativas:" of the list: 1 "Sim", 0 "Não", -1 "Todas" (no condition).
constexpr int CiTodas = -1;
QString FiltroAtiva(int piValor);

// Defaults of a new account.
constexpr int CiTipoContaPadrao = 135;
constexpr int CiDiasBaixaPadrao = 10;
constexpr const char *CsInstrucao01Padrao = "00";
constexpr const char *CsInstrucao02Padrao = "1";

}  // namespace kvContasRegras
