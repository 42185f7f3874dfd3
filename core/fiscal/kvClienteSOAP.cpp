/*
 * Sends SOAP or plain HTTPS requests through libcurl and turns failures into EkvServicoWeb. Chama
 * wraps the body in an envelope and unwraps the reply, while Envia passes bytes through; both go
 * through Executa, which runs the hook, sets up the transfer and performs it. Executa leaves the
 * HTTP status in FiStatus without judging it, and its two callers decide what a status of 400 or
 * above means. That status is shared state of the object, overwritten by the next request.
 */
#include "kvClienteSOAP.h"

#include "kvConfiguracaoInstalacao.h"
#include "kvCurl.h"
#include "kvXMLSeguro.h"

#include <libxml/tree.h>

#include <optional>

namespace {

const char CNsSoap11[] = "http://schemas.xmlsoap.org/soap/envelope/";
const char CNsSoap12[] = "http://www.w3.org/2003/05/soap-envelope";

// A missing, non-numeric, zero or negative setting falls back to piPadrao.
int Segundos(const QString &psChave, int piPadrao)
{
    const int liValor = TkvConfiguracaoInstalacao::Valor(QStringLiteral("ServicosWeb"), psChave).toInt();
    return liValor > 0 ? liValor : piPadrao;
}

// The write callback of libcurl. The unnamed size is 1 by libcurl's contract, so piTamanho is the
// byte count; returning another number would abort the transfer.
size_t Recebe(char *paDados, size_t, size_t piTamanho, void *poDestino)
{
    static_cast<QByteArray *>(poDestino)->append(paDados, qsizetype(piTamanho));
    return piTamanho;
}

// Forgets a secret held in a byte array before the array is released.
void Apaga(QByteArray &paSegredo)
{
    // Overwrites before clearing, because clear alone releases the memory with its content still
    // there.
    paSegredo.fill('\0');
    paSegredo.clear();
}

// The element, copied into a document of its own so that it carries the declarations of
// every namespace it uses.
QByteArray TextoElemento(xmlNodePtr poNo)
{
    xmlDocPtr loDoc = xmlNewDoc(BAD_CAST "1.0");
    // A prefix declared on the Envelope would be undeclared in a plain dump of the inner element;
    // the copy brings the declaration along.
    xmlDocSetRootElement(loDoc, xmlDocCopyNode(poNo, loDoc, 1));
    xmlBufferPtr loBuffer = xmlBufferCreate();
    // The two zeros are the indentation level and the format flag: no whitespace is added, which
    // would alter signed content.
    xmlNodeDump(loBuffer, loDoc, xmlDocGetRootElement(loDoc), 0, 0);
    QByteArray laTexto(reinterpret_cast<const char *>(xmlBufferContent(loBuffer)), xmlBufferLength(loBuffer));
    xmlBufferFree(loBuffer);
    xmlFreeDoc(loDoc);
    return laTexto;
}

// Goes down one child per name, so {"Code", "Value"} reads the Value inside Code. A path that
// finds nothing gives an empty string.
QString TextoDe(xmlNodePtr poNo, std::initializer_list<const char *> plCaminho)
{
    for (const char *lsNome : plCaminho)
        poNo = kvXML::Filho(poNo, QString::fromLatin1(lsNome));
    return poNo ? kvXML::Texto(poNo).trimmed() : QString();
}

// The reason and code of a Fault, SOAP 1.1 (faultstring, faultcode) or 1.2 (Reason/Text,
// Code/Value).
QString TextoFalha(xmlNodePtr poFalha)
{
    // Reason and code fall back separately. A Fault with the code "soap:Receiver" and no reason
    // ends in "(sem motivo) (código soap:Receiver)".
    QString lsMotivo = TextoDe(poFalha, {"faultstring"});
    QString lsCodigo = TextoDe(poFalha, {"faultcode"});
    if (lsMotivo.isEmpty())
        lsMotivo = TextoDe(poFalha, {"Reason", "Text"});
    if (lsCodigo.isEmpty())
        lsCodigo = TextoDe(poFalha, {"Code", "Value"});
    // Both texts go into one arg call, so a "%2" inside the service's reason is not taken for a
    // placeholder.
    return QStringLiteral("O serviço web recusou a requisição: %1%2")
        .arg(lsMotivo.isEmpty() ? QStringLiteral("(sem motivo)") : lsMotivo,
             lsCodigo.isEmpty() ? QString() : QStringLiteral(" (código %1)").arg(lsCodigo));
}

} // namespace

TkvClienteSOAP::TkvClienteSOAP(const QString &psEndereco) : FsEndereco(psEndereco) {}

// Body and header are inserted as they are, so they must be well-formed XML in UTF-8 without an
// XML declaration of their own.
QByteArray TkvClienteSOAP::Envelope(const QByteArray &paCorpo, TkvVersaoSOAP peVersao, const QByteArray &paCabecalho)
{
    const QByteArray laNs = peVersao == TkvVersaoSOAP::Soap11 ? CNsSoap11 : CNsSoap12;
    QByteArray laEnvelope = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"" + laNs + "\">";
    if (!paCabecalho.isEmpty())
        laEnvelope += "<soap:Header>" + paCabecalho + "</soap:Header>";
    return laEnvelope + "<soap:Body>" + paCorpo + "</soap:Body></soap:Envelope>";
}

