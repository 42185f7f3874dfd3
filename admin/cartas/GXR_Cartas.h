#pragma once

#include "KOVADMTela.h"

// "Modelos de cartas": the letter templates (vw_glb_modelocarta, which leaves the SMTP
// password out), written by PKGGLB.MODELOCARTACAD. The password travels only from the edit
// form to the procedure: the one typed for the row being saved, or none, which keeps the
// stored one.
class TdmGXR_Cartas : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_Cartas(QObject *AOwner = nullptr);

    // The password typed for the row about to be written (empty: keep the stored one); it is
    // forgotten once the row is written.
    void SetSenhaDigitada(const QString &psSenha) { FsSenhaDigitada = psSenha; }

protected:
    void PreencheParametros() override;

private:
    QString FsSenhaDigitada;
};
