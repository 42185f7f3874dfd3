/*
 * Builds the search form for the sheets of one project and keeps it in step with the data module,
 * reached through FpDono. The constructor fills the situation filter, arranges grid, card,
 * versions and pricing area in nested splitters, and creates the state actions. Triggering an
 * action only forwards to a method of TdmPROP_Planilhas. AtualizaEstados enables actions from the
 * state that module reports, and MostraDetalhes copies the current row into the labels kept in
 * FaDetalhes. If the owner is not that module, the form is still built, but without situations or
 * versions, and its actions do nothing.
 */
#include "PROP_Planilhas_Pesquisa.h"

#include "PROP_Planilhas_Dados.h"

#include "KOVACheckComboBox.h"
#include "KOVADBGrid.h"
#include "kvFROracle.h"
#include "KOVAControleAcessoTela.h"
#include "kvEmpresaControles.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

// The action pointers are missing from the initialiser list and become valid only in the LaEstados
// loop, so AtualizaEstados must not run before that loop has finished.
TFPROP_Planilhas_Pesquisa::TFPROP_Planilhas_Pesquisa(QObject *poDono)
    : T_FormPesquisa(poDono)
    , cbSituacao(new TkvCheckBoxCombo)
    , pcDetalhes(new QTabWidget)
    , grVersoes(new TkvGridDBTableView)
    , pnDetalhes(new QWidget)
    , pnPrecificacao(new QWidget)
    , spPrecificacao(new QSplitter(Qt::Horizontal))
    , acExcluir(new TkvControleAcessoTela(this))
    , acDesbloqueio(new TkvControleAcessoTela(this))
{
    setObjectName(QStringLiteral("FPROP_Planilhas_Pesquisa"));
    setWindowTitle(QStringLiteral("Planilhas do Projeto"));
    SetGravaLayout(false);
    cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
    // The field carries the alias p, as CsFiltroPadrao does; the module's query has to keep that
    // alias for either filter to work.
    cbSituacao->SetCampoFiltro(QStringLiteral("p.consStatus"));
    cbSituacao->setMinimumWidth(220);
    AdicionaControleFiltro(QStringLiteral("Situações de planilhas:"), cbSituacao);
    SetEmpresaFiltroVisivel(false);
    // The filter panel stays folded: the list opens at once.
    SetFiltroRecolhido(true);

    auto *LpModulo = qobject_cast<TdmPROP_Planilhas *>(FpDono.data());
    // Every state but rejected (2) and cancelled (4) ticked.
    if (LpModulo && LpModulo->QPesquisa->Session()) {
        try {
            const auto LpEstados = LpModulo->QPesquisa->Session()->ExecuteQuery(
                QStringLiteral("SELECT CodConstante AS Codigo, Descricao FROM vw_dvcl_constante WHERE CodGrupo = 0 "
                               "ORDER BY CodConstante"),
                true);
            for (; !LpEstados->Eof(); LpEstados->Next()) {
                const qint64 LiCodigo = LpEstados->Field(0).toLongLong();
                // The last argument is the initial tick: code 3 starts ticked, code 4 does not.
                // The excluded pair must stay equal to the one in CsFiltroPadrao, or the ticks
                // would disagree with the default filter.
                cbSituacao->AdicionaItem(LiCodigo, LpEstados->FieldAsString(1), LiCodigo != 2 && LiCodigo != 4);
            }
        } catch (const std::exception &) {
            // Without the states the filter offers nothing; the module's default hides 2 and 4.
        }
    }

    // The list above the versions, the pricing beside both.
    grVersoes->setObjectName(QStringLiteral("grVersoes"));
    pcDetalhes->setObjectName(QStringLiteral("pcDetalhes"));
    pnDetalhes->setObjectName(QStringLiteral("pnDetalhes"));
    auto *LpCartao = new QGridLayout(pnDetalhes);
    // Each pair is a column name and its caption. The column name becomes the key in FaDetalhes,
    // by which MostraDetalhes finds the field, so adding a pair here is enough to show another
    // column. Captions hold accents and are read as UTF-8; the column names are plain ASCII.
    const std::pair<const char *, const char *> LaCartao[] = {
        {"V_CODPROPOSTA", "Nº Planilha"}, {"V_CNPJCOMPLETO", "CNPJ"}, {"V_EMPRESA", "Cliente"},
        {"DHSTATUS", "Modificada em"}, {"NOMEPLANILHA", "Descrição"}, {"NOMESERVICO", "Serviço"},
        {"V_MODELO", "Modelo"}, {"NOMEEMPRESA", "Empresa"}, {"NOMESINDICATO", "Sindicato"},
        {"CIDADESERVICO", "Cidade do serviço"}, {"VERSAOATUAL", "Versão atual"}, {"OBSERVACOES", "Observações"},
        {"DHEMISSAO", "Última emissão"}, {"DTINICIO", "Início previsto"}};
    int LiItem = 0;
    for (const auto &[LsCampo, LsTitulo] : LaCartao) {
        auto *LpValor = new QLabel;
        LpValor->setObjectName(QStringLiteral("lbl") + QLatin1String(LsCampo));
        LpValor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Two items share a row, each taking a caption column and a value column. Item 5
        // (NOMESERVICO) lands in row 5 / 2 = 2, with its caption in column 2 and its value in
        // column 3.
        LpCartao->addWidget(new QLabel(QString::fromUtf8(LsTitulo) + QLatin1Char(':')), LiItem / 2, (LiItem % 2) * 2, Qt::AlignRight);
        LpCartao->addWidget(LpValor, LiItem / 2, (LiItem % 2) * 2 + 1);
        FaDetalhes.insert(QLatin1String(LsCampo), LpValor);
        ++LiItem;
    }
    LpCartao->setColumnStretch(1, 1);
    LpCartao->setColumnStretch(3, 1);
    // The 14 items fill rows 0 to 6, so the stretch goes to row 14 / 2 + 1 = 8, which is empty and
    // takes the spare height, keeping the card at the top.
    LpCartao->setRowStretch(LiItem / 2 + 1, 1);
    pcDetalhes->addTab(pnDetalhes, QStringLiteral("Detalhes da planilha selecionada"));
    pcDetalhes->addTab(grVersoes, QStringLiteral("Histórico de versões"));
    pnPrecificacao->setObjectName(QStringLiteral("pnPrecificacao"));
    pnPrecificacao->setLayout(new QVBoxLayout);
    pnPrecificacao->layout()->setContentsMargins(0, 0, 0, 0);
    spPrecificacao->setObjectName(QStringLiteral("spPrecificacao"));
    // The layout is fetched while the grid still sits in it: adding the grid to LpEsquerda below
    // changes its parent, after which this lookup would give the splitter instead.
    QLayout *LpLayout = Grade()->parentWidget() ? Grade()->parentWidget()->layout() : nullptr;
    auto *LpEsquerda = new QSplitter(Qt::Vertical);
    // The outer splitter takes over the grid's place before the grid moves, since replaceWidget
    // must still find the grid in the layout. It returns the old layout item, which now belongs to
    // the caller and has to be deleted; the grid widget itself survives.
    if (LpLayout)
        delete LpLayout->replaceWidget(Grade(), spPrecificacao);
    LpEsquerda->addWidget(Grade());
    LpEsquerda->addWidget(pcDetalhes);
    LpEsquerda->setStretchFactor(0, 3);
    LpEsquerda->setStretchFactor(1, 1);
    spPrecificacao->addWidget(LpEsquerda);
    spPrecificacao->addWidget(pnPrecificacao);
    // Neither side can be dragged down to nothing, so the list and the pricing area both stay
    // reachable.
    spPrecificacao->setChildrenCollapsible(false);
    spPrecificacao->setStretchFactor(0, 2);
    spPrecificacao->setStretchFactor(1, 3);
    spPrecificacao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (auto *LpCaixa = qobject_cast<QBoxLayout *>(LpLayout))
        LpCaixa->setStretchFactor(spPrecificacao, 1);

    // Sets the starting proportion, 800 to 560 in favour of the list; the 2 to 3 stretch factors
    // above apply when the splitter is resized later.
    spPrecificacao->setSizes({800, 560});
    if (LpModulo)
        grVersoes->SetDataSet(LpModulo->QVersoes);
    // The reports receive the focused sheet and its current pricing sheet.
    cxbbRelatorios->OnGetValue = [this, LfBase = cxbbRelatorios->OnGetValue](const QString &psNome, const QVariant &pvValor) {
        // The module is looked up at each call, so an owner already destroyed yields null values
        // instead of a dangling pointer. The same null results from a closed or empty list.
        auto *LpDados = qobject_cast<TdmPROP_Planilhas *>(FpDono.data());
        TkvOracleDataSet *LpLista = LpDados ? LpDados->QPesquisa : nullptr;
        const bool LbFocada = LpLista && LpLista->Active() && !LpLista->IsEmpty();
        if (psNome.compare(QLatin1String("viCodPlanilha"), Qt::CaseInsensitive) == 0)
            return LbFocada ? LpLista->FieldByName(QStringLiteral("CODPLANILHA")).AsVariant() : QVariant();
        if (psNome.compare(QLatin1String("viCodProposta"), Qt::CaseInsensitive) == 0)
            return LbFocada ? LpLista->FieldByName(QStringLiteral("CODPROPOSTA")).AsVariant() : QVariant();
        // Other parameter names go to the handler that was installed before; LfBase copied it
        // before the assignment replaced it.
        return LfBase ? LfBase(psNome, pvValor) : QVariant();
    };
    acExcluir->setObjectName(QStringLiteral("acExcluir"));
    acExcluir->AccessControl().SetIDMenu(TdmPROP_Planilhas::CiCodMenuExcluir);
    acDesbloqueio->setObjectName(QStringLiteral("acDesbloqueio"));
    acDesbloqueio->AccessControl().SetIDMenu(TdmPROP_Planilhas::CiCodMenuDesbloquear);

    // The state actions, in the actions menu and the special one.
    const struct {
        // A reference to the member pointer, so the loop below can store each new action directly
        // in the form's own field.
        QAction *&pAcao;
        const char *sNome, *sTexto, *sDica;
        void (TdmPROP_Planilhas::*pExecuta)();
    } LaEstados[] = {
        {acAguardarAceite, "acAguardarAceite", "Aguardar Aceite", "Indica que a proposta foi enviada ao cliente",
         &TdmPROP_Planilhas::AguardarAceite},
        {acRegistrarAceite, "acRegistrarAceite", "Registrar Aceite", "Registra a aprovação ou a rejeição do cliente",
         &TdmPROP_Planilhas::RegistrarAceite},
        {acCancelarPlanilha, "acCancelarPlanilha", "Cancelar Planilha", "Cancela a planilha aguardando aceite",
         &TdmPROP_Planilhas::CancelarPlanilha},
        {acDesbloquear, "acDesbloquear", "Desbloquear", "Libera a proposta com valores abaixo do markup intermediário",
         &TdmPROP_Planilhas::Desbloquear},
        {acEstornarAprovacao, "acEstornarAprovacao", "Estonar Aprovação", "Desfaz a aprovação da planilha",
         &TdmPROP_Planilhas::EstornarAprovacao},
        {acDuplicarPlanilha, "acDuplicarPlanilha", "Duplicar Planilha", "Cria uma nova planilha a partir da selecionada",
         &TdmPROP_Planilhas::DuplicarPlanilha},
    };
    MenuAcoes()->addSeparator();
    for (const auto &LEstado : LaEstados) {
        LEstado.pAcao = NovaAcao(this, LEstado.sNome, QString::fromUtf8(LEstado.sTexto), QString::fromUtf8(LEstado.sDica));
        MenuAcoes()->addAction(LEstado.pAcao);
        MenuEspeciais()->addAction(LEstado.pAcao);
        // The method pointer is captured by value because LaEstados is gone once the constructor
        // returns.
        connect(LEstado.pAcao, &QAction::triggered, this, [this, LpExecuta = LEstado.pExecuta] {
            if (auto *LpDados = qobject_cast<TdmPROP_Planilhas *>(FpDono.data()))
                (LpDados->*LpExecuta)();
        });
    }
    // When the versions close, EstadoFocado gives -1, so this connection withdraws the actions
    // that depend on a state.
    if (LpModulo)
        connect(LpModulo->QVersoes, &TkvOracleDataSet::Fechado, this, &TFPROP_Planilhas_Pesquisa::AtualizaEstados);
    AtualizaEstados();
}

