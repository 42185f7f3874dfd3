#include "Aux_IniciaAplicacao.h"

#include "kvRelatorioTela.h"

#include "Biblioteca_Utils.h"
#include "FORMBaseImporta.h"
#include "GXR_LOGON.h"
#include "KOVAAplicacao.h"
#include "KOVAControleAcesso.h"
#include "KOVADataModule.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "kvArquivos.h"
#include "kvBilheteLogon.h"
#include "kvConfiguracaoInstalacao.h"
#include "kvEnvioSMTP.h"
#include "kvControleAplicacao.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvTypes.h"
#include "mailBase.h"
#include "kvJanelaPrincipal.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>

TFAux_IniciaAplicacao *FAux_IniciaAplicacao = nullptr;

TkvOracleSession *TFAux_IniciaAplicacao::SessaoORCL() { return dmPrincipal ? dmPrincipal->SessaoORCL : nullptr; }

TFAux_IniciaAplicacao::TFAux_IniciaAplicacao()
    : FaAplicacao(nullptr), FsVersao(kvArquivos::VersaoAplicacao())
{
    FaAplicacao = new TkvControleAplicacao(kvJanelaPrincipal::Atual());
    FaAplicacao->SetSigla(IkvAplicacao::Titulo());
    IkvAplicacao::DefineTitulo(QStringLiteral("GXR (") + FsVersao + QLatin1Char(')'));
    // The data layer asks the server for UTF-8 on every connection; nothing to set for it.
    // A workstation whose locale is not configured (C/POSIX) shows numbers and dates in the
    // Brazilian form, as the regional settings take them.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (kvJanelaPrincipal::Atual())
        kvJanelaPrincipal::Atual()->setWindowTitle(QStringLiteral("GXR - Painel de Controle KOVA (Versão: ") + FsVersao + QLatin1Char(')'));
}

TFAux_IniciaAplicacao::~TFAux_IniciaAplicacao()
{
    if (FAux_IniciaAplicacao == this)
        FAux_IniciaAplicacao = nullptr;
    // Created before any main window (WQM), the controller is the start-up object's.
    if (FaAplicacao && !FaAplicacao->parent())
        delete FaAplicacao;
}

bool TFAux_IniciaAplicacao::IniciaAplicacao()
{
    try {
        if (!dmKOVA)
            new TdmKOVA(qApp);
        // The working folders, the global package and the access control come with it; its
        // session stays disconnected until the logon.
        if (!dmPrincipal)
            TdmPrincipal::CriaDataModuloPrincipal(QString(), qApp);
        kvRelatorioTela::InstalaMotor();
        // Lookups and check combos of every screen read through the program's session, and
        // limit some lists to what the logged-on user may see.
        TkvComboBoxLookupComum::DefineSessaoPadrao([] { return dmPrincipal ? dmPrincipal->SessaoORCL : nullptr; });
        TkvComboBoxLookupComum::DefineUsuarioPadrao([] { return qint32(IkvAplicacao::DadosLogonAtuais().CodUsuario); });
        // Imports called without a session run on the program's.
        T_FormImporta::DefineSessaoPadrao([] { return dmPrincipal ? dmPrincipal->SessaoORCL : nullptr; });
        // So do the e-mail batches.
        T_dmMailBase::DefineSessaoPadrao([] { return dmPrincipal ? dmPrincipal->SessaoORCL : nullptr; });
        FAux_IniciaAplicacao = new TFAux_IniciaAplicacao();
        TkvControleAplicacao *LpControle = FAux_IniciaAplicacao->Aplicacao();
        LpControle->SetSession(dmPrincipal->SessaoORCL);
        IkvAplicacao::Instala(LpControle);

        const bool LbLogado = (FAux_IniciaAplicacao->ChamadoDURNGXR() || TFGXR_LOGON::PedirSenha())
                              && dmPrincipal->SessaoORCL->Connected();
        if (LbLogado && TkvControleAplicacao::Opcoes().bSistemaProprio && !VinculaSistema())
            return false;
        if (LbLogado) {
            dmPrincipal->kvControleAcesso->SetDadosUsuario(LpControle->DadosUsuario());
            // What the user sends leaves through his own account.
            TkvEnvioSMTP::DefineFonteContaUsuario([] {
                const TKOVAUsuario &LUsuario = dmPrincipal->kvControleAcesso->DadosUsuario();
                return TkvContaEmail{LUsuario.EMailHost, LUsuario.EMail, TkvConfiguracaoInstalacao::SenhaEmailUsuario(),
                                     TkvEnvioSMTP::Porta(LUsuario.EMailPortaSMTP)};
            });
            // A program of its own system leaves the grants to its main window.
            if (!TkvControleAplicacao::Opcoes().bSistemaProprio)
                dmPrincipal->kvControleAcesso->SetActive(true);
            LpControle->ChangeMainCaption(kvJanelaPrincipal::Atual());
            dmPrincipal->VerificaParametros();
        }
        return LbLogado;
    } catch (const std::exception &E) {
        TkvAplicacao::TrataExcecao(nullptr, E);
        return false;
    }
}

bool TFAux_IniciaAplicacao::VinculaSistema()
{
    TkvOracleSession *LpSessao = dmPrincipal->SessaoORCL;
    // "#schema#" in the program's statements names the system's schema from now on.
    LpSessao->SetSchemaKOVA(LpSessao->ExecuteQuery(QStringLiteral("SELECT current_schema()"), true)->FieldAsString(0));
    TkvControleAcessoOptions &LOpcoes = dmPrincipal->kvControleAcesso->KOVAOptions();
    LOpcoes.SistemaSigla(FAux_IniciaAplicacao->Aplicacao()->Sigla());
    return LOpcoes.CodigoSistema() >= 0;
}

void TFAux_IniciaAplicacao::EncerraAplicacao()
{
    TkvAplicacao::SetOnException({});
    TkvEnvioSMTP::DefineFonteContaUsuario({});
    IkvAplicacao::Instala(nullptr);
    delete FAux_IniciaAplicacao;
    if (kvJanelaPrincipal::Atual())
        kvJanelaPrincipal::Atual()->deleteLater();
    delete dmPrincipal;  // disconnects the session
    delete dmKOVA;
    QCoreApplication::quit();
}

bool TFAux_IniciaAplicacao::ChamadoDURNGXR()
{
    const QStringList LaArgumentos = tkvParametros::Argumentos();
    if (LaArgumentos.isEmpty() || !kvBilheteLogon::PareceToken(LaArgumentos.first()))
        return false;
    TDadosLogon LDados;
    try {
        LDados = kvBilheteLogon::Resgata(LaArgumentos.first(), tkvParametros::Valor(QStringLiteral("bl"), QString()));
    } catch (const EInOutError &E) {
        TFkvMensagem::MensagemErro(IkvAplicacao::Titulo(), QStringLiteral("Controle de acesso"),
                                   QString::fromUtf8(E.what()));
        return false;
    }
    FaAplicacao->SetDadosLogon(LDados);
    return FaAplicacao->ConectarUsuarioPrograma(false);
}
