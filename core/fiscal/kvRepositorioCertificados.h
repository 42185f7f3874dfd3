#pragma once

#include "kvCertificado.h"

#include <QList>
#include <QStringList>

#include <functional>

// The company certificates of one installation: every PKCS#12 file (*.p12, *.pfx) of one
// folder, read in file-name order. The folder and the passwords are installation settings
// (group "Certificados": "Pasta", "Senha" for every file, and group "SenhasCertificados"
// keyed by file name for a file of its own); docs/fiscal.md. Lookups return the last match.
class TkvRepositorioCertificados {
public:
    using TFonteSenha = std::function<QString(const QString &psArquivo)>;

    TkvRepositorioCertificados(const QString &psPasta, const TFonteSenha &pfSenha);
    // The installation's folder, read again only when the folder, its files or the settings
    // changed since the last call.
    static std::shared_ptr<const TkvRepositorioCertificados> Instalacao();

    const QList<TkvCertificado> &Certificados() const { return FlCertificados; }
    // One text per file that could not be read (wrong password, damaged file); no password.
    const QStringList &Erros() const { return FlErros; }

    // Compared without regard to case; an empty thumbprint never matches.
    const TkvCertificado *PorThumbprint(const QString &psThumbprint) const;
    // The first eight digits of a CNPJ; certificates not valid at pdAgora are skipped.
    const TkvCertificado *PorRaizCNPJ(const QString &psCNPJ,
                                      const QDateTime &pdAgora = QDateTime::currentDateTimeUtc()) const;
    // The whole CNPJ (14 digits); certificates not valid at pdAgora are skipped.
    const TkvCertificado *PorCNPJ(const QString &psCNPJ,
                                  const QDateTime &pdAgora = QDateTime::currentDateTimeUtc()) const;

private:
    const TkvCertificado *Ultimo(const std::function<bool(const TkvCertificado &)> &pfAceita) const;
    QList<TkvCertificado> FlCertificados;
    QStringList FlErros;
};
