/*
 * Lists the change notes of the applications' versions as a tree of version, application, module
 * and note. The data module holds the query and its fixed filter, and its AtualizaFilhos has the
 * form rebuild the tree with MontaGrade. That method walks the rows once and opens a new group
 * when a title changes, so it depends on the query's sort order. The notes' texts are converted to
 * HTML at that point and kept in the items' user role, where the delegate finds them to measure
 * and draw. The form's report button follows the menu code chosen by the data module.
 */
#include "GXR_HistoricoVersao.h"

#include "KOVAControleAcesso.h"
#include "WQMRelatorios.h"
#include "kvFROracle.h"
#include "kvOracleDataSet.h"
#include "kvRTF.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int CiColunaTipo = 0;
constexpr int CiColunaAlteracao = 1;
constexpr int CiColunaExplicacao = 2;

// The rich-text columns: their HTML drawn and measured at the column's width.
class TDelegadoRico : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *poPintor, const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const override
    {
        // Leaves the type column, top-level rows and rows with children to the standard drawing;
        // only the two text columns of a note go on. sizeHint makes the same test, and the two
        // must agree or a row's height would not fit what is drawn in it.
        if (pIndice.column() == CiColunaTipo || !pIndice.parent().isValid() || pIndice.model()->hasChildren(pIndice)) {
            QStyledItemDelegate::paint(poPintor, pOpcao, pIndice);
            return;
        }
        QStyleOptionViewItem LOpcao = pOpcao;
        initStyleOption(&LOpcao, pIndice);
        // With the text removed the style draws only the cell's background and selection; the HTML
        // is then drawn over it.
        LOpcao.text.clear();
        LOpcao.widget->style()->drawControl(QStyle::CE_ItemViewItem, &LOpcao, poPintor, LOpcao.widget);
        QTextDocument LDocumento;
        Prepara(LDocumento, pIndice, pOpcao.rect.width());
        poPintor->save();
        // The document draws from its own origin, so the painter is moved to the cell. The clip
        // below is set after the move, hence its corner at 0, 0; it keeps a long text out of the
        // neighbouring cells.
        poPintor->translate(pOpcao.rect.topLeft());
        poPintor->setClipRect(QRect(QPoint(0, 0), pOpcao.rect.size()));
        QAbstractTextDocumentLayout::PaintContext LContexto;
        LContexto.palette = pOpcao.palette;
        LDocumento.documentLayout()->draw(poPintor, LContexto);
        // Undoes the move and the clip, which would otherwise carry over to the next cell drawn
        // with this painter.
        poPintor->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const override
    {
        const QSize LBase = QStyledItemDelegate::sizeHint(pOpcao, pIndice);
        if (pIndice.column() == CiColunaTipo || !pIndice.parent().isValid() || pIndice.model()->hasChildren(pIndice))
            return LBase;
        auto *LpArvore = qobject_cast<const QTreeView *>(pOpcao.widget);
        // The width comes from the column because the height depends on where the lines break. 300
        // serves only when the view is not a tree.
        const int LiLargura = LpArvore ? LpArvore->columnWidth(pIndice.column()) : 300;
        QTextDocument LDocumento;
        Prepara(LDocumento, pIndice, LiLargura);
        // Never lower than the standard row: a text 50 high in a row of 20 gives 50, an empty one
        // still gives 20 if its document is smaller.
        return {LiLargura, qMax(LBase.height(), int(LDocumento.size().height()))};
    }

private:
    // Shared by paint and sizeHint, so that the text breaks in the same places when measured and
    // when drawn. The HTML is read from the user role; the cell's display text stays empty.
    static void Prepara(QTextDocument &poDocumento, const QModelIndex &pIndice, int piLargura)
    {
        poDocumento.setDocumentMargin(3);
        poDocumento.setHtml(pIndice.data(Qt::UserRole).toString());
        poDocumento.setTextWidth(piLargura);
    }
};

// Group rows by level: grey with white bold text, light grey, near-white with navy bold text.
// White on the light grey of the second level could hardly be read: its text is dark.
void PintaGrupo(QTreeWidgetItem *poItem, int piNivel)
{
    // The level is used as an index without a check, so it must be 0, 1 or 2: version,
    // application, module.
    static const QColor CFundos[] = {QColor(128, 128, 128), QColor(0xC8, 0xC8, 0xC8), QColor(0xF3, 0xF3, 0xF3)};
    static const QColor CTextos[] = {Qt::white, QColor(0x30, 0x30, 0x30), QColor(0, 0, 128)};
    QFont LFonte = poItem->font(0);
    LFonte.setBold(true);
    for (int LiColuna = 0; LiColuna < 3; ++LiColuna) {
        poItem->setBackground(LiColuna, CFundos[piNivel]);
        poItem->setForeground(LiColuna, CTextos[piNivel]);
        poItem->setFont(LiColuna, LFonte);
    }
    // Works only on an item already in a tree, as the setting belongs to the view; the caller
    // creates the item under its parent first.
    poItem->setFirstColumnSpanned(true);
    poItem->setFlags(Qt::ItemIsEnabled);
}

