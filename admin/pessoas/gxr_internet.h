/*
 * Declares the module that holds a person's internet addresses, the form that lists them and the
 * form that edits one.
 */
#pragma once

#include "FORMBaseCadastro.h"
#include "gxr_SubEditorPessoa.h"

// The controls appear below only as pointers, so these declarations are enough here.
class TkvComboBoxLookupConstante;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// The e-mail and web addresses of a person.
class TdmGXR_Internet : public TdmGXR_SubEditorPessoa {
    Q_OBJECT
public:
    // Q_INVOKABLE lets Qt's meta-object system build the module at run time from its class.
    Q_INVOKABLE explicit TdmGXR_Internet(QObject *AOwner = nullptr);

    static TdmGXR_Internet *CriaInternet(QWidget *poLocal, int piCodPessoa, bool pbSomenteLeitura);
    // Appends an e-mail address (item 1), the new default.
    void Adicionar(const QString &psDescricao);

protected:
    void PreencheParametros() override;
    void NovoRegistro() override;
};

class TFGXR_Internet : public TFGXR_ListaPessoa {
    Q_OBJECT
public:
    explicit TFGXR_Internet(QObject *poDono);
};

class TFGXR_InternetCadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_InternetCadastro(QObject *poDono);

    TkvComboBoxLookupConstante *edConsTpInternet;
    TkvSimNaoComboBoxDB *edPadrao;
    TkvTextEdit *edDescInternet;
};
