#pragma once

#include "FORMBaseCadastro.h"

class TkvCurrencyEditDB;
class QGroupBox;
class QPushButton;
class QTabWidget;
class TdmCTCL_Servico;
class TkvCheckBox;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvGridDBTableView;
class TkvMemo;
class TkvTextEdit;

// "Contratos - Edição de Tipos de Serviço": description, invoice text, LC 116 item and REINF
// service; the groups "Configuração fiscal" and "INSS"; below, the companies that sell the
// type, its codes per municipality, its ledger accounts per billing event and the unions
// linked to it, each edited in a small form into its cache and saved with the type.
class TFCTCL_Servico_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Servico_Cadastro(QObject *poDono);

    // The two reduction texts' messages (the INSS rate is not 0 and the text is empty).
    static const QString CsMsgReducaoMateriais;
    static const QString CsMsgReducaoBeneficios;

    TkvTextEdit *edCodServico;
    TkvTextEdit *edNomeServico;
    TkvTextEdit *edTextoNota;
    TkvComboBoxLookup *edCodLCP116;
    TkvComboBoxLookup *edServicoReinf;
    TkvCheckBox *cbCalcSocial;
    TkvCheckBox *cbLiberadoOS;

    QGroupBox *grpFiscal;
    TkvCurrencyEditDB *edPercIRRF;
    TkvComboBoxLookup *edBaseIR;
    TkvCheckBox *cbISSSemDeducao;
    TkvCheckBox *cbFixarMatriz;
    TkvComboBoxLookupConstante *edCSTPIS;
    TkvComboBoxLookupConstante *edCSTCOFINS;

    QGroupBox *grpINSS;
    TkvCurrencyEditDB *edPercINSS;
    TkvCheckBox *cbPodeReduzirBaseINSS;
    TkvCurrencyEditDB *edPercReduzBaseMaterial;
    TkvMemo *edTextoReducaoBaseINSS;
    TkvMemo *edTextoReducaoBeneficios;
    TkvTextEdit *edCompTxtNFMateriais;
    TkvTextEdit *edCompTxtNFBeneficios;

    QTabWidget *pcDetalhes;
    TkvGridDBTableView *grEmpresas;
    QPushButton *btnIncluirEmpresa;
    QPushButton *btnAlterarEmpresa;
    QPushButton *btnExcluirEmpresa;
    TkvGridDBTableView *grMunicipios;
    QPushButton *btnIncluirMunicipio;
    QPushButton *btnAlterarMunicipio;
    QPushButton *btnExcluirMunicipio;
    QWidget *itContabil;
    TkvGridDBTableView *grContas;
    QPushButton *btnAlterarConta;
    TkvGridDBTableView *grSindicatos;
    QPushButton *btnIncluirSindicato;
    QPushButton *btnExcluirSindicato;

protected:
    void PreparaCampos() override;
    bool ValidaCampos() override;
    void GravaDados() override;

private:
    TdmCTCL_Servico *FpModulo;
};
