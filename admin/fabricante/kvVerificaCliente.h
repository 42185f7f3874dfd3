#pragma once

#include <QJsonObject>
#include <QString>

class TkvOracleSession;

// The live check of one customer's database for the monitor: disk and database space and
// the version of the main program registered there. Each step that fails leaves its
// figures out; nothing reaches the user.
class TkvVerificaCliente {
public:
    TkvVerificaCliente() = delete;

    // Figures by the monitor's column names (TAMANHOTOTAL, BDTOTAL, VERSAOGXR, …, and the
    // byte columns once more as text, V_TAMANHOTOTAL, …); empty when the database could not
    // be reached. pbNuvem: the maker's cloud connection, which has no disk figures.
    static QJsonObject Verifica(TkvOracleSession &pSessao, const QString &psConexao, bool pbNuvem);
};
