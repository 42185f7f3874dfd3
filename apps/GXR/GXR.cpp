// The program body of GXR: the application object, the shared resources, the main window;
// the main window's first activation starts the application core (logon), its closing
// ends it.
#include "Aux_IniciaAplicacao.h"
#include "GXRMain.h"
#include "KOVAAguarde.h"
#include "KOVAGlobal.h"
#include "KOVAAplicacao.h"
#include "kvArquivos.h"
#include "kvControleAplicacao.h"

int main(int argc, char **argv)
{
    TkvAplicacao LAplicacao(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KOVA"));
    QCoreApplication::setApplicationName(QStringLiteral("GXR"));
    QCoreApplication::setApplicationVersion(kvArquivos::VersaoAplicacao());
    QGuiApplication::setApplicationDisplayName(QStringLiteral("GXR"));
    TkvControleAplicacao::DefineIdentidade({kvArquivos::VersaoAplicacao(), QStringLiteral("GXR - Painel de Controle KOVA"),
                                            QStringLiteral("GXR")});

    TdmKOVAGlobal::Cria();
    InstalaDialogosDoSistema();
    // The built-in texts of the screen components are translated to Portuguese here, before
    // any form exists, once the translation table is part of the program.

    auto *LpPrincipal = new TFGXRMain();
    LpPrincipal->setAttribute(Qt::WA_DeleteOnClose, false);
    TFGXRMain::DefineInicio(&TFAux_IniciaAplicacao::IniciaAplicacao);
    TFGXRMain::DefineEncerramento(&TFAux_IniciaAplicacao::EncerraAplicacao);
    LpPrincipal->show();
    const int LiRetorno = LAplicacao.exec();
    TdmKOVAGlobal::Libera();
    return LiRetorno;
}
