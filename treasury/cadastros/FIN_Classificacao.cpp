/*
 * Lists the financial classifications as a table or a tree and edits them. The controller declares
 * the query, the columns, the defaults of a new row and the write through TPkgfin. The search form
 * shows the controller's one dataset in either view, and the edit form ties its controls to
 * columns of the same names. A saved row goes through the apply handler set in the controller's
 * constructor, and AposAtualizar then binds the view in use again. The code is the key throughout:
 * null means a new row, values up to 0 are read only, and a parent of -999 marks a root.
 */
#include "FIN_Classificacao.h"

#include "FIN_Controles.h"
#include "FIN_Regras.h"

#include "KOVAGlobal.h"
#include "KOVALookupComboBox.h"
#include "Pkgfin.h"
#include "TkvListaImagens.h"
#include "kvArvoreDados.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>

static TkvRegistraClasse<TdmFIN_Classificacao> GRegistro;

namespace {

// The tree's first column carries the icon of the classification's use (IDIMAGEM).
class TIconeDoUso : public QIdentityProxyModel {
public:
    TIconeDoUso(TkvArvoreDados *poArvore, QObject *poPai) : QIdentityProxyModel(poPai), FpArvore(poArvore)
    {
        setSourceModel(poArvore);
    }
    // Answers only the icon role of column 0 and leaves all other roles and columns to the source
    // model. The index is mapped back first, because LinhaDataSet expects an index of FpArvore and
    // not one of this proxy.
    QVariant data(const QModelIndex &pIndice, int piPapel) const override
    {
        if (piPapel != Qt::DecorationRole || pIndice.column() != 0)
            return QIdentityProxyModel::data(pIndice, piPapel);
        TkvOracleDataSet *LpDados = FpArvore->DataSet();
        const int LiLinha = FpArvore->LinhaDataSet(mapToSource(pIndice));
        // The tree has no dataset while the table is the view shown, so an empty value, meaning no
        // icon, is a normal answer here.
        if (!LpDados || LiLinha < 0)
            return {};
        // Only a negative number means "no icon"; 0 is a valid position and is looked up in the
        // image list.
        const int LiImagem = LpDados->ValorCelula(LiLinha, LpDados->FieldByName(QStringLiteral("IDIMAGEM")).Index()).toInt();
        if (LiImagem < 0)
            return {};
        TdmKOVAGlobal *LpGlobal = dmKOVAGlobal ? dmKOVAGlobal : TdmKOVAGlobal::Cria();
        return LpGlobal->iconesPequenos()->Icone(LiImagem);
    }

private:
    // The same object as the source model, kept under its own type to reach DataSet() and
    // LinhaDataSet(). Not owned: the form is the parent of both models.
    TkvArvoreDados *FpArvore;
};

}  // namespace

