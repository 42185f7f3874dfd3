/*
 * Lets the user edit a report definition through a tree, a drawing of the page, a drawing of the
 * parameters dialog and a property panel. All of them work on FDefinicao, and the engine receives
 * the changes when the user saves. Adding, deleting or reordering an entry changes FDefinicao and
 * then calls Alterou, which rebuilds the tree and both drawings. Tree nodes and drawn items refer
 * to the definition by index or path, so they are good until the next rebuild, and a selection has
 * to be made again after it. A preview runs the same working definition in a separate engine.
 */
#include "kvRelDesenho.h"

#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvRelFonteSessao.h"
#include "kvRelItemDesenho.h"
#include "kvRelMotor.h"
#include "kvRelPaleta.h"
#include "kvRelPrevia.h"

#include <QFormLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLayoutItem>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr double CnEscala = 3.5;    // pixels per millimetre on the design page
constexpr double CnCabecalho = 18;  // height of a band's caption strip and of the dialog's title bar, pixels

QString TextoDoObjeto(const TkvRelObjeto &pObj)
{
    switch (pObj.eTipo) {
    case TkvRelTipoObjeto::Linha: return QString();
    case TkvRelTipoObjeto::Imagem: return QStringLiteral("[imagem]");
    default: return pObj.TextoEfetivo();
    }
}

// The text inside the control's box. A caption of other kinds of control isn't included, because
// MontaDialogo draws it above the box.
QString TextoDoControle(const TkvRelControle &pCtl)
{
    if (pCtl.eTipo == TkvRelTipoControle::Botao)
        return pCtl.sTexto;
    if (pCtl.eTipo == TkvRelTipoControle::Grupo && !pCtl.sRotulo.isEmpty())
        return pCtl.sRotulo;
    return TkvRelPaleta::Descricao(pCtl.eTipo) + QStringLiteral(": ") + pCtl.sNome;
}

// The kinds of control that may take children; NovoControle puts a new control inside one of these
// when it is selected.
bool Recipiente(const TkvRelControle &pCtl)
{
    return pCtl.eTipo == TkvRelTipoControle::Painel || pCtl.eTipo == TkvRelTipoControle::Grupo;
}

// Collects the names of all nesting levels into one list, parent before children, since a name
// must be unique in the whole dialog.
void JuntaNomes(const std::vector<TkvRelControle> &paControles, QStringList &paNomes)
{
    for (const TkvRelControle &LCtl : paControles) {
        paNomes << LCtl.sNome;
        JuntaNomes(LCtl.aFilhos, paNomes);
    }
}

// Exchanges two entries and gives false, changing nothing, when either index is outside the list.
// In a list of 3, index 2 with step 1 aims at 3 and is refused. With steps of 1 and -1 this moves
// an entry by one place.
template <typename T>
bool Troca(std::vector<T> &paLista, int piIndice, int piPassos)
{
    const int LiDestino = piIndice + piPassos;
    if (piIndice < 0 || LiDestino < 0 || LiDestino >= int(paLista.size()) || piIndice >= int(paLista.size()))
        return false;
    std::swap(paLista[piIndice], paLista[LiDestino]);
    return true;
}

}  // namespace

