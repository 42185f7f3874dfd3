/*
 * Carries a module from creation to closing: it builds the object by class name, loads its
 * settings from the dictionary, opens the search form and serves that form's searches and record
 * actions. A search builds the filter text, then refreshes under the wait dialog, where the
 * derived class opens the list and the grid is set up after it. A record action runs with the busy
 * flag up, opens the edit form and decides from the result flags it leaves whether to refresh. The
 * forms are held through guarded pointers because they can free themselves, and the dictionary
 * queries belong to dmPrincipal, so modules share them.
 */
#include "KOVADMBase.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QScopeGuard>

#include "Biblioteca_STR.h"
#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "kvFROracle.h"
#include "kvRelatorioTela.h"
#include "KOVAAguarde.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "KOVAEmpresa.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "kvMemDataOracle.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvColunaImagem.h"
#include "kvColunaSimNao.h"
#include "kvMontaCadastro.h"
#include "kvRegistroClasses.h"

namespace {

// Constructors append and destructors remove, so the list stays in creation order and holds no
// freed module. It does not own what it points to.
QList<T_DMBase *> &Abertos()
{
    static QList<T_DMBase *> LaModulos;
    return LaModulos;
}

// Climbs the chain of base classes, so an open TdmExemplo answers to "tdmexemplo" and also to
// "T_DMBase". Case is ignored.
bool DaClasse(const QObject *poObjeto, const QString &psClasse)
{
    for (const QMetaObject *LpMeta = poObjeto->metaObject(); LpMeta; LpMeta = LpMeta->superClass())
        if (psClasse.compare(QLatin1String(LpMeta->className()), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

T_DMBase::T_DMBase(QObject *AOwner)
    : T__dmBaseGeral(AOwner)
    , FsTituloApagar(QStringLiteral("Excluir"))
    , FsNomeObjeto(QStringLiteral("Registro"))
    , FsTipoPesquisa(QStringLiteral("Cadastro de"))
    , FsInicioFiltroBase(QStringLiteral("AND"))
{
    // The module is listed from here on, before the constructors of its derived classes have run.
    // If one of those throws, the destructor below still takes it off the list.
    Abertos().append(this);
}

T_DMBase::~T_DMBase()
{
    Abertos().removeOne(this);
    // The pointer is null when the form has already freed itself, and deleting null does nothing.
    delete FoFormPesq.data();
}

QList<T_DMBase *> T_DMBase::ModulosAbertos()
{
    // The caller gets a copy, whose length stays the same when modules open or close later. Its
    // pointers do not keep the modules alive.
    return Abertos();
}

T_DMBase *T_DMBase::CriaEPrepara(const QString &psClasse, const std::function<void(T_DMBase &)> &pfPrepara)
{
    QObject *LpObjeto = TkvRegistroClasses::Cria(psClasse, qApp);
    auto *LpModulo = qobject_cast<T_DMBase *>(LpObjeto);
    // Reached for an unknown name and also for an object of another class. The latter is deleted
    // here, since the caller gets no pointer to it.
    if (!LpModulo) {
        delete LpObjeto;
        return nullptr;
    }
    try {
        pfPrepara(*LpModulo);
    } catch (...) {
        // Deleting the module also takes it off the open list; the exception then goes on to the
        // caller unchanged.
        delete LpModulo;
        throw;
    }
    return LpModulo;
}

T_DMBase *T_DMBase::Executar(const QString &psClasse, bool pbPodeEditarSemEmpresa, const QString &psTabelaBase,
                             const QString &psVariante)
{
    return CriaEPrepara(psClasse, [&](T_DMBase &pModulo) { pModulo.Inicia(pbPodeEditarSemEmpresa, psTabelaBase, psVariante); });
}

T_DMBase *T_DMBase::Executar(T_DMBase *poNovo, bool pbPodeEditarSemEmpresa, const QString &psTabelaBase,
                             const QString &psVariante)
{
    try {
        poNovo->Inicia(pbPodeEditarSemEmpresa, psTabelaBase, psVariante);
    } catch (...) {
        delete poNovo;
        throw;
    }
    return poNovo;
}

T_DMBase *T_DMBase::Criar(const QString &psClasse)
{
    return CriaEPrepara(psClasse, [](T_DMBase &pModulo) {
        pModulo.PreencheParametros();
        // Cleared after PreencheParametros, so a filter or company set by an override does not
        // survive.
        pModulo.FsFiltroBase.clear();
        pModulo.FiCodEmpresa = -1;
    });
}

void T_DMBase::Inicia(bool pbPodeEditarSemEmpresa, const QString &psTabelaBase, const QString &psVariante)
{
    // The table comes first because LeDicionario looks up the entry by TabelaBase(). An empty name
    // keeps the table the dataset already has.
    if (!psTabelaBase.isEmpty())
        SetTabelaBase(psTabelaBase);
    if (dmPrincipal) {
        dmPrincipal->VerificaConexao();
        FiConexaoAtual = dmPrincipal->ConexaoAtual();
        LeDicionario();
    }
    FbPodeIncluirSemEmpresa = pbPodeEditarSemEmpresa;
    FsFiltroBase.clear();
    FsVariante = psVariante;
    // Runs last, so an override sees the values read from the dictionary and can replace them with
    // its own.
    PreencheParametros();
}

void T_DMBase::LeDicionario()
{
    const QString LsTabela = TabelaBase();
    if (LsTabela.isEmpty())
        return;
    TkvOracleQuery *LpDic = dmPrincipal->QDicionario;
    // The query object is shared between modules, so it is closed before its variable changes and
    // again once the row has been read.
    LpDic->Close();
    LpDic->SetVariable(QStringLiteral("NomeTabela"), LsTabela);
    LpDic->Execute();
    // Without a row the names and flags keep their earlier values and FiCodDicionario stays 0,
    // which makes CamposDicionario return an empty list.
    if (!LpDic->Eof()) {
        FsNomeObjeto = Biblioteca_STR::TituloPortugues(LpDic->FieldAsString(QStringLiteral("Descricao")));
        FiCodDicionario = LpDic->Field(QStringLiteral("CodDicionario")).toInt();
        FsCampoChave = LpDic->FieldAsString(QStringLiteral("NomeCampoChave")).toUpper();
        FbMostraLog = LpDic->Field(QStringLiteral("consMostraLog")).toInt() == 1;
        FbMostraDoc = LpDic->Field(QStringLiteral("consMostraDOC")).toInt() == 1;
        FbMostraFup = LpDic->Field(QStringLiteral("consMostraFUP")).toInt() == 1;
        // The column says whether editing is allowed, the flag whether it is blocked: 0 locks the
        // module, another number leaves it open.
        FbBloqueiaEdicao = LpDic->Field(QStringLiteral("boolEditavel")).toInt() == 0;
    }
    LpDic->Close();
}

void T_DMBase::PreencheParametros()
{
    FsTipoPesquisa = QStringLiteral("Cadastro de");
    FoFormPesquisa = ClasseForm<T_FormPesquisa>();
    // Without a form of its own a module edits in the plain form, built from the dictionary.
    FoFormCadastro = ClasseForm<T_FormCadastro>();
}

T_DMBase *T_DMBase::ExecuteDock(const QString &psClasse, int piCodMenu, const QString &psTabelaBase,
                                const QString &psVariante, bool pbSomenteLeitura, bool pbPodeRepetir)
{
    T_DMBase *LpModulo = nullptr;
    if (!pbPodeRepetir) {
        // The loop does not stop at the first match, so the newest module wins. With two modules
        // of the class open on tables A and then B, an empty psTabelaBase picks the one on B.
        for (T_DMBase *LpAberto : Abertos())
            if (DaClasse(LpAberto, psClasse) && (psTabelaBase.isEmpty() || LpAberto->TabelaBase() == psTabelaBase))
                LpModulo = LpAberto;
    }
    if (!LpModulo)
        LpModulo = Executar(psClasse, true, psTabelaBase, psVariante);
    if (!LpModulo)
        return nullptr;
    LpModulo->FiCodMenu = piCodMenu;
    // Read-only is added to the lock, never taken away: a caller can restrict a module but cannot
    // open one the dictionary has locked.
    LpModulo->FbBloqueiaEdicao = LpModulo->FbBloqueiaEdicao || pbSomenteLeitura;
    LpModulo->Apresenta();
    return LpModulo;
}

T_DMBase *T_DMBase::Execute(const QString &psClasse, const QString &psTabelaBase)
{
    T_DMBase *LpModulo = Executar(psClasse, true, psTabelaBase, QString());
    if (LpModulo)
        LpModulo->Apresenta();
    return LpModulo;
}

void T_DMBase::ExecuteFiltrado(const QString &psClasse, const QString &psFiltroFixo, const QString &psTabelaBase,
                               const QString &psVariante)
{
    // The pointer frees the module when this method ends, which is after the modal loop and so
    // after the form has gone.
    std::unique_ptr<T_DMBase> LpModulo(Executar(psClasse, true, psTabelaBase, psVariante));
    if (!LpModulo)
        return;
    // These values must be in place before Apresenta: Pesquisa hides the filter panel by
    // FbFiltrarSoFixo, and MostraPesquisa leaves a modal form alone.
    LpModulo->FbFiltrarSoFixo = true;
    LpModulo->FsFiltroFixo = psFiltroFixo;
    LpModulo->FbModal = true;
    LpModulo->Apresenta();
    // The filter panel was collapsed by Pesquisa, so this starts the search at once, without the
    // user asking for it.
    LpModulo->FinalizaApresentacao(false);
    MostraModal(LpModulo->FoFormPesq);
}

void T_DMBase::MostraModal(QWidget *poForm)
{
    if (!poForm)
        return;
    // The forms free themselves on close: the loop ends with them.
    QEventLoop LLaco;
    // The loop ends on destruction, not on hiding. A form passed here must therefore delete itself
    // on close, or this call does not return.
    QObject::connect(poForm, &QObject::destroyed, &LLaco, &QEventLoop::quit);
    // Modality has to be set before show(), because Qt does not apply it to a window that is
    // already visible.
    poForm->setWindowModality(Qt::ApplicationModal);
    poForm->show();
    LLaco.exec();
}

QString T_DMBase::TabelaBase() const
{
    return FoDataSetEdit ? FoDataSetEdit->TabelaBase() : QString();
}

void T_DMBase::SetTabelaBase(const QString &psTabela)
{
    // Without a dataset the name is dropped silently, so SetDataSetEdit has to come before any
    // table name.
    if (FoDataSetEdit)
        FoDataSetEdit->SetTabelaBase(psTabela);
}

QString T_DMBase::SQLText() const
{
    return FoDataSetEdit ? FoDataSetEdit->SQL() : QString();
}

void T_DMBase::Apresenta()
{
    // "Cadastro de" and "Registro" give "Cadastro de Registro"; with an empty first part the title
    // is just "Registro", without a leading space.
    FsTituloMensagem = FsTipoPesquisa;
    if (!FsTipoPesquisa.isEmpty())
        FsTituloMensagem += QLatin1Char(' ');
    FsTituloMensagem += FsNomeObjeto;
    if (FoFormPesq)
        MostraPesquisa();
    else
        Pesquisa();
}

void T_DMBase::Pesquisa()
{
    // A module that cleared its search form class still gets the plain search form.
    T__FormPrimario *LpForm = FoFormPesquisa ? FoFormPesquisa(this) : new T_FormPesquisa(this);
    FoFormPesq = LpForm;
    // Each new search form restores the user's layout once.
    FbCarregarPadroes = true;
    auto *LpSemPesquisa = qobject_cast<T_FormSemPesquisa *>(LpForm);
    if (LpSemPesquisa)
        LpSemPesquisa->SetEmpresaFiltroVisivel(FbUsaFiltroEmpresa);
    if (auto *LpPesquisa = qobject_cast<T_FormPesquisa *>(LpForm))
        LpPesquisa->cxbbRelatorios->KOVAOptions.CodigoMenu = MenuRelatorios();
    LpForm->ApresentaDados();
    // FoFormPesq is tested again because the form may have gone during ApresentaDados;
    // LpSemPesquisa is a raw pointer and would not show it.
    if (LpSemPesquisa && FoFormPesq) {
        if (FbFiltrarSoFixo) {
            LpSemPesquisa->SetFiltroRecolhido(true);
            LpSemPesquisa->SetFiltroVisivel(false);
        } else if (!LpSemPesquisa->GrupoFiltroTemItemVisivel()) {
            // With no visible filter item there is nothing to enter, so the panel is collapsed,
            // which also lets FinalizaApresentacao start the search by itself.
            LpSemPesquisa->SetFiltroVisivel(false);
            LpSemPesquisa->SetFiltroRecolhido(true);
        }
    }
}

void T_DMBase::MostraPesquisa()
{
    // A modal form is left for MostraModal to show.
    if (FoFormPesq && !FbModal) {
        FoFormPesq->show();
        FoFormPesq->raise();
    }
}

void T_DMBase::FinalizaApresentacao(bool pbDeveValidarFiltro)
{
    auto *LpForm = qobject_cast<T_FormSemPesquisa *>(FoFormPesq.data());
    if (!LpForm)
        return;
    LpForm->SetDeveValidarFiltro(pbDeveValidarFiltro);
    // An open panel waits for the user's entries, and a list that is already active is not read
    // again, as when a module is reused.
    if (LpForm->FiltroRecolhido() && FoDataSetEdit && !FoDataSetEdit->Active())
        LpForm->ActionFiltrar->trigger();
}

void T_DMBase::Filtrar()
{
    PreparaFiltro();
    // Only filter text counts here. The company chosen in the form goes into FiCodEmpresa and does
    // not satisfy the rule by itself, while a fixed filter does.
    if (FbFiltroObrigatorio && FsFiltroBase.isEmpty()) {
        TFkvMensagem::Aviso(FsTituloMensagem, QString(),
                            QStringLiteral("Esta consulta trabalha com um volume muito grande de dados, é obrigatório "
                                           "informar um filtro para restrigir a quantidade de registros a serem "
                                           "apresentados."));
        return;
    }
    // Forced, so a search the user asks for runs even when FbAtualizaRegistro is off.
    Atualizar(true);
}

void T_DMBase::PreparaFiltro()
{
    FbFiltroAjustado = false;
    // Each search starts over from the fixed filter; otherwise the conditions of the previous
    // search would pile up.
    FsFiltroBase = FsFiltroFixo;
    if (!FbFiltrarSoFixo)
        AdicionaFiltro();
}

void T_DMBase::AdicionaFiltro()
{
    auto *LpForm = qobject_cast<T_FormSemPesquisa *>(FoFormPesq.data());
    // A company code of 0 or less, or a form without the company filter, becomes -1, meaning no
    // company.
    FiCodEmpresa = LpForm && LpForm->EmpresaFiltro() > 0 ? LpForm->EmpresaFiltro() : -1;
}

void T_DMBase::MontaFiltroBase(const QString &psFiltro)
{
    if (psFiltro.isEmpty())
        return;
    if (!FsFiltroBase.isEmpty())
        FsFiltroBase += QStringLiteral(" AND ");
    // The parentheses keep an OR inside its own condition: "A = 1 OR B = 2" followed by "C = 3"
    // gives "(A = 1 OR B = 2) AND (C = 3)".
    FsFiltroBase += QLatin1Char('(') + psFiltro + QLatin1Char(')');
}

void T_DMBase::AjustaFiltroBase(const QString &psInicio)
{
    // With an empty psInicio, "(A = 1)" becomes " AND (A = 1)". An empty filter stays empty, so no
    // lone AND reaches the SQL. Call it once per PreparaFiltro, since a second call would add the
    // word again.
    if (!FsFiltroBase.isEmpty())
        FsFiltroBase = QLatin1Char(' ') + (psInicio.isEmpty() ? FsInicioFiltroBase : psInicio) + QLatin1Char(' ')
                       + FsFiltroBase;
    FbFiltroAjustado = true;
}

void T_DMBase::RemoverFiltro()
{
    LimpaFiltroBase();
    if (FoDataSetEdit)
        FoDataSetEdit->Close();
}

void T_DMBase::AoFecharPesquisa()
{
    RemoverFiltro();
    // The pointer is dropped without a delete because the form is closing itself. The next
    // Apresenta then builds a new form.
    FoFormPesq = nullptr;
}

void T_DMBase::Atualizar(bool pbAtualizaManual)
{
    // Set even when the refresh below is skipped, so PrecisaAtualizar() reports a stale list.
    // ExecutaAtualizacao clears it as its last step, so a refresh that throws leaves it set.
    FbPrecisaAtualizar = true;
    if (pbAtualizaManual || FbAtualizaRegistro)
        TFkvAguarde::Aguarde(QStringLiteral("Aguarde, atualizando ") + FsNomeObjeto + QLatin1Char('.'),
                             [this](QObject *) { ExecutaAtualizacao(); }, kvamBancoLendo, FbMostrarAguarde);
}

void T_DMBase::TrocaEmpresa(int piCodEmpresa)
{
    // Kept even when no list is open, so EmpresaTrocada() still gives the new code later.
    FiEmpresaTrocada = piCodEmpresa;
    if (FoFormPesq && FoDataSetEdit && FoDataSetEdit->Active())
        Atualizar(true);
}

void T_DMBase::ExecutaAtualizacao()
{
    // One row layout per refresh, at the paint that follows it.
    QPointer<TkvGridDBTableView> LpGrade;
    if (auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data()))
        LpGrade = LpForm->Grade();
    if (LpGrade)
        LpGrade->AdiaLayout(true);
    // The guard releases the layout also when AbreConsulta throws; without it the grid would stay
    // held back. The QPointer covers a grid that is destroyed in the meantime.
    const auto LLibera = qScopeGuard([&LpGrade] {
        if (LpGrade)
            LpGrade->AdiaLayout(false);
    });
    AbreConsulta();
    PreparaGrid();
    FbPrecisaAtualizar = false;
}

void T_DMBase::PreparaGrid()
{
    AtualizaFilhos();
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    if (!LpForm)
        return;
    // Columns are built on the first refresh of a new form that has an open list. Later refreshes
    // skip this and keep the layout the user has. DefineColunas goes first because the two
    // delegate steps look their columns up in the grid.
    if (FbCarregarPadroes && FoDataSetEdit && FoDataSetEdit->Active()) {
        QList<TkvCampoDicionario> LaCampos = CamposDicionario();
        if (LaCampos.isEmpty())
            LaCampos = CamposPadrao();
        LpForm->Grade()->DefineColunas(ColunasDicionario(LaCampos));
        DefineColunasSimNao(LaCampos);
        DefineColunasImagem(LaCampos);
    }
    LpForm->Grade()->defineColunaProcuraPadrao();
    LpForm->Grade()->AtualizaControles();
    if (FbCarregarPadroes && FoDataSetEdit && FoDataSetEdit->Active()) {
        // The user's layout is loaded once the columns exist. The flag falls only here, so a
        // refresh with a closed list leaves the work for the next one.
        LpForm->CarregaPadroes();
        FbCarregarPadroes = false;
    }
}

QList<TkvCampoDicionario> T_DMBase::CamposDicionario() const
{
    QList<TkvCampoDicionario> LaCampos;
    // No dictionary entry or no dmPrincipal gives an empty list, and PreparaGrid then turns to
    // CamposPadrao.
    if (FiCodDicionario <= 0 || !dmPrincipal)
        return LaCampos;
    TkvOracleQuery *LpCampos = dmPrincipal->QDicionarioCampos;
    LpCampos->Close();
    LpCampos->SetVariable(QStringLiteral("CodDicionario"), FiCodDicionario);
    LpCampos->Execute();
    for (; !LpCampos->Eof(); LpCampos->Next())
        LaCampos.append(TkvCampoDicionario{LpCampos->FieldAsString(QStringLiteral("NomeColuna")).toUpper(),
                                           Biblioteca_STR::TituloPortugues(LpCampos->FieldAsString(QStringLiteral("Descricao"))),
                                           LpCampos->Field(QStringLiteral("Largura")).toInt(),
                                           LpCampos->Field(QStringLiteral("consVisivel")).toInt() == 1,
                                           LpCampos->FieldAsString(QStringLiteral("Editor"))});
    LpCampos->Close();
    return LaCampos;
}

QList<TkvColunaGrade> T_DMBase::ColunasDicionario(const QList<TkvCampoDicionario> &paCampos)
{
    // A width below one pixel means no column. A column the dictionary edits as a whole
    // number ("Tipo: int") shows plain digits, whatever its type.
    QList<TkvColunaGrade> LaColunas;
    // Hidden differs from absent: a width of 80 with bVisivel false still yields a column marked
    // as not visible, while a width of 0 yields none.
    for (const TkvCampoDicionario &LCampo : paCampos)
        if (LCampo.iLargura >= 1) {
            const bool LbInteiro = kvEditorDicionario::TipoDoTexto(kvEditorDicionario::Valor(LCampo.sEditor, QStringLiteral("Tipo")))
                                   == TkvTipoEditor::Inteiro;
            LaColunas.append(TkvColunaGrade{LCampo.sColuna, LCampo.sDescricao, LCampo.iLargura, LCampo.bVisivel,
                                            LbInteiro ? QStringLiteral("0") : QString()});
        }
    return LaColunas;
}

void T_DMBase::DefineColunasSimNao(const QList<TkvCampoDicionario> &paCampos)
{
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    if (!LpForm)
        return;
    TkvGridDBTableView *LpGrade = LpForm->Grade();
    for (const TkvCampoDicionario &LCampo : paCampos) {
        const int LiColuna = LpGrade->Coluna(LCampo.sColuna);
        // Skips columns the grid does not have. The name test is case-sensitive and relies on
        // CamposDicionario having upper-cased the names; the editor text is upper-cased here, so
        // "Tipo: bool" matches too.
        if (LCampo.iLargura < 1 || LiColuna < 0
            || !(LCampo.sColuna.startsWith(QLatin1String("BOOL")) || LCampo.sEditor.toUpper().contains(QLatin1String("BOOL"))))
            continue;
        LpGrade->setItemDelegateForColumn(LiColuna, new TkvColunaSimNao(LpGrade));
    }
}

void T_DMBase::DefineColunasImagem(const QList<TkvCampoDicionario> &paCampos)
{
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    if (!LpForm || !FoDataSetEdit)
        return;
    TkvGridDBTableView *LpGrade = LpForm->Grade();
    for (const TkvCampoDicionario &LCampo : paCampos) {
        const int LiColuna = LpGrade->Coluna(LCampo.sColuna);
        // FindField is asked before FieldByName because a dictionary column need not be part of
        // the query.
        if (LCampo.iLargura < 1 || LiColuna < 0 || !FoDataSetEdit->FindField(LCampo.sColuna)
            || FoDataSetEdit->FieldByName(LCampo.sColuna).DataType() != ftBlob)
            continue;
        // The delegate's size hint makes the rows tall enough.
        LpGrade->setItemDelegateForColumn(LiColuna, new TkvColunaImagem(LpGrade));
    }
}

void T_DMBase::IniciaEstatistica()
{
    FdTempoInicial = QDateTime::currentDateTime();
    if (auto *LpForm = qobject_cast<T_FormSemPesquisa *>(FoFormPesq.data()))
        LpForm->IniciaEstatistica();
}

bool T_DMBase::PermiteEdicao()
{
    // Where SAP is in use, a module is read-only unless it has set FbUsaComSAP.
    if (dmPrincipal && dmPrincipal->SapImplantado() && !FbUsaComSAP)
        return false;
    return FoDataSetEdit && FoDataSetEdit->Active() && !FbBloqueiaEdicao;
}

bool T_DMBase::PermiteInclusao()
{
    // The qualified call bypasses overrides: a module that narrows PermiteEdicao, say by the
    // current row, does not block inserting with it and must override this method as well.
    return T_DMBase::PermiteEdicao();
}

void T_DMBase::ExecutaOcupado(const std::function<void()> &pAcao)
{
    // The flag does not count nesting, so callers test FbOcupado before they come here; an inner
    // run would clear it for the outer one.
    FbOcupado = true;
    try {
        pAcao();
    } catch (...) {
        // The failing path resets the same two fields as the normal one; otherwise the module
        // would stay busy and refuse further actions.
        FoFormEdicao = nullptr;
        FbOcupado = false;
        throw;
    }
    FoFormEdicao = nullptr;
    FbOcupado = false;
    // The list may have been read again while busy (the first row of an empty list, say):
    // its record actions follow the row in focus now.
    if (auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data()))
        LpForm->AtualizaAcoes(LpForm->Grade());
}

void T_DMBase::Inserir()
{
    if (FbOcupado || !FoDataSetEdit)
        return;
    ExecutaOcupado([this] {
        FoDataSetEdit->Insert();
        // When something was saved, FbAtualizaRegistro decides what follows: true reads the list
        // again, false only marks it as needing a refresh.
        ApresentaEdicao(tacIncluir);
        if (FbEdicaoGravouAlgum)
            Atualizar(FbAtualizaRegistro);
    });
}

void T_DMBase::Editar()
{
    if (FbOcupado || !FoDataSetEdit || FoDataSetEdit->IsEmpty())
        return;
    ExecutaOcupado([this] {
        // Without permission the row is not put into edit, but the form still opens, and
        // CriaFormEdicao makes it read-only.
        if (PermiteEdicao())
            T_FormCadastro::EditaRegistro(*FoDataSetEdit);
        ApresentaEdicao(tacEditar);
        if (FbEdicaoGravou)
            Atualizar(FbAtualizaRegistro);
    });
}

void T_DMBase::Apagar()
{
    if (FbOcupado || !FoDataSetEdit || FoDataSetEdit->IsEmpty())
        return;
    ExecutaOcupado([this] {
        if (!PermiteEdicao()) {
            TFkvMensagem::Mensagem(FsTituloMensagem,
                                   QStringLiteral("Esta informação está disponível apenas para consulta, não é "
                                                  "possível apagá-la."),
                                   QString(), -1);
        } else if (FoFormCadastro) {
            // With an edit form class the deletion is left to the form, and FbEdicaoApagou tells
            // whether it took place.
            ApresentaEdicao(tacExcluir);
            if (FbEdicaoApagou)
                Atualizar(FbAtualizaRegistro);
        } else {
            const QString LsCabecalho = QStringLiteral("Confirmação para \"") + FsTituloApagar + QStringLiteral(" <b>")
                                        + FsNomeObjeto + QStringLiteral("</b>\"...");
            QString LsTexto = QStringLiteral("Confirma ação para o registro ");
            // With a key field the question names the record by its value, such as ID 42; without
            // one it speaks of the current record.
            if (!FsCampoChave.isEmpty())
                LsTexto += QStringLiteral(" ID <b>") + FoDataSetEdit->FieldByName(FsCampoChave).AsString()
                           + QStringLiteral("</b>");
            else
                LsTexto += QStringLiteral(" atual");
            LsTexto += QLatin1Char('?');
            if (TFkvMensagem::Excluir(FsTituloMensagem, LsCabecalho, LsTexto)) {
                // The deletion is committed before the list is refreshed, and nothing is touched
                // unless the user confirms.
                FoDataSetEdit->Delete();
                FoDataSetEdit->Commit();
                Atualizar(FbAtualizaRegistro);
            }
        }
    });
}

void T_DMBase::Consultar()
{
    if (FoDataSetEdit && !FoDataSetEdit->IsEmpty())
        ApresentaEdicao(tacConsultar);
    // Consultar does not go through ExecutaOcupado, so it clears the form pointer itself.
    FoFormEdicao = nullptr;
}

void T_DMBase::ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao)
{
    // Set before the form is created, because CriaFormEdicao passes it on to the form.
    FiTipoAcaoAtual = piTipoAcao;
    FbFormEdicaoOK = true;
    // Without a form the list is read again, as after a save.
    FbEdicaoGravou = FbEdicaoGravouAlgum = FbEdicaoApagou = true;
    TFkvAguarde::Aguarde(QStringLiteral("Aguarde, preparando ") + FsNomeObjeto + QLatin1Char('.'),
                         [this](QObject *) { FbFormEdicaoOK = CriaFormEdicao(); }, kvamBancoLendo, FbMostrarAguarde);
    if (!FbFormEdicaoOK || !FoFormEdicao) {
        // Without a form nothing will post or cancel the row the action opened.
        if (FoDataSetEdit && (FoDataSetEdit->State() == dsEdit || FoDataSetEdit->State() == dsInsert))
            FoDataSetEdit->Cancel();
        return;
    }
    if (auto *LpCadastro = qobject_cast<T_FormCadastro *>(FoFormEdicao.data())) {
        // The form can be freed while Apresenta runs. The guarded pointer is then null, the three
        // results become false and the delete below does nothing.
        const QPointer<T_FormCadastro> LpForm(LpCadastro);
        LpCadastro->Apresenta();
        // The form would free itself once the event loop runs again; its results are read now
        // and it goes at once, before anything its lookups read from can go away.
        // A commit that failed after the row was written leaves the list to be read again.
        const bool LbReler = LpForm && LpForm->ListaDesatualizada();
        FbEdicaoGravou = LbReler || (LpForm && LpForm->Gravou());
        FbEdicaoGravouAlgum = LbReler || (LpForm && LpForm->GravouAlgum());
        FbEdicaoApagou = LbReler || (LpForm && LpForm->Apagou());
        delete LpForm.data();
        return;
    }
    // MostraModal waits for the form's destruction, so closing must delete it. A form of this kind
    // reports no results: the flags stay true and the list is refreshed.
    FoFormEdicao->setAttribute(Qt::WA_DeleteOnClose);
    FoFormEdicao->ApresentaDados();
    MostraModal(FoFormEdicao);
}

bool T_DMBase::CriaFormEdicao()
{
    if (!FoFormCadastro) {
        TFkvMensagem::MensagemErro(FsTituloMensagem,
                                   QStringLiteral("Classe para edição de <b>") + FsNomeObjeto
                                       + QStringLiteral("</b> não encontrada."),
                                   QString());
        return false;
    }
    // The form is held here until it is complete, so an exception or the early return below frees
    // it; FoFormEdicao receives it only at the end.
    std::unique_ptr<T__FormPrimario> LpForm(FoFormCadastro(this));
    if (auto *LpCadastro = qobject_cast<T_FormCadastro *>(LpForm.get())) {
        LpCadastro->CriaCadastro(this, FoDataSetEdit, FiTipoAcaoAtual, FsNomeObjeto);
        LpCadastro->SetSomenteLeitura(!PermiteEdicao());
        // Fields are generated from the dictionary only when the form has none of its own, so a
        // form laid out in code keeps its layout.
        if (LpCadastro->GrupoCadastroVazio()) {
            // A text the form cannot use is shown as the application shows errors; no form.
            try {
                TkvMontaCadastro(*LpCadastro, FoDataSetEdit, dmPrincipal ? dmPrincipal->SessaoORCL : nullptr)
                    .Monta(CamposDicionario());
            } catch (const std::exception &E) {
                TrataExcecao(E);
                // On false, ApresentaEdicao cancels the row that the action had opened.
                return false;
            }
        }
    }
    FoFormEdicao = LpForm.release();
    AjustaFormEdicao();
    return true;
}

int T_DMBase::EmpresaAtual() const
{
    // No company is 0 here, unlike the -1 that FiCodEmpresa uses.
    return dmPrincipal && dmPrincipal->Empresa() ? dmPrincipal->Empresa()->CodEmpresa() : 0;
}

void T_DMBase::SelecionaEmpresa(int piCodEmpresa)
{
    if (dmPrincipal)
        dmPrincipal->SetEmpresaSelecionada(piCodEmpresa);
}

int T_DMBase::MenuRelatorios()
{
    // A code set through SetMenuRelatorios wins and saves the query, which otherwise runs on each
    // call.
    if (FiMenuRelatorios > 0)
        return FiMenuRelatorios;
    if (FiCodMenu <= 0 || !dmPrincipal)
        return -1;
    // The module's report sub-menu: the first entry of type 59 under its menu entry.
    TkvOracleDataSet LMenu;
    LMenu.SetSession(dmPrincipal->SessaoORCL);
    LMenu.SetSQL(QStringLiteral("SELECT c.codmenu FROM vw_glb_menu c WHERE c.constipo = 59 AND c.codmenupai = :CODMENU "
                                "ORDER BY c.v_classificacao LIMIT 1"));
    LMenu.SetVariable(QStringLiteral("CODMENU"), FiCodMenu);
    LMenu.Open();
    // An empty result counts as 0 and is returned as -1, the same answer as for a module without a
    // menu entry.
    const int LiCodigo = LMenu.IsEmpty() ? 0 : int(LMenu.FieldByName(QStringLiteral("CODMENU")).AsInteger());
    return LiCodigo > 0 ? LiCodigo : -1;
}

void T_DMBase::MostraRelatorio(int piCodRelatorio, bool pbEmAba)
{
    kvRelatorioTela::Mostra(piCodRelatorio, pbEmAba);
}

QImage T_DMBase::LogoRelatorio()
{
    if (!dmPrincipal)
        return QImage();
    // The logos are loaded before the image is read; without dmPrincipal the caller gets a null
    // image.
    dmPrincipal->carregaLogosRelatorios();
    return dmPrincipal->imgLogoRelatorio();
}

void T_DMBase::ListaChavesInicia()
{
    // A null pointer means no collection is running, an empty list that one has begun without keys
    // so far. Starting again discards the earlier keys.
    FaListaChaves = std::make_unique<QStringList>();
}

void T_DMBase::ListaChavesAdd(const QString &psChave)
{
    // Keys that arrive outside ListaChavesInicia and ListaChavesFinalizar are ignored.
    if (FaListaChaves)
        FaListaChaves->append(psChave);
}

void T_DMBase::ListaChavesFinalizar()
{
    // Frees the list, so a pointer obtained from ListaChaves() must not be used after this.
    FaListaChaves.reset();
}

void T_DMBase::TrataExcecao(const std::exception &E)
{
    // The application's handler goes first; the system error message appears only when it returns
    // false.
    if (!IkvAplicacao::TrataExcecao(this, E))
        TFkvMensagem::ErroSistema(objectName(), E);
}

void T_DMBase::EditaDetalhe(TkvOracleDataSet *poDados, TkvTipoAcaoCadastro peAcao, const TkvClasseForm &pClasse,
                            const QString &psNome)
{
    // Inserting works on an empty dataset, the other actions need a row, and on a closed dataset
    // nothing happens.
    if (!poDados->Active() || (peAcao != tacIncluir && poDados->IsEmpty()))
        return;
    try {
        if (peAcao == tacIncluir)
            poDados->Append();
        else if (peAcao == tacEditar)
            T_FormCadastro::EditaRegistro(*poDados);
        QPointer<T_FormCadastro> LpForm(qobject_cast<T_FormCadastro *>(pClasse(this)));
        // The row was opened before the form was created, so without a usable form it has to be
        // cancelled here.
        if (!LpForm) {
            if (poDados->State() == dsEdit || poDados->State() == dsInsert)
                poDados->Cancel();
            return;
        }
        LpForm->CriaCadastro(this, poDados, peAcao, psNome);
        LpForm->Apresenta();
        delete LpForm.data();
    } catch (const std::exception &E) {
        // The pending row is cancelled before the message appears, so the dataset is not left in
        // edit or insert while the user reads it.
        if (poDados->State() == dsEdit || poDados->State() == dsInsert)
            poDados->Cancel();
        TFkvMensagem::ErroSistema(TituloMensagem(), E);
    }
}
