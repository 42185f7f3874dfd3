/*
 * Turns a bank text file on disk into a TDDAArquivo: the whole content is read, hashed, cut into
 * lines and handed to DDAItens for pairing. A file that cannot be used ends in an exception, so
 * the caller gets a complete structure or none.
 */
#include "DDA_Arquivo.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

QList<QPair<QString, QString>> DDAItens(const QStringList &paLinhas)
{
    // Line numbers as the file counts them: i is the pair's first line (3, 5, 7, ...).
    QList<QPair<QString, QString>> LaItens;
    for (qsizetype i = 3; i <= paLinhas.size() - 2; i += 2)
        LaItens.append({paLinhas[i - 1], paLinhas[i]});
    return LaItens;
}

TDDAArquivo DDALeArquivo(const QString &psCaminho)
{
    const auto Erro = [&](const QString &psTexto) {
        throw std::runtime_error((psTexto + QStringLiteral(": ") + psCaminho).toStdString());
    };
    if (psCaminho.trimmed().isEmpty())
        throw std::runtime_error("Informe o arquivo DDA a importar.");
    QFile LArquivo(psCaminho);
    if (!LArquivo.exists())
        Erro(QStringLiteral("Arquivo DDA não encontrado"));
    if (!LArquivo.open(QIODevice::ReadOnly))
        Erro(QStringLiteral("Não foi possível ler o arquivo DDA"));
    const QByteArray LaConteudo = LArquivo.readAll();
    // readAll also returns what it got before a failure, so the error state has to be asked for
    // separately.
    if (LArquivo.error() != QFileDevice::NoError)
        Erro(QStringLiteral("Não foi possível ler o arquivo DDA"));
    if (LaConteudo.trimmed().isEmpty())
        Erro(QStringLiteral("O arquivo DDA está vazio"));
    // The bank files are Latin-1 text; a final line end makes no line.
    QStringList LaLinhas = QString::fromLatin1(LaConteudo).split(QLatin1Char('\n'));
    if (!LaLinhas.isEmpty() && LaLinhas.constLast().isEmpty())
        LaLinhas.removeLast();
    for (QString &LsLinha : LaLinhas)
        if (LsLinha.endsWith(QLatin1Char('\r')))
            LsLinha.chop(1);
    TDDAArquivo LArquivoDDA;
    LArquivoDDA.sNome = QFileInfo(psCaminho).fileName();
    // Hashed over the raw bytes: a change of line ends alone already gives another digest.
    LArquivoDDA.aResumo = QCryptographicHash::hash(LaConteudo, QCryptographicHash::Sha256).toHex();
    LArquivoDDA.sHeader = LaLinhas.value(0);
    LArquivoDDA.aItens = DDAItens(LaLinhas);
    return LArquivoDDA;
}
