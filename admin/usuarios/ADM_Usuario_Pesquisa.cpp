/*
 * Puts a strip of detail tabs under the list of users and keeps it in step with the focused row. A
 * focus change first decides which tabs may show, then has the data module reread the details and
 * the rights tree; the module's DetalhesAbertos signal comes back here to lay out the grid
 * columns. The detail grids are read-only: the buttons above them pass an action number to the
 * module, which runs the dialog. Tabs are looked up by caption, both to hide them and to tell
 * whether they show. Without a data module the constructor stops early and the strip stays empty.
 */
#include "ADM_Usuario_Pesquisa.h"

#include "ADM_ArvoreAcessos.h"
#include "ADM_Usuario.h"
#include "KOVACheckComboBox.h"
#include "KOVADBGrid.h"
#include "kvColunaSimNao.h"
#include "dmPrincipal.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These captions are also the lookup keys of the pages, so the text given to addTab and the text
// searched for must stay identical, accents included.
const QString CsAcesso = QStringLiteral("Direitos de Acesso");
const QString CsGrupos = QStringLiteral("Grupos que o usuário participa");
const QString CsEmpresas = QStringLiteral("Empresas");
const QString CsEstoque = QStringLiteral("Estoque");
const QString CsHierarquia = QStringLiteral("Hierarquia");
const QString CsAlcadas = QStringLiteral("Alçadas de aprovações");
const QString CsUsuariosGrupo = QStringLiteral("Usuários do Grupo");

// Gives the first tab whose caption matches exactly, or -1. Hidden tabs are found too, because
// hiding a tab keeps its index; that is how AjustaPaginas can bring one back.
int IndicePagina(const QTabWidget *poPaginas, const QString &psTitulo)
{
    for (int i = 0; i < poPaginas->count(); ++i)
        if (poPaginas->tabText(i) == psTitulo)
            return i;
    return -1;
}

}  // namespace

