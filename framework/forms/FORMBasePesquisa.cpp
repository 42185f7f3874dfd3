/*
 * Builds a search form around a grid: actions to include, change, delete and view a record, menus
 * that offer them, printing of the list and a layout saved per user. The base class supplies the
 * filter panel and oDados, the controller that reads the data and carries out the commands; the
 * form decides which commands are enabled. AtualizaAcoes makes that decision when the focused
 * record, the selection or the filter changes, and does nothing while the controller is busy.
 * CarregaPadroes sets the layout path that GravaPadroes and VoltarPadrao use, so it has to run
 * before the save on closing.
 */
#include "FORMBasePesquisa.h"

#include "kvFROracle.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include "FORMBasePesquisa_andamento.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "kvAplicacao.h"
#include "kvArquivos.h"
#include "kvControladorPesquisa.h"
#include "kvRodapeGrade.h"
#include "kvErroBanco.h"
#include "kvGradeExportacao.h"
#include "kvImpressao.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

// The base constructor has already built the layouts and set oDados, so both can be used here. The
// buttons and the grid, a poGrade from the caller included, get their parent when a layout takes
// them in.
T_FormPesquisa::T_FormPesquisa(QObject *poDono, TkvGridDBTableView *poGrade)
    : T_FormSemPesquisa(poDono)
    , ActionNovo(NovaAcao(this, "ActionNovo", QStringLiteral("Incluir"), QStringLiteral("Inclui novo registro"),
                          QKeySequence(Qt::Key_Insert)))
    , ActionAlterar(NovaAcao(this, "ActionAlterar", QStringLiteral("Alterar"),
                             QStringLiteral("Altera registro selecionado"), QKeySequence(Qt::CTRL | Qt::Key_Insert)))
    , ActionApagar(NovaAcao(this, "ActionApagar", QStringLiteral("Excluir"), QStringLiteral("Excluir registro selecionado"),
                            QKeySequence(Qt::Key_Delete)))
    , ActionConsultar(NovaAcao(this, "ActionConsultar", QStringLiteral("Consultar"),
                               QStringLiteral("Visualizar detalhes do registro")))
    , actionImprimirGrid(NovaAcao(this, "actionImprimirGrid", QStringLiteral("Imprimir Consulta")))
    , ActionExpandAll(NovaAcao(this, "ActionExpandAll", QStringLiteral("Expandir Tudo"),
                               QStringLiteral("Quando há dados agrupados, expande todos os grupos")))
    , ActionCollapseAll(NovaAcao(this, "ActionCollapseAll", QStringLiteral("Recolher Tudo"),
                                 QStringLiteral("Resume a consulta, apresentando apenas os grupos")))
    , ActionAutoAjustarColuna(NovaAcao(this, "ActionAutoAjustarColuna", QStringLiteral("Largura das colunas automáticas")))
    , ActionAutoAjustarLinha(NovaAcao(this, "ActionAutoAjustarLinha", QStringLiteral("Altura das linhas automáticas")))
    , actionVoltarPadrao(NovaAcao(this, "actionVoltarPadrao", QStringLiteral("Voltar Padrão da Tela")))
    , ActionSelecaoMultipla(NovaAcao(this, "ActionSelecaoMultipla", QStringLiteral("Seleção Múltipla")))
    , cxGPesqDBTableView1(poGrade ? poGrade : new TkvGridDBTableView)
    , cxbbAcoes(new QToolButton)
    , cxbbRelatorios(new TkvBotaoRelatorio)
    , pmEspeciais(new QMenu(this))
    , pmAcoes(new QMenu(this))
    , pmExpand(new QMenu(this))
{
    // Ctrl+F opens the grid's find panel from anywhere in the form.
    addActions({ActionNovo, ActionAlterar, ActionApagar, ActionConsultar, cxGPesqDBTableView1->AcaoProcurar()});
    // These three must be checkable before anything calls setChecked: the handlers below hang on
    // toggled, which an action emits only when it is checkable.
    ActionAutoAjustarColuna->setCheckable(true);
    ActionAutoAjustarLinha->setCheckable(true);
    ActionSelecaoMultipla->setCheckable(true);

    cxbbAcoes->setObjectName(QStringLiteral("cxbbAcoes"));
    cxbbAcoes->setText(QStringLiteral("Ações"));
    cxbbAcoes->setMenu(pmEspeciais);
    cxbbAcoes->setPopupMode(QToolButton::InstantPopup);
    pmEspeciais->setObjectName(QStringLiteral("pmEspeciais"));
    // The base ends this row with a stretch; inserting at 0 and 1 keeps both buttons ahead of it,
    // at the left. The cast holds because the base gives the group a QHBoxLayout.
    static_cast<QHBoxLayout *>(GrupoFerramenta()->layout())->insertWidget(0, cxbbAcoes);
    cxbbRelatorios->setObjectName(QStringLiteral("cxbbRelatorios"));
    cxbbRelatorios->setVisible(false);
    static_cast<QHBoxLayout *>(GrupoFerramenta()->layout())->insertWidget(1, cxbbRelatorios);
    // The company chosen on the screen is no automatic parameter any more.
    cxbbRelatorios->OnGetValue = [](const QString &psNome, const QVariant &) {
        if (psNome.toUpper() == QLatin1String("PICODEMPRESA"))
            TFkvMensagem::Aviso(QStringLiteral("Emissão de relatórios"),
                                QStringLiteral("Não é mais permitido usar o código da empresa selecionada como parâmetro automático"), QString());
        return QVariant();
    };
    cxbbRelatorios->OnImprimeRelatorio = [this](int piCodRelatorio) {
        if (oDados)
            oDados->MostraRelatorio(piCodRelatorio, parentWidget() != nullptr);
    };

    auto *LpGrade = new QWidget;
    LpGrade->setObjectName(QStringLiteral("cxGPesq"));
    auto *LpLayoutGrade = new QVBoxLayout(LpGrade);
    LpLayoutGrade->setContentsMargins(0, 0, 0, 0);
    LpLayoutGrade->setSpacing(0);
    cxGPesqDBTableView1->setObjectName(QStringLiteral("cxGPesqDBTableView1"));
    LpLayoutGrade->addWidget(cxGPesqDBTableView1->PainelProcura());
    LpLayoutGrade->addWidget(cxGPesqDBTableView1);
    LpLayoutGrade->addWidget(cxGPesqDBTableView1->Rodape());
    LpLayoutGrade->addWidget(cxGPesqDBTableView1->Navegador());
    LayoutPesquisa()->addWidget(LpGrade, 1);
    cxgPesqAux = cxGPesqDBTableView1;

    cxGPesqDBTableView1->AcaoIncluir = ActionNovo;
    cxGPesqDBTableView1->AcaoAlterar = ActionAlterar;
    cxGPesqDBTableView1->AcaoExcluir = ActionApagar;
    cxGPesqDBTableView1->AcaoConsultar = ActionConsultar;

    pmAcoes->setObjectName(QStringLiteral("pmAcoes"));
    pmAcoes->addActions({ActionNovo, ActionAlterar, ActionApagar, ActionConsultar, actionImprimirGrid});
    pmAcoes->addSeparator();
    QMenu *LpRecursos = pmAcoes->addMenu(QStringLiteral("Recursos da grid"));
    LpRecursos->addActions({ActionAutoAjustarColuna, ActionAutoAjustarLinha, ActionSelecaoMultipla});
    LpRecursos->addSeparator();
    LpRecursos->addAction(actionVoltarPadrao);
    cxGPesqDBTableView1->setContextMenuPolicy(Qt::CustomContextMenu);
    pmExpand->setObjectName(QStringLiteral("pmExpand"));
    pmExpand->addActions({ActionExpandAll, ActionCollapseAll});
    // For a scroll area the point comes in viewport coordinates, so it goes unconverted to indexAt
    // and is mapped to the screen through the viewport. Without a model there are no group rows
    // and pmAcoes opens.
    connect(cxGPesqDBTableView1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pPonto) {
        TkvModeloGrade *LpModelo = cxGPesqDBTableView1->Modelo();
        const bool LbGrupo = LpModelo && LpModelo->LinhaDeGrupo(cxGPesqDBTableView1->indexAt(pPonto));
        (LbGrupo ? pmExpand : pmAcoes)->popup(cxGPesqDBTableView1->viewport()->mapToGlobal(pPonto));
    });

    // Hiding an action also switches its command off: trigger() still fires on a hidden action, so
    // the handlers test isVisible themselves.
    connect(ActionNovo, &QAction::triggered, this, [this] {
        if (oDados && ActionNovo->isVisible())
            oDados->Inserir();
    });
    connect(ActionConsultar, &QAction::triggered, this, [this] {
        if (oDados && ActionConsultar->isVisible())
            oDados->Consultar();
    });
    connect(ActionAlterar, &QAction::triggered, this, [this] {
        if (!oDados)
            return;
        // With Alterar hidden the command falls back to Consultar, whose own handler tests its
        // visibility; with both hidden nothing happens.
        if (!ActionAlterar->isVisible()) {
            ActionConsultar->trigger();
            return;
        }
        oDados->Editar();
        if (FbFocoGridAuto && cxGPesqDBTableView1->isVisible())
            cxGPesqDBTableView1->setFocus();
    });
    connect(ActionApagar, &QAction::triggered, this, [this] {
        if (!oDados || !ActionApagar->isVisible())
            return;
        if (ActionSelecaoMultipla->isChecked())
            ApagarSelecionados();
        else
            oDados->Apagar();
    });
    connect(ActionExpandAll, &QAction::triggered, cxGPesqDBTableView1, &QTreeView::expandAll);
    connect(ActionCollapseAll, &QAction::triggered, cxGPesqDBTableView1, &QTreeView::collapseAll);
    // Connected to toggled and not to triggered, so that the setChecked calls in CarregaPadroes
    // apply a saved choice just as a click does. ResizeToContents also stops the user from
    // dragging the widths.
    connect(ActionAutoAjustarColuna, &QAction::toggled, this, [this](bool pbLigado) {
        cxGPesqDBTableView1->header()->setSectionResizeMode(pbLigado ? QHeaderView::ResizeToContents
                                                                     : QHeaderView::Interactive);
    });
    connect(ActionAutoAjustarLinha, &QAction::toggled, this, [this](bool pbLigado) {
        // With uniform heights QTreeView measures one row and uses that height for the others, so
        // wrapped text would be cut; the two settings have to change together.
        cxGPesqDBTableView1->setUniformRowHeights(!pbLigado);
        cxGPesqDBTableView1->setWordWrap(pbLigado);
    });
    connect(ActionSelecaoMultipla, &QAction::toggled, this, [this](bool pbLigado) {
        cxGPesqDBTableView1->setSelectionMode(pbLigado ? QAbstractItemView::ExtendedSelection
                                                       : QAbstractItemView::SingleSelection);
        cxGPesqDBTableView1->SetCaixasSelecao(pbLigado);
        AtualizaAcoes(cxGPesqDBTableView1);
    });
    connect(actionImprimirGrid, &QAction::triggered, this, [this] { ImprimirConsulta(); });
    connect(actionVoltarPadrao, &QAction::triggered, this, [this] { VoltarPadrao(); });
    connect(cxGPesqDBTableView1, &TkvGridDBTableView::RegistroFocadoMudou, this,
            [this] { AtualizaAcoes(cxGPesqDBTableView1); });

    if (oDados) {
        cxGPesqDBTableView1->SetDataSet(oDados->DataSetEdit());
        // The selection model belongs to the view's current model, so it is looked up only after
        // SetDataSet. It needs a hook besides RegistroFocadoMudou because rows can be selected or
        // cleared while the focus stays put.
        if (cxGPesqDBTableView1->selectionModel())
            connect(cxGPesqDBTableView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                    [this] { AtualizaAcoes(cxGPesqDBTableView1); });
        ActionApagar->setText(oDados->TituloApagar());
        ActionApagar->setToolTip(oDados->TituloApagar() + QStringLiteral(" registro selecionado"));
        if (oDados->Maximizado())
            setWindowState(windowState() | Qt::WindowMaximized);
    }
    AjustaFerramentas();
    resize(980, 560);
}

