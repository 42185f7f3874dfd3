/*
 * Asks the user for the internet user name and password in a small application-modal dialog and
 * passes them on through INFSPedeUsuarioProxy. InstalaTelasNFSE registers one prompt object; each
 * call of its Pede then builds a dialog, waits for it to close and copies the two fields out.
 */
#include "nfs_webs_usuario_tela.h"

#include "nfs_webs_usuario.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFNFSWebUsuario::TFNFSWebUsuario(QWidget *poPai)
    : QDialog(poPai), edUsuario(new QLineEdit(this)), edSenha(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FNFSWebUsuario"));
    setWindowTitle(QStringLiteral("Digite usuário e senha de internet"));
    setWindowModality(Qt::ApplicationModal);
    edUsuario->setObjectName(QStringLiteral("edUsuario"));
    edSenha->setObjectName(QStringLiteral("edSenha"));
    edSenha->setEchoMode(QLineEdit::Password);
    edUsuario->setMinimumWidth(220);

    auto *loCampos = new QFormLayout;
    loCampos->addRow(QStringLiteral("Usuário:"), edUsuario);
    loCampos->addRow(QStringLiteral("Senha:"), edSenha);

    auto *loOK = new QPushButton(QStringLiteral("OK"), this);
    loOK->setObjectName(QStringLiteral("cxButton1"));
    loOK->setDefault(true);
    connect(loOK, &QPushButton::clicked, this, &QDialog::accept);
    auto *loBotoes = new QHBoxLayout;
    loBotoes->addStretch();
    loBotoes->addWidget(loOK);

    auto *loLayout = new QVBoxLayout(this);
    loLayout->addLayout(loCampos);
    loLayout->addLayout(loBotoes);
    // Ties the dialog to its layout's size hint: the user cannot resize it.
    loLayout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TFNFSWebUsuario::Usuario() const
{
    return edUsuario->text();
}

QString TFNFSWebUsuario::Senha() const
{
    return edSenha->text();
}

namespace {

class TPedeUsuarioProxy : public INFSPedeUsuarioProxy {
public:
    // The dialog lives for this call only, so the fields start empty each time. Closed without OK,
    // it gives false and leaves both arguments as they were; after OK both are overwritten, even
    // with empty text.
    bool Pede(QString &psUsuario, QString &psSenha) override
    {
        TFNFSWebUsuario lDialogo;
        if (lDialogo.exec() != QDialog::Accepted)
            return false;
        psUsuario = lDialogo.Usuario();
        psSenha = lDialogo.Senha();
        return true;
    }
};

} // namespace

void InstalaTelasNFSE()
{
    // Static because Instala receives a bare pointer: the object must outlive this call.
    static TPedeUsuarioProxy SPede;
    INFSPedeUsuarioProxy::Instala(&SPede);
}
