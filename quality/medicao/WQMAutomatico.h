#pragma once

#include "KOVADMBase.h"
#include "KOVADMTela.h"
#include "WQMMedicaoRegras.h"
#include "WQMTelaMedicao.h"

class QAction;
class QTabWidget;
class TkvTextEdit;

// The four computed measurements, one module each, alike but for their table
// (WQMMedicao::Automaticos()): the month's stored values of the indicators of one kind, the
// year's history on a second tab, and "Calcular", which has the database compute the month
// again and shows the result.
class TdmWQM_automatico : public T_dmGeral {
    Q_OBJECT
public:
    ~TdmWQM_automatico() override;

    TkvOracleDataSet *QHistorico;
    const WQMMedicao::TAutomatico &Configuracao() const { return FConfiguracao; }
    // The month of the last filter, "mm/yyyy"; empty once the filter is removed.
    const QString &MesReferencia() const { return FsMesReferencia; }
    // Asks, runs the module's procedure for the filtered month, commits and refreshes. Without
    // a filtered month it says so and calls nothing.
    void Calcular();
    void RemoverFiltro() override;

protected:
    TdmWQM_automatico(QObject *AOwner, const QString &psClasse, TkvClasseForm poForm, TdmWQM_automatico **ppGlobal);
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void LimpaFiltroBase() override;
    void QPesquisaBeforeOpen() override;
    void ExecutaAtualizacao() override;

private:
    const WQMMedicao::TAutomatico &FConfiguracao;
    TkvClasseForm FoForm;
    TdmWQM_automatico **FppGlobal;
    QString FsMesReferencia;
};

// "Automático GCO (Real x Previsto)".
class TdmWQM_automaticoRO : public TdmWQM_automatico {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmWQM_automaticoRO(QObject *AOwner = nullptr);
};
// "Automático Adimplência".
class TdmWQM_automaticoCobr : public TdmWQM_automatico {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmWQM_automaticoCobr(QObject *AOwner = nullptr);
};
// "Automático GCO".
class TdmWQM_automaticoGCO : public TdmWQM_automatico {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmWQM_automaticoGCO(QObject *AOwner = nullptr);
};
// "Automático Causa Trabalhista".
class TdmWQM_automaticoTrab : public TdmWQM_automatico {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmWQM_automaticoTrab(QObject *AOwner = nullptr);
};
extern TdmWQM_automatico *dmWQM_automaticoRO;
extern TdmWQM_automatico *dmWQM_automaticoCobr;
extern TdmWQM_automatico *dmWQM_automaticoGCO;
extern TdmWQM_automatico *dmWQM_automaticoTrab;

// The screen of a computed measurement: "Mês de Referência:", the tabs "Dados da Referência"
// and "Dados Históricos" (receivables: the history is the list's level "Dados históricos",
// beneath it), the calculate action among the special actions.
class TFWQM_automatico : public TFWQM_PesquisaMedicao {
    Q_OBJECT
public:
    QString ValidarFiltro() override;
    // After each opening of the month: the module's columns and grouping.
    void MontaColunas();
    // With the history as the list's level: the history rows of the focused row's indicator
    // and scope only.
    void FiltraNivelHistorico();

    TkvTextEdit *edFiltroReferencia;
    QTabWidget *pcDados;
    QAction *ActionCalcular;

protected:
    explicit TFWQM_automatico(QObject *poDono);

private:
    TdmWQM_automatico *Modulo() const;
};

class TFWQM_automaticoRO : public TFWQM_automatico {
    Q_OBJECT
public:
    explicit TFWQM_automaticoRO(QObject *poDono) : TFWQM_automatico(poDono) {}
};
class TFWQM_automaticoCobr : public TFWQM_automatico {
    Q_OBJECT
public:
    explicit TFWQM_automaticoCobr(QObject *poDono) : TFWQM_automatico(poDono) {}
};
class TFWQM_automaticoGCO : public TFWQM_automatico {
    Q_OBJECT
public:
    explicit TFWQM_automaticoGCO(QObject *poDono) : TFWQM_automatico(poDono) {}
};
class TFWQM_automaticoTrab : public TFWQM_automatico {
    Q_OBJECT
public:
    explicit TFWQM_automaticoTrab(QObject *poDono) : TFWQM_automatico(poDono) {}
};
