#pragma once

#include "DataModuloBasico.h"
#include "FORMPrimario.h"
#include "kvControladorPesquisa.h"
#include "kvEditorDicionario.h"
#include "kvTypes.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class T__FormPrimario;
class TkvOracleDataSet;
struct TkvColunaGrade;

// Creates a form for a controller: the "class" of a module's search or edit form.
using TkvClasseForm = std::function<T__FormPrimario *(QObject *poDono)>;
template <typename T>
TkvClasseForm ClasseForm()
{
    return [](QObject *poDono) -> T__FormPrimario * { return new T(poDono); };
}

// The controller of a module: reads the module's dictionary entry, composes the search
// filter, opens the list under the wait dialog, prepares the grid and runs the record
// actions. A module derives from T_dmGeral (live query) or T_DMMemoria (memory table),
// sets its SQL in its constructor, names its forms and texts in PreencheParametros and adds
// its conditions in AdicionaFiltro.
class T_DMBase : public T__dmBaseGeral, public IkvControladorPesquisa {
    Q_OBJECT
public:
    explicit T_DMBase(QObject *AOwner = nullptr);
    ~T_DMBase() override;

    // Creates the module of the class registered as psClasse (owned by the application)
    // and reads its dictionary entry; nullptr for an unknown or foreign class.
    static T_DMBase *Executar(const QString &psClasse, bool pbPodeEditarSemEmpresa, const QString &psTabelaBase,
                              const QString &psVariante);
    template <typename T>
    static T *Executar(bool pbPodeEditarSemEmpresa, const QString &psTabelaBase, const QString &psVariante)
    {
        return static_cast<T *>(Executar(QString::fromLatin1(T::staticMetaObject.className()),
                                         pbPodeEditarSemEmpresa, psTabelaBase, psVariante));
    }
    // The same for a module created by code, of a class not registered by name: takes it
    // over, and frees it when its preparation raises.
    static T_DMBase *Executar(T_DMBase *poNovo, bool pbPodeEditarSemEmpresa, const QString &psTabelaBase,
                              const QString &psVariante);
    // Creates the module of the class registered as psClasse (owned by the application)
    // without the dictionary lookup: its texts and forms as PreencheParametros names them, no
    // base filter, no company (-1). nullptr for an unknown or foreign class.
    static T_DMBase *Criar(const QString &psClasse);
    template <typename T>
    static T *Criar()
    {
        return static_cast<T *>(Criar(QString::fromLatin1(T::staticMetaObject.className())));
    }
    // Opens (or, unless pbPodeRepetir, reuses the last open module of that class and base
    // table) a module for the main window; the caller docks FormPesq() and then calls
    // FinalizaApresentacao(true).
    static T_DMBase *ExecuteDock(const QString &psClasse, int piCodMenu, const QString &psTabelaBase,
                                 const QString &psVariante, bool pbSomenteLeitura, bool pbPodeRepetir);
    static T_DMBase *Execute(const QString &psClasse, const QString &psTabelaBase);
    // Modal search restricted to a fixed filter; the module is freed when it closes.
    static void ExecuteFiltrado(const QString &psClasse, const QString &psFiltroFixo, const QString &psTabelaBase,
                                const QString &psVariante);
    // The modules open now, oldest first.
    static QList<T_DMBase *> ModulosAbertos();

    // IkvControladorPesquisa
    QObject *Objeto() override { return this; }
    QString TituloMensagem() const override { return FsTituloMensagem; }
    QString TituloApagar() const override { return FsTituloApagar; }
    QString NomeObjeto() const override { return FsNomeObjeto; }
    QString CampoChave() const override { return FsCampoChave; }
    QString TabelaBase() const override;
    TkvOracleDataSet *DataSetEdit() const override { return FoDataSetEdit; }
    bool Maximizado() const override { return FbMaximizado; }
    bool Modal() const override { return FbModal; }
    bool FiltraEmpresa() const override { return FbFiltraEmpresa; }
    bool Ocupado() const override { return FbOcupado; }
    void SetOcupado(bool pbOcupado) override { FbOcupado = pbOcupado; }
    void SetCodEmpresa(int piCodEmpresa) override { FiCodEmpresa = piCodEmpresa; }
    int EmpresaAtual() const override;
    void SelecionaEmpresa(int piCodEmpresa) override;
    QImage LogoRelatorio() override;
    void MostraRelatorio(int piCodRelatorio, bool pbEmAba) override;
    void Filtrar() override;
    void RemoverFiltro() override;
    void AoFecharPesquisa() override;
    void Atualizar(bool pbAtualizaManual) override;
    bool PermiteEdicao() override;
    bool PermiteInclusao() override;
    void Inserir() override;
    void Editar() override;
    void Apagar() override;
    void Consultar() override;
    void ListaChavesInicia() override;
    void ListaChavesAdd(const QString &psChave) override;
    void ListaChavesFinalizar() override;

