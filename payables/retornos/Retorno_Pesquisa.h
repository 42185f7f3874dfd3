#pragma once

#include "FORMBasePesquisa.h"

class QListWidget;
class QPlainTextEdit;
class QToolButton;
class TkvComboBoxLookup;

// "Retorno de Pagamento Eletrônico": the company, the account ("Conta Corrente:"), the files
// of its return folder, its unprocessed return lots; the items below, and under them the
// lines of the files imported (fixed-pitch).
class TFPAGA_Retorno : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFPAGA_Retorno(QObject *poDono);
    void AplicaFiltroEmpresa() override;
    void AtualizaAcoesRetorno();
    // The accounts of the filter's company that pay and have a return folder.
    void ListaContas();

    TkvComboBoxLookup *edCodConta;
    QListWidget *lbArquivos;
    TkvComboBoxLookup *edLote;
    QPlainTextEdit *mmProgresso;
    QToolButton *btProcessar;
    QAction *acProcessar;
};
