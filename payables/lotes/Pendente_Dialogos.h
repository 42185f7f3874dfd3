#pragma once
// The dialogs of the payables-due screen: a new lot, the cheque and internet parameters and
// the bank-file parameters of an addition.
#include "AdicionaLote.h"
#include "kvCentavos.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class TkvOracleSession;

// "Criação de Lote de Pagamento": the account (the company's accounts that may pay), the kind
// and a note.
class TFPAGA_Pendente_Lote : public QDialog {
    Q_OBJECT
public:
    TFPAGA_Pendente_Lote(TkvOracleSession *poSessao, int piEmpresa, QWidget *pPai = nullptr);
    QComboBox *edCodConta;
    QComboBox *edTipoBaixa;
    QLineEdit *edObservacao;
    QDialogButtonBox *btBotoes;
};

// "Parâmetros para Emissão de Cheque" and "Internet - Pagamento Eletrônico": the payment date
// and whether the instalments join the highlighted transaction (pbTemDestacada) or a new one.
class TFPAGA_Pendente_LoteCheque : public QDialog {
    Q_OBJECT
public:
    // piConta: the lot's account, whose blank cheques are offered (cheque lots only).
    TFPAGA_Pendente_LoteCheque(TkvOracleSession *poSessao, int piTipo, int piConta, bool pbTemDestacada,
                               QWidget *pPai = nullptr);
    QRadioButton *rbNovo;
    QRadioButton *rbDestacado;
    QDateEdit *edDtPagamento;
    QComboBox *edCodCheque;
    QDialogButtonBox *btBotoes;
    void accept() override;
};

// The payee's data of the focused instalment, as the dialog starts from.
struct TPAGA_Favorecido {
    bool bTemConta = false, bPagCarteira = false, bDDA = false, bConcessionaria = false;
    QVariant vCodBanco;
    QString sBanco, sNumeroBanco;  // name, register number
    QString sAgencia, sAgenciaDig, sConta, sContaDig, sLinha;
    QDate dVencimento;
    TkvCentavos Total;
};

// "Parâmetros para Pagamento Eletrônico": date, payment type (232 locked when the payee is
// to be paid to his account, 233 when he has none), deposit data or the slip's typed line,
// and the purpose of a transfer to another bank: DOC or TED by the remittance writer's own
// rule, so that the purpose asked is the one the file carries.
class TFPAGA_Pendente_LoteEletronico : public QDialog {
    Q_OBJECT
public:
    TFPAGA_Pendente_LoteEletronico(const TPAGA_Favorecido &pFavorecido, const QString &psBancoLote, QWidget *pPai = nullptr);
    // Whether a transfer of pTotal is a TED (else a DOC): the writer's threshold.
    static bool EhTED(const TkvCentavos &pTotal);

    QDateEdit *edDtPagamento;
    QComboBox *edTpPagamento;
    QGroupBox *gbDeposito;
    QLineEdit *edAgencia, *edAgenciaDig, *edConta, *edContaDig;
    QGroupBox *gbBoleto;
    QLineEdit *edLinha;
    QGroupBox *gbFinalidade;
    QComboBox *edFinalidade;
    QDialogButtonBox *btBotoes;

    // The answers as the addition takes them (valid after accept()).
    TSPAG_ParametrosLote Parametros() const { return FParametros; }
    void accept() override;

private:
    void AjustaTipo();
    TPAGA_Favorecido FFavorecido;
    QString FsBancoLote;
    TSPAG_ParametrosLote FParametros;
};

// "Baixa Manual de Contas a Pagar": the focused instalment read-only, the date, account (the
// instalment's company's active accounts that may pay), document, kind and note.
class TFPAGA_Pendente_BaixaManual : public QDialog {
    Q_OBJECT
public:
    // paDados: caption and value of the read-only lines.
    TFPAGA_Pendente_BaixaManual(TkvOracleSession *poSessao, int piEmpresa, const QList<std::pair<QString, QString>> &paDados,
                                QWidget *pPai = nullptr);
    QDateEdit *edDtPagamento;
    QComboBox *edCodConta;
    QLineEdit *edDocumento;
    QComboBox *edTipoBaixa;
    QLineEdit *edObservacao;
    QDialogButtonBox *btBotoes;
    void accept() override;
};
