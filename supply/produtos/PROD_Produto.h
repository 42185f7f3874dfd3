#pragma once

#include "FORMBaseCadastro.h"
#include "KOVADMTela.h"

class QLineEdit;

// "Produto": the product register as the other areas open it (T_dmGeral::MostraRegistro with a
// product code): the product's record, read only: line, unit cost, prices at the line's
// markups, fixed price, commercial depreciation and maintenance.
class TdmPROD_Produto : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmPROD_Produto(QObject *AOwner = nullptr);

protected:
    void PreencheParametros() override;
};

class TFPROD_Produto_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPROD_Produto_Cadastro(QObject *poDono = nullptr);

    // The record's values by field, as shown.
    QLineEdit *Campo(const QString &psCampo) const;

protected:
    void PreparaCampos() override;

private:
    QList<QPair<QString, QLineEdit *>> FaCampos;
};
