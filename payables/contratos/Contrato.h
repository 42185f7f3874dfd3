#pragma once

#include "FIN_ContratoRegras.h"

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class TPkgfin;
class TkvCheckBoxCombo;

// "Contrato com fornecedor": the supplier contracts of the company (vw_fin_contrato) with the
// documents received for each reference (vw_fin_contratohistorico). A contract awaiting release
// (140) is edited with its cost distribution, special values and mandatory documents, saved
// together or not at all; released (141) it receives each reference's document, which the
// database turns into a payable title with its instalments, apportionment and attachments.
class TdmSPAG_Contrato : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmSPAG_Contrato(QObject *AOwner = nullptr);
    ~TdmSPAG_Contrato() override;

    // The menu codes of the list's actions and of seeing every contract.
    static constexpr int CiDireitoLiberar = 197;
    static constexpr int CiDireitoRenegociar = 476;
    static constexpr int CiDireitoReceber = 333;
    static constexpr int CiDireitoCancelarRecebimento = 309;
    static constexpr int CiDireitoVerTodos = 183;

    TkvOracleDataSet *QDistribuicao;
    TkvOracleDataSet *QValEspecial;
    TkvOracleDataSet *QDocObrig;
    TkvOracleDataSet *QDocumentos;
    // The document being received: one row the program makes.
    TkvOracleDataSet *QRecebeDocumento;
    // Its instalments, the files to attach and the apportionment read from a spreadsheet.
    TkvOracleDataSet *memVencimentos;
    TkvOracleDataSet *memDocumentos;
    TkvOracleDataSet *memRateio;
    std::unique_ptr<TPkgfin> oPKG;

    // The title the last receipt made, and the spreadsheet rows that failed their check.
    QVariant FiCodTitulo;
    int FiErrosRateio = 0;

    // Only a contract awaiting release is changed.
    void Editar() override;
    QVariant Campo(const char *psCampo) const;
    int Situacao() const;

    void LiberarContrato();
    void Renegociar();
    void ReativarContrato();
    void ReceberDocumento();
    void CancelaRecebimento();
    void VerDocumento();

    // Saves the contract with its three detail grids in one transaction.
    void GravaContrato();
    // The received document: the title, its typed instalments (unless automatic debit), the
    // spreadsheet's apportionment and the attachments in one transaction; raises after the
    // rollback.
    void GravaRecebimento();
    // The values of the document from its value and the contract's retentions; the
    // instalments are rebuilt from the due date of the reference.
    void RecalculaDocumento();
    void RefazVencimentos();
    // Reads the apportionment spreadsheet into memRateio; the document's value becomes the
    // sheet's sum. Tells the user what went wrong.
    void CarregaRateio(const QString &psArquivo);
    // The sum of the typed instalments (none: no value).
    std::optional<TkvCentavos> SomaVencimentos() const;
    // Stores an attachment of the new title inside the receipt's transaction (the shared
    // document service by default).
    std::function<void(const QString &psDescricao, const QString &psArquivo, qint64 piCodTitulo)> GravaAnexo;

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void ExecutaAtualizacao() override;
    void ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao) override;

private:
    void AbreHistorico();
    QString TituloTela() const;
    bool FbCalculando = false;
    QVariant FvCodContratoGravado;
};

class TFSPAG_Contrato : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFSPAG_Contrato(QObject *poDono);
    bool PermiteAlterar(const QModelIndex &pRegistro) override;
    // Enables the actions for the focused contract and history row.
    void AtualizaAcoes();

    TkvCheckBoxCombo *cbSituacao;
    QGroupBox *grHistorico;
    TkvGridDBTableView *grDocumentos;
    QAction *acLiberar;
    QAction *acRenegociar;
    QAction *acReativar;
    QAction *acReceber;
    QAction *acCancelaRecebimento;
    QAction *acVerDocumento;

};
