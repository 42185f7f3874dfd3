/*
 * Fetches a small text answer by HTTP GET and offers helpers to build the address and read
 * settings and JSON members. Obtem blocks until the transfer ends or times out, so it belongs on a
 * worker thread; it reports failure through the returned structure.
 */
#include "kvHttpJson.h"

#include "kvConfiguracaoInstalacao.h"
#include "kvCurl.h"

#include <QUrl>

namespace kvHttpJson {

namespace {

constexpr qsizetype CiTamanhoMaximo = 1024 * 1024;

// Returning fewer bytes than were offered makes libcurl abort the transfer with a write error,
// which Obtem reports like other transfer failures. A body of exactly the maximum still passes.
size_t Recebe(char *psDados, size_t piTamanho, size_t piQuantos, void *pCorpo)
{
    auto *LpCorpo = static_cast<QByteArray *>(pCorpo);
    const size_t LiTotal = piTamanho * piQuantos;
    if (LpCorpo->size() + qsizetype(LiTotal) > CiTamanhoMaximo)
        return 0;
    LpCorpo->append(psDados, qsizetype(LiTotal));
    return LiTotal;
}

}  // namespace

TkvResposta Obtem(const QString &psEndereco, int piSegundos)
{
    TkvResposta LResposta;
    TkvCurl LCurl;
    CURL *c = *LCurl;
    const QByteArray LsUrl = psEndereco.toUtf8();
    const QByteArray LsCA = TkvConfiguracaoInstalacao::ArquivoCA().toLocal8Bit();
    LCurl.Cabecalho("Accept: application/json");
    // libcurl writes here during the transfer, so the buffer must outlive curl_easy_perform. It
    // may stay empty, hence the fallback to curl_easy_strerror below.
    char LsErro[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, LsUrl.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for timeouts, which matters because transfers run outside
    // the main thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, LsErro);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, LCurl.Cabecalhos());
    curl_easy_setopt(c, CURLOPT_USERAGENT, "GXR");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Recebe);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &LResposta.sCorpo);
    // An empty string also overrides proxies set in environment variables.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(piSegundos));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!LsCA.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, LsCA.constData());
    const CURLcode LiResultado = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &LResposta.iStatus);
    // Tested before the general failure, since a timeout is also different from CURLE_OK. The
    // status is checked last, once the transfer itself succeeded.
    if (LiResultado == CURLE_OPERATION_TIMEDOUT)
        LResposta.sErro = QStringLiteral("O serviço não respondeu em %1 segundos.").arg(piSegundos);
    else if (LiResultado != CURLE_OK)
        LResposta.sErro = QStringLiteral("Não foi possível acessar o serviço: %1")
                              .arg(QString::fromUtf8(LsErro[0] ? LsErro : curl_easy_strerror(LiResultado)));
    else if (LResposta.iStatus < 200 || LResposta.iStatus >= 300)
        LResposta.sErro = QStringLiteral("O serviço recusou o pedido (HTTP %1).").arg(LResposta.iStatus);
    LResposta.bOk = LResposta.sErro.isEmpty();
    return LResposta;
}

QString PreencheModelo(QString psModelo, const QList<std::pair<QString, QString>> &paValores)
{
    // Encoding turns braces into %7B and %7D, so a value cannot introduce another placeholder;
    // "Rua A" becomes "Rua%20A".
    for (const auto &[LsNome, LsValor] : paValores)
        psModelo.replace(QLatin1Char('{') + LsNome + QLatin1Char('}'),
                         QString::fromLatin1(QUrl::toPercentEncoding(LsValor)));
    return psModelo;
}

QString Texto(const QJsonValue &pValor)
{
    if (pValor.isString())
        return pValor.toString();
    // Seventeen significant digits let a double survive the trip through text unchanged.
    if (pValor.isDouble())
        return QString::number(pValor.toDouble(), 'g', 17);
    return QString();
}

int Segundos(const QString &psGrupo, int piPadrao)
{
    bool LbNumero = false;
    const int LiValor = TkvConfiguracaoInstalacao::Valor(psGrupo, QStringLiteral("TempoLimite")).toInt(&LbNumero);
    // "20" gives 20; an empty text, "abc", "0" or "-5" gives piPadrao.
    return LbNumero && LiValor > 0 ? LiValor : piPadrao;
}

}  // namespace kvHttpJson
