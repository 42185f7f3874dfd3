// "Edição de Processo Trabalhista": the lawsuit's header, its value table and the seven tabs
// of its lists. The lists but the settlements and the object list are cached and saved with
// the lawsuit.
#include "JTR_Processo.h"

#include "JTR_Regras.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds a button with no parent; the layout that later receives it takes ownership. The object
// name goes through Latin-1, so it must stay plain ASCII, while the caption is decoded as UTF-8
// and may carry accents, as in "Cancelar Alterações".
QPushButton *Botao(const char *psNome, const char *psTexto)
{
    auto *LpBotao = new QPushButton(QString::fromUtf8(psTexto));
    LpBotao->setObjectName(QLatin1String(psNome));
    return LpBotao;
}

// Like Botao, returns an unparented widget. It has no data set or columns yet: PreparaCampos
// attaches both.
TkvGridDBTableView *Grade(const char *psNome)
{
    auto *LpGrade = new TkvGridDBTableView;
    LpGrade->setObjectName(QLatin1String(psNome));
    return LpGrade;
}

// A list's page: its grid, its buttons below.
QWidget *Pagina(QWidget *poConteudo, std::initializer_list<QWidget *> paBotoes)
{
    auto *LpPagina = new QWidget;
    auto *LpLayout = new QVBoxLayout(LpPagina);
    // The content takes all the spare height, so the button row keeps its natural size when the
    // form grows.
    LpLayout->addWidget(poConteudo, 1);
    auto *LpBotoes = new QHBoxLayout;
    // Takes any widget, not just buttons: the object list's page also passes its warning label,
    // which then sits at the end of the row.
    for (QWidget *LpBotao : paBotoes)
        LpBotoes->addWidget(LpBotao);
    // The trailing stretch absorbs the free width and keeps the buttons together on the left.
    LpBotoes->addStretch();
    // The buttons were added to a layout that had no widget yet; nesting it here is what makes
    // LpPagina their parent, so they are shown and destroyed with the page.
    LpLayout->addLayout(LpBotoes);
    return LpPagina;
}

// A column of an editable grid that is shown, not typed in.
class TDelegadoSoLeitura : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // With a null editor the view opens nothing in the cell, whatever edit triggers the grid has.
    // Painting is inherited, so the column looks like its neighbours.
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override { return nullptr; }
};

// Formats cents as a Brazilian amount without a currency sign: 1234567 becomes "12.345,67" and
// -5000 becomes "-50,00". The division happens only here, for display; the sums before it stay in
// whole cents.
QString Dinheiro(qint64 pnCentavos)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(pnCentavos) / 100.0, 'f', 2);
}

}  // namespace

