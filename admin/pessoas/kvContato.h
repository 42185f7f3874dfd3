#pragma once

#include <QString>

class TkvOracleSession;

// Creates a contact of an owner person, with its phone and e-mail, from the fields of the
// caller's own form, in one step; the caller commits (or rolls back) with its own record.
class TkvFormContato {
public:
    TkvFormContato() = delete;

    // Nothing is written unless name, department and function are all given; the phone only
    // with type, DDD and number; the e-mail only when given. Raises when the owner code or the
    // commercial flag is no integer, and passes on the package's refusals. The session is the
    // application's unless another is given.
    static void Execute(const QString &ACodProprietario, const QString &AConsComercial, const QString &ANome,
                        const QString &ADepto, const QString &AFuncao, const QString &ATpTelefone,
                        const QString &ADDD, const QString &ATelefone, const QString &ARamal, const QString &Email,
                        TkvOracleSession *poSessao = nullptr);
};