TdmFIN_Classificacao::TdmFIN_Classificacao(QObject *AOwner) : T_dmRegistroFinanceiro(AOwner)
{
    setObjectName(QStringLiteral("dmFIN_Classificacao"));
    // The edit form, the tree and the icon proxy read their fields from this dataset by name, so a
    // column dropped here breaks them even if the table never shows it.
    DefineLista(QStringLiteral("c.codclassificacao, c.codclassificacaopai, c.v_ClassificacaoPai, c.DescricaoMostra, c.Estrutura, "
                               "c.descrClassificacao, c.consUso, c.Ordem, c.v_uso, c.v_PadraoCobranca, c.BOOLCONTASAPAGAR, "
                               "c.BOOLCONTASARECEBER, c.BOOLLIVROCAIXA, c.IDImagem"),
                QStringLiteral("vw_fin_classificacao"), QStringLiteral("c.Estrutura"), QStringLiteral("CodClassificacao"));
    // The columns of width 0 serve the code: CODCLASSIFICACAO and CODCLASSIFICACAOPAI link the
    // tree's nodes, IDIMAGEM picks the icon, and CONSUSO and ORDEM are bound in the edit form.
    SetColunas({{"ESTRUTURA", "Estrutura", 90},
                {"DESCRCLASSIFICACAO", "Descrição", 260},
                {"V_USO", "Uso", 110},
                {"V_PADRAOCOBRANCA", "Cobrança", 70},
                {"BOOLCONTASAPAGAR", "Contas a pagar", 100},
                {"BOOLCONTASARECEBER", "Contas a receber", 110},
                {"BOOLLIVROCAIXA", "Livro caixa", 90},
                {"CODCLASSIFICACAO", "CODCLASSIFICACAO", 0, false},
                {"CODCLASSIFICACAOPAI", "CODCLASSIFICACAOPAI", 0, false},
                {"V_CLASSIFICACAOPAI", "V_CLASSIFICACAOPAI", 0, false},
                {"DESCRICAOMOSTRA", "DESCRICAOMOSTRA", 0, false},
                {"CONSUSO", "CONSUSO", 0, false},
                {"ORDEM", "ORDEM", 0, false},
                {"IDIMAGEM", "IDIMAGEM", 0, false}},
               {{"ESTRUTURA", TkvTipoResumo::Contagem, QStringLiteral("%1 item(ns)")}});
    // Only the names are stored now. The grid gets its delegates in ExecutaAtualizacao, when a
    // search form exists.
    SetColunasSimNao({QStringLiteral("V_PADRAOCOBRANCA"), QStringLiteral("BOOLCONTASAPAGAR"), QStringLiteral("BOOLCONTASARECEBER"),
                      QStringLiteral("BOOLLIVROCAIXA")});
    // A new classification: a summary one at the root, used everywhere.
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        const auto LDefine = [Sender](const char *psCampo, const QVariant &pvValor) {
            Sender->FieldByName(QLatin1String(psCampo)).SetValue(pvValor);
        };
        // The root is the value -999, not null. The same value is the "(Nenhuma)" row of the edit
        // form's lookup and the root marker given to the tree, so all three must change together.
        LDefine("CODCLASSIFICACAOPAI", kvFinRegras::CiSemPai);
        LDefine("CONSUSO", kvFinRegras::CiUsoTotalizadora);
        for (const char *LsCampo : {"BOOLCONTASAPAGAR", "BOOLCONTASARECEBER", "BOOLLIVROCAIXA"})
            LDefine(LsCampo, 1);
        LDefine("V_PADRAOCOBRANCA", 0);
    });
    // The key comes back into the row; the collection default follows an insert or a change
    // (a deleted classification has none to keep).
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgfin::Membros(), "CLASSIFICACAOCAD"), {},
                                                 [](TkvOracleDataSet &pDados, QChar pAcao) {
                                                     if (pAcao == u'D')
                                                         return;
                                                     // Must run after CLASSIFICACAOCAD: an inserted row
                                                     // has its CODCLASSIFICACAO only once that call has
                                                     // returned the key. The flag is sent on each insert
                                                     // or change, so an unchecked box passes 0 and is not
                                                     // skipped.
                                                     TPkgfin LFin(pDados.Session());
                                                     LFin.Cadclasspadrao(
                                                         kvFinRegras::PadraoCobranca(
                                                             pDados.FieldByName(QStringLiteral("V_PADRAOCOBRANCA")).AsVariant()),
                                                         pDados.FieldByName(QStringLiteral("CODCLASSIFICACAO")).AsVariant());
                                                 }));
}

void TdmFIN_Classificacao::PreencheParametros()
{
    // The base goes first so that the settings below replace whatever it puts in place.
    T_dmRegistroFinanceiro::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFFIN_Classificacao>());
    SetClasseFormCadastro(ClasseForm<TFFIN_Classificacao_Cadastro>());
    SetNomeObjeto(QStringLiteral("Classificação Financeira"));
    FsTipoPesquisa.clear();
    // Codes up to 0 are read only (the maker's administrators aside).
    FsCampoChave = QStringLiteral("CODCLASSIFICACAO");
    QPesquisa->SetCampoChave(FsCampoChave);
    // This limit and ClassificacaoEditavel state the same rule and must stay in step: code 0 is
    // read only, code 1 is not.
    FiRegistroSoLe = 0;
}

// A row being inserted has no code to hold against FiRegistroSoLe, so the call names T_DMBase and
// steps over the register classes and their check on the key. In any other state the inherited
// rule decides.
bool TdmFIN_Classificacao::PermiteEdicao()
{
    if (QPesquisa->Active() && QPesquisa->State() == dsInsert)
        return T_DMBase::PermiteEdicao();
    return T_dmRegistroFinanceiro::PermiteEdicao();
}

// Asking for the view already shown is deliberate: MostraArvore releases the dataset and binds it
// again, which brings the refreshed rows in and sets the tree's buttons anew. The cast gives null,
// and nothing happens, when there is no search form.
void TdmFIN_Classificacao::AposAtualizar()
{
    if (auto *LpForm = qobject_cast<TFFIN_Classificacao *>(FoFormPesq.data()))
        LpForm->MostraArvore(LpForm->MostrandoArvore());
}

