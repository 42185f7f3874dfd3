/*
 * Builds the document form with its two detail grids, shares and pages, and the small dialogs that
 * edit one row of each. The grids' actions go through callbacks to the documents module, which
 * opens the matching dialog and refreshes the list. PreparaCampos opens the details and decides
 * whether they can be edited; LiberaDados switches the viewer off and closes them. The page dialog
 * lets the file be chosen only when the replace flag is 1, the same flag the module reads to
 * decide on an upload.
 */
#include "GXRDocumento_Cadastro.h"

#include "GXRDocumento.h"
#include "kvPainelVisualizador.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "dmPrincipal.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvRotuloItem.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Returns the pointer with its own type, so a control can be created and named inside a member
// initializer.
template <typename T>
T *Nomeia(T *poControle, const char *psNome)
{
    poControle->setObjectName(QLatin1String(psNome));
    return poControle;
}

// For values the user does not type. They may be empty because a new document has no ID, date or
// owner yet, and validation would otherwise stop it from being saved. Without focus, the Tab key
// skips them.
TkvTextEdit *SoLeitura(TkvTextEdit *poEdit)
{
    poEdit->setReadOnly(true);
    poEdit->setFocusPolicy(Qt::NoFocus);
    poEdit->Validador().SetPodeVazio(true);
    return poEdit;
}

}  // namespace

