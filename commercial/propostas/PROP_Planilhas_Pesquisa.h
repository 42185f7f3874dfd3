#pragma once

#include "FORMBasePesquisa.h"

#include <QMap>

class QSplitter;
class QTabWidget;
class QLabel;
class TkvCheckBoxCombo;
class TkvOracleDataSet;
class TkvControleAcessoTela;
class TkvGridDBTableView;

// "Planilhas do Projeto": the sheets of a project with their situation filter (rejected and
// cancelled hidden until ticked), the versions of the focused sheet under the list and its
// pricing beside them.
class TFPROP_Planilhas_Pesquisa : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFPROP_Planilhas_Pesquisa(QObject *poDono);
    // The versions' columns, once their rows are read.
    void ColunasVersoes();
    // The card of the focused sheet (blank without one).
    void MostraDetalhes(TkvOracleDataSet &poPlanilhas);
    // Deleting a sheet asks for its own access code besides the sheet's editable state.
    bool PermiteApagar(const QModelIndex &pRegistro) override;
    bool PermiteAlterar(const QModelIndex &pRegistro) override;
    // The state actions follow the focused sheet (all off while the versions are closed).
    void AtualizaEstados();

    TkvCheckBoxCombo *cbSituacao;
    QTabWidget *pcDetalhes;
    TkvGridDBTableView *grVersoes;
    QWidget *pnDetalhes;
    // The card's value labels by column.
    QMap<QString, QLabel *> FaDetalhes;
    // Where the pricing of the focused version is docked.
    QWidget *pnPrecificacao;
    QSplitter *spPrecificacao;
    // The delete code of the sheets; the release code of a blocked one.
    TkvControleAcessoTela *acExcluir;
    TkvControleAcessoTela *acDesbloqueio;
    QAction *acAguardarAceite, *acRegistrarAceite, *acCancelarPlanilha, *acDesbloquear, *acEstornarAprovacao,
        *acDuplicarPlanilha;
};
