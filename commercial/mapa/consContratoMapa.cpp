/*
 * Fills a map and a grid from one in-memory dataset and keeps the two in step. The first show
 * queues a load that walks the rows in order: stored coordinates become a pin at once, while other
 * addresses go to the geocoder, whose asynchronous answer is awaited in a local event loop before
 * the cursor moves on. Pins are filed under the 0-based dataset row, which a later click in the
 * grid uses to show or hide them. Adding a pin writes to the current record, so the cursor must
 * stand on the row being handled.
 */
#include "consContratoMapa.h"

#include "KOVAAguarde.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgprop.h"
#include "dmPrincipal.h"
#include "gxr_edicaoEnderecoNucleo.h"
#include "kvAplicacao.h"
#include "kvColunaMarcada.h"
#include "kvGeocodificador.h"
#include "kvHttpJson.h"
#include "kvMapa.h"
#include "kvMapaContratos.h"
#include "kvMemDataOracle.h"
#include "kvModeloGrade.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

#include <QEventLoop>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Becomes null by itself when the window is destroyed on closing, so the next Abre() builds a new
// window instead of returning a dangling pointer.
QPointer<TFGXR_consContratoMapa> GInstancia;
// Command 7 of the main window creates it by this name; the command again shows its tab.
const bool GRegistrado = [] {
    // The lambda runs during static initialisation just for this registration; the bool only gives
    // it something to initialise. The parent passed to the factory is ignored.
    TkvRegistroClasses::Registra(QStringLiteral("TFGXR_consContratoMapa"),
                                 [](QObject *) -> QObject * { return TFGXR_consContratoMapa::Abre(); });
    return true;
}();

// In the order of the grid's columns, then the technical ones. Each view is read once: joined
// directly, their filters' estimates lead the planner to compare every contract with every
// sheet (seconds on a few thousand contracts).
const char *const CsSQLContratos =
    "WITH c AS MATERIALIZED (SELECT CodContrato, NUMEROCONTRATO, NOMECONTRATO FROM vw_ctcl_contrato\n"
    "                         WHERE consAtivo <> 302),\n"
    "     p AS MATERIALIZED (SELECT * FROM vw_ctcl_planilhacompleta WHERE consSituacao = 141)\n"
    "SELECT c.CodContrato, 1 AS SELECIONADO, c.NUMEROCONTRATO, c.NOMECONTRATO, p.NOMEPLANILHA, p.NOMESERVICO,\n"
    "       concat_ws(' ', nullif(p.endtipo, ''), nullif(p.endlogradouro, ''), nullif(p.endereconum, ''),\n"
    "                 nullif(p.endcidade, ''), nullif(p.endestado, ''), nullif(p.endcep, '')) AS Endereco,\n"
    "       p.V_QUADRO, p.V_VALORCONTRATO, p.V_RESULTADO, p.CLIENTE, p.DOCUMENTO AS CPFCNPJ,\n"
    "       p.CODPROPOSTA, p.CODPLANILHA, p.VERSAOATUAL, p.Latitude, p.Longitude,\n"
    "       max(p.v_valorcontrato) OVER () AS MaiorFaturamento, min(p.v_valorcontrato) OVER () AS MenorFaturamento,\n"
    "       1 + pkgkova.kvdiv(p.v_ValorContrato - min(p.v_valorcontrato) OVER (),\n"
    "                         max(p.v_valorcontrato) OVER () - min(p.v_valorcontrato) OVER ()) * 5 AS Perc,\n"
    "       -1 AS IDPIN\n"
    "  FROM c JOIN p ON p.codcontrato = c.codcontrato\n"
    " ORDER BY c.CodContrato, p.CodProposta";

// Where the map opens before any pin: the middle of Brazil, the whole country in view.
constexpr double CdLatitudeInicial = -17;
constexpr double CdLongitudeInicial = -57;
constexpr int CiZoomInicial = 4;

}  // namespace

TFGXR_consContratoMapa *TFGXR_consContratoMapa::Abre()
{
    if (!GInstancia)
        GInstancia = new TFGXR_consContratoMapa;
    return GInstancia;
}

TFGXR_consContratoMapa *TFGXR_consContratoMapa::Instancia() { return GInstancia; }

