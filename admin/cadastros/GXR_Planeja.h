#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "KOVADMMemoria.h"
#include "kvRegistroSistema.h"

class QComboBox;
class QTabWidget;
class TkvCheckBoxCombo;
class TkvComboBoxLookupConstante;
class TkvDateEdit;
class TkvGantt;
class TkvRichEdit;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;
struct TkvEventoGantt;

// "Planejamento de desenvolvimento": the planned changes of the system, and the open ones laid
// out one working day after another on a Gantt chart ("Programação"), the shortest of a day
// first, at the planning place's working days and hours.
class TdmGXR_Planeja : public T_dmRegistroSistema {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_Planeja(QObject *AOwner = nullptr);

    // The scheduled items: every item not done (26) with its place on the chart.
    TkvOracleDataSet *QAgenda;

    // The chart's events from the scheduled items.
    QList<TkvEventoGantt> Eventos() const;
    void AoFecharPesquisa() override;

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void AposAtualizar() override;
};

class TFGXR_Planeja : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_Planeja(QObject *poDono);
    TkvCheckBoxCombo *cbSituacoes;
    QTabWidget *tabPlaneja;
    TkvGantt *schProgramacao;
};

class TFGXR_Planeja_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_Planeja_Cadastro(QObject *poDono);
    TkvComboBoxLookupConstante *edConsSituacao;
    TkvTextEdit *edModulo;
    TkvRichEdit *edDescricao;
    TkvSimNaoComboBoxDB *edBoolMostraUsuario;
    TkvSimNaoComboBoxDB *edBoolMostraTI;
    QComboBox *edConsTpMudanca;
    TkvTextEdit *edEmailSolicitante;
    TkvTextEdit *edGrauPrioridade;
    TkvDateEdit *edDtPrevEntrega;
    TkvTextEdit *edHorasPrevistas;

protected:
    void _preparaTela() override;
    void GravaDados() override;
};

// "Recursos futuros": the planned items users may see, grouped by forecast date, category,
// application and module.
class TdmGXR_Futuro : public T_DMMemoria {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_Futuro(QObject *AOwner = nullptr);
    bool PermiteEdicao() override { return false; }
    bool PermiteInclusao() override { return false; }

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
    void memDadosBeforeOpenQuery(TkvOracleDataSet &poDataSet) override;
};

class TFGXR_Futuro : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_Futuro(QObject *poDono);
};
