#pragma once

#include "FORMBaseCadastro.h"
#include "gxr_SubEditorPessoa.h"

class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvMapa;
class TkvNucleoEndereco;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// The addresses of a person.
class TdmGXR_Endereco : public TdmGXR_SubEditorPessoa {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_Endereco(QObject *AOwner = nullptr);

    static TdmGXR_Endereco *CriaEndereco(QWidget *poLocal, int piCodPessoa, bool pbSomenteLeitura);
    // Appends a commercial address, item 1, as the default; the street type and the state
    // and city codes stay empty (the package resolves the names).
    void Adicionar(const QString &psLogradouro, const QString &psNumero, const QString &psComplemento,
                   const QString &psBairro, const QString &psUF, const QString &psCidade, const QString &psCEP);
    // The display columns of the current row from its parts.
    void PreencheCamposCompostos();
    static void PreencheCamposCompostos(TkvOracleDataSet &poDados);

protected:
    void PreencheParametros() override;
    void NovoRegistro() override;
};

class TFGXR_Endereco : public TFGXR_ListaPessoa {
    Q_OBJECT
public:
    explicit TFGXR_Endereco(QObject *poDono);

protected:
    bool eventFilter(QObject *poObjeto, QEvent *poEvento) override;
};

class TFGXR_EnderecoCadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_EnderecoCadastro(QObject *poDono);

    TkvComboBoxLookupConstante *edConsTpEndereco;
    TkvSimNaoComboBoxDB *edPadrao;
    TkvTextEdit *edCEP;
    TkvComboBoxLookup *edLogradouroTipo;
    TkvTextEdit *edLogradouro;
    TkvTextEdit *edNumero;
    TkvTextEdit *edComplemento;
    TkvTextEdit *edBairro;
    TkvComboBoxLookup *edUF;
    TkvComboBoxLookup *edCidade;
    TkvMapa *mapa;
    TkvNucleoEndereco *Nucleo() const { return FpNucleo; }

protected:
    void _preparaTela() override;
    void GravaDados() override;

private:
    TkvNucleoEndereco *FpNucleo;
};
