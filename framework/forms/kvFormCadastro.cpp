/*
 * Runs a modal dialog over one dataset row, from opening the insert or edit to saving, deleting or
 * cancelling it. Executa prepares the form, blocks in exec and cancels the change afterwards
 * unless the result is 1. The buttons trigger actions whose handlers call the virtual Acao
 * methods, so a descendant can replace a step and keep the wiring. Save, delete, cancel and Escape
 * all leave through done, which may refuse to close while FDataSet has a pending change. FAcao,
 * FDataSet and FAlterado carry the state between these steps.
 */
#include "kvFormCadastro.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "KOVAMensagem.h"
#include "kvFonteDados.h"
#include "kvForm.h"
#include "kvJanelaPrincipal.h"
#include "kvOracleDataSet.h"

namespace {

QPushButton *BotaoDaAcao(QAction *poAcao, const char *psNome)
{
    auto *LpBotao = new QPushButton(poAcao->text());
    LpBotao->setObjectName(QLatin1String(psNome));
    LpBotao->setToolTip(poAcao->toolTip());
    // Enter moves between the controls; no button answers it.
    LpBotao->setAutoDefault(false);
    // Only the click is forwarded. Caption and tip were copied once above, so a later change to
    // the action does not reach the button.
    QObject::connect(LpBotao, &QPushButton::clicked, poAcao, &QAction::trigger);
    return LpBotao;
}

QAction *NovaAcao(QObject *poDono, const char *psNome, const QString &psCaption, const QString &psDica)
{
    auto *LpAcao = new QAction(psCaption, poDono);
    LpAcao->setObjectName(QLatin1String(psNome));
    LpAcao->setToolTip(psDica);
    return LpAcao;
}

}  // namespace

TkvOracleDataSet *kvDataSetDaFonte(TkvFonteDados *poFonte)
{
    return poFonte ? poFonte->DataSet() : nullptr;
}