// FpModulo is null when the owner is not the documents module. The form then still builds, but its
// grids get no data set and PreparaCampos hides their editing actions.
TFGXRDocumento_Cadastro::TFGXRDocumento_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edIdDocumento(SoLeitura(Nomeia(new TkvTextEdit, "edIdDocumento")))
    , edTitulo(Nomeia(new TkvTextEdit, "edTitulo"))
    , edDhCadastro(SoLeitura(Nomeia(new TkvTextEdit, "edDhCadastro")))
    , edUsuario(SoLeitura(Nomeia(new TkvTextEdit, "edUsuario")))
    , edIdCategoria(Nomeia(new TkvComboBoxLookup, "edIdCategoria"))
    , edDtValidade(Nomeia(new TkvDateEdit, "edDtValidade"))
    , edDtRevisao(Nomeia(new TkvDateEdit, "edDtRevisao"))
    , edNumeroRevisao(Nomeia(new TkvTextEdit, "edNumeroRevisao"))
    , FpModulo(qobject_cast<TdmGXRDocumento *>(poDono))
{
    setObjectName(QStringLiteral("FGXRDocumento_Cadastro"));
    edIdDocumento->setFixedWidth(110);
    edTitulo->setMaxLength(200);
    edTitulo->setMinimumWidth(420);
    // The query gives the code that is stored and the title that is shown. It has to be set before
    // AbreLookup opens the list.
    edIdCategoria->SetSQLText(QStringLiteral("SELECT c.IdCategoria AS Codigo, c.Titulo AS \"DESC_Categoria\" "
                                             "FROM vw_doc_categoriaativa c ORDER BY c.Titulo"));
    AbreLookup(edIdCategoria, poDono);
    for (TkvDateEdit *LpData : {edDtValidade, edDtRevisao}) {
        // Both dates are optional, as is the revision number below.
        LpData->Validador().SetPodeVazio(true);
        LpData->setFixedWidth(140);
    }
    edNumeroRevisao->setMaxLength(30);
    edNumeroRevisao->setFixedWidth(140);
    edNumeroRevisao->Validador().SetPodeVazio(true);

    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("ID:"), edIdDocumento);
    AdicionaItem(LpItens, QStringLiteral("Título:"), edTitulo);
    AdicionaItem(LpItens, QStringLiteral("Cadastrado em:"), edDhCadastro);
    AdicionaItem(LpItens, QStringLiteral("Cadastrado por:"), edUsuario);
    AdicionaItem(LpItens, QStringLiteral("Categoria:"), edIdCategoria, true);
    AdicionaItem(LpItens, QStringLiteral("Valido até:"), edDtValidade);
    AdicionaItem(LpItens, QStringLiteral("Data de revisão:"), edDtRevisao);
    AdicionaItem(LpItens, QStringLiteral("Revisão:"), edNumeroRevisao);

    // A local copy lets the lambdas below capture the module's pointer itself, without going
    // through the form.
    TdmGXRDocumento *LpModulo = FpModulo;
    // NovaGrade hands actions over as int, hence the cast back to the enum.
    grCompart = NovaGrade("grCompart", [LpModulo](int piAcao) { LpModulo->CompartAcao(TkvTipoAcaoCadastro(piAcao)); });
    auto *LpGrupoCompart = new QGroupBox(QStringLiteral("Compartilhamento"));
    LpGrupoCompart->setObjectName(QStringLiteral("grpCompartilhamento"));
    auto *LpLayoutCompart = new QVBoxLayout(LpGrupoCompart);
    LpLayoutCompart->addWidget(grCompart);
    LpLayoutCompart->addWidget(grCompart->Navegador());
    grCompart->setMinimumHeight(90);
    LayoutCadastro()->addWidget(LpGrupoCompart);

    // "Páginas:": the list with its footer and navigator, the viewer beside it.
    grPaginas = NovaGrade("grPaginas", [LpModulo](int piAcao) { LpModulo->PaginasAcao(TkvTipoAcaoCadastro(piAcao)); });
    grPaginas->setMinimumHeight(160);
    // Created after grPaginas because it takes that grid as its source. The grids' own lambdas
    // already name pnVisualizador, but they read it when triggered, by which time it is set.
    pnVisualizador = new TkvPainelVisualizador(grPaginas, QStringLiteral("IDDOCUMENTOPAGINA"), QStringLiteral("ARQUIVOORIGEM"),
                                               TdmPrincipal::CiLocalDocumentos);
    auto *LpGrupoPaginas = new QGroupBox(QStringLiteral("Páginas:"));
    LpGrupoPaginas->setObjectName(QStringLiteral("grpPaginas"));
    auto *LpLayoutPaginas = new QVBoxLayout(LpGrupoPaginas);
    spPaginas = Nomeia(new QSplitter(Qt::Horizontal), "spPaginas");
    auto *LpLista = new QWidget;
    auto *LpLayoutLista = new QVBoxLayout(LpLista);
    LpLayoutLista->setContentsMargins(0, 0, 0, 0);
    LpLayoutLista->addWidget(grPaginas);
    LpLayoutLista->addWidget(grPaginas->Rodape());
    LpLayoutLista->addWidget(grPaginas->Navegador());
    spPaginas->addWidget(LpLista);
    spPaginas->addWidget(pnVisualizador);
    // Keeps the user from dragging either side down to nothing.
    spPaginas->setChildrenCollapsible(false);
    // Qt multiplies these factors by each widget's initial size, so 3 and 2 favour the list but
    // are not the exact ratio of the widths.
    spPaginas->setStretchFactor(0, 3);
    spPaginas->setStretchFactor(1, 2);
    LpLayoutPaginas->addWidget(spPaginas);
    // With stretch 1 this group takes the extra height when the form grows, while the shares group
    // above asks for none.
    LayoutCadastro()->addWidget(LpGrupoPaginas, 1);

    // The detail action switches the viewer; the page dialog never opens over it.
    acVisualizar = NovaAcao(this, "acVisualizar", QStringLiteral("Visualizar página"),
                            QStringLiteral("Mostra ou esconde a página selecionada ao lado da lista"));
    connect(acVisualizar, &QAction::triggered, this, [this] { pnVisualizador->Alterna(); });
    // The grid's "consult" action is reused to show or hide the viewer, and the navigator button
    // takes its text to match.
    grPaginas->AcaoConsultar = acVisualizar;
    grPaginas->BotaoNavegador(TkvGridDBTableView::CiConsultar)->setText(acVisualizar->text());
    acExportarPagina = NovaAcao(this, "acExportarPagina", QStringLiteral("Exportar página"),
                                QStringLiteral("Grava o arquivo da página selecionada"));
    connect(acExportarPagina, &QAction::triggered, this, [LpModulo] {
        if (LpModulo)
            LpModulo->ExportaPagina();
    });
    grPaginas->AcaoExportar = acExportarPagina;
    // NovaGrade hides the export button on every grid it makes. Pages have a file to export, so
    // theirs is shown again; the shares grid keeps it hidden.
    grPaginas->BotaoNavegador(TkvGridDBTableView::CiExportar)->setVisible(true);
    grPaginas->DefineMascara(QStringLiteral("TAMANHOBYTES"), CkvMascaraBytes);
    // The footer adds up the sizes of the listed pages: files of 1000 and 2500 bytes give 3500, in
    // the same mask as the column.
    grPaginas->Rodape()->DefineResumos(
        {{QStringLiteral("TAMANHOBYTES"), TkvTipoResumo::Soma, QString(), CkvMascaraBytes}});
    // DefineColunas sets up both grids, so a reset of either one declares the columns of both
    // again.
    if (LpModulo) {
        grCompart->SetDataSet(LpModulo->QCompart);
        grPaginas->SetDataSet(LpModulo->QPaginas);
        // A reloaded list comes back with every column: the declared ones again.
        for (TkvGridDBTableView *LpGrade : {grCompart, grPaginas})
            connect(LpGrade->Modelo(), &QAbstractItemModel::modelReset, this, [this] { DefineColunas(); });
    }

    dsEdicao->Liga(edIdDocumento, QStringLiteral("IDDOCUMENTO"));
    dsEdicao->Liga(edTitulo, QStringLiteral("TITULO"));
    dsEdicao->Liga(edDhCadastro, QStringLiteral("DHCADASTRO"));
    dsEdicao->Liga(edUsuario, QStringLiteral("USUARIO"));
    // Two fields are bound: the category's key, which is stored, and its title for display.
    dsEdicao->Liga(edIdCategoria, QStringLiteral("IDCATEGORIA"), QStringLiteral("CATEGORIA"));
    dsEdicao->Liga(edDtValidade, QStringLiteral("DTVALIDADE"));
    dsEdicao->Liga(edDtRevisao, QStringLiteral("DTREVISAO"));
    dsEdicao->Liga(edNumeroRevisao, QStringLiteral("NUMEROREVISAO"));
    resize(980, 760);
}

