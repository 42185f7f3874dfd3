#pragma once

#include <QDialog>
#include <QVariant>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TkvComboBoxLookup;
class TkvComboBoxLookupCCusto;
class TkvControleAcessoTela;
class TkvDateEdit;
class TkvEditCPF_CNPJDB;
class TkvOracleSession;

// "Registro de Aceite de Planilha": the customer's answer to a proposal sheet. Approved: the
// implantation date, the customer's CNPJ/CPF and, for whoever holds the access code 248, what to
// do about the cost centre and the contract; rejected: the next step and the reason. "Gravar" is
// offered only when the answer is complete.
class TFPROP_Planilha_Aceite : public QDialog {
    Q_OBJECT
public:
    // The access code that offers the cost centre and the contract.
    static constexpr int CiCodMenuCentroCusto = 248;

    explicit TFPROP_Planilha_Aceite(TkvOracleSession *poSessao, QWidget *pPai = nullptr);

    // The sheet's company, for the existing cost centres offered.
    void SetEmpresa(int piEmpresa);
    void SetDocumento(const QString &psDocumento);

    bool Aprovada() const;
    QVariant DataImplantacao() const;
    QString Documento() const;
    // The digits of the CNPJ/CPF, as the cost-centre lookup receives them (bound, never pasted).
    QString DigitosDocumento() const;
    // 1 a new cost centre, 2 an existing one, 0 none (always 0 without the access code).
    int OpcaoCentroCusto() const;
    QVariant CodCentroCusto() const;
    // 2 the cost centre's contract, 1 a new one, 0 none.
    int OpcaoContrato() const;
    // Rejected: 1 a new version, 0 the negotiation ends, -1 not chosen.
    int NovaAcao() const;
    QVariant CodMotivo() const;

    // Shows and hides the groups and enables "Gravar" for the answer as it stands.
    void Atualiza();

    QRadioButton *rbAprovada, *rbReprovada;
    QGroupBox *grAprovada, *grReprovada, *grCentroCusto, *grContrato, *grNovaAcao;
    TkvDateEdit *edDtImplantacao;
    TkvEditCPF_CNPJDB *edDocumento;
    QRadioButton *rbCCNovo, *rbCCExistente, *rbCCNenhum;
    QLabel *lbCCusto;
    TkvComboBoxLookupCCusto *edCCusto;
    QRadioButton *rbContratoExistente, *rbContratoNovo, *rbContratoNenhum;
    QRadioButton *rbNovaVersao, *rbEncerrar;
    TkvComboBoxLookup *edMotivo;
    QPushButton *btnGravar, *btnCancelar;
    TkvControleAcessoTela *acCentroCusto;

private:
    void MudaDocumento();
};
