#pragma once

#include "KOVATipos.h"
#include "kvLookupSQL.h"
#include "kvValidador.h"

#include <QPointer>

#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QTableView;
class QToolButton;
class TkvModeloLista;

// A combo that picks a row of its own query. Each member builds the SQL from its properties
// (MontaSQL); the base opens it lazily, shows the columns by the naming rule of the lists,
// keeps the selected key as its value and offers the other columns of the selected row.
class TkvComboBoxLookupComum : public QWidget, public TkvValidacaoPropria {
    Q_OBJECT
public:
    explicit TkvComboBoxLookupComum(QWidget *pPai = nullptr);
    ~TkvComboBoxLookupComum() override;

    // The session every lookup uses when none is set on it (the application's); the logged-on
    // user's code (0 when nobody is logged on).
    static void DefineSessaoPadrao(std::function<TkvOracleSession *()> pSessao);
    static void DefineUsuarioPadrao(std::function<qint32()> pUsuario);
    // The application's session through that hook; nullptr when none.
    static TkvOracleSession *SessaoAplicacao();

    TkvOracleSession *SessaoORCL() const { return FpSessaoORCL; }
    void SetSessaoORCL(TkvOracleSession *pSessao) { FpSessaoORCL = pSessao; }
    TkvOracleDataSet *DataSetPesquisa() const { return FoQuery.get(); }

    // Builds and opens the list; whether the query is open. Errors are shown, not raised.
    bool Abrir(TkvLookUpFormaAbrir piForma);
    // Empties the value and opens the full list.
    virtual void Reload();
    // The next drop-down builds and opens the list again.
    void ReabrirAoUsar() { FbJaAbriu = false; }
    void CarregarDadosIniciais() {}

    QVariant EditValue() const { return FvValor; }
    void SetEditValue(const QVariant &pvValor);
    qint64 ValorInteiro() const { return FvValor.isNull() ? 0 : FvValor.toLongLong(); }
    double ValorReal() const { return FvValor.isNull() ? 0 : FvValor.toDouble(); }
    QString ValorString() const { return FvValor.isNull() ? QString() : FvValor.toString(); }
    // The text shown in the edit box.
    QString Texto() const;

    // Selects the row whose column psCampo holds psValor.
    void AtribuiValor(const QString &psCampo, const QVariant &psValor);
    // Key of the first row whose column psCampo equals psValor (as text), or null.
    QVariant BuscaChave(const QString &psCampo, const QVariant &psValor);
    // A column of the selected row; empty, 0 or null for no selection. ConteudoString gives
    // the empty text for an unknown column, the others raise the dataset's error.
    QString ConteudoString(const QString &psCampo);
    qint64 ConteudoInteger(const QString &psCampo);
    double ConteudoValor(const QString &psCampo);
    QDateTime ConteudoData(const QString &psCampo);
    QVariant conteudoVariant(const QString &psCampo);

    // "CampoFiltro = value" with the value as a SQL literal; empty without a value.
    QString FiltroMontado() const;
    const QString &CampoFiltro() const { return FsCampoFiltro; }
    void SetCampoFiltro(const QString &psCampo) { FsCampoFiltro = psCampo; }
    const QString &MensagemEspera() const { return FsMensagemEspera; }
    void SetMensagemEspera(const QString &psTexto) { FsMensagemEspera = psTexto; }
    bool PreenchimentoAutomatico() const { return FbPreenchimentoAutomatico; }
    void SetPreenchimentoAutomatico(bool pbSim) { FbPreenchimentoAutomatico = pbSim; }
    const QString &FiltroInicial() const { return FsFiltroInicial; }
    void SetFiltroInicial(const QString &psFiltro) { FsFiltroInicial = psFiltro; }
    const QString &ExpressaoLimitador() const { return FsExpressaoLimitador; }
    void SetExpressaoLimitador(const QString &psExpressao) { FsExpressaoLimitador = psExpressao; }
    // Rows of a grid's dataset whose column psCampo must not be offered again.
    void SetGridRepeticao(TkvOracleDataSet *pGrade, const QString &psCampo);
    TkvLookUpFormaAbrir AbrirAutomaticamente() const { return FiAbrirAutomaticamente; }
    void SetAbrirAutomaticamente(TkvLookUpFormaAbrir peForma) { FiAbrirAutomaticamente = peForma; }
    void SetLarguraLista(int piLargura) { FiLarguraLista = piLargura; }
    bool SomenteLeitura() const;
    void SetSomenteLeitura(bool pbSim);


    // The drop-down, for screens and tests that look at it.
    QTableView *Lista() const { return FpLista; }
    QLineEdit *EditTexto() const { return FpEdit; }
    bool ListaAberta() const;
    void MostraLista();
    void FechaLista();
    const TkvLayoutLookup &LayoutLista() const { return FLayout; }

signals:
    // The form's value-changed handler: after the control's own.
    void ValorMudou();

protected:
    // Before the drop-down opens: cancelled when disabled; builds the full list once.
    virtual bool AntesAbrirLista();
    virtual void AposMudarValor() {}
    virtual QString MontaSQL() = 0;

    // The common conditions of MontaSQL: ExpressaoLimitador and the repetition filter.
    TkvLookupComuns Comuns() const;
    QString MontaFiltroRepeticao() const;
    // Whether a logged-on user exists (the company lookup restricts by his companies).
    static bool ComUsuario();
    TkvOracleSession *SessaoEmUso() const;
    // The value a member starts with, set without reading anything.
    void DefineValorInicial(const QVariant &pvValor) { FvValor = pvValor; }