TFkvRelDesenho::TFkvRelDesenho(TkvRelMotor &pMotor, std::function<bool(bool)> pfSalvar, QWidget *pPai)
    : QDialog(pPai), FMotor(pMotor), FfSalvar(std::move(pfSalvar)), FDefinicao(pMotor.DefinicaoCarregada())
{
    setObjectName(QStringLiteral("TFkvRelDesenho"));
    setWindowTitle(QStringLiteral("Edição de relatório: ") + FDefinicao.sNome);
    // A QDialog is a window of its own by default; this flag embeds it in the given parent as an
    // ordinary widget.
    if (pPai)
        setWindowFlags(Qt::Widget);
    auto *LpBarra = new QToolBar(this);
    // Adds a toolbar action and gives it an object name, by which it can be found independently of
    // its visible text.
    auto Acao = [&](const char *psNome, const QString &psTexto, auto pfAcao) {
        LpBarra->addAction(psTexto, this, pfAcao)->setObjectName(QLatin1String(psNome));
    };
    Acao("acSalvar", QStringLiteral("Salvar"), [this] { Salva(false); });
    Acao("acSalvarComo", QStringLiteral("Salvar como"), [this] { Salva(true); });
    Acao("acVisualizar", QStringLiteral("Visualizar"), [this] { Visualiza(); });
    LpBarra->addSeparator();
    Acao("acNovosDados", QStringLiteral("Novos dados"), [this] { NovosDados(); });
    Acao("acNovaVariavel", QStringLiteral("Nova variável"), [this] { NovaVariavel(); });
    Acao("acNovaBanda", QStringLiteral("Nova banda"), [this] { NovaBanda(TkvRelTipoBanda::Detalhe); });
    Acao("acNovoTexto", QStringLiteral("Novo texto"), [this] { NovoObjeto(TkvRelTipoObjeto::Texto); });
    Acao("acNovoCampo", QStringLiteral("Novo campo"), [this] { NovoObjeto(TkvRelTipoObjeto::Campo); });
    Acao("acNovaLinha", QStringLiteral("Nova linha"), [this] { NovoObjeto(TkvRelTipoObjeto::Linha); });
    LpBarra->addSeparator();
    Acao("acAcima", QStringLiteral("Para cima"), [this] { Move(-1); });
    Acao("acAbaixo", QStringLiteral("Para baixo"), [this] { Move(1); });
    Acao("acExcluir", QStringLiteral("Excluir"), [this] { Exclui(); });

    FpArvore = new QTreeWidget(this);
    FpArvore->setObjectName(QStringLiteral("arvoreDefinicao"));
    FpArvore->setHeaderLabel(QStringLiteral("Relatório"));
    // Fills the panel when the user changes the node. While FbMontando is set the signal is
    // ignored, because the code that sets it fills the panel itself.
    connect(FpArvore, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *pItem) {
        if (!FbMontando)
            MostraPropriedades(pItem);
    });
    FpCena = new QGraphicsScene(this);
    FpPagina = new QGraphicsView(FpCena);
    FpPagina->setObjectName(QStringLiteral("paginaDesenho"));
    FpPagina->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FpCenaDialogo = new QGraphicsScene(this);
    FpDialogo = new QGraphicsView(FpCenaDialogo);
    FpDialogo->setObjectName(QStringLiteral("paginaDialogo"));
    FpDialogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FpAbas = new QTabWidget;
    FpAbas->setObjectName(QStringLiteral("abasDesenho"));
    FpAbas->addTab(FpPagina, QStringLiteral("Página"));
    FpAbas->addTab(FpDialogo, QStringLiteral("Diálogo"));
    auto *LpCentro = new QWidget;
    auto *LpColuna = new QVBoxLayout(LpCentro);
    LpColuna->setContentsMargins(0, 0, 0, 0);
    // The palette calls back with the kind of control chosen, and NovoControle decides from the
    // tree's selection where it goes.
    LpColuna->addWidget(new TkvRelPaleta([this](TkvRelTipoControle peTipo) { NovoControle(peTipo); }));
    LpColuna->addWidget(FpAbas);

    FpPropriedades = new QWidget;
    FpPropriedades->setObjectName(QStringLiteral("propriedades"));
    FpFormulario = new QFormLayout(FpPropriedades);
    auto *LpRolagem = new QScrollArea(this);
    LpRolagem->setWidget(FpPropriedades);
    LpRolagem->setWidgetResizable(true);
    auto *LpDivisao = new QSplitter(this);
    LpDivisao->addWidget(FpArvore);
    LpDivisao->addWidget(LpCentro);
    LpDivisao->addWidget(LpRolagem);
    LpDivisao->setSizes({220, 680, 340});
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addWidget(LpBarra);
    LpLayout->addWidget(LpDivisao);
    resize(1280, 760);
    // Has to come last, since it fills the tree, both scenes and the property panel created above.
    Alterou();
}

// To be called after each change in the structure of FDefinicao. Earlier tree nodes and drawn
// items are deleted here and the selection returns to the page node, so a caller that wants
// another entry selected must do so afterwards.
void TFkvRelDesenho::Alterou()
{
    MontaArvore();
    MontaPagina();
    MontaDialogo();
}

