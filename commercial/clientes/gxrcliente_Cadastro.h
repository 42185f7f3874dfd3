#pragma once

#include "FORMBaseCadastro.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TdmCTCL_Cliente;
class TkvCheckBox;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvDateEdit;
class TkvEditCPF_CNPJDB;
class TkvEditorLogo;
class TkvGridDBTableView;
class TkvTextEdit;

// A customer's edit form: the document (validated before anything else of a new customer:
// an invalid one or a customer's stops there, a person's fills the form from that person, an
// unknown CNPJ from the CNPJ lookup), the customer's data and logo, the natural-person or
// legal-entity data, the five lists of its person, its contacts (a new customer's typed in
// place), and, when only shown, its follow-up notes and fiscal history.
class TFCTCL_cliente_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_cliente_Cadastro(QObject *poDono);

    TkvTextEdit *edCodCliente;
    QCheckBox *ckEstrangeiro;
    QWidget *pnDocumento = nullptr;
    TkvEditCPF_CNPJDB *edDocumento;
    QPushButton *btnValidarDocumento;
    QGroupBox *grNome;
    QLabel *lbNome;
    TkvTextEdit *edNome;
    TkvTextEdit *edApelido;
    TkvTextEdit *edSituacao;
    TkvComboBoxLookup *edGrupoEconomico;
    TkvComboBoxLookupConstante *edTipoOrigem;
    TkvTextEdit *edCodExterno;
    TkvTextEdit *edClassificacao;
    TkvCheckBox *ckMarketing;
    TkvDateEdit *edDtRevisao;
    TkvTextEdit *edDhCadastro;
    TkvEditorLogo *edLogo;
    QGroupBox *grPessoaFisica;
    TkvDateEdit *edDtNascimento;
    QGroupBox *grPessoaJuridica;
    TkvComboBoxLookupConstante *edOptanteSimples;
    QTabWidget *pcDetalhes;
    QGroupBox *grContatoNovo;
    TkvTextEdit *edContatoNome;
    TkvTextEdit *edContatoDepto;
    TkvTextEdit *edContatoFuncao;
    TkvComboBoxLookupConstante *edContatoTpTelefone;
    TkvTextEdit *edContatoDDD;
    TkvTextEdit *edContatoTelefone;
    TkvTextEdit *edContatoRamal;
    TkvTextEdit *edContatoEmail;
    QWidget *pnContatos;
    TkvGridDBTableView *grContatos;
    QPushButton *btnContatoIncluir;
    QPushButton *btnContatoEditar;
    QPushButton *btnContatoExcluir;
    QPushButton *btnContatoConsultar;
    TkvGridDBTableView *grFollowUp;
    TkvGridDBTableView *grHistFiscal;

    // "&Validar documento" of a new customer.
    void ValidarDocumento();
    bool DocValidado() const { return FbDocValidado; }
    bool LidoOutraPessoa() const { return FbLidoOutraPessoa; }

protected:
    void PreparaCampos() override;
    void _preparaTela() override;
    void LiberaDados() override;
    // Posts the customer (the module writes it with its lists, the typed contact and the
    // logo), commits and lets the lists take what was written.
    void GravaDados() override;

private:
    // Fills the new customer from the person with the document, or from the CNPJ lookup;
    // false when the document is a customer's already.
    bool LeOutraPessoa(const QString &psDocumento);
    void AtualizaLayout();
    void ContatoAcao(TkvTipoAcaoCadastro peAcao);
    bool Incluindo() const;
    bool IncluindoOuEditando() const;
    int TipoPessoa() const;
    void DefineColunas();

    TdmCTCL_Cliente *FpModulo = nullptr;
    QWidget *FaLocais[5] = {};
    int FiAbaContatos = -1, FiAbaFollowUp = -1, FiAbaHistorico = -1;
    bool FbDocValidado = false;
    bool FbLidoOutraPessoa = false;
    bool FbContatosExistentes = false;
    bool FbPodeRevisar = false;
};