// Maps the state of the focused sheet to the actions it allows. State 1, for example, enables
// registering the acceptance and cancelling, while awaiting acceptance needs state 0. State 5 also
// needs the release access code. The -1 reported without a sheet matches none of these tests.
void TFPROP_Planilhas_Pesquisa::AtualizaEstados()
{
    auto *LpModulo = qobject_cast<TdmPROP_Planilhas *>(FpDono.data());
    const int LiEstado = LpModulo ? LpModulo->EstadoFocado() : -1;
    acAguardarAceite->setEnabled(LiEstado == 0);
    acRegistrarAceite->setEnabled(LiEstado == 1);
    acCancelarPlanilha->setEnabled(LiEstado == 1);
    acDesbloquear->setEnabled(LiEstado == 5 && acDesbloqueio->Status());
    acEstornarAprovacao->setEnabled(LiEstado == 3);
    acDuplicarPlanilha->setEnabled(true);
}

bool TFPROP_Planilhas_Pesquisa::PermiteApagar(const QModelIndex &pRegistro)
{
    return T_FormPesquisa::PermiteApagar(pRegistro) && acExcluir->Status();
}

// Calls the base class's PermiteApagar by its qualified name, because this class's own override
// would add the delete code. Two or more selected rows also rule out editing.
bool TFPROP_Planilhas_Pesquisa::PermiteAlterar(const QModelIndex &pRegistro)
{
    // Editing does not need the delete code.
    return T_FormPesquisa::PermiteApagar(pRegistro) && Grade()->LinhasSelecionadas() < 2;
}