// The map and the grid are created without a parent and get one when the splitter takes them in.
// The dataset and the geocoder belong to the window from the start.
TFGXR_consContratoMapa::TFGXR_consContratoMapa(QWidget *pPai)
    : T_FormBasico(pPai), mapa(new TkvMapa), gridContratos(new TkvGridDBTableView), memContratos(new TkvMemDataOracle(this)),
      FpGeo(kvGeocodificador::Cria(this))
{
    setObjectName(QStringLiteral("FGXR_consContratoMapa"));
    setWindowTitle(QStringLiteral("Mapa de contratos ativos"));
    setAttribute(Qt::WA_DeleteOnClose);
    memContratos->setObjectName(QStringLiteral("memContratos"));
    // Without the main data module the dataset gets a null session; the window can still be built,
    // since nothing is read until Carrega().
    memContratos->SetSession(dmPrincipal ? dmPrincipal->SessaoORCL : nullptr);
    memContratos->SetSQL(QString::fromLatin1(CsSQLContratos));

    mapa->ConfiguraDaInstalacao();
    mapa->SetZoom(CiZoomInicial);
    mapa->Centraliza(CdLatitudeInicial, CdLongitudeInicial);

    gridContratos->setObjectName(QStringLiteral("gridContratos"));
    gridContratos->SetSomenteLeitura(true);
    gridContratos->SetDataSet(memContratos);
    connect(gridContratos, &QAbstractItemView::clicked, this, &TFGXR_consContratoMapa::CliqueGrade);

    auto *LpDivisor = new QSplitter(Qt::Vertical);
    LpDivisor->addWidget(mapa);
    LpDivisor->addWidget(gridContratos);
    // Extra height is shared 3 to 2 between map and grid; the navigator sits below the splitter,
    // so dragging the divider leaves it alone.
    LpDivisor->setStretchFactor(0, 3);
    LpDivisor->setStretchFactor(1, 2);
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addWidget(LpDivisor);
    LpLayout->addWidget(gridContratos->Navegador());
}

TFGXR_consContratoMapa::~TFGXR_consContratoMapa() = default;

void TFGXR_consContratoMapa::showEvent(QShowEvent *pEvento)
{
    T_FormBasico::showEvent(pEvento);
    if (FbAtivado)
        return;
    // Set before the load is queued, so hiding and showing the window again doesn't queue a second
    // one, even if the first fails.
    FbAtivado = true;
    // The zero timer lets the show event finish before the long load starts. With the window as
    // context, the call is dropped if the window is destroyed first. The exception is handled
    // inside the lambda because it must not escape into Qt's event loop.
    QTimer::singleShot(0, this, [this] {
        try {
            Carrega();
        } catch (const std::exception &E) {
            IkvAplicacao::TrataExcecao(this, E);
        }
    });
}

