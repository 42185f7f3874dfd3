#pragma once

#include "FORMBaseCadastro.h"

class QPushButton;
class TkvComboBoxLookup;
class TkvComboBoxLookupCidade;
class TkvComboBoxLookupConstante;
class TkvComboBoxLookupEmpresa;
class TkvComboBoxLookupEstado;
class TkvGridDBTableView;
class TkvTextEdit;
class TdmCTCL_centrodecustos;

// The edit form of a cost centre: the code as CCUSTO/CODCC.AUTOMATICO says, the customer
// (which brings its state and city), state and city, the centralising cost centre (one level
// deep), the node of the hierarchy (only when including) and the purchase regions.
class TFCTCL_centrodecusto_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_centrodecusto_Cadastro(QObject *poDono);

    TkvTextEdit *edCodCCusto;
    TkvComboBoxLookupConstante *edSituacao;
    TkvTextEdit *edCodCC;
    TkvComboBoxLookup *edCliente;
    TkvTextEdit *edComplemento;
    TkvTextEdit *edApelido;
    TkvComboBoxLookupConstante *edTipo;
    TkvComboBoxLookupEmpresa *edEmpresa;
    TkvComboBoxLookup *edRota;
    TkvTextEdit *edCodExterno;
    TkvComboBoxLookupConstante *edRegime;
    TkvComboBoxLookupEstado *edEstado;
    TkvComboBoxLookupCidade *edCidade;
    TkvComboBoxLookup *edCentralizador;
    TkvComboBoxLookup *edNo;
    TkvGridDBTableView *grRegioes;
    QPushButton *btnIncluirRegiao;
    QPushButton *btnExcluirRegiao;

protected:
    void PreparaCampos() override;
    void LiberaDados() override;
    void GravaDados() override;

private:
    // Whether a control's new value differs from its field: a change of the user's, not the
    // row being shown (connected before the data source's own handler).
    bool MudouDoCampo(const QVariant &pvValor, const char *psCampo) const;
    void ClienteMudou();
    void EstadoMudou();
    TdmCTCL_centrodecustos *FpModulo;
};