    void SetTabelaBase(const QString &psTabela);
    void SetDataSetEdit(TkvOracleDataSet *poDataSet) { FoDataSetEdit = poDataSet; }
    void SetTituloMensagem(const QString &psTitulo) { FsTituloMensagem = psTitulo; }
    void SetTituloApagar(const QString &psTitulo) { FsTituloApagar = psTitulo; }
    void SetNomeObjeto(const QString &psNome) { FsNomeObjeto = psNome; }
    QString MensagemApagar() const override { return FsMensagemApagar; }
    void SetMensagemApagar(const QString &psTexto) { FsMensagemApagar = psTexto; }
    int CodEmpresa() const { return FiCodEmpresa; }
    bool UsaFiltroEmpresa() const { return FbUsaFiltroEmpresa; }
    void SetUsaFiltroEmpresa(bool pb) { FbUsaFiltroEmpresa = pb; }
    void SetFiltraEmpresa(bool pb) { FbFiltraEmpresa = pb; }
    void SetModal(bool pb) { FbModal = pb; }
    bool BloqueiaEdicao() const { return FbBloqueiaEdicao; }
    void SetBloqueiaEdicao(bool pb) { FbBloqueiaEdicao = pb; }
    bool AtualizaRegistro() const { return FbAtualizaRegistro; }
    void SetAtualizaRegistro(bool pb) { FbAtualizaRegistro = pb; }
    bool PrecisaAtualizar() const { return FbPrecisaAtualizar; }
    bool PodeIncluirSemEmpresa() const { return FbPodeIncluirSemEmpresa; }
    const QString &FiltroFixo() const { return FsFiltroFixo; }
    void SetFiltroFixo(const QString &ps) { FsFiltroFixo = ps; }
    bool FiltrarSoFixo() const { return FbFiltrarSoFixo; }
    void SetFiltrarSoFixo(bool pb) { FbFiltrarSoFixo = pb; }
    bool FiltroObrigatorio() const { return FbFiltroObrigatorio; }
    void SetFiltroObrigatorio(bool pb) { FbFiltroObrigatorio = pb; }
    void SetMostrarAguarde(bool pb) { FbMostrarAguarde = pb; }
    const QString &FiltroBase() const { return FsFiltroBase; }
    const QString &Variante() const { return FsVariante; }
    int CodMenu() const { return FiCodMenu; }
    // The menu code of the module's report sub-menu, -1 without one: the one set, else the
    // first entry of type 59 under the module's menu entry.
    int MenuRelatorios();
    void SetMenuRelatorios(int piCodMenu) { FiMenuRelatorios = piCodMenu; }
    int CodDicionario() const { return FiCodDicionario; }
    bool MostraLog() const { return FbMostraLog; }
    bool MostraDoc() const { return FbMostraDoc; }
    bool MostraFup() const { return FbMostraFup; }
    const QStringList *ListaChaves() const { return FaListaChaves.get(); }
    T__FormPrimario *FormPesq() const { return FoFormPesq; }
    void SetClasseFormPesquisa(TkvClasseForm poClasse) { FoFormPesquisa = std::move(poClasse); }
    void SetClasseFormCadastro(TkvClasseForm poClasse) { FoFormCadastro = std::move(poClasse); }
    QString SQLText() const;

