/*
 * Downloads from a local test server and checks both the returned text and the file left on disk.
 * An empty result means success; otherwise it is a message with markup naming the address and,
 * when saving failed, the target. The fixture shortens the time limit for each test and sets it to
 * 60 afterwards, because the setting outlives a single call.
 */
#include "kvArquivos.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ImprimeQt.h"
#include "ServidorHttpTeste.h"

namespace {

// A missing file gives a marker text, so it cannot pass for an empty download.
QByteArray Ler(const QString &psCaminho)
{
    QFile LArquivo(psCaminho);
    return LArquivo.open(QIODevice::ReadOnly) ? LArquivo.readAll() : QByteArray("<não existe>");
}

class TesteDownload : public testing::Test {
protected:
    void SetUp() override { kvArquivos::DefineTempoLimiteDownload(2); }
    void TearDown() override { kvArquivos::DefineTempoLimiteDownload(60); }

    // Large enough to need several reads and ending in bytes that include a zero, so truncation or
    // text handling would show. It must stay declared before FServidor, which is built from it.
    QByteArray FPacote = QByteArray(300000, '\x5a') + QByteArray("\x00\x01\x02", 3);
    TServidorHttpTeste FServidor{{{"/APP/GXR.1.0.zip", FPacote}}};
    QTemporaryDir FPasta;
};

TEST_F(TesteDownload, SalvaOArquivo)
{
    const QString LsDestino = FPasta.filePath(QStringLiteral("GXR.1.0.zip"));
    EXPECT_EQ(kvArquivos::Download(FServidor.Url(QStringLiteral("/APP/GXR.1.0.zip")), LsDestino), QString());
    EXPECT_EQ(Ler(LsDestino), FPacote);
}

TEST_F(TesteDownload, FalhaDoPedidoNaoSalvaNada)
{
    const QString LsSemServidor = QStringLiteral("http://127.0.0.1:%1/x").arg(TServidorHttpTeste::PortaLivre());

    const QString LsDestino = FPasta.filePath(QStringLiteral("destino.zip"));
    // Three different failures: an answer of 404, a refused connection and a server that accepts
    // but stays silent.
    for (const QString &LsUrl : {FServidor.Url(QStringLiteral("/nao/existe")), LsSemServidor, FServidor.Url(QStringLiteral("/mudo"))}) {
        SCOPED_TRACE(LsUrl.toStdString());
        QElapsedTimer LTempo;
        LTempo.start();
        const QString LsErro = kvArquivos::Download(LsUrl, LsDestino);
        // Far above the limit of 2 set for these tests, to tolerate a slow machine.
        EXPECT_LT(LTempo.elapsed(), 15000);  // the silent server is given up on
        EXPECT_TRUE(LsErro.startsWith(QStringLiteral("Problema para fazer o download de <b>%1</b>: ").arg(LsUrl))) << LsErro.toStdString();
        EXPECT_TRUE(LsErro.endsWith(QStringLiteral("<br>")));
        EXPECT_FALSE(QFile::exists(LsDestino));
    }
    EXPECT_TRUE(kvArquivos::Download(FServidor.Url(QStringLiteral("/nao/existe")), LsDestino).contains(QStringLiteral("404")));
}

TEST_F(TesteDownload, FalhaAoSalvarMantemOArquivoAnterior)
{
    const QString LsUrl = FServidor.Url(QStringLiteral("/APP/GXR.1.0.zip"));
    // The request itself succeeds here; the missing target folder makes the saving fail, which has
    // its own message naming both address and target.
    const QString LsSemPasta = FPasta.filePath(QStringLiteral("nao/existe/GXR.zip"));
    const QString LsErro = kvArquivos::Download(LsUrl, LsSemPasta);
    EXPECT_TRUE(LsErro.startsWith(QStringLiteral("Problema para salvar o download de <b>%1</b> em <b>%2</b>:<color=clred>")
                                      .arg(LsUrl, LsSemPasta)))
        << LsErro.toStdString();
    EXPECT_TRUE(LsErro.endsWith(QStringLiteral("</color><br>")));

    // A failed GET leaves what was there before untouched.
    const QString LsAnterior = FPasta.filePath(QStringLiteral("anterior.zip"));
    QFile LArquivo(LsAnterior);
    ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly));
    LArquivo.write("versão anterior");
    LArquivo.close();
    EXPECT_FALSE(kvArquivos::Download(FServidor.Url(QStringLiteral("/falta")), LsAnterior).isEmpty());
    EXPECT_EQ(Ler(LsAnterior), QByteArray("versão anterior"));
}

}  // namespace
