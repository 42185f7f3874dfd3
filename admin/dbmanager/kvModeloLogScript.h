/*
 * Declares a read-only table model over a script log that it points to but does not own.
 */
#pragma once

#include <QAbstractTableModel>

class TkvLogScript;

// The script log as a grid: one row per logged command.
class TkvModeloLogScript : public QAbstractTableModel {
    Q_OBJECT
public:
    // The order is the column number and matches the titles in headerData. CiColunas stays last,
    // as its value, 10, is the column count.
    enum { CiConexao, CiArquivo, CiDtComando, CiComando, CiLinha, CiMensagem, CiErro, CiFinalizado, CiTempo, CiBoolErro, CiColunas };
    explicit TkvModeloLogScript(TkvLogScript *poLog, QObject *pPai = nullptr);

    int rowCount(const QModelIndex &pPai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pPai = QModelIndex()) const override;
    QVariant data(const QModelIndex &pIndice, int piPapel = Qt::DisplayRole) const override;
    QVariant headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel = Qt::DisplayRole) const override;

private:
    TkvLogScript *FpLog;
};
