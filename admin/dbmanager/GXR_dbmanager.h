#pragma once

#include <QWidget>

#include <memory>

class QAction;
class QTabWidget;
class TFGXR_dbmQuery;
class TkvOracleSession;

// The database manager: a workspace of closable tool tabs (SQL consoles, table, view and
// PL/SQL browsers, invalid objects, the script runner and the spreadsheet loader). One per
// program run. The browsers and the loader share the manager's session, logged on with the
// user's logon (never the program's own session, whose work other screens commit); each
// console has a session of its own.
class TFGXR_dbmanager : public QWidget {
    Q_OBJECT
public:
    // Opens the manager inside poPainel (a tab of the main window); when it is already open,
    // does nothing and returns false.
    static bool Execute(QWidget *poPainel);
    // The manager of the run, made (without a parent, connected) when there is none. The main
    // window reaches it by the class name "TFGXR_dbmanager" (command 3) and puts it in a tab.
    static TFGXR_dbmanager *Abre();
    static TFGXR_dbmanager *Instancia();
    ~TFGXR_dbmanager() override;

    TkvOracleSession *Sessao() const { return FpSessao.get(); }
    QTabWidget *dockSQL() const { return FpAbas; }
    // A new console "SQL n" (n: the tabs open plus one).
    TFGXR_dbmQuery *NovaSQL();
    // The script tool in a new tab, with the file loaded when one is named.
    QWidget *AbreScript(const QString &psArquivo = QString());
    // The spreadsheet loader in a new tab.
    QWidget *AbreImportacao();
    // Logs the manager's session off and on again (asks first when work is pending).
    void Reconectar();

    QAction *acNovaSQL;
    QAction *acTabelas;
    QAction *acViews;
    QAction *acImportar;
    QAction *acPLSQL;
    QAction *acInvalidos;
    QAction *acScripts;
    QAction *acReconectar;

protected:
    void closeEvent(QCloseEvent *pEvento) override;

private:
    explicit TFGXR_dbmanager(QWidget *pPai = nullptr);
    void Conecta();
    // Puts the tool in a new tab and shows it.
    QWidget *AbreFerramenta(QWidget *poFerramenta, const QString &psTitulo);
    bool FechaAba(int piIndice);

    std::unique_ptr<TkvOracleSession> FpSessao;
    QTabWidget *FpAbas;
};
