#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADBGrid.h"

#include <functional>

class QTabWidget;
class TADM_ArvoreAcessos;
class TdmADM_Usuario;
class TkvCheckBoxCombo;
class TkvGridDBTableView;
class TkvOracleDataSet;

// The list of users and groups with, below it, what the focused row holds: its rights tree,
// groups, companies, stock places and operations, hierarchy nodes, approval limits, or, for a
// group, its members. A user shows the user's pages, a group "Usuários do Grupo"; the
// settings FINANCEIRO/ORÇAMENTO.ALÇADAS and GERAL/SAP keep the approval limits, the stock
// pages and "Hierarquia" hidden for everyone.
class TFADM_Usuario : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFADM_Usuario(QObject *poDono);

    TkvCheckBoxCombo *cbSituacao;
    QTabWidget *pcDetalhes;
    QTabWidget *pcEstoque;
    TADM_ArvoreAcessos *ArvoreAcessos;
    TkvGridDBTableView *grGrupos;
    TkvGridDBTableView *grEmpresas;
    TkvGridDBTableView *grLocais;
    TkvGridDBTableView *grOperacoes;
    TkvGridDBTableView *grHierarquia;
    TkvGridDBTableView *grAlcadas;
    TkvGridDBTableView *grUsuariosGrupo;
    QAction *acLogAcoes;
    QAction *acSenhaPadrao;

    // The pages by their captions ("Direitos de Acesso", "Empresas", …, "Estoque").
    bool PaginaVisivel(const QString &psTitulo) const;

protected:
    void showEvent(QShowEvent *pEvento) override;

private:
    struct TAcaoDetalhe {
        const char *sNome;
        QString sCaption;
        int iTipo;
    };
    QWidget *PaginaDetalhe(TkvGridDBTableView *poGrade, const char *psNome, const QList<TAcaoDetalhe> &paAcoes,
                           const std::function<void(int)> &pfAcao);
    void AjustaPaginas();
    // The captions of the detail grids, after each reading.
    void AjustaColunasDetalhes();
    TdmADM_Usuario *Modulo() const;

    struct TGradeDetalhe {
        TkvGridDBTableView *pGrade;
        TkvOracleDataSet *pDados;
        QList<TkvColunaGrade> aColunas;
    };
    QList<TGradeDetalhe> FaGradesDetalhe;
    QStringList FaSimNao;
    bool FbMostraAlcadas = false;
    bool FbMostraEstoque = true;
};
