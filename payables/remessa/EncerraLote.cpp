/*
 * Approves a lot and, for kind 127, keeps its file and its database changes in step, since the two
 * cannot commit together. TdmSPAG_gravaLote reads the lot and builds the bytes, TPkgfin supplies
 * the number and the approval, and QSaveFile holds the output back until the approval has gone
 * through. LbArquivoNoLugar tells the handler whether there is a finished file to take away again.
 */
#include "EncerraLote.h"

#include "KOVAOracle.h"
#include "Pkgfin.h"
#include "gravaLotePagamento.h"

#include <QFile>
#include <QSaveFile>

QString TSPAG_EncerraLote::Encerra(TkvOracleSession &pSessao, int piCodLote, const QString &psPasta,
                                   const QDateTime &pdGeracao)
{
    QString LsArquivo;
    bool LbArquivoNoLugar = false;
    try {
        const TSPAG_LoteRemessa LLote = TdmSPAG_gravaLote::LeLote(pSessao, piCodLote);
        TPkgfin LFin(&pSessao);
        if (LLote.iTipoBaixa != 127) {
            LFin.Aprovarlote(piCodLote);
            pSessao.Commit();
            return {};
        }
        // Checked before the number is requested, so a missing folder fails without locking the
        // account's row.
        if (psPasta.trimmed().isEmpty())
            throw ESISPAG240(QStringLiteral("Informe a pasta do arquivo de remessa do lote %1.").arg(piCodLote));
        const qint64 LiNumero = LFin.Contanumarqpag(LLote.iCodConta).toLongLong();
        const QByteArray LConteudo = TdmSPAG_gravaLote::Monta(LLote, TdmSPAG_gravaLote::LeItens(pSessao, piCodLote), LiNumero,
                                                              pdGeracao)->Conteudo();
        LsArquivo = TdmSPAG_gravaLote::NomeArquivo(psPasta, piCodLote);
        QSaveFile LSaida(LsArquivo);
        if (!LSaida.open(QIODevice::WriteOnly) || LSaida.write(LConteudo) != LConteudo.size())
            throw ESISPAG240(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(LsArquivo, LSaida.errorString()));
        // Approving before the file is put in place means a refusal by the package leaves the
        // final name untouched.
        LFin.Aprovarlote(piCodLote);
        if (!LSaida.commit())
            throw ESISPAG240(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(LsArquivo, LSaida.errorString()));
        LbArquivoNoLugar = true;
        pSessao.Commit();
        return LsArquivo;
    } catch (...) {
        try {
            pSessao.Rollback();
        } catch (...) {
        }
        // Without the flag an earlier file of the same name could be deleted by a failure that
        // never replaced it. An uncommitted QSaveFile discards its own temporary when destroyed.
        if (LbArquivoNoLugar)
            QFile::remove(LsArquivo);
        // Rethrows the original exception with its type intact; the rollback's own error was
        // already dropped.
        throw;
    }
}
