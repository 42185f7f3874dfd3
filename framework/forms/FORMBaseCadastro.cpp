/*
 * Edits, inserts, deletes or shows one record in an application-modal window. CriaCadastro ties
 * the form to its controller and dataset and must come before Apresenta, which prepares the
 * screen, shows it and waits in a local event loop. The buttons trigger actions; saving goes
 * through Grava, which validates the controls and writes by way of ExecutaNoBanco. Closing passes
 * through closeEvent, which settles unsaved data, and ends in Finaliza, whose Fechou signal lets
 * Apresenta return FiResultado. The state of the dataset decides which actions are enabled.
 */
#include "FORMBaseCadastro.h"

#include "KOVAAguarde.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvAplicacao.h"
#include "kvCartoes.h"
#include "kvControladorPesquisa.h"
#include "kvFonteDados.h"
#include "kvImpressao.h"
#include "kvRelPrevia.h"
#include "kvResumoValidacao.h"
#include "kvRotuloItem.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <exception>

namespace {

// The button follows later changes of the action's text and enabled state, but not of its
// visibility: hiding the action leaves the button in place, so the form shows and hides the
// buttons itself.
QPushButton *BotaoDaAcao(QAction *poAcao, const char *psNome)
{
    auto *LpBotao = new QPushButton(poAcao->text());
    LpBotao->setObjectName(QLatin1String(psNome));
    LpBotao->setToolTip(poAcao->toolTip());
    QObject::connect(LpBotao, &QPushButton::clicked, poAcao, &QAction::trigger);
    QObject::connect(poAcao, &QAction::changed, LpBotao, [LpBotao, poAcao] {
        LpBotao->setText(poAcao->text());
        LpBotao->setEnabled(poAcao->isEnabled());
    });
    return LpBotao;
}

// One opener shared by every form; while it is empty the form offers no attachments.
T_FormCadastro::TAbreAnexos &AbreAnexos()
{
    static T_FormCadastro::TAbreAnexos LfAbre;
    return LfAbre;
}

}  // namespace

// Call this before creating a form: the constructor shows or hides ActionAnexos by whether an
// opener exists at that moment, and AtualizaAcoes relies on that visibility.
void T_FormCadastro::DefineAbreAnexos(TAbreAnexos pfAbre) { AbreAnexos() = std::move(pfAbre); }