void T_FormPesquisa::ApresentaDados()
{
    T_FormSemPesquisa::ApresentaDados();
    AtualizaAcoes(cxGPesqDBTableView1);
    // Reports are prepared only with a menu code above zero, and the tools are adjusted after that
    // because the number of reports decides whether their button shows.
    if (cxbbRelatorios->KOVAOptions.CodigoMenu > 0)
        cxbbRelatorios->PrepareMenu();
    AjustaFerramentas();
}

void T_FormPesquisa::AjustaFerramentas()
{
    cxbbAcoes->setVisible(!pmEspeciais->actions().isEmpty());
    cxbbRelatorios->setVisible(cxbbRelatorios->NumRelatorios() > 0);
    // isHidden reads the widget's own flag, whereas isVisible is false until the form itself is
    // shown, as when the constructor calls this. With no special commands and two reports, the
    // first button hides, the second shows and the row stays.
    GrupoFerramenta()->setVisible(!cxbbAcoes->isHidden() || !cxbbRelatorios->isHidden());
}

bool T_FormPesquisa::PermiteAlterar(const QModelIndex &pRegistro)
{
    // Editing needs one record: with one row selected, or none but a focused one, it is allowed;
    // with two it is not. An override of PermiteApagar reaches this method too, so tightening
    // deletion tightens editing.
    return PermiteApagar(pRegistro) && cxGPesqDBTableView1->LinhasSelecionadas() < 2;
}

