#pragma once

#include "KOVADMTela.h"
#include "WQMTelaMedicao.h"

#include <memory>

class QAction;
class QSplitter;
class TPkgwqm;
class TkvComboBoxLookup;
class TkvControleAcessoTela;
class TkvTextEdit;

// "Alimentação": the month's (or year's) values of one manually measured indicator, one row
// per scope and one column per meter, as the database composes the SELECT
// (pkgwqm.sqlmedicao); edits stay in memory until "Gravar" writes them all with the month's
// adjustment in one transaction. Below, the indicator's year.
class TdmWQM_Medicao : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmWQM_Medicao(QObject *AOwner = nullptr);
    ~TdmWQM_Medicao() override;

    TkvOracleDataSet *QSQLMedicao;
    TkvOracleDataSet *QHistorico;

    const QString &AnoReferencia() const { return FsAnoReferencia; }
    int FormaMedida() const { return FiconsFormaMedida; }
    // Asks, then writes every changed row and adjusts the period; all or nothing. The filter
    // is removed afterwards.
    void Gravar();
    void RemoverFiltro() override;

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void QPesquisaBeforeOpen() override;
    void ExecutaAtualizacao() override;

private:
    void AplicaLinha(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId);

    std::unique_ptr<TPkgwqm> oPKG;
    QString FsAnoReferencia;
    int FiconsFormaMedida = 0;
    QVariant FvCodIndicador;
    QString FsReferencia;
};
extern TdmWQM_Medicao *dmWQM_Medicao;

// The entry screen: process, indicator and reference; the entry grid over the year's
// history; "Gravar". Without the full-access grant (4) the lists keep to the manual
// indicators of the current company that list the user.
class TFWQM_medicao : public TFWQM_PesquisaMedicao {
    Q_OBJECT
public:
    explicit TFWQM_medicao(QObject *poDono);

    QString ValidarFiltro() override;
    // After each opening of the entry grid: the code and name of the scope and one editable
    // column per meter, titled by the meter, hours as "h:mm".
    void MontaColunasMedidores(int piFormaMedida);
    // The process list (narrowed without the full-access grant) and the chosen process's
    // indicators.
    void CarregaListas();

    TkvComboBoxLookup *edFiltroProcesso;
    TkvComboBoxLookup *edFiltroIndicador;
    TkvTextEdit *edFiltroReferencia;
    QAction *ActionGravar;
    TkvControleAcessoTela *kvacAcessoTotal;
    QSplitter *spHistorico;

protected:
    void showEvent(QShowEvent *poEvento) override;

private:
    int Empresa() const;
    bool FbListasCarregadas = false;
};

// "Importação de indicadores": a screen without behaviour.
class TdmWQM_importacao : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmWQM_importacao(QObject *AOwner = nullptr);

protected:
    void PreencheParametros() override;
};
extern TdmWQM_importacao *dmWQM_importacao;

class TFWQM_importacao : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFWQM_importacao(QObject *poDono);
};
