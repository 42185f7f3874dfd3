/*
 * Answers the screen's questions from plain values, keeping no state between calls. Habilita turns
 * one TEstado into one THabilitacao, resting the changes to a sheet on a shared test that a real
 * sheet is selected. VariavelRelatorio picks the invoice's code and its views by one test, so the
 * condition and the views stay on the same source.
 */
#include "kvPlanilhasContrato.h"

namespace kvPlanilhasContrato {

THabilitacao Habilita(const TEstado &E)
{
    THabilitacao H;
    // A sheet is selected: the summary row selects none.
    const bool LbPlanilha = E.bPlanilhaAberta && E.iCodigoPlanilha > 0 && E.iSituacaoLista != CiResumo;
    H.bAlterar = E.bPodeEditar && LbPlanilha;
    H.bExcluirVisivel = E.bAcessoExcluir;
    H.bExcluir = E.bAcessoExcluir && E.bPodeEditar && LbPlanilha;
    H.bAprovar = E.bPodeEditar && LbPlanilha && E.iSituacaoPlanilha == CiElaborando;
    H.bNovaVersao = H.bReajuste = H.bSimulacao = E.bPodeEditar && LbPlanilha && E.iSituacaoPlanilha == CiAprovada;
    H.bTornarOperacional = E.bPodeEditar && E.bListaAberta && LbPlanilha && E.bVersoesAbertas && E.bTemVersao
                           && E.iVersao == CiVersaoSimulacao;
    // Reuses the result above, so it must stay after it; both apply to version -1 alone.
    H.bCancelarSimulacao = E.bPodeEditar && E.bListaAberta && H.bTornarOperacional;
    H.bRetornarVisivel = E.bAcessoRetornar;
    H.bRetornar = E.bAcessoRetornar && LbPlanilha;
    H.bCopiarComercial = E.bPodeEditar && E.bListaAberta;
    // With 141 in the list row, version -1 still takes pricing input, while version 2 does not,
    // current or not.
    H.bPrecificacaoEditavel = E.bPodeEditar && E.bTemVersao && LbPlanilha
                              && ((E.bVersaoAtual && E.iSituacaoLista == CiElaborando) || E.iVersao < 0);
    H.bDetalhesVisivel = E.bPlanilhaAberta;
    return H;
}

QVariant VariavelRelatorio(const TRelatorio &D, const QString &psNome)
{
    auto Nome = [&psNome](const char *psOutro) { return psNome.compare(QLatin1String(psOutro), Qt::CaseInsensitive) == 0; };
    // An invoice not yet issued is read from its simulation.
    const bool LbSimulada = D.vCodNota.isNull() || !D.vCodNota.isValid();
    if (Nome("piCodProposta"))
        return D.vCodProposta;
    if (Nome("viCodPlanilha"))
        return D.vCodPlanilha;
    if (Nome("viMostraDialogo"))
        return QStringLiteral("0");
    if (Nome("vsCondicao")) {
        const QVariant &LvNota = LbSimulada ? D.vCodNotaSimulada : D.vCodNota;
        // A number only ever goes into the condition.
        bool LbNumero = false;
        const qint64 LiNota = LvNota.toLongLong(&LbNumero);
        // Code 57 gives "AND CodNota = 57"; a missing or non-numeric code gives NULL, a comparison
        // that no row meets in SQL.
        return QStringLiteral("AND CodNota = ") + (LbNumero && !LvNota.isNull() ? QString::number(LiNota) : QStringLiteral("NULL"));
    }
    if (Nome("vsTabelaNF"))
        return LbSimulada ? QStringLiteral("vw_ctcl_simulanota") : QStringLiteral("vw_sfct_nota");
    if (Nome("vsTabelaNFIT"))
        return LbSimulada ? QStringLiteral("vw_ctcl_simulanota") : QStringLiteral("vw_sfct_notaitem");
    if (Nome("viCodEmpresa"))
        return D.iEmpresa;
    return QVariant();
}

}  // namespace kvPlanilhasContrato
