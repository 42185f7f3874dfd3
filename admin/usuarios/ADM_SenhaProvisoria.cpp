/*
 * Builds the small modal dialog that shows a temporary password. Mostra is the entry for callers:
 * it creates the dialog, waits until it is closed and lets it go. The password lives in a
 * read-only field, from which the copy button takes it.
 */
#include "ADM_SenhaProvisoria.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFADM_SenhaProvisoria::TFADM_SenhaProvisoria(const QString &psNomeLogon, const QString &psSenha, QWidget *pPai)
    : QDialog(pPai)
    , edSenha(new QLineEdit(psSenha))
    , btCopiar(new QPushButton(QStringLiteral("Copiar")))
{
    setObjectName(QStringLiteral("FADM_SenhaProvisoria"));
    setWindowTitle(QStringLiteral("Senha provisória"));
    auto *LpLayout = new QVBoxLayout(this);
    // The label shows rich text, so the logon name is escaped: a name such as "a<b" would
    // otherwise be read as markup.
    auto *LpTexto = new QLabel(QStringLiteral(
        "Senha provisória do usuário <b>%1</b>, válida por três dias.<br>"
        "Entregue-a ao usuário: no próximo acesso ele deverá definir uma nova senha.<br>"
        "Esta senha não será mostrada novamente.").arg(psNomeLogon.toHtmlEscaped()));
    LpTexto->setObjectName(QStringLiteral("lbTexto"));
    LpLayout->addWidget(LpTexto);
    auto *LpLinha = new QHBoxLayout;
    edSenha->setObjectName(QStringLiteral("edSenha"));
    // Read-only still lets the text be selected by hand.
    edSenha->setReadOnly(true);
    QFont LFonte = edSenha->font();
    // A larger fixed-width face makes similar characters easier to tell apart; 10 points become
    // 13.
    LFonte.setFamily(QStringLiteral("monospace"));
    LFonte.setPointSizeF(LFonte.pointSizeF() * 1.3);
    edSenha->setFont(LFonte);
    btCopiar->setObjectName(QStringLiteral("btCopiar"));
    LpLinha->addWidget(edSenha, 1);
    LpLinha->addWidget(btCopiar);
    LpLayout->addLayout(LpLinha);
    auto *LpBotoes = new QDialogButtonBox(QDialogButtonBox::Ok);
    LpLayout->addWidget(LpBotoes);
    connect(btCopiar, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(edSenha->text()); });
    connect(LpBotoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

void TFADM_SenhaProvisoria::Mostra(const QString &psNomeLogon, const QString &psSenha)
{
    // Parented to the active window so it opens over it. The dialog is a local object: it and its
    // password field are destroyed when Mostra returns.
    TFADM_SenhaProvisoria LDialogo(psNomeLogon, psSenha, QApplication::activeWindow());
    LDialogo.exec();
}
