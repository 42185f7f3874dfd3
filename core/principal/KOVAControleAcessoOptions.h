#pragma once

#include <QString>

class TkvControleAcesso;

// The company, system and user an access control is bound to, each by code with its name
// read from the database. A program bound to a system (SistemaSigla) reads as grants the
// sequence codes of that system's menu entries. Codes are -1 until set; setting a code
// looks it up first and keeps the old code when the lookup fails (not found or an error,
// told through the access control's error message, except a company not found).
class TkvControleAcessoOptions {
public:
    // Index of a code or name: 0 company, 1 system, 2 user.
    static constexpr int CiEmpresa = 0;
    static constexpr int CiSistema = 1;
    static constexpr int CiUsuario = 2;

    explicit TkvControleAcessoOptions(TkvControleAcesso *poOwner) : FOwner(poOwner) {}

    int CodigoEmpresa() const { return FCodigoEmpresa; }
    void SetCodigoEmpresa(int piCodigo) { SetCodigo(CiEmpresa, piCodigo); }
    int CodigoSistema() const { return FCodigoSistema; }
    void SetCodigoSistema(int piCodigo) { SetCodigo(CiSistema, piCodigo); }
    int CodigoUsuario() const { return FCodigoUsuario; }
    void SetCodigoUsuario(int piCodigo) { SetCodigo(CiUsuario, piCodigo); }
    const QString &Empresa() const { return FEmpresa; }
    const QString &Sistema() const { return FSistema; }
    const QString &Usuario() const { return FUsuario; }
    // Maker's administrator, system administrator: of the user looked up last.
    bool UsuarioKOVA() const { return FbUsuarioKOVA; }
    bool UsuarioTI() const { return FbUsuarioTI; }
    const QString &SiglaSistema() const { return FSiglaSistema; }

    // By index; -1 (a code) or nothing (a name) for any other index. The same code again
    // reads nothing.
    int Codigo(int piIndice) const;
    void SetCodigo(int piIndice, int piCodigo);
    QString Nome(int piIndice) const;
    void SetNome(int piIndice, const QString &psNome);

    // Binds the system of that short name (its code looked up in vw_glb_sistema); "Sigla
    // do sistema não existe!" when there is none.
    void SistemaSigla(const QString &psSigla);
    // The three codes (each with its lookup), then the three names.
    void Assign(const TkvControleAcessoOptions &Source);

private:
    // Reads the name of the code; false (name empty) when it is not found or fails.
    bool Procura(int piIndice, int piCodigo);
    QString *CampoNome(int piIndice);

    TkvControleAcesso *FOwner;
    int FCodigoEmpresa = -1;
    int FCodigoSistema = -1;
    int FCodigoUsuario = -1;
    bool FbUsuarioKOVA = false;
    bool FbUsuarioTI = false;
    QString FEmpresa;
    QString FSistema;
    QString FUsuario;
    QString FSiglaSistema;
};