// Builds the controls, lays them out, binds the header fields and connects the buttons. The module
// is the owner when the owner is a TdmJTR_Processo, otherwise the one Atual() returns; it may be
// null, so the code that uses it is guarded. Data sets, columns and suggestions wait for
// PreparaCampos.
TFJTR_Processo_Cadastro::TFJTR_Processo_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edNumProcesso(kvEmpresaControles::Texto("edNumProcesso", 40, true))
    , edStatus(kvEmpresaControles::Lookup("edStatus", QStringLiteral("SELECT CODSTATUS AS Codigo, NOMESTATUS AS Descricao "
                                                                     "FROM vw_jrt_status ORDER BY 2")))
    , edForo(kvEmpresaControles::Lookup("edForo", QStringLiteral("SELECT CODFORO AS Codigo, NOMEFORO AS Descricao "
                                                                 "FROM vw_jrt_foro ORDER BY Descricao")))
    , edCCusto(new TkvComboBoxLookupCCusto)
    , edVlCausa(new TkvCurrencyEditDB)
    , edDtDistribuicao(kvEmpresaControles::Data("edDtDistribuicao", true))
    , edDtContraFe(kvEmpresaControles::Data("edDtContraFe", true))
    , edDtProntuario(kvEmpresaControles::Data("edDtProntuario", true))
    , edDtArquivoMorto(kvEmpresaControles::Data("edDtArquivoMorto", true))
    , grValores(Grade("grValores"))
    , lbRodapeValores(new QLabel)
    , edEmpAdv(kvEmpresaControles::Lookup("edEmpAdv", QStringLiteral("SELECT CodEmpAdv AS Codigo, NomeEmpAdv AS Descricao "
                                                                     "FROM vw_jrt_empadv ORDER BY Descricao")))
    , edNomeAdvogado(kvEmpresaControles::Texto("edNomeAdvogado", 200, false))
    , FpSugestoes(new QCompleter(this))
    , edTipoFinal(kvNovoLookupConstante(4, kvSessaoDoDono(poDono), QStringLiteral("vw_jrt_constante")))
    , edGrauRisco(kvNovoLookupConstante(2, kvSessaoDoDono(poDono), QStringLiteral("vw_jrt_constante")))
    , pgListas(new QTabWidget)
    , grReclamantes(Grade("grReclamantes"))
    , grQuitacoes(Grade("grQuitacoes"))
    , btnNovoReclamante(Botao("btnNovoReclamante", "Novo Reclamante"))
    , btnAlterarReclamante(Botao("btnAlterarReclamante", "Detalhes do Reclamante"))
    , btnExcluirReclamante(Botao("btnExcluirReclamante", "Excluir Reclamante"))
    , btnIncluirParcelamento(Botao("btnIncluirParcelamento", "Incluir Parcelamento"))
    , btnAlterarQuitacao(Botao("btnAlterarQuitacao", "Alterar"))
    , btnExcluirQuitacao(Botao("btnExcluirQuitacao", "Excluir"))
    , btnCriarSPA(Botao("btnCriarSPA", "Criar SPA"))
    , lbAvisoQuitacao(new QLabel)
    , grPrazos(Grade("grPrazos"))
    , btnNovoPrazo(Botao("btnNovoPrazo", "Novo Prazo"))
    , btnAlterarPrazo(Botao("btnAlterarPrazo", "Alterar Prazo"))
    , btnExcluirPrazo(Botao("btnExcluirPrazo", "Excluir Prazo"))
    , pgObjetos(new QStackedWidget)
    , grObjetos(Grade("grObjetos"))
    , lsEditaLista(new QListWidget)
    , btnEditarLista(Botao("btnEditarLista", "Editar Lista de Objetos"))
    , btnGravarLista(Botao("btnGravarLista", "Gravar Lista de Objetos"))
    , btnCancelarLista(Botao("btnCancelarLista", "Cancelar Alterações"))
    , lbAvisoObjetos(new QLabel)
    , grFases(Grade("grFases"))
    , btnNovaFase(Botao("btnNovaFase", "Nova Fase Processual"))
    , btnAlterarFase(Botao("btnAlterarFase", "Alterar Fase Processual"))
    , btnExcluirFase(Botao("btnExcluirFase", "Excluir Fase Processual"))
    , grTestemunhas(Grade("grTestemunhas"))
    , btnNovaTestemunha(Botao("btnNovaTestemunha", "Nova Testemunha"))
    , btnAlterarTestemunha(Botao("btnAlterarTestemunha", "Alterar Testemunha"))
    , btnExcluirTestemunha(Botao("btnExcluirTestemunha", "Excluir Testemunha"))
    , grLitis(Grade("grLitis"))
    , btnNovoLitis(Botao("btnNovoLitis", "Novo"))
    , btnAlterarLitis(Botao("btnAlterarLitis", "Alterar"))
    , btnExcluirLitis(Botao("btnExcluirLitis", "Excluir"))
    , grRelatorio(Grade("grRelatorio"))
    , btnAlterarRelatorio(Botao("btnAlterarRelatorio", "Alterar"))
    , FpModulo(qobject_cast<TdmJTR_Processo *>(poDono) ? qobject_cast<TdmJTR_Processo *>(poDono) : TdmJTR_Processo::Atual())
{
    setObjectName(QStringLiteral("FJTR_Processo_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Processo Trabalhista"));
    edCCusto->setObjectName(QStringLiteral("edCCusto"));
    edVlCausa->setObjectName(QStringLiteral("edVlCausa"));
    edVlCausa->setRange(0, 999999999.99);
    edTipoFinal->setObjectName(QStringLiteral("edTipoFinal"));
    edGrauRisco->setObjectName(QStringLiteral("edGrauRisco"));
    lbRodapeValores->setObjectName(QStringLiteral("lbRodapeValores"));
    lbAvisoQuitacao->setObjectName(QStringLiteral("lbAvisoQuitacao"));
    lbAvisoObjetos->setObjectName(QStringLiteral("lbAvisoObjetos"));
    lsEditaLista->setObjectName(QStringLiteral("lsEditaLista"));
    pgListas->setObjectName(QStringLiteral("pgListas"));
    // The two constant lookups, edTipoFinal and edGrauRisco, are left out of this loop because
    // they were given the owner's session when they were created. A new lookup made with
    // kvEmpresaControles::Lookup has to be added here.
    for (TkvComboBoxLookupComum *LpLookup : std::initializer_list<TkvComboBoxLookupComum *>{edStatus, edForo, edEmpAdv, edCCusto})
        AbreLookup(LpLookup, poDono);
    // The completer is still empty here; PreparaCampos fills it. Matching ignores case and accepts
    // the typed text anywhere in the name, so a surname alone finds the full name. The field stays
    // free text: a name outside the list can be typed.
    edNomeAdvogado->setCompleter(FpSugestoes);
    FpSugestoes->setCaseSensitivity(Qt::CaseInsensitive);
    FpSugestoes->setFilterMode(Qt::MatchContains);

    // Two columns of equal width: identification and lawyers on the left, dates, outcome and risk
    // on the right.
    auto *LpColunas = new QHBoxLayout;
    auto *LpEsquerda = new QWidget;
    auto *LpDireita = new QWidget;
    LpColunas->addWidget(LpEsquerda, 1);
    LpColunas->addWidget(LpDireita, 1);
    LayoutCadastro()->addLayout(LpColunas);
    QFormLayout *LpItensE = NovoLayoutItens(LpEsquerda);
    AdicionaItem(LpItensE, QStringLiteral("Processo:"), edNumProcesso);
    AdicionaItem(LpItensE, QStringLiteral("Status:"), edStatus);
    AdicionaItem(LpItensE, QStringLiteral("Vara / Comarca"), edForo);
    AdicionaItem(LpItensE, QStringLiteral("Centro de custo:"), edCCusto);
    AdicionaItem(LpItensE, QStringLiteral("Valor da Causa:"), edVlCausa);
    AdicionaItem(LpItensE, QStringLiteral("Advogado Responsável:"), edEmpAdv);
    AdicionaItem(LpItensE, QStringLiteral("Advogado do reclamante:"), edNomeAdvogado);
    QFormLayout *LpItensD = NovoLayoutItens(LpDireita);
    AdicionaItem(LpItensD, QStringLiteral("Data de Distribuição:"), edDtDistribuicao);
    AdicionaItem(LpItensD, QStringLiteral("Contra Fé:"), edDtContraFe);
    AdicionaItem(LpItensD, QStringLiteral("Data do Prontuário:"), edDtProntuario);
    AdicionaItem(LpItensD, QStringLiteral("Arquivo Morto:"), edDtArquivoMorto);
    AdicionaItem(LpItensD, QStringLiteral("Forma de Finalização:"), edTipoFinal);
    AdicionaItem(LpItensD, QStringLiteral("Grau de Risco:"), edGrauRisco);
    // The value table under the header, its footer below it.
    auto *LpValores = new QVBoxLayout;
    // The fixed height band keeps the value table small, so that the tabs below receive the rest
    // of the window.
    grValores->setMinimumHeight(96);
    grValores->setMaximumHeight(110);
    LpValores->addWidget(grValores);
    LpValores->addWidget(lbRodapeValores);
    LayoutCadastro()->addLayout(LpValores);

    // Each control is tied to its column of the edited record. The lookups name two columns, the
    // code and the description that goes with it; a control left out of this block would show on
    // the form without being bound to the record.
    dsEdicao->Liga(edNumProcesso, QStringLiteral("NUMPROCESSO"));
    dsEdicao->Liga(edStatus, QStringLiteral("CODSTATUS"), QStringLiteral("NOMESTATUS"));
    dsEdicao->Liga(edForo, QStringLiteral("CODFORO"), QStringLiteral("NOMEFORO"));
    dsEdicao->Liga(edCCusto, QStringLiteral("CODCCUSTO"), QStringLiteral("NOMECCUSTO"));
    dsEdicao->Liga(edVlCausa, QStringLiteral("VLCAUSA"));
    dsEdicao->Liga(edDtDistribuicao, QStringLiteral("DTDISTRIBUICAO"));
    dsEdicao->Liga(edDtContraFe, QStringLiteral("DTCONTRAFE"));
    dsEdicao->Liga(edDtProntuario, QStringLiteral("DTPRONTUARIO"));
    dsEdicao->Liga(edDtArquivoMorto, QStringLiteral("DTARQUIVOMORTO"));
    dsEdicao->Liga(edEmpAdv, QStringLiteral("CODEMPADV"), QStringLiteral("NOMEEMPADV"));
    dsEdicao->Liga(edNomeAdvogado, QStringLiteral("NOMEADVOGADO"));
    dsEdicao->Liga(edTipoFinal, QStringLiteral("CONSTIPOFINAL"), QStringLiteral("FORMAFINAL"));
    dsEdicao->Liga(edGrauRisco, QStringLiteral("CONSGRAURISCO"), QStringLiteral("GRAURISCO"));

    // The tabs.
    auto *LpReclamantes = new QWidget;
    // The claimants and their settlements share one tab because the settlements shown belong to
    // the focused claimant. The width is split 2 to 3: of 1000 pixels to share, about 400 go to
    // the claimants and 600 to the settlements, which have many more columns.
    auto *LpLadoRecl = new QHBoxLayout(LpReclamantes);
    auto *LpQuitacoes = new QVBoxLayout;
    LpQuitacoes->addWidget(grQuitacoes, 1);
    LpQuitacoes->addWidget(lbAvisoQuitacao);
    auto *LpBotoesQuit = new QHBoxLayout;
    for (QPushButton *LpBotao : {btnIncluirParcelamento, btnAlterarQuitacao, btnExcluirQuitacao, btnCriarSPA})
        LpBotoesQuit->addWidget(LpBotao);
    LpBotoesQuit->addStretch();
    LpQuitacoes->addLayout(LpBotoesQuit);
    LpLadoRecl->addWidget(Pagina(grReclamantes, {btnNovoReclamante, btnAlterarReclamante, btnExcluirReclamante}), 2);
    LpLadoRecl->addLayout(LpQuitacoes, 3);
    pgListas->addTab(LpReclamantes, QStringLiteral("Reclamantes"));
    pgListas->addTab(Pagina(grPrazos, {btnNovoPrazo, btnAlterarPrazo, btnExcluirPrazo}), QStringLiteral("Prazos"));
    // The order of these two calls fixes the page numbers: 0 is the grid, 1 the check list.
    // MostraListaObjetos and AtualizaAcoes rely on those numbers, so swapping the calls would
    // reverse both.
    pgObjetos->addWidget(grObjetos);
    pgObjetos->addWidget(lsEditaLista);
    pgListas->addTab(Pagina(pgObjetos, {btnEditarLista, btnGravarLista, btnCancelarLista, lbAvisoObjetos}),
                     QStringLiteral("Objetos do Processo"));
    pgListas->addTab(Pagina(grFases, {btnNovaFase, btnAlterarFase, btnExcluirFase}), QStringLiteral("Fases Processuais"));
    pgListas->addTab(Pagina(grTestemunhas, {btnNovaTestemunha, btnAlterarTestemunha, btnExcluirTestemunha}),
                     QStringLiteral("Testemunhas"));
    pgListas->addTab(Pagina(grLitis, {btnNovoLitis, btnAlterarLitis, btnExcluirLitis}), QStringLiteral("Litisconsórcio"));
    pgListas->addTab(Pagina(grRelatorio, {btnAlterarRelatorio}), QStringLiteral("Relatório"));
    // When the form's root layout is vertical, the tabs go in right after its first item and take
    // all the spare height, while the header group gets none. With another kind of root layout
    // they go at the bottom of the header group instead.
    if (auto *LpRaiz = qobject_cast<QVBoxLayout *>(layout())) {
        LpRaiz->setStretchFactor(GrupoCadastro(), 0);
        LpRaiz->insertWidget(1, pgListas, 1);
    } else {
        LayoutCadastro()->addWidget(pgListas, 1);
    }
    // Without a module the form still has its controls and bindings, but nothing to act on, so no
    // handler is connected. The handlers below can therefore use FpModulo without testing it.
    if (!FpModulo)
        return;

    using TLista = TdmJTR_Processo::TLista;
    // One row per button: the button, the list it works on and the action number for ListaAcao,
    // where 0 is new, 1 is change and 2 is delete. The report has only a change button. A new list
    // button needs a row here and its enabling rule in AtualizaAcoes.
    const std::tuple<QPushButton *, TLista, int> LaListas[] = {
        {btnNovoReclamante, TLista::slReclamantes, 0},  {btnAlterarReclamante, TLista::slReclamantes, 1},
        {btnExcluirReclamante, TLista::slReclamantes, 2}, {btnNovoPrazo, TLista::slPrazos, 0},
        {btnAlterarPrazo, TLista::slPrazos, 1},         {btnExcluirPrazo, TLista::slPrazos, 2},
        {btnNovaFase, TLista::slFases, 0},              {btnAlterarFase, TLista::slFases, 1},
        {btnExcluirFase, TLista::slFases, 2},           {btnNovaTestemunha, TLista::slTestemunhas, 0},
        {btnAlterarTestemunha, TLista::slTestemunhas, 1}, {btnExcluirTestemunha, TLista::slTestemunhas, 2},
        {btnNovoLitis, TLista::slLitis, 0},             {btnAlterarLitis, TLista::slLitis, 1},
        {btnExcluirLitis, TLista::slLitis, 2},          {btnAlterarRelatorio, TLista::slRelatorio, 1}};
    // List and action are captured by value because the table is local and is gone once the
    // constructor returns.
    for (const auto &[LpBotao, LeLista, LiAcao] : LaListas)
        connect(LpBotao, &QPushButton::clicked, this, [this, LeLista, LiAcao] {
            // The actions are refreshed after the call because it can change whether the list has
            // rows: the first row added enables change and delete, the last one removed disables
            // them.
            FpModulo->ListaAcao(LeLista, LiAcao);
            AtualizaAcoes();
        });
    // Settlements use the same action numbers but their own method, as they are not among the
    // lists that ListaAcao handles here.
    const std::pair<QPushButton *, int> LaQuitacoes[] = {{btnIncluirParcelamento, 0}, {btnAlterarQuitacao, 1}, {btnExcluirQuitacao, 2}};
    for (const auto &[LpBotao, LiAcao] : LaQuitacoes)
        connect(LpBotao, &QPushButton::clicked, this, [this, LiAcao] {
            FpModulo->QuitacaoAcao(LiAcao);
            AtualizaAcoes();
        });
    // The payment requests the package created show.
    connect(btnCriarSPA, &QPushButton::clicked, this, [this] {
        // The current ITEM is taken before the settlements are read again, since the reading
        // replaces the rows it comes from. With the data set closed or empty, an invalid QVariant
        // is passed instead of a value.
        const QVariant LvItem = FpModulo->QQuitacoes->Active() && !FpModulo->QQuitacoes->IsEmpty()
                                    ? FpModulo->QQuitacoes->FieldByName(QStringLiteral("ITEM")).AsVariant()
                                    : QVariant();
        FpModulo->LeQuitacoes(LvItem);
        AtualizaAcoes();
    });
    // Moving to another claimant reads that claimant's settlements. The buttons follow, because
    // both the reason for blocking settlements and the presence of rows can differ from one
    // claimant to the next.
    connect(grReclamantes, &TkvGridDBTableView::RegistroFocadoMudou, this, [this] {
        FpModulo->LeQuitacoes();
        AtualizaAcoes();
    });
    // EditaListaObjetos must run first, as it prepares the memEditaLista that the check list is
    // built from. The items are added in that list's order, which is what lets a row number serve
    // as its index.
    connect(btnEditarLista, &QPushButton::clicked, this, [this] {
        FpModulo->EditaListaObjetos();
        // Filling the list must not reach the itemChanged handler. Setting the flags already emits
        // that signal, at a moment when the item has no check state and reads as unchecked; the
        // handler would then clear bEscolhido before the line that reads it.
        const QSignalBlocker LBloqueio(lsEditaLista);
        lsEditaLista->clear();
        for (const TdmJTR_Processo::TItemLista &LItem : std::as_const(FpModulo->memEditaLista)) {
            auto *LpItem = new QListWidgetItem(LItem.sNome, lsEditaLista);
            LpItem->setFlags(LpItem->flags() | Qt::ItemIsUserCheckable);
            LpItem->setCheckState(LItem.bEscolhido ? Qt::Checked : Qt::Unchecked);
        }
        MostraListaObjetos(true);
    });
    // Copies a tick made by the user back to the entry with the same row number in memEditaLista.
    // The bounds test covers an item that is no longer in the list, for which row() gives -1, and
    // a memEditaLista that has been emptied.
    connect(lsEditaLista, &QListWidget::itemChanged, this, [this](QListWidgetItem *poItem) {
        const int LiLinha = lsEditaLista->row(poItem);
        if (LiLinha >= 0 && LiLinha < FpModulo->memEditaLista.size())
            FpModulo->memEditaLista[LiLinha].bEscolhido = poItem->checkState() == Qt::Checked;
    });
    // Saves the ticks held in memEditaLista, not the widget's items, and then goes back to the
    // grid.
    connect(btnGravarLista, &QPushButton::clicked, this, [this] {
        FpModulo->GravaListaObjetos();
        MostraListaObjetos(false);
    });
    // Dropping the working copy discards the ticks. The widget keeps its old items out of sight
    // until the next edit clears and refills it.
    connect(btnCancelarLista, &QPushButton::clicked, this, [this] {
        FpModulo->memEditaLista.clear();
        MostraListaObjetos(false);
    });
    // Keeps the footer in step with changes the data set reports; typing in the grid also reaches
    // it through the dataChanged handler set in PreparaCampos.
    connect(FpModulo->QValores, &TkvOracleDataSet::DadosMudaram, this, &TFJTR_Processo_Cadastro::AtualizaRodapeValores);
    // The settlements are read again after every post: their cards keep their columns.
    connect(FpModulo->QQuitacoes, &TkvOracleDataSet::Aberto, this, &TFJTR_Processo_Cadastro::ColunasQuitacoes);
}

