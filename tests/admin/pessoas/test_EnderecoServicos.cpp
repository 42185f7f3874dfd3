// The widget-free parts of address editing: tile maths, the postcode's hyphen, the postcode
// service's answers and request (against the local HTTP stand-in), the geocoder's answers.
#include "InstalacaoTeste.h"
#include "ServidoresLocais.h"
#include "kvConsultaCEP.h"
#include "kvGeocodificador.h"
#include "kvMapaTiles.h"

#include <gtest/gtest.h>

namespace {

// Each row is checked in both directions, from coordinates to pixel and tile, then from the pixel
// back to coordinates. The world is 256 pixels wide at zoom 0 and doubles with each zoom, so the
// point (0, 0) lies at pixel 128 at zoom 0 and at 256 at zoom 1, where 256 / 256 gives tile 1.
TEST(MapaTiles, PontosConhecidosEIdaEVolta)
{
    struct TCaso {
        double dLat, dLon;
        int iZoom;
        double dX, dY;    // world pixel
        int iTileX, iTileY;
    };
    const TCaso LaCasos[] = {
        {0, 0, 0, 128, 128, 0, 0},
        {0, 0, 1, 256, 256, 1, 1},
        {-23.5613, -46.6565, 15, 3107128.75, 4759483.69, 12137, 18591},      // Av. Paulista
        {-15.7939, -47.8828, 12, 384819.24, 570884.98, 1503, 2230},          // Brasília
        {-22.9068, -43.1729, 18, 25506420.13, 37943092.93, 99634, 148215},   // Rio de Janeiro
        {85.0511287798066, -180, 3, 0, 0, 0, 0},                            // the world's corner
        {89.9, 179.9999, 2, 1023.99, 0, 3, 0},                              // beyond the projection: clamped
    };
    for (const TCaso &C : LaCasos) {
        // The pixel's x comes from the longitude and y from the latitude, although the latitude is
        // passed first. For the 15-zoom row, x = 3107128.75 divided by 256 is 12137.2, hence tile
        // 12137.
        const QPointF P = kvMapaTiles::PixelDe(C.dLat, C.dLon, C.iZoom);
        EXPECT_NEAR(P.x(), C.dX, 0.01) << C.dLat << " " << C.dLon;
        EXPECT_NEAR(P.y(), C.dY, 0.01) << C.dLat << " " << C.dLon;
        EXPECT_EQ(kvMapaTiles::TileDe(C.dLat, C.dLon, C.iZoom), (kvMapaTiles::TkvTile{C.iZoom, C.iTileX, C.iTileY}));
        // A clamped latitude cannot come back: 89.9 is drawn at the edge of the projection, y = 0,
        // so the way back would give about 85.05. The two rows at the edge therefore skip the
        // return trip.
        if (std::abs(C.dLat) < 85) {
            // Back to the point and again to the pixel: within a pixel.
            const QPointF LPonto = kvMapaTiles::PontoDe(P, C.iZoom);
            // PontoDe answers with x as longitude and y as latitude, while PixelDe takes the
            // latitude first, so the two are swapped here.
            const QPointF LDeNovo = kvMapaTiles::PixelDe(LPonto.y(), LPonto.x(), C.iZoom);
            EXPECT_LT((LDeNovo - P).manhattanLength(), 1.0);
            EXPECT_NEAR(LPonto.y(), C.dLat, 1e-6);
            EXPECT_NEAR(LPonto.x(), C.dLon, 1e-6);
        }
    }
    // The expected letters fit a, b, c picked by (x + y) % 3: 12137 + 18591 = 30728 leaves 2, so
    // "c".
    EXPECT_EQ(kvMapaTiles::Endereco(QStringLiteral("https://{s}.tile.exemplo.org/{z}/{x}/{y}.png"), {15, 12137, 18591}),
              "https://c.tile.exemplo.org/15/12137/18591.png");
    EXPECT_EQ(kvMapaTiles::Endereco(QStringLiteral("{s}/{z}/{x}/{y}"), {3, 2, 2}), "b/3/2/2");
    // Here x + y = 2 gives "c"; adding the zoom as well would make 3 and give "a", so this case
    // keeps the zoom out of the sum.
    EXPECT_EQ(kvMapaTiles::Endereco(QStringLiteral("https://{s}.t/{z}/{x}/{y}.png"), {1, 1, 1}), "https://c.t/1/1/1.png");
}

TEST(ConsultaCEP, HifenEResposta)
{
    // The pairs fit "first five characters, hyphen, rest": a short "0131" ends in the hyphen, an
    // empty text stays empty, and a postcode that already has its hyphen does not get a second
    // one.
    const std::pair<const char *, const char *> LaHifen[] = {
        {"01310100", "01310-100"}, {"", ""}, {"01310-100", "01310-100"}, {"0131", "0131-"}};
    for (const auto &[LsEntrada, LsSaida] : LaHifen)
        EXPECT_EQ(kvConsultaCEP::ComHifen(QLatin1String(LsEntrada)), QLatin1String(LsSaida)) << LsEntrada;

    // The default member names; the service's "erro" means not found.
    const QList<TkvEnderecoCEP> LaUm = kvConsultaCEP::LeResposta(
        R"({"cep": "01310-100", "logradouro": "Avenida Paulista", "complemento": "de 612 a 1510 - lado par",
            "bairro": "Bela Vista", "localidade": "São Paulo", "uf": "SP", "ibge": "3550308"})", QString());
    // Stops the test here if the list is empty, since the next lines index it.
    ASSERT_EQ(LaUm.size(), 1);
    EXPECT_EQ(LaUm[0].sLogradouro, "Avenida Paulista");
    EXPECT_EQ(LaUm[0].sCidade, "São Paulo");
    EXPECT_EQ(LaUm[0].sCodigoIBGE, "3550308");
    // "Not found" is a normal empty answer, unlike the page at the end of this test that is not
    // JSON and must throw.
    EXPECT_TRUE(kvConsultaCEP::LeResposta(R"({"erro": true})", QString()).isEmpty());
    // Other names and a list of addresses; the IBGE code as a number.
    const QList<TkvEnderecoCEP> LaLista = kvConsultaCEP::LeResposta(
        R"({"resultado": [{"tipo": "Rua", "nome": "Augusta", "cidade": "São Paulo", "estado": "SP", "cod": 3550308},
                          {"tipo": "Rua", "nome": "Frei Caneca", "cidade": "São Paulo", "estado": "SP"}]})",
        QStringLiteral("lista=resultado; tipo=tipo; logradouro=nome; uf=estado; ibge=cod; cidade=cidade"));
    // In the mapping the left side is our field and the right side the service's member; "lista"
    // names the member that holds the array. The second address has no "cod" and is still
    // accepted.
    ASSERT_EQ(LaLista.size(), 2);
    EXPECT_EQ(LaLista[0].sTipo, "Rua");
    EXPECT_EQ(LaLista[0].sUF, "SP");
    EXPECT_EQ(LaLista[0].sCodigoIBGE, "3550308");
    EXPECT_EQ(LaLista[1].sLogradouro, "Frei Caneca");
    EXPECT_THROW(kvConsultaCEP::LeResposta("<html>", QString()), std::exception);
}

