// The address dialog and the address edit form driven offscreen with a fake postcode service
// and a fake geocoder; the map widget against the local HTTP stand-in serving tiles.
#include "PessoaTeste.h"

#include "FORMBasePesquisa.h"
#include "InstalacaoTeste.h"
#include "KOVALookupComboBox.h"
#include "ServidoresLocais.h"
#include "gxr_edicaoEndereco.h"
#include "gxr_edicaoEnderecoNucleo.h"
#include "gxr_endereco.h"
#include "kvConsultaCEP.h"
#include "kvGeocodificador.h"
#include "kvEditControls.h"
#include "kvMapa.h"
#include "kvMapaTiles.h"
#include "kvOracleDataSet.h"

#include <QBuffer>
#include <QGroupBox>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// What the fake postcode service knows and was asked.
struct TCEPFalso : IkvConsultaCEP {
    // Static because the factory makes the objects out of the test's reach: the test fills and
    // reads these tables without holding an instance. They outlive a test, so the fixture's
    // constructor empties them.
    static inline QMap<QString, TkvEnderecoCEP> Enderecos;
    static inline QStringList Pedidos;
    QList<TkvEnderecoCEP> BuscarPorCEP(const QString &psCEP) override
    {
        // Noted before the search, so a postcode that the table lacks counts as asked too.
        Pedidos << psCEP;
        return Enderecos.contains(psCEP) ? QList<TkvEnderecoCEP>{Enderecos.value(psCEP)} : QList<TkvEnderecoCEP>{};
    }
};

// A geocoder that answers only when the test says so.
struct TGeoFalso : IkvGeocodificador {
    // The dialog owns the geocoder, so this is a QPointer, which turns null when the object is
    // destroyed. A dialog opened later puts its own geocoder here.
    static inline QPointer<TGeoFalso> Ultimo;
    QStringList Buscas;
    QList<int> Numeros;
    using IkvGeocodificador::IkvGeocodificador;
    // Hands out the search's number and leaves the answer pending, so a test can act in between,
    // for instance by starting another search.
    int Busca(const QString &psTexto) override
    {
        Buscas << psTexto;
        Numeros << ProximaBusca();
        return Numeros.last();
    }
    // Takes any number, not just the latest, which is how a late answer to a replaced search is
    // played.
    void Responde(int piBusca, const TkvRespostaGeo &pResposta) { emit Respondeu(piBusca, pResposta); }
    // Needs at least one search made before, since last() requires a list that is not empty.
    void RespondeUltima(const QList<TkvLocalGeo> &paLocais) { Responde(Numeros.last(), {true, {}, paLocais}); }
};

// A PNG tile: streets drawn on a plain ground.
QByteArray TilePng(const QColor &pFundo, bool pbRuas)
{
    QImage LTile(256, 256, QImage::Format_RGB32);
    LTile.fill(pFundo);
    if (pbRuas) {
        // The painter lives in this block so that it has finished with the image before the image
        // is saved below.
        QPainter LPintor(&LTile);
        LPintor.setPen(QPen(Qt::white, 9));
        LPintor.drawLine(0, 60, 256, 110);
        LPintor.drawLine(90, 0, 140, 256);
        LPintor.setPen(QPen(QColor(0xf5, 0xd7, 0x8e), 12));
        LPintor.drawLine(0, 200, 256, 180);
    }
    QByteArray LPng;
    QBuffer LBuffer(&LPng);
    LBuffer.open(QIODevice::WriteOnly);
    LTile.save(&LBuffer, "PNG");
    return LPng;
}

// One row without a table; the casts give the null columns a type. %1 is the postcode, %2 the
// city, %4 the state, and %3 takes further columns with their leading comma, or nothing for a row
// without coordinates.
const char *const CsLinha =
    "SELECT %1::varchar AS END_CEP, NULL::numeric AS CODLOGRADOUROTIPO, 'AVENIDA'::varchar AS END_TIPO, "
    "'PAULISTA'::varchar AS END_LOGRADOURO, '1000'::varchar AS END_NUMERO, 'CONJ 52'::varchar AS END_COMPLEMENTO, "
    "'BELA VISTA'::varchar AS END_BAIRRO, NULL::numeric AS V_CODESTADO, %4::varchar AS END_ESTADO, "
    "NULL::numeric AS V_CODESTADOCIDADE, %2::varchar AS END_CIDADE, NULL::varchar AS V_ENDERECO, "
    "NULL::varchar AS V_ENDERECO1, NULL::varchar AS V_ENDERECO2, NULL::varchar AS V_ENDERECOCOMPLETO%3";