// Loads the suggestions, attaches each grid to its data set and sets the first state of the
// buttons and footer. The inherited preparation runs first and is the only part that runs without
// a module.
void TFJTR_Processo_Cadastro::PreparaCampos()
{
    T_FormCadastro::PreparaCampos();
    if (!FpModulo)
        return;
    // The names of the lawyers on file, offered while typing.
    QStringList LaNomes;
    // The suggestions are a convenience, so a failed query does not stop the form from opening.
    // Names read before the failure are kept, and the completer receives whatever was collected,
    // even nothing.
    try {
        const auto LpNomes = FpModulo->QPesquisa->Session()->ExecuteQuery(
            QStringLiteral("SELECT NomeAdvogado FROM vw_jrt_advogado ORDER BY NomeAdvogado"), true);
        for (; !LpNomes->Eof(); LpNomes->Next())
            LaNomes.append(LpNomes->FieldAsString(0));
    } catch (const std::exception &) {
        // Without suggestions the name is typed.
    }
    // The completer owns the model: setting another one deletes this one, and it also goes when
    // the completer is destroyed.
    FpSugestoes->setModel(new QStringListModel(LaNomes, FpSugestoes));

    const QString LsValor = QStringLiteral("#,##0.00");
    // The data set is attached before the columns are described, and the columns exist before
    // Coluna looks up their positions for the delegates below. Keep that order.
    grValores->SetDataSet(FpModulo->QValores);
    kvEmpresaControles::Colunas(grValores, {{"TIPOCALCULO", "Tipo do Cálculo", 180},
                                            {"TRABALHISTA", "Verba Trabalhista", 120, true, LsValor},
                                            {"RESCISORIO", "Verba Rescisória", 120, true, LsValor},
                                            {"TOTAL", "Total", 120, true, LsValor}});
    if (TkvModeloGrade *LpModelo = grValores->Modelo()) {
        // Only the amounts are typed; the third row (the limit for an agreement) stands out.
        LpModelo->SetEditavel(!SomenteLeitura());
        LpModelo->SetCorFundo([](int piLinha) { return piLinha == 2 ? QColor(255, 242, 204) : QColor(); });
        LpModelo->SetNegrito([](int piLinha) { return piLinha == 2; });
        // Only the amounts are typed; the total follows them.
        auto *LpSoLeitura = new TDelegadoSoLeitura(grValores);
        // A view does not take ownership of its item delegates, so this one has the grid as
        // parent. One instance can serve both columns because it holds no state.
        for (const char *LsCampo : {"TIPOCALCULO", "TOTAL"})
            grValores->setItemDelegateForColumn(grValores->Coluna(QLatin1String(LsCampo)), LpSoLeitura);
        // Recalculates the row's total and the footer as amounts are typed. LbAtualizando lives
        // inside the lambda, which is why it is mutable, and keeps its value between calls: a
        // dataChanged raised while TOTAL is being written returns at once instead of recursing.
        connect(LpModelo, &QAbstractItemModel::dataChanged, this, [this, LbAtualizando = false]() mutable {
            TkvOracleDataSet *LpValores = FpModulo->QValores;
            if (LbAtualizando)
                return;
            LbAtualizando = true;
            // Lowers the flag on every way out, including an exception from the field access. Left
            // raised, it would silence all later recalculations.
            const auto LFim = qScopeGuard([&LbAtualizando] { LbAtualizando = false; });
            // TOTAL is written only while the row is being edited. In other states just the footer
            // is refreshed.
            if (LpValores->State() == dsEdit) {
                const auto LValor = [&](const char *psCampo) {
                    const TkvCampo &LCampo = LpValores->FieldByName(QLatin1String(psCampo));
                    return LCampo.IsNull() ? 0.0 : LCampo.AsFloat();
                };
                // An empty amount counts as zero: 1000.00 with 250.50 gives 1250.50, and 1000.00
                // with a null gives 1000.00.
                LpValores->FieldByName(QStringLiteral("TOTAL")).SetValue(LValor("TRABALHISTA") + LValor("RESCISORIO"));
            }
            AtualizaRodapeValores();
        });
    }
    grValores->SetSomenteLeitura(true);
    grReclamantes->SetDataSet(FpModulo->QReclamantes);
    kvEmpresaControles::Colunas(grReclamantes, {{"NUMRECLAMANTE", "Item", 40},
                                                {"RE", "RE", 60},
                                                {"NOME", "Nome do Funcionário", 200},
                                                {"FUNCAO", "Função", 130},
                                                {"DTBAIXA", "Dt.Baixa", 85}});
    // The settlements' columns have their own method because it also runs each time QQuitacoes
    // opens.
    ColunasQuitacoes();
    grPrazos->SetDataSet(FpModulo->QPrazos);
    kvEmpresaControles::Colunas(grPrazos, {{"DHAUDIENCIA", "Dt.Audiência", 120},
                                           {"NOMETIPOAUDIENCIA", "Assunto", 180},
                                           {"DESCRICAO", "Descrição", 260},
                                           {"NOMESTATUS", "Status", 140}});
    grObjetos->SetDataSet(FpModulo->QObjetos);
    kvEmpresaControles::Colunas(grObjetos, {{"NOMETIPOOBJETO", "Descrição", 300}});
    grFases->SetDataSet(FpModulo->QFases);
    kvEmpresaControles::Colunas(grFases, {{"ITEM", "Item", 40}, {"DTFASE", "Data", 85}, {"DESCRICAO", "Descrição", 360}});
    grTestemunhas->SetDataSet(FpModulo->QTestemunhas);
    kvEmpresaControles::Colunas(grTestemunhas, {{"ITEM", "Item", 40}, {"NOME", "Nome", 220}, {"OBSERVACAO", "Observação", 300}});
    grLitis->SetDataSet(FpModulo->QLitis);
    kvEmpresaControles::Colunas(grLitis, {{"CODCC", "C.Custo", 70}, {"NOMECCUSTO", "Centro de Custo", 240},
                                          {"TIPOLITIS", "Tipo do Centro de Custo", 200}});
    grRelatorio->SetDataSet(FpModulo->QRelInterno);
    kvEmpresaControles::Colunas(grRelatorio, {{"TITULO", "Campo", 260},
                                              {"RESPOSTA", "Resposta", 260},
                                              {"DHACAO", "Data Digitação", 120},
                                              {"USUARIO", "Usuário", 120}});
    // These eight grids only display rows; their data changes through the buttons, which call the
    // module.
    for (TkvGridDBTableView *LpGrade : {grReclamantes, grQuitacoes, grPrazos, grObjetos, grFases, grTestemunhas, grLitis,
                                        grRelatorio})
        LpGrade->SetSomenteLeitura(true);
    // Starts on the grid page and, through AtualizaAcoes, sets the first state of the buttons on
    // all tabs. The grids already have their data sets by now.
    MostraListaObjetos(false);
    // Gives the footer its first text, without waiting for a change in the values.
    AtualizaRodapeValores();
    setMinimumSize(1100, 760);
}

