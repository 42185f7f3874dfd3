#pragma once

#include "kvRelDefinicao.h"

#include <QDialog>
#include <QVariant>

#include <functional>

// The dialog page of a report: the user's values before the run, made of the system's own
// controls (text, mask, date, lookup, company, button, panel, group box). Their properties
// are read as "Name.KOVAText", "Name.KOVADate", "Name.KOVAGetCodigo", "Name.KOVAEditMask".
class TFkvRelDialogo : public QDialog {
    Q_OBJECT
public:
    TFkvRelDialogo(const TkvRelDialogo &pDialogo, QWidget *pPai = nullptr);

    // "edData.KOVADate" → the date (0 when empty); false for a name of no control here.
    bool Valor(const QString &psNome, QVariant &pvValor) const;

    // Shows the page modally (or answers through the hook of tests); false when cancelled.
    bool Executa();
    static void DefineResposta(std::function<bool(TFkvRelDialogo &)> pfResposta);

private:
    void CriaControles(const std::vector<TkvRelControle> &paControles, QWidget *pPai);
    QWidget *Controle(const QString &psNome) const;
};