// Without pPai the dialog belongs to the main window. liDados starts without a parent and gets one
// when the layout below takes it; it must stay declared before FpLayoutDados, which is built on
// it.
TFkvFormCadastro::TFkvFormCadastro(QWidget *pPai)
    : QDialog(pPai ? pPai : kvJanelaPrincipal::Atual())
    , liDados(new QWidget)
    , acExcluir(NovaAcao(this, "acExcluir", QStringLiteral("E&xcluir"), QString()))
    , acGravar(NovaAcao(this, "acGravar", QStringLiteral("G&ravar"), QStringLiteral("Grava os dados e retorna")))
    , acCancelar(NovaAcao(this, "acCancelar", QStringLiteral("&Cancelar"), QStringLiteral("Cancela e retorna")))
    , acRetornar(NovaAcao(this, "acRetornar", QStringLiteral("&Retornar"), QStringLiteral("Fecha e retorna")))
    , dsTemp(new TkvFonteDados(this))
    , FpLayoutDados(new QFormLayout(liDados))
{
    setObjectName(QStringLiteral("FkvFormCadastro"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    dsTemp->setObjectName(QStringLiteral("dsTemp"));
    liDados->setObjectName(QStringLiteral("liDados"));
    buExcluir = BotaoDaAcao(acExcluir, "buExcluir");
    buGravar = BotaoDaAcao(acGravar, "buGravar");
    buCancelar = BotaoDaAcao(acCancelar, "buCancelar");
    buExcluir->setStyleSheet(QStringLiteral("QPushButton { color: white; font-weight: bold; background: #c0392b; }"));
    connect(acGravar, &QAction::triggered, this, [this] { AcaoGravar(); });
    connect(acExcluir, &QAction::triggered, this, [this] { AcaoExcluir(); });
    // AcaoCancelar runs before done(2), which the user can still turn down when a change is
    // pending, so it may run for a dialog that stays open.
    connect(acCancelar, &QAction::triggered, this, [this] {
        AcaoCancelar();
        done(2);
    });
    connect(acRetornar, &QAction::triggered, this, [this] { done(2); });

    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->setObjectName(QStringLiteral("liBotoes"));
    LpBotoes->addStretch();
    LpBotoes->addWidget(buExcluir);
    LpBotoes->addWidget(buGravar);
    LpBotoes->addWidget(buCancelar);
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setObjectName(QStringLiteral("lcCadastro"));
    // The dialog keeps the size its contents ask for: hiding a button or adding a field resizes
    // it, the user cannot.
    LpLayout->setSizeConstraint(QLayout::SetFixedSize);
    LpLayout->addWidget(liDados);
    LpLayout->addLayout(LpBotoes);
}

TkvOracleDataSet *TFkvFormCadastro::DataSetTemp() const
{
    return FDataSet ? FDataSet : dsTemp->DataSet();
}

bool TFkvFormCadastro::Executa(TFkvFormCadastro *poForm, TkvTipoAcaoCadastro peAcao, TkvOracleDataSet *poDataSet,
                               TkvGridDBTableView *poView, bool pbFonte)
{
    // Takes ownership of poForm: it is freed on return, after FAlterado has been read.
    std::unique_ptr<TFkvFormCadastro> LpForm(poForm);
    LpForm->FbFonte = pbFonte;
    LpForm->FView = poView;
    if (!pbFonte)
        LpForm->buExcluir->setVisible(false);
    // FAcao has to be set before ProcedimentosIniciais, which chooses buttons and caption by it,
    // and the dataset before the tests and the Append or Edit below.
    LpForm->FAcao = peAcao;
    LpForm->AtribuirDataSet(poDataSet);
    LpForm->ProcedimentosIniciais();
    // With cached updates the base AcaoGravar only posts and does not commit, hence the other word
    // on the button.
    if (!pbFonte && LpForm->FDataSet && LpForm->FDataSet->CachedUpdates()) {
        LpForm->buGravar->setText(QStringLiteral("Confirmar"));
        LpForm->buGravar->setFixedWidth(110);
    }
    if (TkvOracleDataSet *LpDados = LpForm->DataSetTemp()) {
        if (peAcao == tacIncluir)
            LpDados->Append();
        else if (peAcao == tacEditar)
            LpDados->Edit();
        // Comes after Append or Edit, so dsTemp loads from the dataset in its new state.
        LpForm->dsTemp->Carrega();
    }
    const int LiResultado = LpForm->exec();
    // Result 1 means saved or deleted. After any other, the dataset of a data source is cancelled
    // even in browse state, a plain one only while it is in another state.
    if (LiResultado != 1) {
        TkvOracleDataSet *LpDados = LpForm->DataSetTemp();
        if (LpDados && (pbFonte || LpDados->State() != dsBrowse))
            LpDados->Cancel();
    }
    return LpForm->FAlterado;
}

void TFkvFormCadastro::AtribuirDataSet(TkvOracleDataSet *ADataSet)
{
    FDataSet = ADataSet;
    // A dataset the descendant has already given to dsTemp is kept. The two may then differ, and
    // DataSetTemp prefers FDataSet.
    if (!dsTemp->DataSet())
        dsTemp->SetDataSet(ADataSet);
}

void TFkvFormCadastro::ProcedimentosIniciais()
{
    buExcluir->setVisible(FAcao == tacExcluir);
    const bool LbEdita = FAcao == tacIncluir || FAcao == tacEditar;
    buGravar->setVisible(LbEdita);
    // A row that is deleted or looked at is shown, not edited.
    liDados->setEnabled(LbEdita);
    // Both tables are indexed by FAcao, so their order must match TkvTipoAcaoCadastro. With index
    // 1 the name "Assunto de pendência" gives "Alteração de assunto de pendência", while a caption
    // "%s assunto" gives "Alterando assunto".
    static const char *const CaPalavras[] = {"Incluindo", "Alterando", "Excluir", "Consultando"};
    static const char *const CaAcoes[] = {"Inclusão", "Alteração", "Exclusão", "Consulta"};
    if (!FsNomeObjeto.isEmpty() && FAcao <= tacConsultar)
        setWindowTitle(QString::fromUtf8(CaAcoes[FAcao]) + QStringLiteral(" de ") + FsNomeObjeto.left(1).toLower()
                       + FsNomeObjeto.mid(1));
    else if (windowTitle().contains(QLatin1String("%s")) && FAcao <= tacConsultar)
        setWindowTitle(windowTitle().replace(QLatin1String("%s"), QString::fromUtf8(CaPalavras[FAcao])));
    if (FAcao == tacConsultar) {
        // Drops the link to acCancelar, so a consultation closes through acRetornar without
        // running AcaoCancelar. If it stayed, one click would trigger both actions.
        buCancelar->disconnect();
        buCancelar->setText(acRetornar->text());
        buCancelar->setToolTip(acRetornar->toolTip());
        connect(buCancelar, &QPushButton::clicked, acRetornar, &QAction::trigger);
    }
}

void TFkvFormCadastro::AcaoGravar()
{
    if (FDataSet)
        GravaDataSet(FDataSet->CachedUpdates(), true, true);
}

bool TFkvFormCadastro::GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit)
{
    setResult(0);
    bool LbGravou = true;
    TkvOracleDataSet *LpDados = DataSetTemp();
    if (AOnlyPost || !FDataSet) {
        try {
            // In any other state there is nothing to post; that counts as saved and closes the
            // dialog with 1.
            if (LpDados && (LpDados->State() == dsEdit || LpDados->State() == dsInsert))
                LpDados->Post();
        } catch (const std::exception &E) {
            TFkvMensagem::ErroSistema(QString::fromLatin1(metaObject()->className()), E);
            LbGravou = false;
        }
    } else {
        LbGravou = FDataSet->DSPost(ARefresh, ACommit);
    }
    if (LbGravou) {
        FAlterado = true;
        done(1);
    }
    return LbGravou;
}

void TFkvFormCadastro::AcaoExcluir()
{
    setResult(0);
    if (!TFkvMensagem::Excluir(windowTitle(), QStringLiteral("Confirma a exclusão deste registro?"), QString()))
        return;
    TkvOracleDataSet *LpDados = DataSetTemp();
    if (!LpDados)
        return;
    try {
        LpDados->Delete();
        // With cached updates neither commit nor rollback is issued here; the deletion stays with
        // the dataset's cache.
        if (FDataSet && !FDataSet->CachedUpdates())
            FDataSet->Commit();
    } catch (const std::exception &E) {
        if (FDataSet && !FDataSet->CachedUpdates())
            FDataSet->Rollback();
        TFkvMensagem::ErroSistema(QString::fromLatin1(metaObject()->className()), E);
        return;
    }
    FAlterado = true;
    done(1);
}

bool TFkvFormCadastro::VerificarValorDuplicado(const QString &, const QString &, QString &)
{
    return false;
}

void TFkvFormCadastro::done(int piResultado)
{
    // After a successful post the dataset is back in browse state, so the done(1) of a save passes
    // without a question. "Yes" therefore closes through that nested call with result 1 and this
    // outer call just returns. "No" goes on with piResultado, and any other answer keeps the
    // dialog open.
    if (FDataSet && FDataSet->State() != dsBrowse && FDataSet->State() != dsInactive) {
        const QString LsPalavra = FAcao == tacIncluir ? QStringLiteral("incluindo") : QStringLiteral("editando");
        switch (TFkvMensagem::Decidir(windowTitle(), QStringLiteral("Cancelar ") + LsPalavra,
                                      QStringLiteral("Você está %1 dados. Deseja gravar antes de sair?").arg(LsPalavra))) {
        case mrYes:
            // Gravar closes the dialog when the save goes through.
            buGravar->click();
            return;
        case mrNo:
            break;    // Execute cancels the change
        default:
            return;
        }
    }
    QDialog::done(piResultado);
}

void TFkvFormCadastro::keyPressEvent(QKeyEvent *pEvento)
{
    // Gives result 2 instead of QDialog's own rejection; done still asks about a pending change.
    if (pEvento->key() == Qt::Key_Escape) {
        done(2);
        return;
    }
    // The focus move gets Enter first, since QDialog would use the key to press a default button.
    if (!kvEnterComoTab(this, pEvento))
        QDialog::keyPressEvent(pEvento);
}