bool T_FormPesquisa::PermiteApagar(const QModelIndex &pRegistro)
{
    TkvModeloGrade *LpModelo = cxGPesqDBTableView1->Modelo();
    return oDados && oDados->PermiteEdicao() && LpModelo && pRegistro.isValid() && LpModelo->LinhaDataSet(pRegistro) >= 0;
}

bool T_FormPesquisa::PermiteIncluir()
{
    return oDados && oDados->PermiteInclusao();
}

void T_FormPesquisa::AtualizaAcoes(TkvGridDBTableView *poView)
{
    // ApagarSelecionados marks the controller busy around each delete, so signals raised while a
    // row goes away end here; it calls this method again when it is done.
    if (!oDados || oDados->Ocupado() || !poView)
        return;
    const QModelIndex LAtual = poView->currentIndex();
    ActionApagar->setEnabled(PermiteApagar(LAtual));
    ActionAlterar->setEnabled(PermiteAlterar(LAtual));
    ActionNovo->setEnabled(PermiteIncluir());
    poView->AtualizaControles();
}

void T_FormPesquisa::AtualizaAcoesFiltro()
{
    AtualizaAcoes(cxGPesqDBTableView1);
}

void T_FormPesquisa::ExecutaFiltrar()
{
    T_FormSemPesquisa::ExecutaFiltrar();
    if (isVisible() && FbFocoGridAuto) {
        // The wait dialog took the activation while the list was read.
        window()->activateWindow();
        cxGPesqDBTableView1->setFocus();
    }
    cxGPesqDBTableView1->AtualizaControles();
}

