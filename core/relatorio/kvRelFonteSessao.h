#pragma once

#include "kvRelExecucao.h"

class TkvOracleSession;

// The report's statements on the program's session, read-only on the server: a statement
// that tries to write is refused there and reported in Portuguese; every value is a bind.
class TkvRelFonteSessao : public IkvRelFonteDados {
public:
    explicit TkvRelFonteSessao(TkvOracleSession *poSessao) : FpSessao(poSessao) {}
    TkvRelTabela Consulta(const QString &psSQL, const TkvRelBinds &paBinds) override;

private:
    TkvOracleSession *FpSessao;
};