TFADM_Usuario::TFADM_Usuario(QObject *poDono)
    : T_FormPesquisa(poDono)
    , cbSituacao(new TkvCheckBoxCombo)
    , pcDetalhes(new QTabWidget)
    , pcEstoque(new QTabWidget)
    , ArvoreAcessos(nullptr)
    , grGrupos(new TkvGridDBTableView)
    , grEmpresas(new TkvGridDBTableView)
    , grLocais(new TkvGridDBTableView)
    , grOperacoes(new TkvGridDBTableView)
    , grHierarquia(new TkvGridDBTableView)
    , grAlcadas(new TkvGridDBTableView)
    , grUsuariosGrupo(new TkvGridDBTableView)
{
    setObjectName(QStringLiteral("FADM_Usuario"));
    SetGravaLayout(false);
    cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
    cbSituacao->SetCampoFiltro(QStringLiteral("c.conssituacao"));
    cbSituacao->setMinimumWidth(180);
    AdicionaControleFiltro(QStringLiteral("Situação:"), cbSituacao);

    acLogAcoes = NovaAcao(this, "acLogAcoes", QStringLiteral("Log de ações"),
                          QStringLiteral("Mostra o que o usuário selecionado fez no sistema"));
    acSenhaPadrao = NovaAcao(this, "acSenhaPadrao", QStringLiteral("Retornar para senha padrão"),
                             QStringLiteral("Dá ao usuário uma senha provisória, que ele troca no próximo acesso"));
    // Both menus hold the same two action objects, so the single connection made for each at the
    // end of the constructor serves either menu.
    MenuAcoes()->addActions({acLogAcoes, acSenhaPadrao});
    MenuEspeciais()->addActions({acLogAcoes, acSenhaPadrao});
    AjustaFerramentas();

    TdmADM_Usuario *LpModulo = Modulo();
    // From here on everything needs the module. Leaving now keeps ArvoreAcessos null and
    // FaGradesDetalhe empty, and no page is added, which is why the page lookups must cope with a
    // missing caption.
    if (!LpModulo)
        return;
    if (TkvOracleSession *LpSessao = LpModulo->QPesquisa->Session()) {
        // The situations of users, "Ativo" ticked.
        try {
            const auto LpSituacoes = LpSessao->ExecuteQuery(
                QStringLiteral("SELECT codconstante, descricao FROM vw_glb_constante WHERE codgrupo = 4 ORDER BY codconstante"),
                true);
            for (; !LpSituacoes->Eof(); LpSituacoes->Next()) {
                const qint64 LiCodigo = LpSituacoes->Field(0).toLongLong();
                // The last argument is the initial tick: the row with code 31 enters ticked, a row
                // with any other code enters unticked.
                cbSituacao->AdicionaItem(LiCodigo, LpSituacoes->FieldAsString(1), LiCodigo == 31);
            }
        } catch (const std::exception &) {
            // Without the list the filter offers nothing and lists every situation.
        }
        // The two settings read in opposite senses. For the approval limits "0" hides the page and
        // any other text shows it; for GERAL/SAP "0" shows the stock pages and any other text,
        // such as "1", hides them. Without a session both flags keep their initial values, which
        // are the ones "0" would give.
        FbMostraAlcadas = LpSessao->GetDBConfig(QStringLiteral("FINANCEIRO"), QStringLiteral("ORÇAMENTO.ALÇADAS"),
                                                QStringLiteral("0")) != QLatin1String("0");
        FbMostraEstoque = LpSessao->GetDBConfig(QStringLiteral("GERAL"), QStringLiteral("SAP"), QStringLiteral("0"))
                          == QLatin1String("0");
    }

    ArvoreAcessos = new TADM_ArvoreAcessos(LpModulo);
    pcDetalhes->setObjectName(QStringLiteral("pcDetalhes"));
    pcEstoque->setObjectName(QStringLiteral("pcEstoque"));
    pcDetalhes->addTab(ArvoreAcessos, CsAcesso);

    // One row for each detail grid: the grid, its dataset, and its columns as field, caption and
    // width. The loop below binds the datasets from it and AjustaColunasDetalhes takes the columns
    // from it, so a new grid must be listed here to get either.
    FaGradesDetalhe = {
        {grGrupos, LpModulo->QGrupos, {{"DESCRICAO", "Descrição", 260}, {"TIPO", "Tipo", 140}}},
        {grEmpresas, LpModulo->QEmpresas, {{"V_NOME", "Nome da empresa", 280}, {"V_APELIDO", "Apelido da empresa", 160}}},
        {grLocais, LpModulo->QLocais, {{"CODLOCALESTOQUE", "Código", 70}, {"V_LOCALESTOQUE", "Local de estoque", 260}}},
        {grOperacoes, LpModulo->QOperacoes, {{"CODOPERACAO", "Código", 70}, {"V_OPERACAO", "Operação", 260}}},
        {grHierarquia, LpModulo->QHierarquia,
         {{"CODCLASSIFICACAO", "Hierarquia", 100}, {"DESCHIERARQUIAESTR", "Nome da hierarquia", 220},
          {"CONSFINANCEIRO", "Financeiro", 80}, {"CONSFINANCEIROLIB", "Financeiro - Lib", 100},
          {"CONSOPERACIONAL", "Operacional", 90}, {"CONSOPERACIONALLIB", "Operacional Lib.", 110},
          {"CONSRELGERENCIAL", "Relatório gerencial", 120}}},
        {grAlcadas, LpModulo->QAlcadas,
         {{"V_EMPRESA", "Empresa", 160}, {"V_GRUPO", "Grupo de despesas", 220}, {"PER_PERMITIDO", "% Permitido", 100}}},
        {grUsuariosGrupo, LpModulo->QUsuariosGrupo, {{"CODUSUARIO", "ID Usuário", 80}, {"USUARIO", "Usuário", 280}}},
    };
    // Only the dataset is bound now; the columns wait for AjustaColunasDetalhes, which needs the
    // dataset open.
    for (const TGradeDetalhe &LGrade : FaGradesDetalhe) {
        LGrade.pGrade->SetDataSet(LGrade.pDados);
        LGrade.pGrade->SetSomenteLeitura(true);
    }
    for (const char *LsFlag : {"CONSFINANCEIRO", "CONSFINANCEIROLIB", "CONSOPERACIONAL", "CONSOPERACIONALLIB",
                               "CONSRELGERENCIAL"})
        FaSimNao << QLatin1String(LsFlag);
    // Connected after the table and the flag names are filled, so the first reading already finds
    // both.
    connect(LpModulo, &TdmADM_Usuario::DetalhesAbertos, this, &TFADM_Usuario::AjustaColunasDetalhes);
    grAlcadas->DefineMascara(QStringLiteral("PER_PERMITIDO"), QStringLiteral("0.0###"));
    // Buttons for a plain link: 0 adds and 2 removes. There is no button for 1, so the pages built
    // with it never ask the module for a change.
    auto Relacao = [](const QString &psAdicionar, const QString &psRemover) {
        return QList<TAcaoDetalhe>{{"acAdicionar", psAdicionar, 0}, {"acRemover", psRemover, 2}};
    };
    const QList<TAcaoDetalhe> CIncluiAlteraExclui = {
        {"acIncluir", QStringLiteral("Incluir"), 0}, {"acAlterar", QStringLiteral("Alterar"), 1},
        {"acExcluir", QStringLiteral("Excluir"), 2}};
    // The callbacks hold the bare module pointer, so the module must outlive the buttons that call
    // them.
    pcDetalhes->addTab(PaginaDetalhe(grGrupos, "tsGrupos",
                                     Relacao(QStringLiteral("Adicionar grupo ao usuário"),
                                             QStringLiteral("Remover grupo do usuário")),
                                     [LpModulo](int i) { LpModulo->grupoAcao(i); }),
                       CsGrupos);
    pcDetalhes->addTab(PaginaDetalhe(grEmpresas, "tsEmpresas",
                                     Relacao(QStringLiteral("Adicionar Empresa"), QStringLiteral("Remover Empresa")),
                                     [LpModulo](int i) { LpModulo->empresaAcao(i); }),
                       CsEmpresas);
    pcEstoque->addTab(PaginaDetalhe(grLocais, "tsLocais",
                                    Relacao(QStringLiteral("Adicionar Local"), QStringLiteral("Remover Local")),
                                    [LpModulo](int i) { LpModulo->localEstoqueAcao(i); }),
                      QStringLiteral("Locais de Estoque"));
    pcEstoque->addTab(PaginaDetalhe(grOperacoes, "tsOperacoes",
                                    Relacao(QStringLiteral("Adicionar Operação"), QStringLiteral("Remover Operação")),
                                    [LpModulo](int i) { LpModulo->operacaoAcao(i); }),
                      QStringLiteral("Operações de Estoque"));
    // The stock places and operations sit in their own inner tab strip, which enters the outer one
    // as a single page; hiding "Estoque" therefore hides both together.
    pcDetalhes->addTab(pcEstoque, CsEstoque);
    pcDetalhes->addTab(PaginaDetalhe(grHierarquia, "tsHierarquia", CIncluiAlteraExclui,
                                     [LpModulo](int i) { LpModulo->hierarquiaAcoes(i); }),
                       CsHierarquia);
    pcDetalhes->addTab(PaginaDetalhe(grAlcadas, "tsAlcadas",
                                     {{"acInserir", QStringLiteral("Inserir"), 0},
                                      {"acEditar", QStringLiteral("Editar"), 1},
                                      {"acExcluir", QStringLiteral("Excluir"), 2}},
                                     [LpModulo](int i) { LpModulo->alcadaAcao(i); }),
                       CsAlcadas);
    pcDetalhes->addTab(PaginaDetalhe(grUsuariosGrupo, "tsUsuariosGrupo",
                                     {{"acInserir", QStringLiteral("Inserir"), 0},
                                      {"acExcluir", QStringLiteral("Excluir"), 2}},
                                     [LpModulo](int i) { LpModulo->UsuariosGrupoAcao(i); }),
                       CsUsuariosGrupo);

    // The list above, what the focused row holds below.
    auto *LpDivisor = new QSplitter(Qt::Vertical);
    LpDivisor->setObjectName(QStringLiteral("spDetalhes"));
    LpDivisor->setChildrenCollapsible(false);
    // The list built by the base form is found by its object name and moved from the form's layout
    // into the splitter, which becomes its parent. It goes in before the detail tabs so that it
    // takes index 0, the one given the larger stretch below.
    if (auto *LpLista = findChild<QWidget *>(QStringLiteral("cxGPesq"))) {
        LayoutPesquisa()->removeWidget(LpLista);
        LpDivisor->addWidget(LpLista);
    }
    LpDivisor->addWidget(pcDetalhes);
    LpDivisor->setStretchFactor(0, 3);
    LpDivisor->setStretchFactor(1, 2);
    LayoutPesquisa()->addWidget(LpDivisor, 1);

    // The tabs are settled before the two reads, so pages belonging to the former kind of row are
    // not left showing while the new details load.
    connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, [this, LpModulo] {
        AjustaPaginas();
        LpModulo->AbreDetalhes();
        LpModulo->AcessaAtualiza();
    });
    connect(acLogAcoes, &QAction::triggered, LpModulo, &TdmADM_Usuario::LogAcoes);
    connect(acSenhaPadrao, &QAction::triggered, LpModulo, &TdmADM_Usuario::SenhaPadrao);
}