T_FormCadastro::T_FormCadastro(QObject *poDono)
    : T_FormBasico(nullptr)
    , dsEdicao(new TkvFonteDados(this))
    , lbMensagemApagar(new QLabel)
    , _ckContinuarInserindo(new QCheckBox(QStringLiteral("Continuar inserindo")))
    , _ckContinuarInserindoAtualizar(new QCheckBox(QStringLiteral("Atualizar sempre")))
    , ActionGravar(NovaAcao(this, "ActionGravar", QStringLiteral("Gravar"),
                            QStringLiteral("Grava alterações e fecha a janela atual"), QKeySequence(Qt::Key_F5)))
    , ActionCancelar(NovaAcao(this, "ActionCancelar", QStringLiteral("Cancelar"),
                              QStringLiteral("Cancela as modificações e fecha a janela atual"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5)))
    , ActionExcluir(NovaAcao(this, "ActionExcluir", QStringLiteral("Excluir")))
    , ActionRetornar(NovaAcao(this, "ActionRetornar", QStringLiteral("Retornar")))
    , ActionAnexos(NovaAcao(this, "ActionAnexos", QStringLiteral("Anexos")))
    , ActionImprimeCadastro(NovaAcao(this, "ActionImprimeCadastro", QStringLiteral("Imprimir")))
    , FaStatusFechar{dsBrowse, dsEdit, dsInsert}
    , FpLayoutCadastro(new QVBoxLayout)
    , dxLayoutControlCadastroGroupCadastro(new QGroupBox(QStringLiteral("Detalhe do cadastro")))
{
    setObjectName(QStringLiteral("_FormCadastro"));
    // The controller owns the form only as its parent object would; the form is a window.
    if (poDono)
        connect(poDono, &QObject::destroyed, this, [this] { oDados = nullptr; });
    // CustomizeWindowHint drops the default decorations and only the title is asked for again, so
    // the window has no close button of its own and the user leaves through the form's buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ActionAnexos->setVisible(bool(AbreAnexos()));
    for (QAction *LpAcao : {ActionGravar, ActionCancelar, ActionExcluir, ActionRetornar, ActionAnexos,
                            ActionImprimeCadastro})
        addAction(LpAcao);

    auto *LpRaiz = new QVBoxLayout(this);
    LpRaiz->setObjectName(QStringLiteral("dxLayoutControlCadastroGroup_Root"));
    dxLayoutControlCadastroGroupCadastro->setObjectName(QStringLiteral("dxLayoutControlCadastroGroupCadastro"));
    dxLayoutControlCadastroGroupCadastro->setLayout(FpLayoutCadastro);
    LpRaiz->addWidget(dxLayoutControlCadastroGroupCadastro, 1);
    lbMensagemApagar->setObjectName(QStringLiteral("lbMensagemApagar"));
    lbMensagemApagar->setWordWrap(true);
    lbMensagemApagar->hide();
    LpRaiz->addWidget(lbMensagemApagar);

    auto *LpComandos = new QHBoxLayout;
    LpComandos->setObjectName(QStringLiteral("dxLayoutControlCadastroGroupComandos"));
    bbImprimir = BotaoDaAcao(ActionImprimeCadastro, "bbImprimir");
    _ckContinuarInserindo->setObjectName(QStringLiteral("_ckContinuarInserindo"));
    _ckContinuarInserindoAtualizar->setObjectName(QStringLiteral("_ckContinuarInserindoAtualizar"));
    _ckContinuarInserindoAtualizar->hide();
    bbAnexos = BotaoDaAcao(ActionAnexos, "bbAnexos");
    // Hidden until AtualizaAcoes finds a record that can have attachments.
    bbAnexos->hide();
    cxButtonExcluir = BotaoDaAcao(ActionExcluir, "cxButtonExcluir");
    cxButtonGravar = BotaoDaAcao(ActionGravar, "cxButtonGravar");
    cxButtonRetornar = BotaoDaAcao(ActionRetornar, "cxButtonRetornar");
    cxButtonCancelar = BotaoDaAcao(ActionCancelar, "cxButtonCancelar");
    LpComandos->addWidget(bbImprimir);
    LpComandos->addWidget(_ckContinuarInserindo);
    LpComandos->addWidget(_ckContinuarInserindoAtualizar);
    LpComandos->addWidget(bbAnexos);
    LpComandos->addStretch(1);
    for (QPushButton *LpBotao : {cxButtonExcluir, cxButtonGravar, cxButtonRetornar, cxButtonCancelar}) {
        LpBotao->setFixedWidth(90);
        LpComandos->addWidget(LpBotao);
    }
    LpRaiz->addLayout(LpComandos);

    connect(ActionGravar, &QAction::triggered, this, [this] { ExecutaGravar(); });
    connect(ActionCancelar, &QAction::triggered, this, [this] { ExecutaCancelar(); });
    connect(ActionExcluir, &QAction::triggered, this, [this] { ExecutaExcluir(); });
    connect(ActionRetornar, &QAction::triggered, this, [this] { FechaCom(mrRetornou); });
    connect(ActionImprimeCadastro, &QAction::triggered, this, [this] { ExecutaImprimir(); });
    connect(ActionAnexos, &QAction::triggered, this, [this] {
        TkvOracleDataSet *LpDataSet = DataSet();
        if (!LpDataSet || !AbreAnexos())
            return;
        try {
            AbreAnexos()(LpDataSet->TabelaBase(), LpDataSet->FieldByName(LpDataSet->CampoChave()).AsInteger());
        } catch (const std::exception &E) {
            if (!IkvAplicacao::TrataExcecao(this, E))
                TFkvMensagem::ErroSistema(windowTitle(), E);
        }
    });
    connect(_ckContinuarInserindo, &QCheckBox::toggled, this, [this](bool pb) { MarcaItensMantidos(pb); });

    // The source stays off while the controls are being built. Its tag tells the phase: -10 until
    // _preparaTela is done, 0 in normal use, -1 while saving, -2 while cancelling and -3 while
    // closing.
    dsEdicao->SetEnabled(false);
    dsEdicao->SetTag(-10);
}