// Puts the fake services in place before a dialog is built and takes them out at the end. A test
// opens a row with AbreLinha, builds the dialog on it with Dialogo, types through the two helpers
// and reads the outcome from the row with Campo, not from the controls.
class TEnderecoEdicao : public TPessoaTeste {
protected:
    TEnderecoEdicao()
    {
        TCEPFalso::Enderecos.clear();
        TCEPFalso::Pedidos.clear();
        kvConsultaCEP::DefineFabrica([] { return std::make_unique<TCEPFalso>(); });
        // The geocoder is made as a child of poDono, which deletes it; the test keeps no
        // ownership.
        kvGeocodificador::DefineFabrica([](QObject *poDono) {
            auto *LpGeo = new TGeoFalso(poDono);
            TGeoFalso::Ultimo = LpGeo;
            return LpGeo;
        });
    }
    ~TEnderecoEdicao() override
    {
        // The factories are global, so fakes left in place would reach the tests that run later in
        // the same process.
        kvConsultaCEP::DefineFabrica({});
        kvGeocodificador::DefineFabrica({});
    }
    // A caller's row: the address columns, coordinates as given (none: no such columns).
    void AbreLinha(const QString &psCidade = QStringLiteral("São Paulo"), const char *psCoordenadas = nullptr,
                   const QString &psCEP = QStringLiteral("01310-100"), const QString &psUF = QStringLiteral("SP"))
    {
        Linha.SetSession(&Sessao());
        Linha.SetCachedUpdates(true);
        // All four values go in with a single arg call, so a percent sign inside one of them is
        // not taken for a placeholder.
        Linha.SetSQL(QString::fromLatin1(CsLinha)
                         .arg(QLatin1Char('\'') + psCEP + QLatin1Char('\''), QLatin1Char('\'') + psCidade + QLatin1Char('\''),
                              psCoordenadas ? QString::fromLatin1(psCoordenadas) : QString(),
                              QLatin1Char('\'') + psUF + QLatin1Char('\'')));
        Linha.Open();
        // The dialog is given a row already in edit state; with cached updates what it writes
        // stays in the dataset.
        Linha.Edit();
    }
    // The dialog on the row, shown and active.
    std::unique_ptr<TFgxr_edicao_endereco> Dialogo()
    {
        auto LpDialogo = std::make_unique<TFgxr_edicao_endereco>(nullptr, &Linha, false);
        LpDialogo->show();
        // Focus moves inside an active window, and the fields act when they are left, so the
        // window is activated and the events processed before the dialog is handed over.
        QApplication::setActiveWindow(LpDialogo.get());
        QApplication::processEvents();
        return LpDialogo;
    }
    // Types a postcode and leaves the field, as a person would.
    static void DigitaCEP(TFgxr_edicao_endereco &D, const QString &psCEP)
    {
        D.edCEP->setFocus();
        D.edCEP->selectAll();
        QTest::keyClicks(D.edCEP, psCEP);
        // Moving the focus on is what sets off the postcode lookup; typing alone is not enough for
        // these tests.
        D.edLogradouro->setFocus();
        QApplication::processEvents();
    }
    // Types into a field and leaves it.
    static void Digita(TkvTextEdit *poEdit, const QString &psTexto)
    {
        poEdit->setFocus();
        poEdit->selectAll();
        // Typing an empty text sends no keys, so the selected content is removed with Delete.
        if (psTexto.isEmpty())
            QTest::keyClick(poEdit, Qt::Key_Delete);
        QTest::keyClicks(poEdit, psTexto);
        poEdit->clearFocus();
        QApplication::processEvents();
    }
    // Reads the row, so a check passes when the dialog has written the value and not merely shown
    // it.
    QString Campo(const char *psNome) { return Linha.FieldByName(QLatin1String(psNome)).AsString(); }

    TkvOracleDataSet Linha;
};

