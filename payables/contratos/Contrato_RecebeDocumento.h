#pragma once
// "Recebimento de Documento de Contrato com Fornecedor": the document of a reference typed
// against a released contract, with its retentions and net value computed, its instalments,
// the files the contract requires and, for contracts apportioned by spreadsheet, the
// apportionment read from an XLS or XLSX file. "Gravar" makes the payable title.
#include "kvFormCadastro.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class TdmSPAG_Contrato;
class TkvComboBoxLookup;
class TkvCurrencyEditDB;
class TkvDateEdit;
class TkvGradeDetalhe;
class TkvGridDBTableView;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

class TFFIN_Contrato_RecebeDocumento : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFIN_Contrato_RecebeDocumento(QWidget *pPai = nullptr);

    TkvTextEdit *edNumeroDocumento;
    TkvTextEdit *edSerieDocumento;
    TkvDateEdit *edDtEmissao;
    TkvComboBoxLookup *edCodFilial;
    TkvCurrencyEditDB *edValor;
    TkvDateEdit *edDtReferencia;
    TkvSimNaoComboBoxDB *edCons13;
    TkvSimNaoComboBoxDB *edConsFerias;
    // IRRF, INSS, ISS, PIS, COFINS, CSLL, then "Outros:" and "Valor líquido:".
    std::array<TkvCurrencyEditDB *, 6> edRetencao;
    TkvCurrencyEditDB *edOutros;
    TkvCurrencyEditDB *edValorLiquido;
    TkvGradeDetalhe *grVencimentos;
    TkvGradeDetalhe *grDocumentos;
    QGroupBox *grRateio;
    TkvTextEdit *edArquivoRateio;
    QPushButton *buArquivoRateio;
    TkvGridDBTableView *grRateioLinhas;

    // The apportionment file chosen: refused unless its extension begins with ".XLS", then
    // read into the grid.
    void DefineArquivoRateio(const QString &psArquivo);
    // The documents' check: the message of the last row that fails, empty when none.
    QString ErroDocumentos() const;

protected:
    void ProcedimentosIniciais() override;
    bool GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit) override;

private:
    TdmSPAG_Contrato *Modulo() const;
    // The computed values shown again.
    void MostraValores();
    void ValorMudou();
    bool FbCarregando = true;
};

// "Anexar documento": the file of one of the received document's attachments.
class TFFIN_Contrato_RecebeDocumento_Anexo : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFIN_Contrato_RecebeDocumento_Anexo(QWidget *pPai = nullptr);
    TkvTextEdit *edItem;
    TkvTextEdit *edTipo;
    TkvTextEdit *edCaminhoArquivo;
    QPushButton *buArquivo;
};