T_FormCadastro::~T_FormCadastro() = default;

// Neither the controller nor the dataset is taken over by the form. The state signal keeps the
// buttons right when the dataset changes state by a path other than these buttons; without a
// dataset AtualizaAcoes does nothing.
void T_FormCadastro::CriaCadastro(IkvControladorPesquisa *poDados, TkvOracleDataSet *poDataSet,
                                  TkvTipoAcaoCadastro poTipoAcao, const QString &psNomeObjeto)
{
    oDados = poDados;
    dsEdicao->SetDataSet(poDataSet);
    FiTipoAcao = poTipoAcao;
    FsNomeObjeto = psNomeObjeto;
    if (poDataSet)
        connect(poDataSet, &TkvOracleDataSet::EstadoMudou, this, [this] { AtualizaAcoes(); });
}

TkvOracleDataSet *T_FormCadastro::DataSet() const
{
    return dsEdicao->DataSet();
}

bool T_FormCadastro::GrupoCadastroVazio() const
{
    return FpLayoutCadastro->count() == 0;
}

// With poPai the new layout becomes that widget's own layout. Without it the layout joins the main
// group, after which GrupoCadastroVazio answers false, even if no row was added yet.
QFormLayout *T_FormCadastro::NovoLayoutItens(QWidget *poPai, bool pbCaptionEmCima)
{
    auto *LpLayout = new QFormLayout;
    LpLayout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LpLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    if (pbCaptionEmCima)
        LpLayout->setRowWrapPolicy(QFormLayout::WrapAllRows);
    if (poPai)
        poPai->setLayout(LpLayout);
    else
        FpLayoutCadastro->addLayout(LpLayout);
    return LpLayout;
}

// The buddy is more than a keyboard shortcut: ValoresMantidos goes from the caption through its
// buddy to the field. A row added while "Continuar inserindo" is already ticked gets its marker
// here, since the toggle signal has passed.
TkvRotuloItem *T_FormCadastro::AdicionaItem(QFormLayout *poLayout, const QString &psCaption, QWidget *poControle,
                                            bool pbPodeManter)
{
    auto *LpRotulo = new TkvRotuloItem(psCaption);
    LpRotulo->setBuddy(poControle);
    LpRotulo->SetPodeManter(pbPodeManter);
    if (pbPodeManter && _ckContinuarInserindo->isChecked())
        LpRotulo->SetMarca(TkvRotuloItem::rmNaoMantido);
    poLayout->addRow(LpRotulo, poControle);
    FaRotulos.append(LpRotulo);
    return LpRotulo;
}

// Both ways of toggling reset the markers: ticking puts each row that can be kept at rmNaoMantido,
// so an earlier rmMantido is lost, and unticking removes the marker. Captions already destroyed
// are null in the list and skipped.
void T_FormCadastro::MarcaItensMantidos(bool pbContinuar)
{
    for (const QPointer<TkvRotuloItem> &LpRotulo : std::as_const(FaRotulos))
        if (LpRotulo)
            LpRotulo->SetMarca(pbContinuar && LpRotulo->PodeManter() ? TkvRotuloItem::rmNaoMantido
                                                                      : TkvRotuloItem::rmNenhuma);
    // The markers widen the captions: the form grows with them.
    if (!isVisible())
        return;
    // Layouts cache their size hints; without this adjustSize could work from the widths the
    // captions had before.
    for (QLayout *LpLayout : findChildren<QLayout *>())
        LpLayout->invalidate();
    adjustSize();
}

// Returns only when the form has closed, with the result given to FechaCom or set in closeEvent.
// The size is adjusted after _preparaTela because that decides which buttons and messages take up
// room.
int T_FormCadastro::Apresenta()
{
    _preparaTela();
    adjustSize();
    const QRect LTela = screen() ? screen()->availableGeometry() : QRect();
    setWindowModality(Qt::ApplicationModal);
    QEventLoop LLaco;
    // Connected before the form is shown, so a close that comes early is not missed.
    connect(this, &T_FormCadastro::Fechou, &LLaco, &QEventLoop::quit);
    // Larger than the screen: sizeable and maximised.
    if (LTela.isValid() && (width() > LTela.width() || height() > LTela.height()))
        showMaximized();
    else
        show();
    if (FoControleInicial)
        FoControleInicial->setFocus();
    // If the form was finished before the loop began, quit has already been spent and the loop
    // would wait for a signal that does not come again.
    if (!FbFinalizado)
        LLaco.exec();
    return FiResultado;
}

