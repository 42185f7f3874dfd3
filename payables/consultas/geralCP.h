#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMMemoria.h"

class TkvFiltroDataEdit;

// "Relatório Geral de Contas a Pagar": one row per instalment and accounting row of the
// payable titles the user sees (cancelled titles left out), with the instalment's share of
// the row (FatorRateio, and ValorRateio rounded to cents by the database), for analysis and
// export. The emission and due-date periods narrow it, each bound only when filled.
class TdmSPAG_GeralCP : public T_DMMemoria {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmSPAG_GeralCP(QObject *AOwner = nullptr);

    // The load query, with its four period variables (:EMISSAOINI, :EMISSAOFIM, :VENCINI,
    // :VENCFIM; a null one imposes nothing). The benchmark runs it bare.
    static QString SQLRelatorio();

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
    void memDadosBeforeOpenQuery(TkvOracleDataSet &poDataSet) override;
};

class TFSPAG_GeralCP : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFSPAG_GeralCP(QObject *poDono);
    TkvFiltroDataEdit *edEmissao;
    TkvFiltroDataEdit *edVencimento;
};
