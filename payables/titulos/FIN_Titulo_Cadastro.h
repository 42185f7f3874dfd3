#pragma once

#include "FIN_Titulo_Checagem.h"

#include "FORMBaseCadastro.h"
#include "kvCentavos.h"
#include "kvEditControls.h"

#include <QVariant>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TdmFIN_Titulo;
class TkvComboBoxLookup;
class TkvGradeDetalhe;

// "Edição de Contas a Pagar": the title's document and payee, then either the simplified
// entry of a new title (one value, one due date, one accounting row; either part may be
// switched to its grid) or, for a stored title, its accounting rows ("Dados Contábeis") and
// its instalments with their extra values ("Vencimentos / Pagamentos"). The document type
// decides the payee's list, the slip's mask, the accounting fields, the service group and
// the attachment. "Gravar" writes everything together or nothing.
class TFFIN_Titulo_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFFIN_Titulo_Cadastro(QObject *poDono);

    TkvTextEdit *edCodigoDocumento;
    TkvComboBoxLookup *edCodEmpresa;
    TkvComboBoxLookup *edCodTipoDocumento;
    TkvTextEdit *edNumeroDocumento;
    TkvTextEdit *edSerieDocumento;
    TkvDateEdit *edDtEmissaoDocumento;
    TkvComboBoxLookup *edCodPessoa;
    TkvTextEdit *edNominal;
    TkvMemo *edObservacao;
    QLabel *lbValorTotal;
    QLabel *lbValorPagar;
    // The file attached to a new title (types that require one).
    TkvTextEdit *edAnexo;
    QPushButton *buAnexo;
    // "Prestação de Serviço": the service code and the retentions as the invoice states them
    // (percentage and value of INSS, IRRF, ISS, PIS, COFINS, CSLL).
    QGroupBox *grServico;
    TkvComboBoxLookup *edCodLCP116;
    std::array<TkvCurrencyEditDB *, 6> edRetencaoPer;
    std::array<TkvCurrencyEditDB *, 6> edRetencaoVal;

    // "Cadastro simplificado" (insert only).
    QGroupBox *grSimplificado;
    QRadioButton *rbContabilSimplificado;
    QRadioButton *rbRateio;
    QRadioButton *rbVencimentoSimplificado;
    QRadioButton *rbParcelamento;
    QGroupBox *grContabil;
    QGroupBox *grVencimentoSimples;
    TkvComboBoxLookup *edCodClassificacao;
    TkvComboBoxLookup *edCodCCusto;
    TkvComboBoxLookup *edCodPlanoConta;
    TFINComChecagem<TkvCurrencyEditDB> *edValorDocumento;
    TFINComChecagem<TkvTextEdit> *edBoleto;
    TFINComChecagem<TkvDateEdit> *edVencimento;
    TkvDateEdit *edPagarEm;

    // The grids.
    QWidget *pnGrades;
    TkvGradeDetalhe *grValores;
    TkvGradeDetalhe *grVencimentos;
    TkvGradeDetalhe *grOutros;
    QAction *acValorExtraLote;
    // "Cancelar baixa" of the focused settled instalment; "Importar lançamentos": accounting
    // rows from a spreadsheet; "Ver documento": the received invoice of a purchase title.
    QAction *acCancelarBaixa;
    QAction *acImportarLancamentos;
    QPushButton *buVerDocumento;

    // Whether the simplified layout is in use, and which of its parts went to their grids.
    bool Simplificado() const { return FbSimplificado; }
    bool Rateio() const;
    bool ParcelamentoDetalhado() const;
    // "Incluir Vencimento", "Alterar Vencimento", "Excluir Vencimento": only an open
    // instalment is changed or removed; the others say why.
    void VencimentoAcao(TkvTipoAcaoCadastro peAcao);
    // "Valor Extra em Lote": one extra value typed once for every selected instalment.
    void AplicaValorExtraLote();
    // Cancels the manual write-off of the focused instalment (settled) and reads the
    // instalments again; refused while instalments or extra values are being changed.
    void CancelaBaixa();

protected:
    void _preparaTela() override;
    void PreparaCampos() override;
    bool ValidaCampos() override;
    void GravaDados() override;

private:
    TdmFIN_Titulo *Modulo() const;
    TkvOracleDataSet *Titulo() const;
    bool Editando() const;
    // The document type's rules; a change the user made (not the loading of the record)
    // clears the payee.
    void TipoDocumentoMudou(bool pbCarregando);
    void FavorecidoMudou();
    void ServicoMudou();
    // Which parts of the simplified layout and which grids show.
    void MostraPartes();
    // A stored title whose release is no longer pending keeps its header; only an advance
    // awaiting its report keeps its document and accounting rows open.
    void BloquearEdicao(bool pbAdiantamento);
    // The simplified fields written into the first accounting row and the first instalment
    // (made when missing), so that a second attempt changes them and adds none.
    void AplicaSimplificado();
    // The instalments' extras and totals to pay, the grids' actions and the header's totals.
    void AtualizaTotais();
    void AtualizaPagarEm();
    TkvCentavos ValorTitulo() const;
    // The extra values of the focused instalment only.
    void FiltraOutros();
    int TipoDocumento(const char *psCampo) const;
    QString LinhaBoleto() const;
    QString ErroBoleto() const;
    QString ErroVencimento() const;
    QString ErroValorDocumento() const;
    void GravaAnexo(const QVariant &pvCodTitulo);
    bool FbSimplificado = false;
    // The record is being loaded into the controls (from the binding until the form is ready).
    bool FbCarregando = true;
    bool FbBloqueado = false;
    bool FbAdiantamento = false;
    int FiTpFavorecido = -1;
    QVariant FvTipoDocumento;
};
