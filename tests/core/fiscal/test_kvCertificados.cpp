/*
 * Loads folders of PKCS#12 files into TkvRepositorioCertificados and checks its lookups by
 * thumbprint, by whole CNPJ and by CNPJ root. The suite writes one folder once, and three tests
 * load it with a function that maps a file name to its password. File names matter, because they
 * set the loading order and, among several matches, the last one is returned. The last test
 * reaches the repository through the installation's settings instead, with a folder of its own.
 */
#include "kvRepositorioCertificados.h"

#include "CertificadosTeste.h"
#include "InstalacaoTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One folder of company certificates, in the order their file names give.
class TRepositorio : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SAutoridade = new TAutoridadeTeste;
        SPasta = new QTemporaryDir;
        const QString lsPasta = SPasta->path();
        // GravaPKCS12 writes the file and returns the certificate's thumbprint, kept here as the
        // expected value for the lookups. The folder is shared by the suite, so a test that
        // changed it would upset the others.
        SsA = SAutoridade->GravaPKCS12(lsPasta + "/a-empresa.p12", {"Empresa A", "11222333000181"}, "senha-a");
        // Same root as A, other branch: the later file wins a lookup by root.
        SsB = SAutoridade->GravaPKCS12(lsPasta + "/b-filial.pfx", {"Empresa A Filial", "11222333000262"}, "senha-b");
        // Same root again, but expired: skipped by the CNPJ lookups.
        SsVencido = SAutoridade->GravaPKCS12(lsPasta + "/c-vencido.p12",
                                             {"Empresa A Antigo", "11222333000343", false, -400, -10}, "senha-c");
        // CNPJ only in the common name.
        SsNome = SAutoridade->GravaPKCS12(lsPasta + "/d-nome.p12", {"EMPRESA D LTDA", "44555666000199", true}, "senha-d");
        // A copy of A under a later name: two matches of one thumbprint.
        QFile::copy(lsPasta + "/a-empresa.p12", lsPasta + "/e-copia-a.p12");
        // Opening for writing is enough to create the file. With its .txt ending it must give
        // neither a certificate nor an error.
        QFile lOutro(lsPasta + "/leia-me.txt");
        lOutro.open(QIODevice::WriteOnly);
    }
    static void TearDownTestSuite()
    {
        delete SPasta;
        delete SAutoridade;
    }
    // Gets the bare file name, without the folder. The copy of A needs A's password, and a name
    // not in the table gives a null string.
    static QString Senha(const QString &psArquivo)
    {
        static const QHash<QString, QString> CSenhas{{"a-empresa.p12", "senha-a"}, {"b-filial.pfx", "senha-b"},
                                                     {"c-vencido.p12", "senha-c"}, {"d-nome.p12", "senha-d"},
                                                     {"e-copia-a.p12", "senha-a"}};
        return CSenhas.value(psArquivo);
    }

    static inline TAutoridadeTeste *SAutoridade = nullptr;
    static inline QTemporaryDir *SPasta = nullptr;
    static inline QString SsA, SsB, SsVencido, SsNome;
};

TEST_F(TRepositorio, EntradasEmOrdemDeNome)
{
    const TkvRepositorioCertificados lRepositorio(SPasta->path(), &TRepositorio::Senha);
    // Checked before the list, so that a file that failed to load shows its own message and not
    // just a shorter list.
    ASSERT_TRUE(lRepositorio.Erros().isEmpty()) << lRepositorio.Erros().join("; ").toStdString();
    QStringList llArquivos;
    for (const TkvCertificado &lCertificado : lRepositorio.Certificados())
        llArquivos << lCertificado.Arquivo();
    // The exact list also shows that the text file is passed over, that the expired certificate is
    // still loaded and that the copy of A is not merged with it.
    EXPECT_EQ(llArquivos, QStringList({"a-empresa.p12", "b-filial.pfx", "c-vencido.p12", "d-nome.p12", "e-copia-a.p12"}));
    const TkvCertificado &lA = lRepositorio.Certificados().first();
    EXPECT_EQ(lA.Thumbprint(), SsA);
    EXPECT_EQ(lA.CNPJ(), "11222333000181");
    EXPECT_EQ(lA.Titular(), "Empresa A");
    EXPECT_FALSE(lA.Serie().isEmpty());
    EXPECT_LT(lA.ValidoDe(), QDateTime::currentDateTimeUtc());
    EXPECT_GT(lA.ValidoAte(), QDateTime::currentDateTimeUtc().addDays(300));
    // By the order checked above, index 3 is d-nome.p12 and index 2 is c-vencido.p12.
    EXPECT_EQ(lRepositorio.Certificados()[3].CNPJ(), "44555666000199");
    EXPECT_TRUE(lRepositorio.Certificados()[2].Vencido());
}