// Attaches the data set again and describes the columns, in that order. It does not test FpModulo:
// PreparaCampos calls it after its own test, and the signal is connected only when there is a
// module. Any new caller has to make the same check.
void TFJTR_Processo_Cadastro::ColunasQuitacoes()
{
    const QString LsValor = QStringLiteral("#,##0.00");
    grQuitacoes->SetDataSet(FpModulo->QQuitacoes);
    kvEmpresaControles::Colunas(grQuitacoes, {{"ITEM", "Item", 40},
                                              {"DTPAGAMENTO", "Agendamento", 85},
                                              {"V_NOMEQUITACAO", "Tipo", 130},
                                              {"VALORTRABALHISTA", "Valor Trabalhista", 100, true, LsValor},
                                              {"VALORRESCISORIO", "Valor Rescisório", 100, true, LsValor},
                                              {"CODIGODOCUMENTO", "SPA", 60},
                                              {"V_ESTADOITEM", "Situação", 100},
                                              {"DESCRICAO", "Descrição", 160},
                                              {"V_FORNECEDOR", "Fornecedor", 160},
                                              {"NOMINAL", "Nominal", 160},
                                              {"CNPJCPF", "CNPJ/CPF", 110},
                                              {"V_TIPOCONTA", "Tipo da Conta", 100},
                                              {"DEPBANCO", "Banco", 50},
                                              {"DEPAGENCIA", "Agência", 60},
                                              {"DEPAGENCIADIG", "Dig", 30},
                                              {"DEPCONTACORRENTE", "Conta", 80},
                                              {"DEPCONTADIG", "Dig", 30},
                                              {"OBSERVACAO", "Observação", 160},
                                              {"DTDEVDEPOSITO", "Devolução em", 85}});
}

