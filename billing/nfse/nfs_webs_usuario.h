#pragma once

#include <QString>

// The proxy credentials of the NFS-e transport: once typed they stay in memory for the rest
// of the process and are never written anywhere. The prompt is off when the program starts.
namespace NFSWebUsuario {

bool PedeCredenciais();
void SetPedeCredenciais(bool pbPede);
QString Usuario();
QString Senha();
void SetCredenciais(const QString &psUsuario, const QString &psSenha);

} // namespace NFSWebUsuario

// The credentials dialog as the transport sees it; the screens install theirs at start-up.
class INFSPedeUsuarioProxy {
public:
    virtual ~INFSPedeUsuarioProxy() = default;
    // True on OK, with what was typed.
    virtual bool Pede(QString &psUsuario, QString &psSenha) = 0;

    static void Instala(INFSPedeUsuarioProxy *poDialogo);
    static INFSPedeUsuarioProxy *Instalado();
};