TEST_F(TRepositorio, Buscas)
{
    const TkvRepositorioCertificados lRepositorio(SPasta->path(), &TRepositorio::Senha);
    // Lookups that find nothing return a null pointer; turning it into "(nenhum)" lets hits and
    // misses be compared, and printed, as file names.
    const auto Arquivo = [](const TkvCertificado *poCertificado) {
        return poCertificado ? poCertificado->Arquivo() : QStringLiteral("(nenhum)");
    };
    struct TCaso {
        const char *sCaso;
        // Points into lRepositorio, which has to outlive the table.
        const TkvCertificado *oAchado;
        QString sEsperado;
    };
    // The root query 11.222.333/0009-99 matches no file as a whole number; only its first eight
    // digits, 11222333, count. Files a, b, c and e share them, c is expired, and e is the last of
    // the rest. Punctuation is ignored in whole numbers too: 11.222.333/0002-62 finds
    // 11222333000262. A text shorter than eight digits, such as 1122, finds nothing and is not
    // taken as a prefix.
    const TCaso CCasos[] = {
        {"impressão digital em minúsculas, a última de duas", lRepositorio.PorThumbprint(SsA.toLower()), "e-copia-a.p12"},
        {"impressão digital em maiúsculas", lRepositorio.PorThumbprint(SsB), "b-filial.pfx"},
        {"impressão digital vazia", lRepositorio.PorThumbprint(""), "(nenhum)"},
        {"impressão digital desconhecida", lRepositorio.PorThumbprint("00FF"), "(nenhum)"},
        {"vencido ainda se acha pela impressão digital", lRepositorio.PorThumbprint(SsVencido), "c-vencido.p12"},
        {"raiz: o último válido (o vencido fica fora)", lRepositorio.PorRaizCNPJ("11.222.333/0009-99"), "e-copia-a.p12"},
        {"CNPJ inteiro", lRepositorio.PorCNPJ("11.222.333/0002-62"), "b-filial.pfx"},
        {"CNPJ inteiro só do vencido", lRepositorio.PorCNPJ("11222333000343"), "(nenhum)"},
        {"CNPJ do nome comum", lRepositorio.PorCNPJ("44555666000199"), "d-nome.p12"},
        {"raiz curta", lRepositorio.PorRaizCNPJ("1122"), "(nenhum)"},
    };
    for (const TCaso &lCaso : CCasos)
        EXPECT_EQ(Arquivo(lCaso.oAchado), lCaso.sEsperado) << lCaso.sCaso;
    // A month ago the old one was the only valid certificate of the root.
    EXPECT_EQ(Arquivo(lRepositorio.PorRaizCNPJ("11222333", QDateTime::currentDateTimeUtc().addDays(-30))),
              "c-vencido.p12");
}

TEST_F(TRepositorio, SenhaErradaEhNomeadaNuncaMostrada)
{
    // Only b-filial.pfx gets a wrong password. One bad file must not stop the load: of five files,
    // four are loaded and one leaves an error.
    const TkvRepositorioCertificados lRepositorio(SPasta->path(), [](const QString &psArquivo) {
        return psArquivo == "b-filial.pfx" ? QStringLiteral("chute-ruim-123") : Senha(psArquivo);
    });
    ASSERT_EQ(lRepositorio.Erros().size(), 1);
    EXPECT_TRUE(lRepositorio.Erros().first().contains("b-filial.pfx"));
    EXPECT_TRUE(lRepositorio.Erros().first().contains("Senha incorreta"));
    EXPECT_FALSE(lRepositorio.Erros().first().contains("chute-ruim-123"));
    EXPECT_EQ(lRepositorio.Certificados().size(), 4);
    // The file that failed is absent from the lookups, even when asked for by its right
    // thumbprint.
    EXPECT_EQ(lRepositorio.PorThumbprint(SsB), nullptr);
}

// The installation names the folder, one password for all and one per file; a file added
// later is seen on the next call.
TEST_F(TRepositorio, DaInstalacao)
{
    TInstalacaoTeste lInstalacao;
    QTemporaryDir lPasta;
    SAutoridade->GravaPKCS12(lPasta.filePath("1.p12"), {"Um", "11222333000181"}, "comum");
    lInstalacao.Define("Certificados/Pasta", lPasta.path());
    lInstalacao.Define("Certificados/Senha", "comum");
    // 1.p12 has no entry under SenhasCertificados, so it opens with the password common to all.
    EXPECT_EQ(TkvRepositorioCertificados::Instalacao()->Certificados().size(), 1);
    // Written after the first Instalacao() call, so a list kept from that call would miss it. The
    // file's password is not the common one: it opens only if the entry under its own name is
    // preferred to Certificados/Senha.
    const QString lsDois = SAutoridade->GravaPKCS12(lPasta.filePath("2.p12"), {"Dois", "99888777000166"}, "propria");
    lInstalacao.Define("SenhasCertificados/2.p12", "propria");
    const auto loRepositorio = TkvRepositorioCertificados::Instalacao();
    EXPECT_TRUE(loRepositorio->Erros().isEmpty());
    // Stops the test here on a null result, which the next line would dereference.
    ASSERT_NE(loRepositorio->PorThumbprint(lsDois), nullptr);
    EXPECT_EQ(loRepositorio->PorThumbprint(lsDois)->CNPJ(), "99888777000166");
}

} // namespace