void TFkvRelDesenho::MontaArvore()
{
    // clear() and setCurrentItem change the current node and would fill the panel from a tree
    // still being built.
    FbMontando = true;
    FpArvore->clear();
    // The node's type tells what it stands for and Qt::UserRole where it is in the definition. The
    // headings for data, variables and bands get no CiNo type, so Exclui and Move leave them
    // alone.
    auto *LpPagina = new QTreeWidgetItem(FpArvore, {QStringLiteral("Página")}, CiNoPagina);
    auto *LpDados = new QTreeWidgetItem(FpArvore, {QStringLiteral("Dados")});
    for (int i = 0; i < int(FDefinicao.aDados.size()); ++i)
        (new QTreeWidgetItem(LpDados, {FDefinicao.aDados[i].sNome}, CiNoDados))->setData(0, Qt::UserRole, i);
    auto *LpVariaveis = new QTreeWidgetItem(FpArvore, {QStringLiteral("Variáveis")});
    for (int i = 0; i < int(FDefinicao.aVariaveis.size()); ++i)
        (new QTreeWidgetItem(LpVariaveis, {FDefinicao.aVariaveis[i].sNome}, CiNoVariavel))->setData(0, Qt::UserRole, i);
    auto *LpDialogo = new QTreeWidgetItem(FpArvore, {QStringLiteral("Diálogo")}, CiNoDialogo);
    // The dialog itself has the empty path, which lets SelecionaDialogo find it the same way as a
    // control.
    LpDialogo->setData(0, Qt::UserRole, QVariant::fromValue(QList<int>()));
    // Needs a named std::function because the lambda calls itself for the children.
    std::function<void(QTreeWidgetItem *, const std::vector<TkvRelControle> &, const QList<int> &)> Controles =
        [&](QTreeWidgetItem *pPai, const std::vector<TkvRelControle> &paControles, const QList<int> &paCaminho) {
            for (int c = 0; c < int(paControles.size()); ++c) {
                auto *LpItem = new QTreeWidgetItem(pPai, {paControles[c].sNome + QStringLiteral(" (") + TkvRelPaleta::Descricao(paControles[c].eTipo)
                                                          + QStringLiteral(")")},
                                                   CiNoControle);
                // A control is known by its path of indices from the top: {1, 0} is the first
                // child of the second top-level control.
                const QList<int> LaCaminho = paCaminho + QList<int>{c};
                LpItem->setData(0, Qt::UserRole, QVariant::fromValue(LaCaminho));
                Controles(LpItem, paControles[c].aFilhos, LaCaminho);
            }
        };
    Controles(LpDialogo, FDefinicao.oDialogo.aControles, {});
    auto *LpBandas = new QTreeWidgetItem(FpArvore, {QStringLiteral("Bandas")});
    for (int b = 0; b < int(FDefinicao.aBandas.size()); ++b) {
        const TkvRelBanda &LBanda = FDefinicao.aBandas[b];
        auto *LpBanda = new QTreeWidgetItem(LpBandas, {QLatin1String(NomeTipoBanda(LBanda.eTipo))}, CiNoBanda);
        LpBanda->setData(0, Qt::UserRole, b);
        for (int o = 0; o < int(LBanda.aObjetos.size()); ++o) {
            const TkvRelObjeto &LObj = LBanda.aObjetos[o];
            auto *LpObj = new QTreeWidgetItem(LpBanda, {QLatin1String(NomeTipoObjeto(LObj.eTipo)) + QStringLiteral(": ")
                                                        + TextoDoObjeto(LObj).left(30)},
                                              CiNoObjeto);
            // An object needs two numbers: its band under Qt::UserRole, as in the band's own node,
            // and its position in the band under the next role.
            LpObj->setData(0, Qt::UserRole, b);
            LpObj->setData(0, Qt::UserRole + 1, o);
        }
    }
    FpArvore->expandAll();
    FpArvore->setCurrentItem(LpPagina);
    FbMontando = false;
    // The signal was held back above, so the panel is filled here.
    MostraPropriedades(LpPagina);
}

// Draws the bands one under another in the order of the definition, each as a caption strip and a
// box of its height. A first band of 10 mm has its strip at 0 to 18 pixels and its box at 18 to 53
// (10 x 3.5 = 35), and the next strip starts at 53.
void TFkvRelDesenho::MontaPagina()
{
    FpCena->clear();
    const double LnLargura = FDefinicao.oPagina.TamanhoMm().width() * CnEscala;
    double LnY = 0;
    for (int b = 0; b < int(FDefinicao.aBandas.size()); ++b) {
        const TkvRelBanda &LBanda = FDefinicao.aBandas[b];
        FpCena->addRect(0, LnY, LnLargura, CnCabecalho, QPen(Qt::NoPen), QColor(200, 210, 225));
        auto *LpNome = FpCena->addSimpleText(QLatin1String(NomeTipoBanda(LBanda.eTipo))
                                             + (LBanda.sDados.isEmpty() ? QString() : QStringLiteral(": ") + LBanda.sDados)
                                             + (LBanda.sCondicao.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(LBanda.sCondicao)));
        LpNome->setPos(4, LnY + 2);
        LnY += CnCabecalho;
        FpCena->addRect(0, LnY, LnLargura, LBanda.nAltura * CnEscala, QPen(Qt::lightGray), Qt::white);
        for (int o = 0; o < int(LBanda.aObjetos.size()); ++o) {
            const TkvRelObjeto &LObj = LBanda.aObjetos[o];
            // The callbacks hold the two indices, which stay right because a change of the lists
            // redraws the scene. The new area is stored without calling Alterou: a rebuild would
            // delete this very item while its callback is running.
            auto *LpItem = new TkvRelItemDesenho(
                LObj.rArea, CnEscala, QPointF(0, LnY), [this, b, o] { Seleciona(b, o); },
                [this, b, o](const QRectF &pArea) { FDefinicao.aBandas[b].aObjetos[o].rArea = pArea; });
            LpItem->setFlag(QGraphicsItem::ItemClipsChildrenToShape);    // the text stays inside its box
            FpCena->addItem(LpItem);
            auto *LpTexto = new QGraphicsSimpleTextItem(TextoDoObjeto(LObj), LpItem);
            QFont LFonte(LObj.sFonte);
            // Scales the font with the page: size 10 gives 10 x 0.3528 x 3.5 = 12.3, cut to 12
            // pixels. Size 4 would give 4 and is raised to the minimum of 6.
            LFonte.setPixelSize(std::max(6, int(LObj.nTamanho * 0.3528 * CnEscala)));
            LFonte.setBold(LObj.bNegrito);
            LpTexto->setFont(LFonte);
            LpTexto->setPos(LpItem->rect().topLeft() + QPointF(1, 0));
        }
        LnY += LBanda.nAltura * CnEscala;
    }
    // A report without bands still gets a scene 200 pixels high.
    FpCena->setSceneRect(0, 0, LnLargura, std::max(LnY, 200.0));
}