TEST_F(TEnderecoEdicao, CidadeTipoEEstadoPeloNome)
{
    struct TCaso {
        const char *sCidade, *sUF, *sCodigo, *sCodEstado;
    };
    const TCaso LaCasos[] = {
        {"São Paulo", "SP", "3550308", "35"},              // as the list writes it
        {"SAO PAULO", "SP", "3550308", "35"},              // without accents, in capitals
        {"Rio De Janeiro", "RJ", "3304557", "33"},         // "InitCap"
        {"Campinas", "RJ", "", "33"},                      // another state's
        {"Sao Paulo", "SP", "", "35"},                     // nothing like it
    };
    for (const TCaso &C : LaCasos) {
        AbreLinha(QString::fromUtf8(C.sCidade), nullptr, QStringLiteral("01310-100"), QLatin1String(C.sUF));
        auto D = Dialogo();
        // The city is looked for within its state: Campinas with RJ gives no city, while the state
        // is still 33. The list's own spelling and the form in capitals without accents both
        // match, but "Sao Paulo", which is neither, does not.
        EXPECT_EQ(D->edCidade->ValorString(), QLatin1String(C.sCodigo)) << C.sCidade;
        EXPECT_EQ(D->edUF->ValorString(), QLatin1String(C.sCodEstado));
        EXPECT_EQ(D->edLogradouroTipo->ValorString(), "2");    // AVENIDA
        D->reject();
        // The next case reopens the same dataset with another query, so it is closed here after
        // the dialog has been dismissed.
        Linha.Close();
    }
    // The IBGE codes of the lists.
    EXPECT_EQ(Banco(QStringLiteral("SELECT codibgecidade FROM gxr.vw_glb_estadocidade WHERE cidade = 'Campinas'")), "3509502");
    // The doubled quote is SQL's way of writing one apostrophe; the function takes off the
    // accents, turns to capitals and keeps the apostrophe.
    EXPECT_EQ(Banco(QStringLiteral("SELECT pkgkova.kvnormalizetext('São João d''Aliança')")), "SAO JOAO D'ALIANCA");
}

TEST_F(TEnderecoEdicao, CEPPreencheEBuscaAsCoordenadas)
{
    // The state is given as "sp" to show that the row receives "SP", and the fields differ from
    // the opened row's so that each change can be seen.
    TCEPFalso::Enderecos.insert(QStringLiteral("01305-000"),
                                {QStringLiteral("Rua"), QStringLiteral("Augusta"), QString(), QStringLiteral("Consolação"),
                                 QStringLiteral("São Paulo"), QStringLiteral("sp"), QStringLiteral("3550308")});
    TCEPFalso::Enderecos.insert(QStringLiteral("88000-000"),
                                {QStringLiteral("Servidão"), QStringLiteral("Das Flores"), QString(),
                                 QStringLiteral("Centro"), QStringLiteral("Florianópolis"), QStringLiteral("SC"), {}});
    // The row has the coordinate columns but no values, which makes the first drawing search at
    // once.
    AbreLinha(QStringLiteral("Campinas"), ", NULL::numeric AS LATITUDE, NULL::numeric AS LONGITUDE");
    auto D = Dialogo();
    const int LiBuscas = TGeoFalso::Ultimo->Buscas.size();    // the first drawing searched (no coordinates)
    EXPECT_EQ(LiBuscas, 1);
    // The same postcode asks nothing.
    D->edCEP->setFocus();
    D->edLogradouro->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(TCEPFalso::Pedidos.isEmpty());

    DigitaCEP(*D, QStringLiteral("01305000"));
    // Typed as bare digits and asked with the hyphen.
    EXPECT_EQ(TCEPFalso::Pedidos, QStringList{"01305-000"});
    EXPECT_EQ(Campo("CODLOGRADOUROTIPO"), "1");
    EXPECT_EQ(Campo("END_TIPO"), "RUA");
    EXPECT_EQ(Campo("END_LOGRADOURO"), "AUGUSTA");
    // The complement belonged to the old address and is cleared; the number stays, as the 1000 in
    // the search text shows.
    EXPECT_EQ(Campo("END_COMPLEMENTO"), "");
    EXPECT_EQ(Campo("END_BAIRRO"), "CONSOLAÇÃO");
    EXPECT_EQ(Campo("V_CODESTADO"), "35");
    EXPECT_EQ(Campo("END_ESTADO"), "SP");
    EXPECT_EQ(Campo("V_CODESTADOCIDADE"), "3550308");
    EXPECT_EQ(Campo("END_CIDADE"), "São Paulo");
    ASSERT_EQ(TGeoFalso::Ultimo->Buscas.size(), LiBuscas + 1);
    // The search text is street, number, city, state and postcode; the street type is left out.
    EXPECT_EQ(TGeoFalso::Ultimo->Buscas.last(), "AUGUSTA 1000 São Paulo SP 01305-000");

    // A street type the table lacks ends the fill silently: the address stays.
    DigitaCEP(*D, QStringLiteral("88000000"));
    // The service was asked and did answer; it is the type SERVIDÃO that stops the fill, so
    // nothing of Florianópolis may reach the row.
    EXPECT_EQ(TCEPFalso::Pedidos.size(), 2);
    EXPECT_EQ(Campo("END_LOGRADOURO"), "AUGUSTA");
    EXPECT_EQ(Campo("END_BAIRRO"), "CONSOLAÇÃO");
    EXPECT_EQ(Campo("END_ESTADO"), "SP");
    EXPECT_EQ(Campo("END_CIDADE"), "São Paulo");
    EXPECT_TRUE(Roteiro.Mensagens().isEmpty());
}

