#pragma once

#include "FORMBaseCadastro.h"
#include "SRO_Solicitacao.h"

#include <QPointer>

#include <memory>

class QGroupBox;
class QVBoxLayout;
class TFkvRelPrevia;
class TkvComboBoxLookupConstante;
class TkvMemo;
class TkvRelMotor;

// The edit form both kinds of request share: below the request's own groups the group of the
// analysis ("Liberado:", "Justificativa:" and the preview of the request's stored report) and
// "Confirmar", shown only when the form opens for the analysis. The analysis hides the data
// groups (DadosOcultosNaAnalise), fills the screen and previews the report.
class TFSRO_Solicitacao_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    TFSRO_Solicitacao_Cadastro(QObject *poDono, const QString &psTituloAprovacao);
    ~TFSRO_Solicitacao_Cadastro() override;

    void DefineModo(TdmSRO_Solicitacao::TModo peModo) { FeModo = peModo; }
    TdmSRO_Solicitacao::TModo Modo() const { return FeModo; }

    QGroupBox *grAprovacao;
    TkvComboBoxLookupConstante *edLiberado;
    TkvMemo *edJustificativa;
    QWidget *pnPrevia;
    QAction *acLiberar;
    QPushButton *btnConfirmar;
    // The preview of the analysis; nullptr when the report could not be prepared.
    TFkvRelPrevia *Previa() const { return FpPrevia; }

    // "Confirmar": the warnings, the question, then the answer sent.
    void Confirmar();

protected:
    void _preparaTela() override;
    // The groups the analysis hides.
    virtual QList<QWidget *> DadosOcultosNaAnalise() const = 0;
    // The form as the mode asks, after the framework prepared it.
    virtual void AjustaModo() {}
    TdmSRO_Solicitacao *Modulo() const { return FpModulo; }
    // Adds to the validation summary each field of paCampos (field, caption) the row leaves
    // empty; whether none was.
    bool ExigeCampos(std::initializer_list<std::pair<const char *, const char *>> paCampos);

private:
    void CarregaPrevia();

    QPointer<TdmSRO_Solicitacao> FpModulo;
    TdmSRO_Solicitacao::TModo FeModo = TdmSRO_Solicitacao::TModo::Normal;
    std::unique_ptr<TkvRelMotor> FpMotor;
    TFkvRelPrevia *FpPrevia = nullptr;
};
