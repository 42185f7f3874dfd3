#include "kvModeloPivo.h"

#include "kvCampo.h"
#include "kvOracleDataSet.h"

#include <QLocale>

namespace {

quint64 Chave(int piLinha, int piColuna) { return (quint64(quint32(piLinha)) << 32) | quint32(piColuna); }

// The distinct texts of a field, sorted, each with its position; -1 for an unknown field.
QStringList Valores(const TkvOracleDataSet *poDados, int piCampo, QHash<QString, int> &paPosicao)
{
    QStringList LslValores;
    if (piCampo < 0)
        return LslValores;
    QHash<QString, bool> LaVistos;
    for (int i = 0; i < poDados->RecordCount(); ++i) {
        const QString LsValor = poDados->TextoCelula(i, piCampo);
        if (!LaVistos.contains(LsValor)) {
            LaVistos.insert(LsValor, true);
            LslValores << LsValor;
        }
    }
    LslValores.sort(Qt::CaseInsensitive);
    for (int i = 0; i < LslValores.size(); ++i)
        paPosicao.insert(LslValores[i], i);
    return LslValores;
}

int IndiceCampo(const TkvOracleDataSet *poDados, const QString &psCampo)
{
    const TkvCampo *LpCampo = poDados->FindField(psCampo);
    return LpCampo ? LpCampo->Index() : -1;
}

}  // namespace

TkvModeloPivo::TkvModeloPivo(QObject *poDono) : QAbstractTableModel(poDono) {}

void TkvModeloPivo::DefineCampos(const QList<TkvCampoPivo> &paCampos)
{
    FaCampos = paCampos;
}

QList<int> TkvModeloPivo::Indices(TkvCampoPivo::TArea peArea) const
{
    QList<int> LaIndices;
    for (const TkvCampoPivo &LCampo : FaCampos)
        if (LCampo.eArea == peArea)
            LaIndices << IndiceCampo(FpDados, LCampo.sCampo);
    return LaIndices;
}

void TkvModeloPivo::Monta(const TkvOracleDataSet *poDados)
{
    beginResetModel();
    FpDados = poDados;
    FslLinhas.clear();
    FslColunas.clear();
    FaCelulas.clear();
    FaCamposDado.clear();
    if (FpDados && FpDados->Active()) {
        const int LiLinha = Indices(TkvCampoPivo::Linha).value(0, -1);
        const int LiColuna = Indices(TkvCampoPivo::Coluna).value(0, -1);
        FaCamposDado = Indices(TkvCampoPivo::Dado);
        QHash<QString, int> LaPosLinha, LaPosColuna;
        FslLinhas = Valores(FpDados, LiLinha, LaPosLinha);
        FslColunas = Valores(FpDados, LiColuna, LaPosColuna);
        FaCelulas.reserve(FpDados->RecordCount());
        for (int i = 0; i < FpDados->RecordCount(); ++i)
            FaCelulas[Chave(LaPosLinha.value(FpDados->TextoCelula(i, LiLinha)),
                            LaPosColuna.value(FpDados->TextoCelula(i, LiColuna)))].append(i);
    }
    endResetModel();
}

int TkvModeloPivo::rowCount(const QModelIndex &pPai) const { return pPai.isValid() ? 0 : int(FslLinhas.size()); }

int TkvModeloPivo::columnCount(const QModelIndex &pPai) const
{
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

QVariant TkvModeloPivo::data(const QModelIndex &pIndice, int piPapel) const
{
    if (!pIndice.isValid() || FaCamposDado.isEmpty() || (piPapel != Qt::DisplayRole && piPapel != Qt::TextAlignmentRole))
        return QVariant();
    const int LiCampo = FaCamposDado.at(pIndice.column() % int(FaCamposDado.size()));
    const QList<int> LaLinhas = LinhasDaCelula(pIndice);
    if (LaLinhas.isEmpty() || LiCampo < 0)
        return QVariant();
    const TkvTipoCampo LeTipo = FpDados->Field(LiCampo).DataType();
    const bool LbNumero = LeTipo == ftInteger || LeTipo == ftFloat || LeTipo == ftDecimal;
    if (piPapel == Qt::TextAlignmentRole)
        return int((LbNumero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (LbNumero) {
        double LnSoma = 0;
        bool LbAlgum = false;
        for (int LiLinha : LaLinhas) {
            const QVariant LvValor = FpDados->ValorCelula(LiLinha, LiCampo);
            LbAlgum = LbAlgum || !LvValor.isNull();
            LnSoma += LvValor.toDouble();
        }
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
    const int LiDados = std::max<int>(1, int(FaCamposDado.size()));
    QString LsTitulo = FslColunas.value(piSecao / LiDados);
    int LiDado = -1;
    for (const TkvCampoPivo &LCampo : FaCampos)
        if (LCampo.eArea == TkvCampoPivo::Dado && ++LiDado == piSecao % LiDados)
            LsTitulo += QLatin1Char('\n') + LCampo.sTitulo;
    return LsTitulo;
}
