#pragma once

#include "FORMBaseCadastro.h"

#include <QPointer>

#include <functional>

class QGroupBox;
class QPushButton;
class QTabWidget;
class TdmGXR_Documentos;
class TdmGXR_Endereco;
class TdmGXR_Internet;
class TdmGXR_Observacao;
class TdmGXR_telefone;
class TdmPCTB_Empresa;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvEditCPF_CNPJDB;
class TkvEditorLogo;
class TkvGridDBTableView;
class TkvTextEdit;

// The company's edit form: the CNPJ (validated before anything else of a new company), the
// company's data and logo, the five lists of its person and the tabs of its details.
class TFPCTB_empresa_cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPCTB_empresa_cadastro(QObject *poDono);

    TkvTextEdit *edCodEmpresa;
    TkvEditCPF_CNPJDB *edCNPJ;
    QPushButton *btnValidarDocumento;
    QGroupBox *grDadosEmpresa;
    TkvComboBoxLookup *edSituacao;
    TkvTextEdit *edNome;
    TkvTextEdit *edApelido;
    TkvTextEdit *edNomeRelatorio;
    TkvTextEdit *edComplementoCCusto;
    TkvComboBoxLookup *edCodEmpresaGrupo;
    TkvComboBoxLookupConstante *edConsOptanteSimples;
    TkvTextEdit *edDHCadastro;
    TkvEditorLogo *edLogo;
    QTabWidget *pcDetalhes;
    TkvGridDBTableView *grResponsavel;
    TkvGridDBTableView *grQuadro;
    TkvGridDBTableView *grSocio;
    TkvGridDBTableView *grNF;
    TkvGridDBTableView *grRegime;
    TkvGridDBTableView *grImposto;
    TkvGridDBTableView *grEvento;
    TkvGridDBTableView *grParametro;
    TkvGridDBTableView *grEmissor;
    TkvGridDBTableView *grHistFiscal;
    QPointer<TdmGXR_Endereco> FpEndereco;
    QPointer<TdmGXR_telefone> FpTelefone;
    QPointer<TdmGXR_Internet> FpInternet;
    QPointer<TdmGXR_Observacao> FpObservacao;
    QPointer<TdmGXR_Documentos> FpDocumentos;

    // "Validar documento" of a new company.
    void ValidarDocumento();

protected:
    void PreparaCampos() override;
    void _preparaTela() override;
    void LiberaDados() override;
    // Posts the company (the module writes it with its lists and details), commits and lets
    // the lists take what was written.
    void GravaDados() override;

private:
    // A grid in a new tab; pIncluir, pAlterar, pExcluir may be empty. With pbSoGravada the
    // actions wait until the company is stored (its details are written at once).
    TkvGridDBTableView *NovaAba(const QString &psTitulo, const char *psNome, bool pbSoGravada,
                                const std::function<void()> &pIncluir, const std::function<void()> &pAlterar,
                                const std::function<void()> &pExcluir, QWidget *poAba = nullptr);
    TdmPCTB_Empresa *Modulo() const { return FpModulo; }
    // The columns of the detail grids (a grid takes the dataset's columns when it opens).
    void DefineColunas();

    TdmPCTB_Empresa *FpModulo = nullptr;
    QWidget *FaLocais[5] = {};
    int FiAbaHistorico = -1;
    QList<QPair<TkvGridDBTableView *, bool>> FaGrades;
};
