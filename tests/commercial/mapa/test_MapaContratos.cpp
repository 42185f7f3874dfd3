// The contract map driven offscreen as joão (company 1) on the program's showcase contracts
// (db/ctcl/mapademo.sql, loaded by each test: the suite's database leaves them out): five of
// company 1 are listed (three with stored coordinates, "PORTARIA CONDOMÍNIO SAVASSI" and
// "RECEPÇÃO HOSPITAL BARRA" without), the two of company 2 are not.
#include "PrincipalTeste.h"

#include "InstalacaoTeste.h"
#include "KOVADBGrid.h"
#include "Pkgprop.h"
#include "ServidoresLocais.h"
#include "consContratoMapa.h"
#include "gxr_edicaoEnderecoNucleo.h"
#include "kvGeocodificador.h"
#include "kvMapa.h"
#include "kvMapaContratos.h"
#include "kvMapaTiles.h"
#include "kvMemDataOracle.h"
#include "kvModeloGrade.h"
#include "kvRoteiroMensagens.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

namespace {

// A geocoder answering at once from what the test prepared (by a word of the address);
// addresses it does not know get an empty answer.
struct TGeoContador : IkvGeocodificador {
    static inline QStringList Buscas;
    static inline QList<std::pair<QString, TkvRespostaGeo>> Respostas;
    using IkvGeocodificador::IkvGeocodificador;
    int Busca(const QString &psTexto) override
    {
        Buscas << psTexto;
        const int LiBusca = ProximaBusca();
        TkvRespostaGeo LResposta{true, {}, {}};
        for (const auto &[LsPalavra, LPronta] : std::as_const(Respostas))
            if (psTexto.contains(LsPalavra))
                LResposta = LPronta;
        QTimer::singleShot(0, this, [this, LiBusca, LResposta] { emit Respondeu(LiBusca, LResposta); });
        return LiBusca;
    }
};

QByteArray Tile(const QColor &pCor)
{
    QImage LTile(256, 256, QImage::Format_RGB32);
    LTile.fill(pCor);
    QPainter LPintor(&LTile);
    LPintor.setPen(QPen(QColor(0xc8, 0xd8, 0xc0), 1));
    for (int i = 0; i < 256; i += 32) {
        LPintor.drawLine(i, 0, i, 255);
        LPintor.drawLine(0, i, 255, i);
    }
    LPintor.end();
    QByteArray LPng;
    QBuffer LBuffer(&LPng);
    LBuffer.open(QIODevice::WriteOnly);
    LTile.save(&LBuffer, "PNG");
    return LPng;
}

class TMapaContratos : public ::testing::Test {
protected:
    void SetUp() override
    {
        TGeoContador::Buscas.clear();
        TGeoContador::Respostas.clear();
        kvGeocodificador::DefineFabrica([](QObject *poDono) { return new TGeoContador(poDono); });
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"));
        dmPrincipal = FpP->dm.get();
        // The showcase's contracts alone (the demo's work-posts sheet on contract 1 left out).
        FpP->Psql(QStringLiteral("DELETE FROM gxr.ctcl_planilha WHERE codcontrato = 1"));
        QFile LVitrine(QStringLiteral(GXR_SOURCE_DIR "/db/ctcl/mapademo.sql"));
        ASSERT_TRUE(LVitrine.open(QIODevice::ReadOnly));
        FpP->Psql(QString::fromUtf8(LVitrine.readAll()));
    }
    void TearDown() override
    {
        delete TFGXR_consContratoMapa::Instancia();
        dmPrincipal = nullptr;
        FpP.reset();
        kvGeocodificador::DefineFabrica({});
    }
    // The window of the run, shown and loaded.
    TFGXR_consContratoMapa &Abre()
    {
        TFGXR_consContratoMapa *F = TFGXR_consContratoMapa::Abre();
        F->resize(1200, 800);
        F->show();
        EXPECT_TRUE(QTest::qWaitFor([F] { return F->Carregado(); }, 10000));
        return *F;
    }
    QString Banco(const QString &psSQL) { return FpP->Psql(psSQL).trimmed(); }
    QString Coordenadas(const char *psContrato)
    {
        return Banco(QStringLiteral("SELECT coalesce(pp.latitude || ' ' || pp.longitude, '-') FROM gxr.ctcl_planilha p "
                                    "JOIN gxr.prop_planilha pp ON pp.codplanilha = p.codplanilha WHERE p.nomeplanilha = '%1'")
                         .arg(QString::fromUtf8(psContrato)));
    }
    // The row of a contract, -1 when not listed.
    static int Linha(TFGXR_consContratoMapa &F, const char *psContrato)
    {
        for (int i = 0; i < F.memContratos->RecordCount(); ++i)
            if (F.memContratos->TextoCelula(i, F.memContratos->FieldByName(QStringLiteral("NOMECONTRATO")).Index())
                == QString::fromUtf8(psContrato))
                return i;
        return -1;
    }
    static int IdPino(TFGXR_consContratoMapa &F, int piLinha)
    {
        return F.memContratos->ValorCelula(piLinha, F.memContratos->FieldByName(QStringLiteral("IDPIN")).Index()).toInt();
    }
    std::unique_ptr<TPrincipalTeste> FpP;
};

TEST(MapaContratosRegras, TamanhosLimitesEDicas)
{
    // Perc = 1 + (value - smallest) / (largest - smallest) × 5, 0 for a zero divisor.
    auto Perc = [](double v, double min, double max) { return 1 + (max == min ? 0 : (v - min) / (max - min)) * 5; };
    const struct {
        double dValor, dMin, dMax;
        int iTamanho;
    } LaTamanhos[] = {{100, 100, 300, 10}, {200, 100, 300, 35}, {300, 100, 300, 60}, {500, 500, 500, 10}};
    for (const auto &C : LaTamanhos)
        EXPECT_EQ(kvMapaContratos::Tamanho(Perc(C.dValor, C.dMin, C.dMax)), C.iTamanho) << C.dValor;
    EXPECT_EQ(kvMapaContratos::Tamanho(QVariant()), 10);
    EXPECT_EQ(kvMapaContratos::Tamanho(99.0), 60);

    const struct {
        double dLat, dLon;
        bool bDentro;
    } LaLimites[] = {{-33.76, -50, true}, {5.2833, -50, false}, {5.28, -50, true}, {-20, -34.79, false},
                     {-20, -34.8, true}, {-20, -74, true}, {-20, -74.01, false}, {-33.77, -50, false}};
    for (const auto &C : LaLimites)
        EXPECT_EQ(kvDentroDoBrasil(C.dLat, C.dLon), C.bDentro) << C.dLat << " " << C.dLon;

    const QString LsCorpo = kvMapaContratos::CorpoDica(1234.56, 12.4, -98.7);
    EXPECT_EQ(LsCorpo, "<b>Faturamento:</b> 1.234,56<br><b>Quadro:</b> 12<br><b>Resultado:</b> -98,70");
    EXPECT_EQ(kvMapaContratos::Valor(1234567.5), "1.234.567,50");
    EXPECT_EQ(kvMapaContratos::CorpoDica(QVariant(), 3, 0), "<b>Faturamento:</b> <br><b>Quadro:</b> 3<br><b>Resultado:</b> 0,00");
    const QString LsDica = kvMapaContratos::Dica(QStringLiteral("A & B"), LsCorpo, QStringLiteral("RUA <X> 1"));
    EXPECT_TRUE(LsDica.contains("A &amp; B") && LsDica.contains("RUA &lt;X&gt; 1") && LsDica.contains(LsCorpo));
}

// First opening: the two contracts without coordinates searched once each; a good answer pins
// every place inside Brazil and stores the best one; a failing service gives one message at
// the end. Second opening: the stored one is not searched again; an empty answer leaves no
// pin and stores nothing.
TEST_F(TMapaContratos, GeocodificaUmaVezEGuarda)
{
    TGeoContador::Respostas = {
        {QStringLiteral("Belo Horizonte"),
         {true, {}, {{-19.9350, -43.9370, QStringLiteral("Savassi, Belo Horizonte")},
                     {-19.9200, -43.9400, QStringLiteral("Funcionários, Belo Horizonte")},
                     {38.7, -9.1, QStringLiteral("Lisboa")}}}},
        {QStringLiteral("Salvador"), {false, QStringLiteral("Chave de acesso recusada (HTTP 401)."), {}}}};
    TkvRoteiroMensagens LRoteiro;
    {
        TFGXR_consContratoMapa &F = Abre();
        EXPECT_EQ(F.windowTitle(), "Mapa de contratos ativos");
        EXPECT_EQ(F.memContratos->RecordCount(), 5);
        EXPECT_EQ(Linha(F, "SEGURANÇA PORTO MOINHOS"), -1);    // company 2
        EXPECT_EQ(TGeoContador::Buscas,
                  QStringList({"RUA PERNAMBUCO 1000 Belo Horizonte MG 30130-151",
                               "AVENIDA SETE DE SETEMBRO 2000 Salvador BA 40080-002"}));
        // 3 stored + 2 of Belo Horizonte (Lisbon is outside)
        EXPECT_EQ(F.SearchPins().size(), 5);
        EXPECT_EQ(Coordenadas("PORTARIA CONDOMÍNIO SAVASSI"), "-19.935 -43.937");
        EXPECT_EQ(Coordenadas("RECEPÇÃO HOSPITAL BARRA"), "-");
        EXPECT_EQ(IdPino(F, Linha(F, "RECEPÇÃO HOSPITAL BARRA")), -1);
        ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
        EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(
            "O endereço de um contrato não pôde ser localizado:\n- RECEPÇÃO HOSPITAL BARRA: Chave de acesso recusada (HTTP 401)."))
            << LRoteiro.Ultima().sTexto.toStdString();
        // Sizes by value: the largest of company 1 (47,300) 60, the smallest (8,500) 10.
        const QList<int> &P = F.SearchPins();
        EXPECT_EQ(F.mapa->TamanhoDoPino(P[IdPino(F, Linha(F, "VIGILÂNCIA SHOPPING PAULISTA"))]), 60);
        EXPECT_EQ(F.mapa->TamanhoDoPino(P[IdPino(F, Linha(F, "PORTARIA CONDOMÍNIO SAVASSI"))]), 10);
        EXPECT_EQ(F.mapa->TamanhoDoPino(P[IdPino(F, Linha(F, "LIMPEZA TORRE BOTAFOGO"))]), 27);
        // Centred on the first pin (São Paulo).
        EXPECT_NEAR(F.mapa->Centro().y(), -23.5614, 0.01);
        EXPECT_NEAR(F.mapa->Centro().x(), -46.6560, 0.01);
        // The hint of a pin.
        const QString LsDica = F.mapa->DicaDoPino(P[IdPino(F, Linha(F, "FACILITIES CAMPUS BATEL"))]);
        EXPECT_TRUE(LsDica.contains("FACILITIES CAMPUS BATEL") && LsDica.contains("35.000,00") && LsDica.contains("-420,50")
                    && LsDica.contains("<b>Quadro:</b> 15") && LsDica.contains("AVENIDA DO BATEL 1868 Curitiba PR"))
            << LsDica.toStdString();

        // "Visível": a click on the cell hides that row's pin only; another shows it again.
        const int LiLinha = Linha(F, "LIMPEZA TORRE BOTAFOGO");
        const int LiPino = P[IdPino(F, LiLinha)];
        const QModelIndex LCelula = F.gridContratos->Modelo()->IndiceDaLinha(LiLinha, F.gridContratos->Coluna("SELECIONADO"));
        F.gridContratos->scrollTo(LCelula);
        QTest::mouseClick(F.gridContratos->viewport(), Qt::LeftButton, {}, F.gridContratos->visualRect(LCelula).center());
        EXPECT_FALSE(F.mapa->PinoVisivel(LiPino));
        EXPECT_EQ(F.memContratos->ValorCelula(LiLinha, F.memContratos->FieldByName("SELECIONADO").Index()).toInt(), 0);
        for (int LiOutro : P)
            if (LiOutro != LiPino)
                EXPECT_TRUE(F.mapa->PinoVisivel(LiOutro));
        QTest::mouseClick(F.gridContratos->viewport(), Qt::LeftButton, {}, F.gridContratos->visualRect(LCelula).center());
        EXPECT_TRUE(F.mapa->PinoVisivel(LiPino));
        // A row without pin: nothing to toggle, nothing else changes.
        F.DefineVisivel(Linha(F, "RECEPÇÃO HOSPITAL BARRA"), false);
        for (int LiOutro : P)
            EXPECT_TRUE(F.mapa->PinoVisivel(LiOutro));
        // Closing frees the window.
        F.close();
    }
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TFGXR_consContratoMapa::Instancia(), nullptr);

    TGeoContador::Buscas.clear();
    TGeoContador::Respostas.clear();    // now every search answers with no place
    TFGXR_consContratoMapa &F = Abre();
    EXPECT_EQ(TGeoContador::Buscas, QStringList({"AVENIDA SETE DE SETEMBRO 2000 Salvador BA 40080-002"}));
    EXPECT_EQ(F.SearchPins().size(), 4);
    EXPECT_EQ(Coordenadas("RECEPÇÃO HOSPITAL BARRA"), "-");
    EXPECT_EQ(LRoteiro.Mensagens().size(), 1);
}

