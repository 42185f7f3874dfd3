#pragma once

#include "FORMBasePesquisa.h"

class QAction;
class TdmSFCT_Pendente;
class TkvCheckBoxCombo;
class TkvDateEdit;

// "Faturamento Pendente": the due rows up to "Data Limite:" in the companies ticked, their
// problem column and invoice text, and the five billing actions (in the actions menu and the
// grid's popup). A selection holds rows of one billing situation only: that of its first row.
class TFSFCT_Pendente : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFSFCT_Pendente(QObject *poDono);

    // The dataset rows selected, in the order they joined the selection.
    QList<int> LinhasNaOrdem() const;
    // Columns, footer and preview line of the list (after every refresh).
    void PreparaGrade();
    // Enables the actions for the focused row.
    void AtualizaAcoesPendente();
    // The list is read-only: rows change only through the actions.
    bool PermiteAlterar(const QModelIndex &pRegistro) override;
    bool PermiteApagar(const QModelIndex &pRegistro) override;
    bool PermiteIncluir() override;

    TkvDateEdit *edDataLimite;
    TkvCheckBoxCombo *cbEmpresas;

    QAction *ActionLiberar;
    QAction *ActionBloquear;
    QAction *ActionFaturar;
    QAction *acMedicao;
    QAction *acNaoFaturar;

protected:
    void showEvent(QShowEvent *pEvento) override;

private:
    TdmSFCT_Pendente *Modulo() const;
    int Situacao(int piLinha) const;
    void SelecaoMudou();

    QList<int> FaOrdem;
    bool FbMostrado = false;
    bool FbAjustandoSelecao = false;
};
