// The version comparison of the update check and the detached signature of a package.
#include "ChavesTeste.h"
#include "InstalacaoTeste.h"
#include "kvAssinaturaPacote.h"
#include "kvComparaVersao.h"
#include "kvErros.h"
#include "kvTypes.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using D = TkvDecisaoVersao;

TEST(ComparaVersao, TabelaDeCasos)
{
    struct TCaso {
        const char *sLocal;
        const char *sPublicada;
        TkvDecisaoVersao eDecisao;
    };
    const TCaso CCasos[] = {
        {"1.2.3.4", "1.2.3.4", D::Manter},
        {"1.2.0.5", "1.2.0.7", D::Atualizar},
        {"1.2.0.7", "1.2.0.5", D::Manter},        // a newer build number alone is accepted
        {"1.2.3.0", "1.2.1.0", D::Manter},        // a newer release alone is accepted
        {"1.3.0.0", "1.2.9.0", D::Recusar},       // minor ahead
        {"2.0.0.0", "1.9.9.9", D::Recusar},       // major ahead
        {"1.9.0.0", "2.0.0.0", D::Atualizar},
        // parts of 100 and more are numbers of their own, not carried into the next part
        {"1.2.100.0", "1.3.0.0", D::Atualizar},
        {"1.3.0.0", "1.2.100.0", D::Recusar},
        {"1.2.0.100000", "1.2.1.0", D::Atualizar},
        {"1.100.0.0", "2.0.0.0", D::Atualizar},
        {"1.2.0.0", "1.2.0.100", D::Atualizar},
        // three parts are read, the missing one counts as 0
        {"1.2.3", "1.2.3.0", D::Manter},
        {"1.2.3.0", "1.2.4", D::Atualizar},
        {"1.3", "1.2.9", D::Recusar},
        // parts after the fourth are ignored
        {"1.2.3.4.9", "1.2.3.4", D::Manter},
        // no local version: always fetched; no published one: never
        {"", "1.0.0.0", D::Atualizar},
        {"", "", D::Atualizar},
        {"1.0.0.0", "", D::Manter},
        {" 1.2.0.5 ", "1.2.0.5", D::Manter},
    };
    for (const TCaso &LCaso : CCasos) {
        SCOPED_TRACE(std::string(LCaso.sLocal) + " x " + LCaso.sPublicada);
        EXPECT_EQ(kvComparaVersao(QString::fromLatin1(LCaso.sLocal), QString::fromLatin1(LCaso.sPublicada)), LCaso.eDecisao);
    }
}

TEST(ComparaVersao, TextoQueNaoEVersaoELevantaErroDeConversao)
{
    for (const char *LsVersao : {"1.2.x.0", "1..2.0", "1.2.", "-1.2.0.0", "1.2.0.+5", "versão", "1.2 .0"}) {
        SCOPED_TRACE(LsVersao);
        EXPECT_THROW(kvComparaVersao("1.0.0.0", QString::fromUtf8(LsVersao)), EConvertError);
        EXPECT_THROW(kvComparaVersao(QString::fromUtf8(LsVersao), "1.0.0.0"), EConvertError);
    }
}

// GoogleTest builds a new fixture object for each test, so every test has its own keys, its own
// folder and an unaltered package; one test may append to the file without affecting the others.
class Assinatura : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile LArquivo(Pacote());
        ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly));
        // The length counts bytes, not characters: ú takes two in UTF-8, and 26 also takes in the
        // literal's closing NUL. Repeated 200 times, it gives a file of 5200 bytes, which the
        // QFile destructor flushes and closes before any test reads it by path.
        LArquivo.write(QByteArray("PK\x03\x04 conteúdo do pacote ", 26).repeated(200));
    }
    // The error text expected for a wrong signature quotes this file name, so changing one means
    // changing the other.
    QString Pacote() const { return FPasta.filePath(QStringLiteral("GXR.1.1.0.0.zip")); }
    static QByteArray Pem(const QString &psArquivo)
    {
        QFile LArquivo(psArquivo);
        return LArquivo.open(QIODevice::ReadOnly) ? LArquivo.readAll() : QByteArray();
    }

    TChavesTeste FChaves;
    QTemporaryDir FPasta;
};

