#pragma once

#include <QString>

// What the goal orientation of an indicator shows of a scope's goal: the floor, the ceiling,
// and their captions (30 floor "Meta"; 31 ceiling "Meta"; 32 both, "Piso da Meta" and
// "Teto da Meta"; anything else neither).
struct TWQMOrientacao {
    bool bPiso = false;
    bool bTeto = false;
    QString sPiso;
    QString sTeto;
};

TWQMOrientacao OrientacaoMeta(int piConsOrientacao);
