#pragma once

#include "FORMBasePesquisa.h"

// The pending quotation requests; no filter area, nothing is included or deleted.
class TFCRMP_Cotacao : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFCRMP_Cotacao(QObject *poDono);

    bool PermiteIncluir() override { return false; }
    bool PermiteApagar(const QModelIndex &) override { return false; }
    bool PermiteAlterar(const QModelIndex &pRegistro) override;
};