QString T_FormPesquisa::NomeBaseLayout() const
{
    // The base names each form _FormPesquisa, and forms that keep that name would share one layout
    // file; the controller's table tells them apart. A form left as _FormPesquisa over table
    // CLIENTE gives CLIENTE, while one with a name of its own uses that name.
    if (objectName().startsWith(QLatin1String("_FormPesquisa")) && oDados)
        return oDados->TabelaBase();
    return objectName();
}

void T_FormPesquisa::CarregaPadroes()
{
    if (!FbGravaLayout)
        return;
    const QString LsBase = NomeBaseLayout();
    // Padded to six digits: user 42 becomes 000042, so with base CLIENTE the path ends in
    // CLIENTE_000042. A longer code is kept whole.
    const QString LsUsuario = QStringLiteral("%1").arg(IkvAplicacao::DadosLogonAtuais().CodUsuario, 6, 10, QLatin1Char('0'));
    const QString LsPasta = kvArquivos::CaminhoTemporario();
    QDir().mkpath(LsPasta + QStringLiteral("/views"));
    FsNomeArquivoPropriedades = LsPasta + QStringLiteral("/views/") + LsBase + QLatin1Char('_') + LsUsuario;
    const QString LsAntigo = LsPasta + QLatin1Char('/') + LsBase + QLatin1Char('_') + LsUsuario;
    if (QFile::exists(LsAntigo))
        QFile::rename(LsAntigo, FsNomeArquivoPropriedades);
    QSettings LPropriedades(FsNomeArquivoPropriedades + QStringLiteral(".prp"), QSettings::IniFormat);
    // On a first opening the file does not exist and the values fall back to false. A value that
    // differs from the action's state fires toggled, whose handler sets up the grid.
    ActionAutoAjustarColuna->setChecked(LPropriedades.value(QStringLiteral("OptionsView/ColumnAutoWidth"), false).toBool());
    ActionAutoAjustarLinha->setChecked(LPropriedades.value(QStringLiteral("OptionsView/CellAutoHeight"), false).toBool());
    cxGPesqDBTableView1->RestauraLayout(FsNomeArquivoPropriedades + QStringLiteral("_view.prp"));
}

