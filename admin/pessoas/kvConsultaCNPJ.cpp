/*
 * Looks up a company by its CNPJ over HTTP and turns the JSON answer into a TkvDadosCNPJ. Consulta
 * chains the steps: Digitos reduces the typed text to 14 digits, Requisita fetches the body with
 * libcurl, and LeResposta copies the members into fields. Failures of configuration, network, HTTP
 * status or format leave as EkvConsultaCNPJ, while an answer whose status is ERROR comes back as a
 * record with bEncontrado still false.
 */
#include "kvConsultaCNPJ.h"

#include "kvConfiguracaoInstalacao.h"
#include "kvCurl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr qsizetype CiTamanhoMaximo = 1024 * 1024;
constexpr int CiTempoLimitePadrao = 15;

// libcurl calls this once per received piece, so the limit counts what LpCorpo already holds plus
// the new piece; a body of exactly 1048576 bytes still passes. Returning less than LiTotal makes
// libcurl abort, and Requisita then reports the failure like any other transfer error.
size_t Recebe(char *psDados, size_t piTamanho, size_t piQuantos, void *pCorpo)
{
    auto *LpCorpo = static_cast<QByteArray *>(pCorpo);
    const size_t LiTotal = piTamanho * piQuantos;
    if (LpCorpo->size() + qsizetype(LiTotal) > CiTamanhoMaximo)
        return 0;    // too large for an answer about one company: the transfer stops
    LpCorpo->append(psDados, qsizetype(LiTotal));
    return LiTotal;
}

QString Texto(const QJsonValue &pValor)
{
    if (pValor.isString())
        return pValor.toString();
    // Seventeen significant digits keep a numeric code whole: 6201501 stays "6201501", where the
    // default precision of six would give "6.2015e+06".
    if (pValor.isDouble())
        return QString::number(pValor.toDouble(), 'g', 17);
    if (pValor.isBool())
        return pValor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Null, a missing member, an object or an array all read as empty text, so LeResposta needs no
    // test for each member.
    return QString();
}

// Drops the punctuation and sets the hyphen after the fifth digit: "01.310-100" becomes "01310100"
// and then "01310-100".
QString CEP(const QString &psCEP)
{
    QString LsDigitos;
    for (const QChar LcLetra : psCEP)
        if (LcLetra.isDigit())
            LsDigitos += LcLetra;
    return LsDigitos.left(5) + QLatin1Char('-') + LsDigitos.mid(5, 3);
}

}  // namespace

