/*
 * Turns the flat rows of a dataset into a Qt tree model. Refaz reads the key and parent columns
 * once and fills FaPai, FaFilhos and FaPosicao, so that index, parent and rowCount answer from
 * these arrays alone, while data still reads cell values from the dataset. An index carries its
 * dataset row as internal id, which is what links the tree to the dataset. SetDataSet connects the
 * dataset's signals to Refaz, and each such signal resets the whole model.
 */
#include "kvArvoreDados.h"

#include "kvOracleDataSet.h"

#include <QHash>
#include <QIcon>

TkvArvoreDados::TkvArvoreDados(const QString &psChave, const QString &psPai, const QVariant &pvRaiz,
                               const QList<TkvColunaArvore> &paColunas, QObject *poPai)
    : QAbstractItemModel(poPai), FsChave(psChave), FsPai(psPai), FvRaiz(pvRaiz), FaColunas(paColunas)
{
}

void TkvArvoreDados::SetDataSet(TkvOracleDataSet *poDataSet)
{
    // Without this the previous dataset's signals would go on rebuilding the tree of the new one.
    if (FpDataSet)
        disconnect(FpDataSet, nullptr, this, nullptr);
    FpDataSet = poDataSet;
    if (FpDataSet)
        for (auto LSinal : {&TkvOracleDataSet::Aberto, &TkvOracleDataSet::Fechado, &TkvOracleDataSet::DadosMudaram})
            connect(FpDataSet, LSinal, this, &TkvArvoreDados::Refaz);
    Refaz();
}

void TkvArvoreDados::Refaz()
{
    beginResetModel();
    FaPai.clear();
    FaFilhos.clear();
    FaPosicao.clear();
    FaCampos.clear();
    const int LiLinhas = FpDataSet && FpDataSet->Active() ? FpDataSet->RecordCount() : 0;
    FaPai.resize(LiLinhas);
    FaPosicao.resize(LiLinhas);
    // The extra entry at position LiLinhas lists the top rows; with no rows it is entry 0 and
    // stays empty.
    FaFilhos.resize(LiLinhas + 1);
    if (LiLinhas > 0) {
        for (const TkvColunaArvore &LColuna : FaColunas) {
            const TkvCampo *LpCampo = FpDataSet->FindField(LColuna.sCampo);
            FaCampos << (LpCampo ? LpCampo->Index() : -1);
        }
        const int LiChave = FpDataSet->FieldByName(FsChave).Index(), LiPai = FpDataSet->FieldByName(FsPai).Index();
        QHash<QString, int> LaLinhas;
        // Keys are gathered before any parent is looked up because a parent may come after its
        // children; of rows with the same key text the last one wins.
        for (int i = 0; i < LiLinhas; ++i)
            LaLinhas.insert(FpDataSet->TextoCelula(i, LiChave), i);
        for (int i = 0; i < LiLinhas; ++i) {
            const QString LsPai = FpDataSet->TextoCelula(i, LiPai);
            // A parent that is missing, the root value or the row itself puts the row at the top.
            FaPai[i] = LsPai == FvRaiz.toString() ? -1 : LaLinhas.value(LsPai, -1);
        }
        // A row inside a cycle of parents would never be reached: it goes to the top.
        for (int i = 0; i < LiLinhas; ++i)
            for (int a = FaPai[i], n = 0; a >= 0 && n <= LiLinhas; a = FaPai[a], ++n)
                if (a == i) {
                    // Only this row is cut loose: with rows 0 and 1 as each other's parent, row 0
                    // goes to the top and row 1 stays beneath it. The bound on n ends the walk for
                    // a row that leads into a cycle without being part of it.
                    FaPai[i] = -1;
                    break;
                }
        // Needs the final parents, hence after the cycle pass. Parents {-1, 0, 0, -1} give
        // FaFilhos[0] = {1, 2}, FaFilhos[4] = {0, 3} and FaPosicao = {0, 0, 1, 1}.
        for (int i = 0; i < LiLinhas; ++i) {
            QVector<int> &LaIrmaos = FaFilhos[FaPai[i] < 0 ? LiLinhas : FaPai[i]];
            FaPosicao[i] = int(LaIrmaos.size());
            LaIrmaos << i;
        }
    }
    endResetModel();
}

int TkvArvoreDados::LinhaDataSet(const QModelIndex &pIndice) const
{
    return pIndice.isValid() ? int(pIndice.internalId()) : -1;
}

QModelIndex TkvArvoreDados::IndiceDaLinha(int piLinha) const
{
    return piLinha >= 0 && piLinha < FaPai.size() ? createIndex(FaPosicao[piLinha], 0, quintptr(piLinha)) : QModelIndex();
}

QModelIndex TkvArvoreDados::index(int piLinha, int piColuna, const QModelIndex &pPai) const
{
    const QVector<int> &LaFilhos = FaFilhos.value(pPai.isValid() ? LinhaDataSet(pPai) : int(FaPai.size()));
    if (piLinha < 0 || piLinha >= LaFilhos.size() || piColuna < 0 || piColuna >= FaColunas.size())
        return {};
    return createIndex(piLinha, piColuna, quintptr(LaFilhos[piLinha]));
}

QModelIndex TkvArvoreDados::parent(const QModelIndex &pIndice) const
{
    const int LiLinha = LinhaDataSet(pIndice);
    return LiLinha < 0 || FaPai[LiLinha] < 0 ? QModelIndex() : IndiceDaLinha(FaPai[LiLinha]);
}

int TkvArvoreDados::rowCount(const QModelIndex &pPai) const
{
    if (pPai.column() > 0)
        return 0;
    return int(FaFilhos.value(pPai.isValid() ? LinhaDataSet(pPai) : int(FaPai.size())).size());
}

int TkvArvoreDados::columnCount(const QModelIndex &) const { return int(FaColunas.size()); }

QVariant TkvArvoreDados::data(const QModelIndex &pIndice, int piPapel) const
{
    const int LiLinha = LinhaDataSet(pIndice);
    const int LiCampo = FaCampos.value(pIndice.column(), -1);
    // FpDataSet goes null by itself when the dataset is destroyed, while the arrays still hold its
    // rows.
    if (LiLinha < 0 || LiCampo < 0 || !FpDataSet)
        return {};
    const TkvColunaArvore &LColuna = FaColunas[pIndice.column()];
    if (LColuna.bCheck)
        return piPapel == Qt::CheckStateRole ? QVariant(FpDataSet->ValorCelula(LiLinha, LiCampo).toInt() == 1 ? Qt::Checked : Qt::Unchecked)
                                             : QVariant();
    // Null is tested first, since toInt would turn it into picture 0.
    if (LColuna.bIcone)
        return piPapel == Qt::DecorationRole && FpIcone && !FpDataSet->ValorCelula(LiLinha, LiCampo).isNull()
                   ? QVariant(FpIcone(FpDataSet->ValorCelula(LiLinha, LiCampo).toInt()))
                   : QVariant();
    return piPapel == Qt::DisplayRole ? QVariant(FpDataSet->TextoCelula(LiLinha, LiCampo)) : QVariant();
}

QVariant TkvArvoreDados::headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel) const
{
    if (peOrientacao == Qt::Horizontal && piPapel == Qt::DisplayRole && piSecao < FaColunas.size())
        return FaColunas[piSecao].sTitulo;
    return {};
}
