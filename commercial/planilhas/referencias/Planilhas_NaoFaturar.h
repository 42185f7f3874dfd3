#pragma once

#include "FORMBaseCadastro.h"

class TkvMemo;

// "Cancelamento de Faturamento de Referência": the reason a month is not billed, kept as the
// month's text; the month goes to situation 95 when saved.
class TFCTCL_Planilhas_NaoFaturar : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Planilhas_NaoFaturar(QObject *poDono);

    TkvMemo *edMotivo;
};
