#pragma once

#include <QString>

class TkvOracleSession;

// One company of vw_glb_empresa: the current company of the main data module.
class TkovaEmpresa {
public:
    // Reads the company when piCodigo > 0 and a session is given; without a row, the code is
    // kept only when it was read (a company that does not exist reads 0 and empty texts).
    TkovaEmpresa(int piCodigo, TkvOracleSession *poSessao);

    int CodEmpresa() const { return FiCOdEmpresa; }
    int CodMatriz() const { return FiCodEmpresaMatriz; }
    const QString &Nome() const { return FsNomeEmpresa; }
    const QString &Apelido() const { return FsApelidoEmpresa; }
    const QString &CNPJ() const { return FsCNPJEmpresa; }
    int CodIBGECidade() const { return FiCodIBGECidade; }
    const QString &Cidade() const { return FsCidade; }
    const QString &Estado() const { return FsEstado; }
    int Grupo() const { return FiGrupo; }
    bool Bloqueada() const { return fbBloqueada; }

private:
    int FiCOdEmpresa = 0;
    int FiCodEmpresaMatriz = 0;
    QString FsNomeEmpresa;
    QString FsApelidoEmpresa;
    QString FsCNPJEmpresa;
    int FiCodIBGECidade = 0;
    QString FsCidade;
    QString FsEstado;
    int FiGrupo = 0;
    bool fbBloqueada = false;
};