// Rebuilds the footer from all rows of the value table each time, keeping no running sums. It goes
// through the rows by number rather than moving the data set's current record, so it can run while
// a row is being typed in. With the data set closed the label keeps its text.
void TFJTR_Processo_Cadastro::AtualizaRodapeValores()
{
    if (!FpModulo || !FpModulo->QValores->Active())
        return;
    TkvOracleDataSet *LpDados = FpModulo->QValores;
    QList<kvJtrRegras::TValor> LaValores;
    for (int i = 0; i < LpDados->RecordCount(); ++i) {
        // The row being typed in holds its values in its fields until posted.
        const bool LbEditando = LpDados->State() == dsEdit && LpDados->RecNo() == i + 1;
        // Reads one column of row i from the place where it is current: the field for the row
        // being edited, the stored cell for the others. Without the distinction the footer would
        // lag behind the typing until the row is posted.
        const auto LCelula = [&](const char *psCampo) {
            const TkvCampo &LCampo = LpDados->FieldByName(QLatin1String(psCampo));
            return LbEditando ? LCampo.AsVariant() : LpDados->ValorCelula(i, LCampo.Index());
        };
        // Rounds to whole cents, with null as zero, so that the differences are exact. Rounding
        // matters: 0.29 times 100 is slightly under 29 in floating point, and a plain cast would
        // give 28.
        const auto LCentavos = [&](const char *psCampo) {
            const QVariant LvValor = LCelula(psCampo);
            return LvValor.isNull() ? qint64(0) : qRound64(LvValor.toDouble() * 100.0);
        };
        // Rodape receives each row's type code with its two amounts in cents. The TOTAL column is
        // not passed on; the footer's total comes from the result.
        LaValores.append({LCelula("CONSTIPOVALOR").toInt(), LCentavos("TRABALHISTA"), LCentavos("RESCISORIO")});
    }
    const kvJtrRegras::TRodapeValores LRodape = kvJtrRegras::Rodape(LaValores);
    lbRodapeValores->setText(QStringLiteral("Diferença (estimado − final):   Trabalhista %1   Rescisório %2   Total %3")
                                 .arg(Dinheiro(LRodape.nTrabalhista), Dinheiro(LRodape.nRescisorio), Dinheiro(LRodape.nTotal)));
}

