#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "kvRegistroSistema.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QTabWidget;
class QTreeView;
class TkvArvoreDados;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvMemo;
class TkvRotuloItem;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// "Menu do Sistema": the rows of the main window's menu as a tree ("Estrutura") and as a flat
// list ("Listagem"); a new row goes under the row that was current.
class TdmGXRMenu : public T_dmRegistroSistema {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXRMenu(QObject *AOwner = nullptr);

    // A copy of the list's rows: the parent picker of the edit form.
    TkvOracleDataSet *memLup;
    int FiCodMenuAtual = -1;

    void Inserir() override;
    void Editar() override;
    void Apagar() override;

protected:
    void PreencheParametros() override;
    void AposAtualizar() override;

private:
    void GuardaAtual();
};

class TFGXRMenu : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXRMenu(QObject *poDono);

    QTabWidget *tabMenu;
    QTreeView *tlMenu;
    TkvArvoreDados *FpArvore;
    QLineEdit *edProcuraArvore;
    QLabel *lbInfoArvore;
    QAction *acAtualizarArvore;

    // Binds the data to the view of tab piAba only (0 the tree, 1 the grid).
    void MudaAba(int piAba);
    void AtualizaInfo();
    // Incluir, Alterar and Excluir of the tree's navigator (and its double-click).
    void AcaoArvore(TkvTipoAcaoCadastro peAcao);

private:
    QSortFilterProxyModel *FpFiltro;
};

class TFGXRMenu_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXRMenu_Cadastro(QObject *poDono);

    TkvTextEdit *edCodMenu;
    TkvTextEdit *edDescrMenu;
    TkvComboBoxLookup *edCodMenuPai;
    QComboBox *edIDImagemInterna;
    TkvTextEdit *edOrdem;
    TkvSimNaoComboBoxDB *edBoolAcessoRestrito;
    TkvSimNaoComboBoxDB *edBoolSemprePequeno;
    TkvSimNaoComboBoxDB *edBoolIniciaGrupo;
    TkvComboBoxLookupConstante *edTipo;
    TkvSimNaoComboBoxDB *edBoolPodeRepetir;
    TkvSimNaoComboBoxDB *edConsAtivo;
    TkvComboBoxLookup *edCodRelatorio;
    TkvMemo *edComando;

    // The kind rule and the report rule for the kind chosen now.
    void AplicaTipo();

protected:
    void _preparaTela() override;
    void GravaDados() override;
};