// The dialog page as the user will see it: a title bar, the client area in pixels, each
// control a box with its caption above; panels and group boxes hold theirs.
void TFkvRelDesenho::MontaDialogo()
{
    FpCenaDialogo->clear();
    const TkvRelDialogo &LDialogo = FDefinicao.oDialogo;
    // Without a dialog page there is nothing to draw, so a hint tells the user how to create one.
    if (!LDialogo.bExiste) {
        FpCenaDialogo->addSimpleText(QStringLiteral("Sem página de diálogo: escolha um componente na paleta para criá-la."))->setPos(8, 8);
        return;
    }
    FpCenaDialogo->addRect(0, 0, LDialogo.iLargura, CnCabecalho, QPen(Qt::NoPen), QColor(200, 210, 225));
    FpCenaDialogo->addSimpleText(LDialogo.sTitulo.isEmpty() ? QStringLiteral("Parâmetros do relatório") : LDialogo.sTitulo)->setPos(4, 2);
    FpCenaDialogo->addRect(0, CnCabecalho, LDialogo.iLargura, LDialogo.iAltura, QPen(Qt::gray), QColor(240, 240, 240));
    std::function<void(const std::vector<TkvRelControle> &, const QList<int> &, TkvRelItemDesenho *)> Controles =
        [&](const std::vector<TkvRelControle> &paControles, const QList<int> &paCaminho, TkvRelItemDesenho *pPai) {
            // Positions are relative to the parent: a nested control starts from its container's
            // origin, a top-level one from just below the title bar.
            const QPointF LOrigem = pPai ? pPai->OrigemFilhos() : QPointF(0, CnCabecalho);
            for (int c = 0; c < int(paControles.size()); ++c) {
                const TkvRelControle &LCtl = paControles[c];
                const QList<int> LaCaminho = paCaminho + QList<int>{c};
                auto *LpItem = new TkvRelItemDesenho(
                    QRectF(LCtl.rGeometria), 1, LOrigem, [this, LaCaminho] { SelecionaDialogo(LaCaminho); },
                    [this, LaCaminho](const QRectF &pArea) {
                        // The control is looked up by path at each call instead of keeping a
                        // pointer, which would dangle once its list had grown. A path that leads
                        // nowhere is ignored.
                        if (TkvRelControle *LpCtl = Controle(LaCaminho))
                            LpCtl->rGeometria = pArea.toRect();
                    },
                    pPai);
                // A nested item enters the scene together with its parent item, so just the top
                // level is added here.
                if (!pPai)
                    FpCenaDialogo->addItem(LpItem);
                if (LCtl.eTipo == TkvRelTipoControle::Botao)
                    LpItem->setBrush(QColor(225, 225, 225));
                else if (!Recipiente(LCtl))
                    LpItem->setBrush(Qt::white);
                auto *LpTexto = new QGraphicsSimpleTextItem(TextoDoControle(LCtl), LpItem);
                LpTexto->setPos(LpItem->rect().topLeft() + QPointF(3, 3));
                // The caption sits 17 pixels above the box, within the 24 that NovoControle leaves
                // free. A group shows its caption inside, through TextoDoControle.
                if (!LCtl.sRotulo.isEmpty() && LCtl.eTipo != TkvRelTipoControle::Grupo && LCtl.eTipo != TkvRelTipoControle::Botao)
                    (new QGraphicsSimpleTextItem(LCtl.sRotulo, LpItem))->setPos(LpItem->rect().topLeft() + QPointF(0, -17));
                Controles(LCtl.aFilhos, LaCaminho, LpItem);
            }
        };
    Controles(LDialogo.aControles, {}, nullptr);
    // Leaves a margin of 20 pixels to the right and below: a dialog of 300 x 200 gets a scene of
    // 320 x 238, title bar included.
    FpCenaDialogo->setSceneRect(0, 0, LDialogo.iLargura + 20, LDialogo.iAltura + CnCabecalho + 20);
}

