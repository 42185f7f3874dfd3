/*
 * Builds the screen that lists a contract's sheets, with the card and the versions of the selected
 * one below the list and its billing history and pricing at the right. The screen holds no
 * business rule: each operation is an action that calls a method of the module found through
 * Modulo(), and what is allowed comes from the module's Habilitacao(). AtualizaAcoesPlanilha()
 * carries that answer to the actions whenever the focused line or a tab changes, and
 * PermiteAlterar() and PermiteApagar() consult the same answer for editing and deleting.
 */
#include "Planilhas_Pesquisa.h"

#include "Planilhas_Referencias.h"

#include "Planilhas.h"

#include "KOVAControleAcessoTela.h"
#include "KOVADBGrid.h"
#include "kvDesenhos.h"
#include "kvEmpresaControles.h"
#include "kvFROracle.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>

using namespace kvPlanilhasContrato;

namespace {

// The situation column: the text with a picture of 140 to 143.
class TColunaSituacao : public QStyledItemDelegate {
public:
    // The grid is the Qt parent and so frees the delegate. Grid and list are only referenced and
    // have to live as long as it does.
    TColunaSituacao(TkvGridDBTableView *poGrade, TkvOracleDataSet *poLista)
        : QStyledItemDelegate(poGrade), FpGrade(poGrade), FpLista(poLista)
    {
    }

protected:
    // The picture is chosen from the numeric situation in the data set, not from the text in the
    // cell, so rewording a situation does not affect it.
    void initStyleOption(QStyleOptionViewItem *pOpcao, const QModelIndex &pIndice) const override
    {
        QStyledItemDelegate::initStyleOption(pOpcao, pIndice);
        // The index is translated to a row of the data set because the line on view need not have
        // the same number there. Without a model the row is -1 and the cell keeps its plain look.
        const int LiLinha = FpGrade->Modelo() ? FpGrade->Modelo()->LinhaDataSet(pIndice) : -1;
        // The column is looked up by name each time, so a change in the order of the query's
        // columns does no harm.
        const int LiColuna = FpLista->FieldNames().indexOf(QStringLiteral("CONSSITUACAO"));
        if (LiLinha < 0 || LiColuna < 0)
            return;
        const int LiLado = 16;
        switch (FpLista->ValorCelula(LiLinha, LiColuna).toInt()) {
        case CiElaborando: pOpcao->icon = kvDesenha(TkvDesenho::Lapis, LiLado); break;
        case CiAprovada: pOpcao->icon = kvDesenha(TkvDesenho::Validado, LiLado); break;
        case CiCancelada: pOpcao->icon = kvDesenha(TkvDesenho::Nao, LiLado); break;
        case CiResumo: pOpcao->icon = kvDesenha(TkvDesenho::Moeda, LiLado); break;
        // Other situations, and an empty one, leave here without the decoration flag and show text
        // alone.
        default: return;
        }
        // The style draws the icon only when this flag is set; assigning the icon is not enough.
        pOpcao->features |= QStyleOptionViewItem::HasDecoration;
        pOpcao->decorationSize = QSize(LiLado, LiLado);
    }

private:
    TkvGridDBTableView *FpGrade;
    TkvOracleDataSet *FpLista;
};

// Creates an access control for one menu code, owned by poDono. The code is set here, before the
// constructor calls Loaded() on the control.
TkvControleAcessoTela *Acesso(QObject *poDono, const char *psNome, int piCodMenu)
{
    auto *LpAcesso = new TkvControleAcessoTela(poDono);
    LpAcesso->setObjectName(QLatin1String(psNome));
    LpAcesso->AccessControl().SetIDMenu(piCodMenu);
    return LpAcesso;
}

}  // namespace