// Makes a grid whose insert, change and delete actions share one path: check that the form allows
// it, switch the viewer off, then call pfAcao with the action's number. Both detail grids come
// from here, so a change in this method affects shares and pages alike.
TkvGridDBTableView *TFGXRDocumento_Cadastro::NovaGrade(const char *psNome, const std::function<void(int)> &pfAcao)
{
    auto *LpGrade = Nomeia(new TkvGridDBTableView, psNome);
    // Each entry points to the grid member that will hold the action, so one loop can create and
    // assign all three.
    const struct {
        QAction *TkvGridDBTableView::*pAcao;
        TkvTipoAcaoCadastro eAcao;
        const char *sTexto;
    } CAcoes[] = {{&TkvGridDBTableView::AcaoIncluir, tacIncluir, "Incluir"},
                  {&TkvGridDBTableView::AcaoAlterar, tacEditar, "Alterar"},
                  {&TkvGridDBTableView::AcaoExcluir, tacExcluir, "Excluir"}};
    for (const auto &LAcao : CAcoes) {
        auto *LpAcao = new QAction(QString::fromLatin1(LAcao.sTexto), LpGrade);
        // pfAcao is captured by copy. The parameter is a reference to the caller's temporary,
        // which is gone long before the user triggers the action.
        connect(LpAcao, &QAction::triggered, this, [this, pfAcao, LiAcao = int(LAcao.eAcao)] {
            // Details cannot be changed while the form only shows the document or is deleting it,
            // whichever way the action was triggered.
            if (SomenteLeitura() || TipoAcao() == tacExcluir)
                return;
            pnVisualizador->Desliga();
            pfAcao(LiAcao);
        });
        LpGrade->*(LAcao.pAcao) = LpAcao;
    }
    // A double click goes through the action's trigger, so it passes the same checks as the
    // button. A disabled action ignores it.
    connect(LpGrade, &TkvGridDBTableView::doubleClicked, this, [LpGrade] {
        if (LpGrade->AcaoAlterar && LpGrade->AcaoAlterar->isEnabled())
            LpGrade->AcaoAlterar->trigger();
    });
    // A button the navigator does not have comes back null and is skipped.
    for (int LiBotao : {int(TkvGridDBTableView::CiExportar), int(TkvGridDBTableView::CiLog),
                        int(TkvGridDBTableView::CiAnexos), int(TkvGridDBTableView::CiFollowup)})
        if (QToolButton *LpBotao = LpGrade->BotaoNavegador(LiBotao))
            LpBotao->setVisible(false);
    return LpGrade;
}