// Selects the first node with this type and index, and for an object also the same position in its
// band. If none matches, the selection stays as it was.
void TFkvRelDesenho::SelecionaNo(int piTipo, const QVariant &pvIndice, int piObjeto)
{
    for (QTreeWidgetItemIterator LIt(FpArvore); *LIt; ++LIt) {
        QTreeWidgetItem *LpItem = *LIt;
        if (LpItem->type() != piTipo || LpItem->data(0, Qt::UserRole) != pvIndice)
            continue;
        if (piTipo == CiNoObjeto && LpItem->data(0, Qt::UserRole + 1).toInt() != piObjeto)
            continue;
        // The signal is held back and the panel filled directly, so it is filled once, and also
        // when the node was already the current one and Qt would send no signal.
        FbMontando = true;
        FpArvore->setCurrentItem(LpItem);
        FbMontando = false;
        MostraPropriedades(LpItem);
        return;
    }
}

// A negative object index stands for the band itself.
void TFkvRelDesenho::Seleciona(int piBanda, int piObjeto)
{
    if (piObjeto < 0)
        SelecionaNo(CiNoBanda, piBanda);
    else
        SelecionaNo(CiNoObjeto, piBanda, piObjeto);
}

void TFkvRelDesenho::SelecionaDados(int piDados) { SelecionaNo(CiNoDados, piDados); }

void TFkvRelDesenho::SelecionaVariavel(int piVariavel) { SelecionaNo(CiNoVariavel, piVariavel); }

void TFkvRelDesenho::SelecionaDialogo(const QList<int> &paCaminho)
{
    SelecionaNo(paCaminho.isEmpty() ? CiNoDialogo : CiNoControle, QVariant::fromValue(paCaminho));
}

// Gives the list that contains the control, not the control. For {2, 0, 1} it goes into the
// children of control 2, then into those of its child 0, and returns that list; the last index, 1,
// is left for the caller to use and check. A path of one index gives the dialog's top-level list.
// Null means that a step on the way doesn't exist.
std::vector<TkvRelControle> *TFkvRelDesenho::ListaDoControle(const QList<int> &paCaminho)
{
    std::vector<TkvRelControle> *LpLista = &FDefinicao.oDialogo.aControles;
    for (int i = 0; i + 1 < paCaminho.size(); ++i) {
        if (paCaminho[i] < 0 || paCaminho[i] >= int(LpLista->size()))
            return nullptr;
        LpLista = &(*LpLista)[paCaminho[i]].aFilhos;
    }
    return LpLista;
}

// Null for the empty path, which is the dialog itself, and for any index out of range. The pointer
// is good until the list holding the control changes.
TkvRelControle *TFkvRelDesenho::Controle(const QList<int> &paCaminho)
{
    std::vector<TkvRelControle> *LpLista = paCaminho.isEmpty() ? nullptr : ListaDoControle(paCaminho);
    if (!LpLista || paCaminho.last() < 0 || paCaminho.last() >= int(LpLista->size()))
        return nullptr;
    return &(*LpLista)[paCaminho.last()];
}

QStringList TFkvRelDesenho::NomesDeControles() const
{
    QStringList LaNomes;
    JuntaNomes(FDefinicao.oDialogo.aControles, LaNomes);
    return LaNomes;
}

void TFkvRelDesenho::NovosDados()
{
    // Starts after the present count and skips names in use. With Dados1 and Dados3 left, the
    // count of 2 leads to Dados3, which is taken, so the new one is Dados4.
    int LiNumero = int(FDefinicao.aDados.size()) + 1;
    while (FDefinicao.Dados(QStringLiteral("Dados%1").arg(LiNumero)))
        ++LiNumero;
    TkvRelDados LDados;
    LDados.sNome = QStringLiteral("Dados%1").arg(LiNumero);
    FDefinicao.aDados.push_back(LDados);
    Alterou();
    SelecionaDados(int(FDefinicao.aDados.size()) - 1);
}

void TFkvRelDesenho::NovaVariavel()
{
    FDefinicao.aVariaveis.push_back({QStringLiteral("Variavel%1").arg(FDefinicao.aVariaveis.size() + 1), QString()});
    Alterou();
    SelecionaVariavel(int(FDefinicao.aVariaveis.size()) - 1);
}

