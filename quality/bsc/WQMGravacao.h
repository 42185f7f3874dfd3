#pragma once

#include "kvGravacaoPacote.h"

#include <QHash>

#include <functional>

// The write path of WQM's scorecard modules: the dataset's row goes to a member of PKGWQM,
// with some values taken from elsewhere (the indicator's code from the indicator's row, the
// scope's name from its display field).
class TWQMLinha : public TkvLinhaDataSet {
public:
    explicit TWQMLinha(TkvOracleDataSet &pDataSet) : TkvLinhaDataSet(pDataSet) {}
    // psCampo reads pvValor instead of the row's field of that name.
    void Substitui(const QString &psCampo, const QVariant &pvValor) { FaValores.insert(psCampo.toUpper(), pvValor); }
    bool Valor(const QString &psCampo, QVariant &pvValor) const override;

private:
    QHash<QString, QVariant> FaValores;
};

// The member of PKGWQM named psNome (upper case, as declared).
const TkvMembroPacote &MembroWQM(const char *psNome);

// Apply-record handler: "I", "U" and "D" call the member; pAjusta may set values of the row
// first, pDepois runs after a successful call in the same transaction. Other actions are
// acknowledged.
TkvEventoApplyRecord EventoWQM(const char *psMembro, std::function<void(TWQMLinha &)> pAjusta = {},
                               std::function<void(TkvOracleDataSet &, QChar)> pDepois = {});

