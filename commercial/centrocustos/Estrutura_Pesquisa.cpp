/*
 * Shows one hierarchy as a grid, a tree and a chart, with the cost centres of the current node and
 * those outside the tree below. The current record of the module's QPesquisa is the one selection
 * they share: a tree click moves the record, a chart click selects the tree item, and
 * SincronizaSelecao carries the record back to tree and chart. FbSincronizando is raised while
 * code moves the selection, so that these paths do not call each other in circles. Allocation
 * changes are confirmed here and carried out by the module, whose DetalhesAbertos signal then
 * brings the grids' columns back.
 */
#include "Estrutura_Pesquisa.h"

#include "Estrutura.h"
#include "Estrutura_CadastroCC.h"
#include "kvCentroCustoTextos.h"
#include "kvOrganograma.h"

#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "kvArquivos.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvOracleDataSet.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// Held as UTF-8 bytes and decoded with fromUtf8 in the constructor, as the text has accents. Its
// bold tags are shown by QLabel as rich text.
const char *const CsAjuda =
    "Cada item da árvore é um <b>Nó</b>. O primeiro nó é a <b>Raiz</b>; um nó que contém outros é um <b>Galho</b>; "
    "os nós do último nível são as <b>Folhas</b>. Para incluir um novo nó, selecione o galho e clique em "
    "<b>Incluir</b>.";

// The button starts without a parent and gets one when its layout is placed in a widget.
QPushButton *Botao(const char *psNome, const QString &psTexto)
{
    auto *LpBotao = new QPushButton(psTexto);
    LpBotao->setObjectName(QLatin1String(psNome));
    return LpBotao;
}

}  // namespace