void TFPROP_Planilhas_Pesquisa::ColunasVersoes()
{
    kvEmpresaControles::Colunas(grVersoes, {{"CODVERSAO", "Versão", 60, true, {}},
                                            {"MOTIVOREJEICAO", "Motivo", 200, true, {}},
                                            {"V_TOTALPLANILHA", "Total da planilha", 110, true, "#,##0.00"},
                                            {"V_CRIACAO", "Observação", 220, true, {}}});
}

// Rewrites every label on each call, so nothing of the previously focused sheet remains. A closed
// or empty dataset, an absent column and a null value all end as blank text.
void TFPROP_Planilhas_Pesquisa::MostraDetalhes(TkvOracleDataSet &poPlanilhas)
{
    const bool LbVazio = !poPlanilhas.Active() || poPlanilhas.IsEmpty();
    for (auto LItem = FaDetalhes.cbegin(); LItem != FaDetalhes.cend(); ++LItem) {
        const TkvCampo *LpCampo = LbVazio ? nullptr : poPlanilhas.FindField(LItem.key());
        const QVariant LvValor = LpCampo && !LpCampo->IsNull() ? LpCampo->AsVariant() : QVariant();
        QString LsTexto;
        // A date column (read as a date-time at midnight) shows its date only.
        if (LvValor.typeId() == QMetaType::QDateTime)
            LsTexto = LvValor.toDateTime().toString(LvValor.toDateTime().time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                                                                : QStringLiteral("dd/MM/yyyy HH:mm"));
        else if (LvValor.typeId() == QMetaType::QDate)
            LsTexto = LvValor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        else if (LpCampo && !LpCampo->IsNull())
            LsTexto = LpCampo->AsString();
        // Runs even when LsTexto stayed empty, which is what clears the old value.
        LItem.value()->setText(LsTexto);
    }
}
