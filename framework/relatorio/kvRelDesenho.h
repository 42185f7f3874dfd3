#pragma once

#include "kvRelDefinicao.h"

#include <QDialog>

#include <functional>

class QFormLayout;
class QGraphicsScene;
class QGraphicsView;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TkvRelMotor;

// The designer of stored reports: the definition as a tree (page, datasets, variables,
// dialog page, bands and their objects), a property editor for the chosen node, the page
// where objects are selected, moved and resized, a preview and saving ("Salvar" through the
// main data module, "Salvar como" to a file).
class TFkvRelDesenho : public QDialog {
    Q_OBJECT
public:
    TFkvRelDesenho(TkvRelMotor &pMotor, std::function<bool(bool pbSalvarComo)> pfSalvar, QWidget *pPai = nullptr);

    TkvRelDefinicao &Definicao() { return FDefinicao; }
    // Selects the node of a band (and object, or -1) in the tree.
    void Seleciona(int piBanda, int piObjeto);
    void Salva(bool pbSalvarComo);
    void Visualiza();
    // Runs a dataset's statement (read-only) and tells how many rows and which columns came.
    void TestaDados(int piDados);
    int Executa() { return exec(); }

private:
    void MontaArvore();
    void MontaPagina();
    void MostraPropriedades(QTreeWidgetItem *pItem);
    void Alterou();

    TkvRelMotor &FMotor;
    std::function<bool(bool)> FfSalvar;
    TkvRelDefinicao FDefinicao;
    QTreeWidget *FpArvore;
    QGraphicsScene *FpCena;
    QGraphicsView *FpPagina;
    QWidget *FpPropriedades;
    QFormLayout *FpFormulario;
    bool FbMontando = false;
};
