#pragma once

#include "FORMBasePesquisa.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class TkvGridDBTableView;
class TkvOrganograma;
class TkvTextEdit;
class TdmCTCL_Estrutura;

// "Hierarquia de Regionalização": the nodes as a tree list and as a grid with the help
// text, the organisation chart ("Árvore", bound when first expanded), the cost centres of the
// current node, those outside every hierarchy, and the search of a cost-centre code.
class TFCTCL_Estrutura : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFCTCL_Estrutura(QObject *poDono);

    // Fills the tree list (and, once bound, the chart) from the nodes.
    void MontaArvore();
    // "Adicionar ao nó selecionado", "Inclui CCusto", "Exclui CCusto".
    void AdicionarSelecionados();
    void IncluiCCusto();
    void ExcluiCCusto();
    // "Salvar": the whole chart as a PNG in the working folder; the path, empty on failure.
    QString SalvarImagem();
    // The captions and order of the three grids' columns, once they are open.
    void DefineColunas();

    QTreeWidget *treeNos;
    QLabel *lbAjuda;
    QGroupBox *grArvore;
    TkvOrganograma *orgNos;
    QPushButton *btnGirar, *btnExpandir, *btnRecolher, *btnZoom, *btnSalvar;
    TkvGridDBTableView *grCCustos;
    QPushButton *btnIncluiCCusto, *btnExcluiCCusto;
    QGroupBox *grFora;
    TkvGridDBTableView *grCCFora;
    QPushButton *btnAdicionar;
    TkvTextEdit *edLocalizar;

private:
    TdmCTCL_Estrutura *Modulo() const;
    void SincronizaSelecao();
    bool FbOrganogramaLigado = false;
    bool FbSincronizando = false;
};
