/*
 * Starts the helper servers as child processes and reads back what they recorded. The constructors
 * put credentials into the child's environment and certificates into Pasta(), then call Inicia,
 * which picks a port and waits for the server to report that it is ready. After that, test and
 * server also exchange data through files in that folder: the test writes content or a mode there,
 * and the received requests and messages are read from it. A failed start records a test failure
 * and leaves the port at 0.
 */
#include "ServidoresLocais.h"

#include "InstalacaoTeste.h"

#include "CertificadosTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const QString CServidores = QStringLiteral(GXR_SOURCE_DIR "/tests/servers/");

// A file that does not exist gives an empty list, the same as no requests. A line that is not
// valid JSON gives an empty object instead of being dropped, so the count still matches the
// non-blank lines.
QList<QJsonObject> LinhasJson(const QString &psArquivo)
{
    QList<QJsonObject> llLinhas;
    QFile lArquivo(psArquivo);
    if (lArquivo.open(QIODevice::ReadOnly))
        for (const QByteArray &laLinha : lArquivo.readAll().split('\n'))
            if (!laLinha.trimmed().isEmpty())
                llLinhas << QJsonDocument::fromJson(laLinha).object();
    return llLinhas;
}

// The port is not reserved: another process can take it before the server binds it, which is why
// Inicia asks again on every attempt. Output that is no number converts to 0, which Inicia treats
// as a failed attempt.
quint16 PortaLivre()
{
    QProcess LProcesso;
    LProcesso.start(QStringLiteral(GXR_SOURCE_DIR "/scripts/free-port"), {});
    LProcesso.waitForFinished(10000);
    return quint16(LProcesso.readAllStandardOutput().trimmed().toUInt());
}

}  // namespace

QString TextoAleatorio(int piTamanho)
{
    static const char CLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString LsTexto;
    // sizeof counts the terminating zero, so the array is 63 bytes and bounded(62) yields indexes
    // 0 to 61, all of them letters or digits.
    for (int i = 0; i < piTamanho; ++i)
        LsTexto += QLatin1Char(CLetras[QRandomGenerator::global()->bounded(int(sizeof(CLetras) - 1))]);
    return LsTexto;
}

// FProcesso is null when no server was started or every attempt failed. Otherwise the process must
// be gone when this body ends, because FPasta, the folder it works in, is removed right after with
// the other members.
TServidorLocal::~TServidorLocal()
{
    if (!FProcesso)
        return;
    FProcesso->closeWriteChannel();  // the servers stop when their input ends
    if (!FProcesso->waitForFinished(5000)) {
        FProcesso->kill();
        FProcesso->waitForFinished(5000);
    }
}

void TServidorLocal::Inicia(const QString &psPrograma, const QStringList &pslArgumentos,
                            const QProcessEnvironment &pAmbiente)
{
    QString LsErros;
    for (int LiTentativa = 0; LiTentativa < 3 && FiPorta == 0; ++LiTentativa) {
        const quint16 LiPorta = PortaLivre();
        QStringList LArgumentos = pslArgumentos;
        // Replaced in a copy, so the next attempt still finds the placeholder and can put another
        // port there.
        LArgumentos.replaceInStrings(QStringLiteral("%PORTA%"), QString::number(LiPorta));
        FProcesso = std::make_unique<QProcess>();
        FProcesso->setProcessEnvironment(pAmbiente);
        FProcesso->start(psPrograma, LArgumentos);
        QByteArray LsSaida;
        // Output can arrive in pieces, such as "pro" and then "nto", so it is collected and
        // searched as a whole. The 20 seconds apply to each wait, not to the whole start; the loop
        // also ends when the process exits.
        while (FProcesso->waitForReadyRead(20000)) {
            LsSaida += FProcesso->readAllStandardOutput();
            if (LsSaida.contains("pronto")) {
                FiPorta = LiPorta;
                break;
            }
        }
        // Waiting after the kill lets the error output be read to its end. The reset leaves
        // nothing for the destructor to stop if this was the last attempt.
        if (FiPorta == 0) {
            FProcesso->kill();
            FProcesso->waitForFinished(5000);
            LsErros += QString::fromLocal8Bit(FProcesso->readAllStandardError()) + FProcesso->errorString() + '\n';
            FProcesso.reset();
        }
    }
    // ADD_FAILURE does not stop the test, so the caller must check Ok() before using the server.
    if (FiPorta == 0)
        ADD_FAILURE() << psPrograma.toStdString() << " did not start (run scripts/bootstrap):\n"
                      << LsErros.toStdString();
}

