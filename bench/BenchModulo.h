#pragma once
// What the benchmarks of screens share: an application stand-in for the main data module,
// the median of the timed rounds and a statement run and committed on a session.
#include "kvAplicacao.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <algorithm>
#include <vector>

class TAplicacaoBench : public IkvAplicacao {
public:
    TDadosLogon FDados;
    const TDadosLogon &DadosLogon() const override { return FDados; }
    void RegistraSessaoOrcl() override {}
};

inline double Mediana(std::vector<double> paTempos)
{
    std::sort(paTempos.begin(), paTempos.end());
    return paTempos[paTempos.size() / 2];
}

inline void Executa(TkvOracleSession &pSessao, const QString &psSQL)
{
    TkvOracleQuery LComando;
    LComando.SetSession(&pSessao);
    LComando.SetSQL(psSQL);
    LComando.Execute();
    pSessao.Commit();
}
