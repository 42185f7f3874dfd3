// The widget-free rules of the maker's tools: install folders and version parts of a
// published file, byte sizes as the monitor shows them, the tries of a customer connection.
#include "InstalacaoTeste.h"
#include "kvConexaoCliente.h"
#include "kvConfiguracaoRegional.h"
#include "kvPublicacaoApp.h"
#include "kvTamanhoBytes.h"

#include <gtest/gtest.h>

namespace {

// The folder is passed with its closing slash, which is what keeps /opt/gxr2 apart from /opt/gxr:
// a bare match on the shared letters would fail the last case. A file right in the program folder
// gives an empty path, a deeper one its folder without outer slashes, and one outside keeps its
// absolute folder.
TEST(FabricanteLogica, CaminhoRelativoAPastaDoPrograma)
{
    const struct {
        const char *sArquivo, *sCaminho;
    } LCasos[] = {{"/opt/gxr/GXR", ""},
                  {"/opt/gxr/Update/atualizador", "Update"},
                  {"/opt/gxr/lib/extra/libx.so", "lib/extra"},
                  {"/srv/outra/arquivo.cfg", "/srv/outra"},
                  {"/opt/gxr2/GXR", "/opt/gxr2"}};
    for (const auto &LCaso : LCasos)
        EXPECT_EQ(TkvPublicacaoApp::Caminho(QStringLiteral("/opt/gxr/"), QString::fromLatin1(LCaso.sArquivo)),
                  QString::fromLatin1(LCaso.sCaminho))
            << LCaso.sArquivo;
}

TEST(FabricanteLogica, PartesDaVersao)
{
    // The result has four entries whatever the text. Parts missing at the end are null, but a
    // non-numeric part or a fifth one makes all four null, so "1.0.x" does not keep its 1 and 0.
    const struct {
        const char *sVersao;
        QVariantList aPartes;
    } LCasos[] = {{"1.1.0.7", {1, 1, 0, 7}},
                  {"2.5", {2, 5, QVariant(), QVariant()}},
                  {"10.0.3", {10, 0, 3, QVariant()}},
                  {"", {QVariant(), QVariant(), QVariant(), QVariant()}},
                  {"1.0.x", {QVariant(), QVariant(), QVariant(), QVariant()}},
                  {"1.2.3.4.5", {QVariant(), QVariant(), QVariant(), QVariant()}}};
    for (const auto &LCaso : LCasos) {
        const QVariantList LaPartes = TkvPublicacaoApp::PartesVersao(QString::fromLatin1(LCaso.sVersao));
        // Stops the test here on a wrong size, as the loop below indexes four entries.
        ASSERT_EQ(LaPartes.size(), 4);
        for (int i = 0; i < 4; ++i) {
            // Nullness is compared on its own because a null QVariant also converts to 0 and would
            // pass for a real zero, like the middle part of "10.0.3".
            EXPECT_EQ(LaPartes.at(i).isNull(), LCaso.aPartes.at(i).isNull()) << LCaso.sVersao << " part " << i;
            if (!LCaso.aPartes.at(i).isNull())
                EXPECT_EQ(LaPartes.at(i).toLongLong(), LCaso.aPartes.at(i).toLongLong()) << LCaso.sVersao << " part " << i;
        }
    }
}

TEST(FabricanteLogica, TamanhoEmBytes)
{
    // The expected texts need a decimal comma and a dot between thousands.
    TkvConfiguracaoRegional::DefineAtual(TkvConfiguracaoRegional::Brasileira());
    // The unit follows the byte count before rounding: 1048575 is one byte short of a megabyte, so
    // it stays in Kbytes although 1023.999 rounds to 1.024,0. Three terabytes still come out in
    // Gbytes.
    const struct {
        double nBytes;
        const char *sTexto;
    } LCasos[] = {{0, "0 bytes"},
                  {500, "500 bytes"},
                  {1023, "1023 bytes"},
                  {1024, "1,0 Kbytes"},
                  {1536, "1,5 Kbytes"},
                  {1048575, "1.024,0 Kbytes"},
                  {5.5 * 1024 * 1024, "5,5 Mbytes"},
                  {3.0 * 1024 * 1024 * 1024 * 1024, "3.072,0 Gbytes"}};
    for (const auto &LCaso : LCasos)
        EXPECT_EQ(kvTamanhoBytes::Formata(LCaso.nBytes).toStdString(), LCaso.sTexto);
}

TEST(FabricanteLogica, TentativasEHostDeConexao)
{
    TInstalacaoTeste LInstalacao;
    // Read before Clientes/Tentativas is defined, so these are the default tries.
    const QList<TkvTentativaConexao> LaPadrao = TkvConexaoCliente::Tentativas();
    ASSERT_EQ(LaPadrao.size(), 3);
    EXPECT_EQ(LaPadrao.at(0).iPorta, 1539);
    EXPECT_EQ(LaPadrao.at(0).sBanco, "bdkova");
    EXPECT_EQ(LaPadrao.at(2).iPorta, 1521);
    LInstalacao.Define("Clientes/Tentativas", " 5432/gxr ; x/y; 5433/* ;");
    const QList<TkvTentativaConexao> LaDefinidas = TkvConexaoCliente::Tentativas();
    ASSERT_EQ(LaDefinidas.size(), 2) << "a try without a port is left out";
    EXPECT_EQ(LaDefinidas.at(1).iPorta, 5433);
    EXPECT_EQ(LaDefinidas.at(1).sBanco, "*");

    // The suffix carries its own leading dot, as it is joined straight onto the customer's name.
    LInstalacao.Define("Clientes/SufixoHost", ".clientes.exemplo.com.br");
    LInstalacao.Define("Clientes/HostSincronizacao", "sync.exemplo.com.br");
    LInstalacao.Define("Clientes/HostMonitor", "monitor.exemplo.com.br");
    EXPECT_EQ(TkvConexaoCliente::Host("acme", "HostSincronizacao"), "acme.clientes.exemplo.com.br");
    // This name, in either case, skips the suffix and takes the host stored under the key given as
    // second argument.
    EXPECT_EQ(TkvConexaoCliente::Host("kovaaws", "HostSincronizacao"), "sync.exemplo.com.br");
    EXPECT_EQ(TkvConexaoCliente::Host("KOVAAWS", "HostMonitor"), "monitor.exemplo.com.br");
    // Typed values stay values of their keywords.
    EXPECT_EQ(TkvConexaoCliente::StringConexao("h' user=x", 5432, "b\\d"),
              "host='h\\' user=x' port=5432 dbname='b\\\\d' connect_timeout=10");
}

}  // namespace