TFCTCL_Estrutura::TFCTCL_Estrutura(QObject *poDono)
    : T_FormPesquisa(poDono)
    , treeNos(new QTreeWidget)
    , lbAjuda(new QLabel(QString::fromUtf8(CsAjuda)))
    , grArvore(new QGroupBox(QStringLiteral("Árvore")))
    , orgNos(new TkvOrganograma)
    , btnGirar(Botao("btnGirar", QStringLiteral("Girar")))
    , btnExpandir(Botao("btnExpandir", QStringLiteral("Expandir")))
    , btnRecolher(Botao("btnRecolher", QStringLiteral("Recolher")))
    , btnZoom(Botao("btnZoom", QStringLiteral("Zoom")))
    , btnSalvar(Botao("btnSalvar", QStringLiteral("Salvar")))
    , grCCustos(new TkvGridDBTableView)
    , btnIncluiCCusto(Botao("btnIncluiCCusto", QStringLiteral("Inclui CCusto")))
    , btnExcluiCCusto(Botao("btnExcluiCCusto", QStringLiteral("Exclui CCusto")))
    , grFora(new QGroupBox(QStringLiteral("Centros de custos fora da árvore")))
    , grCCFora(new TkvGridDBTableView)
    , btnAdicionar(Botao("btnAdicionar", QStringLiteral("Adicionar ao nó selecionado")))
    , edLocalizar(new TkvTextEdit)
{
    setObjectName(QStringLiteral("FCTCL_Estrutura"));
    setWindowTitle(QStringLiteral("Hierarquia de Regionalização"));
    SetGravaLayout(false);
    SetEmpresaFiltroVisivel(false);
    treeNos->setObjectName(QStringLiteral("treeNos"));
    grArvore->setObjectName(QStringLiteral("grArvore"));
    orgNos->setObjectName(QStringLiteral("orgNos"));
    grCCustos->setObjectName(QStringLiteral("grCCustos"));
    grFora->setObjectName(QStringLiteral("grFora"));
    grCCFora->setObjectName(QStringLiteral("grCCFora"));
    edLocalizar->setObjectName(QStringLiteral("edLocalizar"));
    edLocalizar->Validador().SetPodeVazio(true);
    edLocalizar->setMaximumWidth(140);
    lbAjuda->setWordWrap(true);
    // Column 5, the node id, is the key by which the selection code finds items. Moving it means
    // changing each text(5) below.
    treeNos->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Pai"),
                              QStringLiteral("Nível"), QStringLiteral("Posição"), QStringLiteral("ID")});
    treeNos->header()->resizeSection(0, 150);
    treeNos->header()->resizeSection(1, 200);
    // Several rows can be picked in both cost-centre grids, so one confirmation adds or removes
    // them together.
    grCCFora->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grCCustos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Both groups are closed before their toggled signals are connected, so building the form
    // neither fills the chart nor opens the outside list.
    grArvore->setCheckable(true);
    grArvore->setChecked(false);
    grFora->setCheckable(true);
    grFora->setChecked(false);

    // Where the list was: tree and grid side by side, the chart, the allocations and the
    // cost centres outside the tree below.
    QWidget *LpLista = Grade()->parentWidget();
    // The layout is taken while the grid is still in its original place; adding the grid to the
    // new group further down gives it another parent.
    QLayout *LpLayout = LpLista ? LpLista->layout() : nullptr;
    auto *LpVertical = new QSplitter(Qt::Vertical);
    LpVertical->setObjectName(QStringLiteral("spEstrutura"));
    // replaceWidget hands back the layout item that held the grid, and the caller must delete it.
    // The grid itself survives and is placed in the new group below.
    if (LpLayout)
        delete LpLayout->replaceWidget(Grade(), LpVertical);
    auto *LpTopo = new QSplitter(Qt::Horizontal);
    LpTopo->addWidget(treeNos);
    auto *LpTabela = new QGroupBox(QStringLiteral("Tabela / Edição da Hierarquia"));
    auto *LpTabelaLayout = new QVBoxLayout(LpTabela);
    LpTabelaLayout->addWidget(lbAjuda);
    LpTabelaLayout->addWidget(Grade());
    LpTopo->addWidget(LpTabela);
    LpVertical->addWidget(LpTopo);

    // A closed group shows only its title.
    auto *LpConteudoArvore = new QWidget;
    (new QVBoxLayout(grArvore))->addWidget(LpConteudoArvore);
    // Unchecking a QGroupBox only disables its children, so the contents sit in one widget whose
    // visibility follows the toggle. The first hiding is done by hand because the group was
    // unchecked before this connection existed.
    LpConteudoArvore->setVisible(false);
    connect(grArvore, &QGroupBox::toggled, LpConteudoArvore, &QWidget::setVisible);
    auto *LpArvoreLayout = new QVBoxLayout(LpConteudoArvore);
    LpArvoreLayout->setContentsMargins(0, 0, 0, 0);
    auto *LpBotoesArvore = new QHBoxLayout;
    for (QPushButton *LpBotao : {btnGirar, btnExpandir, btnRecolher, btnZoom, btnSalvar})
        LpBotoesArvore->addWidget(LpBotao);
    LpBotoesArvore->addStretch();
    LpArvoreLayout->addLayout(LpBotoesArvore);
    auto *LpRolagem = new QScrollArea;
    LpRolagem->setObjectName(QStringLiteral("scOrganograma"));
    LpRolagem->setWidget(orgNos);
    LpRolagem->setWidgetResizable(true);
    LpRolagem->setMinimumHeight(240);
    LpArvoreLayout->addWidget(LpRolagem);
    LpVertical->addWidget(grArvore);

    auto *LpBaixo = new QWidget;
    auto *LpBaixoLayout = new QHBoxLayout(LpBaixo);
    LpBaixoLayout->setContentsMargins(0, 0, 0, 0);
    auto *LpCCustos = new QGroupBox(QStringLiteral("Centros de custos"));
    auto *LpCCustosLayout = new QVBoxLayout(LpCCustos);
    LpCCustosLayout->addWidget(grCCustos);
    auto *LpBotoesCC = new QHBoxLayout;
    LpBotoesCC->addWidget(btnIncluiCCusto);
    LpBotoesCC->addWidget(btnExcluiCCusto);
    LpBotoesCC->addStretch();
    LpBotoesCC->addWidget(new QLabel(QStringLiteral("Identificar hierarquia do centro de custo código:")));
    LpBotoesCC->addWidget(edLocalizar);
    LpCCustosLayout->addLayout(LpBotoesCC);
    LpBaixoLayout->addWidget(LpCCustos, 3);
    auto *LpConteudoFora = new QWidget;
    (new QVBoxLayout(grFora))->addWidget(LpConteudoFora);
    LpConteudoFora->setVisible(false);
    connect(grFora, &QGroupBox::toggled, LpConteudoFora, &QWidget::setVisible);
    auto *LpForaLayout = new QVBoxLayout(LpConteudoFora);
    LpForaLayout->setContentsMargins(0, 0, 0, 0);
    LpForaLayout->addWidget(grCCFora);
    LpForaLayout->addWidget(btnAdicionar);
    LpBaixoLayout->addWidget(grFora, 2);
    LpVertical->addWidget(LpBaixo);
    LpVertical->setStretchFactor(0, 2);
    LpVertical->setStretchFactor(1, 3);
    LpVertical->setStretchFactor(2, 2);
    // Only a box layout has stretch factors; with another kind, or no layout at all, the cast
    // gives null and the step is skipped.
    if (auto *LpCaixa = qobject_cast<QBoxLayout *>(LpLayout))
        LpCaixa->setStretchFactor(LpVertical, 1);
    AjustaFerramentas();

    // Without a structure module as owner the form is laid out but stays unbound, with none of the
    // connections below.
    TdmCTCL_Estrutura *LpModulo = Modulo();
    if (!LpModulo)
        return;
    grCCustos->SetDataSet(LpModulo->QCCHierarquia);
    grCCFora->SetDataSet(LpModulo->QCCFora);
    // Columns once the grids have their fields.
    connect(LpModulo, &TdmCTCL_Estrutura::DetalhesAbertos, this, &TFCTCL_Estrutura::DefineColunas);
    connect(treeNos, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *poItem) {
        // Clearing the tree and selecting an item from code also fire this signal, the former with
        // a null item, so both cases are turned away before the record is touched.
        if (FbSincronizando || !poItem || !Modulo())
            return;
        TkvOracleDataSet &LDados = *Modulo()->QPesquisa;
        const QString LsChave = poItem->text(5);
        // Raised during the scan so that the records it passes over do not drag the tree selection
        // along with them.
        FbSincronizando = true;
        for (LDados.First(); !LDados.Eof(); LDados.Next())
            if (LDados.FieldByName(QStringLiteral("IDHIERARQUIAESTR")).AsString() == LsChave)
                break;
        FbSincronizando = false;
        // One call after the scan brings tree and chart to the record where it stopped.
        SincronizaSelecao();
    });
    connect(treeNos, &QTreeWidget::itemDoubleClicked, this, [this] { ActionAlterar->trigger(); });
    // The opposite direction: a record change, such as a move in the grid, selects the matching
    // tree item.
    connect(LpModulo->QPesquisa, &TkvOracleDataSet::RegistroAtualMudou, this, [this] { SincronizaSelecao(); });
    // The chart does not move the record itself. It selects the tree item with the same key, and
    // the tree's handler above does the rest, so there is a single path from a click to the
    // record.
    connect(orgNos, &TkvOrganograma::NoSelecionado, this, [this](const QVariant &pvChave) {
        for (QTreeWidgetItemIterator LItem(treeNos); *LItem; ++LItem)
            if ((*LItem)->text(5) == pvChave.toString())
                treeNos->setCurrentItem(*LItem);
    });
    connect(grArvore, &QGroupBox::toggled, this, [this](bool pbAberto) {
        // Bound to the data only when first expanded.
        if (pbAberto && !FbOrganogramaLigado) {
            // Must be set before MontaArvore, which passes the nodes to the chart only when this
            // flag is on. It is not lowered when the group closes, so later rebuilds keep the
            // chart current.
            FbOrganogramaLigado = true;
            MontaArvore();
        }
    });
    connect(btnGirar, &QPushButton::clicked, orgNos, &TkvOrganograma::Girar);
    connect(btnExpandir, &QPushButton::clicked, orgNos, &TkvOrganograma::Expandir);
    connect(btnRecolher, &QPushButton::clicked, orgNos, &TkvOrganograma::Recolher);
    connect(btnZoom, &QPushButton::clicked, orgNos, &TkvOrganograma::AlternaZoom);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { SalvarImagem(); });
    // Opening the group runs the outside query and closing it closes the dataset, so a collapsed
    // list is not reread after each allocation. With the module as context object, the connection
    // ends when the module does.
    connect(grFora, &QGroupBox::toggled, LpModulo, [LpModulo](bool pbAberto) { LpModulo->AbreFora(pbAberto); });
    connect(btnAdicionar, &QPushButton::clicked, this, &TFCTCL_Estrutura::AdicionarSelecionados);
    connect(btnIncluiCCusto, &QPushButton::clicked, this, &TFCTCL_Estrutura::IncluiCCusto);
    connect(btnExcluiCCusto, &QPushButton::clicked, this, &TFCTCL_Estrutura::ExcluiCCusto);
    connect(edLocalizar, &QLineEdit::returnPressed, this, [this] {
        if (!edLocalizar->text().trimmed().isEmpty() && Modulo())
            Modulo()->LocalizarHierarquia(edLocalizar->text());
    });
}