TEST_F(TEnderecoEdicao, CoordenadasGuardadasEBuscaNova)
{
    AbreLinha(QStringLiteral("São Paulo"), ", -23.5613::numeric AS LATITUDE, -46.6565::numeric AS LONGITUDE");
    auto D = Dialogo();
    // Stored coordinates: one pin there, no search.
    EXPECT_TRUE(TGeoFalso::Ultimo->Buscas.isEmpty());
    ASSERT_EQ(D->mapa->QuantosPinos(), 1);
    EXPECT_TRUE(D->mapa->isVisible());
    // In the map's points y is the latitude and x the longitude.
    EXPECT_NEAR(D->mapa->Centro().y(), -23.5613, 1e-6);
    {
        // As the user sees it, with tiles around the pin.
        TServidorHTTPLocal LServidor;
        ASSERT_TRUE(LServidor.Ok());
        // Two tiles to either side of the pin's own, 5 by 5, are published so that the map has
        // streets around the pin in the picture.
        const kvMapaTiles::TkvTile T = kvMapaTiles::TileDe(-23.5613, -46.6565, 15);
        for (int x = T.x - 2; x <= T.x + 2; ++x)
            for (int y = T.y - 2; y <= T.y + 2; ++y)
                LServidor.Publica(QStringLiteral("15/%1/%2.png").arg(x).arg(y), TilePng(QColor(0xf2, 0xef, 0xe9), true));
        // A fresh cache folder, so the tiles have to come from this server and not from an earlier
        // run.
        QTemporaryDir LCache;
        D->mapa->SetPastaCache(LCache.path());
        D->mapa->SetAtribuicao(QStringLiteral("© mapa de teste"));
        QSignalSpy LRecebido(D->mapa, &TkvMapa::TileRecebido);
        D->mapa->SetServidor(LServidor.Endereco() + QStringLiteral("/{z}/{x}/{y}.png"));
        // A single wait ends at one tile, so it is repeated until four have come, for about 4
        // seconds at most (40 times 100 ms).
        for (int i = 0; i < 40 && D->mapa->TilesRecebidos() < 4; ++i)
            LRecebido.wait(100);
        EXPECT_GE(D->mapa->TilesRecebidos(), 4);
        TPessoaTeste::Foto(*D, "endereco-dialogo");
    }

    // Another number searches again; of three places the first (best) gives the coordinates.
    Digita(D->edNumero, QStringLiteral("2000"));
    ASSERT_FALSE(TGeoFalso::Ultimo->Buscas.isEmpty());
    EXPECT_TRUE(TGeoFalso::Ultimo->Buscas.last().startsWith(QStringLiteral("PAULISTA 2000 ")));
    // The old pin goes as soon as the new search starts, before there is an answer.
    EXPECT_EQ(D->mapa->QuantosPinos(), 0);
    TGeoFalso::Ultimo->RespondeUltima({{-23.5580, -46.6600, QStringLiteral("Av. Paulista, 2000")},
                                       {-23.5700, -46.6400, QStringLiteral("Outra")},
                                       {-22.9000, -43.1700, QStringLiteral("Rio")}});
    EXPECT_EQ(D->mapa->QuantosPinos(), 3);
    EXPECT_EQ(D->Nucleo()->FSearchPins.size(), 3);
    EXPECT_DOUBLE_EQ(Linha.FieldByName(QStringLiteral("LATITUDE")).AsFloat(), -23.5580);
    EXPECT_DOUBLE_EQ(Linha.FieldByName(QStringLiteral("LONGITUDE")).AsFloat(), -46.6600);
    // The flag marks a search still due: a good answer clears it, and the failed one at the end of
    // this test leaves it set.
    EXPECT_FALSE(D->Nucleo()->FbForcaBusca);

    // Typing goes on while a slow answer is due; an answer to a replaced search is dropped.
    Digita(D->edNumero, QStringLiteral("2100"));
    // The number of the search for 2100 is kept, because typing 2200 replaces that search and its
    // answer is then sent late.
    const int LiAntiga = TGeoFalso::Ultimo->Numeros.last();
    Digita(D->edNumero, QStringLiteral("2200"));
    EXPECT_EQ(Campo("END_NUMERO"), "2200");
    TGeoFalso::Ultimo->Responde(LiAntiga, {true, {}, {{-23.0, -46.0, QStringLiteral("velha")}}});
    // The row still has the coordinates found for 2000: the late answer, -23.0, was not written.
    EXPECT_DOUBLE_EQ(Linha.FieldByName(QStringLiteral("LATITUDE")).AsFloat(), -23.5580);
    EXPECT_EQ(D->mapa->QuantosPinos(), 0);

    // A failed answer: the service's text in a message, nothing written, the search still due.
    TGeoFalso::Ultimo->Responde(TGeoFalso::Ultimo->Numeros.last(), {false, QStringLiteral("Chave recusada"), {}});
    ASSERT_EQ(Roteiro.Mensagens().size(), 1);
    EXPECT_NE(Roteiro.Ultima().sTexto.indexOf(QStringLiteral("Chave recusada")), -1);
    EXPECT_DOUBLE_EQ(Linha.FieldByName(QStringLiteral("LATITUDE")).AsFloat(), -23.5580);
    EXPECT_TRUE(D->Nucleo()->FbForcaBusca);
}

