#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <atomic>
#include <thread>
#include <vector>

// A small HTTP/1.0 responder on 127.0.0.1 with its own thread, for the download tests.
// Known paths answer 200 with their body; "/mudo" accepts and never answers; any other path
// answers 404. Plain sockets: it needs no event loop of the test.
class TServidorHttpTeste {
public:
    explicit TServidorHttpTeste(QMap<QByteArray, QByteArray> paArquivos);
    ~TServidorHttpTeste();

    quint16 Porta() const { return FiPorta; }
    QString Url(const QString &psCaminho) const;
    // A port where nobody listens.
    static quint16 PortaLivre();

private:
    void Atende();

    QMap<QByteArray, QByteArray> FArquivos;
    quint16 FiPorta = 0;  // before FiSocket: Escuta fills it while FiSocket is initialised
    int FiSocket = -1;
    std::atomic_bool FbParar{false};
    std::vector<int> FMudos;
    std::thread FThread;
};
