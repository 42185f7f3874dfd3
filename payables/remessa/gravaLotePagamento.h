#pragma once
// The CNAB 240 remittance of a bank-file payment lot: the lot and its transactions as the
// views give them, one payment per transaction (the sum of its instalments), written by the
// payment-file model as L + the lot in seven digits + .REM in the remittance folder.
#include "uTBANCO_SISPAG240.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class TkvOracleSession;

// The lot's row of vw_fin_lotepagto that the file needs.
struct TSPAG_LoteRemessa {
    int iCodLote = 0;
    int iCodConta = 0;
    int iTipoBaixa = 0;
    int iCodBanco = 0;  // the paying account's bank in the bank register
    int iBanco = 0;     // its clearing number
    QString sCNPJ, sConvenio, sTitular;
    int iAgencia = 0;
    QString sAgenciaDig;
    qint64 iConta = 0;
    QString sContaDig;
    TSISPAG240_Endereco Endereco;
    QString sPastaRemessa;
};

// One instalment of a transaction (vw_fin_lotepagtotrans), in transaction order.
struct TSPAG_LoteItem {
    qint64 iCodTransacao = 0;
    int iTpInscricao = 2;
    QString sNumInscricao, sNominal;
    int iAgencia = 0;
    QString sAgenciaDig;
    qint64 iConta = 0;
    QString sContaDig, sDigito;
    qint64 iCodTituloVencimento = 0;
    QDate dPagamento;
    int iNumeroBanco = 0;  // the payee's clearing number
    int iCodBanco = 0;     // the payee's bank in the bank register
    int iTpPagamento = 0;  // 232 credit to an account, 233 bar code
    int iFinalidade = 0;
    QString sCB_CODBANCO, sCB_CODMOEDA, sCB_DV, sCB_FATORVENC, sCB_VALOR, sCB_CAMPOLIVRE, sCB_CODIGO;
    qint64 iTotalAPagar = 0;  // cents
};

class TdmSPAG_gravaLote {
public:
    // Where a transfer to another bank turns from DOC to TED, in cents: the installation's
    // "Pagamentos/LimiteTED" ("1.000,00" or "1000.00"; 0 makes every transfer a TED), 1 000,00
    // when unset or unreadable. The payment dialog asks its purpose by the same rule.
    static qint64 LimiteTED();
    // The file's path: the folder (with or without its final separator) joined to L0000045.REM.
    static QString NomeArquivo(const QString &psPasta, int piCodLote);
    // The file model of the lot: one payment per transaction whose total is above zero,
    // referenced "GXR" + its first instalment; a credit at the paying bank goes as a credit to
    // an account, at another bank as a DOC or TED; anything else as a slip.
    static std::unique_ptr<TSISPAG240_Arquivo> Monta(const TSPAG_LoteRemessa &pLote,
                                                     const std::vector<TSPAG_LoteItem> &paItens,
                                                     qint64 piNumeroArquivo, const QDateTime &pdGeracao = {});
    // The lot and its items read through the session (the caller's rights apply); a lot the
    // caller does not see is refused.
    static TSPAG_LoteRemessa LeLote(TkvOracleSession &pSessao, int piCodLote);
    static std::vector<TSPAG_LoteItem> LeItens(TkvOracleSession &pSessao, int piCodLote);
    // The file's bytes for the lot with that remittance number (0 for a copy).
    static QByteArray Conteudo(TkvOracleSession &pSessao, int piCodLote, qint64 piNumeroArquivo,
                               const QDateTime &pdGeracao = {});
    // A copy of a closed lot's file into the folder (remittance number as given).
    static QString gravarLote(TkvOracleSession &pSessao, int piCodLote, int piNumeroArquivo, const QString &psPasta,
                              const QDateTime &pdGeracao = {});
};