TEST_F(Assinatura, ConfereComAChaveDaInstalacaoEmCadaTipoDeChave)
{
    // The algorithm name doubles as the name of the key pair, so the three pairs live side by side
    // and Assina picks the one that Gera has just made.
    for (const char *LsAlgoritmo : {"EC", "RSA", "ED25519"}) {
        SCOPED_TRACE(LsAlgoritmo);
        const QByteArray LChave = Pem(FChaves.Gera(LsAlgoritmo, LsAlgoritmo));
        const QByteArray LAssinatura = FChaves.Assina(LsAlgoritmo, Pacote());
        ASSERT_FALSE(LAssinatura.isEmpty());
        // An empty text means the signature matches; any other text is the reason for refusal.
        EXPECT_EQ(kvAssinaturaPacote::Confere(Pacote(), LAssinatura, LChave), "");

        QByteArray LTrocada = LAssinatura;
        // XOR with 1 is sure to change the byte, which assigning a fixed value would not be, and
        // it leaves the signature's length as it was.
        LTrocada[LTrocada.size() / 2] = char(LTrocada[LTrocada.size() / 2] ^ 0x01);
        EXPECT_TRUE(kvAssinaturaPacote::Confere(Pacote(), LTrocada, LChave).startsWith(
            "A assinatura do pacote <b>GXR.1.1.0.0.zip</b> não confere com a chave pública da instalação"));
        EXPECT_FALSE(kvAssinaturaPacote::Confere(Pacote(), {}, LChave).isEmpty());
    }
}

TEST_F(Assinatura, PacoteAlteradoOuAssinadoPorOutraChaveNaoConfere)
{
    const QByteArray LChave = Pem(FChaves.Gera("fabricante"));
    const QByteArray LOutra = Pem(FChaves.Gera("outro"));
    const QByteArray LAssinatura = FChaves.Assina("fabricante", Pacote());
    EXPECT_EQ(kvAssinaturaPacote::Confere(Pacote(), LAssinatura, LChave), "");
    // The two mismatches are checked separately: first a valid signature by the other key, then
    // the right signature checked with the other public key.
    EXPECT_FALSE(kvAssinaturaPacote::Confere(Pacote(), FChaves.Assina("outro", Pacote()), LChave).isEmpty());
    EXPECT_FALSE(kvAssinaturaPacote::Confere(Pacote(), LAssinatura, LOutra).isEmpty());

    QFile LArquivo(Pacote());
    ASSERT_TRUE(LArquivo.open(QIODevice::Append));
    LArquivo.write("x");
    // The appended byte may still sit in QFile's buffer, so the file is closed before Confere
    // reads it from disk.
    LArquivo.close();
    EXPECT_FALSE(kvAssinaturaPacote::Confere(Pacote(), LAssinatura, LChave).isEmpty());
    // A private key or garbage in the setting is no key to check with.
    EXPECT_THROW(kvAssinaturaPacote::Confere(Pacote(), LAssinatura, "-----BEGIN PUBLIC KEY-----\nabc\n"), EInOutError);
}

TEST_F(Assinatura, ChaveDaInstalacaoPorArquivoOuTextoPem)
{
    TInstalacaoTeste LInstalacao;
    EXPECT_THROW(kvAssinaturaPacote::ChavePublicaInstalacao(), EInOutError);
    // EXPECT_THROW does not give access to the exception, so the call is repeated to check that
    // its text names the setting to fill in. The try needs no failure branch, as the line above
    // already covers a call that does not throw.
    try {
        kvAssinaturaPacote::ChavePublicaInstalacao();
    } catch (const EInOutError &E) {
        EXPECT_TRUE(QString::fromUtf8(E.what()).contains("Atualizacao/ChavePublica")) << E.what();
    }
    const QString LsArquivo = FChaves.Gera("fabricante");
    LInstalacao.Define("Atualizacao/ChavePublica", LsArquivo);
    EXPECT_EQ(kvAssinaturaPacote::ChavePublicaInstalacao(), Pem(LsArquivo));
    // The same setting also takes the PEM text itself. Here the comparison trims both sides, so
    // outer line breaks may differ, while the key read from a file has to match byte for byte.
    LInstalacao.Define("Atualizacao/ChavePublica", QString::fromLatin1(Pem(LsArquivo)));
    EXPECT_EQ(kvAssinaturaPacote::ChavePublicaInstalacao().trimmed(), Pem(LsArquivo).trimmed());
    EXPECT_EQ(kvAssinaturaPacote::Confere(Pacote(), FChaves.Assina("fabricante", Pacote()),
                                          kvAssinaturaPacote::ChavePublicaInstalacao()),
              "");
}

}  // namespace
