#pragma once

#include "FORMBasePesquisa.h"

class TkvCheckBoxCombo;
class TdmCTCL_centrodecustos;

// The cost centres' list: the situation filter, "Ativar" and "Inativar".
class TFCTCL_centrodecustos : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFCTCL_centrodecustos(QObject *poDono);

    TkvCheckBoxCombo *cbSituacao;
    QAction *acAtivar;
    QAction *acInativar;

private:
    TdmCTCL_centrodecustos *Modulo() const;
};
