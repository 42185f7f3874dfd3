#pragma once

#include <QString>

// Connection to the object store: a regional endpoint of the public service or any
// S3-compatible server, addressed path-style (endpoint/bucket/key).
struct TkvConexaoS3 {
    QString sEndpoint;     // "https://s3.sa-east-1.amazonaws.com"
    QString sRegiao;       // "sa-east-1"
    QString sChaveAcesso;  // access key identifier
    QString sChaveSecreta; // secret access key: never logged, shown or put in a message
    QString sArquivoCA;    // extra trusted authorities (PEM), empty for the system's only
};

// An SMTP account: the system's own (installation settings) or a user's.
struct TkvContaEmail {
    QString sHost;
    QString sEndereco;  // address, also the user name of the authentication
    QString sSenha;     // never logged, shown or put in a message
    int iPorta = 0;     // 0 means 587
};

// The installation's settings of outside services: one INI file, readable by its user
// only, under the user's configuration folder ($XDG_CONFIG_HOME/KOVA/instalacao.ini), or
// the file named by the environment variable GXR_INSTALACAO (tests, several installations).
// Read afresh on each call, so a changed file needs no restart; never instantiated.
// The keys are documented in docs/services.md.
class TkvConfiguracaoInstalacao {
public:
    TkvConfiguracaoInstalacao() = delete;

    static QString Arquivo();
    // Empty when the group or the key is missing.
    static QString Valor(const QString &psGrupo, const QString &psChave);

    static TkvConexaoS3 ConexaoS3();
    // The maker's bucket: program builds, accessory packages, spreadsheet models.
    static QString BucketFabricante();
    // Expected MD5 (32 hexadecimal digits) of an accessory package; empty when not set.
    static QString ResumoAcessorio(const QString &psPacote);

    static TkvContaEmail ContaSistema();
    // The password of the logged-on user's own SMTP account; the database never holds it.
    static QString SenhaEmailUsuario();
    // Where the error report of the message dialogs is sent.
    static QString EnderecoSuporte();
    // Extra trusted authorities (PEM) for TLS connections to outside services.
    static QString ArquivoCA();
};
