#pragma once

#include "ServidorTeste.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the security tests share: a snapshot of the data, the functions that run as their
// owner, and calls made one by one as a role.

// Every row of the system's tables and the powers and passwords of the demo's and the
// system's roles (other tests make roles of their own at the same time), as one text.
QString Retrato(const TBancoTemporario &pBanco);

struct TChamada {
    QString sNome;     // schema.name
    QString sFuncao;   // the signature, as the catalogue writes it
    QString sChamada;  // SELECT or CALL with a typed null for every argument
};

// The SECURITY DEFINER functions and procedures that psFiltro selects (over p and n).
QList<TChamada> FuncoesDoDono(const TBancoTemporario &pBanco, const QString &psFiltro);

// Runs each statement as psPapel in one session, each in a block of its own (what succeeds
// stays done), and returns "SQLSTATE message" of each, "ok" for success.
QStringList ChamaCadaUma(const TBancoTemporario &pBanco, const QString &psPapel, const QStringList &pslComandos);

// The schemas of the system (over n).
extern const QString CsNossas;
