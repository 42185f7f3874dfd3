/*
 * Runs WQM from its settings to its shutdown. ExecutaWQM creates the application object, then
 * calls PreparaWQM for what must exist before the first window and IniciaWQM for logon and main
 * window, and finally undoes the start in order.
 */
#include "WQMPrograma.h"

#include "Aux_IniciaAplicacao.h"
#include "KOVAAguarde.h"
#include "KOVAAplicacao.h"
#include "KOVAGlobal.h"
#include "TraducaoDevExpress.h"
#include "WQMMain.h"
#include "kvAplicacao.h"
#include "kvArquivos.h"
#include "kvControleAplicacao.h"
#include "kvFROracle.h"
#include "kvJanelaPrincipal.h"


void PreparaWQM()
{
    QCoreApplication::setOrganizationName(QStringLiteral("KOVA"));
    QCoreApplication::setApplicationName(QStringLiteral("WQM"));
    QCoreApplication::setApplicationVersion(kvArquivos::VersaoAplicacao());
    TkvControleAplicacao::DefineIdentidade({kvArquivos::VersaoAplicacao(), QStringLiteral("WQM - Gestão da Qualidade"),
                                            QStringLiteral("WQM")});
    TkvControleAplicacao::DefineOpcoes({.bSistemaProprio = true, .bRegistraErros = true, .bEstiloNoLogon = true, .bListenerPorPorta = true});
    // WQM's report buttons load, show, export and mail their reports themselves.
    TkvBotaoRelatorio::DefineModoPadrao(TkvModoBotaoRelatorio::Proprio);
    // The main window's handler, from its first showing on, is the application's.
    TFWQMMain::DefineInstalaTratador([](IkvAplicacao::TTratadorExcecao pfTratador) {
        TkvAplicacao::SetOnException(pfTratador);
        IkvAplicacao::InstalaTratadorExcecao(pfTratador);
    });
    // Paired with Libera at the end of ExecutaWQM; a caller that runs PreparaWQM alone has to
    // release it too.
    TdmKOVAGlobal::Cria();
    InstalaDialogosDoSistema();
    TIdiomaDevExpress::TraduzParaPortugues();
}

TFWQMMain *IniciaWQM()
{
    // The start-up takes the application's title as the program's short name.
    IkvAplicacao::DefineTitulo(QStringLiteral("WQM"));
    // Without a logon no main window is created, and ExecutaWQM skips the message loop.
    if (!TFAux_IniciaAplicacao::IniciaAplicacao())
        return nullptr;
    auto *LpPrincipal = new TFWQMMain();
    kvJanelaPrincipal::Define(LpPrincipal);
    if (kvControleAplicacao)
        kvControleAplicacao->ChangeMainCaption(LpPrincipal);
    LpPrincipal->show();
    return LpPrincipal;
}

int ExecutaWQM(int argc, char **argv)
{
    TkvAplicacao LAplicacao(argc, argv);
    PreparaWQM();
    // Ending without a logon counts as a normal exit, code 0, and still passes through the
    // shutdown below.
    const int LiRetorno = IniciaWQM() ? LAplicacao.exec() : 0;
    TFAux_IniciaAplicacao::EncerraAplicacao();
    // The message loop is over, so objects waiting on deleteLater are deleted here, before the
    // global module is released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TdmKOVAGlobal::Libera();
    return LiRetorno;
}