    bool eventFilter(QObject *pObjeto, QEvent *pEvento) override;
    void changeEvent(QEvent *pEvento) override;

private:
    void AbreDados();
    void MontaColunas();
    void SelecionaPrimeira();
    void SincronizaValor();
    void MostraTextoDoValor();
    void FiltraAoDigitar(const QString &psTexto);
    void EscolheLinha(int piLinha);
    int LinhaDoValor() const;
    bool AbreParaConteudo();

    std::unique_ptr<TkvOracleDataSet> FoQuery;
    TkvModeloLista *FpModelo = nullptr;
    QPointer<TkvOracleSession> FpSessaoORCL;
    QString FsCampoFiltro;
    QString FsMensagemEspera;
    QString FsErro;
    bool FbMostraErro = false;
    bool FbJaAbriu = false;
    bool FbPreenchimentoAutomatico = false;
    QString FsFiltroInicial;
    QString FsExpressaoLimitador;
    QPointer<TkvOracleDataSet> FpGridRepeticao;
    QString FsCampoRepeticao;
    bool FbOcupado = false;
    TkvLookUpFormaAbrir FiAbrirAutomaticamente = kvfaAbrir;
    QVariant FvValor;
    TkvLayoutLookup FLayout;
    int FiLarguraLista = 0;

    QLineEdit *FpEdit;
    QToolButton *FpBotao;
    QTableView *FpLista;
};

// Any SQL text.
class TkvComboBoxLookup : public TkvComboBoxLookupComum {
    Q_OBJECT
public:
    explicit TkvComboBoxLookup(QWidget *pPai = nullptr);
    const QString &SQLText() const { return FsSQLText; }
    void SetSQLText(const QString &psSQL) { FsSQLText = psSQL; }
    // Replaces the SQL and opens the list.
    void AplicaSQL(const QString &psSQL);

protected:
    QString MontaSQL() override;

private:
    QString FsSQLText;
    QString FsSQLOriginal;
};

// Any view: key, description and optional fields and filters.
class TkvComboBoxLookupTabela : public TkvComboBoxLookupComum {
    Q_OBJECT
public:
    explicit TkvComboBoxLookupTabela(QWidget *pPai = nullptr);
    void SetViewFonte(const QString &ps) { FParams.sViewFonte = ps; }
    void SetViewCampoCodigo(const QString &ps) { FParams.sViewCampoCodigo = ps; }
    void SetViewCampoDescricao(const QString &ps) { FParams.sViewCampoDescricao = ps; }
    void SetViewExpressaoCampos(const QString &ps) { FParams.sViewExpressaoCampos = ps; }
    void SetViewExpressaoFiltroFixo(const QString &ps) { FParams.sViewExpressaoFiltroFixo = ps; }
    // Reloads when the list is open.
    void SetViewExpressaoFiltro(const QString &ps);

protected:
    QString MontaSQL() override;

private:
    TkvLookupTabelaParams FParams;
};

// The constants of a group.
class TkvComboBoxLookupConstante : public TkvComboBoxLookupComum {
    Q_OBJECT
public:
    explicit TkvComboBoxLookupConstante(QWidget *pPai = nullptr);
    void SetConstanteGrupo(qint32 pi) { FiGrupo = pi; }
    void SetConstanteView(const QString &ps) { FsView = ps; }

protected:
    QString MontaSQL() override;

private:
    qint32 FiGrupo = 0;
    QString FsView;
    QString FsSQL;
};

class TkvComboBoxLookupUsuario : public TkvComboBoxLookupComum {
    Q_OBJECT
public:
    explicit TkvComboBoxLookupUsuario(QWidget *pPai = nullptr);
    void SetSituacao(TkvUsuarioSituacao p) { FSituacao = p; }

protected:
    QString MontaSQL() override;

private:
    TkvUsuarioSituacao FSituacao{kvusAtivo};
};

class TkvComboBoxLookupEstado : public TkvComboBoxLookupComum {
    Q_OBJECT
public:
    explicit TkvComboBoxLookupEstado(QWidget *pPai = nullptr);

protected:
    QString MontaSQL() override;
};

// The cities of a state; changing the state opens the list again.
class TkvComboBoxLookupCidade : public TkvComboBoxLookupComum {
    Q_OBJECT
public:
    explicit TkvComboBoxLookupCidade(QWidget *pPai = nullptr);
    qint32 CodEstado() const { return FiCodEstado; }
    void SetCodEstado(qint32 piCodigo);

protected:
    QString MontaSQL() override;

private:
    qint32 FiCodEstado = -1;
};

class TkvComboBoxLookupFuncao : public TkvComboBoxLookupComum {
    Q_OBJECT
public:
    explicit TkvComboBoxLookupFuncao(QWidget *pPai = nullptr);

protected:
    QString MontaSQL() override;
};

// The data-aware forms: the same lookups, bound to a field (and CampoMostra) through the
// form's data source (TkvFonteDados::Liga).
using TkvDBComboBoxLookup = TkvComboBoxLookup;
using TkvDBComboBoxLookupConstante = TkvComboBoxLookupConstante;
using TkvDBComboBoxLookupUsuario = TkvComboBoxLookupUsuario;
using TkvDBComboBoxLookupFuncao = TkvComboBoxLookupFuncao;
