#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"
#include "kvDetalhesCache.h"
#include "kvFormCadastro.h"

#include <QPointer>

#include <memory>

class QChartView;
class QCompleter;
class QDateTimeEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class TkvComboBoxLookup;
class TkvComboBoxLookupCCusto;
class TkvComboBoxLookupConstante;
class TkvComboBoxLookupEmpresa;
class TkvCurrencyEditDB;
class TkvDateEdit;
class TkvFiltroDataEdit;
class TkvGridDBTableView;
class TkvMemo;
class TkvTextEdit;
class TPkgjrt;

// "Gerenciamento de Processos Trabalhistas": the labour lawsuits of a head-office company.
// A lawsuit and its cached lists (values, claimants, hearings, phases, witnesses, co-liable
// cost centres, report answers) are saved together: PROCESSOCAD, then each list under the
// lawsuit's key, the commit last; a refusal rolls all back and every list keeps its rows.
// Settlements and the object list are written and committed at once, and only once the
// lawsuit (and, for a settlement, its claimant) has been saved.
class TdmJTR_Processo : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmJTR_Processo(QObject *AOwner = nullptr);
    ~TdmJTR_Processo() override;

    // The module its forms reach while it lives.
    static TdmJTR_Processo *Atual();

    std::unique_ptr<TPkgjrt> oPKG;
    // The lawsuit's lists (cached until the lawsuit is saved) and the current claimant's
    // settlements (written at once).
    TkvOracleDataSet *QValores;
    TkvOracleDataSet *QReclamantes;
    TkvOracleDataSet *QPrazos;
    TkvOracleDataSet *QObjetos;
    TkvOracleDataSet *QFases;
    TkvOracleDataSet *QTestemunhas;
    TkvOracleDataSet *QLitis;
    TkvOracleDataSet *QRelInterno;
    TkvOracleDataSet *QQuitacoes;
    // The list screen's tabs, read once when first shown.
    TkvOracleDataSet *QAgenda;
    TkvOracleDataSet *QPagamentos;
    TkvOracleDataSet *QGrafico;
    TkvOracleDataSet *QPesqTestemunhas;
    // Every active object type, ticked when the lawsuit has it.
    TkvOracleDataSet *QListaObj;
    struct TItemLista {
        QVariant vCodProcessoObjeto;
        int iCodTipoObjeto;
        QString sNome;
        bool bEscolhido;
        bool bPadrao;
    };
    QList<TItemLista> memEditaLista;

    // The lawsuit being edited (-1 while new) and the current claimant (null while unsaved).
    QVariant CodProcesso() const;
    QVariant CodReclamanteGravado() const;
    // Why the settlement or object-list actions wait (empty: they may run).
    QString MotivoSemQuitacao() const;
    QString MotivoSemListaObjetos() const;

    // A list's dialog (0 include, 1 change, 2 delete).
    enum TLista { slReclamantes, slPrazos, slFases, slTestemunhas, slLitis, slRelatorio };
    void ListaAcao(TLista peLista, int piAcao);
    // Settlements: include with the current claimant, change, delete; "Criar SPA" re-reads.
    void QuitacaoAcao(int piAcao);
    void LeQuitacoes(const QVariant &pvFocoItem = QVariant());
    // The object list: read into memEditaLista; written (only the changed ticks) and committed.
    void EditaListaObjetos();
    // The number of rows written.
    int GravaListaObjetos();
    // The tabs of the list screen: opened with the filter of the moment.
    void AbreAba(TkvOracleDataSet *poDados);

    // After the lawsuit's commit: the lists take their written rows.
    void ConfirmaDetalhes() { FDetalhes.Confirma(); }

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void ExecutaAtualizacao() override;
    void ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao) override;

private:
    TkvDetalhesCache FDetalhes{QStringLiteral("CODPROCESSO")};
    static QPointer<TdmJTR_Processo> FoAtual;
};

class TFJTR_Processo : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFJTR_Processo(QObject *poDono);

    TkvComboBoxLookupEmpresa *edEmpresa;
    TkvComboBoxLookupConstante *edAtivos;
    TkvFiltroDataEdit *edPeriodo;
    QTabWidget *pgAbas;
    TkvGridDBTableView *grAgenda;
    TkvGridDBTableView *grPagamentos;
    QChartView *chGrafico;
    TkvGridDBTableView *grTestemunhas;

    QString ValidarFiltro() override;
    // The chart from QGrafico: one bar per region, object and cost centre.
    void MontaGrafico();

private:
    TdmJTR_Processo *FpModulo;
};

