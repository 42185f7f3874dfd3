#pragma once

#include "FORMBaseCadastro.h"

class QDateTimeEdit;
class TdmPRSP_Prospeccao;
class TkvComboBoxLookup;
class TkvCurrencyEditDB;
class TkvMemo;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// "Edição de Atendimento": a visit or call, or an appointment while not done. A date before
// the closing of module 14 is refused.
class TFPRSP_Prospeccao_CadastroVisita : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPRSP_Prospeccao_CadastroVisita(QObject *poDono);
    QDateTimeEdit *edDHContato;
    TkvSimNaoComboBoxDB *edRealizado;
    TkvComboBoxLookup *edTipo;
    TkvComboBoxLookup *edEfetuadoPor;
    TkvComboBoxLookup *edGestor;
    TkvTextEdit *edAtendidoPor;
    TkvMemo *edDescricao;
    TkvTextEdit *edObservacao;
    TkvCurrencyEditDB *edCusto;

protected:
    void PreparaCampos() override;
    bool ValidaCampos() override;
    void GravaDados() override;

private:
    TdmPRSP_Prospeccao *FpModulo;
};
