#pragma once

#include "kvConfiguracaoInstalacao.h"

#include <QByteArray>
#include <QString>

// The answer to one request to the object store.
struct TkvRespostaS3 {
    bool bOk = false;
    long iStatus = 0;   // HTTP status; 0 when the store did not answer
    QByteArray Corpo;   // the object, after a successful Busca
    QString sTipoConteudo;  // its Content-Type, as the store answers it
    QString sMensagem;  // "OK", or what went wrong in Portuguese (never a key)
};

// Requests to an S3-compatible object store, signed with AWS Signature Version 4 by
// libcurl, path-style (endpoint/bucket/key) so that any compatible server works. TLS
// endpoints are verified against the system's authorities plus the installation's file.
// Each call is one synchronous request.
class TkvClienteS3 {
public:
    explicit TkvClienteS3(TkvConexaoS3 paConexao);

    // psTipoConteudo empty: no Content-Type header, the store applies its default.
    TkvRespostaS3 Envia(const QString &psBucket, const QString &psChave, const QByteArray &paDados,
                        const QString &psTipoConteudo) const;
    TkvRespostaS3 Busca(const QString &psBucket, const QString &psChave) const;
    TkvRespostaS3 Apaga(const QString &psBucket, const QString &psChave) const;

    // endpoint + "/" + bucket + "/" + key, each segment of the key percent-encoded.
    static QByteArray Url(const QString &psEndpoint, const QString &psBucket, const QString &psChave);

private:
    TkvRespostaS3 Requisicao(const char *psMetodo, const QString &psBucket, const QString &psChave,
                             const QByteArray *paDados, const QString &psTipoConteudo) const;
    QString TextoErro(long piStatus, const QByteArray &paCorpo, const QString &psBucket,
                      const QString &psChave) const;

    TkvConexaoS3 FConexao;
};
