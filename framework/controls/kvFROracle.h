#pragma once

#include <QMenu>
#include <QToolButton>
#include <QVariant>

#include <functional>

class IkvConsultaRelatorio;
class IkvMotorRelatorio;

// An entry of the report button's menu: a report, or (report -1) a sub-menu.
class TkvReportButtonMenuItem : public QAction {
    Q_OBJECT
public:
    using QAction::QAction;
    int Sequencia = 0;
    int CodigoMenu = 0;
    int CodigoRelatorio = -1;
};

struct TkvReportButtonOptions {
    int CodigoMenu = -1;    // the menu entry whose reports the button offers
    int CodigoRelatorio = -1;
    QString Menu;
};

// What the button does with the chosen report: hands it to the screen (OnImprimeRelatorio, as
// GXR's screens show it in a tab), or loads, shows, exports and mails it itself (WQM).
enum class TkvModoBotaoRelatorio { Tela, Proprio };

// The "Relatórios" button of a screen: the stored reports under one menu code, and the
// screen's answers to the report's variables while it runs (OnGetValue, installed as the
// access control's hook). In mode Tela the menu holds the entries granted to the user in
// GXR's menu and a failing query raises; in mode Proprio it holds the active entries below
// the code in any program's menu, and a failure leaves the menu as far as it got.
class TkvBotaoRelatorio : public QToolButton {
    Q_OBJECT
public:
    explicit TkvBotaoRelatorio(QWidget *pPai = nullptr);

    // The mode of buttons created from now on (a program sets it once at start-up).
    static void DefineModoPadrao(TkvModoBotaoRelatorio peModo);
    TkvModoBotaoRelatorio Modo() const { return FeModo; }
    void SetModo(TkvModoBotaoRelatorio peModo) { FeModo = peModo; }

    TkvReportButtonOptions KOVAOptions;
    std::function<QVariant(const QString &psNome, const QVariant &pvValor)> OnGetValue;
    std::function<void(const QString &AParamName, QVariant &AParamValue)> OnGetParams;
    // Before the report runs, once per dataset; the screen may re-point its statement.
    std::function<void(const QString &ADataSetName, IkvConsultaRelatorio &AOracleDataSet)> OnBeforeOpenDataSet;
    // AAbort: nothing is read from the database; the report is whatever the engine holds.
    std::function<void(int ACodRelatorio, bool &AAbort)> OnBeforeReport;
    std::function<void(int piCodRelatorio)> OnImprimeRelatorio;
    std::function<void(TkvBotaoRelatorio *)> OnAfterReport;

    // Rebuilds the menu for KOVAOptions.CodigoMenu; the button shows only with entries.
    void PrepareMenu();
    // Tela: hands the report to the screen. Proprio: loads it and shows its preview.
    void ImprimirRelatorio(int ACodRelatorio);
    // Loads the report and writes it as PDF without a dialog (".PDF" appended to a name of
    // another extension); true when the file now exists.
    bool ExportToPDF(int ACodRelatorio, const QString &ATitle, const QString &AFileName);
    // The report as a PDF attached to the user's e-mail dialog; its result, or false.
    bool EnviarEmailUsuario(int piCodRelatorio, const QString &psTitulo, const QString &psDestino,
                            const QString &psTexto);
    // The same sent at once through the user's own account (its configured sources: no
    // account or password passes through here); psErros gets what went wrong.
    bool EnviarEmail(int piCodRelatorio, const QString &psTitulo, const QString &psDestino, const QString &psTexto,
                     QString &psErros);

    int NumRelatorios() const;
    int CodMenuSelecionado() const { return FiCodMenuSelecionado; }
    int CodRelatorioAtual() const { return FiCodRelatorioAtual; }
    QMenu *Menu() const { return FMenu; }

private:
    void MontaMenu();
    // Loads the report into the engine (or leaves it when OnBeforeReport aborts); false after
    // the failure was shown.
    bool CarregaRelatorio(int ACodRelatorio);
    bool Prepara();
    IkvMotorRelatorio *Motor() const;

    QMenu *FMenu;
    TkvModoBotaoRelatorio FeModo;
    int FiCodMenuSelecionado = 0;
    int FiCodRelatorioAtual = 0;
};
