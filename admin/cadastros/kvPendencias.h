#pragma once

#include <QString>

// The rules of the pending-issue list that do not need a screen.
namespace kvPendencias {

// Status of an attended issue (constants of group 6001); 6001–6003 are open.
inline constexpr int CiStatusNova = 6001;
inline constexpr int CiStatusAtendida = 6004;
inline constexpr int CiOrigemCDP = 6020;
// Subjects of this type (group 6004) are offered for new issues.
inline constexpr int CiAssuntoSolicitacao = 6031;

inline const QString CsSolicitanteNaoLeu = QStringLiteral("Solicitante não leu");
inline const QString CsResponsavelNaoLeu = QStringLiteral("Responsável não leu");

enum class TCor { Preta, Azul, Vermelha, Fucsia, Verde };

// The text colour of an issue's row, by the first rule that holds: attended (blue), not yet
// read by its recipient (red), a comment the creator has not read (fuchsia), one the recipient
// has not read (green), else black.
TCor CorDaLinha(int piStatus, int piPendenciaLida, const QString &psComentarioLido);

// The list's query: each issue the user created or must resolve, with the computed columns
// ComentarioLido, Origem, Mensagem (late issues) and TipoSolicitacao; the base filter after the
// fixed condition.
QString SQLLista();

}  // namespace kvPendencias