void TFkvRelDesenho::NovaBanda(TkvRelTipoBanda peTipo)
{
    TkvRelBanda LBanda;
    LBanda.eTipo = peTipo;
    // A detail band starts with the first data set as its source; with no data sets defined, the
    // name stays empty.
    if (peTipo == TkvRelTipoBanda::Detalhe && !FDefinicao.aDados.empty())
        LBanda.sDados = FDefinicao.aDados[0].sNome;
    FDefinicao.aBandas.push_back(LBanda);
    Alterou();
    Seleciona(int(FDefinicao.aBandas.size()) - 1, -1);
    FpAbas->setCurrentIndex(CiAbaPagina);
}

void TFkvRelDesenho::NovoObjeto(TkvRelTipoObjeto peTipo)
{
    QTreeWidgetItem *LpItem = FpArvore->currentItem();
    // An object needs a band to go into, so nothing happens unless a band or one of its objects is
    // selected.
    if (!LpItem || (LpItem->type() != CiNoBanda && LpItem->type() != CiNoObjeto))
        return;
    // Band and object nodes both keep the band's index under this role, so either selection gives
    // the right band.
    const int LiBanda = LpItem->data(0, Qt::UserRole).toInt();
    TkvRelBanda &LBanda = FDefinicao.aBandas[LiBanda];
    TkvRelObjeto LObj;
    LObj.eTipo = peTipo;
    double LnX = 0;
    // Finds the right edge of the rightmost object, so the new one doesn't cover any. With objects
    // ending at 40 and 95 the new one spans 95 to 135; a line gets height 0 and the others 5.
    for (const TkvRelObjeto &LOutro : LBanda.aObjetos)
        LnX = std::max(LnX, LOutro.rArea.right());
    LObj.rArea = QRectF(LnX, 0, 40, peTipo == TkvRelTipoObjeto::Linha ? 0 : 5);
    if (peTipo == TkvRelTipoObjeto::Texto)
        LObj.sTexto = QStringLiteral("Texto");
    else if (peTipo == TkvRelTipoObjeto::Campo)
        LObj.sDados = LBanda.sDados;
    // The object joins the list inside the band and the list of bands isn't touched, so the
    // reference LBanda is still good after this line and after Alterou.
    LBanda.aObjetos.push_back(LObj);
    Alterou();
    Seleciona(LiBanda, int(LBanda.aObjetos.size()) - 1);
}

// Adds a control inside the selected panel or group box. With any other selection, even a control
// that can't hold children, it goes to the top level of the dialog.
void TFkvRelDesenho::NovoControle(TkvRelTipoControle peTipo)
{
    QList<int> LaCaminhoPai;
    std::vector<TkvRelControle> *LpLista = &FDefinicao.oDialogo.aControles;
    if (QTreeWidgetItem *LpItem = FpArvore->currentItem(); LpItem && LpItem->type() == CiNoControle) {
        const QList<int> LaCaminho = LpItem->data(0, Qt::UserRole).value<QList<int>>();
        if (TkvRelControle *LpAtual = Controle(LaCaminho); LpAtual && Recipiente(*LpAtual)) {
            LaCaminhoPai = LaCaminho;
            LpLista = &LpAtual->aFilhos;
        }
    }
    // Gets the names already used at all levels, so that the palette can choose the new control's
    // name with them in view.
    TkvRelControle LCtl = TkvRelPaleta::NovoControle(peTipo, NomesDeControles());
    // Below the last control of the same parent, leaving room for a caption above it.
    int LiBase = LaCaminhoPai.isEmpty() ? 0 : 20;
    // QRect::bottom() is the last row inside the rectangle, hence the 1 added to reach the first
    // free row.
    for (const TkvRelControle &LOutro : *LpLista)
        LiBase = std::max(LiBase, LOutro.rGeometria.bottom() + 1);
    // In an empty dialog the control lands at y 24, in an empty container at 44. Below a control
    // at y 24 with height 21, whose last row is 44, the base is 45 and the new one starts at 69.
    LCtl.rGeometria.moveTo(8, LiBase + 24);
    LpLista->push_back(LCtl);
    TkvRelDialogo &LDialogo = FDefinicao.oDialogo;
    // The first control brings the dialog page into being.
    LDialogo.bExiste = true;
    // The dialog grows to keep 12 pixels around a new top-level control and isn't shrunk. A nested
    // control is placed relative to its container, so its edges say nothing about the dialog's
    // size.
    if (LaCaminhoPai.isEmpty()) {
        LDialogo.iAltura = std::max(LDialogo.iAltura, LCtl.rGeometria.bottom() + 12);
        LDialogo.iLargura = std::max(LDialogo.iLargura, LCtl.rGeometria.right() + 12);
    }
    Alterou();
    // LpLista still points to the right list, since Alterou rebuilds widgets and leaves the
    // definition alone.
    SelecionaDialogo(LaCaminhoPai + QList<int>{int(LpLista->size()) - 1});
    FpAbas->setCurrentIndex(CiAbaDialogo);
}

