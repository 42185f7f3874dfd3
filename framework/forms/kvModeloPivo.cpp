/*
 * Groups a dataset's rows into a cross table and works out a cell's text or number only when it is
 * asked for. Monta gives every dataset row a position on a row axis and on a column axis, then
 * files the row's number under that pair. Cells hold row numbers, not values, so the dataset must
 * stay alive and its rows unchanged until the next Monta. Data fields share the column axis: a
 * view column divided by their count gives the column value, and the remainder gives the data
 * field.
 */
#include "kvModeloPivo.h"

#include "kvCampo.h"
#include "kvOracleDataSet.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace {

// Packs both positions into one hash key, the row in the high 32 bits: row 2, column 3 gives 2 *
// 4294967296 + 3 = 8589934595. Going through quint32 first keeps a sign bit from spreading over
// the other half.
quint64 Chave(int piLinha, int piColuna) { return (quint64(quint32(piLinha)) << 32) | quint32(piColuna); }

int IndiceCampo(const TkvOracleDataSet *poDados, const QString &psCampo)
{
    // A column the dataset does not have gives -1, which the callers test for before they read a
    // cell.
    const TkvCampo *LpCampo = poDados->FindField(psCampo);
    return LpCampo ? LpCampo->Index() : -1;
}

// Stands between the parts of a sort key. It sorts below the printable characters, so "a" with any
// second part comes before "ab", and ("a", "bc") cannot merge with ("ab", "c").
const QString CsSeparador = QStringLiteral("\x1f");

// The month of a date as the axis shows it ("dez/2026") and as it sorts ("202612").
void Mes(const QVariant &pvValor, QString &psTitulo, QString &psOrdem)
{
    static const char *const CaMeses[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                          "jul", "ago", "set", "out", "nov", "dez"};
    const QDate LdData = pvValor.userType() == QMetaType::QDateTime ? pvValor.toDateTime().date() : pvValor.toDate();
    // The caller reuses both strings from row to row, so a null date must empty them or the row
    // would inherit the previous month. The empty key sorts first.
    if (!LdData.isValid()) {
        psTitulo.clear();
        psOrdem.clear();
        return;
    }
    psTitulo = QLatin1String(CaMeses[LdData.month() - 1]) + QLatin1Char('/') + QString::number(LdData.year());
    // The fixed width makes text order equal date order: "202609" comes before "202612", while an
    // unpadded "20269" would come after it.
    psOrdem = QString::asprintf("%04d%02d", LdData.year(), LdData.month());
}

}  // namespace

TkvModeloPivo::TkvModeloPivo(QObject *poDono) : QAbstractTableModel(poDono) {}

void TkvModeloPivo::DefineCampos(const QList<TkvCampoPivo> &paCampos)
{
    // Only the list changes here; the rows, columns and cells stay as they were built until Monta
    // or MoveCampo runs.
    FaCampos = paCampos;
}

bool TkvModeloPivo::MoveCampo(const QString &psCampo, TkvCampoPivo::TArea peArea, int piPosicao)
{
    const auto LIt = std::find_if(FaCampos.begin(), FaCampos.end(), [&](const TkvCampoPivo &LCampo) {
        return LCampo.sCampo.compare(psCampo, Qt::CaseInsensitive) == 0;
    });
    if (LIt == FaCampos.end())
        return false;
    // Copied out first, because erase invalidates the iterator.
    TkvCampoPivo LCampo = *LIt;
    FaCampos.erase(LIt);
    LCampo.eArea = peArea;
    // The place among the area's fields, counted in the whole list.
    int LiDestino = int(FaCampos.size());
    int LiNaArea = 0;
    // The position counts the area's fields without the moved one. With A and C in the area,
    // position 1 stops at C and the field goes in before it: A, moved, C. With -1, or a position
    // past the last field, the destination stays at the end of the list, which is also the end of
    // the area.
    for (int i = 0; i < FaCampos.size() && piPosicao >= 0; ++i)
        if (FaCampos[i].eArea == peArea && LiNaArea++ == piPosicao) {
            LiDestino = i;
            break;
        }
    FaCampos.insert(LiDestino, LCampo);
    Monta(FpDados);
    return true;
}

QList<const TkvCampoPivo *> TkvModeloPivo::DaArea(TkvCampoPivo::TArea peArea) const
{
    // The pointers lead into FaCampos, so they hold only until that list next changes.
    QList<const TkvCampoPivo *> LaCampos;
    for (const TkvCampoPivo &LCampo : FaCampos)
        if (LCampo.eArea == peArea)
            LaCampos << &LCampo;
    return LaCampos;
}

QStringList TkvModeloPivo::Titulos(TkvCampoPivo::TArea peArea) const
{
    QStringList LslTitulos;
    for (const TkvCampoPivo *LpCampo : DaArea(peArea))
        LslTitulos << LpCampo->sTitulo;
    return LslTitulos;
}

