/*
 * Sends one message over SMTP through libcurl and reports its progress in stages. Envia checks the
 * input, builds the text once and calls Tentativa up to three times; an empty string means sent,
 * other text is the error to show. During the transfer Depura watches the protocol, raising stages
 * and keeping the server's last refusal, from which Tentativa words the error and decides on a
 * repeat. Stages pass through Estagio, which only lets them rise, so Envia resets FiUltimoEstagio
 * before a message and before each try. The source of the user's account is shared by all
 * instances.
 */
#include "kvEnvioSMTP.h"

#include "kvCurl.h"
#include "kvTypes.h"

#include <QFileInfo>

#include <utility>

namespace {

// Serves as the limit for connecting, for a server reply and for a stalled transfer; the last two
// options take seconds, hence the divisions by 1000.
constexpr long CTempoLimiteMs = 10000;
constexpr int CTentativas = 3;

// A static inside the function is built on first use, so a source can be registered even while
// other static objects are still being initialised.
std::function<TkvContaEmail()> &FonteContaUsuario()
{
    static std::function<TkvContaEmail()> SFonte;
    return SFonte;
}

// What the protocol exchange tells the sender, seen through libcurl's debug hook.
struct TConversa {
    std::function<void(TkvEstagioEnvio)> fEstagio;
    // Sizes of the first two recipient lists, used to tell which list the next RCPT command
    // belongs to.
    qsizetype iPara = 0;
    qsizetype iCC = 0;
    bool bResponderPara = false;
    // Number of RCPT commands seen so far in this try.
    qsizetype iDestinatario = 0;
    QByteArray sRecusa;        // the server's last refusal (4xx or 5xx reply)
    // True after a refusal line such as "550-...", which announces that more lines of the same
    // reply follow.
    bool bRecusaContinua = false;
};

bool Comeca(const QByteArray &psTexto, const char *psPrefixo)
{
    return psTexto.startsWith(psPrefixo);
}

// Only the verb of each command is looked at: an AUTH line carries the credentials.
int Depura(CURL *, curl_infotype piTipo, char *psDados, size_t piTamanho, void *poConversa)
{
    auto *LConversa = static_cast<TConversa *>(poConversa);
    if (piTipo == CURLINFO_HEADER_OUT) {
        // Nine characters are the length of "MAIL FROM", the longest verb compared. The data has
        // no terminating zero, so the copy is bounded by its size.
        const QByteArray LsVerbo = QByteArray(psDados, qsizetype(qMin<size_t>(piTamanho, 9))).toUpper();
        if (Comeca(LsVerbo, "AUTH"))
            LConversa->fEstagio(keeLogin);
        else if (Comeca(LsVerbo, "MAIL FROM"))
            LConversa->fEstagio(keeInicioEnvios);
        else if (Comeca(LsVerbo, "RCPT TO")) {
            // Relies on Tentativa listing To, Cc and blind copies in that order. With two To and
            // one Cc, commands 0 and 1 report keeDestinatarios, 2 reports keeCC and 3 onwards
            // keeCCO.
            const qsizetype LiOrdem = LConversa->iDestinatario++;
            LConversa->fEstagio(LiOrdem < LConversa->iPara                    ? keeDestinatarios
                                : LiOrdem < LConversa->iPara + LConversa->iCC ? keeCC
                                                                              : keeCCO);
        } else if (Comeca(LsVerbo, "DATA")) {
            // Reply-To has no SMTP command of its own, so its stage is reported just before the
            // data.
            if (LConversa->bResponderPara)
                LConversa->fEstagio(keeResponderPara);
            LConversa->fEstagio(keeDados);
        }
        // QUIT also follows a failure: the logout stage is reported after a good send only.
    } else if (piTipo == CURLINFO_HEADER_IN) {
        // One call may bring several lines. The empty piece after a final line break is dropped by
        // the length test.
        for (const QByteArray &LsLinha : QByteArray(psDados, qsizetype(piTamanho)).split('\n')) {
            const QByteArray LsTexto = LsLinha.trimmed();
            if (LsTexto.size() < 3)
                continue;
            if (LsTexto.at(0) == '4' || LsTexto.at(0) == '5') {
                // A reply of several lines ("550-...", "550 ...") is kept whole.
                if (LConversa->bRecusaContinua)
                    LConversa->sRecusa += ' ' + LsTexto;
                else
                    LConversa->sRecusa = LsTexto;
                // "550-a" followed by "550 b" is kept as "550-a 550 b": the hyphen in fourth place
                // sets the flag, and the blank in the last line clears it. A later, separate
                // refusal replaces the text.
                LConversa->bRecusaContinua = LsTexto.size() > 3 && LsTexto.at(3) == '-';
            } else {
                LConversa->bRecusaContinua = false;
            }
        }
    }
    return 0;
}

// Read position in the message text, which belongs to Envia. Each try creates a new one and so
// starts again at the first byte.
struct TLeitura {
    const QByteArray *pTexto;
    qsizetype iPosicao = 0;
};

// Hands libcurl the next piece that fits its buffer; once nothing remains it returns 0, the end of
// the message.
size_t LeMensagem(char *psDestino, size_t piTamanho, size_t piItens, void *poLeitura)
{
    auto *LLeitura = static_cast<TLeitura *>(poLeitura);
    const qsizetype LiParte =
        qMin<qsizetype>(LLeitura->pTexto->size() - LLeitura->iPosicao, qsizetype(piTamanho * piItens));
    memcpy(psDestino, LLeitura->pTexto->constData() + LLeitura->iPosicao, size_t(LiParte));
    LLeitura->iPosicao += LiParte;
    return size_t(LiParte);
}

}  // namespace