void TFkvRelDesenho::Exclui()
{
    QTreeWidgetItem *LpItem = FpArvore->currentItem();
    if (!LpItem)
        return;
    // Dialog and control nodes hold a path under this role, so the number means nothing for them
    // and their cases don't use it.
    const int LiIndice = LpItem->data(0, Qt::UserRole).toInt();
    switch (LpItem->type()) {
    case CiNoDados: FDefinicao.aDados.erase(FDefinicao.aDados.begin() + LiIndice); break;
    case CiNoVariavel: FDefinicao.aVariaveis.erase(FDefinicao.aVariaveis.begin() + LiIndice); break;
    case CiNoBanda: FDefinicao.aBandas.erase(FDefinicao.aBandas.begin() + LiIndice); break;
    case CiNoObjeto:
        // For an object, LiIndice is the band and the second role gives the position within it.
        FDefinicao.aBandas[LiIndice].aObjetos.erase(FDefinicao.aBandas[LiIndice].aObjetos.begin()
                                                    + LpItem->data(0, Qt::UserRole + 1).toInt());
        break;
    // The page goes as a whole: a default dialog takes its place and the controls are dropped with
    // the old one.
    case CiNoDialogo: FDefinicao.oDialogo = TkvRelDialogo(); break;
    case CiNoControle: {
        const QList<int> LaCaminho = LpItem->data(0, Qt::UserRole).value<QList<int>>();
        std::vector<TkvRelControle> *LpLista = ListaDoControle(LaCaminho);
        if (!LpLista)
            return;
        // Children are stored inside their container, so deleting a panel or group box deletes
        // them too.
        LpLista->erase(LpLista->begin() + LaCaminho.last());
        break;
    }
    // Leaves without a rebuild, which keeps the user's selection on the heading or page node.
    default: return;
    }
    Alterou();
}

// Exchanges the selected entry with a neighbour in the same list: -1 is up, 1 is down. At either
// end Troca refuses, and neither the definition nor the selection changes. After a move the entry
// is selected at its new index, so the command can be repeated.
void TFkvRelDesenho::Move(int piPassos)
{
    QTreeWidgetItem *LpItem = FpArvore->currentItem();
    if (!LpItem)
        return;
    const int LiIndice = LpItem->data(0, Qt::UserRole).toInt();
    const int LiNovo = LiIndice + piPassos;
    switch (LpItem->type()) {
    case CiNoDados:
        if (Troca(FDefinicao.aDados, LiIndice, piPassos)) {
            Alterou();
            SelecionaDados(LiNovo);
        }
        break;
    case CiNoVariavel:
        if (Troca(FDefinicao.aVariaveis, LiIndice, piPassos)) {
            Alterou();
            SelecionaVariavel(LiNovo);
        }
        break;
    case CiNoBanda:
        if (Troca(FDefinicao.aBandas, LiIndice, piPassos)) {
            Alterou();
            Seleciona(LiNovo, -1);
        }
        break;
    case CiNoObjeto: {
        const int LiObjeto = LpItem->data(0, Qt::UserRole + 1).toInt();
        // An object changes places within its own band; the band index stays the same.
        if (Troca(FDefinicao.aBandas[LiIndice].aObjetos, LiObjeto, piPassos)) {
            Alterou();
            Seleciona(LiIndice, LiObjeto + piPassos);
        }
        break;
    }
    case CiNoControle: {
        QList<int> LaCaminho = LpItem->data(0, Qt::UserRole).value<QList<int>>();
        std::vector<TkvRelControle> *LpLista = ListaDoControle(LaCaminho);
        if (LpLista && Troca(*LpLista, LaCaminho.last(), piPassos)) {
            // The last index alone changes, since a control moves among its siblings and keeps its
            // parent.
            LaCaminho.last() += piPassos;
            Alterou();
            SelecionaDialogo(LaCaminho);
        }
        break;
    }
    default: break;
    }
}