class TFJTR_Processo_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFJTR_Processo_Cadastro(QObject *poDono);

    TkvTextEdit *edNumProcesso;
    TkvComboBoxLookup *edStatus;
    TkvComboBoxLookup *edForo;
    TkvComboBoxLookupCCusto *edCCusto;
    TkvCurrencyEditDB *edVlCausa;
    TkvDateEdit *edDtDistribuicao;
    TkvDateEdit *edDtContraFe;
    TkvDateEdit *edDtProntuario;
    TkvDateEdit *edDtArquivoMorto;
    TkvGridDBTableView *grValores;
    QLabel *lbRodapeValores;
    TkvComboBoxLookup *edEmpAdv;
    TkvTextEdit *edNomeAdvogado;
    QCompleter *FpSugestoes;
    TkvComboBoxLookupConstante *edTipoFinal;
    TkvComboBoxLookupConstante *edGrauRisco;
    QTabWidget *pgListas;

    TkvGridDBTableView *grReclamantes;
    TkvGridDBTableView *grQuitacoes;
    QPushButton *btnNovoReclamante, *btnAlterarReclamante, *btnExcluirReclamante;
    QPushButton *btnIncluirParcelamento, *btnAlterarQuitacao, *btnExcluirQuitacao, *btnCriarSPA;
    QLabel *lbAvisoQuitacao;
    TkvGridDBTableView *grPrazos;
    QPushButton *btnNovoPrazo, *btnAlterarPrazo, *btnExcluirPrazo;
    QStackedWidget *pgObjetos;
    TkvGridDBTableView *grObjetos;
    QListWidget *lsEditaLista;
    QPushButton *btnEditarLista, *btnGravarLista, *btnCancelarLista;
    QLabel *lbAvisoObjetos;
    TkvGridDBTableView *grFases;
    QPushButton *btnNovaFase, *btnAlterarFase, *btnExcluirFase;
    TkvGridDBTableView *grTestemunhas;
    QPushButton *btnNovaTestemunha, *btnAlterarTestemunha, *btnExcluirTestemunha;
    TkvGridDBTableView *grLitis;
    QPushButton *btnNovoLitis, *btnAlterarLitis, *btnExcluirLitis;
    TkvGridDBTableView *grRelatorio;
    QPushButton *btnAlterarRelatorio;

    // Enables the lists' buttons after the rows and the lawsuit's state.
    void AtualizaAcoes();
    // The settlement cards' columns, laid out again whenever the settlements are read.
    void ColunasQuitacoes();
    // The value table's footer: estimate minus final value, per column.
    void AtualizaRodapeValores();
    // The object list shown for editing (true) or the lawsuit's objects (false).
    void MostraListaObjetos(bool pbEditando);

protected:
    void PreparaCampos() override;
    void GravaDados() override;

private:
    TdmJTR_Processo *FpModulo;
};

// The small forms of the lists.
class TFJRD_Trab_Reclamante : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFJRD_Trab_Reclamante(QWidget *pPai = nullptr);
    TkvTextEdit *edItem;
    TkvComboBoxLookup *edFuncionario;
    QWidget *grpDados;
    TkvTextEdit *edRE, *edNome, *edFuncao, *edMotivo;
    TkvDateEdit *edDtAdmissao, *edDtBaixa, *edDtNascimento;
    TkvCurrencyEditDB *edSalario;
    TkvComboBoxLookup *edSexo, *edVinculo;
    TkvTextEdit *edIdade;

protected:
    void ProcedimentosIniciais() override;

private:
    // An employee chosen fills the claimant's data from the employment record.
    void FuncionarioMudou();
};

class TFJRD_Trab_CadastroIncluiQuitacao : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFJRD_Trab_CadastroIncluiQuitacao(QWidget *pPai = nullptr);
    QWidget *grpPrincipal;
    TkvComboBoxLookup *edTipo;
    TkvDateEdit *edDtPagamento;
    QSpinBox *edParcelas;
    QSpinBox *edIntervalo;
    TkvCurrencyEditDB *edTrabalhista, *edRescisorio;
    TkvTextEdit *edDescricao, *edNominal, *edCNPJ, *edBanco, *edAgencia, *edAgenciaDig, *edConta, *edContaDig;
    TkvComboBoxLookup *edFornecedor;
    TkvComboBoxLookup *edTipoConta;
    TkvMemo *edObservacao;
    TkvDateEdit *edDevolucao;

protected:
    void ProcedimentosIniciais() override;
    bool GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit) override;
};

class TFJRD_Trab_CadastroPrazo : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFJRD_Trab_CadastroPrazo(QWidget *pPai = nullptr);
    QDateTimeEdit *edDhAudiencia;
    TkvComboBoxLookup *edAssunto;
    TkvTextEdit *edDescricao;
    TkvComboBoxLookup *edStatus;

protected:
    void ProcedimentosIniciais() override;
    bool GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit) override;
};

class TFJRD_Trab_CadastroFase : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFJRD_Trab_CadastroFase(QWidget *pPai = nullptr);
    TkvDateEdit *edData;
    TkvTextEdit *edDescricao;
};

class TFJRD_Trab_CadastroTestemunha : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFJRD_Trab_CadastroTestemunha(QWidget *pPai = nullptr);
    TkvTextEdit *edNome;
    TkvTextEdit *edObservacao;
};

class TFJRD_Trab_CadastroLitis : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFJRD_Trab_CadastroLitis(QWidget *pPai = nullptr);
    TkvComboBoxLookupCCusto *edCCusto;
};

// An answer of the internal report: the question shown, the answer typed or, when the
// question lists its choices ("A;B;C"), chosen among them.
class TFJRD_Trab_CadastroRelatorio : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFJRD_Trab_CadastroRelatorio(QWidget *pPai = nullptr);
    QLabel *lbTitulo;
    TkvTextEdit *edResposta;
    QComboBox *cbOpcoes;

protected:
    void ProcedimentosIniciais() override;
    bool GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit) override;
};
