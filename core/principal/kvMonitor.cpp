/*
 * Times steps and shows the finished ones as a read-only table. Inicia and Termina must be paired,
 * since a nesting counter decides when the open row is complete and joins the list.
 */
#include "kvMonitor.h"

#include <QLocale>

TkvMonitorAcoes::TkvMonitorAcoes(QObject *poDono)
    : QAbstractTableModel(poDono)
    , FfRelogio([] { return QDateTime::currentDateTime(); })
{
}

void TkvMonitorAcoes::Inicia(const QString &psDescricao)
{
    // Starting A, then B, then ending both takes the level 0, 1, 2, 1, 0 and gives one row,
    // described as A.
    if (FiNivel == 0) {
        FLinhaAberta = TLinha();
        FLinhaAberta.DHInicio = FfRelogio();
        FLinhaAberta.Descricao = psDescricao.left(1000);
    }
    ++FiNivel;
}

void TkvMonitorAcoes::Termina()
{
    if (FiNivel == 0)
        return;
    if (--FiNivel > 0)
        return;
    FLinhaAberta.DHTermino = FfRelogio();
    // Kept in seconds: 1500 ms become 1.5, which data() shows as "1,500".
    FLinhaAberta.TempoSegundos = FLinhaAberta.DHInicio.msecsTo(FLinhaAberta.DHTermino) / 1000.0;
    // First and last are both the old size: one row added at the end. The append must stay between
    // the begin and end calls so that attached views follow it.
    beginInsertRows(QModelIndex(), int(FaLinhas.size()), int(FaLinhas.size()));
    FaLinhas.append(FLinhaAberta);
    endInsertRows();
}

// A table has no child rows, so a valid parent answers 0.
int TkvMonitorAcoes::rowCount(const QModelIndex &poPai) const { return poPai.isValid() ? 0 : int(FaLinhas.size()); }

int TkvMonitorAcoes::columnCount(const QModelIndex &poPai) const { return poPai.isValid() ? 0 : 4; }

QVariant TkvMonitorAcoes::data(const QModelIndex &poIndice, int piPapel) const
{
    if (!poIndice.isValid() || poIndice.row() >= FaLinhas.size() || piPapel != Qt::DisplayRole)
        return {};
    const TLinha &LLinha = FaLinhas[poIndice.row()];
    switch (poIndice.column()) {
    case 0: return LLinha.DHInicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss.zzz"));
    case 1: return LLinha.DHTermino.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss.zzz"));
    case 2: return LLinha.Descricao;
    case 3: return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(LLinha.TempoSegundos, 'f', 3);
    default: return {};
    }
}

QVariant TkvMonitorAcoes::headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel) const
{
    if (peOrientacao != Qt::Horizontal || piPapel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(piSecao, peOrientacao, piPapel);
    static const char *const CTitulos[] = {"Iniciado em", "Terminado em", "Descrição", "Tempo (segundos)"};
    return piSecao >= 0 && piSecao < 4 ? QString::fromUtf8(CTitulos[piSecao]) : QVariant();
}