// The order of the steps counts. The grid's place is given to the splitter before the grid moves
// into it, the actions are created before they go into the menus, and the module's data sets are
// attached before the signals that depend on them are connected. The module may be missing: the
// layout is then still built and the actions are set from an empty THabilitacao.
TFCTCL_Planilhas_Pesquisa::TFCTCL_Planilhas_Pesquisa(QObject *poDono)
    : T_FormPesquisa(poDono)
    , ckAtivas(new QCheckBox(QStringLiteral("Mostrar apenas planilhas ativas")))
    , spPrincipal(new QSplitter(Qt::Horizontal))
    , grDetalhes(new QGroupBox(QStringLiteral("Detalhes da Planilha")))
    , pcPlanilha(new QTabWidget)
    , pnCartao(new QWidget)
    , grVersoes(new TkvGridDBTableView)
    , pcDireita(new QTabWidget)
    , tsFaturamento(new QWidget)
    , lyFaturamento(new QVBoxLayout(tsFaturamento))
    , pnHistorico(new TFCTCL_Planilhas_Referencias)
    , tsPrecificacao(new QWidget)
    , pnPrecificacao(new QWidget)
    , caExcluir(Acesso(this, "caExcluir", TdmCTCL_Planilhas::CiCodMenuExcluir))
    , caRetornar(Acesso(this, "caRetornar", TdmCTCL_Planilhas::CiCodMenuRetornar))
{
    setObjectName(QStringLiteral("FCTCL_Planilhas_Pesquisa"));
    setWindowTitle(QStringLiteral("Planilhas do Contrato"));
    SetGravaLayout(false);
    ckAtivas->setObjectName(QStringLiteral("ckAtivas"));
    // Ticked before its signal is connected further down, so setting the initial state does not
    // read the list.
    ckAtivas->setChecked(true);
    AdicionaControleFiltro(QString(), ckAtivas);
    SetEmpresaFiltroVisivel(false);
    SetFiltroRecolhido(true);
    TdmCTCL_Planilhas *LpModulo = Modulo();

    // Left: the list over the card and the versions, in the group "Detalhes da Planilha".
    grDetalhes->setObjectName(QStringLiteral("grDetalhes"));
    pcPlanilha->setObjectName(QStringLiteral("pcPlanilha"));
    pnCartao->setObjectName(QStringLiteral("pnCartao"));
    grVersoes->setObjectName(QStringLiteral("grVersoes"));
    auto *LpCartao = new QGridLayout(pnCartao);
    // Pairs a column of the sheet with its caption. The column name is also the key in FaDetalhes,
    // by which MostraDetalhes() finds the value, so a name the data set lacks leaves its label
    // blank.
    const std::pair<const char *, const char *> LaCartao[] = {
        {"NOMEPLANILHA", "Descrição"}, {"VERSAOATUAL", "Versão"},   {"NOMESERVICO", "Serviço"},
        {"CIDADESERVICO", "Município"}, {"V_MODELO", "Modelo"},      {"NOMESINDICATO", "Sindicato"},
        {"OBSERVACOES", "Observações"}, {"DTINICIO", "Início"},      {"CONTATO", "Contato"},
        {"TELEFONE", "Telefone"},       {"EMAIL", "e-mail"},         {"FORMACRIACAO", "Criação"},
        {"TEXTOPARANOTA", "Texto Nota"}};
    int LiItem = 0;
    // Two items share a grid row, each taking a caption and a value column. Item 7, DTINICIO, goes
    // to row 3 with its caption in column 2 and its value in column 3.
    for (const auto &[LsCampo, LsTitulo] : LaCartao) {
        auto *LpValor = new QLabel;
        LpValor->setObjectName(QStringLiteral("lbl") + QLatin1String(LsCampo));
        LpValor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        LpValor->setWordWrap(true);
        if (qstrcmp(LsCampo, "VERSAOATUAL") == 0)
            LpValor->setStyleSheet(QStringLiteral("font-weight: bold; color: #1a4f9c;"));
        LpCartao->addWidget(new QLabel(QString::fromUtf8(LsTitulo) + QLatin1Char(':')), LiItem / 2, (LiItem % 2) * 2,
                            Qt::AlignRight | Qt::AlignTop);
        LpCartao->addWidget(LpValor, LiItem / 2, (LiItem % 2) * 2 + 1, Qt::AlignTop);
        FaDetalhes.insert(QLatin1String(LsCampo), LpValor);
        ++LiItem;
    }
    // Only the value columns, 1 and 3, take up spare width; the captions stay as wide as their
    // text.
    LpCartao->setColumnStretch(1, 1);
    LpCartao->setColumnStretch(3, 1);
    // The spare height goes to an empty row under the last item: 13 items end in row 6, and 13 / 2
    // + 1 gives row 7.
    LpCartao->setRowStretch(LiItem / 2 + 1, 1);
    pcPlanilha->addTab(pnCartao, QStringLiteral("Detalhes da planilha"));
    auto *LpPaginaVersoes = new QWidget;
    auto *LpVersoes = new QVBoxLayout(LpPaginaVersoes);
    LpVersoes->setContentsMargins(2, 2, 2, 2);
    auto *LpTituloVersoes = new QLabel(QStringLiteral("Histórico de Versões da Panilha"));
    LpTituloVersoes->setStyleSheet(QStringLiteral("font-weight: bold;"));
    LpVersoes->addWidget(LpTituloVersoes);
    LpVersoes->addWidget(grVersoes);
    pcPlanilha->addTab(LpPaginaVersoes, QStringLiteral("Histórico de Versões"));

    // The base form has already placed the grid, so its layout is found through the grid's parent.
    // Without a parent or a layout nothing is replaced.
    QLayout *LpLayout = Grade()->parentWidget() ? Grade()->parentWidget()->layout() : nullptr;
    // replaceWidget() returns the layout item that held the grid and leaves it to the caller, so
    // it is deleted; the grid itself survives and is moved below. This must come first, because a
    // grid already moved to the splitter would no longer be found in the layout.
    if (LpLayout)
        delete LpLayout->replaceWidget(Grade(), spPrincipal);
    auto *LpEsquerda = new QSplitter(Qt::Vertical);
    LpEsquerda->setObjectName(QStringLiteral("spEsquerda"));
    LpEsquerda->addWidget(Grade());
    LpEsquerda->addWidget(pcPlanilha);
    // The list gets two parts of the height and the tabs under it three.
    LpEsquerda->setStretchFactor(0, 2);
    LpEsquerda->setStretchFactor(1, 3);
    auto *LpGrupo = new QVBoxLayout(grDetalhes);
    LpGrupo->setContentsMargins(4, 4, 4, 4);
    LpGrupo->addWidget(LpEsquerda);

    // Right: the billing history and the pricing of the focused version.
    pcDireita->setObjectName(QStringLiteral("pcDireita"));
    tsFaturamento->setObjectName(QStringLiteral("tsFaturamento"));
    lyFaturamento->setContentsMargins(0, 0, 0, 0);
    lyFaturamento->addWidget(pnHistorico);
    tsPrecificacao->setObjectName(QStringLiteral("tsPrecificacao"));
    pnPrecificacao->setObjectName(QStringLiteral("pnPrecificacao"));
    // The panel gets an empty layout without margins, so a widget added to that layout later fills
    // the whole tab.
    pnPrecificacao->setLayout(new QVBoxLayout);
    pnPrecificacao->layout()->setContentsMargins(0, 0, 0, 0);
    auto *LpPrecificacao = new QVBoxLayout(tsPrecificacao);
    LpPrecificacao->setContentsMargins(0, 0, 0, 0);
    LpPrecificacao->addWidget(pnPrecificacao);
    pcDireita->addTab(tsFaturamento, QStringLiteral("Histórico de Faturamento"));
    pcDireita->addTab(tsPrecificacao, QStringLiteral("Precificação"));

    spPrincipal->setObjectName(QStringLiteral("spPrincipal"));
    spPrincipal->addWidget(grDetalhes);
    spPrincipal->addWidget(pcDireita);
    // Neither side can be dragged down to nothing, so the list and the tabs both stay reachable.
    spPrincipal->setChildrenCollapsible(false);
    spPrincipal->setStretchFactor(0, 2);
    spPrincipal->setStretchFactor(1, 3);
    spPrincipal->setSizes({620, 760});
    spPrincipal->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The replacement has to claim the spare room of the layout itself. The cast gives null both
    // for a missing layout and for one that is not a box, and the stretch is then skipped.
    if (auto *LpCaixa = qobject_cast<QBoxLayout *>(LpLayout))
        LpCaixa->setStretchFactor(spPrincipal, 1);

    // The version operations, in the special-actions menu in the screen's order.
    const struct {
        // A reference to the form's member, so that the loop below, by assigning through the
        // table, fills acAprovar and the others.
        QAction *&pAcao;
        const char *sNome, *sTexto, *sDica;
        // The module's method behind the action; a null pointer marks an action that is created
        // but connected to nothing.
        void (TdmCTCL_Planilhas::*pExecuta)();
    } LaAcoes[] = {
        {acAprovar, "acAprovar", "Aprovar Versão", "Aprova a planilha: começa o faturamento", &TdmCTCL_Planilhas::Aprovar},
        {acTornarOperacional, "acTornarOperacional", "Tornar Operacional", "Torna a simulação a versão atual",
         &TdmCTCL_Planilhas::TornarOperacional},
        {acCancelarSimulacao, "acCancelarSimulacao", "Cancelar Simulação", "Descarta a simulação",
         &TdmCTCL_Planilhas::CancelarSimulacao},
        {acNovaVersao, "acNovaVersao", "Nova Versão", "Cria uma nova versão da planilha aprovada",
         &TdmCTCL_Planilhas::NovaVersao},
        {acSimulacao, "acSimulacao", "Simulação", "Cria uma simulação de reajuste", &TdmCTCL_Planilhas::GerarSimulacao},
        {acReajuste, "acReajuste", "Reajuste", "Cria uma versão reajustada", &TdmCTCL_Planilhas::GerarReajuste},
        {acRetornar, "acRetornar", "Retornar para Versão Anterior", "Cancela a versão atual e volta à anterior",
         &TdmCTCL_Planilhas::retornarVersao},
        {acCopiarComercial, "acCopiarComercial", "Copiar Proposta Comercial",
         "Cria uma planilha a partir de uma planilha fechada pelo comercial", &TdmCTCL_Planilhas::CopiaComercial},
        {acCopiarOutro, "acCopiarOutro", "Copiar de Outro Contrato", "", nullptr},
        {acAjustarModelo, "acAjustarModelo", "Ajustar Modelo", "", nullptr},
        {acForcarTotal, "acForcarTotal", "Forçar total da planilha", "", nullptr},
    };
    for (const auto &LAcao : LaAcoes) {
        LAcao.pAcao = NovaAcao(this, LAcao.sNome, QString::fromUtf8(LAcao.sTexto), QString::fromUtf8(LAcao.sDica));
        if (!LAcao.pExecuta)
            continue;
        // The method pointer is copied into the lambda because the table is a local array that is
        // gone once the constructor ends. The module is asked for again at each trigger, so an
        // action fired without one does nothing.
        connect(LAcao.pAcao, &QAction::triggered, this, [this, LpExecuta = LAcao.pExecuta] {
            if (TdmCTCL_Planilhas *LpDados = Modulo())
                (LpDados->*LpExecuta)();
        });
    }
    // The menu order is written out here and does not follow from the table, so a new action has
    // to be added in both places.
    for (QAction *LpAcao : {acAprovar, acTornarOperacional, acCancelarSimulacao, acNovaVersao, acSimulacao, acReajuste,
                            acRetornar})
        MenuEspeciais()->addAction(LpAcao);
    MenuEspeciais()->addSeparator();
    for (QAction *LpAcao : {acCopiarComercial, acCopiarOutro, acAjustarModelo})
        MenuEspeciais()->addAction(LpAcao);
    MenuEspeciais()->addSeparator();
    MenuEspeciais()->addAction(acForcarTotal);
    // Copying and forcing the total are offered in the actions menu too. The same QAction objects
    // are used, so enabling or hiding one shows in both menus.
    MenuAcoes()->addSeparator();
    for (QAction *LpAcao : {acCopiarComercial, acCopiarOutro, acForcarTotal})
        MenuAcoes()->addAction(LpAcao);
    // Copying from another contract has no body; adjusting to the model and forcing the total
    // wait for theirs in the pricing package.
    for (QAction *LpAcao : {acCopiarOutro, acAjustarModelo, acForcarTotal})
        LpAcao->setVisible(false);
    AjustaFerramentas();
    // Called by hand once name and menu code are set, since these controls are created in code.
    caExcluir->Loaded();
    caRetornar->Loaded();

    if (LpModulo) {
        // The list is the contract's sheets; the framework's edit dataset is the selected sheet.
        Grade()->SetDataSet(LpModulo->QPesquisa);
        // Connected after the data set is attached, because a Qt view receives a new selection
        // model together with its model and a connection to the former one would be lost.
        if (Grade()->selectionModel())
            connect(Grade()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                    [this] { AtualizaAcoes(Grade()); });
        grVersoes->SetDataSet(LpModulo->QVersoes);
        // Ticking or unticking the filter reads the list again at once.
        connect(ckAtivas, &QCheckBox::toggled, LpModulo, [LpModulo] {
            // With the list still closed, ticking the box reads nothing; the choice then waits for
            // the next time the list is filtered.
            if (LpModulo->QPesquisa->Active())
                LpModulo->Filtrar();
        });
        // The tabs trigger the update as well as the focused line, so the actions are worked out
        // again whenever either page changes.
        connect(pcPlanilha, &QTabWidget::currentChanged, this, &TFCTCL_Planilhas_Pesquisa::AtualizaAcoesPlanilha);
        connect(pcDireita, &QTabWidget::currentChanged, this, &TFCTCL_Planilhas_Pesquisa::AtualizaAcoesPlanilha);
        connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, &TFCTCL_Planilhas_Pesquisa::AtualizaAcoesPlanilha);
        // The reports receive the selected sheet, the focused version and reference.
        cxbbRelatorios->OnGetValue = [this, LfBase = cxbbRelatorios->OnGetValue](const QString &psNome, const QVariant &pvValor) {
            const QVariant LvValor = Modulo() ? Modulo()->VariavelRelatorio(psNome) : QVariant();
            if (LvValor.isValid())
                return LvValor;
            return LfBase ? LfBase(psNome, pvValor) : QVariant();
        };
        // The summary row stands out.
        if (TkvModeloGrade *LpModelo = Grade()->Modelo()) {
            // An invalid QColor, returned for the other lines or when the column is missing, means
            // no background of its own. The situation is read from the data set by row, as the
            // situation delegate does.
            LpModelo->SetCorFundo([LpLista = LpModulo->QPesquisa](int piLinha) {
                const int LiColuna = LpLista->FieldNames().indexOf(QStringLiteral("CONSSITUACAO"));
                return LiColuna >= 0 && LpLista->ValorCelula(piLinha, LiColuna).toInt() == CiResumo ? QColor(0xe8, 0xef, 0xf8)
                                                                                                     : QColor();
            });
        }
    }
    // Gives the actions their first state, also when there is no module and no signal has been
    // connected.
    AtualizaAcoesPlanilha();
}