// Returns the first problem found, or an empty text when the definition may be saved. Names are
// compared without regard to case, so "Dados1" and "dados1" count as duplicates.
QString TFkvRelDesenho::Problema() const
{
    QStringList LaDados;
    for (const TkvRelDados &LDados : FDefinicao.aDados) {
        if (LDados.sNome.trimmed().isEmpty())
            return QStringLiteral("Há um conjunto de dados sem nome.");
        if (LaDados.contains(LDados.sNome, Qt::CaseInsensitive))
            return QStringLiteral("Há dois conjuntos de dados chamados \"%1\".").arg(LDados.sNome);
        LaDados << LDados.sNome;
        // An empty master is allowed. One that is given must exist in the report and differ from
        // the data set itself.
        if (!LDados.sMestre.isEmpty()
            && (LDados.sMestre.compare(LDados.sNome, Qt::CaseInsensitive) == 0 || !FDefinicao.Dados(LDados.sMestre)))
            return QStringLiteral("O mestre de \"%1\" deve ser outro conjunto de dados do relatório.").arg(LDados.sNome);
        for (const TkvRelParametro &LPar : LDados.aParametros)
            if (LPar.sNome.trimmed().isEmpty())
                return QStringLiteral("Há um parâmetro sem nome em \"%1\".").arg(LDados.sNome);
    }
    for (const TkvRelVariavel &LVar : FDefinicao.aVariaveis)
        if (LVar.sNome.trimmed().isEmpty())
            return QStringLiteral("Há uma variável sem nome.");
    QStringList LaVistos;
    // The names come from all nesting levels, so two controls in different panels can't share one
    // either.
    for (const QString &LsNome : NomesDeControles()) {
        if (LsNome.trimmed().isEmpty())
            return QStringLiteral("Há um componente do diálogo sem nome.");
        if (LaVistos.contains(LsNome, Qt::CaseInsensitive))
            return QStringLiteral("Há dois componentes do diálogo chamados \"%1\".").arg(LsNome);
        LaVistos << LsNome;
    }
    return QString();
}

// Checks the working definition, hands it to the engine and then calls the owner's save function.
// With a problem it stops before the engine is changed.
void TFkvRelDesenho::Salva(bool pbSalvarComo)
{
    if (const QString LsProblema = Problema(); !LsProblema.isEmpty()) {
        TFkvMensagem::MensagemErro(QStringLiteral("Relatórios"), QStringLiteral("Gravação do relatório"), LsProblema.toHtmlEscaped());
        return;
    }
    // Must come before the callback, which takes the definition to store from the engine.
    FMotor.SetDefinicao(FDefinicao);
    try {
        if (FfSalvar)
            FfSalvar(pbSalvarComo);
    } catch (const std::exception &E) {
        // A failed save is reported and the window stays open with the user's changes, so saving
        // can be tried again.
        TFkvMensagem::MensagemErro(QStringLiteral("Relatórios"), QStringLiteral("Gravação do relatório"),
                                   QString::fromUtf8(E.what()).toHtmlEscaped());
    }
}

void TFkvRelDesenho::Visualiza()
{
    // A separate engine runs the definition as it stands, saved or not, and leaves the edited
    // report's engine undisturbed.
    TkvRelMotor LMotor;
    LMotor.SetDefinicao(FDefinicao);
    // Values by name are answered as in the real report. OnBeginDoc isn't passed on, so no
    // caller's SQL or filter is put in and the queries run as written in the definition.
    LMotor.OnGetValue = FMotor.OnGetValue;
    if (!LMotor.Prepara())
        return;
    TFkvRelPrevia *LpPrevia = LMotor.CriaPrevia(this);
    // The local engine ends with this method while the preview stays open, so the preview is left
    // without this callback.
    LpPrevia->fRefaz = nullptr;
    // Having a parent, the preview would otherwise be drawn inside this window; the flag makes it
    // a separate one, and the attribute below deletes it when closed.
    LpPrevia->setWindowFlag(Qt::Window);
    LpPrevia->setAttribute(Qt::WA_DeleteOnClose);
    LpPrevia->show();
}

// Runs one data set's SQL and shows its row count and columns. The index must be valid, since it
// isn't checked here.
void TFkvRelDesenho::TestaDados(int piDados)
{
    const TkvRelDados &LDados = FDefinicao.aDados[piDados];
    try {
        TkvRelBinds LaBinds;
        // Every parameter is bound as null. A condition such as "code = :p" then matches no row,
        // so a count of 0 can still be a successful test; the list of columns shows that the
        // statement ran.
        for (const TkvRelParametro &LPar : LDados.aParametros)
            LaBinds.emplace_back(LPar.sNome, QVariant());
        const TkvRelTabela LTabela = TkvRelFonteSessao(dmPrincipal ? dmPrincipal->SessaoORCL : nullptr).Consulta(LDados.sSQL, LaBinds);
        TFkvMensagem::Mensagem(windowTitle(), QStringLiteral("Teste de %1").arg(LDados.sNome),
                               QStringLiteral("%1 linha(s); colunas: %2").arg(LTabela.aLinhas.size()).arg(LTabela.aColunas.join(QStringLiteral(", "))),
                               -1);
    } catch (const std::exception &E) {
        // Errors in the SQL end up here as a message, which lets the user correct the text and
        // test again.
        TFkvMensagem::MensagemErro(windowTitle(), QStringLiteral("Teste de %1").arg(LDados.sNome),
                                   QString::fromUtf8(E.what()).toHtmlEscaped());
    }
}
