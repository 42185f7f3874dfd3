/*
 * Stores, fetches and deletes objects in an S3 bucket, and works out their keys, content types and
 * document names. Each transfer or deletion builds a short-lived instance holding the connection
 * settings, the bucket and the last message, then sends one request through TkvClienteS3. Both
 * downloads pass through Busca, which throws when the request fails; apagadArquivo throws
 * likewise, while upLoadArquivo returns the message for its caller to check. BucketCliente depends
 * on a function installed beforehand with DefineFonteBucketCliente.
 */
#include "GXR_AWSS3.h"

#include "kvArquivos.h"
#include "kvClienteS3.h"
#include "kvTypes.h"

#include <QBuffer>
#include <QSaveFile>

namespace {

// Built on first use, so a source can be installed without depending on the order of static
// initialisation.
std::function<QString()> &FonteBucketCliente()
{
    static std::function<QString()> SFonte;
    return SFonte;
}

QString NomeArquivo(const QString &psCaminho)
{
    // Without a separator both searches give -1 and mid(0) keeps the whole name. In C:\docs/a.pdf
    // the later separator, at index 7, wins and a.pdf remains.
    const qsizetype LiBarra = qMax(psCaminho.lastIndexOf(QLatin1Char('/')), psCaminho.lastIndexOf(QLatin1Char('\\')));
    return psCaminho.mid(LiBarra + 1);
}

}  // namespace

TdmGXR_AWSS3::TdmGXR_AWSS3(const QString &psBucket)
    : amcAmazon(TkvConfiguracaoInstalacao::ConexaoS3()), FsBucket(psBucket)
{
}

QString TdmGXR_AWSS3::upLoadArquivo(const QString &psBucket, const QString &psPastaDestino,
                                    const QString &psNomeArquivo, const QString &psNomeArquivoDestino)
{
    TdmGXR_AWSS3 LModulo(psBucket);
    const QByteArray LDados = kvArquivos::BytesArquivo(psNomeArquivo);
    const QString LsChave =
        ChaveObjeto(psPastaDestino, psNomeArquivoDestino.isEmpty() ? psNomeArquivo : psNomeArquivoDestino);
    // The content type follows the local file, not the destination name: a.tmp sent as a.pdf goes
    // without one.
    LModulo.FsMensagem =
        TkvClienteS3(LModulo.amcAmazon).Envia(LModulo.FsBucket, LsChave, LDados, TipoConteudo(psNomeArquivo)).sMensagem;
    return LModulo.FsMensagem;
}

QByteArray TdmGXR_AWSS3::Busca(const QString &psPasta, const QString &psNome)
{
    TkvRespostaS3 LResposta = TkvClienteS3(amcAmazon).Busca(FsBucket, ChaveObjeto(psPasta, psNome));
    FsMensagem = LResposta.sMensagem;
    if (!LResposta.bOk)
        throw EArmazenamentoNuvem(FsMensagem);
    // Corpo is a member, so it would be copied without the explicit move; LResposta is non-const
    // to allow it.
    return std::move(LResposta.Corpo);
}

void TdmGXR_AWSS3::downloadArquivo(const QString &psBucket, const QString &psPastaremota,
                                   const QString &psNomeArquivo, const QString &psCaminhoLocal)
{
    TdmGXR_AWSS3 LModulo(psBucket);
    const QByteArray LDados = LModulo.Busca(psPastaremota, psNomeArquivo);
    // Written aside and renamed at the end: a failed write keeps the old file whole.
    QSaveFile LArquivo(psCaminhoLocal);
    // The steps stop at the first failure, and a short write counts as one; without a commit,
    // QSaveFile discards its temporary file.
    if (!LArquivo.open(QIODevice::WriteOnly) || LArquivo.write(LDados) != LDados.size() || !LArquivo.commit())
        throw EInOutError(QStringLiteral("Não foi possível gravar %1: %2").arg(psCaminhoLocal, LArquivo.errorString()));
}

