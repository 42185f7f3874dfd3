#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QCheckBox;
class QToolButton;
class QVBoxLayout;
class TkvGridDBTableView;
class TkvOracleDataSet;

// A dialog that may run its activation work again (kept for descendants that ask it).
class TkvHackForm : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    bool ForcarOnActivate = false;
};

// A modal list dialog over a dataset its descendant gives (AtribuirDataSet): a filter panel at
// the left (hidden unless the descendant shows it), record buttons and the grid. The base binds
// no handler to the record actions; their data() holds the TkvTipoAcaoCadastro they stand for.
class TFkvForm : public TkvHackForm {
    Q_OBJECT
public:
    explicit TFkvForm(QWidget *pPai = nullptr);

    // Shows the dialog of class T modally; whether anything was changed.
    template <class T>
    static bool Execute()
    {
        return Execute([] { return new T; });
    }
    static bool Execute(const std::function<TFkvForm *()> &pfCria);

    bool MostrarFiltro = false;
    bool GravarPosicaoForm = false;
    bool Alterado() const { return FAlterado; }
    // The filter panel open (its controls shown) or folded to its caption.
    bool FiltroExpandido() const;
    void SetFiltroExpandido(bool pb);

    QWidget *lgFiltro;
    QWidget *lgFiltroDados;
    QToolButton *buFiltroOn;
    QCheckBox *edFiltroAutoOcultar;
    TkvGridDBTableView *tvCadastro;
    QAction *acIncluir;
    QAction *acEditar;
    QAction *acExcluir;
    QAction *acConsultar;
    QAction *acFiltroOn;
    QAction *acFiltroOff;

protected:
    // Opens the dataset and applies the filter; an error is shown and the list stays empty.
    virtual void PrepararTelaInicial();
    // Descendants set FDataSet here.
    virtual void AtribuirDataSet() {}
    virtual void AcaoFiltroOn();
    virtual void AcaoFiltroOff();
    void showEvent(QShowEvent *pEvento) override;
    void keyPressEvent(QKeyEvent *pEvento) override;
    // Toggles the filter panel's visibility.
    void pnAcaoCadastroButtonFilterClick();

    bool FRefreshRequerido = false;
    bool FAlterado = false;
    TkvOracleDataSet *FDataSet = nullptr;

private:
    QToolButton *FpCabecalhoFiltro;
    QWidget *FpConteudoFiltro;
    bool FbAtivado = false;
};

// Enter moves the focus on (Shift+Enter back) unless a list or a multi-line text has it.
bool kvEnterComoTab(QWidget *poJanela, QKeyEvent *pEvento);