QString Html(const QString &psTexto)
{
    return kvRTF::ParaHtml(psTexto.toUtf8());
}

}  // namespace

TdmGXR_HistoricoVersao::TdmGXR_HistoricoVersao(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_HistoricoVersao"));
    // Notes for the maker's staff only also stay out on the server's side (the view).
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT IDSISTEMAVERSAOMUDA, IDSISTEMAVERSAO, CODSISTEMA, NOMESISTEMA, SIGLA, VERSAOMAJOR, VERSAOMINOR, "
        "DHLANCAMENTO, NOMEVERSAO, ORDEMSISTEMA, ITEM, MODULO, ALTERACAO, EXPLICACAO, BOOLMOSTRAUSUARIO, BOOLMOSTRATI, "
        "CONSTPMUDANCA, V_TPMUDANCA, ROWID "
        "FROM vw_glb_sistemaversaomuda c "
        "WHERE (BOOLMOSTRATI = 1 OR EXISTS (SELECT 1 FROM vw_glb_usuario w WHERE w.CodUsuario = pkgkova.kvGetUser() "
        "AND w.consAdminKOVA = 1)) :FiltroBase "
        "ORDER BY idsistemaversao DESC, OrdemSistema, Modulo, Item"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_GLB_SISTEMAVERSAOMUDA"));
}

void TdmGXR_HistoricoVersao::PreencheParametros()
{
    // The inherited values are set first, so that the ones below replace them.
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_HistoricoVersao>());
    SetClasseFormCadastro({});
    FsNomeObjeto = QStringLiteral("Histórico de Versões dos Aplicativos");
    FsTipoPesquisa.clear();
    const TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia();
    // Without access control, or with no system code, the value is not above 0: no fixed filter
    // and no report menu are set. With code 7 the filter reads "CodSistema=7 AND
    // boolMostraUsuario=1".
    const int LiSistema = LpAcesso ? LpAcesso->KOVAOptions().Codigo(TkvControleAcessoOptions::CiSistema) : -1;
    if (LiSistema > 0) {
        FsFiltroFixo = QStringLiteral("CodSistema=") + QString::number(LiSistema) + QStringLiteral(" AND boolMostraUsuario=1");
        SetMenuRelatorios(CiMenuRelatoriosVersoes);
    }
}

void TdmGXR_HistoricoVersao::AtualizaFilhos()
{
    // The cast gives null when there is no search form or it is of another class, and nothing is
    // done.
    if (auto *LpForm = qobject_cast<TFGXR_HistoricoVersao *>(FoFormPesq.data()))
        LpForm->MontaGrade();
}

TFGXR_HistoricoVersao::TFGXR_HistoricoVersao(QObject *poDono)
    : T_FormSemPesquisa(poDono), FcxGPesq(new QTreeWidget(this)), FcxbbRelatorios(new TkvBotaoRelatorio)
{
    setObjectName(QStringLiteral("FGXR_HistoricoVersao"));
    FcxGPesq->setObjectName(QStringLiteral("cxGPesq"));
    FcxGPesq->setColumnCount(3);
    FcxGPesq->setHeaderLabels({QStringLiteral("Tipo da mudança"), QStringLiteral("Modificação realizada"),
                               QStringLiteral("Explicação / Observação")});
    FcxGPesq->setHeaderHidden(true);
    FcxGPesq->setRootIsDecorated(true);
    // The notes differ in height; uniform heights would give each row the height of the first.
    FcxGPesq->setUniformRowHeights(false);
    // Keeps the order in which MontaGrade adds the rows, which is that of the query.
    FcxGPesq->setSortingEnabled(false);
    FcxGPesq->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FcxGPesq->setSelectionMode(QAbstractItemView::SingleSelection);
    FcxGPesq->setWordWrap(true);
    // The view does not take ownership of a delegate, so the tree is made its parent.
    FcxGPesq->setItemDelegate(new TDelegadoRico(FcxGPesq));
    FcxGPesq->header()->setSectionsMovable(false);
    FcxGPesq->header()->setStretchLastSection(true);
    FcxGPesq->header()->setSectionResizeMode(CiColunaTipo, QHeaderView::Fixed);
    FcxGPesq->header()->setSectionResizeMode(CiColunaAlteracao, QHeaderView::Stretch);
    FcxGPesq->header()->setSectionResizeMode(CiColunaExplicacao, QHeaderView::Stretch);
    FcxGPesq->setColumnWidth(CiColunaTipo, 170);
    LayoutPesquisa()->addWidget(FcxGPesq, 1);
    SetFiltroVisivel(false);
    SetFiltroRecolhido(true);

    FcxbbRelatorios->setObjectName(QStringLiteral("cxbbRelatorios"));
    // Position 0 puts the button before the other tools. It was created without a parent and gets
    // one by entering the layout. The cast is not checked: the tool group's layout has to be a
    // QHBoxLayout.
    static_cast<QHBoxLayout *>(GrupoFerramenta()->layout())->insertWidget(0, FcxbbRelatorios);
    // The code is the one PreencheParametros gave to SetMenuRelatorios, so the module must have
    // its parameters before this form is created.
    if (auto *LpModulo = qobject_cast<T_DMBase *>(poDono))
        FcxbbRelatorios->KOVAOptions.CodigoMenu = LpModulo->MenuRelatorios();
    if (FcxbbRelatorios->KOVAOptions.CodigoMenu > 0)
        FcxbbRelatorios->PrepareMenu();
    // Asked after PrepareMenu, so that the count is that of the prepared menu; a button without
    // reports is hidden.
    FcxbbRelatorios->setVisible(FcxbbRelatorios->NumRelatorios() > 0);
    // isHidden tells whether the button itself was hidden. isVisible would be false here in any
    // case, as the form is not on screen yet.
    GrupoFerramenta()->setVisible(!FcxbbRelatorios->isHidden());
}