// The access key has the shape of an AWS key id: AKIA plus 16 capitals or digits, 20 characters in
// total.
TServidorS3Local::TServidorS3Local(const QStringList &pslBuckets)
    : FsChaveAcesso(QStringLiteral("AKIA") + TextoAleatorio(16).toUpper()), FsChaveSecreta(TextoAleatorio(40))
{
    QProcessEnvironment LAmbiente = QProcessEnvironment::systemEnvironment();
    LAmbiente.insert("GXR_S3_CHAVE", FsChaveAcesso);
    LAmbiente.insert("GXR_S3_SEGREDO", FsChaveSecreta);
    const QString LsNode = QStandardPaths::findExecutable(QStringLiteral("node"));
    // When node is not found the bare name is still started, so the failure is reported by Inicia
    // with the program's name in it.
    Inicia(LsNode.isEmpty() ? QStringLiteral("node") : LsNode,
           QStringList{CServidores + "s3-servidor.js", Pasta() + "/dados", "%PORTA%"} + pslBuckets, LAmbiente);
}

QString TServidorS3Local::Endpoint() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(Porta());
}

TServidorSMTPLocal::TServidorSMTPLocal(TModo pModo, const QString &psUsuario, const QString &psSenha,
                                       const QStringList &pslRecusados)
{
    // The certificate signs itself, so the same file serves as the client's CA. Clients connect by
    // address and check it against the subjectAltName entry; -nodes leaves the key without a
    // passphrase, which nobody could type here.
    if (pModo == StartTLS) {
        QProcess LOpenssl;
        LOpenssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                                   "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                                   "-keyout", Pasta() + "/chave.pem", "-out", Pasta() + "/cert.pem"});
        if (!LOpenssl.waitForFinished(60000) || LOpenssl.exitCode() != 0) {
            ADD_FAILURE() << "openssl could not make the test certificate: "
                          << LOpenssl.readAllStandardError().toStdString();
            // Inicia has not run, so the port stays 0 and Ok() is false.
            return;
        }
    }
    QProcessEnvironment LAmbiente = QProcessEnvironment::systemEnvironment();
    LAmbiente.insert("GXR_SMTP_USUARIO", psUsuario);
    LAmbiente.insert("GXR_SMTP_SENHA", psSenha);
    // Debian's interpreter, where python3-aiosmtpd lives, whatever python3 comes first in PATH.
    Inicia(QStringLiteral("/usr/bin/python3"),
           QStringList{CServidores + "smtp-servidor.py", Pasta(), "%PORTA%",
                       pModo == StartTLS ? "starttls" : "semtls"} + pslRecusados,
           LAmbiente);
}

TServidorHTTPLocal::TServidorHTTPLocal()
{
    Inicia(QStringLiteral("/usr/bin/python3"), QStringList{CServidores + "http-servidor.py", Pasta(), "%PORTA%"},
           QProcessEnvironment::systemEnvironment());
}

QString TServidorHTTPLocal::Endereco() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(Porta());
}

// Missing folders are created first: "v1/a/1" makes v1/a under Pasta(). Publishing to the same
// path again replaces the earlier content.
void TServidorHTTPLocal::Publica(const QString &psCaminho, const QByteArray &psConteudo) const
{
    const QString LsArquivo = Pasta() + QLatin1Char('/') + psCaminho;
    QDir().mkpath(QFileInfo(LsArquivo).path());
    QFile LArquivo(LsArquivo);
    if (!LArquivo.open(QIODevice::WriteOnly) || LArquivo.write(psConteudo) != psConteudo.size())
        ADD_FAILURE() << "could not write " << LsArquivo.toStdString();
}

