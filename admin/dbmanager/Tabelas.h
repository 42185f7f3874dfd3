#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QProgressBar;
class QTabWidget;
class TkvGridDBTableView;
class TkvOracleDataSet;
class TkvOracleSession;

// The table browser: the tables of the schema with their module, rows and comment; their
// columns, indexes, check constraints, foreign keys and rows; table and column comments;
// the dependency diagram; and the export of the dictionary's "*" tables as three files.
class TFTabelas : public QWidget {
    Q_OBJECT
public:
    static TFTabelas *Execute(TkvOracleSession *poSessao);

    // Writes Tabelas.txt, Tabelas_Campos.txt and Tabelas_Relacionamento.txt into the folder
    // for the tables whose comment holds "*". Throws when a count or a file fails.
    void Exporta(const QString &psPasta);
    // Sets the comment of the selected table (or of the selected column of "Campos").
    void ComentarioTabela();
    void ComentarioCampo();
    void Diagrama();
    void Reabre();
    TkvOracleSession *Sessao() const { return FpSessao; }

    TkvGridDBTableView *gridTabelas;
    TkvGridDBTableView *gridCampos;
    TkvGridDBTableView *gridIndices;
    TkvGridDBTableView *gridRestricoes;
    TkvGridDBTableView *gridRelacionamentos;
    TkvGridDBTableView *gridDados;
    QTabWidget *pcDetalhes;
    QProgressBar *pbExportacao;
    QLabel *lbExportacao;
    QAction *acComentario;
    QAction *acComentarioCampo;
    QAction *acDiagrama;
    QAction *acExportar;

private:
    explicit TFTabelas(TkvOracleSession *poSessao);
    QString TabelaAtual() const;
    void SegueTabela();
    void Exportar();

    TkvOracleSession *FpSessao;
    TkvOracleDataSet *qTabelas;
};