void T_FormCadastro::_preparaTela()
{
    dxLayoutControlCadastroGroupCadastro->setEnabled(false);
    // Deleting and consulting are read-only whatever was set before; for the other kinds an
    // earlier setting is kept.
    FbSomenteLeitura = FbSomenteLeitura || FiTipoAcao == tacExcluir || FiTipoAcao == tacConsultar;
    dsEdicao->SetAutoEdit(!FbSomenteLeitura);
    PreparaCampos();
    TkvOracleDataSet *LpDataSet = DataSet();
    const QString LsApagar = oDados ? oDados->TituloApagar() : QStringLiteral("Excluir");
    switch (FiTipoAcao) {
    case tacIncluir:
        setWindowTitle(QStringLiteral("Incluindo ") + FsNomeObjeto + QStringLiteral("..."));
        // Only a browsing dataset is moved to insert. One that arrives already inserting keeps its
        // new record and whatever was filled in.
        if (LpDataSet && LpDataSet->State() == dsBrowse)
            LpDataSet->Insert();
        break;
    case tacEditar:
        setWindowTitle(QStringLiteral("Editando ") + FsNomeObjeto + QStringLiteral("..."));
        // As with inserting, a dataset already in edit is left alone; in a read-only form the
        // record is not put in edit at all.
        if (LpDataSet && LpDataSet->State() == dsBrowse && !FbSomenteLeitura)
            EditaRegistro(*LpDataSet);
        break;
    case tacExcluir: {
        setWindowTitle(LsApagar + QLatin1Char(' ') + FsNomeObjeto + QStringLiteral("..."));
        const QString LsMensagem = oDados ? oDados->MensagemApagar() : QString();
        lbMensagemApagar->setText(LsMensagem);
        lbMensagemApagar->setVisible(!LsMensagem.isEmpty());
        ActionExcluir->setText(LsApagar);
        break;
    }
    case tacConsultar:
        setWindowTitle(QStringLiteral("Consultando ") + FsNomeObjeto + QStringLiteral("..."));
        break;
    default:
        setWindowTitle(FsNomeObjeto + QStringLiteral("..."));
    }
    // For tacOutros the visibility of the buttons is left as it stands. A delete is read-only by
    // this point, so it shows Excluir and Retornar; an edit made read-only shows Retornar alone of
    // the four.
    if (FiTipoAcao != tacOutros) {
        const bool LbGrava = FiTipoAcao == tacIncluir || FiTipoAcao == tacEditar;
        cxButtonExcluir->setVisible(FiTipoAcao == tacExcluir);
        cxButtonGravar->setVisible(LbGrava && !FbSomenteLeitura);
        cxButtonCancelar->setVisible((LbGrava || FiTipoAcao == tacExcluir) && !FbSomenteLeitura);
        cxButtonRetornar->setVisible(FiTipoAcao == tacConsultar || FiTipoAcao == tacModificacao || FbSomenteLeitura);
        // isHidden() is true only after an explicit hide, so a form that hid the box beforehand
        // keeps it hidden even when inserting.
        _ckContinuarInserindo->setVisible(FiTipoAcao == tacIncluir && !_ckContinuarInserindo->isHidden());
    }
    // The group must be enabled before the search for the first control, because controls in a
    // disabled group count as disabled and are passed over. A read-only form therefore finds none
    // and keeps FoControleInicial null.
    dxLayoutControlCadastroGroupCadastro->setEnabled(!FbSomenteLeitura);
    dsEdicao->SetEnabled(true);
    dsEdicao->SetTag(0);
    FoControleInicial = nullptr;
    // focusWidget() gives the control that was asked to take the focus, even though the window is
    // not shown yet. Apresenta focuses it again after showing, and ExecutaGravar when the form
    // stays open.
    if (FocaPrimeiroControle(dxLayoutControlCadastroGroupCadastro))
        FoControleInicial = focusWidget();
    AtualizaAcoes();
}

