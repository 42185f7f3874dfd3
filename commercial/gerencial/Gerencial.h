#pragma once

#include "KOVADMTela.h"

// "Gerencial de Prospecção": the visits and calls of prospects in a period with their
// prospect, newest day first, as a list, a pivot and its chart. Read only.
class TdmPRSP_Gerencial : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmPRSP_Gerencial(QObject *AOwner = nullptr);

    bool PermiteEdicao() override { return false; }
    // The rows' SQL without its filter, for the benchmark.
    static const QString CsSQL;

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void QPesquisaBeforeOpen() override;
    void ExecutaAtualizacao() override;
};
