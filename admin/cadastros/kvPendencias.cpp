/*
 * Picks the text colour of an issue and builds the query of the issue list. The two meet in
 * ComentarioLido: the query writes the same constants that CorDaLinha compares with, so the texts
 * must keep coming from those constants on both sides.
 */
#include "kvPendencias.h"

namespace kvPendencias {

TCor CorDaLinha(int piStatus, int piPendenciaLida, const QString &psComentarioLido)
{
    // The order decides: status 6004 with piPendenciaLida 0 gives blue, while 6001 with 0 gives
    // red whatever the comments say.
    if (piStatus == CiStatusAtendida)
        return TCor::Azul;
    if (piPendenciaLida == 0)
        return TCor::Vermelha;
    if (psComentarioLido == CsSolicitanteNaoLeu)
        return TCor::Fucsia;
    if (psComentarioLido == CsResponsavelNaoLeu)
        return TCor::Verde;
    return TCor::Preta;
}

QString SQLLista()
{
    // Unread comments to the requester are tested first, so they win when both sides have some.
    // The OR stays in brackets so that a condition added at :FiltroBase applies to both halves. A
    // limit three days ago with status 6002 gives "3 dias".
    return QStringLiteral(
        "SELECT sol.*,\n"
        "  CASE WHEN EXISTS (SELECT 1 FROM vw_cdp_pendenciacomentario c WHERE c.IDPendencia = sol.IDPendencia\n"
        "                     AND c.consComentarioLido = 0 AND c.IDUsuarioPara = sol.IDSolicitante)\n"
        "       THEN '%1'\n"
        "       WHEN EXISTS (SELECT 1 FROM vw_cdp_pendenciacomentario c WHERE c.IDPendencia = sol.IDPendencia\n"
        "                     AND c.consComentarioLido = 0 AND c.IDUsuarioPara <> sol.IDSolicitante)\n"
        "       THEN '%2'\n"
        "       ELSE 'Todos leram' END AS ComentarioLido,\n"
        "  'CDP' AS Origem,\n"
        "  CASE WHEN sol.DtLimite < CURRENT_DATE AND sol.consStatus IN (6001, 6002, 6003)\n"
        "       THEN 'Pendência ' || sol.IDPendencia || ' atrasada há pelo menos '\n"
        "            || (CURRENT_DATE - CAST(sol.DtLimite AS pg_catalog.date)) || ' dias.' END AS Mensagem,\n"
        "  CASE WHEN sol.consEuResolvo = 1 THEN 'Pendências que preciso resolver'\n"
        "       ELSE 'Minhas solicitações' END AS TipoSolicitacao,\n"
        "  0 AS Editando\n"
        "FROM vw_cdp_pendencia sol\n"
        "WHERE (sol.consEuResolvo = 1 OR sol.consEuCriei = 1) :FiltroBase\n"
        "ORDER BY sol.IDPendencia")
        .arg(CsSolicitanteNaoLeu, CsResponsavelNaoLeu);
}

}  // namespace kvPendencias