void TFGXR_consContratoMapa::Carrega()
{
    // Carregado() stays false until pins and columns are ready, and also if an exception leaves
    // the load halfway.
    FbCarregado = false;
    // The circles must leave the map before their ids are forgotten, or a second load would draw
    // over circles that can no longer be removed.
    for (int LiPino : std::as_const(FSearchPins))
        mapa->RemovePino(LiPino);
    FSearchPins.clear();
    FPinosDaLinha.clear();
    QList<kvMapaContratos::TkvFalhaGeo> LaFalhas;
    // Starts null and is handed to Aguarde as its last argument; the work below tests it before
    // each progress call.
    TFkvAguarde *LpAguarde = nullptr;
    TFkvAguarde::Aguarde(
        QStringLiteral("Lendo contratos"),
        [&](QObject *) {
            memContratos->DisableControls();
            // Re-enables the controls on leaving the lambda, also when the query or a row throws;
            // otherwise the grid would stay cut off from the dataset.
            struct TReativa {
                TkvMemDataOracle *p;
                ~TReativa() { p->EnableControls(); }
            } LReativa{memContratos};
            memContratos->Ativar();
            if (LpAguarde)
                LpAguarde->progressoDefineMaximo(memContratos->RecordCount());
            TPkgprop LPacote(memContratos->Session());
            // The service's own time limit, and a margin: an answer that never comes ends the wait.
            const int LiLimite = (kvHttpJson::Segundos(QStringLiteral("Geocodificacao"), 15) + 5) * 1000;
            for (memContratos->First(); !memContratos->Eof(); memContratos->Next()) {
                // RecNo counts from 1 and the pin table from 0: record 1 is row 0.
                const int LiLinha = memContratos->RecNo() - 1;
                const QString LsEndereco = memContratos->FieldByName(QStringLiteral("ENDERECO")).AsString();
                if (!memContratos->FieldByName(QStringLiteral("LATITUDE")).IsNull()) {
                    AdicionaPino(LiLinha, memContratos->FieldByName(QStringLiteral("LATITUDE")).AsFloat(),
                                 memContratos->FieldByName(QStringLiteral("LONGITUDE")).AsFloat(), LsEndereco);
                } else {
                    // One search at a time: the answer belongs to this row.
                    bool LbRespondeu = false;
                    TkvRespostaGeo LResposta;
                    // Local to this row, and the context of both the answer's connection and the
                    // timer, so neither can fire into a later row's search.
                    QEventLoop LEspera;
                    const int LiBusca = FpGeo->Busca(LsEndereco);
                    const QMetaObject::Connection LConexao = connect(
                        FpGeo, &IkvGeocodificador::Respondeu, &LEspera, [&](int piBusca, const TkvRespostaGeo &pResposta) {
                            // An answer to an earlier search that ran out of time may arrive now;
                            // its number differs, so it can't be taken for this row's.
                            if (piBusca != LiBusca)
                                return;
                            LbRespondeu = true;
                            LResposta = pResposta;
                            LEspera.quit();
                        });
                    QTimer::singleShot(LiLimite, &LEspera, &QEventLoop::quit);
                    // A quit() before exec() has no effect, so an answer already received must
                    // skip the wait or it would last the full limit.
                    if (!LbRespondeu)
                        LEspera.exec();
                    disconnect(LConexao);
                    const QString LsContrato = memContratos->FieldByName(QStringLiteral("NOMECONTRATO")).AsString();
                    // Timeouts and service errors are gathered for one message at the end. A
                    // successful answer with no places gives neither a pin nor an entry in that
                    // message.
                    if (!LbRespondeu) {
                        LaFalhas.append({LsContrato, QStringLiteral("o serviço de localização não respondeu a tempo.")});
                    } else if (!LResposta.bSucesso) {
                        LaFalhas.append({LsContrato, LResposta.sErro});
                    } else if (!LResposta.aLocais.isEmpty()) {
                        // Every place returned is offered as a pin of the same row, so one click
                        // later hides or shows them together; only the first place is stored on
                        // the sheet.
                        for (const TkvLocalGeo &LLocal : std::as_const(LResposta.aLocais))
                            AdicionaPino(LiLinha, LLocal.dLatitude, LLocal.dLongitude, LLocal.sTexto);
                        const TkvLocalGeo &LMelhor = LResposta.aLocais.constFirst();
                        try {
                            LPacote.Planilhageolocalizacao(memContratos->FieldByName(QStringLiteral("CODPLANILHA")).AsVariant(),
                                                           LMelhor.dLatitude, LMelhor.dLongitude);
                            // Committed row by row, so coordinates already found survive a later
                            // failure. An error here undoes just this row's write.
                            memContratos->Session()->Commit();
                        } catch (const std::exception &E) {
                            memContratos->Session()->Rollback();
                            IkvAplicacao::TrataExcecao(this, E);
                        }
                    }
                }
                if (LpAguarde)
                    LpAguarde->progressoPasso();
            }
            memContratos->First();
        },
        kvamBancoLendo, true, LpAguarde);
    // FPrimeiroPino means something only when a pin was made in this load. It holds x as longitude
    // and y as latitude, while the map takes latitude first, hence the swapped order.
    if (!FSearchPins.isEmpty())
        mapa->Centraliza(FPrimeiroPino.y(), FPrimeiroPino.x());
    else
        mapa->Centraliza(CdLatitudeInicial, CdLongitudeInicial);
    DefineColunas();
    FbCarregado = true;
    if (!LaFalhas.isEmpty())
        TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Localização de endereços"), kvMapaContratos::TextoFalhas(LaFalhas));
}

