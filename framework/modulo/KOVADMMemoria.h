#pragma once

#include "KOVADMBase.h"

class TkvMemDataOracle;

// The controller whose list is a memory table, memDados: loaded in one pass, edited in
// memory and written back row by row through the table's package. Opened on a bare table
// name (menu type 70) it is the generic table editor: the grid edits the rows in place.
class T_DMMemoria : public T_DMBase {
    Q_OBJECT
public:
    Q_INVOKABLE explicit T_DMMemoria(QObject *AOwner = nullptr);

    TkvMemDataOracle *memDados;

    bool PermiteEdicao() override;
    // Posts the row being edited in the grid; false (after showing why) when it failed.
    bool GravaEdicao();

protected:
    void AbreConsulta() override;
    void PreencheParametros() override;
    void ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao) override;
    // Before the load query: statistics, variables cleared. Subclasses call it first and
    // then set their own variables (":FiltroBase" with FiltroBase(), say).
    virtual void memDadosBeforeOpenQuery(TkvOracleDataSet &poDataSet);
};
