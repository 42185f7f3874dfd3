#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// A GET of a small JSON answer over libcurl (HTTPS verified, system authorities plus
// TLS/ArquivoCA, no proxy, answers over 1 MB cut off), for the address services.
namespace kvHttpJson {

struct TkvResposta {
    bool bOk = false;          // the transfer ended and the status was 2xx
    long iStatus = 0;          // HTTP status, 0 when none arrived
    QString sErro;             // what went wrong, in Portuguese
    QByteArray sCorpo;
};

TkvResposta Obtem(const QString &psEndereco, int piSegundos);
// A model with {nome} parts filled: each value percent-encoded.
QString PreencheModelo(QString psModelo, const QList<std::pair<QString, QString>> &paValores);
// A member as text (strings and numbers), empty otherwise.
QString Texto(const QJsonValue &pValor);
// An installation setting as a positive number, or the default.
int Segundos(const QString &psGrupo, int piPadrao);

}  // namespace kvHttpJson
