/*
 * Sends a list of instalments to the package one by one, with piTipo choosing the call, and treats
 * the whole list as one database transaction. LvTransacao is handed to the calls of kinds 123, 126
 * and 127 in turn, so what one call leaves in it is where the next one starts, and its final value
 * is the result. The commit comes after the last instalment; a std::exception on the way leads to
 * a rollback and to an ESPAG_AdicionaLote with a message for the user.
 */
#include "AdicionaLote.h"

#include "KOVAOracle.h"
#include "Pkgfin.h"
#include "kvErroBanco.h"

QVariant TSPAG_AdicionaLote::Adiciona(TkvOracleSession &pSessao, int piCodLote, int piTipo,
                                      const QList<TSPAG_ParcelaLote> &paParcelas, const TSPAG_ParametrosLote &p)
{
    TPkgfin LFin(&pSessao);
    // Bank-file lots ignore p.vTransacao and start from 0, a new transaction; the other kinds
    // start from the one chosen in the dialog.
    QVariant LvTransacao = piTipo == 127 ? QVariant(0) : p.vTransacao;
    // Declared outside the try so the handler can still tell which instalment was being added.
    qsizetype LiAtual = 0;
    try {
        for (; LiAtual < paParcelas.size(); ++LiAtual) {
            const qint64 LiParcela = paParcelas[LiAtual].iCodTituloVencimento;
            switch (piTipo) {
            case 123:
                LFin.Lotepagto_Addcheque(piCodLote, LvTransacao, LiParcela, p.vCheque, p.dPagamento);
                break;
            case 126:
                // Clearing the value before each call keeps the previous instalment's transaction
                // from being joined.
                if (p.bIndividual)
                    LvTransacao = QVariant();
                LFin.Lotepagto_Addinternet(piCodLote, LvTransacao, LiParcela, p.dPagamento);
                break;
            case 127:
                if (p.iTpPagamento == 232)
                    LFin.Lotepagto_Addeletronicocc(piCodLote, LvTransacao, LiParcela, p.dPagamento, p.vCodBanco, p.vAgencia,
                                                   p.sAgenciaDig, p.vConta, p.sContaDig, p.sDigito, p.vFinalidade);
                else if (p.bDDA)
                    LFin.Lotepagto_Addeletronicoboldda(piCodLote, LvTransacao, LiParcela, p.dPagamento);
                else
                    LFin.Lotepagto_Addeletronicobol(piCodLote, LvTransacao, LiParcela, p.dPagamento, p.sCB_BANCO, p.sCB_MOEDA,
                                                    p.sCB_DAC, p.sCB_Vencimento, p.sCB_VALOR, p.sCB_CAMPOLIVRE, p.sCB_CODIGO);
                break;
            case 129:
                LFin.Lotepagto_Addlegado(piCodLote, LiParcela);
                break;
            default:
                // The kind is the same for the whole list, so an unknown one leaves on the first
                // pass, before a package call, with neither commit nor rollback.
                return {};
            }
        }
        pSessao.Commit();
        return LvTransacao;
    } catch (const std::exception &E) {
        try {
            // An error from the rollback itself is swallowed so that E, the real cause, is what
            // gets reported.
            pSessao.Rollback();
        } catch (...) {
        }
        const auto *LpBanco = dynamic_cast<const EkvErroBanco *>(&E);
        // value() gives an empty entry when the index is past the end. That happens when Commit
        // fails: with three instalments LiAtual is then 3 and the name is blank.
        throw ESPAG_AdicionaLote(paParcelas.value(LiAtual).sNome + QStringLiteral(": ")
                                 + (LpBanco ? LpBanco->Texto() : QString::fromUtf8(E.what()))
                                 + QStringLiteral(" Nenhum título foi adicionado ao lote."));
    }
}
