/*
 * Drives the dialog that asks for the proxy's user and password with simulated keys and clicks.
 * One test works on the dialog directly; the other goes through the installed
 * INFSPedeUsuarioProxy, whose Pede blocks in a modal dialog until it is closed.
 */
#include "nfs_webs_usuario.h"
#include "nfs_webs_usuario_tela.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The dialog as a person meets it: caption, labels, the hidden password, OK.
TEST(TFNFSWebUsuario, DigitaEConfirma)
{
    TFNFSWebUsuario lDialogo;
    lDialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lDialogo));
    EXPECT_EQ(lDialogo.windowTitle(), "Digite usuário e senha de internet");
    QStringList llRotulos;
    for (const QLabel *loRotulo : lDialogo.findChildren<QLabel *>())
        llRotulos << loRotulo->text();
    // The order counts too: the user's label must be found before the password's.
    EXPECT_EQ(llRotulos, QStringList({"Usuário:", "Senha:"}));
    auto *loUsuario = lDialogo.findChild<QLineEdit *>("edUsuario");
    auto *loSenha = lDialogo.findChild<QLineEdit *>("edSenha");
    auto *loOK = lDialogo.findChild<QPushButton *>("cxButton1");
    ASSERT_TRUE(loUsuario && loSenha && loOK);
    EXPECT_EQ(loSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(loOK->text(), "OK");
    QTest::keyClicks(loUsuario, "joana.silva");
    QTest::keyClicks(loSenha, "s3nh@ forte");
    // Leaves a picture of the filled dialog in the working folder; whether it was saved is not
    // checked.
    lDialogo.grab().save(QDir::current().filePath("TFNFSWebUsuario.png"));
    QTest::mouseClick(loOK, Qt::LeftButton);
    EXPECT_EQ(lDialogo.result(), QDialog::Accepted);
    EXPECT_EQ(lDialogo.Usuario(), "joana.silva");
    EXPECT_EQ(lDialogo.Senha(), "s3nh@ forte");
}

// The prompt the program installs: typed and confirmed, or closed without OK.
TEST(TFNFSWebUsuario, PedidoInstalado)
{
    InstalaTelasNFSE();
    ASSERT_NE(INFSPedeUsuarioProxy::Instalado(), nullptr);
    for (const bool lbConfirma : {true, false}) {
        // Queued before Pede is called, because Pede does not return while the dialog is open: the
        // timer fires inside the dialog's own event loop, when it is already the active modal
        // widget.
        QTimer::singleShot(0, [lbConfirma] {
            auto *loDialogo = qobject_cast<TFNFSWebUsuario *>(QApplication::activeModalWidget());
            ASSERT_NE(loDialogo, nullptr);
            QTest::keyClicks(loDialogo->findChild<QLineEdit *>("edUsuario"), "joana");
            // Return in the password field must confirm just like a click on OK.
            if (lbConfirma)
                QTest::keyClick(loDialogo->findChild<QLineEdit *>("edSenha"), Qt::Key_Return);
            else
                loDialogo->reject();
        });
        QString lsUsuario;
        QString lsSenha;
        EXPECT_EQ(INFSPedeUsuarioProxy::Instalado()->Pede(lsUsuario, lsSenha), lbConfirma);
        // The user was typed in both rounds, so the empty text after a rejection shows that Pede
        // hands nothing over unless the dialog is confirmed.
        EXPECT_EQ(lsUsuario, lbConfirma ? "joana" : "");
        EXPECT_EQ(lsSenha, "");
    }
    // The installation is process-wide; without this, a later test could open a real dialog and
    // wait for someone to answer it.
    INFSPedeUsuarioProxy::Instala(nullptr);
}

} // namespace
