#pragma once

#include "FORMBaseCadastro.h"
#include "kvFormCadastro.h"

#include <QDialog>
#include <QVariant>

class QLabel;
class TdmSPAG_RDA;
class TkvComboBoxLookupCContabil;
class TkvGradeDetalhe;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvCurrencyEditDB;
class TkvDateEdit;
class TkvMemo;
class TkvTextEdit;

// A request: type (on insert only), employee, "Referente a", the advance (type 470 only, then
// required) and the observation; what its state leaves open, as kvRDARegras says.
class TFSPAG_RDA_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFSPAG_RDA_Cadastro(QObject *poDono);

    TkvTextEdit *edCodRDA;
    TkvComboBoxLookupConstante *edConsTipo;
    TkvComboBoxLookup *edIdFuncionario;
    TkvTextEdit *edReferenteA;
    TkvCurrencyEditDB *edValorAdiantamento;
    TkvDateEdit *edDtVencimento;
    TkvMemo *edObservacao;
    TkvGradeDetalhe *grItens;
    // "Histórico de liberações": read only; "Consultar" shows the title a release created.
    TkvGradeDetalhe *grLiberacoes;

    // Shows the advance only for type 470, and then asks for it.
    void AplicaTipo();

protected:
    void PreparaCampos() override;

private:
    int Estado() const;
    // "Consultar" only on a release that created a title.
    void AtualizaConsultar();
};

// "Item de prestação de conta": date, description, value, cost centre, ledger account and
// classification, all required; a standard history fills what it has and always sets the
// value and the description (both emptied when it is cleared).
class TFSPAG_RDA_CadItem : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFSPAG_RDA_CadItem(QWidget *pPai = nullptr);

    TkvDateEdit *edDtGasto;
    TkvTextEdit *edDescricao;
    TkvCurrencyEditDB *edValor;
    TkvComboBoxLookup *edIdCCusto;
    TkvComboBoxLookupCContabil *edIdCContabil;
    TkvComboBoxLookup *edCodClassificacao;
    TkvComboBoxLookup *edIdHistPadrao;

    void AplicaHistorico();
};

// "Liberação financeira de RDA": the request's values, the account for the change (only when
// there is change), the date and observations; Gravar validates before closing.
class TFSPAG_RDA_LibFin : public QDialog {
    Q_OBJECT
public:
    TFSPAG_RDA_LibFin(TdmSPAG_RDA &pModulo, QWidget *pPai = nullptr);

    // Asks for the release of the module's focused request; whether it was confirmed.
    static bool Pergunta(TdmSPAG_RDA &pModulo, QVariant &pvConta, QVariant &pvData, QString &psObservacao);

    TkvComboBoxLookup *edCodConta;
    TkvDateEdit *edDtVencimento;
    TkvMemo *edObservacao;
    QLabel *lbTroco;
    QLabel *lbReembolso;
    QWidget *gbTroco;

    // The errors of the fields, one a line; empty when it may be saved.
    QStringList Erros() const;
    void Gravar();

private:
    bool FbTemTroco;
};
