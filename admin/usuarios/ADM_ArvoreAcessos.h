#pragma once

#include <QWidget>

class QLineEdit;
class QSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class QTreeView;
class TdmADM_Usuario;

// The rights tree of the users' register ("Direitos de Acesso"): the menu entries by outline
// with their icons, the column "Acesso" (checked when the user holds the entry, himself or
// through a group) and, under an entry that groups give, the line "Acesso definido nos
// grupos". A click on "Acesso" writes at once; a right that comes from a group is refused.
// The find panel keeps the entries whose text holds what is typed, with their parents.
class TADM_ArvoreAcessos : public QWidget {
    Q_OBJECT
public:
    explicit TADM_ArvoreAcessos(TdmADM_Usuario *poModulo, QWidget *pPai = nullptr);

    enum { CiColunaRecurso = 0, CiColunaAcesso = 1 };
    // Roles of the "Recurso" item.
    enum { CiPapelCodMenu = Qt::UserRole + 1, CiPapelGrupos };

    QTreeView *tvAcesso;
    QLineEdit *edProcura;
    QToolButton *btMarcarTodos;
    QToolButton *btDesmarcarTodos;

    // Rebuilds the tree from the module's rights dataset, every node expanded.
    void Carrega();
    // The index (of the view's model) of an entry; invalid when it is not shown.
    QModelIndex Indice(int piCodMenu, int piColuna = CiColunaRecurso) const;

private:
    void Alterna(const QModelIndex &pIndice);

    TdmADM_Usuario *FpModulo;
    QStandardItemModel *FpModelo;
    QSortFilterProxyModel *FpFiltro;
};