void T_FormCadastro::AtualizaAcoes()
{
    TkvOracleDataSet *LpDataSet = DataSet();
    if (!LpDataSet)
        return;
    const bool LbEditando = LpDataSet->State() == dsEdit || LpDataSet->State() == dsInsert;
    // Saving needs a dataset in edit or insert on a form that is not read-only. For tacOutros
    // PodeGravar can allow it in another state, such as browse.
    ActionGravar->setEnabled((LbEditando && !FbSomenteLeitura) || (FiTipoAcao == tacOutros && PodeGravar()));
    ActionCancelar->setEnabled(LbEditando || FiTipoAcao == tacExcluir || FiTipoAcao == tacOutros);
    // A record still being inserted offers no attachments; ActionAnexos opens them by the record's
    // key.
    const bool LbAnexos = LpDataSet->State() != dsInsert && LpDataSet->MostraDoc();
    bbAnexos->setVisible(LbAnexos && ActionAnexos->isVisible());
}

// When the owner is a controller with an edit dataset, the lookup reads through that dataset's
// session; otherwise it opens with the session it already has.
void T_FormCadastro::AbreLookup(TkvComboBoxLookupComum *poLookup, QObject *poDono)
{
    if (auto *LpDados = dynamic_cast<IkvControladorPesquisa *>(poDono); LpDados && LpDados->DataSetEdit())
        poLookup->SetSessaoORCL(LpDados->DataSetEdit()->Session());
    poLookup->Abrir(kvfaAbrir);
}

// Besides entering edit, this raises EDITANDO by one, for example from 4 to 5, so that field is
// changed before the user types. A dataset without the field is only put in edit.
void T_FormCadastro::EditaRegistro(TkvOracleDataSet &poDataSet)
{
    poDataSet.Edit();
    if (TkvCampo *LpEditando = poDataSet.FindField(QStringLiteral("EDITANDO")))
        LpEditando->SetValue(LpEditando->AsInteger() + 1);
}

// Fills FsErroConsistencia and answers whether it stayed empty, so Grava can show the same text. A
// control that both validates and holds text its field refused is listed once.
bool T_FormCadastro::ValidaCampos()
{
    FsErroConsistencia.clear();
    // The validating controls of the group, in the order they were made, and any bound
    // control whose text its field did not take.
    QList<QWidget *> LaControles;
    for (QWidget *LpControle : dxLayoutControlCadastroGroupCadastro->findChildren<QWidget *>())
        if (dynamic_cast<IkvValidaEditor *>(LpControle))
            LaControles.append(LpControle);
    const QList<QWidget *> LaInvalidos = dsEdicao->TextosInvalidos();
    for (QWidget *LpControle : LaInvalidos)
        if (!LaControles.contains(LpControle))
            LaControles.append(LpControle);
    FsErroConsistencia = kvTypes::MontaResumoValidacao(LaControles, LaInvalidos);
    return FsErroConsistencia.isEmpty();
}

void T_FormCadastro::GravaDados()
{
    if (TkvOracleDataSet *LpDataSet = DataSet())
        LpDataSet->Post();
}

// Called before the save, while the dataset is still on the record that was typed. Rows count only
// when marked rmMantido and bound to a field that exists.
QList<QPair<QString, QVariant>> T_FormCadastro::ValoresMantidos() const
{
    // Field and value together: a value is carried as it stands, whatever it holds.
    QList<QPair<QString, QVariant>> LaMantidos;
    TkvOracleDataSet *LpDataSet = DataSet();
    for (const QPointer<TkvRotuloItem> &LpRotulo : FaRotulos) {
        if (!LpRotulo || LpRotulo->Marca() != TkvRotuloItem::rmMantido)
            continue;
        const QString LsCampo = dsEdicao->CampoDoControle(LpRotulo->buddy());
        TkvCampo *LpCampo = LpDataSet && !LsCampo.isEmpty() ? LpDataSet->FindField(LsCampo) : nullptr;
        if (!LpCampo)
            continue;
        LaMantidos.append({LsCampo, LpCampo->AsVariant()});
        // A lookup control can have a second field for what it displays. It is carried along with
        // the key, and after it, so the new record does not show a key without its text.
        const QString LsMostra = dsEdicao->CampoMostraDoControle(LpRotulo->buddy());
        if (TkvCampo *LpMostra = LsMostra.isEmpty() ? nullptr : LpDataSet->FindField(LsMostra))
            LaMantidos.append({LsMostra, LpMostra->AsVariant()});
    }
    return LaMantidos;
}

