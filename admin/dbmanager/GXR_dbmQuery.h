#pragma once

#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QStatusBar;
class QTableView;
class QToolButton;
class TkvEditorSQL;
class TkvModeloConsulta;
class TkvOracleSession;

// The SQL console: runs the text typed (or selected) on a session of its own, logged on with
// the user's logon, so that the user's rights apply and its pending changes are its own until
// "Commit" or "Rollback".
class TFGXR_dbmQuery : public QWidget {
    Q_OBJECT
public:
    explicit TFGXR_dbmQuery(QWidget *pPai = nullptr);
    ~TFGXR_dbmQuery() override;

    // Logs the console's session on with the logon of the program's user.
    void Conecta();
    TkvOracleSession *Sessao() const { return FpSessao.get(); }
    void Executar();
    void Commit();
    void Rollback();
    // Asks what to do with pending changes; false when the user keeps the console open.
    bool ResolvePendencias();

    TkvEditorSQL *MemoPesquisa;
    QPlainTextEdit *memoErro;
    QTableView *cxGrid1DBTableViewMostra;
    QStatusBar *StatusBar1;
    QLabel *FpPainel[3];
    QComboBox *edConsulta;
    QAction *acExecutar;
    QAction *acCommit;
    QAction *acRollback;
    QAction *acGridMode;
    QAction *acAbrir;
    QAction *acGravar;
    QAction *acExportarSemMostrar;
    QToolButton *btAtualizar;
    QToolButton *btExportarDados;
    bool FbConsulta = false;

protected:
    void closeEvent(QCloseEvent *pEvento) override;

private:
    void MontaTela();
    void CarregaConsultas();
    void AtualizaTransacao();
    void AtualizaContagem();
    void Abrir();
    void Gravar();
    void ExportarSemMostrar();
    void ExportarDados();
    void Atualizar();

    std::unique_ptr<TkvOracleSession> FpSessao;
    TkvModeloConsulta *FpModelo;
    QString FsUltimaConsulta;
};