// Switches the object tab between the grid and the check list. Save and cancel are set only here,
// so entering or leaving the editing has to go through this method.
void TFJTR_Processo_Cadastro::MostraListaObjetos(bool pbEditando)
{
    // The page must change before AtualizaAcoes is called below, because that method reads the
    // current page to know whether the list is being edited.
    pgObjetos->setCurrentIndex(pbEditando ? 1 : 0);
    btnEditarLista->setEnabled(!pbEditando);
    btnGravarLista->setEnabled(pbEditando);
    btnCancelarLista->setEnabled(pbEditando);
    // Has the last word on the edit button: it can disable it again when the form is read-only or
    // the module gives a reason against editing the list.
    AtualizaAcoes();
}

// Sets the buttons and the two warnings from the present state of the module and the form. It
// keeps nothing between calls, so it can be called at any time and must be called after whatever
// changes a list, the focused claimant or the page shown.
void TFJTR_Processo_Cadastro::AtualizaAcoes()
{
    if (!FpModulo)
        return;
    const bool LbEdita = !SomenteLeitura();
    // Active is tested first, so IsEmpty is asked only of an open data set. A closed list counts
    // as having no rows.
    const auto LTem = [](TkvOracleDataSet *poDados) { return poDados->Active() && !poDados->IsEmpty(); };
    const std::tuple<TkvOracleDataSet *, QPushButton *, QPushButton *, QPushButton *> LaListas[] = {
        {FpModulo->QReclamantes, btnNovoReclamante, btnAlterarReclamante, btnExcluirReclamante},
        {FpModulo->QPrazos, btnNovoPrazo, btnAlterarPrazo, btnExcluirPrazo},
        {FpModulo->QFases, btnNovaFase, btnAlterarFase, btnExcluirFase},
        {FpModulo->QTestemunhas, btnNovaTestemunha, btnAlterarTestemunha, btnExcluirTestemunha},
        {FpModulo->QLitis, btnNovoLitis, btnAlterarLitis, btnExcluirLitis}};
    // The common rule of these five lists: a new row needs only an editable form, while change and
    // delete also need a row to work on.
    for (const auto &[LpDados, LpNovo, LpAlterar, LpExcluir] : LaListas) {
        LpNovo->setEnabled(LbEdita);
        LpAlterar->setEnabled(LbEdita && LTem(LpDados));
        LpExcluir->setEnabled(LbEdita && LTem(LpDados));
    }
    btnAlterarRelatorio->setEnabled(LbEdita && LTem(FpModulo->QRelInterno));
    // Settlements and the object list wait for the lawsuit's (and the claimant's) first save.
    const QString LsQuitacao = FpModulo->MotivoSemQuitacao();
    const bool LbQuitacao = LbEdita && LsQuitacao.isEmpty();
    btnIncluirParcelamento->setEnabled(LbQuitacao);
    btnAlterarQuitacao->setEnabled(LbQuitacao && LTem(FpModulo->QQuitacoes));
    btnExcluirQuitacao->setEnabled(LbQuitacao && LTem(FpModulo->QQuitacoes));
    // Unlike change and delete, this one does not need an existing settlement; its handler copes
    // with an empty list.
    btnCriarSPA->setEnabled(LbQuitacao);
    lbAvisoQuitacao->setText(LsQuitacao);
    lbAvisoQuitacao->setVisible(!LsQuitacao.isEmpty());
    // Same pattern as the settlements, with one more condition: the edit button also stays off
    // while the check list is already open.
    const QString LsObjetos = FpModulo->MotivoSemListaObjetos();
    const bool LbEditandoLista = pgObjetos->currentIndex() == 1;
    btnEditarLista->setEnabled(LbEdita && LsObjetos.isEmpty() && !LbEditandoLista);
    lbAvisoObjetos->setText(LsObjetos);
    lbAvisoObjetos->setVisible(!LsObjetos.isEmpty());
}

// Saves in a fixed order: post the pending amount, run the inherited save, commit, then confirm
// the lists. An exception at any step skips the ones after it, so nothing is committed after a
// failed save.
void TFJTR_Processo_Cadastro::GravaDados()
{
    // An amount typed in the value grid and not yet posted goes with the lawsuit.
    if (FpModulo && (FpModulo->QValores->State() == dsEdit || FpModulo->QValores->State() == dsInsert))
        FpModulo->QValores->Post();
    T_FormCadastro::GravaDados();
    if (!FpModulo)
        return;
    // The lawsuit and its lists went through together.
    FpModulo->QPesquisa->Commit();
    // Comes after the commit on purpose: if the commit throws, the lists are not confirmed as
    // saved.
    FpModulo->ConfirmaDetalhes();
}