void TFADM_Usuario::AjustaColunasDetalhes()
{
    for (const TGradeDetalhe &LGrade : FaGradesDetalhe) {
        // A dataset whose reading failed is closed; its grid is passed over and the others are
        // still laid out.
        if (!LGrade.pDados->Active())
            continue;
        LGrade.pGrade->DefineColunas(LGrade.aColunas);
        // The columns must be defined before this search, since the flags are located among them.
        // Only the hierarchy grid lists these fields; a negative index means there is nothing to
        // paint.
        for (const QString &LsFlag : FaSimNao)
            if (const int LiColuna = LGrade.pGrade->Coluna(LsFlag); LiColuna >= 0)
                LGrade.pGrade->setItemDelegateForColumn(LiColuna, new TkvColunaSimNao(LGrade.pGrade));
    }
}

// Null when the owner is gone or is of another class, so callers test the result before using it.
TdmADM_Usuario *TFADM_Usuario::Modulo() const { return qobject_cast<TdmADM_Usuario *>(FpDono.data()); }

// Lays out one detail page, a row of buttons over the grid, and sends each button's action number
// to pfAcao. The grid passes to the page through the layout, so a grid can serve one page only.
QWidget *TFADM_Usuario::PaginaDetalhe(TkvGridDBTableView *poGrade, const char *psNome, const QList<TAcaoDetalhe> &paAcoes,
                                      const std::function<void(int)> &pfAcao)
{
    auto *LpPagina = new QWidget;
    LpPagina->setObjectName(QLatin1String(psNome));
    auto *LpLayout = new QVBoxLayout(LpPagina);
    LpLayout->setContentsMargins(2, 2, 2, 2);
    auto *LpBotoes = new QHBoxLayout;
    for (const TAcaoDetalhe &LAcao : paAcoes) {
        auto *LpAcao = new QAction(LAcao.sCaption, LpPagina);
        LpAcao->setObjectName(QLatin1String(LAcao.sNome));
        auto *LpBotao = new QToolButton;
        // The two-letter prefix is swapped: "acAdicionar" gives "btAdicionar", and below
        // "tsGrupos" gives "grGrupos". Names passed in must therefore start with a two-letter
        // prefix. Action names repeat between pages, so search for them within one page.
        LpBotao->setObjectName(QStringLiteral("bt") + LpAcao->objectName().mid(2));
        LpBotao->setDefaultAction(LpAcao);
        LpBotoes->addWidget(LpBotao);
        // The callback and the number are copied into the lambda, because the list and the
        // function received here may be gone by the time the button is pressed.
        connect(LpAcao, &QAction::triggered, this, [pfAcao, LiTipo = LAcao.iTipo] { pfAcao(LiTipo); });
    }
    LpBotoes->addStretch();
    poGrade->setObjectName(QStringLiteral("gr") + QString::fromLatin1(psNome).mid(2));
    LpLayout->addLayout(LpBotoes);
    LpLayout->addWidget(poGrade, 1);
    return LpPagina;
}