QList<int> TkvModeloPivo::Indices(TkvCampoPivo::TArea peArea) const
{
    // A missing field keeps its place as -1, so this list runs parallel to DaArea and both can be
    // read with one index. FpDados must not be null.
    QList<int> LaIndices;
    for (const TkvCampoPivo *LpCampo : DaArea(peArea))
        LaIndices << IndiceCampo(FpDados, LpCampo->sCampo);
    return LaIndices;
}

TkvModeloPivo::TEixo TkvModeloPivo::MontaEixo(TkvCampoPivo::TArea peArea) const
{
    // Rows first get provisional numbers in order of appearance, which are swapped for sorted
    // positions at the end. Rows "b", "a", "b" are numbered 0, 1, 0; sorting puts "a" at 0 and "b"
    // at 1, so the rows end up at 1, 0, 1.
    TEixo LEixo;
    const QList<const TkvCampoPivo *> LaCampos = DaArea(peArea);
    const QList<int> LaIndices = Indices(peArea);
    const int LiLinhas = FpDados->RecordCount();
    LEixo.aChaveDaLinha.resize(LiLinhas);
    // Without fields, resize has already set each row to position 0, so they all meet in the
    // single "Total" entry.
    if (LaCampos.isEmpty()) {
        if (LiLinhas > 0)
            LEixo.slTitulos << QStringLiteral("Total");
        return LEixo;
    }
    // Each distinct combination once, with its sort key; positions given after sorting.
    QHash<QString, int> LaDistintos;
    QStringList LslOrdens;
    QStringList LslTitulos;
    QString LsTitulo, LsOrdem, LsParteTitulo, LsParteOrdem;
    for (int i = 0; i < LiLinhas; ++i) {
        LsTitulo.clear();
        LsOrdem.clear();
        for (int f = 0; f < LaCampos.size(); ++f) {
            const int LiCampo = LaIndices[f];
            if (LaCampos[f]->eAgrupamento == TkvCampoPivo::PorMes && LiCampo >= 0) {
                Mes(FpDados->ValorCelula(i, LiCampo), LsParteTitulo, LsParteOrdem);
            } else {
                LsParteTitulo = LiCampo >= 0 ? FpDados->TextoCelula(i, LiCampo) : QString();
                // Case folding puts "SP" and "sp" at one position, which shows the text of
                // whichever row came first.
                LsParteOrdem = LsParteTitulo.toCaseFolded();
            }
            if (f > 0) {
                LsTitulo += QStringLiteral(" / ");
                LsOrdem += CsSeparador;
            }
            LsTitulo += LsParteTitulo;
            LsOrdem += LsParteOrdem;
        }
        auto LIt = LaDistintos.constFind(LsOrdem);
        if (LIt == LaDistintos.constEnd()) {
            LIt = LaDistintos.insert(LsOrdem, int(LslOrdens.size()));
            LslOrdens << LsOrdem;
            LslTitulos << LsTitulo;
        }
        LEixo.aChaveDaLinha[i] = *LIt;
    }
    QList<int> LaOrdem(LslOrdens.size());
    std::iota(LaOrdem.begin(), LaOrdem.end(), 0);
    std::sort(LaOrdem.begin(), LaOrdem.end(), [&](int a, int b) { return LslOrdens[a] < LslOrdens[b]; });
    QList<int> LaPosicao(LslOrdens.size());
    for (int p = 0; p < LaOrdem.size(); ++p) {
        LaPosicao[LaOrdem[p]] = p;
        LEixo.slTitulos << LslTitulos[LaOrdem[p]];
    }
    for (int &LiChave : LEixo.aChaveDaLinha)
        LiChave = LaPosicao[LiChave];
    return LEixo;
}

void TkvModeloPivo::Monta(const TkvOracleDataSet *poDados)
{
    beginResetModel();
    // Set before the axes are built, because Indices and MontaEixo read the dataset through this
    // member. A null or closed dataset leaves the table empty.
    FpDados = poDados;
    FslLinhas.clear();
    FslColunas.clear();
    FaCelulas.clear();
    FaCamposDado.clear();
    FaResumos.clear();
    if (FpDados && FpDados->Active()) {
        FaCamposDado = Indices(TkvCampoPivo::Dado);
        for (const TkvCampoPivo *LpCampo : DaArea(TkvCampoPivo::Dado))
            FaResumos << LpCampo->eResumo;
        const TEixo LLinhas = MontaEixo(TkvCampoPivo::Linha);
        const TEixo LColunas = MontaEixo(TkvCampoPivo::Coluna);
        FslLinhas = LLinhas.slTitulos;
        FslColunas = LColunas.slTitulos;
        FaCelulas.reserve(FpDados->RecordCount());
        // Each row falls in exactly one cell, and rows are added in ascending order, which gives
        // LinhasDaCelula its dataset order. A combination without rows gets no entry.
        for (int i = 0; i < FpDados->RecordCount(); ++i)
            FaCelulas[Chave(LLinhas.aChaveDaLinha[i], LColunas.aChaveDaLinha[i])].append(i);
    }
    endResetModel();
    emit ResumoMudou();
}

int TkvModeloPivo::rowCount(const QModelIndex &pPai) const { return pPai.isValid() ? 0 : int(FslLinhas.size()); }

