/*
 * Carries out one PUT, GET or DELETE on an S3-compatible store through libcurl and packs the
 * outcome into a TkvRespostaS3. The public calls differ only in method and payload; Requisicao
 * checks the settings, builds the address, has libcurl sign the request and fills the answer. A
 * status outside 2xx goes to TextoErro, which reads the store's XML through ErroS3 and picks a
 * message. Failures come back as text with bOk false. FConexao is the only state shared between
 * calls, and requests only read it; the curl handle lives for a single request.
 */
#include "kvClienteS3.h"

#include "kvArquivos.h"
#include "kvCurl.h"

#include <QCryptographicHash>
#include <QUrl>
#include <QXmlStreamReader>

#include <utility>

namespace {

// Read position in a payload that it points to but does not own: the array has to outlive the
// transfer.
struct TEnvio {
    const QByteArray *pDados = nullptr;
    qsizetype iPosicao = 0;
};

// Read callback of libcurl. It copies as much as fits and moves the position on: with 100000 bytes
// and room for 65536, successive calls return 65536, 34464 and then 0, which libcurl takes as the
// end of the data.
size_t LeEnvio(char *psDestino, size_t piTamanho, size_t piItens, void *poEnvio)
{
    auto *LEnvio = static_cast<TEnvio *>(poEnvio);
    const qsizetype LiResta = LEnvio->pDados->size() - LEnvio->iPosicao;
    const qsizetype LiParte = qMin<qsizetype>(LiResta, qsizetype(piTamanho * piItens));
    memcpy(psDestino, LEnvio->pDados->constData() + LEnvio->iPosicao, size_t(LiParte));
    LEnvio->iPosicao += LiParte;
    return size_t(LiParte);
}

// Write callback of libcurl, called once per piece received, hence the append. Returning a count
// other than the one offered would make libcurl abort the transfer.
size_t RecebeDados(char *psDados, size_t piTamanho, size_t piItens, void *poDestino)
{
    static_cast<QByteArray *>(poDestino)->append(psDados, qsizetype(piTamanho * piItens));
    return piTamanho * piItens;
}

// Code and Message of an S3 error document; the document is small and ours to cap.
std::pair<QString, QString> ErroS3(const QByteArray &paCorpo)
{
    QString LsCodigo, LsMensagem;
    // A cut in the middle of the document, or a body that is not XML, ends the loop through
    // hasError; whatever was found before stays, and the rest is returned empty.
    QXmlStreamReader LLeitor(paCorpo.left(64 * 1024));
    while (!LLeitor.atEnd() && !LLeitor.hasError()) {
        if (LLeitor.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (LLeitor.name() == u"Code")
            LsCodigo = LLeitor.readElementText();
        else if (LLeitor.name() == u"Message")
            LsMensagem = LLeitor.readElementText();
    }
    return {LsCodigo, LsMensagem};
}

// Names the key with its group and the settings file in effect, so that the message still points
// to the right place when the environment variable chooses another file.
QString Falta(const QString &psChave)
{
    return QStringLiteral("O armazenamento em nuvem não está configurado: falta \"%1\" em %2.")
        .arg(psChave, TkvConfiguracaoInstalacao::Arquivo());
}

}  // namespace

TkvClienteS3::TkvClienteS3(TkvConexaoS3 paConexao) : FConexao(std::move(paConexao)) {}

TkvRespostaS3 TkvClienteS3::Envia(const QString &psBucket, const QString &psChave, const QByteArray &paDados,
                                  const QString &psTipoConteudo) const
{
    // The address is passed even for an empty array: a non-null pointer is what marks an upload,
    // so a zero-byte object is still sent as a PUT.
    return Requisicao("PUT", psBucket, psChave, &paDados, psTipoConteudo);
}

TkvRespostaS3 TkvClienteS3::Busca(const QString &psBucket, const QString &psChave) const
{
    return Requisicao("GET", psBucket, psChave, nullptr, {});
}

TkvRespostaS3 TkvClienteS3::Apaga(const QString &psBucket, const QString &psChave) const
{
    return Requisicao("DELETE", psBucket, psChave, nullptr, {});
}

// Builds the path-style address. The key is split before encoding so that its slashes remain
// separators: bucket "b" and key "a/x y" end in "/b/a/x%20y".
QByteArray TkvClienteS3::Url(const QString &psEndpoint, const QString &psBucket, const QString &psChave)
{
    QByteArray LsUrl = psEndpoint.toUtf8();
    // The slashes are added below, so an endpoint written with one at the end would otherwise give
    // a double slash before the bucket.
    while (LsUrl.endsWith('/'))
        LsUrl.chop(1);
    LsUrl += '/' + QUrl::toPercentEncoding(psBucket);
    for (const QString &LsParte : psChave.split(QLatin1Char('/')))
        LsUrl += '/' + QUrl::toPercentEncoding(LsParte);
    return LsUrl;
}

TkvRespostaS3 TkvClienteS3::Requisicao(const char *psMetodo, const QString &psBucket, const QString &psChave,
                                       const QByteArray *paDados, const QString &psTipoConteudo) const
{
    TkvRespostaS3 LResposta;
    // Settings are checked before any network use; these answers leave iStatus at 0 and bOk false.
    // A message already filled in is the sign to stop.
    if (FConexao.sChaveAcesso.isEmpty())
        LResposta.sMensagem = Falta(QStringLiteral("S3/ChaveAcesso"));
    else if (FConexao.sChaveSecreta.isEmpty())
        LResposta.sMensagem = Falta(QStringLiteral("S3/ChaveSecreta"));
    else if (psBucket.isEmpty())
        LResposta.sMensagem = QStringLiteral("O armazenamento em nuvem não está configurado: "
                                             "nenhum bucket foi informado para \"%1\".").arg(psChave);
    if (!LResposta.sMensagem.isEmpty())
        return LResposta;

    TkvCurl LCurl;
    CURL *c = *LCurl;
    const QByteArray LsUrl = Url(FConexao.sEndpoint, psBucket, psChave);
    // Provider, region and service for the signature, such as "aws:amz:sa-east-1:s3". They are
    // spelled out because the host name of a compatible server need not reveal them.
    const QByteArray LsAssinatura = "aws:amz:" + FConexao.sRegiao.toUtf8() + ":s3";
    const QByteArray LsChaveAcesso = FConexao.sChaveAcesso.toUtf8();
    const QByteArray LsChaveSecreta = FConexao.sChaveSecreta.toUtf8();
    const QByteArray LsCA = FConexao.sArquivoCA.toLocal8Bit();
    // GET and DELETE carry no payload, and their digest is taken over zero bytes.
    static const QByteArray CVazio;
    // The store checks the payload against this digest, and the signature covers it.
    const QByteArray LsResumo =
        "x-amz-content-sha256: " +
        QCryptographicHash::hash(paDados ? *paDados : CVazio, QCryptographicHash::Sha256).toHex();
    LCurl.Cabecalho(LsResumo.constData());
    const QByteArray LsTipo = "Content-Type: " + psTipoConteudo.toUtf8();
    if (!psTipoConteudo.isEmpty())
        LCurl.Cabecalho(LsTipo.constData());

    // libcurl keeps the addresses of this buffer, LCorpo and LEnvio rather than copies, so all
    // three must stay in scope until curl_easy_perform returns. The zeroed first byte tells later
    // whether libcurl wrote any detail.
    char LsErro[CURL_ERROR_SIZE] = {};
    QByteArray LCorpo;
    TEnvio LEnvio{paDados, 0};
    curl_easy_setopt(c, CURLOPT_URL, LsUrl.constData());
    // An endpoint setting with another scheme, such as file, is refused by libcurl instead of
    // being followed.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, LsErro);
    curl_easy_setopt(c, CURLOPT_AWS_SIGV4, LsAssinatura.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, LsChaveAcesso.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, LsChaveSecreta.constData());
    // Taken after the Cabecalho calls: the list pointer is null until the first line is added.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, LCurl.Cabecalhos());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &RecebeDados);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &LCorpo);
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(kvArquivos::TempoLimiteDownload()));
    // Gives up when less than 1 byte per second arrives or leaves during the whole period. There
    // is no limit on total time, so a large object may take long as long as it keeps moving.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(kvArquivos::TempoLimiteDownload()));
    if (!LsCA.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, LsCA.constData());
    if (paDados) {
        // Upload mode makes libcurl issue a PUT by itself, so psMetodo is not consulted on this
        // branch.
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &LeEnvio);
        curl_easy_setopt(c, CURLOPT_READDATA, &LEnvio);
        // The known size goes out as the content length; the read callback has to deliver exactly
        // that many bytes.
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(paDados->size()));
    } else if (qstrcmp(psMetodo, "GET") != 0) {
        // GET is already the default of a new handle; DELETE needs its verb set by name.
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, psMetodo);
    }

    const CURLcode LiResultado = curl_easy_perform(c);
    // Covers transport failures only. A 404 or 403 is still CURLE_OK here, since libcurl is not
    // asked to fail on HTTP errors, and is sorted out by status below.
    if (LiResultado != CURLE_OK) {
        LResposta.sMensagem = QStringLiteral("Não foi possível acessar o armazenamento em nuvem em %1: %2")
                                  .arg(FConexao.sEndpoint,
                                       QString::fromUtf8(LsErro[0] ? LsErro : curl_easy_strerror(LiResultado)));
        return LResposta;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &LResposta.iStatus);
    if (LResposta.iStatus >= 200 && LResposta.iStatus < 300) {
        LResposta.bOk = true;
        LResposta.sMensagem = QStringLiteral("OK");
        LResposta.Corpo = std::move(LCorpo);
        // The text belongs to the curl handle, so it is copied into the answer before LCurl is
        // destroyed on return.
        const char *LsTipo = nullptr;
        if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &LsTipo) == CURLE_OK && LsTipo)
            LResposta.sTipoConteudo = QString::fromUtf8(LsTipo);
    } else {
        LResposta.sMensagem = TextoErro(LResposta.iStatus, LCorpo, psBucket, psChave);
    }
    return LResposta;
}

