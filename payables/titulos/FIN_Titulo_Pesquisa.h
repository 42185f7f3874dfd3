#pragma once

#include "FORMBasePesquisa.h"

class QAction;
class TdmFIN_Titulo;
class TkvCheckBoxCombo;
class TkvFiltroDataEdit;
class TkvFiltroInteiroEdit;
class TkvFiltroTextoEdit;

// "Títulos a Pagar": the titles with their filters (situation, payment period, cost centre of
// the apportionment, dates, payee, internal document) and the treasury's actions: release and
// its cancellation, cancelling a manual settlement, renegotiation, deleting a cancelled title
// and the simple spreadsheet import. Deleting from the list only while the title is open.
class TFFIN_Titulo : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFFIN_Titulo(QObject *poDono);

    // The list's filter conditions, in the order they narrow the list.
    QStringList Condicoes() const;

    bool PermiteAlterar(const QModelIndex &pRegistro) override;
    bool PermiteApagar(const QModelIndex &pRegistro) override;
    // Shows the actions that the focused title's situation allows.
    void AtualizaAcoesTitulo();

    TkvCheckBoxCombo *cbSituacao;
    TkvFiltroDataEdit *edPeriodoPagamento;
    TkvFiltroInteiroEdit *edCodCC;
    TkvFiltroTextoEdit *edNomeCC;
    TkvFiltroDataEdit *edCadastro;
    TkvFiltroDataEdit *edEmissao;
    TkvFiltroTextoEdit *edFavorecido;
    TkvFiltroTextoEdit *edCNPJCPF;
    TkvFiltroInteiroEdit *edDocumentoInterno;

    QAction *acLiberar;
    QAction *acCancelarLiberacao;
    QAction *acCancelarBaixa;
    QAction *acRenegociar;
    QAction *acExcluirCancelado;
    QAction *acImportarSimples;
    // The received invoice of a title that came from a purchase.
    QAction *acVerDocumento;

private:
    TdmFIN_Titulo *Modulo() const;
    int SituacaoAtual() const;
};
