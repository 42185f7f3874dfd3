/*
 * Serves canned HTTP answers over plain sockets, one connection at a time, on a single background
 * thread. The constructor binds a loopback port and then starts the loop, which reads a request,
 * picks the path and writes the answer. The destructor raises the stop flag and joins the thread
 * before closing any socket, since the loop uses them without a lock.
 */
#include "ServidorHttpTeste.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int Escuta(quint16 &piPorta)
{
    const int LiSocket = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one and getsockname reads it back; on
    // failure piPorta is left as it was and -1 is returned.
    sockaddr_in LEndereco{};
    LEndereco.sin_family = AF_INET;
    LEndereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t LiTamanho = sizeof LEndereco;
    if (bind(LiSocket, reinterpret_cast<sockaddr *>(&LEndereco), sizeof LEndereco) != 0 || listen(LiSocket, 8) != 0
        || getsockname(LiSocket, reinterpret_cast<sockaddr *>(&LEndereco), &LiTamanho) != 0) {
        close(LiSocket);
        return -1;
    }
    piPorta = ntohs(LEndereco.sin_port);
    return LiSocket;
}

bool Espera(int piSocket, int piMs)
{
    pollfd LEspera{piSocket, POLLIN, 0};
    return poll(&LEspera, 1, piMs) > 0;
}

}  // namespace

// Members are initialised in the order of the class, not of this list: the thread comes last, so
// the loop finds the others ready.
TServidorHttpTeste::TServidorHttpTeste(QMap<QByteArray, QByteArray> paArquivos)
    : FArquivos(std::move(paArquivos)), FiSocket(Escuta(FiPorta)), FThread([this] { Atende(); })
{
}

TServidorHttpTeste::~TServidorHttpTeste()
{
    FbParar = true;
    FThread.join();
    for (int LiMudo : FMudos)
        close(LiMudo);
    close(FiSocket);
}

QString TServidorHttpTeste::Url(const QString &psCaminho) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(FiPorta).arg(psCaminho);
}

quint16 TServidorHttpTeste::PortaLivre()
{
    quint16 LiPorta = 0;
    // The port was free a moment ago, but nothing reserves it after the close.
    close(Escuta(LiPorta));
    return LiPorta;
}

void TServidorHttpTeste::Atende()
{
    while (!FbParar) {
        // The short wait lets the loop look at FbParar again about every 50 ms while idle.
        if (!Espera(FiSocket, 50))
            continue;
        const int LiConexao = accept(FiSocket, nullptr, nullptr);
        if (LiConexao < 0)
            continue;
        QByteArray LPedido;
        char LBuffer[4096];
        while (!LPedido.contains("\r\n\r\n") && Espera(LiConexao, 2000)) {
            const ssize_t LiLidos = read(LiConexao, LBuffer, sizeof LBuffer);
            if (LiLidos <= 0)
                break;
            LPedido.append(LBuffer, LiLidos);
        }
        // In "GET /x HTTP/1.1" the second word is the path; a request without one gives an empty
        // path and so a 404.
        const QByteArray LsCaminho = LPedido.split(' ').value(1);
        if (LsCaminho == "/mudo") {
            // Kept open until the destructor: closing it would end the client's wait at once.
            FMudos.push_back(LiConexao);
            continue;
        }
        const bool LbExiste = FArquivos.contains(LsCaminho);
        const QByteArray LCorpo = LbExiste ? FArquivos.value(LsCaminho) : QByteArray("nada aqui");
        const QByteArray LResposta = (LbExiste ? "HTTP/1.0 200 OK\r\n" : "HTTP/1.0 404 Not Found\r\n")
                                     + QByteArray("Content-Length: ") + QByteArray::number(LCorpo.size())
                                     + "\r\nConnection: close\r\n\r\n" + LCorpo;
        qsizetype LiEnviados = 0;
        // write may take only part of a large body, so it goes on from where it stopped.
        while (LiEnviados < LResposta.size()) {
            const ssize_t LiParte = write(LiConexao, LResposta.constData() + LiEnviados, size_t(LResposta.size() - LiEnviados));
            if (LiParte <= 0)
                break;
            LiEnviados += LiParte;
        }
        close(LiConexao);
    }
}
