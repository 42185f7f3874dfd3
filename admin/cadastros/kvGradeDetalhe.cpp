/*
 * Supplies common parts of register screens: a detail grid with its own three actions, captioned
 * form rows bound to fields, lookups whose lists are read on creation, and a search list moved
 * into tabs. The detail grid hands its actions to the navigator and works out again which are
 * enabled when rows are bound or the focus moves. Its actions end in the caller's callback, while
 * record actions from other views go through the search controller, whose permissions decide what
 * happens.
 */
#include "kvGradeDetalhe.h"

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "KOVALookupComboBox.h"
#include "kvControladorPesquisa.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"

#include <QAction>
#include <QFormLayout>
#include <QTabWidget>
#include <QVBoxLayout>

TkvGradeDetalhe::TkvGradeDetalhe(const QString &psTitulo, const char *psNome, const QList<TkvColunaGrade> &paColunas,
                                 std::function<void(TkvTipoAcaoCadastro)> pAcao, const TkvTextosDetalhe &pTextos)
    : QGroupBox(psTitulo)
    , FpGrade(new TkvGridDBTableView)
    , FaColunas(paColunas)
{
    setObjectName(QLatin1String(psNome));
    FpGrade->setObjectName(QLatin1String(psNome) + QStringLiteral("Grade"));
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(2, 2, 2, 2);
    LpLayout->addWidget(FpGrade, 1);
    LpLayout->addWidget(FpGrade->Navegador());
    const std::pair<QAction **, std::pair<QString, TkvTipoAcaoCadastro>> LaAcoes[] = {
        {&acIncluir, {pTextos.sIncluir, tacIncluir}},
        {&acAlterar, {pTextos.sAlterar, tacEditar}},
        {&acExcluir, {pTextos.sExcluir, tacExcluir}}};
    // Each entry holds the address of a member pointer, so the loop fills acIncluir, acAlterar and
    // acExcluir, which the grid and AtualizaAcoes use afterwards.
    for (const auto &[LppAcao, LDados] : LaAcoes) {
        auto *LpAcao = new QAction(LDados.first, this);
        LpAcao->setToolTip(LDados.first);
        const TkvTipoAcaoCadastro LeAcao = LDados.second;
        connect(LpAcao, &QAction::triggered, this, [pAcao, LeAcao] { pAcao(LeAcao); });
        *LppAcao = LpAcao;
    }
    FpGrade->AcaoIncluir = acIncluir;
    FpGrade->AcaoAlterar = acAlterar;
    FpGrade->AcaoExcluir = acExcluir;
    connect(FpGrade, &TkvGridDBTableView::RegistroFocadoMudou, this, [this] { AtualizaAcoes(); });
    AtualizaAcoes();
}

void TkvGradeDetalhe::SetDataSet(TkvOracleDataSet *poDados)
{
    FpGrade->SetDataSet(poDados);
    // Columns are laid out only on bound rows; the stored list lets kvEditaDetalhe unbind the grid
    // and get the same columns back.
    if (poDados)
        FpGrade->DefineColunas(FaColunas);
    AtualizaAcoes();
}

void TkvGradeDetalhe::AtualizaAcoes(bool pbPermite)
{
    TkvOracleDataSet *LpDados = FpGrade->DataSet();
    const bool LbAberto = LpDados && LpDados->Active();
    // Incluir needs just an open dataset, so an open one with no rows enables Incluir alone and
    // the first row can be added.
    acIncluir->setEnabled(LbAberto && pbPermite);
    acAlterar->setEnabled(LbAberto && pbPermite && !LpDados->IsEmpty());
    acExcluir->setEnabled(LbAberto && pbPermite && !LpDados->IsEmpty());
    FpGrade->AtualizaControles();
}

void kvAdicionaItens(QFormLayout *poLayout, TkvFonteDados *poFonte, std::initializer_list<TkvItemCadastro> paItens)
{
    for (const TkvItemCadastro &LItem : paItens) {
        LItem.pControle->setObjectName(QLatin1String(LItem.sNome));
        poLayout->addRow(LItem.sTitulo, LItem.pControle);
        // An empty field name leaves the control in the form, named but unbound.
        if (*LItem.sCampo)
            poFonte->Liga(LItem.pControle, QLatin1String(LItem.sCampo), QLatin1String(LItem.sCampoMostra));
    }
}

