#pragma once
// The cheque book's edit forms: a sequence of new cheques, and a blank cheque filled by hand.
#include "FORMBaseCadastro.h"

class TkvCurrencyEditDB;
class TkvDateEdit;
class TkvTextEdit;

// "Inclusão de Lote de Cheques": the first number in NUMCHEQUE, the last in CODCHEQUE.
class TFPAGA_Cheque_NovaNumeracao : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPAGA_Cheque_NovaNumeracao(QObject *poDono);
    TkvTextEdit *edNumeroInicial;
    TkvTextEdit *edNumeroFinal;
};

// "Edição Manual de Cheque".
class TFPAGA_Cheque_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPAGA_Cheque_Cadastro(QObject *poDono);
    TkvTextEdit *edCheque;
    TkvDateEdit *edDtEmissao;
    TkvTextEdit *edSituacao;
    TkvCurrencyEditDB *edValor;
    TkvTextEdit *edNominal;
};