// Runs on each DetalhesAbertos. Every grid checks its own dataset, since columns need the fields
// of an open query and the signal also comes when an open has failed or the outside list was
// closed.
void TFCTCL_Estrutura::DefineColunas()
{
    TdmCTCL_Estrutura *LpModulo = Modulo();
    if (!LpModulo)
        return;
    if (LpModulo->QPesquisa->Active())
        kvEmpresaControles::Colunas(Grade(), {{"CODCLASSIFICACAO", "Código", 90, true, {}},
                                              {"DESCHIERARQUIAESTR", "Descrição", 200, true, {}},
                                              {"IDHIERARQUIAESTRPAI", "Pai", 60, true, {}}, {"IDNIVEL", "Nível", 50, true, {}},
                                              {"POSICAONIVEL", "Posição", 60, true, {}}, {"IDHIERARQUIAESTR", "ID", 60, true, {}}});
    if (LpModulo->QCCHierarquia->Active())
        kvEmpresaControles::Colunas(grCCustos, {{"CODCC", "Código", 70, true, {}}, {"V_APELIDO", "Descrição", 220, true, {}},
                                                {"DESCRCCUSTO", "Complemento", 120, true, {}},
                                                {"V_NOMECLIENTE", "Cliente", 180, true, {}},
                                                {"V_DOCUMENTOCLIENTE", "CNPJ/CPF", 120, true, {}},
                                                {"SITUACAO", "Situação", 70, true, {}}, {"TPCCUSTO", "Tipo", 140, true, {}},
                                                {"EMPRESA", "Empresa", 120, true, {}}});
    if (LpModulo->QCCFora->Active())
        kvEmpresaControles::Colunas(grCCFora, {{"CODCC", "Código", 70, true, {}}, {"V_APELIDO", "Descrição", 220, true, {}},
                                               {"TPCCUSTO", "Tipo", 140, true, {}}, {"SITUACAO", "Situação", 70, true, {}}});
}

