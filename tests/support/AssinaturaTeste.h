#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// Runs the xmlsec1 command line (Debian's xmlsec1) on a document; the reference that our
// signer and verifier are held against.
struct TXmlsec1 {
    // Exit code 0 and the output of "xmlsec1 <argumentos> <documento>" with the document
    // written to a file of the folder.
    static bool Executa(const QTemporaryDir &pPasta, const QStringList &plArgumentos, const QByteArray &paDocumento,
                        QByteArray *paSaida = nullptr)
    {
        const QString lsArquivo = pPasta.filePath(QStringLiteral("documento.xml"));
        QFile lArquivo(lsArquivo);
        lArquivo.open(QIODevice::WriteOnly | QIODevice::Truncate);
        lArquivo.write(paDocumento);
        lArquivo.close();
        QProcess lProcesso;
        lProcesso.start(QStringLiteral("xmlsec1"), plArgumentos + QStringList{lsArquivo});
        lProcesso.waitForFinished(60000);
        if (paSaida)
            *paSaida = lProcesso.readAllStandardOutput();
        return lProcesso.exitStatus() == QProcess::NormalExit && lProcesso.exitCode() == 0;
    }
};
