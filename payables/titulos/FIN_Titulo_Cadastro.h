#pragma once

#include "FORMBaseCadastro.h"

#include <QVariant>

class QGroupBox;
class TdmFIN_Titulo;
class TkvComboBoxLookup;
class TkvCurrencyEditDB;
class TkvDateEdit;
class TkvGradeDetalhe;
class TkvMemo;
class TkvTextEdit;

// "Edição de Contas a Pagar": the title's document and payee, then either the simplified
// entry of a new title (one value, one due date, one accounting row) or, for a stored title,
// its accounting rows ("Dados Contábeis") and its instalments with their extra values
// ("Vencimentos / Pagamentos"). "Gravar" writes everything together or nothing.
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

    // "Cadastro simplificado" (insert only).
    QGroupBox *grSimplificado;
    TkvCurrencyEditDB *edValorDocumento;
    TkvDateEdit *edVencimento;
    TkvTextEdit *edBoleto;
    TkvComboBoxLookup *edCodClassificacao;
    TkvComboBoxLookup *edCodCCusto;

    // The grid layout.
    QWidget *pnGrades;
    TkvGradeDetalhe *grValores;
    TkvGradeDetalhe *grVencimentos;
    TkvGradeDetalhe *grOutros;

    // Whether the simplified layout is in use.
    bool Simplificado() const { return FbSimplificado; }

protected:
    void _preparaTela() override;
    void PreparaCampos() override;
    bool ValidaCampos() override;
    void GravaDados() override;

private:
    TdmFIN_Titulo *Modulo() const;
    // The document type's rules: the payee's lookup for its kind; a change the user made
    // (not the loading of the record) clears the payee.
    void TipoDocumentoMudou(bool pbCarregando);
    void FavorecidoMudou();
    // The simplified fields written into the first accounting row and the first instalment
    // (made when missing), so that a second attempt changes them and adds none.
    void AplicaSimplificado();
    void AtualizaTotais();
    int TipoDocumento(const char *psCampo);
    bool FbSimplificado = false;
    // The record is being loaded into the controls (from the binding until the form is ready).
    bool FbCarregando = true;
    int FiTpFavorecido = 0;
    QVariant FvTipoDocumento;
};