// The whole file is rewritten, so settings from an earlier call do not carry over unless pModo
// repeats them.
void TServidorHTTPLocal::Modo(const QJsonObject &pModo) const
{
    QFile LArquivo(Pasta() + QStringLiteral("/modo.json"));
    if (!LArquivo.open(QIODevice::WriteOnly) || LArquivo.write(QJsonDocument(pModo).toJson()) < 0)
        ADD_FAILURE() << "could not write the mode";
}

QStringList TServidorHTTPLocal::Pedidos() const
{
    QFile LArquivo(Pasta() + QStringLiteral("/pedidos.log"));
    if (!LArquivo.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(LArquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The constructor makes this file in StartTLS mode; with SemTLS it creates no certificate at this
// path.
QString TServidorSMTPLocal::ArquivoCA() const
{
    return Pasta() + QStringLiteral("/cert.pem");
}

// Messages are numbered from 1 and reading stops at the first missing number, so files 1, 2 and 4
// would give two messages.
QList<QJsonObject> TServidorSMTPLocal::Mensagens() const
{
    QList<QJsonObject> LMensagens;
    for (int i = 1;; ++i) {
        QFile LArquivo(QStringLiteral("%1/caixa/%2.json").arg(Pasta()).arg(i));
        if (!LArquivo.open(QIODevice::ReadOnly))
            break;
        LMensagens.append(QJsonDocument::fromJson(LArquivo.readAll()).object());
    }
    return LMensagens;
}

// Uses the same numbering as Mensagens, so equal indexes in both lists refer to the same message.
QList<QByteArray> TServidorSMTPLocal::MensagensBrutas() const
{
    QList<QByteArray> LMensagens;
    for (int i = 1;; ++i) {
        QFile LArquivo(QStringLiteral("%1/caixa/%2.eml").arg(Pasta()).arg(i));
        if (!LArquivo.open(QIODevice::ReadOnly))
            break;
        LMensagens.append(LArquivo.readAll());
    }
    return LMensagens;
}

QStringList TServidorSMTPLocal::Autenticacoes() const
{
    QFile LArquivo(Pasta() + QStringLiteral("/autenticacoes.log"));
    if (!LArquivo.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(LArquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The authority's certificate and the server's key pair must be on disk before Inicia, because the
// server gets just the folder and expects its files there.
TServidorSOAPLocal::TServidorSOAPLocal(const TAutoridadeTeste &pAutoridade)
{
    pAutoridade.Grava(Pasta() + "/ac.pem");
    pAutoridade.EmiteServidor(Pasta() + "/servidor.pem", Pasta() + "/servidor-chave.pem");
    Inicia(QStringLiteral("/usr/bin/python3"), {CServidores + "soap-servidor.py", "tls", Pasta(), "%PORTA%"},
           QProcessEnvironment::systemEnvironment());
}

QString TServidorSOAPLocal::Endereco(const QString &psCaminho) const
{
    return QStringLiteral("https://127.0.0.1:%1/%2").arg(Porta()).arg(psCaminho);
}

QList<QJsonObject> TServidorSOAPLocal::Pedidos() const
{
    return LinhasJson(Pasta() + "/pedidos.jsonl");
}

TProxyLocal::TProxyLocal(const QString &psUsuario, const QString &psSenha)
{
    QProcessEnvironment LAmbiente = QProcessEnvironment::systemEnvironment();
    LAmbiente.insert("GXR_PROXY_USUARIO", psUsuario);
    LAmbiente.insert("GXR_PROXY_SENHA", psSenha);
    Inicia(QStringLiteral("/usr/bin/python3"), {CServidores + "soap-servidor.py", "proxy", Pasta(), "%PORTA%"}, LAmbiente);
}

QString TProxyLocal::Endereco() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(Porta());
}

QList<QJsonObject> TProxyLocal::Pedidos() const
{
    return LinhasJson(Pasta() + "/proxy.jsonl");
}

// Call it after Ok() has returned true; with a server that did not start, the endpoint written
// would have port 0.
void TServidorS3Local::DefineEm(TInstalacaoTeste &pInstalacao) const
{
    pInstalacao.Define(QStringLiteral("S3/Endpoint"), Endpoint());
    pInstalacao.Define(QStringLiteral("S3/ChaveAcesso"), FsChaveAcesso);
    pInstalacao.Define(QStringLiteral("S3/ChaveSecreta"), FsChaveSecreta);
}
