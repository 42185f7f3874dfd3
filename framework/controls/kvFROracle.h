#pragma once

#include <QMenu>
#include <QToolButton>
#include <QVariant>

#include <functional>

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
    int CodigoMenu = -1;
};

// The "Relatórios" button of a screen: the stored reports granted to the user under one menu
// code, the chosen one handed to the screen (OnImprimeRelatorio), and the screen's answers to
// the report's variables while it runs (OnGetValue, installed as the access control's hook).
class TkvBotaoRelatorio : public QToolButton {
    Q_OBJECT
public:
    explicit TkvBotaoRelatorio(QWidget *pPai = nullptr);

    TkvReportButtonOptions KOVAOptions;
    std::function<QVariant(const QString &psNome, const QVariant &pvValor)> OnGetValue;
    std::function<void(const QString &AParamName, QVariant &AParamValue)> OnGetParams;
    std::function<void(int ACodRelatorio, bool &AAbort)> OnBeforeReport;
    std::function<void(int piCodRelatorio)> OnImprimeRelatorio;
    std::function<void(TkvBotaoRelatorio *)> OnAfterReport;

    // Rebuilds the menu for KOVAOptions.CodigoMenu; the button shows only with entries.
    // A failing query raises.
    void PrepareMenu();
    void ImprimirRelatorio(int ACodRelatorio);
    int NumRelatorios() const;
    int CodMenuSelecionado() const { return FiCodMenuSelecionado; }
    int CodRelatorioAtual() const { return FiCodRelatorioAtual; }
    QMenu *Menu() const { return FMenu; }

private:
    QMenu *FMenu;
    int FiCodMenuSelecionado = 0;
    int FiCodRelatorioAtual = 0;
};