TEST_F(TEnderecoEdicao, DialogoSoDentroDoBrasilEMapaDeLinhaCurta)
{
    AbreLinha(QStringLiteral("São Paulo"), ", NULL::numeric AS LATITUDE, NULL::numeric AS LONGITUDE");
    auto D = Dialogo();
    // Latitude 10 is north of Brazil: the place gets no pin and its coordinates are not stored,
    // although the answer was a success.
    TGeoFalso::Ultimo->RespondeUltima({{10.0, -46.0, QStringLiteral("Fora")}});
    EXPECT_EQ(D->mapa->QuantosPinos(), 0);
    EXPECT_EQ(Campo("LATITUDE"), "");
    // The dialog's display columns come from the controls, untrimmed.
    EXPECT_EQ(Campo("V_ENDERECO"), "AVENIDA PAULISTA");
    EXPECT_EQ(Campo("V_ENDERECO1"), "AVENIDA PAULISTA, 1000 - CONJ 52 / BELA VISTA");
    EXPECT_EQ(Campo("V_ENDERECO2"), "São Paulo / SP - São Paulo / 01310-100");
    D->edLogradouroTipo->SetEditValue(QVariant());
    Digita(D->edLogradouro, QString());
    Digita(D->edComplemento, QString());
    Digita(D->edBairro, QStringLiteral("C"));
    Digita(D->edNumero, QStringLiteral("1"));
    EXPECT_EQ(Campo("V_ENDERECO1"), " , 1 / C");    // ten characters or fewer: no map
    // The text " , 1 / C" has 8 characters; with the number 1234567 it grows to 14, past the limit
    // of ten, and the map returns.
    EXPECT_FALSE(D->mapa->isVisible());
    Digita(D->edNumero, QStringLiteral("1234567"));
    EXPECT_TRUE(D->mapa->isVisible());
}

