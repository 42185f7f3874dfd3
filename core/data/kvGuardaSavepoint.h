#pragma once

#include "kvOracleSession.h"

#include <utility>

// Undoes, when it goes out of scope unconfirmed, everything the session ran while it lived,
// and nothing before: a savepoint inside the session's transaction. Guards nest. A guard
// under which no statement ran costs no round trip; a commit or rollback of the whole
// transaction while it lives leaves it nothing to do.
//
//     TkvGuardaSavepoint LGuarda(Sessao);
//     GravaLinha();              // throws: the row's statements are undone, the earlier rows stay
//     LGuarda.Confirma();
class TkvGuardaSavepoint {
public:
    explicit TkvGuardaSavepoint(TkvOracleSession &pSessao)
        : FpSessao(&pSessao), FSavepoint(pSessao.AbreSavepoint()) {}
    ~TkvGuardaSavepoint()
    {
        if (FpSessao) {
            try {
                FpSessao->FechaSavepoint(FSavepoint, true);
            } catch (...) {
                // a destructor must not throw; the transaction is then left for the caller's rollback
            }
        }
    }
    TkvGuardaSavepoint(const TkvGuardaSavepoint &) = delete;
    TkvGuardaSavepoint &operator=(const TkvGuardaSavepoint &) = delete;

    // Keeps what ran (it becomes part of the enclosing transaction or savepoint).
    void Confirma() { Fecha(false); }
    // Undoes it now; throws EkvErroBanco when the server refuses.
    void Desfaz() { Fecha(true); }

private:
    void Fecha(bool pbDesfaz)
    {
        if (!FpSessao)
            return;
        TkvOracleSession *LpSessao = std::exchange(FpSessao, nullptr);
        LpSessao->FechaSavepoint(FSavepoint, pbDesfaz);
    }

    TkvOracleSession *FpSessao;
    TkvOracleSession::TSavepoint FSavepoint;
};
