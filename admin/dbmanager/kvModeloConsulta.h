#pragma once

#include "kvCampo.h"
#include "kvPgConexao.h"

#include <QAbstractTableModel>

#include <vector>

class TkvOracleSession;

// The SQL console's result: either every row read at once, or a server cursor read a block at
// a time as the view scrolls to its end ("Grid Mode"). Rows stay in libpq's results; a cell
// becomes text only when it is shown.
class TkvModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TkvModeloConsulta(QObject *pPai = nullptr);
    ~TkvModeloConsulta() override;

    // Opens psSQL on the session. With a cursor and no transaction open, one is opened for
    // it and ended by Fecha (the cursor lives only inside a transaction). Throws EkvErroBanco
    // with the line and column of psSQL.
    void Abre(TkvOracleSession *poSessao, const QString &psSQL, bool pbCursor);
    // Closes the cursor; the rows read stay shown until the next Abre.
    void Fecha();
    void Limpa();
    bool CursorAberto() const { return FbCursorAberto; }
    // Whether the transaction open on the session is only the cursor's (no work of the user's).
    bool TransacaoDoCursor() const { return FbCursorAberto && FbTransacaoPropria; }
    int LinhasLidas() const { return FiLinhas; }
    int TamanhoBloco() const { return FiBloco; }
    void SetTamanhoBloco(int piLinhas) { FiBloco = piLinhas; }

    int rowCount(const QModelIndex &pPai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pPai = QModelIndex()) const override;
    QVariant data(const QModelIndex &pIndice, int piPapel = Qt::DisplayRole) const override;
    QVariant headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &pPai) const override;
    void fetchMore(const QModelIndex &pPai) override;

private:
    void LeBloco();
    void Colunas(const TkvPgResultado &poResultado);

    TkvOracleSession *FpSessao = nullptr;
    std::vector<TkvPgResultado> FaBlocos;
    std::vector<int> FaInicio;   // first row of each block
    std::vector<TkvTipoCampo> FaTipos;
    QStringList FaNomes;
    int FiLinhas = 0;
    int FiBloco = 500;
    bool FbCursorAberto = false;
    bool FbTransacaoPropria = false;
};