TEST_F(TEnderecoEdicao, CancelarSemGravarMantemOsValoresDigitados)
{
    AbreLinha();
    bool LbSalvou = true;
    NaJanela<TFgxr_edicao_endereco>(
        [&](TFgxr_edicao_endereco &D) {
            EXPECT_EQ(D.windowTitle(), "Alterando endereço...");
            Digita(D.edNumero, QStringLiteral("77"));
            D.btnCancelar->click();
        },
        [&] { LbSalvou = TFgxr_edicao_endereco::Execute(&Linha, false, true, false); });
    EXPECT_FALSE(LbSalvou);
    // Cancelling neither posts nor undoes the row: it stays in edit with the typed number, and
    // what becomes of it is left to the caller.
    EXPECT_EQ(Linha.State(), dsEdit);
    EXPECT_EQ(Campo("END_NUMERO"), "77");
}

TEST_F(TEnderecoEdicao, FormularioDeEdicao)
{
    // A stored postcode without its hyphen, coordinates stored: the form shows it with the
    // hyphen, places one pin and searches nothing.
    P.Psql(QStringLiteral("UPDATE gxr.glb_pessoaendereco SET latitude = -23.5613, longitude = -46.6565 "
                          "WHERE codpessoa = 1"));
    // Declared before the address register that is docked in it, so it is destroyed after the
    // register.
    QWidget LHost;
    LHost.resize(700, 300);
    LHost.show();
    std::unique_ptr<TdmGXR_Endereco> LpEnderecos(TdmGXR_Endereco::CriaEndereco(&LHost, 1, false));
    TkvOracleDataSet &LLista = *LpEnderecos->QPesquisa;
    LLista.Edit();
    // Puts the postcode without its hyphen into the list's row, from which the edit form opened
    // below takes it.
    LLista.FieldByName(QStringLiteral("END_CEP")).SetValue(QStringLiteral("01310100"));
    LLista.Post();
    NaJanela<TFGXR_EnderecoCadastro>(
        [&](TFGXR_EnderecoCadastro &F) {
            EXPECT_EQ(F.edCEP->text(), "01310-100");
            EXPECT_EQ(F.edCidade->ValorString(), "3550308");
            EXPECT_EQ(F.mapa->QuantosPinos(), 1);
            // Stored coordinates make a search needless; rewriting the postcode for display must
            // not count as a change of address either.
            EXPECT_TRUE(TGeoFalso::Ultimo->Buscas.isEmpty());
            TPessoaTeste::Foto(F, "endereco-edicao");
            F.ActionCancelar->trigger();
        },
        [&] { LpEnderecos->FormLista()->ActionAlterar->trigger(); });
    // A new, blank address searches nothing.
    NaJanela<TFGXR_EnderecoCadastro>(
        [&](TFGXR_EnderecoCadastro &F) {
            EXPECT_EQ(F.mapa->QuantosPinos(), 0);
            EXPECT_TRUE(TGeoFalso::Ultimo->Buscas.isEmpty());
            F.ActionCancelar->trigger();
        },
        [&] { LpEnderecos->FormLista()->ActionNovo->trigger(); });
}

