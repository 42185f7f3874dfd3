#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVarLengthArray>

class TkvOracleDataSet;

// One field of a pivot report: the dataset's field, its caption and where it goes. A field of
// the list (Lista) waits, out of the table, until it is moved to an area. A date field grouped
// by month crosses as "mmm/aaaa", in the order of the months; a data field sums its numbers
// (or joins its texts) or counts its rows.
struct TkvCampoPivo {
    enum TArea { Linha, Coluna, Dado, Lista };
    enum TAgrupamento { SemAgrupamento, PorMes };
    enum TResumo { Soma, Contagem };
    QString sCampo;
    QString sTitulo;
    TArea eArea;
    TAgrupamento eAgrupamento = SemAgrupamento;
    TResumo eResumo = Soma;
};

// A cross table over a dataset's rows: one row per combination of the row fields' values, one
// column per (combination of the column fields' values, data field), both sorted (texts
// without case, months in order). A cell keeps only the dataset rows that fall in it and shows,
// when asked, its summary. No totals. ResumoMudou is emitted whenever the summary was rebuilt
// (new rows, a field moved).
class TkvModeloPivo : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TkvModeloPivo(QObject *poDono = nullptr);

    void DefineCampos(const QList<TkvCampoPivo> &paCampos);
    const QList<TkvCampoPivo> &Campos() const { return FaCampos; }
    // Moves the field psCampo to peArea at piPosicao among that area's fields (-1: last) and
    // rebuilds the table; false for an unknown field.
    bool MoveCampo(const QString &psCampo, TkvCampoPivo::TArea peArea, int piPosicao = -1);
    // The captions of the fields of an area, in order.
    QStringList Titulos(TkvCampoPivo::TArea peArea) const;
    // Reads the dataset's rows again.
    void Monta(const TkvOracleDataSet *poDados);

    int rowCount(const QModelIndex &pPai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pPai = QModelIndex()) const override;
    QVariant data(const QModelIndex &pIndice, int piPapel = Qt::DisplayRole) const override;
    QVariant headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel = Qt::DisplayRole) const override;

    // The summary of a cell as a number (0 for an empty cell or a text field).
    double Valor(int piLinha, int piColuna) const;
    // The dataset rows of a cell, in dataset order.
    QList<int> LinhasDaCelula(const QModelIndex &pIndice) const;
    const TkvOracleDataSet *Dados() const { return FpDados; }

signals:
    void ResumoMudou();

private:
    struct TEixo {
        QStringList slTitulos;
        QList<int> aChaveDaLinha;   // dataset row -> position on the axis
    };
    QList<int> Indices(TkvCampoPivo::TArea peArea) const;
    QList<const TkvCampoPivo *> DaArea(TkvCampoPivo::TArea peArea) const;
    TEixo MontaEixo(TkvCampoPivo::TArea peArea) const;
    bool EhNumero(int piCampo) const;

    QList<TkvCampoPivo> FaCampos;
    const TkvOracleDataSet *FpDados = nullptr;
    QStringList FslLinhas;
    QStringList FslColunas;
    QList<int> FaCamposDado;   // dataset field index of each data field
    QList<TkvCampoPivo::TResumo> FaResumos;
    QHash<quint64, QVarLengthArray<int, 1>> FaCelulas;   // (row << 32 | column value) -> dataset rows
};