// Runs the action and its commit under the wait window and answers whether both went well. The
// dataset must not be null; the callers test it first. An exception is stored and dealt with only
// after Aguarde has returned, so the rollback and the error box come once the wait is over.
bool T_FormCadastro::ExecutaNoBanco(const QString &psAguarde, const std::function<void()> &pAcao)
{
    TkvOracleDataSet *LpDataSet = DataSet();
    std::exception_ptr LErro;
    bool LbExecutou = false;
    TFkvAguarde::Aguarde(
        psAguarde,
        [&](QObject *) {
            try {
                pAcao();
                LbExecutou = true;
                // A dataset with cached updates wrote nothing: its owner applies and commits.
                if (!LpDataSet->CachedUpdates())
                    LpDataSet->Commit();
            } catch (...) {
                LErro = std::current_exception();
            }
        },
        kvamBancoGravando, true);
    if (!LErro)
        return true;
    try {
        // With cached updates nothing was committed here, so there is nothing of this form's to
        // roll back.
        if (!LpDataSet->CachedUpdates())
            LpDataSet->Rollback();
    } catch (const std::exception &) {
        // The error of the action is the one to show.
    }
    // The dataset holds what the rollback undid: the list is read again after the form.
    if (LbExecutou)
        FbListaDesatualizada = true;
    try {
        std::rethrow_exception(LErro);
    } catch (const EkvAcaoInterrompida &) {
        // The save already told the user why it stopped.
    } catch (const std::exception &E) {
        TFkvMensagem::ErroSistema(FsNomeObjeto, E);
    }
    return false;
}

// Two answers: the return value says whether this save went well, pbFecha whether the form should
// now close. A save can succeed without closing, when another insert follows or the state it began
// in is not in FaStatusFechar.
bool T_FormCadastro::Grava(bool &pbFecha, bool pbPodeContinuar)
{
    pbFecha = false;
    if (!ValidaCampos()) {
        if (!FsErroConsistencia.isEmpty())
            TFkvMensagem::Aviso(QStringLiteral("Validação de campos para gravação de ") + windowTitle(),
                                QStringLiteral("Antes de gravar, corrigir os campos abaixo:"),
                                QStringLiteral("<br><ul>") + FsErroConsistencia);
        return false;
    }
    TkvOracleDataSet *LpDataSet = DataSet();
    // Nothing to write, so the form may simply close.
    if (!LpDataSet) {
        pbFecha = true;
        return true;
    }
    ActionGravar->setEnabled(false);
    // Read before the save, because posting changes the state. The constructor fills the list with
    // browse, edit and insert, so by default a successful save from any of these closes the form.
    const bool LbFechaNoEstado = FaStatusFechar.contains(LpDataSet->State());
    // A hidden box counts as unticked, and closeEvent passes false to rule out another insert
    // while the form is leaving.
    const bool LbContinua = pbPodeContinuar && _ckContinuarInserindo->isChecked() && !_ckContinuarInserindo->isHidden()
                            && FiTipoAcao == tacIncluir;
    const QList<QPair<QString, QVariant>> LaMantidos = LbContinua ? ValoresMantidos() : QList<QPair<QString, QVariant>>();
    dsEdicao->SetTag(-1);
    // The dataset's "tag" property is 1 exactly while the form itself saves or cancels, which lets
    // handlers on the dataset tell that from other changes.
    LpDataSet->setProperty("tag", 1);
    dsEdicao->SetEnabled(false);
    const bool LbGravou = ExecutaNoBanco(QStringLiteral("Gravando dados..."), [this] { GravaDados(); });
    LpDataSet->setProperty("tag", 0);
    FbGravou = LbGravou;
    FbGravouAlgum = FbGravouAlgum || LbGravou;
    // The source is switched back on and the group was not touched, so the user can correct the
    // record and try again.
    if (!LbGravou) {
        dsEdicao->SetEnabled(true);
        dsEdicao->SetTag(0);
    } else if (LbContinua) {
        ContinuaInserindo(LaMantidos);
    } else if (LbFechaNoEstado) {
        pbFecha = true;
    } else {
        // The form stays on the saved record, so its data is read again before the controls are
        // bound to it.
        LpDataSet->Refresh();
        dxLayoutControlCadastroGroupCadastro->setEnabled(!FbSomenteLeitura);
        dsEdicao->SetEnabled(true);
        dsEdicao->SetTag(0);
    }
    AtualizaAcoes();
    return FbGravouAlgum && LbGravou;
}

