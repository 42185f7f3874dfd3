#pragma once

#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class QAction;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class QSplitter;
class TkvCheckBoxCombo;
class TkvEditorSQL;
class TkvExecutorScript;
class TkvLogScript;
class TkvOracleSession;

// The script runner: runs the editor's script on each chosen customer database in turn,
// logging every command with its time, feedback and error, nested files under their "@" row.
// The connections come from vw_kova_conexao, labelled user@host:port/database; the password of
// each comes from the installation settings (group ConexoesClientes, key: the connection's
// code) or libpq's password file, and is never shown or logged.
class TFGXR_Scripts : public QWidget {
    Q_OBJECT
public:
    static TFGXR_Scripts *Execute();
    ~TFGXR_Scripts() override;

    void AbrirScript(const QString &psArquivo);
    void CarregaConexoes(TkvOracleSession *poSessao);
    void Executar();
    TkvLogScript *Log() const { return memProcessamento; }

    TkvEditorSQL *memoScript;
    TkvCheckBoxCombo *edConexaoCliente;
    QTableView *vwProcessamento;
    QTreeWidget *tvHistorico;
    QAction *acAbrir;
    QAction *acGravar;
    QAction *acExecutar;
    QString FsArquivo;

private:
    struct TConexao {
        QString sRotulo;
        QString sServidor;
        QString sUsuario;
    };
    TFGXR_Scripts();
    void Iniciar(TkvExecutorScript &poExecutor);
    void Gravar();
    void MostraNaArvore(int piLinha);

    TkvLogScript *memProcessamento;
    std::unique_ptr<TkvOracleSession> SessaoScript;
    std::map<qint64, TConexao> FaConexoes;
    std::vector<qint64> FaOrdem;    // the codes in the list's order
    std::map<QString, QTreeWidgetItem *> FaNos;
    QSplitter *FpDivisor;
};
