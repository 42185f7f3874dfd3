#pragma once

#include <QString>
#include <QVariant>

// The rules of the pending-billing list that need no widget: which actions a focused row
// allows, the texts of the billing result, and the report variables of a row.
namespace FaturamentoPendente {

// A reference waiting for release; at and above "liberado" it can be billed or blocked.
constexpr int CiAguardandoLiberacao = 90;
constexpr int CiLiberado = 91;
// The contract's own rows (CONSCONTRATO); any other value is an extra service.
constexpr int CiContrato = 1;
// The menu right that measuring needs.
constexpr int CiMenuMedicao = 156;
// The sheet name that marks an extra service.
inline const QString CsServicoExtra = QStringLiteral("SERVIÇO EXTRA");

struct TAcoes {
    bool bLiberar = false;
    bool bBloquear = false;
    bool bFaturar = false;
    bool bMedicao = false;
    bool bNaoFaturar = false;
};

// The actions enabled for the focused row; all off without a data row.
TAcoes AcoesHabilitadas(bool pbTemLinha, int piSituacao, int piConsContrato, bool pbDireitoMedicao);

// Whether a row may join a selection whose first row has piSituacaoPrimeira (-1: none yet).
bool PodeSelecionar(int piSituacaoPrimeira, int piSituacao);

// The text shown after billing: processed invoices, the hint to send them, rows left out.
QString ResultadoFaturamento(int piProcessadas, int piNaoProcessadas);
// The same, when a refused row stopped the run: what was billed before it and the
// database's reason.
QString ResultadoInterrompido(int piProcessadas, const QString &psMotivo);

// The value of a report variable for the focused row, or an invalid QVariant for a name
// that is not one of the list's. The invoice view is fixed and the key a number: no text
// from a row reaches the report's SQL.
QVariant VariavelRelatorio(const QString &psNome, const QVariant &pvCodProposta, const QVariant &pvCodNotaSimulada,
                           const QVariant &pvCodEmpresa);

}  // namespace FaturamentoPendente