// The kept values go in after Append, since they belong to the new record and not to the one just
// saved. FbGravou returns to false because that new record is unsaved, while FbGravouAlgum still
// tells that something was saved.
void T_FormCadastro::ContinuaInserindo(const QList<QPair<QString, QVariant>> &paMantidos)
{
    TkvOracleDataSet *LpDataSet = DataSet();
    if (_ckContinuarInserindoAtualizar->isChecked())
        LpDataSet->Refresh();
    LpDataSet->Append();
    dsEdicao->SetEnabled(true);
    FbGravou = false;
    for (const auto &[LsCampo, LvValor] : paMantidos)
        if (TkvCampo *LpCampo = LpDataSet->FindField(LsCampo))
            LpCampo->SetValue(LvValor);
    dsEdicao->SetTag(0);
}

void T_FormCadastro::ExecutaGravar()
{
    bool LbFecha = false;
    Grava(LbFecha);
    if (LbFecha) {
        FechaCom(mrGravou);
        return;
    }
    // Grava disabled the action to stop a second click; it is enabled again and AtualizaAcoes then
    // corrects it by the dataset's state.
    ActionGravar->setEnabled(true);
    AtualizaAcoes();
    if (FoControleInicial)
        FoControleInicial->setFocus();
}

// Undoes the pending edit and answers whether the form may close. The state has to be read before
// Cancel, which changes it. When the form is to stay, the source is switched on again so the
// controls show the restored record.
bool T_FormCadastro::Cancela()
{
    dsEdicao->SetTag(-2);
    bool LbFecha = true;
    if (TkvOracleDataSet *LpDataSet = DataSet()) {
        LbFecha = FaStatusFechar.contains(LpDataSet->State());
        if (LpDataSet->State() != dsBrowse && LpDataSet->Active()) {
            dsEdicao->SetEnabled(false);
            LpDataSet->setProperty("tag", 1);
            LpDataSet->Cancel();
            LpDataSet->setProperty("tag", 0);
        }
    }
    FbGravou = false;
    dsEdicao->SetTag(0);
    if (!LbFecha)
        dsEdicao->SetEnabled(true);
    return LbFecha;
}

// The edit is cancelled before closing, so closeEvent finds nothing pending and asks no question.
void T_FormCadastro::ExecutaCancelar()
{
    if (Cancela())
        FechaCom(mrCancelou);
}

void T_FormCadastro::ExecutaExcluir()
{
    if (!TFkvMensagem::Excluir(windowTitle(),
                               QStringLiteral("Confirma exclusão de <b>") + FsNomeObjeto + QStringLiteral("</b> atual?"),
                               QString()))
        return;
    // A refusal is shown; the form stays and Apagou stays false.
    if (TkvOracleDataSet *LpDataSet = DataSet();
        LpDataSet && !ExecutaNoBanco(QStringLiteral("Excluindo dados..."), [LpDataSet] { LpDataSet->Delete(); }))
        return;
    // The result is mrGravou, the same as for a save; FbApagou is what tells a deletion apart.
    FbApagou = true;
    FechaCom(mrGravou);
}

void T_FormCadastro::FechaCom(int piResultado)
{
    // Set before close(), because closeEvent reads it: mrGravou skips the question about unsaved
    // data.
    FiResultado = piResultado;
    close();
}