QByteArray TkvClienteSOAP::Chama(const QByteArray &paCorpo, const QString &psAcao, TkvVersaoSOAP peVersao,
                                 const QByteArray &paCabecalho)
{
    // The action is written between quotes in both versions, so quotes inside it are dropped.
    const QByteArray laAcao = psAcao.toUtf8().replace('"', "");
    QList<QByteArray> llCabecalhos;
    // SOAP 1.1 sends the action in its own header, as "" when empty. SOAP 1.2 makes it a parameter
    // of the content type and omits it when empty.
    if (peVersao == TkvVersaoSOAP::Soap11) {
        llCabecalhos << "Content-Type: text/xml; charset=utf-8" << "SOAPAction: \"" + laAcao + "\"";
    } else {
        llCabecalhos << "Content-Type: application/soap+xml; charset=utf-8"
                            + (laAcao.isEmpty() ? QByteArray() : "; action=\"" + laAcao + "\"");
    }
    // The status is not tested yet: services commonly send a Fault with HTTP 500, and its reason
    // says more than the number.
    const QByteArray laResposta = Executa("POST", Envelope(paCorpo, peVersao, paCabecalho), llCabecalhos);

    std::optional<TkvDocumentoXML> loDoc;
    try {
        loDoc.emplace(TkvDocumentoXML::Le(laResposta));
    } catch (const EkvXMLInvalido &) {
        // An HTML error page with status 502 raises the HTTP error; the same text with status 200
        // goes back to the caller.
        if (FiStatus >= 400)
            throw EkvServicoWeb(EkvServicoWeb::StatusHTTP,
                                QStringLiteral("O serviço web respondeu com o código HTTP %1.").arg(FiStatus));
        return laResposta;
    }
    xmlNodePtr loCorpo = kvXML::Filho(loDoc->Raiz(), QStringLiteral("Body"));
    // XML that is no envelope, or one without a Body, is treated like a reply that is not XML.
    if (kvXML::NomeLocal(loDoc->Raiz()) != QLatin1String("Envelope") || !loCorpo) {
        if (FiStatus >= 400)
            throw EkvServicoWeb(EkvServicoWeb::StatusHTTP,
                                QStringLiteral("O serviço web respondeu com o código HTTP %1.").arg(FiStatus));
        return laResposta;
    }
    // Must stay ahead of the status test below, or a Fault sent with HTTP 500 would lose its
    // reason.
    if (xmlNodePtr loFalha = kvXML::Filho(loCorpo, QStringLiteral("Fault")))
        throw EkvServicoWeb(EkvServicoWeb::Falha, TextoFalha(loFalha));
    if (FiStatus >= 400)
        throw EkvServicoWeb(EkvServicoWeb::StatusHTTP,
                            QStringLiteral("O serviço web respondeu com o código HTTP %1.").arg(FiStatus));
    QByteArray laConteudo;
    // Whitespace between elements is skipped. Several elements are joined one after another, so
    // the result may have more than one root; an empty Body gives an empty array.
    for (xmlNodePtr loNo = loCorpo->children; loNo; loNo = loNo->next)
        if (loNo->type == XML_ELEMENT_NODE)
            laConteudo += TextoElemento(loNo);
    return laConteudo;
}

QByteArray TkvClienteSOAP::Envia(const QByteArray &psMetodo, const QByteArray &paCorpo, const QString &psTipoConteudo)
{
    // A line feed becomes a space so that the content type stays on one header line.
    const QByteArray laResposta =
        Executa(psMetodo, paCorpo, {"Content-Type: " + psTipoConteudo.toUtf8().replace('\n', ' ')});
    if (FiStatus >= 400)
        throw EkvServicoWeb(EkvServicoWeb::StatusHTTP,
                            QStringLiteral("O serviço web respondeu com o código HTTP %1.").arg(FiStatus));
    return laResposta;
}