// Null when the owner is absent or is not a TdmCTCL_Planilhas, so each use has to be tested.
TdmCTCL_Planilhas *TFCTCL_Planilhas_Pesquisa::Modulo() const
{
    return qobject_cast<TdmCTCL_Planilhas *>(FpDono.data());
}

// Asked of the access control at each call; nothing is remembered here. AcessoRetornar() does the
// same with its own control.
bool TFCTCL_Planilhas_Pesquisa::AcessoExcluir()
{
    return caExcluir->Status();
}

bool TFCTCL_Planilhas_Pesquisa::AcessoRetornar()
{
    return caRetornar->Status();
}

// Defines the columns of the list and gives the situation its delegate. It can run more than once
// on the same grid.
void TFCTCL_Planilhas_Pesquisa::ColunasLista()
{
    kvEmpresaControles::Colunas(Grade(), {{"CODPROPOSTA", "ID", 60, true, {}},
                                          {"NOMEPLANILHA", "Nome da planilha", 220, true, {}},
                                          {"V_SITUACAO", "Situação", 110, true, {}},
                                          {"V_VALORCONTRATO", "Valor serviço", 110, true, QStringLiteral("#,##0.00")},
                                          {"CODCONTRATO", "Contrato", 60, false, {}},
                                          {"CONSSITUACAO", "Cód. situação", 60, false, {}},
                                          {"CODCLIENTE", "Cliente", 60, false, {}},
                                          {"CONSTPFORMULA", "Fórmula", 60, false, {}},
                                          {"ROWID", "ROWID", 60, false, {}}});
    const int LiSituacao = Grade()->Coluna(QStringLiteral("V_SITUACAO"));
    // The delegate is installed only if the column has none, so repeated calls do not pile up
    // delegates. Qt does not take ownership in this call, which is why the delegate receives the
    // grid as its parent.
    if (TdmCTCL_Planilhas *LpModulo = Modulo(); LpModulo && LiSituacao >= 0 && !Grade()->itemDelegateForColumn(LiSituacao))
        Grade()->setItemDelegateForColumn(LiSituacao, new TColunaSituacao(Grade(), LpModulo->QPesquisa));
}

