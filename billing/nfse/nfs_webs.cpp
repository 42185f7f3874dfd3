/*
 * Prepares and sends the SOAP calls of the municipalities' web services. ChamaServico builds a
 * client for one address, hands it ConfiguraRequisicao as the hook and makes the call. The hook
 * fills the request from process-wide settings: thumbprint, TLS version and proxy credentials.
 */
#include "nfs_webs.h"

#include "nfs_webs_certificado.h"
#include "nfs_webs_usuario.h"

void TNFSEWebService::ConfiguraRequisicao(TkvRequisicaoWeb &poRequisicao)
{
    const std::optional<TkvCertificado> loCertificado = TNFSECertificado::getCertificate(NFSEThumbprint());

    // Asks only while both texts are empty, so a user typed without a password is not asked for
    // again. A cancelled dialog stores nothing, and the next request asks once more.
    if (NFSWebUsuario::PedeCredenciais() && NFSWebUsuario::Usuario().isEmpty() && NFSWebUsuario::Senha().isEmpty()) {
        QString lsUsuario;
        QString lsSenha;
        if (INFSPedeUsuarioProxy *loDialogo = INFSPedeUsuarioProxy::Instalado();
            loDialogo && loDialogo->Pede(lsUsuario, lsSenha))
            NFSWebUsuario::SetCredenciais(lsUsuario, lsSenha);
    }
    if (!NFSWebUsuario::Usuario().isEmpty()) {
        poRequisicao.sUsuarioProxy = NFSWebUsuario::Usuario();
        poRequisicao.sSenhaProxy = NFSWebUsuario::Senha();
    }

    // Nothing goes out without the client certificate; the caller shows the error.
    if (!loCertificado)
        throw EkvServicoWeb(EkvServicoWeb::SemCertificado, QStringLiteral("Não foi possível obter o certificado."));
    poRequisicao.bTLS13 = NFSETLS13();
    poRequisicao.aCertificadoPEM = loCertificado->CertificadoPEM();
    poRequisicao.aChavePEM = loCertificado->ChavePEM();
}

QByteArray TNFSEWebService::ChamaServico(const QString &psEndereco, const QString &psAcao, const QByteArray &paCorpo,
                                         TkvVersaoSOAP peVersao, const QByteArray &paCabecalho)
{
    TkvClienteSOAP lCliente(psEndereco);
    // Must come before Chama: the hook is what puts the client certificate into the request.
    lCliente.DefineAntesDeEnviar(&TNFSEWebService::ConfiguraRequisicao);
    return lCliente.Chama(paCorpo, psAcao, peVersao, paCabecalho);
}