// Pins with hints and one selection; zoom buttons, wheel and drag move the view.
TEST(MapaTiles, PinosZoomEArrasto)
{
    TkvMapa LMapa;
    LMapa.resize(300, 240);
    LMapa.show();
    EXPECT_EQ(LMapa.Zoom(), 15);
    LMapa.Centraliza(-23.5613, -46.6565);
    // The returned number identifies the pin in the later calls; 0 means no pin, as the selection
    // shows after the removal below.
    const int LiA = LMapa.AdicionaPino(-23.5613, -46.6565, QStringLiteral("Av. Paulista, 1000"));
    const int LiB = LMapa.AdicionaPino(-23.5580, -46.6600, QStringLiteral("Outro"));
    EXPECT_EQ(LMapa.DicaDoPino(LiA), "Av. Paulista, 1000");
    // A click on the pin's head (above its point, the centre) selects it; another click the other.
    QTest::mouseClick(&LMapa, Qt::LeftButton, {}, QPoint(150, 120 - 18));
    EXPECT_EQ(LMapa.PinoSelecionado(), LiA);
    // The map is centred on the first pin, so the pixel difference is the second pin's offset from
    // the widget's centre: about 82 pixels left and 84 up, still inside 300 by 240. The further 18
    // pixels up reach the head.
    const QPointF LB = kvMapaTiles::PixelDe(-23.5580, -46.6600, 15) - kvMapaTiles::PixelDe(-23.5613, -46.6565, 15);
    QTest::mouseClick(&LMapa, Qt::LeftButton, {}, QPoint(150 + int(LB.x()), 120 + int(LB.y()) - 18));
    EXPECT_EQ(LMapa.PinoSelecionado(), LiB);
    LMapa.RemovePino(LiB);
    // Removing the selected pin clears the selection; it does not pass to the pin that remains.
    EXPECT_EQ(LMapa.PinoSelecionado(), 0);
    EXPECT_EQ(LMapa.QuantosPinos(), 1);

    LMapa.findChild<QToolButton *>(QStringLiteral("btMapaMais"))->click();
    EXPECT_EQ(LMapa.Zoom(), 16);
    // An angle of -120 is one notch of an ordinary wheel towards the user: one zoom level out,
    // from 16 back to 15.
    QWheelEvent LRoda(QPointF(150, 120), LMapa.mapToGlobal(QPointF(150, 120)), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&LMapa, &LRoda);
    EXPECT_EQ(LMapa.Zoom(), 15);
    EXPECT_NEAR(LMapa.Centro().y(), -23.5613, 1e-6);    // zooming keeps the centre
    // Dragging 100 pixels to the right shows what lay to the west.
    QTest::mousePress(&LMapa, Qt::LeftButton, {}, QPoint(50, 200));
    // Built by hand so that the move carries the left button as held down, which is what makes it
    // a drag.
    QMouseEvent LMove(QEvent::MouseMove, QPointF(150, 200), LMapa.mapToGlobal(QPointF(150, 200)), Qt::NoButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(&LMapa, &LMove);
    QTest::mouseRelease(&LMapa, Qt::LeftButton, {}, QPoint(150, 200));
    // The pointer goes from x 50 to x 150, so the new centre lies 100 pixels west of the old one,
    // about 0.0043 degrees at zoom 15.
    const QPointF LEsperado = kvMapaTiles::PontoDe(kvMapaTiles::PixelDe(-23.5613, -46.6565, 15) - QPointF(100, 0), 15);
    EXPECT_NEAR(LMapa.Centro().x(), LEsperado.x(), 1e-6);
    EXPECT_LT(LMapa.Centro().x(), -46.6565);
}

// The installation's geocoder on a worker thread, answering by signal.
TEST(Geocodificador, PeloServicoDaInstalacao)
{
    TServidorHTTPLocal LServidor;
    ASSERT_TRUE(LServidor.Ok());
    TInstalacaoTeste LInstalacao;
    TkvGeocodificadorHTTP LGeo;
    QSignalSpy LRespostas(&LGeo, &IkvGeocodificador::Respondeu);
    // The spy's wait counts a signal emitted while it waits. The search is started as this
    // function's argument, before the wait, so an answer emitted inside Busca itself would be
    // missed and time out: even the failure for a missing setting must come later, through the
    // event loop.
    auto LResposta = [&](int piBusca) {
        EXPECT_TRUE(LRespostas.wait(5000));
        EXPECT_EQ(LRespostas.last().at(0).toInt(), piBusca);
        return LRespostas.last().at(1).value<TkvRespostaGeo>();
    };
    // No model: a failure that says so, nothing asked.
    TkvRespostaGeo R = LResposta(LGeo.Busca(QStringLiteral("paulista")));
    EXPECT_FALSE(R.bSucesso);
    EXPECT_NE(R.sErro.indexOf(QStringLiteral("Geocodificacao/Endereco")), -1);
    // {chave} and {consulta} are filled with the key setting and the searched text, which gives
    // the path /geo/abc/paulista published below.
    LInstalacao.Define(QStringLiteral("Geocodificacao/Endereco"), LServidor.Endereco() + QStringLiteral("/geo/{chave}/{consulta}"));
    LInstalacao.Define(QStringLiteral("Geocodificacao/Chave"), QStringLiteral("abc"));
    // The latitude and longitude come as JSON strings, not numbers, and must be accepted so.
    LServidor.Publica(QStringLiteral("geo/abc/paulista"), R"([{"lat": "-23.5613", "lon": "-46.6565", "display_name": "Av. Paulista"}])");
    R = LResposta(LGeo.Busca(QStringLiteral("paulista")));
    ASSERT_TRUE(R.bSucesso);
    ASSERT_EQ(R.aLocais.size(), 1);
    EXPECT_EQ(R.aLocais[0].sTexto, "Av. Paulista");
    EXPECT_EQ(LServidor.Pedidos().last(), "GET /geo/abc/paulista | GXR | application/json");
    LServidor.Modo(QJsonObject{{"status", 500}});
    R = LResposta(LGeo.Busca(QStringLiteral("paulista")));
    EXPECT_FALSE(R.bSucesso);
    EXPECT_NE(R.sErro.indexOf(QStringLiteral("HTTP 500")), -1);
}

// Tiles from the local HTTP stand-in: exactly the tile under a widget of one tile's size.
TEST(MapaTiles, WidgetPedeEDesenhaOsTiles)
{
    TServidorHTTPLocal LServidor;
    ASSERT_TRUE(LServidor.Ok());
    // One plain colour, without streets, so that a single pixel of the drawn widget can be
    // compared.
    const QByteArray LPng = TilePng(QColor(0x40, 0x90, 0x30), false);
    const kvMapaTiles::TkvTile T = kvMapaTiles::TileDe(-23.5613, -46.6565, 15);
    LServidor.Publica(QStringLiteral("15/%1/%2.png").arg(T.x).arg(T.y), LPng);
    QTemporaryDir LCache;
    TkvMapa LMapa;
    LMapa.SetPastaCache(LCache.path());
    LMapa.resize(256, 256);
    // The centre of the tile: exactly that one is visible.
    const QPointF LCentro = kvMapaTiles::PontoDe(QPointF(T.x * 256 + 128, T.y * 256 + 128), 15);
    // Latitude first, then longitude, the reverse of the point's x and y.
    LMapa.Centraliza(LCentro.y(), LCentro.x());
    LMapa.show();
    EXPECT_TRUE(LServidor.Pedidos().isEmpty());    // no server set: nothing asked
    // The spy is set up before the server address, because setting the address is what starts the
    // requests.
    QSignalSpy LRecebido(&LMapa, &TkvMapa::TileRecebido);
    LMapa.SetServidor(LServidor.Endereco() + QStringLiteral("/{z}/{x}/{y}.png"));
    ASSERT_TRUE(LRecebido.wait(5000));
    const QStringList LslPedidos = LServidor.Pedidos();
    ASSERT_EQ(LslPedidos.size(), 1);
    EXPECT_TRUE(LslPedidos[0].startsWith(QStringLiteral("GET /15/%1/%2.png | GXR/").arg(T.x).arg(T.y))) << LslPedidos[0].toStdString();
    // The colour proves that the tile was drawn and not just received.
    EXPECT_EQ(LMapa.grab().toImage().pixelColor(200, 200), QColor(0x40, 0x90, 0x30));

    // The server stopped: the plain background, no error.
    QString LsParado;
    {
        // The server lives for this block alone; what remains is a well-formed address where it no
        // longer answers.
        TServidorHTTPLocal LOutro;
        LsParado = LOutro.Endereco();
    }
    TkvMapa LSemServidor;
    // A cache folder of its own: the view is the same as above, and the tile fetched there would
    // otherwise be found on disk.
    LSemServidor.SetPastaCache(LCache.path() + QStringLiteral("/2"));
    LSemServidor.resize(256, 256);
    LSemServidor.Centraliza(LCentro.y(), LCentro.x());
    LSemServidor.SetServidor(LsParado + QStringLiteral("/{z}/{x}/{y}.png"));
    // Gives the request time to fail, as there is no tile signal to wait for.
    QTest::qWait(300);
    EXPECT_EQ(LSemServidor.TilesRecebidos(), 0);
    EXPECT_EQ(LSemServidor.grab().toImage().pixelColor(200, 200), QColor(0xe8, 0xe4, 0xdc));
}

}  // namespace
