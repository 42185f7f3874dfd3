#pragma once

#include "FORMBaseCadastro.h"

class QCheckBox;
class QFormLayout;
class QDateTimeEdit;
class QGroupBox;
class TkvCheckBox;
class TkvComboBoxLookup;
class TkvCurrencyEditDB;
class TkvDataHoraEdit;
class TkvDateEdit;
class TkvMemo;
class TkvRotuloItem;
class TkvTextEdit;

// "Edição de Projetos": the prospect sets the representative; "Detalhe da licitação" only for a
// public tender; "Retomar em:" only for a lost status, "Dt.Implantação:" only for a won one (as
// it opens: no tender group, both dates).
class TFPROP_Projetos_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPROP_Projetos_Cadastro(QObject *poDono);

    TkvTextEdit *edNomeProjeto;
    TkvTextEdit *edAnoReferencia;
    TkvComboBoxLookup *edEmpresa;
    TkvComboBoxLookup *edRepresentante;
    TkvComboBoxLookup *edStatus;
    TkvDateEdit *edDtRetomar;
    TkvDateEdit *edDtImplantacao;
    TkvComboBoxLookup *edModalidade;
    QGroupBox *grpLicitacao;
    TkvTextEdit *edNumeroLicitacao;
    TkvTextEdit *edLicitante;
    TkvDateEdit *edDtPublicacao;
    TkvDataHoraEdit *edDHLance;
    TkvTextEdit *edObjeto;
    TkvTextEdit *edQtdePostos;
    TkvCurrencyEditDB *edValorEstimado;
    TkvCurrencyEditDB *edNossoLance;
    TkvTextEdit *edNossaColocacao;
    TkvTextEdit *edStatusPartic;
    TkvTextEdit *edPortal;
    TkvDateEdit *edDtRetorno;
    TkvCheckBox *cbVistoria;
    TkvCheckBox *cbRegAverb;
    TkvMemo *edObservacao;

    // Whether the resume and implementation dates' rows show.
    bool RetomarVisivel() const;
    bool ImplantacaoVisivel() const;

protected:
    void PreparaCampos() override;
    void GravaDados() override;

private:
    void EmpresaMudou();
    void StatusMudou();
    void ModalidadeMudou();
    QFormLayout *FpItens;
};