// Null when the owner is gone or is of another class, hence the test in each caller.
TdmCTCL_Estrutura *TFCTCL_Estrutura::Modulo() const
{
    return qobject_cast<TdmCTCL_Estrutura *>(FpDono.data());
}

// Rebuilds the tree from scratch out of the rows of QPesquisa, reading cells by row and column
// number instead of stepping the cursor, so the current record is kept. The same pass gathers the
// nodes for the chart.
void TFCTCL_Estrutura::MontaArvore()
{
    TdmCTCL_Estrutura *LpModulo = Modulo();
    if (!LpModulo)
        return;
    TkvOracleDataSet &LDados = *LpModulo->QPesquisa;
    // Clearing and refilling the tree changes its current item; the flag keeps those signals from
    // moving the record.
    FbSincronizando = true;
    treeNos->clear();
    QList<TkvOrganograma::TNo> LaNos;
    if (LDados.Active()) {
        const QStringList LslCampos = LDados.FieldNames();
        // Column positions are looked up once here, not for every row.
        auto Coluna = [&](const char *psCampo) { return int(LslCampos.indexOf(QLatin1String(psCampo), 0)); };
        const int LiId = Coluna("IDHIERARQUIAESTR"), LiPai = Coluna("IDHIERARQUIAESTRPAI"), LiCodigo = Coluna("CODCLASSIFICACAO"),
                  LiDescricao = Coluna("DESCHIERARQUIAESTR"), LiNivel = Coluna("IDNIVEL"), LiPosicao = Coluna("POSICAONIVEL");
        // Maps a node id to its item so that children find their parent in one pass. With a row of
        // id 10 without parent and then one of id 11 with parent 10, the first finds nothing and
        // goes to the top level, and the second hangs under it. A node whose parent is not among
        // the rows read also ends at the top level.
        QHash<QString, QTreeWidgetItem *> LaItens;
        for (int LiLinha = 0; LiLinha < LDados.RecordCount(); ++LiLinha) {
            const QString LsId = LDados.ValorCelula(LiLinha, LiId).toString();
            const QVariant LvPai = LDados.ValorCelula(LiLinha, LiPai);
            auto *LpItem = new QTreeWidgetItem({LDados.ValorCelula(LiLinha, LiCodigo).toString(),
                                                LDados.ValorCelula(LiLinha, LiDescricao).toString(), LvPai.toString(),
                                                LDados.ValorCelula(LiLinha, LiNivel).toString(),
                                                LDados.ValorCelula(LiLinha, LiPosicao).toString(), LsId});
            // Ordered by classification: a parent comes before its children.
            if (QTreeWidgetItem *LpPai = LaItens.value(LvPai.toString()))
                LpPai->addChild(LpItem);
            else
                treeNos->addTopLevelItem(LpItem);
            LaItens.insert(LsId, LpItem);
            // The chart receives ids as text, like column 5 of the tree, so that keys from either
            // side compare equal. A root's parent goes as a null variant, not as an empty string,
            // and the label is the code and the description on two lines.
            LaNos.append({LsId, LvPai.isNull() ? QVariant() : QVariant(LvPai.toString()),
                          LDados.ValorCelula(LiLinha, LiCodigo).toString() + QLatin1Char('\n')
                              + LDados.ValorCelula(LiLinha, LiDescricao).toString()});
        }
    }
    treeNos->expandAll();
    FbSincronizando = false;
    if (FbOrganogramaLigado)
        orgNos->DefineNos(LaNos);
    // The rebuild lost the selection, so it is restored from the current record. The flag has to
    // be down by now, or this call would return at once.
    SincronizaSelecao();
}