void TFADM_Usuario::showEvent(QShowEvent *pEvento)
{
    // Settles the tabs even if no focus change has come yet, as with an empty list, where the kind
    // is 0 and all the pages are hidden.
    T_FormPesquisa::showEvent(pEvento);
    AjustaPaginas();
}

// Decides the visible tabs from the kind of the focused row and the two settings. Kind 81 with
// both settings at "0" shows rights, groups, companies, stock and hierarchy; kind 82 or 83 shows
// rights and members; kind 0, no row or no module, shows none.
void TFADM_Usuario::AjustaPaginas()
{
    TdmADM_Usuario *LpModulo = Modulo();
    const int LiTipo = LpModulo ? LpModulo->TipoFocado() : 0;
    const bool LbUsuario = LiTipo == TdmADM_Usuario::CiUsuario;
    auto Mostra = [this](const QString &psTitulo, bool pbVisivel) {
        if (const int LiPagina = IndicePagina(pcDetalhes, psTitulo); LiPagina >= 0)
            pcDetalhes->setTabVisible(LiPagina, pbVisivel);
    };
    // The settings hide their pages for everyone; a group has members instead of the rest.
    Mostra(CsAcesso, LiTipo != 0);
    Mostra(CsGrupos, LbUsuario);
    Mostra(CsEmpresas, LbUsuario);
    Mostra(CsEstoque, LbUsuario && FbMostraEstoque);
    Mostra(CsHierarquia, LbUsuario && FbMostraEstoque);
    Mostra(CsAlcadas, LbUsuario && FbMostraAlcadas);
    Mostra(CsUsuariosGrupo, LiTipo != 0 && !LbUsuario);
}

// Tells whether the tab is offered, not whether it is the current one. An unknown caption gives
// false, and so does a page of the inner stock strip such as "Locais de Estoque", because only the
// outer strip is searched.
bool TFADM_Usuario::PaginaVisivel(const QString &psTitulo) const
{
    const int LiPagina = IndicePagina(pcDetalhes, psTitulo);
    return LiPagina >= 0 && pcDetalhes->isTabVisible(LiPagina);
}
