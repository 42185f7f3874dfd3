#pragma once

#include "FORMBasePesquisa.h"

#include <QMap>

class QCheckBox;
class QGroupBox;
class QLabel;
class QSplitter;
class QTabWidget;
class QVBoxLayout;
class TkvControleAcessoTela;
class TkvGridDBTableView;
class TdmCTCL_Planilhas;
class TFCTCL_Planilhas_Referencias;

// "Planilhas do Contrato": on the left, the group "Detalhes da Planilha" with the list of the
// contract's sheets (and its summary row) over the card and the versions of the selected
// sheet; on the right, the billing history and the pricing of the focused version. The
// special actions are the version operations, enabled by what is focused.
class TFCTCL_Planilhas_Pesquisa : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFCTCL_Planilhas_Pesquisa(QObject *poDono);

    void ColunasLista();
    void ColunasVersoes();
    // The card of the selected sheet (blank on the summary row).
    void MostraDetalhes();
    // Every action of the screen from what the module stands on.
    void AtualizaAcoesPlanilha();
    bool PermiteAlterar(const QModelIndex &pRegistro) override;
    bool PermiteApagar(const QModelIndex &pRegistro) override;
    bool AcessoExcluir();
    bool AcessoRetornar();

    QCheckBox *ckAtivas;
    QSplitter *spPrincipal;
    QGroupBox *grDetalhes;
    QTabWidget *pcPlanilha;
    QWidget *pnCartao;
    QMap<QString, QLabel *> FaDetalhes;
    TkvGridDBTableView *grVersoes;
    QTabWidget *pcDireita;
    // The billing history's page: its own screen part is placed in lyFaturamento.
    QWidget *tsFaturamento;
    QVBoxLayout *lyFaturamento;
    TFCTCL_Planilhas_Referencias *pnHistorico;
    QWidget *tsPrecificacao;
    QWidget *pnPrecificacao;

    QAction *acAprovar, *acTornarOperacional, *acCancelarSimulacao, *acNovaVersao, *acSimulacao, *acReajuste,
        *acRetornar, *acCopiarComercial, *acCopiarOutro, *acAjustarModelo, *acForcarTotal;
    TkvControleAcessoTela *caExcluir;
    TkvControleAcessoTela *caRetornar;

private:
    TdmCTCL_Planilhas *Modulo() const;
};