// FpArvore takes the key column, the parent column and the root marker. A row with code 5 and
// parent -999 stands at the top, and a row with parent 5 stands below it. The stack and the tree
// view are created without a parent and get one when they enter a layout further down.
TFFIN_Classificacao::TFFIN_Classificacao(QObject *poDono)
    : T_FormPesquisa(poDono)
    , acTabelaEstrutura(new QAction(QStringLiteral("Tabela/Estrutura"), this))
    , pgVisoes(new QStackedWidget)
    , tlClassificacao(new QTreeView)
    , FpArvore(new TkvArvoreDados(QStringLiteral("CODCLASSIFICACAO"), QStringLiteral("CODCLASSIFICACAOPAI"),
                                  kvFinRegras::CiSemPai,
                                  {{"ESTRUTURA", "Estrutura", 150},
                                   {"DESCRCLASSIFICACAO", "Descrição", 260},
                                   {"V_USO", "Uso", 110},
                                   {"BOOLCONTASAPAGAR", "Usa Cta.Pagar", 95, true},
                                   {"BOOLCONTASARECEBER", "Usa Cta.Receber", 105, true},
                                   {"BOOLLIVROCAIXA", "Usa Livro Caixa", 105, true}},
                                  this))
    , acArvoreIncluir(new QAction(QStringLiteral("Incluir"), this))
    , acArvoreAlterar(new QAction(QStringLiteral("Alterar"), this))
    , acArvoreExcluir(new QAction(QStringLiteral("Excluir"), this))
{
    setObjectName(QStringLiteral("FFIN_Classificacao"));
    setWindowTitle(QStringLiteral("Classificação Financeira"));
    SetFiltroVisivel(false);
    acTabelaEstrutura->setObjectName(QStringLiteral("acTabelaEstrutura"));
    MenuAcoes()->addAction(acTabelaEstrutura);
    tlClassificacao->setObjectName(QStringLiteral("tlClassificacao"));
    tlClassificacao->setModel(new TIconeDoUso(FpArvore, this));
    tlClassificacao->setAlternatingRowColors(true);
    tlClassificacao->setUniformRowHeights(true);
    tlClassificacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Widths can only be set once the model is in place, since the header has no sections before
    // that.
    for (int i = 0; i < FpArvore->Colunas().size(); ++i)
        tlClassificacao->setColumnWidth(i, FpArvore->Colunas()[i].iLargura);

    // The tree's page: the tree over its navigator.
    auto *LpEstrutura = new QWidget;
    LpEstrutura->setObjectName(QStringLiteral("tsEstrutura"));
    auto *LpLayout = new QVBoxLayout(LpEstrutura);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addWidget(tlClassificacao, 1);
    auto *LpNavegador = new QHBoxLayout;
    // One table drives the three buttons, so that the action, object name, icon and kind of
    // operation of each stay together.
    const struct {
        QAction *pAcao;
        const char *sNome;
        QStyle::StandardPixmap eIcone;
        TkvTipoAcaoCadastro eTipo;
    } LaBotoes[] = {{acArvoreIncluir, "btArvoreIncluir", QStyle::SP_FileDialogNewFolder, tacIncluir},
                    {acArvoreAlterar, "btArvoreAlterar", QStyle::SP_FileDialogDetailedView, tacEditar},
                    {acArvoreExcluir, "btArvoreExcluir", QStyle::SP_TrashIcon, tacExcluir}};
    for (const auto &B : LaBotoes) {
        B.pAcao->setIcon(style()->standardIcon(B.eIcone));
        auto *LpBotao = new QToolButton;
        LpBotao->setObjectName(QLatin1String(B.sNome));
        // The button takes its text, icon and enabled state from the action, so
        // AtualizaAcoesArvore needs to touch the actions only.
        LpBotao->setDefaultAction(B.pAcao);
        LpBotao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        LpBotao->setAutoRaise(true);
        LpNavegador->addWidget(LpBotao);
        // Copied by value because the lambda outlives both B and the local table; a captured
        // reference would dangle.
        const TkvTipoAcaoCadastro LeTipo = B.eTipo;
        connect(B.pAcao, &QAction::triggered, this, [this, LeTipo] { AcaoArvore(LeTipo); });
    }
    LpNavegador->addStretch(1);
    LpLayout->addLayout(LpNavegador);

    // The grid's place now holds both views.
    QWidget *LpLista = Grade()->parentWidget();
    // The stack takes the list's place in the parent's layout. This must come before addWidget
    // below, which gives the list a new parent. replaceWidget hands back the old layout item,
    // which the caller owns; deleting it leaves the widget itself alive.
    delete LpLista->parentWidget()->layout()->replaceWidget(LpLista, pgVisoes);
    pgVisoes->setObjectName(QStringLiteral("pgVisoes"));
    // The order fixes the page numbers, 0 for the table and 1 for the tree, on which
    // MostrandoArvore and MostraArvore rely.
    pgVisoes->addWidget(LpLista);
    pgVisoes->addWidget(LpEstrutura);

    connect(acTabelaEstrutura, &QAction::triggered, this, [this] { MostraArvore(!MostrandoArvore()); });
    // The tree's current row is the dataset's.
    connect(tlClassificacao->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &pAtual) {
        const int LiLinha = FpArvore->LinhaDataSet(FpArvore->index(pAtual.row(), 0, pAtual.parent()));
        // Tree rows count from 0 and records from 1, so row 0 is record 1. The record moves only
        // in browse state, which leaves a row under insertion or change where it is.
        if (LiLinha >= 0 && FpArvore->DataSet() && FpArvore->DataSet()->State() == dsBrowse)
            FpArvore->DataSet()->SetRecNo(LiLinha + 1);
        AtualizaAcoesArvore();
    });
    connect(tlClassificacao, &QTreeView::doubleClicked, this, [this] { AcaoArvore(tacEditar); });
    // A reset makes the view forget which nodes were open, hence expandAll. The proxy connected to
    // this signal earlier, and Qt calls slots in the order of connection, so the view has been
    // reset by the time this runs.
    connect(FpArvore, &QAbstractItemModel::modelReset, this, [this] {
        tlClassificacao->expandAll();
        if (TkvOracleDataSet *LpDados = FpArvore->DataSet(); LpDados && LpDados->Active() && !LpDados->IsEmpty())
            tlClassificacao->setCurrentIndex(FpArvore->IndiceDaLinha(LpDados->RecNo() - 1));
        AtualizaAcoesArvore();
    });
    // Opens on the table and gives the tree's actions their first enabled state.
    MostraArvore(false);
}

