#pragma once

#include "FORMBaseFicha.h"

class QGroupBox;
class TkvGridDBTableView;
class TkvOracleDataSet;

// "Ficha Cadastral": a person and the roles it has (company of the group, customer, supplier,
// employee), each role's level shown only when the person has it. Opened with a person code
// (the payee of a payable instalment); a code the user may not read raises, and no sheet shows.
class TFGXRFichaLancamento_Pessoa : public T_FormFicha {
    Q_OBJECT
public:
    explicit TFGXRFichaLancamento_Pessoa(QWidget *pPai = nullptr);

    TkvGridDBTableView *tvPessoa;
    QGroupBox *gbEmpresa;
    QGroupBox *gbCliente;
    QGroupBox *gbFornecedor;
    QGroupBox *gbFuncionario;

protected:
    void CarregaFicha() override;

private:
    struct TNivel {
        QGroupBox *pGrupo;
        TkvGridDBTableView *pGrade;
        TkvOracleDataSet *pDados;
        const char *sFlag;
    };
    TNivel Nivel(const char *psTitulo, const char *psSQL, const char *psFlag);

    TkvOracleDataSet *QPessoa;
    QList<TNivel> FaNiveis;
};
