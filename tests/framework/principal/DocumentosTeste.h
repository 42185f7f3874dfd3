#pragma once
// Small real files for the document tests: a two-page PDF, pictures (a 40 x 30 PNG), and
// writing them.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

inline QByteArray UmPDF()
{
    QBuffer LBuffer;
    LBuffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter LPdf(&LBuffer);
        QPainter LPintor(&LPdf);
        LPintor.setFont(QFont(QStringLiteral("DejaVu Sans"), 28));
        LPintor.drawText(400, 800, QStringLiteral("Contrato de prestação de serviços"));
        LPdf.newPage();
        LPintor.drawText(400, 800, QStringLiteral("Página 2"));
    }
    return LBuffer.data();
}

// A plain picture in the format psFormato ("PNG", "JPEG").
inline QByteArray UmaImagem(const char *psFormato, QSize pTamanho)
{
    QImage LImagem(pTamanho, QImage::Format_RGB32);
    LImagem.fill(Qt::darkCyan);
    QBuffer LBuffer;
    LBuffer.open(QIODevice::WriteOnly);
    LImagem.save(&LBuffer, psFormato);
    return LBuffer.data();
}

inline QByteArray UmPNG() { return UmaImagem("PNG", QSize(40, 30)); }

inline QString GravaArquivoTeste(const QString &psCaminho, const QByteArray &paDados)
{
    QFile LArquivo(psCaminho);
    EXPECT_TRUE(LArquivo.open(QIODevice::WriteOnly));
    LArquivo.write(paDados);
    return psCaminho;
}
