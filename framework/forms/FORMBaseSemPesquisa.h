#pragma once

#include "FORMBase.h"

#include <QPointer>

class IkvControladorPesquisa;
class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TkvComboBoxLookupEmpresa;

// Module screen bound to its controller: the collapsible filter panel with the company
// filter and the statistics of the last query. The owner must be the controller.
class T_FormSemPesquisa : public T_FormBasico {
    Q_OBJECT
public:
    explicit T_FormSemPesquisa(QObject *poDono);
    ~T_FormSemPesquisa() override;

    IkvControladorPesquisa *Dados() const { return oDados; }
    void ApresentaDados() override;
    virtual void MostraTela();
    // The error text of the filter controls; empty when the filter is valid.
    virtual QString ValidarFiltro();
    virtual void AplicaFiltroEmpresa();

    bool DeveValidarFiltro() const { return fbDeveValidarFiltro; }
    void SetDeveValidarFiltro(bool pb) { fbDeveValidarFiltro = pb; }

    // A filter control of the module, caption on top, in the filter group.
    void AdicionaControleFiltro(const QString &psCaption, QWidget *poControle);
    // Company of the company filter, -1 when none is chosen.
    int EmpresaFiltro() const;
    void SetEmpresaFiltro(int piCodEmpresa);
    void SetEmpresaFiltroVisivel(bool pbVisivel);
    bool GrupoFiltroTemItemVisivel() const;
    bool FiltroRecolhido() const;
    void SetFiltroRecolhido(bool pbRecolhido);
    void SetFiltroVisivel(bool pbVisivel);

    void IniciaEstatistica();
    void MostraEstatistica(const QString &psTempoBD, const QString &psRegistros, const QString &psTempoCarga);

    QAction *ActionFiltrar;
    QAction *ActionRemoverFiltro;

protected:
    void closeEvent(QCloseEvent *pEvento) override;
    virtual void ExecutaFiltrar();
    virtual void ExecutaRemoverFiltro();
    virtual void AtualizaAcoesFiltro() {}
    // Where a descendant puts its list.
    QVBoxLayout *LayoutPesquisa() const { return FpLayoutPesquisa; }
    QWidget *GrupoFerramenta() const { return FpGrupoFerramenta; }

    IkvControladorPesquisa *oDados = nullptr;
    QPointer<QObject> FpDono;

private:
    void AjustaCaptionEmpresa();

    bool fbDeveValidarFiltro = true;
    QWidget *FpGrupoFiltro;
    QToolButton *FpBotaoExpandir;
    QWidget *FpConteudoFiltro;
    QWidget *FpGrupoFiltroControles;
    QVBoxLayout *FpLayoutControles;
    QWidget *FpItemEmpresa;
    TkvComboBoxLookupEmpresa *edGrupoFiltroEmpresa;
    QPushButton *cxButtonFiltrar;
    QCheckBox *ckAutoRetrai;
    QLineEdit *edEstatisticaTempoBD;
    QLineEdit *edEstatisticaRegistros;
    QLineEdit *edEstatisticaTempoCarga;
    QFormLayout *FpLayoutEstatistica;
    QVBoxLayout *FpLayoutPesquisa;
    QWidget *FpGrupoFerramenta;
};
