#pragma once

#include "FORMBaseCadastro.h"

class QGroupBox;
class QPushButton;
class TdmPRSP_VisitaTecnica;
class TkvComboBoxLookup;
class TkvComboBoxLookupEmpresa;
class TkvCurrencyEditDB;
class TkvDataHoraEdit;
class TkvGridDBTableView;
class TkvMemo;
class TkvTextEdit;

// "Edição de Solicitação de Visita Técnica": the request (project, company, kind, who asks and
// who is asked, the scheduled date and time, both material values, notes; all required), and
// below it the survey: "Quadro" (the staff table) and "Equipamentos", each edited in its dialog
// into its cache and saved with the request.
class TFPRSP_VisitaTecnica_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPRSP_VisitaTecnica_Cadastro(QObject *poDono);

    TkvComboBoxLookup *edProjeto;
    TkvComboBoxLookupEmpresa *edEmpresa;
    TkvComboBoxLookup *edTipo;
    TkvTextEdit *edSolicitante;
    TkvTextEdit *edSolicitado;
    TkvDataHoraEdit *edAgendamento;
    TkvCurrencyEditDB *edMatConsumo;
    TkvCurrencyEditDB *edMatAplicacao;
    TkvMemo *edObservacoes;

    QGroupBox *grpQuadro;
    TkvGridDBTableView *grQuadro;
    QPushButton *btnIncluirQuadro;
    QPushButton *btnEditarQuadro;
    QPushButton *btnExcluirQuadro;
    QGroupBox *grpEquipamentos;
    TkvGridDBTableView *grEquipamentos;
    QPushButton *btnIncluirEquipamento;
    QPushButton *btnEditarEquipamento;
    QPushButton *btnExcluirEquipamento;

    // Enables the detail buttons after the lists.
    void AtualizaAcoes();

protected:
    void PreparaCampos() override;
    bool ValidaCampos() override;
    void GravaDados() override;

private:
    TdmPRSP_VisitaTecnica *FpModulo;
};
