#include "GXRPrograma.h"

#include "Aux_IniciaAplicacao.h"
#include "GXRMain.h"
#include "KOVAAguarde.h"
#include "KOVAAplicacao.h"
#include "KOVADMMemoria.h"
#include "KOVAGlobal.h"
#include "TraducaoDevExpress.h"
#include "kvArquivos.h"
#include "kvControleAplicacao.h"
#include "kvAplicacao.h"
#include "nfs_webs_usuario_tela.h"

int ExecutaGXR(int argc, char **argv, std::function<void(TFGXRMain &)> pfAoMontarMenu)
{
    // Without TZ, glibc reads /etc/localtime again at every local-time conversion (each date
    // cell a grid sorts or groups); named, the zone is read once. Before any thread starts.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    TkvAplicacao LAplicacao(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KOVA"));
    QCoreApplication::setApplicationName(QStringLiteral("GXR"));
    QCoreApplication::setApplicationVersion(kvArquivos::VersaoAplicacao());
    IkvAplicacao::DefineTitulo(QStringLiteral("GXR"));
    TkvControleAplicacao::DefineIdentidade({kvArquivos::VersaoAplicacao(), QStringLiteral("GXR - Painel de Controle KOVA"),
                                            QStringLiteral("GXR")});

    TdmKOVAGlobal::Cria();
    InstalaDialogosDoSistema();
    InstalaTelasNFSE();
    // The built-in texts of the screen components, in Portuguese before any form exists.
    TIdiomaDevExpress::TraduzParaPortugues();
    // The modules the menu opens by class name register in static libraries: name them so
    // that the linker keeps them (the demo modules come as an object library).
    Q_UNUSED(T_DMMemoria::staticMetaObject);

    auto *LpPrincipal = new TFGXRMain();
    LpPrincipal->setAttribute(Qt::WA_DeleteOnClose, false);
    TFGXRMain::DefineInicio(&TFAux_IniciaAplicacao::IniciaAplicacao);
    TFGXRMain::DefineEncerramento(&TFAux_IniciaAplicacao::EncerraAplicacao);
    TFGXRMain::DefineAoMontarMenu(std::move(pfAoMontarMenu));
    LpPrincipal->show();
    const int LiRetorno = LAplicacao.exec();
    TdmKOVAGlobal::Libera();
    return LiRetorno;
}
