/*
 * Declares the window that lists invalid objects and recompiles the one selected.
 */
#pragma once

#include <QWidget>

class QAction;
class TkvGridDBTableView;
class TkvOracleDataSet;
class TkvOracleSession;

// The objects that do not compile, and their recompilation.
class TFGXR_Invalidos : public QWidget {
    Q_OBJECT
public:
    static TFGXR_Invalidos *Execute(TkvOracleSession *poSessao);

    void Recompilar();
    void Atualiza();

    TkvGridDBTableView *gridInvalidos;
    QAction *acRecompilar;

private:
    explicit TFGXR_Invalidos(TkvOracleSession *poSessao);

    TkvOracleSession *FpSessao;
    // The data set of gridInvalidos, taken from it in the constructor.
    TkvOracleDataSet *qInvalidos;
};
