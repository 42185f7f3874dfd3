/*
 * Keeps the prompt switch, the proxy credentials and the installed dialog in variables shared by
 * the whole process.
 */
#include "nfs_webs_usuario.h"

namespace {
bool GbPede = false;
QString GsUsuario;
QString GsSenha;
// Not owned: whoever installs the dialog keeps it alive while installed. With nullptr the
// transport asks nothing.
INFSPedeUsuarioProxy *GpDialogo = nullptr;
} // namespace

namespace NFSWebUsuario {

bool PedeCredenciais() { return GbPede; }
void SetPedeCredenciais(bool pbPede) { GbPede = pbPede; }
QString Usuario() { return GsUsuario; }
QString Senha() { return GsSenha; }

void SetCredenciais(const QString &psUsuario, const QString &psSenha)
{
    GsUsuario = psUsuario;
    GsSenha = psSenha;
}

} // namespace NFSWebUsuario

void INFSPedeUsuarioProxy::Instala(INFSPedeUsuarioProxy *poDialogo) { GpDialogo = poDialogo; }
INFSPedeUsuarioProxy *INFSPedeUsuarioProxy::Instalado() { return GpDialogo; }
