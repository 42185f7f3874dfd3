/*
 * Asks for a new password twice and has the database change it through the session the controller
 * already holds. AtualizaOK opens acOK only for an acceptable pair, Confirma makes the change and
 * commits it, and Execute returns the new password to the logon dialog. It therefore needs a
 * connected user before it is shown.
 */
#include "GXR_LOGON_MudaSenha.h"
#include "ui_GXR_LOGON_MudaSenha.h"

#include "KOVADataModule.h"
#include "KOVAMensagem.h"
#include "KOVAOracle.h"
#include "Pkgglb.h"
#include "kvControleAplicacao.h"

#include <QAction>
#include <QApplication>

TFGXR_LOGON_MudaSenha::TFGXR_LOGON_MudaSenha(QWidget *poPai)
    : QDialog(poPai), FpUi(std::make_unique<Ui::TFGXR_LOGON_MudaSenha>())
{
    FpUi->setupUi(this);
    setObjectName(QStringLiteral("FGXR_LOGON_MudaSenha"));
    acOK = new QAction(QStringLiteral("OK"), this);
    acOK->setObjectName(QStringLiteral("acOK"));
    acCancela = new QAction(QStringLiteral("Cancela"), this);
    acCancela->setObjectName(QStringLiteral("acCancela"));
    connect(acOK, &QAction::triggered, this, &TFGXR_LOGON_MudaSenha::Confirma);
    connect(acCancela, &QAction::triggered, this, &QDialog::reject);
    connect(FpUi->btOK, &QPushButton::clicked, acOK, &QAction::trigger);
    connect(FpUi->btCancela, &QPushButton::clicked, acCancela, &QAction::trigger);
    connect(acOK, &QAction::enabledChanged, FpUi->btOK, &QPushButton::setEnabled);
    connect(FpUi->edSenhaNova, &QLineEdit::textChanged, this, &TFGXR_LOGON_MudaSenha::AtualizaOK);
    connect(FpUi->edSenhaRepete, &QLineEdit::textChanged, this, &TFGXR_LOGON_MudaSenha::AtualizaOK);
    // Runs after the connections, so the disabling for the empty fields reaches btOK through
    // enabledChanged.
    AtualizaOK();
    if (dmKOVA)
        dmKOVA->aplicaSkin(this);
}

TFGXR_LOGON_MudaSenha::~TFGXR_LOGON_MudaSenha() = default;

// Both fields call this, so changing either one after a match closes OK again. The comparison is
// exact, with case and spaces counting.
void TFGXR_LOGON_MudaSenha::AtualizaOK()
{
    const QString LsNova = FpUi->edSenhaNova->text();
    acOK->setEnabled(LsNova.size() >= CiTamanhoMinimo && LsNova == FpUi->edSenhaRepete->text());
}

void TFGXR_LOGON_MudaSenha::Confirma()
{
    // Without a controller or a session there is nothing to change the password in; the dialog
    // simply stays open.
    if (!acOK->isEnabled() || !kvControleAplicacao || !kvControleAplicacao->Session())
        return;
    TkvOracleSession *LpSessao = kvControleAplicacao->Session();
    try {
        TPkgglb LPacote(LpSessao);
        LPacote.Usuariosenhamudar(FpUi->edSenhaNova->text());
        // ALTER ROLE takes effect with the commit; the dialog says OK only after it.
        LpSessao->Commit();
    } catch (const EkvErroBanco &E) {
        // Ends the failed transaction, since PostgreSQL refuses further commands in it until then.
        // The dialog stays open for another try.
        LpSessao->Rollback();
        TFkvMensagem::MensagemErro(windowTitle(), QStringLiteral("Troca de senha de acesso"), E.Texto());
        return;
    }
    // Set only after the commit, so Execute cannot return a password the database did not take.
    FsSenhaNova = FpUi->edSenhaNova->text();
    accept();
}

// An empty result means the change was cancelled; the caller must not take it as a password.
QString TFGXR_LOGON_MudaSenha::Execute()
{
    TFGXR_LOGON_MudaSenha LDialogo(QApplication::activeWindow());
    return LDialogo.exec() == QDialog::Accepted ? LDialogo.FsSenhaNova : QString();
}