bool TFFIN_Classificacao::MostrandoArvore() const { return pgVisoes->currentIndex() == 1; }

void TFFIN_Classificacao::MostraArvore(bool pbArvore)
{
    IkvControladorPesquisa *LpDados = Dados();
    TkvOracleDataSet *LpDataSet = LpDados ? LpDados->DataSetEdit() : nullptr;
    // Only the view shown is bound.
    FpArvore->SetDataSet(nullptr);
    Grade()->SetDataSet(nullptr);
    if (pbArvore)
        FpArvore->SetDataSet(LpDataSet);
    else
        Grade()->SetDataSet(LpDataSet);
    pgVisoes->setCurrentIndex(pbArvore ? 1 : 0);
    AtualizaAcoesArvore();
}

void TFFIN_Classificacao::AtualizaAcoesArvore()
{
    IkvControladorPesquisa *LpDados = Dados();
    const bool LbFoco = tlClassificacao->currentIndex().isValid();
    acArvoreIncluir->setEnabled(LpDados && LpDados->PermiteInclusao());
    // Changing needs only a current row, without PermiteEdicao: the edit form also opens for a
    // system classification and disables its controls in _preparaTela. Deleting has no such second
    // barrier here and asks the controller.
    acArvoreAlterar->setEnabled(LbFoco);
    acArvoreExcluir->setEnabled(LbFoco && LpDados && LpDados->PermiteEdicao());
}

void TFFIN_Classificacao::AcaoArvore(TkvTipoAcaoCadastro peAcao)
{
    // The second argument tells whether the tree has a row to act on. It is false while the table
    // is shown, because FpArvore then has no dataset.
    kvAcaoRegistro(Dados(), FpArvore->DataSet() && tlClassificacao->currentIndex().isValid(), peAcao);
}

