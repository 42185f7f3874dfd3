#pragma once

#include "FORMBaseCadastro.h"
#include "gxr_SubEditorPessoa.h"

class QStringListModel;
class TkvComboBoxLookup;
class TkvDateEdit;
class TkvTextEdit;

// The documents of a person, one per document type; the types offered depend on the kinds
// of the owner (company, customer, supplier, employee, legal or natural person).
class TdmGXR_Documentos : public TdmGXR_SubEditorPessoa {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_Documentos(QObject *AOwner = nullptr);

    static TdmGXR_Documentos *CriaDocumentos(QWidget *poLocal, int piCodPessoa, bool pbEmpresa, bool pbCliente,
                                             bool pbFornecedor, bool pbFuncionario, bool pbJuridica, bool pbFisica,
                                             bool pbSomenteLeitura);
    void Adicionar(const QVariant &pvNrDocumento, const QVariant &pvCodDocumento, const QVariant &pvIDTabelaOrigem,
                   const QVariant &pvDtValidade, const QVariant &pvDtEmissao);
    // The condition of the type lookup for the owner's kinds.
    QString FiltroTipo() const;

    bool FbEmpresa = false;
    bool FbCliente = false;
    bool FbFornecedor = false;
    bool FbJuridica = false;
    bool FbFisica = false;
    bool FbFuncionario = false;

protected:
    void PreencheParametros() override;
    QString CampoPadrao() const override { return QString(); }
};

class TFGXR_Documentos : public TFGXR_ListaPessoa {
    Q_OBJECT
public:
    explicit TFGXR_Documentos(QObject *poDono);
};

class TFGXR_DocumentosCadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_DocumentosCadastro(QObject *poDono);

    TkvComboBoxLookup *edCodDocumento;
    TkvTextEdit *edNrDocumento;
    TkvDateEdit *edDtEmissao;
    TkvDateEdit *edDtValidade;
    // The numbers the chosen type's stored query suggests.
    QStringList Sugestoes() const;

protected:
    void GravaDados() override;

private:
    void TipoMudou();

    QStringListModel *FpSugestoes;
    QWidget *FpItemEmissao = nullptr;
    QWidget *FpItemValidade = nullptr;
};