void T_FormPesquisa::GravaPadroes()
{
    // An empty path means that no layout was loaded or that VoltarPadrao cleared it; in both cases
    // nothing is written.
    if (!FbGravaLayout || FsNomeArquivoPropriedades.isEmpty())
        return;
    cxGPesqDBTableView1->GravaLayout(FsNomeArquivoPropriedades + QStringLiteral("_view.prp"));
    QSettings LPropriedades(FsNomeArquivoPropriedades + QStringLiteral(".prp"), QSettings::IniFormat);
    LPropriedades.setValue(QStringLiteral("OptionsView/ColumnAutoWidth"), ActionAutoAjustarColuna->isChecked());
    LPropriedades.setValue(QStringLiteral("OptionsView/CellAutoHeight"), ActionAutoAjustarLinha->isChecked());
}

void T_FormPesquisa::VoltarPadrao()
{
    if (!TFkvMensagem::Confirmar(windowTitle(), QStringLiteral("Retornar padrão"),
                                 QStringLiteral("Confirma exclusão de personalizações da tela atual, voltando ao "
                                                "padrão do sistema?")))
        return;
    if (!FsNomeArquivoPropriedades.isEmpty()) {
        QFile::remove(FsNomeArquivoPropriedades + QStringLiteral(".prp"));
        QFile::remove(FsNomeArquivoPropriedades + QStringLiteral("_view.prp"));
    }
    // Clearing the path keeps GravaPadroes from writing the files again when the form closes. The
    // open grid is not changed, hence the message to reopen the form.
    FsNomeArquivoPropriedades.clear();
    TFkvMensagem::Mensagem(windowTitle(), QStringLiteral("Retornar padrão"),
                           QStringLiteral("Personalizações foram excluídas, feche a tela e abra novamente para "
                                          "voltar ao modo padrão"));
}