void TFGXR_consContratoMapa::DefineColunas()
{
    gridContratos->DefineColunas({
        {QStringLiteral("CODCONTRATO"), QStringLiteral("ID"), 50},
        {QStringLiteral("SELECIONADO"), QStringLiteral("Visível"), 50},
        {QStringLiteral("NUMEROCONTRATO"), QStringLiteral("Número do contrato"), 110},
        {QStringLiteral("NOMECONTRATO"), QStringLiteral("Nome do contrato"), 220},
        {QStringLiteral("NOMEPLANILHA"), QStringLiteral("Planilha"), 200},
        {QStringLiteral("NOMESERVICO"), QStringLiteral("Serviço"), 140},
        {QStringLiteral("ENDERECO"), QStringLiteral("Endereço"), 300},
        {QStringLiteral("V_QUADRO"), QStringLiteral("Quadro"), 60, true, QStringLiteral("#,##0")},
        {QStringLiteral("V_VALORCONTRATO"), QStringLiteral("Valor bruto"), 100, true, QStringLiteral("#,##0.00")},
        {QStringLiteral("V_RESULTADO"), QStringLiteral("Resultado previsto"), 110, true, QStringLiteral("#,##0.00")},
        {QStringLiteral("CLIENTE"), QStringLiteral("Razão social do cliente"), 220},
        {QStringLiteral("CPFCNPJ"), QStringLiteral("CNPJ/CPF do cliente"), 140},
    });
    const int LiVisivel = gridContratos->Coluna(QStringLiteral("SELECIONADO"));
    // The grid doesn't own a column's delegate, so its parent frees it. The type test keeps a
    // repeated load from creating another one.
    if (LiVisivel >= 0 && !qobject_cast<TkvColunaMarcada *>(gridContratos->itemDelegateForColumn(LiVisivel)))
        gridContratos->setItemDelegateForColumn(LiVisivel, new TkvColunaMarcada(gridContratos));
}

// Needs the dataset to stand on row piLinha: the hint and the size are read from the current
// record, and the pin's index is written back to it.
void TFGXR_consContratoMapa::AdicionaPino(int piLinha, double pdLatitude, double pdLongitude, const QString &psEndereco)
{
    // A place outside Brazil gets no circle; the contract stays in the grid, and its IDPIN keeps
    // the query's -1 if no other place is accepted.
    if (!kvDentroDoBrasil(pdLatitude, pdLongitude))
        return;
    const TkvOracleDataSet &D = *memContratos;
    const QString LsDica = kvMapaContratos::Dica(
        D.FieldByName(QStringLiteral("NOMECONTRATO")).AsString(),
        kvMapaContratos::CorpoDica(D.FieldByName(QStringLiteral("V_VALORCONTRATO")).AsVariant(),
                                   D.FieldByName(QStringLiteral("V_QUADRO")).AsVariant(),
                                   D.FieldByName(QStringLiteral("V_RESULTADO")).AsVariant()),
        psEndereco);
    const int LiPino = mapa->AdicionaCirculo(pdLatitude, pdLongitude,
                                             kvMapaContratos::Tamanho(D.FieldByName(QStringLiteral("PERC")).AsVariant()), LsDica);
    // Must come before the append, while the empty list still tells that this is the first pin.
    if (FSearchPins.isEmpty())
        FPrimeiroPino = QPointF(pdLongitude, pdLatitude);
    FSearchPins.append(LiPino);
    FPinosDaLinha[piLinha].append(LiPino);
    memContratos->Edit();
    // Stores the position in FSearchPins, not the map's id: the third pin made gives 2. With
    // several places for one row, the last one accepted remains.
    memContratos->FieldByName(QStringLiteral("IDPIN")).SetValue(int(FSearchPins.size() - 1));
    memContratos->Post();
}

// Touches the map only; the caller changes SELECIONADO. value() returns an empty list for an
// unknown row without adding an entry.
void TFGXR_consContratoMapa::DefineVisivel(int piLinha, bool pbVisivel)
{
    // A row without pin has nothing to show or hide.
    for (int LiPino : FPinosDaLinha.value(piLinha))
        mapa->SetPinoVisivel(LiPino, pbVisivel);
}

// Acts only on clicks in the SELECIONADO column; the field name is compared without regard to
// case, and a nonzero result means another column.
void TFGXR_consContratoMapa::CliqueGrade(const QModelIndex &pIndice)
{
    TkvModeloGrade *LpModelo = gridContratos->Modelo();
    const int LiLinha = LpModelo ? LpModelo->LinhaDataSet(pIndice) : -1;
    if (LiLinha < 0 || gridContratos->CampoDaColuna(pIndice.column()).compare(QLatin1String("SELECIONADO"), Qt::CaseInsensitive))
        return;
    // Back from the 0-based row to the 1-based record: row 4 is record 5. The flip below must read
    // and write that record.
    memContratos->SetRecNo(LiLinha + 1);
    // A 1 turns into hidden, any other value into visible.
    const bool LbVisivel = memContratos->FieldByName(QStringLiteral("SELECIONADO")).AsInteger() != 1;
    memContratos->Edit();
    memContratos->FieldByName(QStringLiteral("SELECIONADO")).SetValue(LbVisivel ? 1 : 0);
    memContratos->Post();
    DefineVisivel(LiLinha, LbVisivel);
}