namespace kvConsultaCNPJ {

QString Digitos(const QString &psCNPJ)
{
    QString LsDigitos;
    for (const QChar LcLetra : psCNPJ)
        if (LcLetra >= QLatin1Char('0') && LcLetra <= QLatin1Char('9'))
            LsDigitos += LcLetra;
    // Only the count is tested, not the check digits: "11.222.333/0001-81" gives "11222333000181",
    // while 13 or 15 digits give an empty string.
    return LsDigitos.size() == 14 ? LsDigitos : QString();
}

TkvDadosCNPJ LeResposta(const QByteArray &psCorpo)
{
    QJsonParseError LErro;
    const QJsonDocument LDocumento = QJsonDocument::fromJson(psCorpo, &LErro);
    if (LErro.error != QJsonParseError::NoError || !LDocumento.isObject())
        throw EkvConsultaCNPJ(QStringLiteral("O serviço de consulta de CNPJ respondeu algo que não é um objeto JSON; "
                                             "a consulta não pôde ser lida."));
    const QJsonObject LObjeto = LDocumento.object();
    TkvDadosCNPJ LDados;
    // Pairs each JSON member with the field that receives it; a further plain text member needs
    // just one more row here.
    const std::pair<const char *, QString TkvDadosCNPJ::*> LaCampos[] = {
        {"tipo", &TkvDadosCNPJ::sTipo},           {"nome", &TkvDadosCNPJ::sRazaoSocial},
        {"abertura", &TkvDadosCNPJ::sAbertura},   {"fantasia", &TkvDadosCNPJ::sFantasia},
        {"logradouro", &TkvDadosCNPJ::sEndereco}, {"numero", &TkvDadosCNPJ::sNumero},
        {"complemento", &TkvDadosCNPJ::sComplemento}, {"bairro", &TkvDadosCNPJ::sBairro},
        {"municipio", &TkvDadosCNPJ::sCidade},    {"uf", &TkvDadosCNPJ::sUF},
        {"situacao", &TkvDadosCNPJ::sSituacao},   {"email", &TkvDadosCNPJ::sEmail},
        {"telefone", &TkvDadosCNPJ::sTelefone}};
    for (const auto &[LsMembro, LpCampo] : LaCampos)
        LDados.*LpCampo = Texto(LObjeto.value(QLatin1String(LsMembro)));
    // Without the member the field stays empty, as CEP would put a hyphen even into empty text.
    if (LObjeto.contains(QLatin1String("cep")))
        LDados.sCEP = CEP(Texto(LObjeto.value(QLatin1String("cep"))));
    // An empty trade name is the company name, wherever "nome" stands in the answer.
    if (LObjeto.contains(QLatin1String("fantasia")) && LDados.sFantasia.isEmpty())
        LDados.sFantasia = LDados.sRazaoSocial;
    // The fields copied so far stay in the record; activities are not read and bEncontrado remains
    // false.
    if (Texto(LObjeto.value(QLatin1String("status"))) == QLatin1String("ERROR"))
        return LDados;
    for (const QJsonValue &LAtividade : LObjeto.value(QLatin1String("atividade_principal")).toArray())
        LDados.sCNAE1 = Texto(LAtividade.toObject().value(QLatin1String("code")));
    for (const QJsonValue &LAtividade : LObjeto.value(QLatin1String("atividades_secundarias")).toArray())
        LDados.slCNAE2.append(Texto(LAtividade.toObject().value(QLatin1String("code"))));
    LDados.bEncontrado = true;
    return LDados;
}

QByteArray Requisita(const QString &psDigitos)
{
    QString LsEndereco = TkvConfiguracaoInstalacao::Valor(QStringLiteral("CNPJ"), QStringLiteral("Endereco")).trimmed();
    if (LsEndereco.isEmpty())
        throw EkvConsultaCNPJ(QStringLiteral("A consulta de CNPJ não está configurada: informe o endereço do serviço "
                                             "(CNPJ/Endereco) nas configurações da instalação."));
    // The path added below begins with a slash, so trailing ones go first.
    while (LsEndereco.endsWith(QLatin1Char('/')))
        LsEndereco.chop(1);
    bool LbNumero = false;
    int LiTempo = TkvConfiguracaoInstalacao::Valor(QStringLiteral("CNPJ"), QStringLiteral("TempoLimite")).toInt(&LbNumero);
    // A missing, non-numeric, zero or negative setting falls back to 15 seconds; libcurl would
    // take zero as no limit at all.
    if (!LbNumero || LiTempo <= 0)
        LiTempo = CiTempoLimitePadrao;

    TkvCurl LCurl;
    CURL *c = *LCurl;
    const QByteArray LsUrl = (LsEndereco + QStringLiteral("/v1/cnpj/") + psDigitos).toUtf8();
    const QByteArray LsCA = TkvConfiguracaoInstalacao::ArquivoCA().toLocal8Bit();
    LCurl.Cabecalho("Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    char LsErro[CURL_ERROR_SIZE] = {};
    QByteArray LCorpo;
    curl_easy_setopt(c, CURLOPT_URL, LsUrl.constData());
    // A configured address with another scheme, such as file, makes the transfer fail.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, LsErro);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, LCurl.Cabecalhos());
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Recebe);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &LCorpo);
    // An empty proxy string also switches off a proxy named in the environment variables.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(LiTempo));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!LsCA.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, LsCA.constData());

    const CURLcode LiResultado = curl_easy_perform(c);
    if (LiResultado == CURLE_OPERATION_TIMEDOUT)
        throw EkvConsultaCNPJ(QStringLiteral("O serviço de consulta de CNPJ (%1) não respondeu em %2 segundos; "
                                             "tente de novo mais tarde.").arg(LsEndereco).arg(LiTempo));
    // LsErro starts zeroed, so an empty first byte means that libcurl left no detail and its
    // general text for the code is used.
    if (LiResultado != CURLE_OK)
        throw EkvConsultaCNPJ(QStringLiteral("Não foi possível consultar o CNPJ em %1: %2")
                                  .arg(LsEndereco, QString::fromUtf8(LsErro[0] ? LsErro : curl_easy_strerror(LiResultado))));
    long LiStatus = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &LiStatus);
    if (LiStatus == 429)
        throw EkvConsultaCNPJ(QStringLiteral("O serviço de consulta de CNPJ recusou a consulta por excesso de pedidos "
                                             "(HTTP 429); aguarde um minuto e tente de novo."));
    // libcurl reports success for any completed exchange, so the HTTP status needs its own test;
    // only 200 to 299 passes.
    if (LiStatus < 200 || LiStatus >= 300)
        throw EkvConsultaCNPJ(QStringLiteral("O serviço de consulta de CNPJ recusou a consulta (HTTP %1).").arg(LiStatus));
    return LCorpo;
}

TkvDadosCNPJ Consulta(const QString &psCNPJ)
{
    const QString LsDigitos = Digitos(psCNPJ);
    if (LsDigitos.isEmpty())
        return TkvDadosCNPJ();
    return LeResposta(Requisita(LsDigitos));
}

}  // namespace kvConsultaCNPJ
