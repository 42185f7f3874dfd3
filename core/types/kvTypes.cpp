/*
 * Joins expressions, describes and hashes files, builds the HTML summary of a screen's failing
 * edits and sorts Oracle error texts into kinds with their titles and messages. The functions keep
 * no state between calls: what they find goes into the return value, the caller's string or
 * structure, or the colour of the edits.
 */
#include "kvTypes.h"

#include "Biblioteca_STR.h"
#include "kvArquivos.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

void TkvStrAux::concatena(QString &psAtual, const QString &psNovaExpressao, const QString &psOperador)
{
    if (psNovaExpressao.isEmpty())
        return;
    // "A=1" and "B=2" with " AND " give "A=1 AND B=2"; the operator brings its own blanks.
    if (!psAtual.isEmpty())
        psAtual += psOperador;
    psAtual += psNovaExpressao;
}

namespace kvTypes {

void PreencheInfoArquivo(const QString &psArquivo, TFILEINF &paInfo)
{
    paInfo.Tag = 0;
    paInfo.AlternateName.clear();
    paInfo.FullName = psArquivo;
    paInfo.DateTime = 0;
    paInfo.Version = kvArquivos::VersaoArquivo(psArquivo);
}

QString MD5Arquivo(const QString &psArquivo)
{
    if (!QFileInfo::exists(psArquivo))
        return {};
    QFile LArquivo(psArquivo);
    if (!LArquivo.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível abrir %1: %2").arg(psArquivo, LArquivo.errorString()));
    QCryptographicHash LHash(QCryptographicHash::Md5);
    // addData(QIODevice*) reads in blocks, so large packages are not loaded at once.
    if (!LHash.addData(&LArquivo))
        throw EInOutError(QStringLiteral("Não foi possível ler %1: %2").arg(psArquivo, LArquivo.errorString()));
    return QString::fromLatin1(LHash.result().toHex().toUpper());
}

QString MontaResumoValidacao(const QList<IkvEditorResumo *> &paEditores)
{
    QString LsResumo;
    for (IkvEditorResumo *LEditor : paEditores) {
        if (!LEditor)
            continue;
        // The mark is cleared before the EmUso() test, so an edit that was in error and has since
        // been disabled or hidden does not keep the error colour.
        LEditor->MarcaErro(false);
        if (!LEditor->EmUso())
            continue;
        const IkvValidaEditor *LValidacao = LEditor->Validacao();
        if (!LValidacao || LValidacao->Valido())
            continue;
        // The two-text form of arg() fills both places in one pass, so a "%2" inside a caption is
        // not taken for a placeholder.
        tkvString::Concatenar(LsResumo,
                              QStringLiteral("<li><b>%1</b>: %2.</li>")
                                  .arg(LEditor->Legenda(), LValidacao->MensagemErro()),
                              QStringLiteral("<br>"));
        LEditor->MarcaErro(true);
    }
    return LsResumo;
}

}  // namespace kvTypes

kvTypes::TkvErroOracle kvTypes::ClassificaErroOracle(const QString &psTexto, bool pbQueda)
{
    // These codes may stand anywhere in the text. With pbQueda false such a text goes on to the
    // tests below and, when neither fits, ends as Outro with the text unchanged.
    if (pbQueda && (psTexto.contains(QLatin1String("ORA-12571")) || psTexto.contains(QLatin1String("ORA-03113"))))
        return {TkvErroOracle::QuedaConexao, QStringLiteral("Conexão Oracle"),
                QStringLiteral("Houve queda na conexão com o banco de dados!"),
                QStringLiteral("Se o problema persistir entre em contato com o Dept. de Suporte.")};
    if (psTexto.contains(QLatin1String("ORA-12170")))
        return {TkvErroOracle::ServidorInacessivel, QStringLiteral("Conexão Oracle"),
                QStringLiteral("Servidor de banco de dados não acessível"), psTexto};
    if (psTexto.startsWith(QLatin1String("ORA-20001"))) {
        // "ORA-20001: heading ORA-nnnnn: message": the heading is what precedes the next code.
        const QString LsResto = psTexto.mid(psTexto.indexOf(QLatin1Char(':')) + 2);
        const qsizetype LiProximo = LsResto.indexOf(QLatin1String("ORA-"));
        if (LiProximo < 0)
            return {TkvErroOracle::LeiaComAtencao, QStringLiteral("Leia com atenção"), QString(), LsResto};
        return {TkvErroOracle::LeiaComAtencao, QStringLiteral("Leia com atenção"), LsResto.left(LiProximo),
                LsResto.mid(LiProximo)};
    }
    return {TkvErroOracle::Outro, QStringLiteral("Servidor de banco de dados Oracle não acessível"),
            QStringLiteral("Erro reportado pelo sistema!"), psTexto};
}
