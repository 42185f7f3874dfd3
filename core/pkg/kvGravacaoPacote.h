#pragma once

#include "kvOracleDataSet.h"
#include "kvPacote.h"

#include <QChar>
#include <QString>
#include <QVariant>

class TkvOracleSession;

// A row as the write path sees it: values read by field name (case-blind), a value written
// back into a field.
class IkvLinhaGravacao {
public:
    virtual ~IkvLinhaGravacao() = default;
    // False when the row has no such field.
    virtual bool Valor(const QString &psCampo, QVariant &pvValor) const = 0;
    virtual void DefineValor(const QString &psCampo, const QVariant &pvValor) = 0;
};

// The current row of a dataset, inside its apply-record event.
class TkvLinhaDataSet : public IkvLinhaGravacao {
public:
    explicit TkvLinhaDataSet(TkvOracleDataSet &pDataSet) : FDataSet(pDataSet) {}
    bool Valor(const QString &psCampo, QVariant &pvValor) const override;
    void DefineValor(const QString &psCampo, const QVariant &pvValor) override;

private:
    TkvOracleDataSet &FDataSet;
};

// The write path of a module: an insert, update or delete of a row goes to the package's
// writing procedure (…CAD) with the action letter; each argument takes the field named like
// it without the leading "P"/"V" and the type letter (PSNOMELOGON ← NomeLogon,
// PICODUSUARIO ← CodUsuario, PFVALOR ← Valor: S I N D B C L F R), or without the "P" alone
// (PCODSISTEMA, PROWID); the IN OUT values that come back (the new key) are written into
// their fields. "C", "L" and "R" are acknowledged without a call. An argument without a
// field goes as null.
//
// Plugged into a dataset with Evento():
//   LDataSet.SetOnApplyRecord(TkvGravacaoPacote(TPkgglb::Membros()[…]).Evento());
class TkvGravacaoPacote {
public:
    explicit TkvGravacaoPacote(const TkvMembroPacote &pMembro) : FpMembro(&pMembro) {}

    // Runs the action on the row with the session; true when the action is done (every
    // action this piece knows). psNovoRowId receives a PROWID that came back. Database
    // errors reach the caller, and the row is then left as it was.
    bool Aplica(TkvOracleSession &pSessao, QChar pcAcao, IkvLinhaGravacao &pLinha, QString &psNovoRowId) const;

    // The apply-record handler of a dataset; the call runs on the dataset's session.
    TkvEventoApplyRecord Evento() const;

    // The field names an argument may take its value from, in the order they are tried.
    static QStringList CamposDoArgumento(const QString &psArgumento);
    // Whether the argument carries the action letter (PSACAO, PACAO, PACTION, PSACTION).
    static bool ArgumentoAcao(const QString &psArgumento);

private:
    const TkvMembroPacote *FpMembro;
};