// A user without contracts (maria: no company): an empty list, no search, the map where it
// opens; the window is one per run.
TEST_F(TMapaContratos, SemContratosOMapaFicaNoCentroInicial)
{
    dmPrincipal = nullptr;
    FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("maria"));
    dmPrincipal = FpP->dm.get();
    TkvRoteiroMensagens LRoteiro;
    TFGXR_consContratoMapa &F = Abre();
    EXPECT_EQ(TFGXR_consContratoMapa::Abre(), &F);
    EXPECT_EQ(F.memContratos->RecordCount(), 0);
    EXPECT_TRUE(F.SearchPins().isEmpty());
    EXPECT_TRUE(TGeoContador::Buscas.isEmpty());
    EXPECT_NEAR(F.mapa->Centro().y(), -17, 1e-6);
    EXPECT_NEAR(F.mapa->Centro().x(), -57, 1e-6);
    EXPECT_EQ(F.mapa->Zoom(), 4);
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty());
}

// The installation's geocoder against the local HTTP stand-in: places, an empty array and an
// HTTP error (no file: 404), end to end through the window.
TEST_F(TMapaContratos, GeocodificadorDaInstalacao)
{
    kvGeocodificador::DefineFabrica({});
    TServidorHTTPLocal LServidor;
    ASSERT_TRUE(LServidor.Ok());
    TInstalacaoTeste LInstalacao;
    LInstalacao.Define(QStringLiteral("Geocodificacao/Endereco"), LServidor.Endereco() + QStringLiteral("/geo/{consulta}"));
    auto Caminho = [](const char *psEndereco) {
        return QStringLiteral("geo/") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(psEndereco)));
    };
    LServidor.Publica(Caminho("RUA PERNAMBUCO 1000 Belo Horizonte MG 30130-151"),
                      R"([{"lat": "-19.935", "lon": "-43.937", "display_name": "Rua Pernambuco, 1000, Savassi"}])");
    LServidor.Publica(Caminho("AVENIDA SETE DE SETEMBRO 2000 Salvador BA 40080-002"), "[]");
    Banco("UPDATE gxr.prop_planilha SET latitude = NULL, longitude = NULL WHERE codplanilha = "
          "(SELECT codplanilha FROM gxr.ctcl_planilha WHERE nomeplanilha = 'FACILITIES CAMPUS BATEL')");
    TkvRoteiroMensagens LRoteiro;
    TFGXR_consContratoMapa &F = Abre();
    EXPECT_EQ(LServidor.Pedidos().size(), 3);
    EXPECT_EQ(Coordenadas("PORTARIA CONDOMÍNIO SAVASSI"), "-19.935 -43.937");
    EXPECT_EQ(Coordenadas("RECEPÇÃO HOSPITAL BARRA"), "-");
    EXPECT_EQ(Coordenadas("FACILITIES CAMPUS BATEL"), "-");
    EXPECT_EQ(F.SearchPins().size(), 3);
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("- FACILITIES CAMPUS BATEL: ") && LRoteiro.Ultima().sTexto.contains("404"))
        << LRoteiro.Ultima().sTexto.toStdString();
}

