#pragma once

#include <QSettings>
#include <QTemporaryDir>

// The installation's settings file of one test: GXR_INSTALACAO points at it while the
// object lives.
class TInstalacaoTeste {
public:
    TInstalacaoTeste() { qputenv("GXR_INSTALACAO", Arquivo().toLocal8Bit()); }
    ~TInstalacaoTeste() { qunsetenv("GXR_INSTALACAO"); }
    TInstalacaoTeste(const TInstalacaoTeste &) = delete;
    TInstalacaoTeste &operator=(const TInstalacaoTeste &) = delete;

    QString Arquivo() const { return FPasta.path() + QStringLiteral("/instalacao.ini"); }
    void Define(const QString &psChave, const QString &psValor)
    {
        QSettings LArquivo(Arquivo(), QSettings::IniFormat);
        LArquivo.setValue(psChave, psValor);
    }

private:
    QTemporaryDir FPasta;
};
