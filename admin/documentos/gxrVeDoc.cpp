/*
 * Shows a read-only list of document pages with a viewer panel that can be switched on beside it.
 * The module supplies the query and the columns and blocks editing; the form takes the grid out of
 * its place in the layout and puts a splitter there, holding the grid and the panel. The detail
 * action goes through the module's Consultar to the panel, which follows the grid's focus by
 * itself.
 */
#include "gxrVeDoc.h"

#include "kvPainelVisualizador.h"

#include "KOVADBGrid.h"
#include "dmPrincipal.h"
#include "kvMemDataOracle.h"
#include "kvModeloGrade.h"
#include "kvRegistroClasses.h"

#include <QAction>
#include <QLayout>
#include <QSplitter>
#include <QToolButton>

static TkvRegistraClasse<TdmgxrVeDoc> GRegistro;

TdmgxrVeDoc::TdmgxrVeDoc(QObject *AOwner) : T_DMMemoria(AOwner)
{
    setObjectName(QStringLiteral("dmgxrVeDoc"));
    // Ordering by document and then by page keeps the pages of one document together.
    memDados->SetSQL(QStringLiteral("SELECT v.* FROM vwu_doc_documentovisualiza v "
                                    "ORDER BY v.IdDocumento, v.IdDocumentoPagina"));
    memDados->SetTabelaBase(QStringLiteral("VWU_DOC_DOCUMENTOVISUALIZA"));
    SetTabelaBase(QStringLiteral("VWU_DOC_DOCUMENTOVISUALIZA"));
}

void TdmgxrVeDoc::PreencheParametros()
{
    T_DMMemoria::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFgxrVeDoc>());
    SetNomeObjeto(QStringLiteral("Visualização de Documentos"));
    SetTituloMensagem(QStringLiteral("Visualização de Documentos"));
    // Pages are only looked at here.
    SetBloqueiaEdicao(true);
}

QList<TkvCampoDicionario> TdmgxrVeDoc::CamposPadrao() const
{
    return {{QStringLiteral("IDDOCUMENTO"), QStringLiteral("ID DOcumento"), 80, true, {}},
            {QStringLiteral("CATEGORIA"), QStringLiteral("Categoria"), 120, true, {}},
            {QStringLiteral("TITULO"), QStringLiteral("Título"), 200, true, {}},
            {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição item"), 180, true, {}},
            {QStringLiteral("DHCADASTRO"), QStringLiteral("Cadastrado em"), 130, true, {}},
            {QStringLiteral("USUARIO"), QStringLiteral("Proprietário"), 140, true, {}},
            {QStringLiteral("IDDOCUMENTOPAGINA"), QStringLiteral("ID Página"), 70, true, {}},
            {QStringLiteral("ARQUIVOORIGEM"), QStringLiteral("Arquivo origem"), 220, true, {}},
            {QStringLiteral("DHINCLUSAO"), QStringLiteral("Incluído em"), 130, true, {}},
            {QStringLiteral("TAMANHOBYTES"), QStringLiteral("Tamanho"), 100, true, {}}};
}

// The panel belongs to the form, so the module reaches it through the search form. With no form,
// or one of another class, nothing happens.
void TdmgxrVeDoc::Consultar()
{
    if (auto *LpForm = qobject_cast<TFgxrVeDoc *>(FormPesq()))
        LpForm->pnVisualizador->Alterna();
}

TFgxrVeDoc::TFgxrVeDoc(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FgxrVeDoc"));
    SetGravaLayout(false);
    ActionConsultar->setText(QStringLiteral("Visualizar"));
    ActionConsultar->setToolTip(QStringLiteral("Mostra ou esconde a página selecionada ao lado da lista"));
    Grade()->DefineMascara(QStringLiteral("TAMANHOBYTES"), CkvMascaraBytes);
    // The panel is keyed by the page's code, not the document's, because each row of the list is
    // one page with its own file.
    pnVisualizador = new TkvPainelVisualizador(Grade(), QStringLiteral("IDDOCUMENTOPAGINA"), QStringLiteral("ARQUIVOORIGEM"),
                                               TdmPrincipal::CiLocalDocumentos);
    // The list and the viewer side by side where the grid was.
    QWidget *LpLista = Grade()->parentWidget();
    // The layout is fetched while the grid is still in it; adding the grid to the splitter further
    // down changes its parent.
    QLayout *LpLayout = LpLista ? LpLista->layout() : nullptr;
    spVisualizacao = new QSplitter(Qt::Horizontal);
    spVisualizacao->setObjectName(QStringLiteral("spVisualizacao"));
    // replaceWidget hands back the layout item that held the grid, and the caller owns it. The
    // delete frees that item, not the grid, and does nothing when null comes back.
    if (LpLayout)
        delete LpLayout->replaceWidget(Grade(), spVisualizacao);
    // The order of the two calls gives the grid index 0 and the panel index 1, which the stretch
    // factors below rely on.
    spVisualizacao->addWidget(Grade());
    spVisualizacao->addWidget(pnVisualizador);
    spVisualizacao->setChildrenCollapsible(false);
    spVisualizacao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Weights for sharing the width, 3 for the list against 2 for the viewer; Qt also takes the
    // widgets' initial sizes into account.
    spVisualizacao->setStretchFactor(0, 3);
    spVisualizacao->setStretchFactor(1, 2);
    // Per-widget stretch exists in box layouts, so with another kind of layout this step is
    // skipped.
    if (auto *LpCaixa = qobject_cast<QBoxLayout *>(LpLayout))
        LpCaixa->setStretchFactor(spVisualizacao, 1);
    Grade()->BotaoNavegador(TkvGridDBTableView::CiConsultar)->setText(ActionConsultar->text());
}
