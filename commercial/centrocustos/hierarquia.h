#pragma once

#include "KOVADMTela.h"

// "Hirarquia de centros de custos": the dated hierarchies, newest first; "Estrutura" opens the
// structure of the focused one.
class TdmCTCL_Hierarquia : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmCTCL_Hierarquia(QObject *AOwner = nullptr);
    void MostraEstrutura();

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
};