int TkvModeloPivo::columnCount(const QModelIndex &pPai) const
{
    // Three column values with two data fields make 6 columns. The minimum of 1 keeps the column
    // headings when no data field is set.
    return pPai.isValid() ? 0 : int(FslColunas.size() * std::max<qsizetype>(1, FaCamposDado.size()));
}

QList<int> TkvModeloPivo::LinhasDaCelula(const QModelIndex &pIndice) const
{
    QList<int> LaLinhas;
    if (!pIndice.isValid() || FaCamposDado.isEmpty())
        return LaLinhas;
    const auto LIt = FaCelulas.constFind(Chave(pIndice.row(), pIndice.column() / int(FaCamposDado.size())));
    if (LIt != FaCelulas.constEnd())
        for (int LiLinha : *LIt)
            LaLinhas << LiLinha;
    return LaLinhas;
}

bool TkvModeloPivo::EhNumero(int piCampo) const
{
    const TkvTipoCampo LeTipo = FpDados->Field(piCampo).DataType();
    return LeTipo == ftInteger || LeTipo == ftFloat || LeTipo == ftDecimal;
}

double TkvModeloPivo::Valor(int piLinha, int piColuna) const
{
    if (FaCamposDado.isEmpty() || piLinha < 0 || piColuna < 0)
        return 0;
    const int LiDado = piColuna % int(FaCamposDado.size());
    const int LiCampo = FaCamposDado.at(LiDado);
    const auto LIt = FaCelulas.constFind(Chave(piLinha, piColuna / int(FaCamposDado.size())));
    if (LIt == FaCelulas.constEnd() || LiCampo < 0)
        return 0;
    // Counts the non-null values of the field, so a row with a null there adds nothing. This works
    // for text fields too, hence the test before EhNumero.
    if (FaResumos.at(LiDado) == TkvCampoPivo::Contagem) {
        int LiQtde = 0;
        for (int LiLinha : *LIt)
            LiQtde += FpDados->ValorCelula(LiLinha, LiCampo).isNull() ? 0 : 1;
        return LiQtde;
    }
    if (!EhNumero(LiCampo))
        return 0;
    double LnSoma = 0;
    for (int LiLinha : *LIt)
        LnSoma += FpDados->ValorCelula(LiLinha, LiCampo).toDouble();
    return LnSoma;
}

QVariant TkvModeloPivo::data(const QModelIndex &pIndice, int piPapel) const
{
    if (!pIndice.isValid() || FaCamposDado.isEmpty() || (piPapel != Qt::DisplayRole && piPapel != Qt::TextAlignmentRole))
        return QVariant();
    const int LiDado = pIndice.column() % int(FaCamposDado.size());
    const int LiCampo = FaCamposDado.at(LiDado);
    const QList<int> LaLinhas = LinhasDaCelula(pIndice);
    if (LaLinhas.isEmpty() || LiCampo < 0)
        return QVariant();
    const bool LbContagem = FaResumos.at(LiDado) == TkvCampoPivo::Contagem;
    const bool LbNumero = LbContagem || EhNumero(LiCampo);
    if (piPapel == Qt::TextAlignmentRole)
        return int((LbNumero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (LbContagem)
        return QLocale().toString(qint64(Valor(pIndice.row(), pIndice.column())));
    if (LbNumero) {
        // Tells a sum of nothing from a sum of zero: a cell whose values are all null shows blank,
        // not 0. Whole sums show no decimals, others two, so 12 stays 12 and 12.5 gets a second
        // decimal.
        bool LbAlgum = false;
        for (int LiLinha : LaLinhas)
            LbAlgum = LbAlgum || !FpDados->ValorCelula(LiLinha, LiCampo).isNull();
        const double LnSoma = Valor(pIndice.row(), pIndice.column());
        return LbAlgum ? QLocale().toString(LnSoma, 'f', LnSoma == qint64(LnSoma) ? 0 : 2) : QString();
    }
    QStringList LslTextos;
    for (int LiLinha : LaLinhas)
        if (const QString LsTexto = FpDados->TextoCelula(LiLinha, LiCampo); !LsTexto.isEmpty())
            LslTextos << LsTexto;
    return LslTextos.join(QStringLiteral("; "));
}

QVariant TkvModeloPivo::headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel) const
{
    if (piPapel != Qt::DisplayRole)
        return QVariant();
    if (peOrientacao == Qt::Vertical)
        return FslLinhas.value(piSecao);
    // Must split the section just as Valor splits a column: with two data fields, section 5 is
    // column value 2, data field 1. With no data field, value() returns a null pointer and the
    // heading has no second line.
    const int LiDados = std::max<int>(1, int(FaCamposDado.size()));
    QString LsTitulo = FslColunas.value(piSecao / LiDados);
    const QList<const TkvCampoPivo *> LaDados = DaArea(TkvCampoPivo::Dado);
    if (const TkvCampoPivo *LpDado = LaDados.value(piSecao % LiDados))
        LsTitulo += QLatin1Char('\n') + LpDado->sTitulo;
    return LsTitulo;
}