void TFCTCL_Estrutura::SincronizaSelecao()
{
    TdmCTCL_Estrutura *LpModulo = Modulo();
    if (FbSincronizando || !LpModulo)
        return;
    const QString LsNo = LpModulo->NoAtual().toString();
    // setCurrentItem fires the tree's handler, which without the flag would scan the dataset again
    // for a record that is already current.
    FbSincronizando = true;
    for (QTreeWidgetItemIterator LItem(treeNos); *LItem; ++LItem)
        if ((*LItem)->text(5) == LsNo)
            treeNos->setCurrentItem(*LItem);
    FbSincronizando = false;
    // Before its group is first opened the chart holds no nodes, so there is nothing to select in
    // it.
    if (FbOrganogramaLigado)
        orgNos->Seleciona(LsNo);
}

void TFCTCL_Estrutura::AdicionarSelecionados()
{
    TdmCTCL_Estrutura *LpModulo = Modulo();
    if (!LpModulo || !LpModulo->QCCFora->Active())
        return;
    const QStringList LslSelecionados = grCCFora->ChavesSelecionadas(QStringLiteral("CODCCUSTO"));
    if (LslSelecionados.isEmpty()) {
        TFkvMensagem::Aviso(windowTitle(), QString(),
                            QStringLiteral("É necessário selecionar ao menos um centro de custo para adicionar à árvore."));
        return;
    }
    // Read before the question is asked and used after it, so the allocation goes to the node that
    // was current when the user was asked.
    const QVariant LvNo = LpModulo->NoAtual();
    if (LvNo.isNull())
        return;
    const QString LsNome = LpModulo->QCCFora->FieldByName(QStringLiteral("V_APELIDO")).AsString();
    const QString LsNo = LpModulo->QPesquisa->FieldByName(QStringLiteral("DESCHIERARQUIAESTR")).AsString();
    if (!TFkvMensagem::Confirmar(windowTitle(), QString(),
                                 kvCentroCustoTextos::TextoConfirmaAlocacao(int(LslSelecionados.size()), LsNome, LsNo)))
        return;
    // The grid gives its keys as text; they are turned back into numbers for the package call.
    QList<QVariant> LaCCustos;
    for (const QString &LsChave : LslSelecionados)
        LaCCustos << LsChave.toLongLong();
    // The result is not needed: the module shows a refusal itself and rereads both lists in either
    // case.
    LpModulo->AddCCustos(LvNo, LaCCustos);
}

