/*
 * Loads a table in one pass and writes each changed row through a stored procedure whose name is
 * derived from the table's. Ativar builds the SELECT if none was set, runs the before-open
 * callback and times the load. When a row is applied, the handler set in the constructor calls
 * Grava, which fills the procedure's arguments from the fields of the same name and copies the
 * results back. FbCarregandoDados keeps Grava from writing while a load is under way.
 */
#include "kvMemDataOracle.h"

#include <QElapsedTimer>

#include "kvErroBanco.h"
#include "kvOracleQuery.h"
#include "kvDescritorPacote.h"
#include "kvOracleSession.h"

#include <vector>

TkvMemDataOracle::TkvMemDataOracle(QObject *AOwner)
    : TkvOracleDataSet(AOwner)
{
    // Other actions are acknowledged without a write. An exception from Grava leaves before
    // pbAplicado is set here.
    SetOnApplyRecord([this](TkvOracleDataSet *, QChar pcAcao, bool &pbAplicado, QString &) {
        if (pcAcao == QLatin1Char('I') || pcAcao == QLatin1Char('U') || pcAcao == QLatin1Char('D'))
            Grava(pcAcao);
        pbAplicado = true;
    });
}

TkvMemDataOracle::~TkvMemDataOracle() = default;

void TkvMemDataOracle::SetAtivo(bool pbAtivo)
{
    if (pbAtivo) {
        Ativar();
    } else {
        Close();
        FbAtivo = false;
    }
}

void TkvMemDataOracle::Ativar()
{
    FbCarregandoDados = true;
    FbAtivo = false;
    Close();
    QElapsedTimer LRelogio;
    LRelogio.start();
    // The statement built here stays in SQL(), so later activations reuse it and skip the
    // catalogue check.
    if (SQL().trimmed().isEmpty()) {
        // The table's name comes from stored data (a menu entry): only a name the catalogue
        // holds goes into the statement.
        if (!Session() || !Session()->TabelaOuView(TabelaBase())) {
            FbCarregandoDados = false;
            throw EkvErroDataSet(QStringLiteral("\"%1\" não é o nome de uma tabela ou view do banco de dados.")
                                     .arg(TabelaBase()));
        }
        // Ordering by the first column gives the rows a steady order from one load to the next.
        SetSQL(QStringLiteral("SELECT * FROM ") + TabelaBase() + QStringLiteral(" ORDER BY 1"));
    }
    try {
        if (FoBeforeOpenQuery)
            FoBeforeOpenQuery(*this);
        Open();
    } catch (...) {
        // The flag must be cleared on failure too, or Grava would silently skip every later write.
        FbCarregandoDados = false;
        throw;
    }
    // The opening time includes the callback; the time taken by First() is measured apart as the
    // load time.
    FiTempoAbertura = LRelogio.elapsed();
    LRelogio.restart();
    First();
    FiTempoCarga = LRelogio.elapsed();
    FbCarregandoDados = false;
    FbAtivo = Active();
}

QString TkvMemDataOracle::TextoDuracao(qint64 piMilissegundos)
{
    const qint64 LiDia = qint64(24) * 3600 * 1000;
    // Whole days are dropped. Zero parts are left out wherever they fall: 3600005 ms gives "1h 005
    // milésimos".
    qint64 LiResto = piMilissegundos % LiDia;
    const qint64 LiHoras = LiResto / 3600000;
    const qint64 LiMinutos = LiResto / 60000 % 60;
    const qint64 LiSegundos = LiResto / 1000 % 60;
    const qint64 LiMilesimos = LiResto % 1000;
    QString LsTexto;
    if (LiHoras)
        LsTexto += QStringLiteral("%1h ").arg(LiHoras);
    if (LiMinutos)
        LsTexto += QStringLiteral("%1m ").arg(LiMinutos);
    if (LiSegundos)
        LsTexto += QStringLiteral("%1s ").arg(LiSegundos);
    if (LiMilesimos)
        LsTexto += QStringLiteral("%1 milésimos").arg(LiMilesimos, 3, 10, QLatin1Char('0'));
    return LsTexto;
}

