#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

class TkvFiltroInteiroEdit;
class TkvFiltroTextoEdit;

// The example register: the smallest complete module (controller, search form with two
// filters and the company filter, package write path), to copy for a new one.
class TdmExemplo : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmExemplo(QObject *AOwner = nullptr);

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
};

class TFExemplo_Pesquisa : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFExemplo_Pesquisa(QObject *poDono);

    TkvFiltroInteiroEdit *edFiltroCodigo;
    TkvFiltroTextoEdit *edFiltroNome;
};
