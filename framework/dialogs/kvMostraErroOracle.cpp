/*
 * Classifies a database error text and shows it. A lost connection is reported first and then
 * followed by a reconnection.
 */
#include "kvMostraErroOracle.h"

#include "KOVAMensagem.h"
#include "kvAplicacao.h"
#include "kvTypes.h"

void MostraErroOracle(const QString &psTexto)
{
    kvTypes::TkvErroOracle LErro = kvTypes::ClassificaErroOracle(psTexto);
    if (LErro.eTipo == kvTypes::TkvErroOracle::QuedaConexao) {
        TFkvMensagem::MensagemErro(LErro.sTitulo, LErro.sCabecalho, LErro.sMensagem);
        try {
            if (IkvAplicacao *LpAplicacao = IkvAplicacao::Instalada())
                LpAplicacao->Reconecta();
            return;
        } catch (const std::exception &E) {
            // Replaces the first error, so the message after the block reports why the
            // reconnection failed.
            LErro = kvTypes::ClassificaErroOracle(QString::fromUtf8(E.what()), false);
        }
    }
    TFkvMensagem::MensagemErro(LErro.sTitulo, LErro.sCabecalho, LErro.sMensagem);
}