void TkvMemDataOracle::NomesGravacao(const QString &psTabelaBase, const QString &psProcedureCad, QString &psPacote,
                                     QString &psProcedimento)
{
    // The last two parts of the name count: "TB_VENDA_ITEM" gives package PKGVENDA and procedure
    // ITEMCAD. A name without an underscore gives an empty package, and psProcedureCad, when set,
    // replaces the procedure's name only.
    const QStringList LaPartes = psTabelaBase.split(QLatin1Char('_'));
    psPacote = LaPartes.size() >= 2 ? QStringLiteral("PKG") + LaPartes.at(LaPartes.size() - 2).toUpper() : QString();
    psProcedimento = !psProcedureCad.isEmpty() ? psProcedureCad.toUpper()
                                               : LaPartes.constLast().toUpper() + QStringLiteral("CAD");
}

void TkvMemDataOracle::PreparaGravacao()
{
    if (!Session())
        throw EkvErroDataSet(QStringLiteral("Tabela em memória sem sessão"));
    QString LsPacote, LsProcedimento;
    NomesGravacao(TabelaBase(), FsProcedureCad, LsPacote, LsProcedimento);
    try {
        FoGravacao = std::make_unique<TkvDescritorPacote>(*Session(), LsPacote, LsProcedimento);
    } catch (const EkvErroDataSet &) {
        // The lookup error is replaced by one that names the procedure expected, such as
        // PKGVENDA.ITEMCAD.
        throw EkvErroDataSet(QStringLiteral("Procedimento de gravação %1.%2 não encontrado").arg(LsPacote, LsProcedimento));
    }
}

void TkvMemDataOracle::Grava(QChar pcAcao)
{
    if (FbCarregandoDados || TabelaBase().isEmpty())
        return;
    // The procedure's description is read at the first write and kept for the following ones.
    if (!FoGravacao)
        PreparaGravacao();
    const auto &LaArgumentos = FoGravacao->Argumentos();
    // Every field is looked up before the call, so a row that lacks one writes nothing.
    QVariantList LaValores;
    std::vector<TkvCampo *> LaCampos;
    for (const TkvArgumentoPacote &LArgumento : LaArgumentos) {
        const QString LsNome = QString::fromUtf8(LArgumento.sNome);
        if (LsNome == QLatin1String("PSACAO")) {
            LaValores.append(QString(pcAcao));
            // Holds the place of the action argument, so that LaCampos and LaValores share the
            // same index; the copy back skips the null.
            LaCampos.push_back(nullptr);
            continue;
        }
        // The argument's first two characters are a prefix: PNCODIGO takes its value from the
        // field CODIGO.
        TkvCampo &LCampo = FieldByName(LsNome.mid(2));
        LaCampos.push_back(&LCampo);
        // An empty field behind an argument that returns a value is sent as "0", as with the key
        // of a new row.
        if (LArgumento.eDirecao != TkvDirecaoPacote::Entrada && LCampo.IsNull())
            LaValores.append(QStringLiteral("0"));
        else
            LaValores.append(LCampo.AsVariant());
    }
    TkvChamadaPacote::Executa(*Session(), FoGravacao->Membro(), LaValores);
    // What the procedure hands back (the new key above all) belongs in the row, or the
    // next write of the same row would send 0 again.
    if (pcAcao == QLatin1Char('D'))
        return;
    // Input-only arguments are skipped, so the fields behind them keep what the user typed.
    for (size_t LiArg = 0; LiArg < LaArgumentos.size(); ++LiArg)
        if (LaArgumentos[LiArg].eDirecao != TkvDirecaoPacote::Entrada && LaCampos[LiArg])
            LaCampos[LiArg]->SetValue(LaValores.at(qsizetype(LiArg)));
}
