#pragma once

#include "FORMBasePesquisa.h"

class TdmCTCL_Postos;

// The cost centres' list of "Postos de trabalho"; "Mudar Inspetor" (also in the pop-up menu)
// moves the postings of the selected cost centres from one inspector to another.
class TFCTCL_Postos : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFCTCL_Postos(QObject *poDono);

    QAction *ActionMudaInspetor;

    // Runs the move on every selected data row, in one transaction; whether it went through.
    bool ProcessaMudanca(const QVariant &pvAntigo, const QVariant &pvNovo);

private:
    TdmCTCL_Postos *Modulo() const;
    void MudaInspetor();
};