// The versions grid also carries codes such as CODPROPOSTA, CODPLANILHA and CONSATUAL next to the
// texts the user reads, with the flag off as for the codes of the list.
void TFCTCL_Planilhas_Pesquisa::ColunasVersoes()
{
    kvEmpresaControles::Colunas(grVersoes, {{"CODVERSAO", "Versão", 55, true, {}},
                                            {"DHPLANILHA", "Data e Hora", 120, true, {}},
                                            {"V_VALORCONTRATO", "Valor Total", 100, true, QStringLiteral("#,##0.00")},
                                            {"V_USUARIO", "Usuário Ult. Alteração", 140, true, {}},
                                            {"MOTIVO", "Motivo", 160, true, {}},
                                            {"OBSERVACOES", "Observações", 180, true, {}},
                                            {"USUARIOINCLUI", "Incluído por", 120, true, {}},
                                            {"DHINCLUSAO", "Incluído em", 120, true, {}},
                                            {"CODPROPOSTA", "Planilha", 60, false, {}},
                                            {"CONSATUAL", "Atual", 40, false, {}},
                                            {"CODPLANILHA", "Precificação", 60, false, {}},
                                            {"DTINICIO", "Início", 80, false, {}},
                                            {"ROWID", "ROWID", 60, false, {}}});
}