TEST(ConsultaCEP, PeloServicoDaInstalacao)
{
    TServidorHTTPLocal LServidor;
    ASSERT_TRUE(LServidor.Ok());
    TInstalacaoTeste LInstalacao;
    TkvConsultaCEPHTTP LConsulta;
    // No model: nothing asked, nothing found.
    EXPECT_TRUE(LConsulta.BuscarPorCEP(QStringLiteral("01310-100")).isEmpty());
    // Without a configured address the lookup must return before any connection is made.
    EXPECT_TRUE(LServidor.Pedidos().isEmpty());
    // LConsulta already exists when the settings change, so the same object must pick them up on
    // its next call.
    LInstalacao.Define(QStringLiteral("CEP/Endereco"), LServidor.Endereco() + QStringLiteral("/cep/{chave}/{cep}"));
    // The slash in the key is deliberate: left as it is, it would split the path into one more
    // segment, so it has to travel as %2F.
    LInstalacao.Define(QStringLiteral("CEP/Chave"), QStringLiteral("k/1"));
    LServidor.Publica(QStringLiteral("cep/k%2F1/01310100"),
                      R"({"logradouro": "Avenida Paulista", "bairro": "Bela Vista", "localidade": "São Paulo", "uf": "SP"})");
    const QList<TkvEnderecoCEP> LaEnderecos = LConsulta.BuscarPorCEP(QStringLiteral("01310-100"));
    ASSERT_EQ(LaEnderecos.size(), 1);
    EXPECT_EQ(LaEnderecos[0].sBairro, "Bela Vista");
    ASSERT_EQ(LServidor.Pedidos().size(), 1);
    // Shows what was really sent: the key escaped and the postcode reduced to its eight digits,
    // though it was typed with a hyphen.
    EXPECT_EQ(LServidor.Pedidos()[0], "GET /cep/k%2F1/01310100 | GXR | application/json");
    // A refusal is an error (the editors stay silent about it).
    LServidor.Modo(QJsonObject{{"status", 500}});
    EXPECT_THROW(LConsulta.BuscarPorCEP(QStringLiteral("01310-100")), std::exception);
}

TEST(Geocodificador, Respostas)
{
    const TkvRespostaGeo LResposta = kvGeocodificador::LeResposta(
        R"([{"lat": "-23.5613", "lon": "-46.6565", "display_name": "Avenida Paulista, 1000"},
            {"lat": -22.9, "lon": -43.17, "display_name": "Rio"}, {"lat": "x", "lon": "1"}])");
    EXPECT_TRUE(LResposta.bSucesso);
    // The third entry has a latitude that is not a number and is dropped without spoiling the
    // other two. Coordinates are accepted both as JSON strings and as numbers.
    ASSERT_EQ(LResposta.aLocais.size(), 2);
    EXPECT_DOUBLE_EQ(LResposta.aLocais[0].dLatitude, -23.5613);
    EXPECT_EQ(LResposta.aLocais[0].sTexto, "Avenida Paulista, 1000");
    EXPECT_DOUBLE_EQ(LResposta.aLocais[1].dLongitude, -43.17);
    // An empty list is a successful search that found no place; only the error object counts as a
    // failure.
    EXPECT_TRUE(kvGeocodificador::LeResposta("[]").bSucesso);
    EXPECT_FALSE(kvGeocodificador::LeResposta(R"({"error": "x"})").bSucesso);
}

}  // namespace