// The details are opened first, for the document in focus, so the columns are then declared over
// the fields just read.
void TFGXRDocumento_Cadastro::PreparaCampos()
{
    if (FpModulo)
        FpModulo->AbreDetalhes();
    DefineColunas();
    // A read-only module (no bucket) or a read-only form lists and shows only.
    const bool LbEdita = !SomenteLeitura() && FpModulo && !FpModulo->BloqueiaEdicao();
    for (TkvGridDBTableView *LpGrade : {grCompart, grPaginas})
        for (QAction *LpAcao : {LpGrade->AcaoIncluir, LpGrade->AcaoAlterar, LpGrade->AcaoExcluir})
            LpAcao->setVisible(LbEdita);
    // Called after the visibility changes, so that both grids update their controls from the new
    // state of the actions.
    grCompart->AtualizaControles();
    grPaginas->AtualizaControles();
}

// Declares the columns shown. It runs on each opening and after every model reset, so it must stay
// repeatable. Fields left out, such as IDDOCUMENTOPAGINA, remain in the data set, where the viewer
// and the module look them up by name.
void TFGXRDocumento_Cadastro::DefineColunas()
{
    grCompart->DefineColunas({{QStringLiteral("USUARIO"), QStringLiteral("Compartilhado com"), 220, true, {}},
                              {QStringLiteral("TPCOMPART"), QStringLiteral("Tipo do compartilhamento"), 180, true, {}},
                              {QStringLiteral("DHCOMPART"), QStringLiteral("Compartilhado em"), 140, true, {}}});
    grPaginas->DefineColunas({{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200, true, {}},
                              {QStringLiteral("TAMANHOBYTES"), QStringLiteral("Tamanho (bytes)"), 110, true, CkvMascaraBytes},
                              {QStringLiteral("DHINCLUSAO"), QStringLiteral("Incluído em"), 130, true, {}},
                              {QStringLiteral("ARQUIVOORIGEM"), QStringLiteral("Arquivo Origem"), 260, true, {}}});
}

void TFGXRDocumento_Cadastro::LiberaDados()
{
    T_FormCadastro::LiberaDados();
    // The viewer works from the pages grid, so it is switched off before the data set behind that
    // grid closes.
    pnVisualizador->Desliga();
    if (FpModulo)
        FpModulo->FechaDetalhes();
}