// Copies the current row of QPlanilha into the labels of the card. The texts are a snapshot, so
// this has to run again after the row changes.
void TFCTCL_Planilhas_Pesquisa::MostraDetalhes()
{
    TdmCTCL_Planilhas *LpModulo = Modulo();
    TkvOracleDataSet *LpPlanilha = LpModulo ? LpModulo->QPlanilha : nullptr;
    // No module, a closed data set and one without rows are treated alike: no field is looked up
    // and the labels end up blank.
    const bool LbVazio = !LpPlanilha || !LpPlanilha->Active() || LpPlanilha->IsEmpty();
    for (auto LItem = FaDetalhes.cbegin(); LItem != FaDetalhes.cend(); ++LItem) {
        const TkvCampo *LpCampo = LbVazio ? nullptr : LpPlanilha->FindField(LItem.key());
        const QVariant LvValor = LpCampo && !LpCampo->IsNull() ? LpCampo->AsVariant() : QVariant();
        QString LsTexto;
        // Dates are cut to the day, so 5 March 2024 at 14:30 shows as 05/03/2024. Other types use
        // the field's own text, and a null field leaves the text empty.
        if (LvValor.typeId() == QMetaType::QDateTime)
            LsTexto = LvValor.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        else if (LvValor.typeId() == QMetaType::QDate)
            LsTexto = LvValor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        else if (LpCampo && !LpCampo->IsNull())
            LsTexto = LpCampo->AsString();
        // Set even when the text is empty, otherwise the value of the sheet shown before would
        // remain.
        LItem.value()->setText(LsTexto);
    }
}

