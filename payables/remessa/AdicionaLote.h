#pragma once
// Adding instalments to a payment lot as one unit: every instalment through the package
// member of the lot's kind, the transaction that comes back reused by the next ones, then one
// commit. A refusal rolls the whole addition back and names the instalment it stopped at.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <stdexcept>

class TkvOracleSession;

// The dialog's answers for one addition.
struct TSPAG_ParametrosLote {
    QDate dPagamento;
    QVariant vTransacao;   // the transaction to join (cheque: the highlighted one; internet:
                           // "grupo selecionado"); null or 0 starts a new one
    bool bIndividual = false;  // internet "pagamento individual": a transaction per instalment
    QVariant vCheque;      // cheque lots
    int iTpPagamento = 0;  // bank-file lots: 232 credit to an account, 233 bar code
    bool bDDA = false;     // 233 with the DDA scan's bar code
    QVariant vCodBanco, vAgencia, vConta, vFinalidade;
    QString sAgenciaDig, sContaDig, sDigito;
    QString sCB_BANCO, sCB_MOEDA, sCB_DAC, sCB_Vencimento, sCB_VALOR, sCB_CAMPOLIVRE, sCB_CODIGO;
};

// An instalment to add and how the refusal names it ("Título 12, parcela 2").
struct TSPAG_ParcelaLote {
    qint64 iCodTituloVencimento = 0;
    QString sNome;
};

class ESPAG_AdicionaLote : public std::runtime_error {
public:
    explicit ESPAG_AdicionaLote(const QString &psMensagem)
        : std::runtime_error(psMensagem.toStdString()), FsMensagem(psMensagem) {}
    const QString &Mensagem() const { return FsMensagem; }

private:
    QString FsMensagem;
};

class TSPAG_AdicionaLote {
public:
    // Adds the instalments to lot piCodLote of kind piTipo (123, 126, 127, 129) and commits;
    // returns the last transaction. On a refusal the session is rolled back and
    // ESPAG_AdicionaLote says which instalment and why; nothing of the addition stays.
    static QVariant Adiciona(TkvOracleSession &pSessao, int piCodLote, int piTipo, const QList<TSPAG_ParcelaLote> &paParcelas,
                             const TSPAG_ParametrosLote &pParametros);
};
