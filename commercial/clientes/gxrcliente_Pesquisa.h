#pragma once

#include "FORMBasePesquisa.h"

class TkvCheckBoxCombo;
class TkvFiltroTextoEdit;
class TdmCTCL_Cliente;

// The customers' list: situation, name, nickname and document filters; "Ativar", "Inativar",
// the batch of documents and the spreadsheet import.
class TFCTCL_cliente : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFCTCL_cliente(QObject *poDono);

    TkvCheckBoxCombo *cbSituacao;
    TkvFiltroTextoEdit *edFiltroNome;
    TkvFiltroTextoEdit *edFiltroApelido;
    TkvFiltroTextoEdit *edFiltroDocumento;
    QAction *acAtivar;
    QAction *acInativar;
    QAction *acLote;
    QAction *acImportar;

private:
    TdmCTCL_Cliente *Modulo() const;
};
