#pragma once

#include "kvGravacaoPacote.h"

#include <QHash>

#include <functional>
#include <span>

// The write path of the system's registers: the dataset's row goes to a member of a package,
// with some values taken from elsewhere (the master row's key, a field of another name).
class TkvLinhaSubstituida : public TkvLinhaDataSet {
public:
    explicit TkvLinhaSubstituida(TkvOracleDataSet &pDataSet) : TkvLinhaDataSet(pDataSet) {}
    // psCampo reads pvValor instead of the row's field of that name.
    void Substitui(const QString &psCampo, const QVariant &pvValor) { FaValores.insert(psCampo.toUpper(), pvValor); }
    bool Valor(const QString &psCampo, QVariant &pvValor) const override;

private:
    QHash<QString, QVariant> FaValores;
};

// The member psNome (upper case, as declared) of a package's members.
const TkvMembroPacote &kvMembro(std::span<const TkvMembroPacote> paMembros, const char *psNome);

// Apply-record handler: "I", "U" and "D" call the member (those of paAcoes only; the others
// are acknowledged without a call); pAjusta may set values of the row first, pDepois runs
// after a successful call. "C", "L" and "R" are acknowledged.
TkvEventoApplyRecord kvEventoGravacao(const TkvMembroPacote &pMembro, std::function<void(TkvLinhaSubstituida &)> pAjusta = {},
                                      std::function<void(TkvOracleDataSet &, QChar)> pDepois = {},
                                      const QString &psAcoes = QStringLiteral("IUD"));