// The writer of coordinates as joão: his company's sheet with coordinates that exist; another
// company's sheet and impossible coordinates refused, nothing changed.
TEST_F(TMapaContratos, GravacaoDeCoordenadasNoServidor)
{
    const QString LsA = Banco("SELECT codplanilha FROM gxr.ctcl_planilha WHERE nomeplanilha = 'PORTARIA CONDOMÍNIO SAVASSI'");
    const QString LsB = Banco("SELECT codplanilha FROM gxr.ctcl_planilha WHERE nomeplanilha = 'VIGILÂNCIA PORTO DIGITAL'");
    TPkgprop P(FpP->dm->SessaoORCL);
    auto Erro = [&](const QString &psPlanilha, double pdLat, double pdLon) {
        try {
            P.Planilhageolocalizacao(psPlanilha, pdLat, pdLon);
            FpP->dm->SessaoORCL->Commit();
        } catch (const std::exception &E) {
            FpP->dm->SessaoORCL->Rollback();
            return QString::fromUtf8(E.what());
        }
        return QString();
    };
    EXPECT_TRUE(Erro(LsB, -8.06, -34.87).contains("empresas liberadas ao usuário (empresa 2)"));
    EXPECT_TRUE(Erro(LsA, 91, -43).contains("Coordenadas inválidas"));
    EXPECT_TRUE(Erro(LsA, -19, -180.5).contains("Coordenadas inválidas"));
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.prop_planilha WHERE latitude IS NOT NULL AND codplanilha IN (" + LsA + "," + LsB + ")"),
              "0");
    EXPECT_EQ(Erro(LsA, -19.9, -43.9), "");
    EXPECT_EQ(Coordenadas("PORTARIA CONDOMÍNIO SAVASSI"), "-19.9 -43.9");
}

