#pragma once

#include "FORMBaseCadastro.h"
#include "gxr_SubEditorPessoa.h"

class TkvComboBoxLookupConstante;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// The phones of a person.
class TdmGXR_telefone : public TdmGXR_SubEditorPessoa {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_telefone(QObject *AOwner = nullptr);

    static TdmGXR_telefone *CriaTelefone(QWidget *poLocal, int piCodPessoa, bool pbSomenteLeitura);
    // Appends a phone (item 1) with the type and default of a new row.
    void Adicionar(const QString &psDDD, const QString &psTelefone, const QString &psRamal);
    // The shown number of the current row from its parts.
    void PreencheApelido();

protected:
    void PreencheParametros() override;
    void NovoRegistro() override;
};

class TFGXR_Telefone : public TFGXR_ListaPessoa {
    Q_OBJECT
public:
    explicit TFGXR_Telefone(QObject *poDono);
};

class TFGXR_TelefoneCadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_TelefoneCadastro(QObject *poDono);

    TkvTextEdit *edDDD;
    TkvTextEdit *edTelefone;
    TkvTextEdit *edRamal;
    TkvComboBoxLookupConstante *edConsTpTelefone;
    TkvSimNaoComboBoxDB *edPadrao;

protected:
    void GravaDados() override;
};
