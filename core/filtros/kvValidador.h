#pragma once

#include "kvTypes.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// Tells whether an edit control holds an acceptable value and why not. The control hands its
// value and its own check to the validator; the validator never raises.
class TkvValidador : public IkvValidaEditor {
public:
    // pValor: the control's value (null or empty text when empty). pErroProprio: the control's
    // own check of its display value; empty when it passes.
    explicit TkvValidador(std::function<QVariant()> pValor, std::function<QString()> pErroProprio = {});

    bool PodeVazio() const { return FbPodeVazio; }
    void SetPodeVazio(bool pbPodeVazio) { FbPodeVazio = pbPodeVazio; }
    // Copies only PodeVazio.
    void Assign(const TkvValidador *pOrigem);

    bool Valido() const override { return GetValido(); }
    QString MensagemErro() const override { return FsMensagemErro; }

protected:
    virtual bool GetValido() const;
    QVariant Valor() const { return FfValor ? FfValor() : QVariant(); }

    mutable QString FsMensagemErro;

private:
    bool FbPodeVazio = false;
    std::function<QVariant()> FfValor;
    std::function<QString()> FfErroProprio;
};

// The validator of the date edits: also the control's minimum and maximum dates.
class TkvValidadorDate : public TkvValidador {
public:
    // pLimites gives the minimum and maximum date; an invalid date sets no limit.
    TkvValidadorDate(std::function<QVariant()> pValor, std::function<QString()> pErroProprio,
                     std::function<std::pair<QDate, QDate>()> pLimites);

protected:
    bool GetValido() const override;

private:
    std::function<std::pair<QDate, QDate>()> FfLimites;
};

// A control's own validator, and IkvValidaEditor answered through it. A validating control
// derives from its widget class and from this.
class TkvValidacaoPropria : public IkvValidaEditor {
public:
    TkvValidador &Validador() { return *FoValidador; }
    // Takes over PodeVazio of the given validator.
    void SetValidador(const TkvValidador &pValidador) { FoValidador->Assign(&pValidador); }
    bool Valido() const override { return FoValidador->Valido(); }
    QString MensagemErro() const override { return FoValidador->MensagemErro(); }

protected:
    explicit TkvValidacaoPropria(std::unique_ptr<TkvValidador> pValidador) : FoValidador(std::move(pValidador)) {}

private:
    std::unique_ptr<TkvValidador> FoValidador;
};