// Asks the module once and spreads the answer over the actions, so they all reflect the same
// moment. It changes no data and may be called as often as needed.
void TFCTCL_Planilhas_Pesquisa::AtualizaAcoesPlanilha()
{
    TdmCTCL_Planilhas *LpModulo = Modulo();
    // Without a module a default-constructed THabilitacao stands in, which spares a null test on
    // each line below.
    const THabilitacao H = LpModulo ? LpModulo->Habilitacao() : THabilitacao();
    acAprovar->setEnabled(H.bAprovar);
    acNovaVersao->setEnabled(H.bNovaVersao);
    acReajuste->setEnabled(H.bReajuste);
    acSimulacao->setEnabled(H.bSimulacao);
    acTornarOperacional->setEnabled(H.bTornarOperacional);
    acCancelarSimulacao->setEnabled(H.bCancelarSimulacao);
    // Returning to the previous version has two separate answers: whether the action appears, and
    // whether it can be used while it appears.
    acRetornar->setVisible(H.bRetornarVisivel);
    acRetornar->setEnabled(H.bRetornar);
    acCopiarComercial->setEnabled(H.bCopiarComercial);
    // Only the visibility is set here; whether the selected line may be deleted is answered by
    // PermiteApagar().
    ActionApagar->setVisible(H.bExcluirVisivel);
    // The card is blank, not hidden, on the summary row (it selects no sheet).
    pnCartao->setEnabled(H.bDetalhesVisivel);
    // The base form's actions are left as they are while the module is busy, although the sheet's
    // own actions above have already been updated.
    if (LpModulo && !LpModulo->Ocupado())
        AtualizaAcoes(Grade());
}

// Editing works on a single sheet, so two or more selected lines rule it out, and the module has
// to allow it for the current one. The pointer is tested before Habilitacao() is called on it.
bool TFCTCL_Planilhas_Pesquisa::PermiteAlterar(const QModelIndex &pRegistro)
{
    TdmCTCL_Planilhas *LpModulo = Modulo();
    return T_FormPesquisa::PermiteApagar(pRegistro) && Grade()->LinhasSelecionadas() < 2 && LpModulo
           && LpModulo->Habilitacao().bAlterar;
}

// The base form's rule and the module's both have to agree. Unlike PermiteAlterar(), this adds no
// limit on the number of selected lines.
bool TFCTCL_Planilhas_Pesquisa::PermiteApagar(const QModelIndex &pRegistro)
{
    TdmCTCL_Planilhas *LpModulo = Modulo();
    return T_FormPesquisa::PermiteApagar(pRegistro) && LpModulo && LpModulo->Habilitacao().bExcluir;
}
