#pragma once

#include "kvPacote.h"

#include <QString>

#include <deque>
#include <vector>

// The type of an argument as user_arguments names it (the server's type: "NUMERIC",
// "TIMESTAMP WITHOUT TIME ZONE", "TEXT"…) in the kinds of the package declarations.
TkvTipoPacote kvTipoPacoteDoServidor(const QString &psTipo);
// The same in the kinds that screens working from user_arguments tell apart, as Oracle
// names them: "DATE" (dates and timestamps), "NUMBER" (every numeric type), else the name
// as given (text and anything else).
QString kvTipoOracleDoServidor(const QString &psTipo);

// A procedure of a package declared at run time from user_arguments (arguments in position
// order, with their direction and type), in the shape TkvChamadaPacote::Executa takes: for
// the screens that call a procedure they learn by name (memory tables, the import wizard).
class TkvDescritorPacote {
public:
    // Throws EkvErroDataSet when user_arguments knows no such procedure in the package.
    TkvDescritorPacote(TkvOracleSession &pSessao, const QString &psPacote, const QString &psProcedimento);
    TkvDescritorPacote(const TkvDescritorPacote &) = delete;
    TkvDescritorPacote &operator=(const TkvDescritorPacote &) = delete;

    const TkvMembroPacote &Membro() const { return FMembro; }
    const std::vector<TkvArgumentoPacote> &Argumentos() const { return FaArgumentos; }
    // The server's type name of each argument, as user_arguments gives it.
    const QStringList &TiposServidor() const { return FaTipos; }

private:
    QByteArray FsPacote;
    QByteArray FsProcedimento;
    std::deque<QByteArray> FaNomes;    // stable addresses for the descriptor's names
    std::vector<TkvArgumentoPacote> FaArgumentos;
    QStringList FaTipos;
    TkvMembroPacote FMembro{};
};