// As a manager sees it: tiles from the local stand-in, circles of three sizes, a hint open.
TEST_F(TMapaContratos, Captura)
{
    TServidorHTTPLocal LServidor;
    ASSERT_TRUE(LServidor.Ok());
    TInstalacaoTeste LInstalacao;
    LInstalacao.Define(QStringLiteral("Mapa/Servidor"), LServidor.Endereco() + QStringLiteral("/{z}/{x}/{y}.png"));
    const QByteArray LTerra = Tile(QColor(0xea, 0xf0, 0xe1));
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y)
            LServidor.Publica(QStringLiteral("5/%1/%2.png").arg(x).arg(y), LTerra);
    TGeoContador::Respostas = {{QStringLiteral("Belo Horizonte"), {true, {}, {{-19.935, -43.937, QStringLiteral("Savassi")}}}},
                               {QStringLiteral("Salvador"), {true, {}, {{-12.99, -38.52, QStringLiteral("Barra")}}}}};
    TkvRoteiroMensagens LRoteiro;
    TFGXR_consContratoMapa &F = Abre();
    F.mapa->SetZoom(5);
    F.mapa->Centraliza(-20, -46);
    // Until the tiles stop coming.
    QSignalSpy LTiles(F.mapa, &TkvMapa::TileRecebido);
    while (LTiles.wait(500))
        ;
    EXPECT_GE(F.mapa->TilesRecebidos(), 12);
    // The hint of the biggest contract, where the mouse would rest on it.
    const int LiPino = F.SearchPins().at(IdPino(F, Linha(F, "VIGILÂNCIA SHOPPING PAULISTA")));
    const QPoint LPonto = F.mapa->PontoDoPino(LiPino);
    QHelpEvent LAjuda(QEvent::ToolTip, LPonto, F.mapa->mapToGlobal(LPonto));
    QApplication::sendEvent(F.mapa, &LAjuda);
    QWidget *LpDica = nullptr;
    QTest::qWaitFor([&] {
        for (QWidget *W : QApplication::topLevelWidgets())
            if (W->inherits("QTipLabel") && W->isVisible())
                LpDica = W;
        return LpDica != nullptr;
    }, 2000);
    ASSERT_NE(LpDica, nullptr);
    QImage LImagem = F.grab().toImage();
    {
        QPainter LPintor(&LImagem);
        LPintor.drawPixmap(F.mapFromGlobal(F.mapa->mapToGlobal(LPonto)) + QPoint(14, 14), LpDica->grab());
    }
    QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
    LImagem.save(QStringLiteral(CAPTURAS_DIR "/mapa_contratos.png"));
    EXPECT_EQ(LRoteiro.Mensagens().size(), 0);
    // The circle's border in its colour at its edge.
    const int LiRaio = F.mapa->TamanhoDoPino(LiPino) / 2;
    const QImage LMapa = F.mapa->grab().toImage();
    const QColor LBorda = LMapa.pixelColor(LPonto + QPoint(LiRaio, 0));
    EXPECT_TRUE(LBorda == QColor(186, 77, 81) || LBorda == QColor(229, 168, 77)) << LBorda.name().toStdString();
}

}  // namespace