// The parent lookup offers only classifications of use 120, those that group others, plus a fixed
// "(Nenhuma)" row of code -999 for the root. Both numbers are written in the SQL and must match
// CiUsoTotalizadora and CiSemPai. The union is sorted by its third column, Estrutura.
TFFIN_Classificacao_Cadastro::TFFIN_Classificacao_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodClassificacaoPai(kvNovoLookup(QStringLiteral("SELECT -999 AS Codigo, '(Nenhuma)' AS \"MOST_Conta Totalizadora\", "
                                                        "'' AS Estrutura FROM DUAL UNION ALL "
                                                        "SELECT c.CodClassificacao, c.DescricaoMostra, c.Estrutura "
                                                        "FROM vw_fin_classificacao c WHERE c.consUso = 120 ORDER BY 3"),
                                         kvSessaoDoDono(poDono)))
    , edEstrutura(new TkvTextEdit)
    , edDescrClassificacao(new TkvTextEdit)
    , edOrdem(new TkvTextEdit)
    , edConsUso(kvFinConstante(12, poDono))
    , edBoolContasAPagar(new TkvSimNaoComboBoxDB)
    , edBoolContasAReceber(new TkvSimNaoComboBoxDB)
    , edBoolLivroCaixa(new TkvSimNaoComboBoxDB)
    , ckPadraoCobranca(new TkvCheckBox)
{
    setObjectName(QStringLiteral("FFIN_Classificacao_Cadastro"));
    edCodClassificacaoPai->setMinimumWidth(360);
    edEstrutura->setReadOnly(true);
    edEstrutura->setFocusPolicy(Qt::NoFocus);
    // The database gives the structure, so a new row has none yet and the empty field must pass
    // validation.
    edEstrutura->Validador().SetPodeVazio(true);
    edEstrutura->setFixedWidth(120);
    edDescrClassificacao->setMaxLength(100);
    edDescrClassificacao->setMinimumWidth(360);
    // Accepts 1 to 99; the field is the validator's parent and deletes it.
    edOrdem->setValidator(new QIntValidator(1, 99, edOrdem));
    edOrdem->setFixedWidth(60);
    // Each entry gives the caption, control, object name and column. A lookup adds the column with
    // the text of its code, such as V_USO for CONSUSO.
    kvAdicionaItensCadastro(
        this, NovoLayoutItens(),
        {{QStringLiteral("Conta Totalizadora:"), edCodClassificacaoPai, "edCodClassificacaoPai", "CODCLASSIFICACAOPAI",
          "V_CLASSIFICACAOPAI"},
         {QStringLiteral("Código:"), edEstrutura, "edEstrutura", "ESTRUTURA"},
         {QStringLiteral("Descrição:"), edDescrClassificacao, "edDescrClassificacao", "DESCRCLASSIFICACAO"},
         {QStringLiteral("Ordem:"), edOrdem, "edOrdem", "ORDEM"},
         {QStringLiteral("Uso da classificação:"), edConsUso, "edConsUso", "CONSUSO", "V_USO"},
         {QStringLiteral("Usar em contas a pagar:"), edBoolContasAPagar, "edBoolContasAPagar", "BOOLCONTASAPAGAR"},
         {QStringLiteral("Usar em contas a receber:"), edBoolContasAReceber, "edBoolContasAReceber", "BOOLCONTASARECEBER"},
         {QStringLiteral("Usar no livro caixa:"), edBoolLivroCaixa, "edBoolLivroCaixa", "BOOLLIVROCAIXA"},
         // The check box shows its value ("Sim", "Não"): the caption goes beside it.
         {QStringLiteral("Usar como padrão para baixa de Cobrança no modo Rápido."), ckPadraoCobranca, "ckPadraoCobranca",
          "V_PADRAOCOBRANCA"}});
}

void TFFIN_Classificacao_Cadastro::_preparaTela()
{
    T_FormCadastro::_preparaTela();
    TkvOracleDataSet *LpDados = Dados() ? Dados()->DataSetEdit() : nullptr;
    // A null code stands for a new row, and a missing or closed dataset gives the same result. So
    // null and 7 leave the controls enabled unless the form is read only, while 0 and -3 disable
    // them.
    const QVariant LvCodigo = LpDados && LpDados->Active() ? LpDados->FieldByName(QStringLiteral("CODCLASSIFICACAO")).AsVariant()
                                                          : QVariant();
    // The system's classifications (code up to 0) are shown only.
    const bool LbEditavel = !SomenteLeitura() && kvFinRegras::ClassificacaoEditavel(LvCodigo);
    // The list type is spelled out because the controls have different classes and a plain braced
    // list could not deduce a common one. edEstrutura is absent as it is read only from the start.
    for (QWidget *LpControle : std::initializer_list<QWidget *>{edCodClassificacaoPai, edDescrClassificacao, edOrdem, edConsUso,
                                                               edBoolContasAPagar, edBoolContasAReceber, edBoolLivroCaixa,
                                                               ckPadraoCobranca})
        LpControle->setEnabled(LbEditavel);
    // The order is the database's for a new row: shown when an existing one changes.
    const bool LbAlterando = TipoAcao() == tacEditar && !LvCodigo.isNull();
    kvMostraItem(edOrdem, LbAlterando);
    // Must follow the loop above, which has already enabled edOrdem by the general rule; this
    // narrows it to existing rows.
    edOrdem->setEnabled(LbAlterando && LbEditavel);
    // The field is required only while visible, otherwise a new row would fail on an empty field
    // the user cannot see.
    edOrdem->Validador().SetPodeVazio(!LbAlterando);
}