QByteArray TkvClienteSOAP::Executa(const QByteArray &psMetodo, const QByteArray &paCorpo,
                                   const QList<QByteArray> &plCabecalhos)
{
    // Cleared first, so that after a failed exchange UltimoStatus gives 0 and not the status of an
    // earlier request.
    FiStatus = 0;
    TkvRequisicaoWeb lRequisicao;
    // The hook fills a fresh structure for each request, so no credentials carry over from the
    // previous one.
    if (FfAntesDeEnviar)
        FfAntesDeEnviar(lRequisicao);
    // A certificate without its key, or the reverse, counts as none. The test comes before libcurl
    // is touched, so nothing is sent.
    const bool lbComCertificado = !lRequisicao.aCertificadoPEM.isEmpty() && !lRequisicao.aChavePEM.isEmpty();
    if (FbCertificadoObrigatorio && !lbComCertificado)
        throw EkvServicoWeb(EkvServicoWeb::SemCertificado, QStringLiteral("Não foi possível obter o certificado."));

    const int liConexao = Segundos(QStringLiteral("TempoConexao"), 30);
    const int liResposta = Segundos(QStringLiteral("TempoResposta"), 120);
    const QByteArray laUrl = FsEndereco.toUtf8();
    const QByteArray laCA = TkvConfiguracaoInstalacao::ArquivoCA().toLocal8Bit();
    const QByteArray laProxy = TkvConfiguracaoInstalacao::Valor(QStringLiteral("ServicosWeb"), QStringLiteral("Proxy")).toUtf8();
    QByteArray laUsuarioProxy = lRequisicao.sUsuarioProxy.toUtf8();
    QByteArray laSenhaProxy = lRequisicao.sSenhaProxy.toUtf8();

    TkvCurl lCurl;
    CURL *c = *lCurl;
    for (const QByteArray &laLinha : plCabecalhos)
        lCurl.Cabecalho(laLinha.constData());
    // A header name with no value removes the one libcurl would add. "Expect: 100-continue" can
    // make larger bodies wait for an answer that some servers do not give.
    lCurl.Cabecalho("Expect:");
    char lsErro[CURL_ERROR_SIZE] = {};
    QByteArray laResposta;
    curl_easy_setopt(c, CURLOPT_URL, laUrl.constData());
    // An address with another scheme fails in curl_easy_perform and ends in the general transport
    // error below.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    // Keeps libcurl from using signals for time-outs, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, lsErro);
    // The value sets the lowest version accepted. The options are variadic, so numbers are cast to
    // the long that libcurl reads.
    curl_easy_setopt(c, CURLOPT_SSLVERSION,
                     long(lRequisicao.bTLS13 ? CURL_SSLVERSION_TLSv1_3 : CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!laCA.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, laCA.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(liConexao));
    // This limit covers the whole transfer, connection included: the defaults give 30 + 120 = 150
    // s, the figure shown in the time-out message.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(liConexao + liResposta));
    curl_easy_setopt(c, CURLOPT_PROXY, laProxy.constData()); // empty: no proxy, not the environment's
    if (!laUsuarioProxy.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, laUsuarioProxy.constData());
        curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, laSenhaProxy.constData());
        // Lets libcurl choose among the methods the proxy offers.
        curl_easy_setopt(c, CURLOPT_PROXYAUTH, long(CURLAUTH_ANY));
    }
    if (lbComCertificado) {
        // CURL_BLOB_COPY makes libcurl take its own copy when the option is set. That is why the
        // key can be erased below before the transfer; without the copy the handshake would read
        // zeros.
        curl_blob lCertificado{lRequisicao.aCertificadoPEM.data(), size_t(lRequisicao.aCertificadoPEM.size()),
                               CURL_BLOB_COPY};
        curl_blob lChave{lRequisicao.aChavePEM.data(), size_t(lRequisicao.aChavePEM.size()), CURL_BLOB_COPY};
        curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &lCertificado);
        curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "PEM");
        curl_easy_setopt(c, CURLOPT_SSLKEY_BLOB, &lChave);
        curl_easy_setopt(c, CURLOPT_SSLKEYTYPE, "PEM");
    }
    Apaga(lRequisicao.aChavePEM);
    // Replaces just the method word of the request. The body comes from the options below, so
    // paCorpo is ignored for GET.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, psMetodo.constData());
    if (psMetodo != "GET") {
        // libcurl keeps this pointer without copying, so paCorpo must stay alive and unchanged
        // until the transfer ends. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, paCorpo.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(paCorpo.size()));
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, lCurl.Cabecalhos());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Recebe);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &laResposta);

    const CURLcode liResultado = curl_easy_perform(c);
    // Placed before the error branches so that the password is erased when one of them throws,
    // too.
    Apaga(laSenhaProxy);
    // The specific causes are tested before the general one, which would otherwise catch them.
    if (liResultado == CURLE_OPERATION_TIMEDOUT)
        throw EkvServicoWeb(EkvServicoWeb::Transporte,
                            QStringLiteral("O serviço web em %1 não respondeu a tempo (%2 s).")
                                .arg(FsEndereco)
                                .arg(liConexao + liResposta));
    if (liResultado == CURLE_PEER_FAILED_VERIFICATION || liResultado == CURLE_SSL_CACERT_BADFILE)
        throw EkvServicoWeb(EkvServicoWeb::Transporte,
                            QStringLiteral("O certificado do servidor %1 não foi reconhecido (autoridade desconhecida "
                                           "ou nome diferente): %2")
                                .arg(FsEndereco, QString::fromUtf8(lsErro)));
    // lsErro stays empty when libcurl has no detail, and the general text for the code is used
    // then.
    if (liResultado != CURLE_OK)
        throw EkvServicoWeb(EkvServicoWeb::Transporte,
                            QStringLiteral("Não foi possível acessar o serviço web em %1: %2")
                                .arg(FsEndereco,
                                     QString::fromUtf8(*lsErro ? lsErro : curl_easy_strerror(liResultado))));
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &FiStatus);
    return laResposta;
}
