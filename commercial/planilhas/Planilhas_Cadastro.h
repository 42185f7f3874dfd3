#pragma once

#include "FORMBaseCadastro.h"

class QGroupBox;
class QPushButton;
class TkvComboBoxLookup;
class TkvDateEdit;
class TkvMemo;
class TkvTextEdit;

// "Edição de Planilha de Contrato": the header of a contract sheet. The model is chosen only
// while it is new and the start only while the sheet is drafted; the services are the
// contract company's, the models and unions follow the service; a service rendered at the
// provider's head office collapses the address group, a model without staffing hides the
// union, and a model priced by file (47) shows the file's item.
class TFCTCL_Planilhas_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Planilhas_Cadastro(QObject *poDono);

    TkvTextEdit *edNome;
    TkvDateEdit *edDtInicio, *edDtProxReaj, *edDtDatabase;
    TkvComboBoxLookup *edServico, *edFormaReajuste, *edModelo, *edSindicato;
    QGroupBox *grEndereco;
    TkvMemo *edEndereco;
    QPushButton *btnEndereco;
    TkvComboBoxLookup *edContato, *edEmpresaFat, *edCliente;
    TkvTextEdit *edDestinatario, *edInscMunicipal, *edInscEstadual, *edDocumento;
    TkvMemo *edObservacoes, *edTextoNota;
    QWidget *pnArquivo;
    TkvTextEdit *edArquivo;
    QPushButton *btnArquivo;

protected:
    void PreparaCampos() override;

private:
    TkvOracleDataSet *Linha() const;
    void Parametros();
    // The service's place and the model's staffing and file shown in the form.
    void AplicaServico();
    void AplicaModelo();
};
