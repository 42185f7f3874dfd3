#pragma once

#include "FORMBaseFicha.h"
#include "kvForm.h"
#include "kvFormCadastro.h"

class QLineEdit;
class TkvDateEdit;
class TkvGridDBTableView;
class TkvMemo;
class TkvOracleDataSet;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// The record sheet of an example service: its data and its work posts, with the example
// module's reports. A code that is no example raises, and no sheet shows.
class TFDemoFicha_Exemplo : public T_FormFicha {
    Q_OBJECT
public:
    explicit TFDemoFicha_Exemplo(QWidget *pPai = nullptr);

    QLineEdit *edCodigo;
    QLineEdit *edNome;
    QLineEdit *edEmpresa;
    QLineEdit *edValor;
    QLineEdit *edAtivo;
    TkvGridDBTableView *tvPostos;

protected:
    void CarregaFicha() override;

private:
    TkvOracleDataSet *QPostos;
};

// The work posts of one example (or of all) in the light list dialog, filtered by name, edited
// one row at a time in TFDemoPosto_Edicao.
class TFDemoPostos_Lista : public TFkvForm {
    Q_OBJECT
public:
    // piCodExemplo <= 0: every example's posts.
    explicit TFDemoPostos_Lista(int piCodExemplo = 0, QWidget *pPai = nullptr);

    QLineEdit *edFiltroNome;

protected:
    void AtribuirDataSet() override;
    void AcaoFiltroOn() override;
    void AcaoFiltroOff() override;

private:
    void DefineColunas();
    void Edita(TkvTipoAcaoCadastro peAcao);
    TkvOracleDataSet *QPostos;
    int FiCodExemplo;
};

// The row editor of a work post.
class TFDemoPosto_Edicao : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFDemoPosto_Edicao(QWidget *pPai = nullptr);

    TkvTextEdit *edNome;
    TkvTextEdit *edQuantidade;
    TkvDateEdit *edDataInicio;
    TkvSimNaoComboBoxDB *edNoturno;
    TkvMemo *edObservacao;
};
