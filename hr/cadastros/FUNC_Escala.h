#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "kvFormCadastro.h"
#include "kvRegistroSistema.h"

#include <QVariant>

#include <memory>

class QDoubleSpinBox;
class QSpinBox;
class QTimeEdit;
class TkvCheckBox;
class TkvComboBoxLookupConstante;
class TkvGradeDetalhe;
class TkvTextEdit;
class TPkgrhu;

// "Escala de Trabalho": the work scales (vw_rhu_escalacompleta, active ones on show) with the
// days of their cycle. A scale is written by PKGRHU.ESCALACAD; its days stay cached while the
// edit form is open and go after it, under the code it returned, through CADESCALADIA, all in
// the save's one transaction.
class TdmFUNC_Escala : public T_dmRegistroSistema {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmFUNC_Escala(QObject *AOwner = nullptr);
    ~TdmFUNC_Escala() override;

    TkvOracleDataSet *QDias;
    std::unique_ptr<TPkgrhu> oPKG;
    // The day "Incluir Dia" adds.
    int FiCodDiaProx = 0;

    // "Incluir Dia" (after the highest), "Alterar Dia" (the focused one), "Excluir Dia" (the
    // last one, whichever is focused).
    void DiaIncluir();
    void DiaAlterar();
    void DiaExcluir();

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
    void ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao) override;

private:
    void EditaDia(TkvTipoAcaoCadastro peAcao);
    QVariant FvCodEscalaGravando;
    bool FbFiltroInicial = true;
};

class TFFUNC_Escala : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFFUNC_Escala(QObject *poDono);
};

class TFFUNC_Escala_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFFUNC_Escala_Cadastro(QObject *poDono);

    TkvTextEdit *edCodEscala;
    TkvTextEdit *edDescrEscala;
    TkvCheckBox *edConsPagaFeriado;
    TkvCheckBox *edConsAtivo;
    TkvCheckBox *edConsTemCobertura;
    TkvCheckBox *edConsPodeAlocar;
    TkvComboBoxLookupConstante *edConsFolgaEmFeriado;
    TkvComboBoxLookupConstante *edConsTipoCalc;
    QDoubleSpinBox *edDiasUteisMes;
    TkvGradeDetalhe *grDias;
};

// "Item de escala": one day of the cycle; the times of a special day as hours and minutes.
class TFFUNC_Escala_CadastroDia : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFUNC_Escala_CadastroDia(QWidget *pPai = nullptr);

    QSpinBox *edCodDia;
    TkvComboBoxLookupConstante *edConsTipo;
    QDoubleSpinBox *edReducao;
    QTimeEdit *edEspecialInicio;
    QTimeEdit *edEspecialFinal;

protected:
    void ProcedimentosIniciais() override;
    void AcaoGravar() override;
};