std::unique_ptr<QIODevice> TdmGXR_AWSS3::downloadStream(const QString &psBucket, const QString &psPastaremota,
                                                        const QString &psNomeArquivo)
{
    TdmGXR_AWSS3 LModulo(psBucket);
    auto LFluxo = std::make_unique<QBuffer>();
    // Set before opening, because QBuffer ignores setData while it is open.
    LFluxo->setData(LModulo.Busca(psPastaremota, psNomeArquivo));
    LFluxo->open(QIODevice::ReadOnly);
    return LFluxo;
}

void TdmGXR_AWSS3::apagadArquivo(const QString &psBucket, const QString &psPastaremota, const QString &psNomeArquivo)
{
    TdmGXR_AWSS3 LModulo(psBucket);
    const TkvRespostaS3 LResposta =
        TkvClienteS3(LModulo.amcAmazon).Apaga(LModulo.FsBucket, ChaveObjeto(psPastaremota, psNomeArquivo));
    LModulo.FsMensagem = LResposta.sMensagem;
    if (!LResposta.bOk)
        throw EArmazenamentoNuvem(LModulo.FsMensagem);
}

QString TdmGXR_AWSS3::TipoConteudo(const QString &psArquivo)
{
    static const std::pair<const char *, const char *> CTipos[] = {
        {".jpg", "image/jpeg"},      {".png", "image/png"},       {".pdf", "application/pdf"},
        {".xml", "application/xml"}, {".zip", "application/zip"}, {".exe", "application/exe"},
    };
    // The folders are cut off first, so that a dot in one is not taken for the extension's:
    // v1.2/leia has none.
    const QString LsNome = NomeArquivo(psArquivo);
    const qsizetype LiPonto = LsNome.lastIndexOf(QLatin1Char('.'));
    if (LiPonto < 0)
        return {};
    const QString LsExtensao = LsNome.mid(LiPonto);
    for (const auto &[LsExt, LsTipo] : CTipos)
        if (LsExtensao == QLatin1String(LsExt))
            return QString::fromLatin1(LsTipo);
    return {};
}

QString TdmGXR_AWSS3::ChaveObjeto(const QString &psPasta, const QString &psNomeObjeto)
{
    return psPasta + QLatin1Char('/') + NomeArquivo(psNomeObjeto);
}

QString TdmGXR_AWSS3::NomeDocumento(qint64 piCodigo, const QString &psExtensao)
{
    // The extension as typed, but only its letters and digits reach the object's key.
    const QString LsNome = NomeArquivo(psExtensao);
    const qsizetype LiPonto = LsNome.lastIndexOf(QLatin1Char('.'));
    QString LsExtensao;
    // Without a dot, mid starts at the end and no extension is added. Code 42 with
    // "C:\docs\contrato.PDF" gives doc_00000000000000000042.PDF. The test is Unicode-aware, so
    // accented letters pass too.
    for (const QChar LcLetra : LsNome.mid(LiPonto < 0 ? LsNome.size() : LiPonto + 1))
        if (LcLetra.isLetterOrNumber())
            LsExtensao += LcLetra;
    return QStringLiteral("doc_%1").arg(piCodigo, 20, 10, QLatin1Char('0'))
           + (LsExtensao.isEmpty() ? QString() : QLatin1Char('.') + LsExtensao);
}

QString TdmGXR_AWSS3::NomePacotePrograma(const QString &psArquivo, const QString &psVersao)
{
    return psArquivo + QLatin1Char('.') + psVersao + QStringLiteral(".zip");
}

void TdmGXR_AWSS3::DefineFonteBucketCliente(std::function<QString()> pfFonte)
{
    FonteBucketCliente() = std::move(pfFonte);
}

QString TdmGXR_AWSS3::BucketCliente()
{
    // The source is asked on each call and nothing is cached here. With no source installed, or a
    // setting of blanks only, the result is empty.
    return FonteBucketCliente() ? FonteBucketCliente()().trimmed() : QString();
}

QString TdmGXR_AWSS3::BucketFabricante()
{
    return TkvConfiguracaoInstalacao::BucketFabricante();
}