// Chooses the message by the store's error code first and uses the status alone only when the body
// gave no code, except that 401 always means refused access. A 403 without a code is reported as
// refused access with "403" in brackets; a 403 with a code not listed here falls to the general
// text.
QString TkvClienteS3::TextoErro(long piStatus, const QByteArray &paCorpo, const QString &psBucket,
                                const QString &psChave) const
{
    const auto [LsCodigo, LsMensagem] = ErroS3(paCorpo);
    if (LsCodigo == u"SignatureDoesNotMatch" || LsCodigo == u"InvalidAccessKeyId" ||
        LsCodigo == u"AccessDenied" || piStatus == 401 || (piStatus == 403 && LsCodigo.isEmpty()))
        return QStringLiteral("O armazenamento em nuvem recusou o acesso a \"%1/%2\" (%3): confira a chave "
                              "de acesso e a chave secreta nas configurações da instalação.")
            .arg(psBucket, psChave, LsCodigo.isEmpty() ? QString::number(piStatus) : LsCodigo);
    if (LsCodigo == u"NoSuchBucket")
        return QStringLiteral("O bucket \"%1\" não existe no armazenamento em nuvem.").arg(psBucket);
    if (LsCodigo == u"NoSuchKey" || (piStatus == 404 && LsCodigo.isEmpty()))
        return QStringLiteral("O arquivo \"%1\" não existe no bucket \"%2\" do armazenamento em nuvem.")
            .arg(psChave, psBucket);
    // The multi-argument arg fills all places in one pass, so a "%1" inside a key is not replaced
    // again. With no code or message, trimmed removes the blanks left at the end.
    return QStringLiteral("O armazenamento em nuvem respondeu %1 para \"%2/%3\": %4 %5")
        .arg(QString::number(piStatus), psBucket, psChave, LsCodigo, LsMensagem)
        .trimmed();
}
