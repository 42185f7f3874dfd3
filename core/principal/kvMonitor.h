#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>

#include <functional>

// The performance monitor: the durations of timed steps, kept in memory for the run. Steps
// started while another runs are part of it: only the outermost one makes a row.
class TkvMonitorAcoes : public QAbstractTableModel {
    Q_OBJECT
public:
    struct TLinha {
        QDateTime DHInicio;
        QDateTime DHTermino;
        QString Descricao;
        double TempoSegundos = 0;
    };

    explicit TkvMonitorAcoes(QObject *poDono = nullptr);

    void Inicia(const QString &psDescricao);
    // Without a step running, does nothing.
    void Termina();
    int Nivel() const { return FiNivel; }
    const QList<TLinha> &Linhas() const { return FaLinhas; }
    // The clock (tests give their own).
    void DefineRelogio(std::function<QDateTime()> pfRelogio) { FfRelogio = std::move(pfRelogio); }

    int rowCount(const QModelIndex &poPai = QModelIndex()) const override;
    int columnCount(const QModelIndex &poPai = QModelIndex()) const override;
    QVariant data(const QModelIndex &poIndice, int piPapel = Qt::DisplayRole) const override;
    QVariant headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel = Qt::DisplayRole) const override;

private:
    QList<TLinha> FaLinhas;
    TLinha FLinhaAberta;
    int FiNivel = 0;
    std::function<QDateTime()> FfRelogio;
};
