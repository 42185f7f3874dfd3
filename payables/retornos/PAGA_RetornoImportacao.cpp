/*
 * Loads one return file into a lot of its own, in a single database transaction.
 * TPAGA_RetornoArquivo parses the bytes, TPkgfin stores the lot, the raw file and the items, and
 * the outcome goes back in a TPAGA_RetornoResultado instead of as an exception for the failures
 * handled here. The file is deleted only after the commit, because until then it is the only
 * lasting copy.
 */
#include "PAGA_RetornoImportacao.h"

#include "PAGA_RetornoArquivo.h"

#include "Biblioteca_STR.h"
#include "KOVAOracle.h"
#include "Pkgfin.h"
#include "kvErroBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString TextoDoErro(const std::exception &E)
{
    if (const auto *LpBanco = dynamic_cast<const EkvErroBanco *>(&E))
        return LpBanco->Texto();
    return QString::fromUtf8(E.what());
}

}  // namespace

QStringList TPAGA_RetornoImportacao::Arquivos(const QString &psPasta)
{
    // QDir takes an empty path as the current directory, so without this test an account with no
    // folder would list whatever is there.
    if (psPasta.trimmed().isEmpty())
        return {};
    return QDir(psPasta).entryList({QStringLiteral("*.ret")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

TPAGA_RetornoResultado TPAGA_RetornoImportacao::Importa(TkvOracleSession &pSessao, const QVariant &pvConta,
                                                        const QString &psCaminho, const QString &psCNPJEmpresa,
                                                        const std::function<void(const QString &)> &pfProgresso)
{
    // Starts as rsErro, so a failing path only has to fill in the message.
    TPAGA_RetornoResultado R;
    R.sArquivo = QFileInfo(psCaminho).fileName();
    QFile LArquivo(psCaminho);
    if (!LArquivo.open(QIODevice::ReadOnly)) {
        R.sMensagem = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(R.sArquivo, LArquivo.errorString());
        return R;
    }
    const QByteArray LaBytes = LArquivo.readAll();
    LArquivo.close();
    const TPAGA_RetornoArquivo LRetorno = TPAGA_RetornoArquivo::Le(LaBytes);
    // Only the parameter is reduced to digits; the file's CNPJ is compared as written. The empty
    // test keeps an empty file from matching a company whose CNPJ has no digits either.
    if (LRetorno.CNPJ() != Biblioteca_STR::SomenteDigitos(psCNPJEmpresa) || LRetorno.CNPJ().isEmpty()) {
        R.eSituacao = TPAGA_RetornoResultado::rsOutraEmpresa;
        R.sMensagem = QStringLiteral("Problema com o arquivo %1, ele não pertence à empresa atualmente destacada.").arg(R.sArquivo);
        return R;
    }
    // Stays 0 until the first item is sent, which is how the error message knows whether it has a
    // line to name.
    int LiLinha = 0;
    try {
        TPkgfin LFin(&pSessao);
        R.iCodRetorno = LFin.Loteret_Addlote(pvConta, R.sArquivo, LRetorno.Formato()).toInt();
        // A negative answer carries the lot that already holds this name: -57 means lot 57. The
        // rollback ends the transaction with nothing added, and the sign is turned for the caller.
        if (R.iCodRetorno < 0) {
            pSessao.Rollback();
            R.eSituacao = TPAGA_RetornoResultado::rsJaImportado;
            R.iCodRetorno = -R.iCodRetorno;
            return R;
        }
        LFin.Loteret_Arquivo(R.iCodRetorno, LaBytes);
        // Progress covers the whole file, headers included, and is reported before the first item
        // is stored.
        if (pfProgresso)
            for (const QString &LsLinha : LRetorno.Linhas())
                pfProgresso(QStringLiteral("Processando:") + LsLinha);
        for (const TPAGA_RetornoItem &LItem : LRetorno.Itens()) {
            LiLinha = LItem.iLinha;
            // A fresh null for each item, so that nothing from the previous call is passed on to
            // the next.
            QVariant LvItem;
            // An item without an instalment is stored too, with a null key, so the lot also shows
            // what could not be matched.
            LFin.Loteret_Additem(R.iCodRetorno, LvItem, LItem.sLinha, LItem.sOcorrencias, LItem.sTextoRetorno,
                                 LItem.iCodTituloVencimento ? QVariant(*LItem.iCodTituloVencimento) : QVariant());
        }
        pSessao.Commit();
    } catch (const std::exception &E) {
        try {
            pSessao.Rollback();
        } catch (...) {
        }
        // The number may already have been assigned, but its lot is undone, so the caller must not
        // see it.
        R.iCodRetorno = 0;
        R.sMensagem = (LiLinha > 0 ? QStringLiteral("Arquivo %1, linha %2: ").arg(R.sArquivo).arg(LiLinha)
                                   : QStringLiteral("Arquivo %1: ").arg(R.sArquivo))
                      + TextoDoErro(E) + QStringLiteral(" O arquivo foi mantido na pasta e nada foi importado dele.");
        return R;
    }
    R.eSituacao = TPAGA_RetornoResultado::rsImportado;
    // The lot holds the file now: a name that cannot be removed is skipped by the next import.
    if (!QFile::remove(psCaminho))
        R.sMensagem = QStringLiteral("O arquivo %1 foi importado no lote %2, mas não pôde ser removido da pasta.")
                          .arg(R.sArquivo).arg(R.iCodRetorno);
    return R;
}
