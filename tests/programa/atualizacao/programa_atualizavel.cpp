// A stand-in of GXR's start for the update tests: it logs on with the one-time logon file of
// its command line, runs the update check, starts the updater when a build was fetched and
// ends. What happened goes, one line each, to the file named by GXR_TESTE_RELATORIO; every
// message is answered by script (questions with No) and written there too.
#include "GXR_Atualizacao.h"
#include "dmPrincipal.h"
#include "kvArquivos.h"
#include "kvBilheteLogon.h"
#include "kvControleAplicacao.h"
#include "kvOracleSession.h"
#include "kvRoteiroMensagens.h"

#include <QApplication>
#include <QFile>

namespace {

void Relata(const QString &psLinha)
{
    QFile LRelatorio(qEnvironmentVariable("GXR_TESTE_RELATORIO"));
    if (LRelatorio.open(QIODevice::WriteOnly | QIODevice::Append))
        LRelatorio.write(psLinha.toUtf8() + '\n');
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication LAplicacao(argc, argv);
    const QStringList LslArgumentos = LAplicacao.arguments().mid(1);
    Relata(QStringLiteral("inicio versao=%1 argumentos=%2").arg(kvArquivos::VersaoAplicacao()).arg(LslArgumentos.size()));
    QString LsArquivoLogon;
    for (const QString &LsArgumento : LslArgumentos)
        if (LsArgumento.startsWith(QStringLiteral("bl=")))
            LsArquivoLogon = LsArgumento.mid(3);
    TkvRoteiroMensagens LRoteiro;
    TkvControleAplicacao LControle(nullptr);
    try {
        LControle.SetDadosLogon(kvBilheteLogon::Resgata(LslArgumentos.value(0), LsArquivoLogon));
    } catch (const std::exception &E) {
        Relata(QStringLiteral("logon recusado: ") + QString::fromUtf8(E.what()));
        return 2;
    }
    IkvAplicacao::Instala(&LControle);
    const TDadosLogon &LDados = LControle.DadosLogon();
    TdmPrincipal::CriaDataModuloPrincipal(LDados.UsuarioConexao);
    dmPrincipal->SessaoORCL->SetLogonDatabase(LDados.Servidor);
    dmPrincipal->SessaoORCL->SetLogonUsername(LDados.Nomelogon.toLower());
    dmPrincipal->SessaoORCL->SetLogonPassword(LDados.SenhaDigitada.isEmpty() ? LDados.Senha : LDados.SenhaDigitada);
    dmPrincipal->SessaoORCL->LogOn();

    const TGXRSituacaoAtualizacao LtSituacao = TdmGXR_Atualizacao::VerificaAtualizacaoApp(QStringLiteral("GXR"));
    Relata(QStringLiteral("situacao=%1").arg(int(LtSituacao)));
    if (LtSituacao == gxr_tpAtualizando)
        Relata(QStringLiteral("atualizador=%1").arg(TdmGXR_Atualizacao::IniciaAtualizador() ? 1 : 0));
    else if (LtSituacao == gxr_tpNaoAutorizado)
        TdmGXR_Atualizacao::AvisaNaoAutorizado(LDados.UsuarioConexao);
    for (const TkvMensagemRegistrada &LMensagem : LRoteiro.Mensagens())
        Relata(QStringLiteral("mensagem %1 | %2").arg(LMensagem.sTituloJanela, LMensagem.sTexto.simplified()));
    delete dmPrincipal;
    IkvAplicacao::Instala(nullptr);
    return 0;
}
