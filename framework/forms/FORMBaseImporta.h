#pragma once

#include "FORMBase.h"
#include "kvImportacao.h"
#include "kvPlanilha.h"

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTextEdit;
class QToolButton;
class TkvDescritorPacote;
class TkvGridDBTableView;
class TkvOracleDataSet;
class TkvOracleSession;

// The spreadsheet import wizard: loads a sheet of an XLSX or XLS file, relates its columns to
// the target fields and processes the rows one by one, each under a savepoint of its own.
// Used as it stands through Executar (one call of a package procedure per row, its arguments
// the target fields), or by descendants that add their fields (DefineCampos, AdicionaCampo)
// and their row processing (ProcessaLinha, through ValorCampo).
class T_FormImporta : public T_FormBasico {
    Q_OBJECT
public:
    explicit T_FormImporta(QWidget *pPai = nullptr);
    ~T_FormImporta() override;

    // The generic use: the procedure's arguments become the target fields, and each row calls
    // it once. Shows the wizard (modal, freed when closed) and returns it. Without a session,
    // the application's (DefineSessaoPadrao). Throws EkvErroDataSet when user_arguments knows
    // no such procedure.
    static T_FormImporta *Executar(const QString &psNomePacote, const QString &psNomeFuncao,
                                   TkvOracleSession *poSessao = nullptr);
    static void DefineSessaoPadrao(std::function<TkvOracleSession *()> pSessao);
    // The open and save dialogs (pbSalvar), replaceable by tests; an empty answer cancels.
    using TEscolheArquivo = std::function<QString(QWidget *pPai, bool pbSalvar, const QString &psAtual)>;
    static void DefineEscolhaArquivo(TEscolheArquivo pEscolhe);

    void ApresentaDados() override;

    TkvOracleSession *Sessao() const { return FpSessao; }
    void SetSessao(TkvOracleSession *poSessao) { FpSessao = poSessao; }

    // Appends a target field.
    void AdicionaCampo(const QString &psCampo, const QString &psNomesAlternativos, const QString &psTipo,
                       const QString &psExplicacao, const QString &psCampoPlanilha = QString(),
                       const QString &psValorFixo = QString());
    // The value of a target field for the current row: null when the field is missing,
    // unmapped or blank; the fixed value; the cell. A mapped column the sheet lacks gives
    // null, with one warning per run.
    QVariant ValorCampo(const QString &psCampo);
    // Records an error of the current row: the log, the row's message, the counters.
    void RegistraErro(const QString &psMensagem);
    // Opens the file and lists its sheets; an error dialog and false when it cannot.
    bool ConectaPlanilha(const QString &psArquivo, QStringList &pslPlanilhas);

    int Processados() const { return FiProcessados; }
    int Erros() const { return FiErros; }

    QLineEdit *edCaminho;
    QToolButton *btCaminho;
    QPushButton *btConectar;
    QComboBox *edPlanilha;
    QPushButton *btMostrar;
    QTableView *gridConfig;
    TkvGridDBTableView *gridExcel;
    QPushButton *btProcessar;
    QPushButton *btCancelar;
    QPushButton *btModelo;
    QAction *acCancelar;
    QAction *acModelo;
    QProgressBar *cxProgresso;
    QLineEdit *edProcessados;
    QLineEdit *edErros;
    QCheckBox *cbIgnorarErros;
    QTextEdit *memoLog;
    QTextEdit *memInstrucoes;

protected:
    // Fills the mapping table; the base leaves it as the generic use loaded it.
    virtual void DefineCampos() {}
    // Before the first row of a run.
    virtual void AntesProcessar() {}
    // After a run that is to be kept: commits and says so.
    virtual void FinalizaImportacao();
    // Processes the current row; the base calls the procedure of the generic use. An
    // exception is the row's error.
    virtual void ProcessaLinha();

    void showEvent(QShowEvent *pEvento) override;

    // The current row's value of a sheet column (its index in the sheet), null past the end.
    QVariant Celula(int piColuna) const;
    // Column names of the sheet shown (empty before "Mostrar").
    const QStringList &ColunasPlanilha() const { return FAba.aColunas; }
    // For descendants whose target fields change with a choice of the user: empties the
    // mapping table, and maps the sheet shown to the fields added since.
    void LimpaCampos();
    void RemapeiaColunas();
    // The generic use's target fields: the arguments of FsNomePacote.FsNomeFuncao.
    void CarregaArgumentos();
    // The mapping table as it stands.
    QList<kvImportacao::TCampo> Campos() const;

    bool fbCancelar = false;
    bool fbAvisoCampoInexistente = false;
    QString FsCampoBase;
    bool fbErro = false;
    int FiErros = 0;
    int FiProcessados = 0;
    QString FsErro;
    bool FbIgnoraErros = false;
    int FiCampoBase = -1;
    QString FsNomePacote;
    QString FsNomeFuncao;

private:
    void MontaTela();
    void Conectar();
    void Mostrar();
    void Processar();
    void GravarModelo();
    void ProcuraArquivo();
    void DefineCampos(const QList<kvImportacao::TCampo> &paCampos);
    int LinhaDoCampo(const QString &psCampo) const;
    QString TextoIdentificador() const;
    void MostraContadores();
    void CarregaLinhas();

    QLabel *FpRotuloLog;
    TkvOracleSession *FpSessao = nullptr;
    QStandardItemModel *memCampos;
    TkvOracleDataSet *memOrigem;
    std::unique_ptr<TkvPlanilha> FoPlanilha;
    TkvAbaPlanilha FAba;
    std::unique_ptr<TkvDescritorPacote> FoDescritor;
    bool FbCamposDefinidos = false;
    bool FbProcessando = false;
    QStringList FaOpcoesPlanilha;    // the drop-down of "Campos da Planilha"
};