// Builds the tree in one pass over the data set, remembering the open group of each level. With no
// data set, or a closed one, the tree is left empty.
void TFGXR_HistoricoVersao::MontaGrade()
{
    FcxGPesq->clear();
    TkvOracleDataSet *LpDados = Dados() ? Dados()->DataSetEdit() : nullptr;
    if (!LpDados || !LpDados->Active())
        return;
    QTreeWidgetItem *LpVersao = nullptr;
    QTreeWidgetItem *LpAplicativo = nullptr;
    QTreeWidgetItem *LpModulo = nullptr;
    auto LTexto = [LpDados](const char *psCampo) { return LpDados->FieldByName(QLatin1String(psCampo)).AsString(); };
    // The tree is used only when there is no parent item, which is why the calls for the inner
    // levels pass null for it.
    auto LGrupo = [](QTreeWidgetItem *poPai, QTreeWidget *poArvore, const QString &psTitulo, int piNivel) {
        auto *LpItem = poPai ? new QTreeWidgetItem(poPai) : new QTreeWidgetItem(poArvore);
        LpItem->setText(0, psTitulo);
        PintaGrupo(LpItem, piNivel);
        return LpItem;
    };
    for (LpDados->First(); !LpDados->Eof(); LpDados->Next()) {
        const QString LsVersao = QStringLiteral("Versão: ") + LTexto("NOMEVERSAO");
        const QString LsAplicativo = QStringLiteral("Aplicativo: ") + LTexto("SIGLA");
        // A note without a module goes under "Geral". Oracle sorts nulls last in ascending order,
        // so that group closes its application.
        const QString LsModulo = QStringLiteral("Módulo: ")
                                 + (LTexto("MODULO").isEmpty() ? QStringLiteral("Geral") : LTexto("MODULO"));
        if (!LpVersao || LpVersao->text(0) != LsVersao) {
            LpVersao = LGrupo(nullptr, FcxGPesq, LsVersao, 0);
            // A new version must also end the open application. If 2.1 and 2.0 both begin with
            // application GXR, the title alone would look unchanged and the notes of 2.0 would
            // land under 2.1. The module is reset below for the same reason.
            LpAplicativo = nullptr;
        }
        if (!LpAplicativo || LpAplicativo->text(0) != LsAplicativo) {
            LpAplicativo = LGrupo(LpVersao, nullptr, LsAplicativo, 1);
            LpModulo = nullptr;
        }
        if (!LpModulo || LpModulo->text(0) != LsModulo)
            LpModulo = LGrupo(LpAplicativo, nullptr, LsModulo, 2);
        auto *LpLinha = new QTreeWidgetItem(LpModulo);
        LpLinha->setText(CiColunaTipo, LTexto("V_TPMUDANCA"));
        // Converted once here and not at each drawing. Stored in the user role because the
        // delegate draws it; in the display role the tags would appear as plain text.
        LpLinha->setData(CiColunaAlteracao, Qt::UserRole, Html(LTexto("ALTERACAO")));
        LpLinha->setData(CiColunaExplicacao, Qt::UserRole, Html(LTexto("EXPLICACAO")));
        LpLinha->setToolTip(CiColunaAlteracao, LTexto("ALTERACAO"));
        LpLinha->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    // The loop leaves the data set past its end; this puts it back on the first row.
    LpDados->First();
    FcxGPesq->expandAll();
}
