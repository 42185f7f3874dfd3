/*
 * Runs one action on the current row of a caller's dataset in a modal dialog. Executa binds the
 * dataset, sets the controls for the action, appends the row or puts it in edit, and blocks until
 * the dialog closes. Gravar and Excluir change the dataset and accept only when that succeeds;
 * after a rejected dialog Executa cancels a row still being edited. FAlterado carries the outcome
 * back to the caller.
 */
#include "gxr_edicaoItem.h"

#include "KOVAMensagem.h"
#include "gxr_SubEditorPessoa.h"
#include "kvAplicacao.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

// psTituloModelo needs a %1, which Executa replaces with the action's name: "%1 telefone..."
// becomes "Alterando telefone...". No dataset is bound here, so descendants link their controls
// before Executa supplies one.
TFgxr_edicaoItem::TFgxr_edicaoItem(QWidget *poPai, const QString &psTituloModelo, const QString &psTituloExcluir,
                                   const QString &psTextoExcluir)
    : QDialog(poPai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , btnGravar(new QPushButton(QStringLiteral("&Gravar")))
    , btnCancelar(new QPushButton(QStringLiteral("&Cancelar")))
    , btnExcluir(new QPushButton(QStringLiteral("E&xcluir")))
    , ActionRetornar(new QAction(QStringLiteral("R&etornar"), this))
    , dsEdicao(new TkvFonteDados(this))
    , grpDados(new QGroupBox)
    , FpItens(new QFormLayout(grpDados))
    , FsTituloModelo(psTituloModelo)
    , FsTituloExcluir(psTituloExcluir)
    , FsTextoExcluir(psTextoExcluir)
{
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnGravar->setToolTip(QStringLiteral("Grava os dados e retorna"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setToolTip(QStringLiteral("Cancela e retorna"));
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnExcluir->setToolTip(FsTituloExcluir);
    ActionRetornar->setObjectName(QStringLiteral("ActionRetornar"));
    ActionRetornar->setToolTip(QStringLiteral("Fecha e retorna"));
    grpDados->setObjectName(QStringLiteral("grpDados"));
    FpItens->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *LpRaiz = new QVBoxLayout(this);
    LpRaiz->addWidget(grpDados);
    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addStretch();
    for (QPushButton *LpBotao : {btnExcluir, btnGravar, btnCancelar}) {
        LpBotao->setFixedWidth(90);
        // Push buttons in a Qt dialog are auto-default, so Enter in a field could click one; here
        // keyPressEvent offers Enter to EnterComoTab instead.
        LpBotao->setAutoDefault(false);
        LpBotoes->addWidget(LpBotao);
    }
    LpRaiz->addLayout(LpBotoes);
    connect(btnGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ActionRetornar, &QAction::triggered, this, &QDialog::reject);
}

bool TFgxr_edicaoItem::Executa(TkvTipoAcaoCadastro peAcao, TkvOracleDataSet *poDataSet)
{
    FpDataSet = poDataSet;
    // With cached updates Post reaches only the cache, so the button confirms rather than saves.
    if (poDataSet->CachedUpdates()) {
        btnGravar->setText(QStringLiteral("Confirmar"));
        btnGravar->setFixedWidth(110);
    }
    dsEdicao->SetDataSet(poDataSet);
    const bool LbEdita = peAcao == tacIncluir || peAcao == tacEditar;
    grpDados->setEnabled(LbEdita);
    btnExcluir->setVisible(peAcao == tacExcluir);
    btnGravar->setVisible(LbEdita);
    QString LsAcao;
    switch (peAcao) {
    case tacIncluir: LsAcao = QStringLiteral("Incluindo"); break;
    case tacEditar: LsAcao = QStringLiteral("Alterando"); break;
    case tacExcluir: LsAcao = QStringLiteral("Excluir"); break;
    case tacConsultar:
        LsAcao = QStringLiteral("Consultando");
        btnCancelar->setText(ActionRetornar->text());
        btnCancelar->setToolTip(ActionRetornar->toolTip());
        // The constructor's link to reject goes first, otherwise one click would both reject and
        // trigger the action, which rejects again.
        disconnect(btnCancelar, &QPushButton::clicked, this, nullptr);
        connect(btnCancelar, &QPushButton::clicked, ActionRetornar, &QAction::trigger);
        break;
    case tacImprimir: LsAcao = QStringLiteral("Imprimir"); break;
    default: break;
    }
    setWindowTitle(FsTituloModelo.arg(LsAcao));
    dsEdicao->SetEnabled(true);
    dsEdicao->SetAutoEdit(LbEdita);
    if (peAcao == tacIncluir) {
        poDataSet->Append();
        if (QWidget *LpPrimeiro = PrimeiroControle())
            LpPrimeiro->setFocus();
    } else if (peAcao == tacEditar) {
        poDataSet->Edit();
    }
    const int LiResultado = exec();
    // A saved row is already posted and a deleted one gone, so it is a rejected dialog that can
    // leave a row in edit or insert; cancelling also drops an appended row.
    if (LiResultado != QDialog::Accepted && (poDataSet->State() == dsEdit || poDataSet->State() == dsInsert))
        poDataSet->Cancel();
    dsEdicao->SetEnabled(false);
    return FAlterado;
}

// PreparaGravacao runs inside the same try as Post, so a failure in either leaves FAlterado unset
// and the dialog open for another attempt.
void TFgxr_edicaoItem::Gravar()
{
    try {
        PreparaGravacao();
        FpDataSet->Post();
    } catch (const std::exception &E) {
        // The dialog stays open with the row as it was typed.
        if (!IkvAplicacao::TrataExcecao(this, E))
            TFkvMensagem::ErroSistema(windowTitle(), E);
        return;
    }
    FAlterado = true;
    accept();
}

// A refused confirmation leaves the row and the dialog as they are. Delete acts on the dataset's
// current row, so the position must not move while the dialog is open.
void TFgxr_edicaoItem::Excluir()
{
    if (!TFkvMensagem::Excluir(windowTitle(), FsTituloExcluir, FsTextoExcluir))
        return;
    try {
        FpDataSet->Delete();
    } catch (const std::exception &E) {
        if (!IkvAplicacao::TrataExcecao(this, E))
            TFkvMensagem::ErroSistema(windowTitle(), E);
        return;
    }
    // The row is gone: the caller must show the list again.
    FAlterado = true;
    accept();
}

// Keys not taken by EnterComoTab go to QDialog, where Escape rejects and so cancels the edit.
void TFgxr_edicaoItem::keyPressEvent(QKeyEvent *poEvento)
{
    if (kvControlesPessoa::EnterComoTab(this, poEvento))
        return;
    QDialog::keyPressEvent(poEvento);
}
