#pragma once

#include "kvRelDefinicao.h"

#include <QDialog>

#include <functional>

class QFormLayout;
class QGraphicsScene;
class QGraphicsView;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TkvRelMotor;

// The designer of stored reports: the definition as a tree (page, datasets with their typed
// parameters, variables, the dialog page and its controls, bands and their objects), a
// property editor for the chosen node, two pages where objects and controls are selected,
// moved and resized (the report's bands and the dialog page), the palette of dialog
// controls, a preview and saving ("Salvar" through the main data module, "Salvar como" to a
// file). It edits the definition only through its structures, so what it writes is the
// definition format the engine reads.
class TFkvRelDesenho : public QDialog {
    Q_OBJECT
public:
    TFkvRelDesenho(TkvRelMotor &pMotor, std::function<bool(bool pbSalvarComo)> pfSalvar, QWidget *pPai = nullptr);

    TkvRelDefinicao &Definicao() { return FDefinicao; }
    // Selects the node of a band (and object, or -1) in the tree.
    void Seleciona(int piBanda, int piObjeto);
    void SelecionaDados(int piDados);
    void SelecionaVariavel(int piVariavel);
    // The dialog page itself (an empty path) or one of its controls: indices from the page
    // down through panels and group boxes.
    void SelecionaDialogo(const QList<int> &paCaminho = {});

    // What the tool bar and the palette do, on the node chosen in the tree.
    void NovosDados();
    void NovaVariavel();
    void NovaBanda(TkvRelTipoBanda peTipo);
    void NovoObjeto(TkvRelTipoObjeto peTipo);
    // Puts a control on the dialog page, or inside the chosen panel or group box.
    void NovoControle(TkvRelTipoControle peTipo);
    void Exclui();
    void Move(int piPassos);    // the chosen dataset, variable, control, band or object

    // What keeps the definition from being saved ("" when it may be): nameless or repeated
    // datasets and controls, a master that is not a dataset, nameless parameters.
    QString Problema() const;
    void Salva(bool pbSalvarComo);
    void Visualiza();
    // Runs a dataset's statement (read-only) and tells how many rows and which columns came.
    void TestaDados(int piDados);
    int Executa() { return exec(); }

private:
    // The kinds of node of the tree (the items' type).
    enum { CiNoPagina = 1, CiNoDados, CiNoVariavel, CiNoDialogo, CiNoBanda, CiNoObjeto, CiNoControle };
    enum { CiAbaPagina = 0, CiAbaDialogo = 1 };

    void MontaArvore();
    void MontaPagina();
    void MontaDialogo();
    void MostraPropriedades(QTreeWidgetItem *pItem);
    void LimpaPropriedades();
    void Alterou();
    // The control a tree path names, or nullptr.
    TkvRelControle *Controle(const QList<int> &paCaminho);
    std::vector<TkvRelControle> *ListaDoControle(const QList<int> &paCaminho);
    QStringList NomesDeControles() const;
    void SelecionaNo(int piTipo, const QVariant &pvIndice, int piObjeto = -1);

    // Property editors of each kind of node (kvRelDesenhoPropriedades.cpp).
    void PropriedadesPagina();
    void PropriedadesDados(QTreeWidgetItem *pItem, int piDados);
    void PropriedadesVariavel(QTreeWidgetItem *pItem, int piVariavel);
    void PropriedadesDialogo();
    void PropriedadesControle(QTreeWidgetItem *pItem, const QList<int> &paCaminho);
    void PropriedadesBanda(int piBanda);
    void PropriedadesObjeto(QTreeWidgetItem *pItem, int piBanda, int piObjeto);
    void CampoTexto(const QString &psRotulo, QString &psValor, const char *psNome, std::function<void()> pfDepois = {});
    void CampoNumero(const QString &psRotulo, double pnValor, const char *psNome, std::function<void(double)> pfGrava,
                     int piDecimais = 1);
    void CampoLogico(const QString &psRotulo, bool &pbValor, const char *psNome, std::function<void()> pfDepois = {});
    void CampoSQL(QString &psSQL, const char *psNome);

    TkvRelMotor &FMotor;
    std::function<bool(bool)> FfSalvar;
    TkvRelDefinicao FDefinicao;
    QTreeWidget *FpArvore;
    QTabWidget *FpAbas;
    QGraphicsScene *FpCena;
    QGraphicsView *FpPagina;
    QGraphicsScene *FpCenaDialogo;
    QGraphicsView *FpDialogo;
    QWidget *FpPropriedades;
    QFormLayout *FpFormulario;
    bool FbMontando = false;
};