// Edits one page: its description, its source file and whether that file replaces the stored one.
// The file is not sent from here; the dialog fills the fields and the module's GravaPagina reads
// them when the row is applied.
TFGXRDocumento_CadastroPagina::TFGXRDocumento_CadastroPagina(QObject *poDono)
    : T_FormCadastro(poDono)
    , edDescricao(Nomeia(new TkvTextEdit, "edDescricao"))
    , edArquivoOrigem(Nomeia(new TkvTextEdit, "edArquivoOrigem"))
    , edBoolSubstituirArquivo(Nomeia(new TkvSimNaoComboBoxDB, "edBoolSubstituirArquivo"))
{
    setObjectName(QStringLiteral("FGXRDocumento_CadastroPagina"));
    edDescricao->setMaxLength(200);
    edDescricao->setMinimumWidth(380);
    edDescricao->Validador().SetPodeVazio(true);
    edArquivoOrigem->setMaxLength(400);
    acProcurarArquivo = new QAction(QStringLiteral("..."), edArquivoOrigem);
    acProcurarArquivo->setObjectName(QStringLiteral("acProcurarArquivo"));
    acProcurarArquivo->setToolTip(QStringLiteral("Procurar arquivo"));
    edArquivoOrigem->addAction(acProcurarArquivo, QLineEdit::TrailingPosition);
    connect(acProcurarArquivo, &QAction::triggered, this, [this] {
        // The search action ignores clicks while the file field is disabled, so a path cannot be
        // changed when the file is to be kept.
        if (!dmPrincipal || !edArquivoOrigem->isEnabled())
            return;
        const QString LsArquivo = dmPrincipal->BuscaArquivo(QStringLiteral("Procurar arquivo"), QString());
        // An empty answer means no file was chosen, and the path already there is kept.
        if (!LsArquivo.isEmpty())
            edArquivoOrigem->setText(LsArquivo);
    });
    edBoolSubstituirArquivo->setFixedWidth(90);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Descrição:"), edDescricao);
    AdicionaItem(LpItens, QStringLiteral("Arquivo Origem:"), edArquivoOrigem);
    lbBoolSubstituirArquivo = AdicionaItem(LpItens, QStringLiteral("Substitui arquivo:"), edBoolSubstituirArquivo);
    dsEdicao->Liga(edDescricao, QStringLiteral("DESCRICAO"));
    dsEdicao->Liga(edArquivoOrigem, QStringLiteral("ARQUIVOORIGEM"));
    dsEdicao->Liga(edBoolSubstituirArquivo, QStringLiteral("BOOLSUBSTITUIRARQUIVO"));
    // Fires when the user picks another answer and also when loading a row changes the index, so
    // the file field follows both.
    connect(edBoolSubstituirArquivo, &QComboBox::currentIndexChanged, this, [this] { AtualizaArquivo(); });
}

// Sets the starting state explicitly, since a row whose flag equals the one already shown causes
// no index change.
void TFGXRDocumento_CadastroPagina::PreparaCampos() { AtualizaArquivo(); }

void TFGXRDocumento_CadastroPagina::AtualizaArquivo()
{
    // A new page always takes a file; a changed one only when "Sim" replaces it.
    const bool LbAlterando = TipoAcao() == tacEditar;
    edBoolSubstituirArquivo->setVisible(LbAlterando);
    lbBoolSubstituirArquivo->setVisible(LbAlterando);
    // The hidden combo still decides. A new page gets 1 from the module's new-record handler, so
    // the field is enabled. An existing page loads 0 and stays disabled until the answer becomes
    // 1, and an empty value converts to 0 as well.
    edArquivoOrigem->setEnabled(TkvFonteDados::ValorDoControle(edBoolSubstituirArquivo).toInt() == 1);
}

// Edits one share: the user who receives the document and an optional type of sharing.
TFGXRDocumento_CadastroCompart::TFGXRDocumento_CadastroCompart(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodUsuario(Nomeia(new TkvComboBoxLookupUsuario, "edCodUsuario"))
    , edConsTpCompart(Nomeia(new TkvComboBoxLookupConstante, "edConsTpCompart"))
{
    setObjectName(QStringLiteral("FGXRDocumento_CadastroCompart"));
    // The view and the group select which constants are listed, so both are set before AbreLookup
    // opens the list below.
    edConsTpCompart->SetConstanteView(QStringLiteral("GLB_CONSTANTE"));
    edConsTpCompart->SetConstanteGrupo(70);
    edConsTpCompart->Validador().SetPodeVazio(true);
    AbreLookup(edCodUsuario, poDono);
    AbreLookup(edConsTpCompart, poDono);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Compartilhar com:"), edCodUsuario);
    AdicionaItem(LpItens, QStringLiteral("Tipo do compartilhamento:"), edConsTpCompart);
    // As with the category, each lookup binds the stored code together with the text the grid
    // shows.
    dsEdicao->Liga(edCodUsuario, QStringLiteral("CODUSUARIO"), QStringLiteral("USUARIO"));
    dsEdicao->Liga(edConsTpCompart, QStringLiteral("CONSTPCOMPART"), QStringLiteral("TPCOMPART"));
}
