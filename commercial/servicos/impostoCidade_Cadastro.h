#pragma once

#include "FORMBaseCadastro.h"

class QDoubleSpinBox;
class QGroupBox;
class TkvCheckBox;
class TkvDateEdit;
class TkvGridDBTableView;
class TkvMemo;
class TkvTextEdit;

// "Cadastro de Imposto por Cidade": the city's ISS settings and, while it charges no fixed
// ISS, the rate of each item ("Serviços:", the rate typed in the grid).
class TFCTCL_ImpostoCidade_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_ImpostoCidade_Cadastro(QObject *poDono);

    TkvTextEdit *edUF;
    TkvTextEdit *edCidade;
    TkvCheckBox *cbImpostoFixo;
    TkvCheckBox *cbDeduzISS;
    QDoubleSpinBox *edAliquotaMaxima;
    TkvDateEdit *edDtRevisaoLei;
    TkvMemo *edObservacaoISS;
    QGroupBox *grpServicos;
    TkvGridDBTableView *grServicos;

protected:
    void PreparaCampos() override;
    void GravaDados() override;

private:
    // The rates grid follows the fixed-ISS switch as typed.
    void AplicaImpostoFixo();
};