// A form that is still editing asks whether to save. Yes saves and closes, No cancels the edit and
// closes, and any other answer leaves the form open as it was.
void T_FormCadastro::closeEvent(QCloseEvent *pEvento)
{
    // The question runs its own event loop, so a second close request can arrive while it is up;
    // it is refused rather than asking twice.
    if (FbFechando) {
        pEvento->ignore();
        return;
    }
    TkvOracleDataSet *LpDataSet = DataSet();
    if (FiResultado != mrGravou && LpDataSet && (LpDataSet->State() == dsEdit || LpDataSet->State() == dsInsert)) {
        FbFechando = true;
        const int LiResposta = TFkvMensagem::Decidir(windowTitle(), QStringLiteral("Deseja gravar os dados antes de sair?"),
                                                     QStringLiteral("Os dados da tela atual foram alterados e ainda não "
                                                                    "foram gravados."));
        FbFechando = false;
        if (LiResposta == mrYes) {
            bool LbFecha = false;
            // A save that fails keeps the form open with what was typed; one that succeeds
            // closes it, "Continuar inserindo" or not.
            if (!Grava(LbFecha, false) || LpDataSet->State() == dsInsert || LpDataSet->State() == dsEdit) {
                // The save is judged by its result and by the dataset having left edit and insert,
                // not by LbFecha, so a successful save closes the form here whatever
                // FaStatusFechar holds.
                ActionGravar->setEnabled(true);
                AtualizaAcoes();
                pEvento->ignore();
                return;
            }
            FiResultado = mrGravou;
        } else if (LiResposta == mrNo) {
            Cancela();
            FiResultado = mrCancelou;
        } else {
            pEvento->ignore();
            return;
        }
    }
    T_FormBasico::closeEvent(pEvento);
    Finaliza();
}

// Runs once, however often the form is closed. The sources are released before Fechou, so the
// caller of Apresenta resumes with the controls detached from the data. deleteLater then destroys
// the form, and pointers to it must not be kept.
void T_FormCadastro::Finaliza()
{
    if (FbFinalizado)
        return;
    FbFinalizado = true;
    dsEdicao->SetTag(-3);
    dsEdicao->SetEnabled(false);
    LiberaDados();
    dsEdicao->SetTag(0);
    emit Fechou();
    deleteLater();
}

// Covers every source that is a child of the form, not just dsEdicao, so sources added for detail
// data are switched off too.
void T_FormCadastro::LiberaDados()
{
    for (TkvFonteDados *LpFonte : findChildren<TkvFonteDados *>())
        LpFonte->SetEnabled(false);
}

// Builds the sheet straight from the controls, without a preview. The controller supplies title
// and logo; without one the window title is used and no logo is set.
TkvRelDocumento T_FormCadastro::DocumentoFicha(const TkvEstiloImpressao &pEstilo)
{
    TkvCabecalhoImpressao LCabecalho;
    LCabecalho.sTitulo = oDados ? oDados->TituloMensagem() : windowTitle();
    if (oDados)
        LCabecalho.oLogo = oDados->LogoRelatorio();
    return kvRelImpressao::Ficha(kvImpressao::SecoesFicha(dxLayoutControlCadastroGroupCadastro,
                                                          dxLayoutControlCadastroGroupCadastro->title()),
                                 pEstilo, LCabecalho);
}

TFkvRelPrevia *T_FormCadastro::ImprimirFicha()
{
    const QString LsTitulo = oDados ? oDados->TituloMensagem() : windowTitle();
    TkvCabecalhoImpressao LCabecalho;
    LCabecalho.sTitulo = LsTitulo;
    if (oDados)
        LCabecalho.oLogo = oDados->LogoRelatorio();
    // The texts as they are now: the sheet prints what the form shows when Imprimir is clicked.
    const std::vector<TkvSecaoFicha> LaSecoes =
        kvImpressao::SecoesFicha(dxLayoutControlCadastroGroupCadastro, dxLayoutControlCadastroGroupCadastro->title());
    // The function given to the preview holds copies of the sections and heading, so each call
    // with another style lays out the same texts, even if the form was edited in the meantime.
    TFkvRelPrevia *LpPrevia = kvImpressao::Visualiza(
        [LaSecoes, LCabecalho](const TkvEstiloImpressao &pEstilo) { return kvRelImpressao::Ficha(LaSecoes, pEstilo, LCabecalho); },
        LsTitulo, QStringLiteral("Ficha automática da consulta de ") + LsTitulo, this);
    LpPrevia->setWindowTitle(QStringLiteral("Ficha"));
    return LpPrevia;
}

void T_FormCadastro::ExecutaImprimir()
{
    ImprimirFicha();
}