TkvEnvioSMTP::TkvEnvioSMTP(TkvContaEmail paConta) : FConta(std::move(paConta)) {}

void TkvEnvioSMTP::DefineObservador(std::function<void(TkvEstagioEnvio)> pfObservador)
{
    FfObservador = std::move(pfObservador);
}

void TkvEnvioSMTP::DefineFonteContaUsuario(std::function<TkvContaEmail()> pfFonte)
{
    FonteContaUsuario() = std::move(pfFonte);
}

TkvContaEmail TkvEnvioSMTP::ContaUsuario()
{
    // Without a registered source the account is empty, and Envia then stops at the missing host.
    return FonteContaUsuario() ? FonteContaUsuario()() : TkvContaEmail();
}

// Passes a stage on only when its number is above the last one reported, so it depends on the
// enum's values rising in the order of the send. The observer runs inside the call, for protocol
// stages in the middle of the transfer.
void TkvEnvioSMTP::Estagio(TkvEstagioEnvio piEstagio)
{
    // Several recipients of one list are one stage.
    if (int(piEstagio) <= FiUltimoEstagio)
        return;
    FiUltimoEstagio = piEstagio;
    if (FfObservador)
        FfObservador(piEstagio);
}

QString TkvEnvioSMTP::Envia(const TkvMensagemEmail &paMensagem)
{
    // Below every stage, so that an instance can send several messages and report each from the
    // start.
    FiUltimoEstagio = -1;
    Estagio(keeInicio);
    // What can be known without the network is checked first, so these errors cost no connection
    // and no try.
    if (FConta.sHost.trimmed().isEmpty())
        return QStringLiteral("O servidor SMTP não foi informado: o e-mail não foi enviado.");
    if (kvEmail::EnderecoPuro(paMensagem.sDe).isEmpty())
        return QStringLiteral("O remetente não foi informado: o e-mail não foi enviado.");
    if (paMensagem.slPara.isEmpty())
        return QStringLiteral("Nenhum destinatário foi informado: o e-mail não foi enviado.");
    for (const QString &LsAnexo : paMensagem.slAnexos)
        if (!QFileInfo(LsAnexo).isFile())
            return QStringLiteral("O anexo \"%1\" não existe: o e-mail não foi enviado.").arg(LsAnexo);

    Estagio(keeCabecalho);
    QByteArray LsTexto;
    try {
        // Built once, outside the loop: repeated tries carry the same Message-ID and date, and
        // attachments are read a single time. The catch covers a file that exists but cannot be
        // read.
        LsTexto = kvEmail::MontaMensagem(paMensagem);
    } catch (const EInOutError &E) {
        return QString::fromStdString(E.what());
    }
    Estagio(keePartes);

    QString LsErro;
    for (int LiTentativa = 1; LiTentativa <= CTentativas; ++LiTentativa) {
        bool LbRepetir = false;
        // Back to the stage before the connection, so that login, recipients and data are reported
        // again on a repeat.
        FiUltimoEstagio = keePartes;
        LsErro = Tentativa(paMensagem, LsTexto, LbRepetir);
        // Ends on success or on an error that a repeat would not cure. After the third try the
        // last error is the one returned.
        if (LsErro.isEmpty() || !LbRepetir)
            break;
    }
    if (LsErro.isEmpty()) {
        Estagio(keeLogout);
        Estagio(keeFim);
    }
    return LsErro;
}