// Deletes the selected records one by one, finding each by its key instead of its row number,
// because rows shift as others go. The caller has made sure that oDados exists.
void T_FormPesquisa::ApagarSelecionados()
{
    TkvOracleDataSet *LpDataSet = oDados->DataSetEdit();
    const int LiQuantos = cxGPesqDBTableView1->LinhasSelecionadas();
    if (!LpDataSet || LiQuantos <= 0)
        return;
    if (!TFkvMensagem::Excluir(oDados->TituloMensagem(),
                               QStringLiteral("Confirma aplicação da ação <b>") + oDados->TituloApagar()
                                   + QStringLiteral("</b> aos <b>") + QString::number(LiQuantos)
                                   + QStringLiteral("</b> registros de <b>") + oDados->NomeObjeto()
                                   + QStringLiteral("</b> selecionados?"),
                               QStringLiteral("Obs.: esta operação não poderá ser desfeita.")))
        return;
    const QString LsCampo = oDados->CampoChave();
    // The keys are copied before the first delete, since the selection changes along with the
    // rows. The controller gets the whole list first, and ListaChavesFinalizar has to follow at
    // the end, also before the rethrow.
    const QStringList LaChaves = cxGPesqDBTableView1->ChavesSelecionadas(LsCampo);
    oDados->ListaChavesInicia();
    for (const QString &LsChave : LaChaves)
        oDados->ListaChavesAdd(LsChave);
    // A row the package refuses stays; the others go on, and the refusals are told at the end.
    QStringList LaRecusas;
    LpDataSet->DisableControls();
    const int LiColuna = LpDataSet->FieldByName(LsCampo).Index();
    for (const QString &LsChave : LaChaves) {
        // One progress window per row, closed after the row whatever became of it.
        QPointer<T_FormPesquisa_Andamento> LpAndamento =
            T_FormPesquisa_Andamento::MostraAndamento(QStringLiteral("Apagando ") + LsChave);
        // The guard also runs on continue and on a rethrow. The window frees itself when closed,
        // so the QPointer turns null if that has already happened.
        const auto LFechaAndamento = qScopeGuard([&LpAndamento] {
            if (LpAndamento)
                LpAndamento->close();
        });
        int LiLinha = -1;
        // The search starts from the top for each key and reads RecordCount afresh, as earlier
        // deletes have moved the rows.
        for (int LiProcura = 0; LiProcura < LpDataSet->RecordCount() && LiLinha < 0; ++LiProcura)
            if (LpDataSet->ValorCelula(LiProcura, LiColuna).toString() == LsChave)
                LiLinha = LiProcura;
        // A key that is no longer in the dataset is passed over and not listed among the refusals.
        if (LiLinha < 0)
            continue;
        // Rows count from 0 and record numbers from 1: a key found in row 4 is record 5.
        LpDataSet->SetRecNo(LiLinha + 1);
        oDados->SetOcupado(true);
        try {
            LpDataSet->Delete();
            // Committing per row keeps the rows already deleted when a later one is refused.
            LpDataSet->Commit();
        } catch (const EkvErroBanco &E) {
            LaRecusas.append(QStringLiteral("<b>") + LsChave + QStringLiteral("</b>: ") + (E.ErrorCode() == 20201 ? E.Texto() : E.Mensagem()));
        } catch (...) {
            // Other exceptions end the loop, so the state set up above is undone first: left busy,
            // the controller would make AtualizaAcoes return at once from then on.
            oDados->SetOcupado(false);
            LpDataSet->EnableControls();
            oDados->ListaChavesFinalizar();
            throw;
        }
        oDados->SetOcupado(false);
    }
    LpDataSet->EnableControls();
    oDados->ListaChavesFinalizar();
    cxGPesqDBTableView1->clearSelection();
    if (!LaRecusas.isEmpty())
        TFkvMensagem::Aviso(oDados->TituloMensagem(),
                            QStringLiteral("Alguns registros não foram excluídos."),
                            LaRecusas.join(QStringLiteral("<br>")));
    AtualizaAcoes(cxGPesqDBTableView1);
}

TkvRelDocumento T_FormPesquisa::DocumentoImpressao(const TkvEstiloImpressao &pEstilo)
{
    TkvCabecalhoImpressao LCabecalho;
    LCabecalho.sTitulo = windowTitle();
    if (oDados)
        LCabecalho.oLogo = oDados->LogoRelatorio();
    return kvRelImpressao::Grade(TkvFonteGrade(*cxGPesqDBTableView1, windowTitle()), pEstilo, LCabecalho);
}

TFkvRelPrevia *T_FormPesquisa::ImprimirConsulta()
{
    // The logo is read once: the page setup lays the report out again with it.
    const QImage LLogo = oDados ? oDados->LogoRelatorio() : QImage();
    const QString LsTitulo = windowTitle();
    // The preview can ask for the report again after the form was closed and deleted, so the
    // closure holds the form weakly and owns copies of the title and logo.
    QPointer<T_FormPesquisa> LpForm(this);
    auto LfMonta = [LpForm, LLogo, LsTitulo](const TkvEstiloImpressao &pEstilo) {
        TkvCabecalhoImpressao LCabecalho;
        LCabecalho.sTitulo = LsTitulo;
        LCabecalho.oLogo = LLogo;
        if (!LpForm)
            return kvRelImpressao::Ficha({}, pEstilo, LCabecalho);
        return kvRelImpressao::Grade(TkvFonteGrade(*LpForm->cxGPesqDBTableView1, LsTitulo), pEstilo, LCabecalho);
    };
    return kvImpressao::Visualiza(LfMonta, LsTitulo, QStringLiteral("Relatório automático da consulta de ") + LsTitulo, this);
}

void T_FormPesquisa::closeEvent(QCloseEvent *pEvento)
{
    // The layout is saved while the grid still has its dataset, which is taken away at the end.
    GravaPadroes();
    T_FormSemPesquisa::closeEvent(pEvento);
    if (oDados && FpDono)
        oDados->AoFecharPesquisa();
    // WA_DeleteOnClose frees the form only later; until then the grid must not keep using the
    // controller's dataset.
    cxGPesqDBTableView1->SetDataSet(nullptr);
}
