/*
 * Declares the module for a person's notes, the form that lists them and the form that edits one.
 */
#pragma once

#include "FORMBaseCadastro.h"
#include "gxr_SubEditorPessoa.h"

class TkvComboBoxLookupConstante;
class TkvMemo;

// The typed notes of a person.
class TdmGXR_Observacao : public TdmGXR_SubEditorPessoa {
    Q_OBJECT
public:
    // Q_INVOKABLE allows construction through Qt's meta-object system, without naming the class in
    // the calling code.
    Q_INVOKABLE explicit TdmGXR_Observacao(QObject *AOwner = nullptr);

    static TdmGXR_Observacao *CriaObservacao(QWidget *poLocal, int piCodPessoa, bool pbSomenteLeitura);
    // Appends a general note (type 114, item 1).
    void Adicionar(const QString &psDescricao);

protected:
    void PreencheParametros() override;
    // The notes query selects no V_CONSPADRAO column, so there is no field to name.
    QString CampoPadrao() const override { return QString(); }
};

class TFGXR_Observacao : public TFGXR_ListaPessoa {
    Q_OBJECT
public:
    explicit TFGXR_Observacao(QObject *poDono);
};

class TFGXR_ObservacaoCadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_ObservacaoCadastro(QObject *poDono);

    TkvComboBoxLookupConstante *edConsTipoObs;
    TkvMemo *edObservacao;
};
