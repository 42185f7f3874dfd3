#pragma once

#include "FORMBaseCadastro.h"

#include <QPointer>

class QPushButton;
class QLabel;
class QTabWidget;
class T_dmGeral;
class TdmPRSP_Prospeccao;
class TkvControleAcessoTela;
class TkvComboBoxLookup;
class TkvEditCPF_CNPJDB;
class TkvEditNomeDB;
class TkvGridDBTableView;
class TkvMemo;
class TkvTextEdit;

// "Edição de Empresa para Prospecção": the header (registration, code, status, CNPJ/CPF,
// names), the contacts beside the tabs "Dados Gerais", "Qualificação", "Histórico de
// atendimento", "Marcadores" and "Projetos". Every list is edited in a small dialog into its
// cache and saved with the prospect. A typed CNPJ/CPF fills the names and address from the
// customers or the public lookup.
class TFPRSP_Prospeccao_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    static constexpr int CiCodMenuProjetos = 276;

    explicit TFPRSP_Prospeccao_Cadastro(QObject *poDono);
    ~TFPRSP_Prospeccao_Cadastro() override;

    TkvTextEdit *edDHCadastro;
    TkvTextEdit *edCodigo;
    TkvComboBoxLookup *edStatus;
    TkvEditCPF_CNPJDB *edCNPJ;
    TkvEditNomeDB *edNomeEmpresa;
    TkvEditNomeDB *edApelido;

    TkvGridDBTableView *grContatos;
    QPushButton *btnIncluirContato;
    QPushButton *btnAlterarContato;
    QPushButton *btnExcluirContato;
    QPushButton *btnConsultarContato;

    QTabWidget *pcAbas;
    QWidget *tsDadosGerais;
    TkvMemo *edEndereco;
    QPushButton *btnEndereco;
    TkvComboBoxLookup *edRegiao;
    TkvComboBoxLookup *edSegmento;
    TkvComboBoxLookup *edTipoOrigem;
    TkvComboBoxLookup *edOrigem;
    TkvComboBoxLookup *edRepresentante;
    TkvMemo *edObservacao;

    TkvGridDBTableView *grServicos;
    QPushButton *btnIncluirServico;
    QPushButton *btnAlterarServico;
    QPushButton *btnExcluirServico;
    TkvGridDBTableView *grVisitas;
    QPushButton *btnIncluirVisita;
    QPushButton *btnAlterarVisita;
    QPushButton *btnExcluirVisita;
    QPushButton *btnConsultarVisita;
    // "Registrar atendimento", under the contacts: moves to "Histórico de atendimento" and
    // starts a new visit report (the tab alone when the prospect is read only).
    QLabel *lbNovaVisita;
    TkvGridDBTableView *grMarcadores;
    QPushButton *btnNovoMarcador;
    QPushButton *btnExcluirMarcador;
    QWidget *tsProjetos;
    TkvControleAcessoTela *acProjetos;
    // The projects module docked in the "Projetos" tab (on the first visit), freed with the form.
    QPointer<T_dmGeral> FoProjetos;

    // Enables the detail buttons after the lists and the closing date.
    void AtualizaAcoes();
    // The fill-in from the typed document (a message says why nothing was filled).
    void DocumentoMudou();
    void NovaVisita();

protected:
    void PreparaCampos() override;
    void GravaDados() override;

private:
    TdmPRSP_Prospeccao *FpModulo;
};
