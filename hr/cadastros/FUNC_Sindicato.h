#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "kvFormCadastro.h"
#include "kvRegistroSistema.h"

#include <memory>

class QDoubleSpinBox;
class QSpinBox;
class TkvCheckBox;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvCurrencyEditDB;
class TkvGradeDetalhe;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;
class TPkgrhu;

// "Sindicato": the unions (vw_rhu_sindicato) with, for the focused one, their functions and
// salary floors, the states, cities and service types they cover, their collective-agreement
// raises and their events. Every list is written through its PKGRHU writer under the union
// module, a row at a time, as its dialog saves it; "Copiar Sindicato" duplicates a union with
// all of its lists.
class TdmFUNC_Sindicato : public T_dmRegistroSistema {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmFUNC_Sindicato(QObject *AOwner = nullptr);
    ~TdmFUNC_Sindicato() override;

    // The lists of the focused union.
    enum TLista { slFuncoes, slServicos, slEstados, slCidades, slDissidios, slEventos };
    TkvOracleDataSet *QSindFuncoes;
    TkvOracleDataSet *QServicos;
    TkvOracleDataSet *QEstados;
    TkvOracleDataSet *QCidades;
    TkvOracleDataSet *QDissidios;
    TkvOracleDataSet *QEventos;
    std::unique_ptr<TPkgrhu> oPKG;

    TkvOracleDataSet *Lista(TLista peLista) const;
    // Include, change or delete a row of a list in its dialog; the list is read again after.
    void ListaAcao(TLista peLista, TkvTipoAcaoCadastro peAcao);
    void CopiarSindicato();
    // The lists of the focused union.
    void AbreListas();
    void AoFecharPesquisa() override;

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
    void AposAtualizar() override { AbreListas(); }
};

class TFFUNC_Sindicato : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFFUNC_Sindicato(QObject *poDono);

    TkvGradeDetalhe *grFuncoes;
    TkvGradeDetalhe *grEstados;
    TkvGradeDetalhe *grCidades;
    TkvGradeDetalhe *grServicos;
    TkvGradeDetalhe *grDissidios;
    QAction *acCopiar;
};

class TFFUNC_Sindicato_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFFUNC_Sindicato_Cadastro(QObject *poDono);

    TkvTextEdit *edDescrSindicato;
    TkvTextEdit *edApelido;
    TkvComboBoxLookup *edCodFornecedor;
    QSpinBox *edMesDissidio;
    TkvCurrencyEditDB *edPisoSalarialPadrao;
    QDoubleSpinBox *edHorasMes;
    QDoubleSpinBox *edPercHoraExtra;
    QSpinBox *edAdicNoturnoInicio;
    QSpinBox *edAdicNoturnoFim;
    TkvCheckBox *edBoolAdicNoturnoExtendido;
    QDoubleSpinBox *edAdicNoturnoPerc;
    TkvCheckBox *edBoolAdicNoturnoReduzida;
    TkvComboBoxLookupConstante *edConsTipoCalcInsalub;
    QDoubleSpinBox *edPerInsalubAmbContam;
    TkvCheckBox *edBoolPericulosidadeRV;
    TkvGradeDetalhe *grEventos;

private:
    // The supplier chosen (not cleared) names the union.
    void FornecedorMudou();
};

class TFFUNC_Sindicato_EditaFuncao : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFUNC_Sindicato_EditaFuncao(QWidget *pPai = nullptr);
    TkvComboBoxLookup *edCodFuncao;
    TkvCurrencyEditDB *edSalarioBase;
    QDoubleSpinBox *edInsalubridade;
    QDoubleSpinBox *edPericulosidade;
    QDoubleSpinBox *edPercGratificacao;
};

// The service types already in the union's list are not offered.
class TFFUNC_Sindicato_EditaServico : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFUNC_Sindicato_EditaServico(QWidget *pPai = nullptr);
    TkvComboBoxLookup *edCodServico;

protected:
    void ProcedimentosIniciais() override;
};

class TFFUNC_Sindicato_EditaEstado : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFUNC_Sindicato_EditaEstado(QWidget *pPai = nullptr);
    TkvComboBoxLookup *edCodEstado;
};

// The cities offered are those of the state chosen in the same form.
class TFFUNC_Sindicato_EditaCidade : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFUNC_Sindicato_EditaCidade(QWidget *pPai = nullptr);
    TkvComboBoxLookup *edCodEstado;
    TkvComboBoxLookup *edCodEstadoCidade;

private:
    void EstadoMudou();
};

class TFFUNC_Sindicato_EditaDissidio : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFUNC_Sindicato_EditaDissidio(QWidget *pPai = nullptr);
    QSpinBox *edAnoDissidio;
    TkvCurrencyEditDB *edFaixaInicial;
    TkvCurrencyEditDB *edFaixaFinal;
    QDoubleSpinBox *edPercentual;
};

class TFRHU_Sindicato_CadastroEvento : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFRHU_Sindicato_CadastroEvento(QWidget *pPai = nullptr);
    TkvComboBoxLookup *edCodEvento;
    TkvComboBoxLookupConstante *edConsTpValor;
    TkvTextEdit *edDetalhe;
    QDoubleSpinBox *edValor;
    TkvSimNaoComboBoxDB *edConsFormaCusto;
};
