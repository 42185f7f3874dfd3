#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "FIN_Controles.h"

class QAction;
class QStackedWidget;
class QTreeView;
class TkvArvoreDados;
class TkvCheckBox;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// "Classificação Financeira": the tree of income and expense classifications, written by
// PKGFIN.CLASSIFICACAOCAD (the database gives the key and the structure) and, after an insert
// or a change, PKGFIN.CADCLASSPADRAO (the collection default). Codes up to 0 are the system's:
// shown, never changed.
class TdmFIN_Classificacao : public T_dmRegistroFinanceiro {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmFIN_Classificacao(QObject *AOwner = nullptr);
    // A new row (no code yet) may be edited; an existing one only above 0.
    bool PermiteEdicao() override;

protected:
    void PreencheParametros() override;
    void AposAtualizar() override;
};

// The list as a table (first) or as a tree; "Tabela/Estrutura" of "Ações" switches them,
// binding the data to the view shown only.
class TFFIN_Classificacao : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFFIN_Classificacao(QObject *poDono);

    QAction *acTabelaEstrutura;
    QStackedWidget *pgVisoes;
    QTreeView *tlClassificacao;
    TkvArvoreDados *FpArvore;
    QAction *acArvoreIncluir;
    QAction *acArvoreAlterar;
    QAction *acArvoreExcluir;

    bool MostrandoArvore() const;
    void MostraArvore(bool pbArvore);
    // Incluir, Alterar and Excluir of the tree's navigator (and its double click).
    void AcaoArvore(TkvTipoAcaoCadastro peAcao);
    void AtualizaAcoesArvore();
};

class TFFIN_Classificacao_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFFIN_Classificacao_Cadastro(QObject *poDono);

    TkvComboBoxLookup *edCodClassificacaoPai;
    TkvTextEdit *edEstrutura;
    TkvTextEdit *edDescrClassificacao;
    TkvTextEdit *edOrdem;
    TkvComboBoxLookupConstante *edConsUso;
    TkvSimNaoComboBoxDB *edBoolContasAPagar;
    TkvSimNaoComboBoxDB *edBoolContasAReceber;
    TkvSimNaoComboBoxDB *edBoolLivroCaixa;
    TkvCheckBox *ckPadraoCobranca;

protected:
    void _preparaTela() override;
};