void kvAdicionaItensCadastro(T_FormCadastro *poForm, QFormLayout *poLayout, std::initializer_list<TkvItemCadastro> paItens)
{
    for (const TkvItemCadastro &LItem : paItens) {
        LItem.pControle->setObjectName(QLatin1String(LItem.sNome));
        poForm->AdicionaItem(poLayout, LItem.sTitulo, LItem.pControle);
        if (*LItem.sCampo)
            poForm->dsEdicao->Liga(LItem.pControle, QLatin1String(LItem.sCampo), QLatin1String(LItem.sCampoMostra));
    }
}

namespace {
// The whole list is read at once, before the lookup is bound, so that showing a row's value
// finds it in the list.
template <typename T>
T *AbreLookup(T *poLookup, TkvOracleSession *poSessao)
{
    poLookup->SetSessaoORCL(poSessao);
    // With neither a given session nor an application one, the lookup is returned with its list
    // unopened.
    if (poSessao || TkvComboBoxLookupComum::SessaoAplicacao())
        poLookup->Abrir(kvfaAbrir);
    return poLookup;
}
}  // namespace

TkvComboBoxLookup *kvNovoLookup(const QString &psSQL, TkvOracleSession *poSessao)
{
    auto *LpLookup = new TkvComboBoxLookup;
    LpLookup->SetSQLText(psSQL);
    return AbreLookup(LpLookup, poSessao);
}

TkvComboBoxLookupConstante *kvNovoLookupConstante(int piGrupo, TkvOracleSession *poSessao, const QString &psView)
{
    auto *LpLookup = new TkvComboBoxLookupConstante;
    LpLookup->SetConstanteView(psView);
    LpLookup->SetConstanteGrupo(piGrupo);
    LpLookup->SetMensagemEspera(QStringLiteral("Buscando constantes disponíveis..."));
    return AbreLookup(LpLookup, poSessao);
}

TkvOracleSession *kvSessaoDoDono(QObject *poDono)
{
    // A cross-cast from QObject to the interface: an owner that does not implement it, or has no
    // edit dataset, gives null.
    auto *LpDados = dynamic_cast<IkvControladorPesquisa *>(poDono);
    return LpDados && LpDados->DataSetEdit() ? LpDados->DataSetEdit()->Session() : nullptr;
}

QTabWidget *kvListaEmAbas(T_FormPesquisa *poForm, const QString &psTitulo, int piPosicao)
{
    QWidget *LpLista = poForm->Grade()->parentWidget();
    auto *LpAbas = new QTabWidget;
    LpAbas->setObjectName(QStringLiteral("tabPesquisa"));
    // The list's layout item (and its stretch) now holds the tabs.
    delete LpLista->parentWidget()->layout()->replaceWidget(LpLista, LpAbas);
    // This comes after the swap because insertTab gives the list a new parent, and the swap needs
    // the old one to find the layout.
    LpAbas->insertTab(piPosicao, LpLista, psTitulo);
    return LpAbas;
}

namespace {
QFormLayout *LayoutDoItem(QWidget *poControle)
{
    // findChildren also returns nested layouts, so indexOf picks the one that holds the control
    // itself.
    for (QFormLayout *LpLayout : poControle->parentWidget()->findChildren<QFormLayout *>())
        if (LpLayout->indexOf(poControle) >= 0)
            return LpLayout;
    return nullptr;
}
}  // namespace

void kvMostraItem(QWidget *poControle, bool pbMostra)
{
    if (QFormLayout *LpLayout = LayoutDoItem(poControle))
        LpLayout->setRowVisible(poControle, pbMostra);
}

bool kvItemVisivel(QWidget *poControle)
{
    QFormLayout *LpLayout = LayoutDoItem(poControle);
    // A control in no form layout counts as hidden.
    return LpLayout && LpLayout->isRowVisible(poControle);
}

void kvAcaoRegistro(IkvControladorPesquisa *poDados, bool pbFoco, TkvTipoAcaoCadastro peAcao)
{
    if (!poDados || poDados->Ocupado())
        return;
    // Inserting needs no current row, so it is settled before the checks on rows and focus below.
    if (peAcao == tacIncluir) {
        if (poDados->PermiteInclusao())
            poDados->Inserir();
        return;
    }
    TkvOracleDataSet *LpDataSet = poDados->DataSetEdit();
    if (!LpDataSet || !LpDataSet->Active() || LpDataSet->IsEmpty() || !pbFoco)
        return;
    // Where editing is not allowed, both remaining actions fall back to viewing: tacExcluir on
    // such a row runs Consultar, not Apagar.
    if (!poDados->PermiteEdicao())
        poDados->Consultar();
    else if (peAcao == tacEditar)
        poDados->Editar();
    else
        poDados->Apagar();
}
