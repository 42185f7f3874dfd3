#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <stdexcept>

// The whole file; throws when it does not open, so a missing fixture fails its test.
inline QByteArray LeArquivoTeste(const QString &psCaminho)
{
    QFile loArquivo(psCaminho);
    if (!loArquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(("não abre " + psCaminho).toStdString());
    return loArquivo.readAll();
}

// What a hostile XML document points at, in a folder of its own: a secret file and an
// outside DTD. A reader of outside XML must fetch neither: Doctype() names the DTD and
// declares the external entity "xxe" on the secret, whose text is Segredo().
class TEntidadesExternasTeste {
public:
    explicit TEntidadesExternasTeste(const QByteArray &paDTD)
        : FsSegredo(Grava(QStringLiteral("segredo.txt"), Segredo())),
          FsDTD(Grava(QStringLiteral("externo.dtd"), paDTD)) {}

    static QByteArray Segredo() { return "SEGREDO-DO-SERVIDOR"; }

    QByteArray Doctype(const QByteArray &paRaiz) const
    {
        return "<!DOCTYPE " + paRaiz + " SYSTEM \"" + FsDTD.toUtf8() + "\" [<!ENTITY xxe SYSTEM \""
               + FsSegredo.toUtf8() + "\">]>";
    }

private:
    QString Grava(const QString &psNome, const QByteArray &paConteudo)
    {
        QFile loArquivo(FPasta.filePath(psNome));
        if (!FPasta.isValid() || !loArquivo.open(QIODevice::WriteOnly)
            || loArquivo.write(paConteudo) != paConteudo.size())
            throw std::runtime_error(("não grava " + loArquivo.fileName()).toStdString());
        return QStringLiteral("file://") + loArquivo.fileName();
    }

    QTemporaryDir FPasta;
    QString FsSegredo;
    QString FsDTD;
};