    // Title, then shows the search form (creating it the first time).
    virtual void Apresenta();
    // The main window's company changed: keeps the code and refreshes the list, forced,
    // when the search form exists and the list is open.
    virtual void TrocaEmpresa(int piCodEmpresa);
    int EmpresaTrocada() const { return FiEmpresaTrocada; }
    void MostraPesquisa();
    void FinalizaApresentacao(bool pbDeveValidarFiltro);
    void MontaFiltroBase(const QString &psFiltro);
    void AjustaFiltroBase(const QString &psInicio);
    void PreparaFiltro();
    void IniciaEstatistica();

protected:
    // Refresh body: AbreConsulta, then PreparaGrid.
    virtual void ExecutaAtualizacao();
    // Opens or reloads the list.
    virtual void AbreConsulta() = 0;
    // Base: the company of the search form's company filter, or -1. Overrides call it and
    // then add their conditions with MontaFiltroBase.
    virtual void AdicionaFiltro();
    virtual void LimpaFiltroBase() { FsFiltroBase.clear(); }
    virtual void AjustaFormEdicao() {}
    virtual void AtualizaFilhos() {}
    virtual void Pesquisa();
    virtual void ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao);
    // Defaults of the texts and form classes; a module calls it first, then sets its own.
    virtual void PreencheParametros();
    void PreparaGrid();
    // The dictionary rows of the module's table (empty without an entry), and the grid
    // columns they declare.
    QList<TkvCampoDicionario> CamposDicionario() const;
    // The grid's columns of a module without a dictionary entry (empty: every field shows
    // under its name).
    virtual QList<TkvCampoDicionario> CamposPadrao() const { return {}; }
    static QList<TkvColunaGrade> ColunasDicionario(const QList<TkvCampoDicionario> &paCampos);
    // Columns of 1/0 values (named BOOL…, or a "bool" editor) show "Sim" and "Não".
    void DefineColunasSimNao(const QList<TkvCampoDicionario> &paCampos);
    // Binary columns (pictures) show their picture; the rows grow to show it.
    void DefineColunasImagem(const QList<TkvCampoDicionario> &paCampos);
    // Creates the edit form of the current action (from the dictionary when its group is
    // empty); false when there is none to show.
    bool CriaFormEdicao();
    // The module of the class registered as psClasse, owned by the application, after pfPrepara;
    // freed again when pfPrepara raises.
    static T_DMBase *CriaEPrepara(const QString &psClasse, const std::function<void(T_DMBase &)> &pfPrepara);
    // Shows a form modally until it closes (and frees itself).
    static void MostraModal(QWidget *poForm);
    // Shows an error as the application's handler does.
    void TrataExcecao(const std::exception &E);
    // Runs an action that marks the controller busy; busy is cleared however it ends.
    void ExecutaOcupado(const std::function<void()> &pAcao);
    // A row of a detail dataset (a new one for tacIncluir) in its edit form of class pClasse,
    // named psNome; with cached updates the form only posts into the cache. A failure is
    // shown and the pending change cancelled.
    void EditaDetalhe(TkvOracleDataSet *poDados, TkvTipoAcaoCadastro peAcao, const TkvClasseForm &pClasse,
                      const QString &psNome);

    bool FbFormEdicaoOK = false;
    bool FbCarregarPadroes = true;
    TkvTipoAcaoCadastro FiTipoAcaoAtual = tacConsultar;
    bool FbUsaFiltroEmpresa = false;
    int FiCodEmpresa = -1;
    std::unique_ptr<QStringList> FaListaChaves;
    bool FbFiltraEmpresa = true;
    QString FsTituloMensagem;
    QString FsTituloApagar;
    QString FsMensagemApagar;
    QPointer<T__FormPrimario> FoFormPesq;
    TkvOracleDataSet *FoDataSetEdit = nullptr;
    bool FbModal = false;
    QString FsNomeObjeto;
    QString FsTipoPesquisa;
    TkvClasseForm FoFormPesquisa;
    TkvClasseForm FoFormCadastro;
    QString FsFiltroBase;
    int FiCodDicionario = 0;
    QString FsCampoChave;
    bool FbMostraLog = false;
    bool FbMostraDoc = false;
    bool FbMostraFup = false;
    bool FbPodeIncluirSemEmpresa = false;
    bool FbPrecisaAtualizar = false;
    bool FbAtualizaRegistro = true;
    bool FbOcupado = false;
    bool FbUsaComSAP = false;
    QPointer<T__FormPrimario> FoFormEdicao;
    // What the last edit form reported when it closed (all true when there was none).
    bool FbEdicaoGravou = false;
    bool FbEdicaoGravouAlgum = false;
    bool FbEdicaoApagou = false;
    bool FbMaximizado = false;
    bool FbBloqueiaEdicao = false;
    QString FsVariante;
    int FiConexaoAtual = 0;
    QString FsInicioFiltroBase;
    QString FsFiltroFixo;
    bool FbFiltroAjustado = false;
    bool FbFiltrarSoFixo = false;
    int FiRegistroSoLe = -999999;
    bool FbMostrarAguarde = true;
    QDateTime FdTempoInicial;
    bool FbFiltroObrigatorio = false;
    int FiCodMenu = 0;
    int FiMenuRelatorios = -1;
    int FiEmpresaTrocada = -1;

private:
    void Inicia(bool pbPodeEditarSemEmpresa, const QString &psTabelaBase, const QString &psVariante);
    void LeDicionario();
};
