#pragma once

#include <QString>

class TkvOracleSession;

// A unit of work inside the session's transaction: a savepoint set when it begins. Desfaz
// (or the destructor, unless Confirma ran) undoes everything written since, and nothing
// before it; Confirma keeps the work for the caller's commit. The statements in between run
// as usual (each under its own savepoint), so one that fails leaves the unit usable.
class TkvUnidadeTrabalho {
public:
    explicit TkvUnidadeTrabalho(TkvOracleSession &pSessao);
    ~TkvUnidadeTrabalho();
    TkvUnidadeTrabalho(const TkvUnidadeTrabalho &) = delete;
    TkvUnidadeTrabalho &operator=(const TkvUnidadeTrabalho &) = delete;

    void Confirma();
    void Desfaz();
    bool Aberta() const { return FbAberta; }

private:
    TkvOracleSession &FSessao;
    QByteArray FsNome;
    bool FbAberta = false;
};