QString TkvEnvioSMTP::Tentativa(const TkvMensagemEmail &paMensagem, const QByteArray &paTexto, bool &pbRepetir)
{
    const int LiPorta = Porta(FConta.iPorta);
    const QString LsServidor = FConta.sHost.trimmed() + QLatin1Char(':') + QString::number(LiPorta);
    // On port 465 TLS starts with the connection; on the others the session opens in plain text
    // and is upgraded by STARTTLS, as CURLOPT_USE_SSL asks.
    const QByteArray LsUrl = (LiPorta == 465 ? "smtps://" : "smtp://") + LsServidor.toUtf8();
    // An empty password means a server without authentication: no user name is sent either.
    const bool LbAutentica = !FConta.sSenha.isEmpty();
    const QByteArray LsUsuario = FConta.sEndereco.toUtf8();
    const QByteArray LsSenha = FConta.sSenha.toUtf8();
    const QByteArray LsCA = TkvConfiguracaoInstalacao::ArquivoCA().toLocal8Bit();
    const QByteArray LsDe = '<' + kvEmail::EnderecoPuro(paMensagem.sDe).toUtf8() + '>';

    TConversa LConversa;
    // The callback holds this and lives in a local, which is enough because it is called only
    // while curl_easy_perform runs.
    LConversa.fEstagio = [this](TkvEstagioEnvio piEstagio) { Estagio(piEstagio); };
    LConversa.iPara = paMensagem.slPara.size();
    LConversa.iCC = paMensagem.slCC.size();
    LConversa.bResponderPara = !paMensagem.slResponderPara.isEmpty();
    TLeitura LLeitura{&paTexto, 0};
    char LsErroCurl[CURL_ERROR_SIZE] = {};

    TkvCurl LCurl;
    CURL *c = *LCurl;
    curl_slist *LDestinatarios = nullptr;
    // This order is what Depura counts on to name the stage of each recipient. curl_slist_append
    // copies the text, so the temporary may go at once.
    for (const QStringList *LLista : {&paMensagem.slPara, &paMensagem.slCC, &paMensagem.slCCO})
        for (const QString &LsEndereco : *LLista)
            LDestinatarios =
                curl_slist_append(LDestinatarios, ('<' + kvEmail::EnderecoPuro(LsEndereco).toUtf8() + '>').constData());

    curl_easy_setopt(c, CURLOPT_URL, LsUrl.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, LsErroCurl);
    // Without a password TLS is taken when offered; with one it is a condition of the send.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(LbAutentica ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (!LsCA.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, LsCA.constData());
    if (LbAutentica) {
        curl_easy_setopt(c, CURLOPT_USERNAME, LsUsuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, LsSenha.constData());
    }
    // Sender and recipients of the envelope, bare addresses in angle brackets. Blind copies reach
    // the server only here, as the message text does not name them.
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, LsDe.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, LDestinatarios);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &LeMensagem);
    curl_easy_setopt(c, CURLOPT_READDATA, &LLeitura);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(paTexto.size()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, CTempoLimiteMs);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, CTempoLimiteMs / 1000);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, CTempoLimiteMs / 1000);
    // The connection ends with the transfer: nothing is left open after a send.
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    // libcurl calls the debug function only in verbose mode, so without CURLOPT_VERBOSE both the
    // stages and the refusal text would be lost.
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &Depura);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &LConversa);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);  // feeds Depura only; nothing is printed

    const CURLcode LiResultado = curl_easy_perform(c);
    // The handle does not own the recipient list; it is freed once the transfer no longer needs
    // it, before any return.
    curl_slist_free_all(LDestinatarios);
    if (LiResultado == CURLE_OK)
        return {};

    const QString LsRecusa = QString::fromUtf8(LConversa.sRecusa);
    const QString LsCurl = QString::fromUtf8(LsErroCurl[0] ? LsErroCurl : curl_easy_strerror(LiResultado));
    // TLS and login failures come before the refusal text and leave pbRepetir false, as Envia
    // passed it: the same settings would fail again.
    switch (LiResultado) {
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("O servidor SMTP %1 não oferece conexão segura (TLS): a senha não foi enviada e o "
                              "e-mail não foi enviado.")
            .arg(LsServidor);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("A conexão segura (TLS) com o servidor SMTP %1 falhou: %2").arg(LsServidor, LsCurl);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("O servidor SMTP %1 recusou o usuário ou a senha: %2")
            .arg(LsServidor, LsRecusa.isEmpty() ? LsCurl : LsRecusa);
    default:
        break;
    }
    // A refusal in the server's words says more than libcurl's summary ("RCPT failed: 550");
    // only a temporary one (4xx) is worth another try.
    if (!LsRecusa.isEmpty()) {
        // "451 try later" allows another try, while "550 unknown user" ends the send at once.
        pbRepetir = LsRecusa.startsWith(QLatin1Char('4'));
        return QStringLiteral("O servidor SMTP %1 recusou o envio: %2").arg(LsServidor, LsRecusa);
    }
    switch (LiResultado) {
    // Reached only when the server refused nothing: the connection itself failed or broke, which
    // may pass, so a repeat is allowed.
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        pbRepetir = true;
        return QStringLiteral("Não foi possível comunicar com o servidor SMTP %1: %2").arg(LsServidor, LsCurl);
    default:
        break;
    }
    // Remaining errors are reported once, without a repeat.
    return QStringLiteral("Falha no envio pelo servidor SMTP %1: %2").arg(LsServidor, LsCurl);
}