void TFCTCL_Estrutura::IncluiCCusto()
{
    TdmCTCL_Estrutura *LpModulo = Modulo();
    // Checked before the dialog opens, so the user is not asked for a cost centre that would have
    // no node to go to.
    if (!LpModulo || LpModulo->NoAtual().isNull())
        return;
    const QVariant LvCCusto = TFCTCL_Estrutura_CadastroCC::Escolhe(LpModulo->QPesquisa->Session());
    if (!LvCCusto.isNull())
        LpModulo->AddCCustos(LpModulo->NoAtual(), {LvCCusto});
}

void TFCTCL_Estrutura::ExcluiCCusto()
{
    TdmCTCL_Estrutura *LpModulo = Modulo();
    if (!LpModulo || !LpModulo->QCCHierarquia->Active() || LpModulo->QCCHierarquia->IsEmpty())
        return;
    // The key is the id of the allocation, not of the cost centre, because that is what
    // RemoveCCustos deletes by.
    QStringList LslSelecionados = grCCustos->ChavesSelecionadas(QStringLiteral("IDHIERARQUIAESTRCC"));
    if (LslSelecionados.isEmpty()) {
        // None selected: the focused one, asked by name.
        const QString LsNome = LpModulo->QCCHierarquia->FieldByName(QStringLiteral("CODCC")).AsString() + QStringLiteral(" - ")
                               + LpModulo->QCCHierarquia->FieldByName(QStringLiteral("V_APELIDO")).AsString();
        if (!TFkvMensagem::Excluir(windowTitle(), QString(),
                                   QStringLiteral("Confirma remoção do centro de custo <b>") + LsNome
                                       + QStringLiteral("</b> da hierarquia atual?")))
            return;
        // The focused row becomes a list of one, so both ways of choosing share the removal below.
        LslSelecionados << LpModulo->QCCHierarquia->FieldByName(QStringLiteral("IDHIERARQUIAESTRCC")).AsString();
    } else if (!TFkvMensagem::Confirmar(windowTitle(), QString(),
                                        QStringLiteral("Confirma remoção dos centros de custos selecionados da hierarquia atual?"))) {
        return;
    }
    QList<QVariant> LaAlocacoes;
    for (const QString &LsChave : LslSelecionados)
        LaAlocacoes << LsChave.toLongLong();
    LpModulo->RemoveCCustos(LaAlocacoes);
}

QString TFCTCL_Estrutura::SalvarImagem()
{
    // Checking the group runs its toggled handler at once, which links the chart and loads the
    // nodes. Without this, a chart that was never opened would be saved with no nodes.
    if (!FbOrganogramaLigado) {
        grArvore->setChecked(true);
    }
    const QString LsPasta = kvArquivos::CaminhoTemporario();
    // Creates the folder and any missing parents. A failure is not tested here because it shows up
    // when the file is opened.
    QDir().mkpath(LsPasta);
    // The time goes down to the second, and eight hexadecimal digits of a new UUID keep two images
    // saved within the same second apart.
    const QString LsArquivo = QDir(LsPasta).filePath(QStringLiteral("hierarquia_%1_%2.png")
                                                         .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")),
                                                              QUuid::createUuid().toString(QUuid::Id128).left(8)));
    // NewOnly makes the open fail if the name already exists, so no earlier image is overwritten.
    // Permissions are narrowed before the image is written, and the chain stops at the first step
    // that fails, all three sharing one error message.
    QFile LArquivo(LsArquivo);
    // Only its user reads it.
    if (!LArquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !LArquivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || !orgNos->Imagem().save(&LArquivo, "PNG")) {
        TFkvMensagem::MensagemErro(windowTitle(), QString(),
                                   QStringLiteral("Não foi possível gravar a imagem da hierarquia em ") + LsArquivo + QLatin1Char('.'));
        // An empty path tells the caller that no image was saved.
        return QString();
    }
    // Closed before the message appears, so the image is fully written by the time the user is
    // given its path.
    LArquivo.close();
    TFkvMensagem::Mensagem(windowTitle(), QStringLiteral("Imagem da hierarquia gerada com sucesso."), LsArquivo);
    return LsArquivo;
}
