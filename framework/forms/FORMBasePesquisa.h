#pragma once

#include "FORMBaseSemPesquisa.h"
#include "kvRelEstiloImpressao.h"

class QMenu;
class QModelIndex;
class QToolButton;
class TkvGridDBTableView;
class TkvBotaoRelatorio;
class TFkvRelPrevia;

// The default search form of every module: the grid with the record actions, the actions
// menu, the grid's resources and the user's saved layout.
class T_FormPesquisa : public T_FormSemPesquisa {
    Q_OBJECT
public:
    // poGrade: the list's view when a form wants its own kind (bands); a plain grid otherwise.
    explicit T_FormPesquisa(QObject *poDono, TkvGridDBTableView *poGrade = nullptr);

    TkvGridDBTableView *Grade() const { return cxGPesqDBTableView1; }
    void ApresentaDados() override;

    // Re-evaluates Incluir, Alterar and Excluir for the focused record of poView.
    void AtualizaAcoes(TkvGridDBTableView *poView);
    void AjustaFerramentas();
    QMenu *MenuEspeciais() const { return pmEspeciais; }
    // The "Ações" menu, where a module adds its own commands.
    QMenu *MenuAcoes() const { return pmAcoes; }

    bool FocoGridAuto() const { return FbFocoGridAuto; }
    void SetFocoGridAuto(bool pb) { FbFocoGridAuto = pb; }
    bool GravaLayout() const { return FbGravaLayout; }
    void SetGravaLayout(bool pb) { FbGravaLayout = pb; }
    // Base path of the user's layout files ("<views>/<name>_<user>"); empty before
    // CarregaPadroes or after "Voltar Padrão da Tela".
    const QString &NomeArquivoPropriedades() const { return FsNomeArquivoPropriedades; }
    void CarregaPadroes();
    void GravaPadroes();

    // "Imprimir Consulta": the list as the grid shows it (visible columns, group rows and
    // footers, every group open) in a print style, under the report logo and the caption.
    TkvRelDocumento DocumentoImpressao(const TkvEstiloImpressao &pEstilo);
    // Opens its preview (freed when closed).
    TFkvRelPrevia *ImprimirConsulta();

    virtual bool PermiteAlterar(const QModelIndex &pRegistro);
    virtual bool PermiteApagar(const QModelIndex &pRegistro);
    virtual bool PermiteIncluir();

    QAction *ActionNovo;
    QAction *ActionAlterar;
    QAction *ActionApagar;
    QAction *ActionConsultar;
    QAction *actionImprimirGrid;
    QAction *ActionExpandAll;
    QAction *ActionCollapseAll;
    QAction *ActionAutoAjustarColuna;
    QAction *ActionAutoAjustarLinha;
    QAction *actionVoltarPadrao;
    QAction *ActionSelecaoMultipla;

protected:
    void closeEvent(QCloseEvent *pEvento) override;
    void ExecutaFiltrar() override;
    void AtualizaAcoesFiltro() override;

private:
    void ApagarSelecionados();
    void VoltarPadrao();
    QString NomeBaseLayout() const;

    TkvGridDBTableView *cxGPesqDBTableView1;
    QToolButton *cxbbAcoes;

public:
    // The module's reports (menu code set by the controller from its report sub-menu).
    TkvBotaoRelatorio *const cxbbRelatorios;

private:
    QMenu *pmEspeciais;
    QMenu *pmAcoes;
    // Over group rows.
    QMenu *pmExpand;
    bool FbFocoGridAuto = true;
    bool FbGravaLayout = true;
    QString FsNomeArquivoPropriedades;
};
