#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

#include <QDialog>

class QDialogButtonBox;
class TkvDateEdit;
class TkvGridDBTableView;

// "Lote de Pagamento": the payment lots already closed (sent to the bank or settled) of the
// companies released to the user, newest first, with the highlighted lot's instalments. Three
// actions only: reverting the lot's approval ("Cancelar Lote", the delete action), recording
// that a DOC or TED came back from the payee's bank, and writing again the remittance file of
// a bank-file lot with remittance number 0.
class TdmPAGA_Lote : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmPAGA_Lote(QObject *AOwner = nullptr);

    TkvOracleDataSet *QTransacao;

    // "Cancelar Lote": the highlighted lot back to open, after the user confirms.
    void Apagar() override;
    // "Devolver DOC/TED": the highlighted instalment, with the return date asked.
    void DevolveDOC();
    // "Gravar cópia do arquivo transmissão do lote": bank-file lots only; the folder is
    // asked (the account's remittance folder offered). The file written, or empty.
    QString GravaCopia();
    // The highlighted lot's instalments (closed while the list is).
    void AbreTransacoes();

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;

private:
    QString TituloTela() const;
};

class TFPAGA_Lote : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFPAGA_Lote(QObject *poDono);

    TkvGridDBTableView *grTransacao;
    QAction *acDevolveDOC;
    QAction *acGravaCopia;
};

// "Devolução de DOC/TED": the date the payment came back (required).
class TFPAGA_Lote_DevolveDOC : public QDialog {
    Q_OBJECT
public:
    explicit TFPAGA_Lote_DevolveDOC(QWidget *pPai = nullptr);
    TkvDateEdit *edTDtDevolve;
    QDialogButtonBox *btBotoes;
    void accept() override;
};
