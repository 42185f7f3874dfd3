/*
 * Presents a script log to a Qt view without copying it: the cells are read from the log's own
 * lines each time the view asks. The constructor ties the log's signals to the model's
 * notifications, so that a new, changed or cleared line reaches the screen. The log is held by
 * plain pointer and not owned, so it has to live as long as views read this model.
 */
#include "kvModeloLogScript.h"

#include "dbmScript.h"

#include <QBrush>
#include <QColor>
#include <QLocale>

TkvModeloLogScript::TkvModeloLogScript(TkvLogScript *poLog, QObject *pPai) : QAbstractTableModel(pPai), FpLog(poLog)
{
    connect(FpLog, &TkvLogScript::LinhaIncluida, this, [this](int piLinha) {
        beginInsertRows(QModelIndex(), piLinha, piLinha);
        endInsertRows();
    });
    // Repaints the whole row, columns 0 to 9, because the signal tells the line but not which
    // values changed.
    connect(FpLog, &TkvLogScript::LinhaAlterada, this,
            [this](int piLinha) { emit dataChanged(index(piLinha, 0), index(piLinha, CiColunas - 1)); });
    connect(FpLog, &TkvLogScript::Limpo, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int TkvModeloLogScript::rowCount(const QModelIndex &pPai) const { return pPai.isValid() ? 0 : int(FpLog->Linhas().size()); }

int TkvModeloLogScript::columnCount(const QModelIndex &pPai) const { return pPai.isValid() ? 0 : CiColunas; }

QVariant TkvModeloLogScript::data(const QModelIndex &pIndice, int piPapel) const
{
    if (!pIndice.isValid() || pIndice.row() >= rowCount())
        return QVariant();
    const TkvLinhaLogScript &LLinha = FpLog->Linhas()[size_t(pIndice.row())];
    // Tested before the role filter below, so a failed command is red in every column.
    if (piPapel == Qt::ForegroundRole && LLinha.Erro())
        return QBrush(QColor(0xb0, 0x00, 0x00));
    if (piPapel != Qt::DisplayRole)
        return QVariant();
    const QString CsData = QStringLiteral("dd/MM/yyyy hh:mm:ss");
    switch (pIndice.column()) {
    case CiConexao: return LLinha.sConexao;
    case CiArquivo: return LLinha.sArquivo;
    case CiDtComando: return LLinha.dtComando.toString(CsData);
    case CiComando: return LLinha.sComando;
    // A line number of 0 or less shows as an empty cell.
    case CiLinha: return LLinha.iLinha > 0 ? QVariant(LLinha.iLinha) : QVariant();
    case CiMensagem: return LLinha.sMensagem;
    case CiErro: return LLinha.sErro;
    case CiFinalizado: return LLinha.dtFinalizado.isValid() ? LLinha.dtFinalizado.toString(CsData) : QString();
    // Brazilian format with two decimals: 1.5 seconds shows as "1,50".
    case CiTempo: return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(LLinha.Tempo(), 'f', 2);
    case CiBoolErro: return LLinha.Erro() ? 1 : 0;
    default: return QVariant();
    }
}

QVariant TkvModeloLogScript::headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel) const
{
    static const QStringList CTitulos = {QStringLiteral("Conexão"), QStringLiteral("Arquivo"), QStringLiteral("DtComando"),
                                         QStringLiteral("Comando"), QStringLiteral("Linha"), QStringLiteral("Mensagem"),
                                         QStringLiteral("Mensagem de Erro"), QStringLiteral("Finalizado em"),
                                         QStringLiteral("Tempo (segundos)"), QStringLiteral("Erro")};
    if (piPapel != Qt::DisplayRole || peOrientacao != Qt::Horizontal)
        return QVariant();
    // value() gives an empty string for a section outside the list, where operator[] would not
    // check.
    return CTitulos.value(piSecao);
}
