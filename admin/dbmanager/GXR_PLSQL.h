#pragma once

#include <QWidget>

class TkvGridDBTableView;
class TkvOracleDataSet;
class TkvOracleSession;

// The PL/SQL browser: packages and their procedures, standalone routines, and the source of
// the one selected, placed at the line that declares the procedure.
class TFGXR_PLSQL : public QWidget {
    Q_OBJECT
public:
    static TFGXR_PLSQL *Execute(TkvOracleSession *poSessao);

    TkvGridDBTableView *gridProcedimentos;
    TkvGridDBTableView *gridFonte;

private:
    explicit TFGXR_PLSQL(TkvOracleSession *poSessao);
    void SegueProcedimento();

    TkvOracleDataSet *qProcedimentos;
    TkvOracleDataSet *qFonte;
};
