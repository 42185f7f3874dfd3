#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

class TkvGridDBTableView;

// "Liberação de Títulos para Pagamento": the open titles whose accounting rows wait for
// release (vw_fin_liberacaopag), grouped by company; "Liberar Pagamento" releases the selected
// titles in one transaction, and a refused title releases none.
class TdmFIN_Liberacao : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmFIN_Liberacao(QObject *AOwner = nullptr);

    void LiberarPagamento();
    // The record sheet of the focused title.
    void Consultar() override;

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
};

class TFFIN_Liberacao : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFFIN_Liberacao(QObject *poDono);
    QAction *acLiberarPagamento;
};
