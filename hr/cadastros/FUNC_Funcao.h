#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "kvFormCadastro.h"
#include "kvRegistroSistema.h"

#include <memory>

class QDoubleSpinBox;
class QSpinBox;
class TkvCheckBox;
class TkvCheckBoxCombo;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvGradeDetalhe;
class TkvMemo;
class TkvTextEdit;
class TPkgrhu;

// "Função": the job functions (vw_rhu_funcao), filtered by active and commercial use, with
// their equivalent functions and required training courses while the edit form is open. All
// written through PKGRHU (FUNCAOCAD, FUNCAOEQUIVALENTECAD, TREINACURSOFUNCAOCAD); "Muda
// situação comercial" toggles the commercial use of the selected functions.
class TdmFUNC_Funcao : public T_dmRegistroSistema {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmFUNC_Funcao(QObject *AOwner = nullptr);
    ~TdmFUNC_Funcao() override;

    TkvOracleDataSet *QEquiv;
    TkvOracleDataSet *QCursos;
    std::unique_ptr<TPkgrhu> oPKG;

    // One call per selected function, each committed; the first failure stops the rest and
    // leaves the list as it is.
    void MudaSituacaoComercial();
    void EquivalenteAcao(TkvTipoAcaoCadastro peAcao);
    void CursoAcao(TkvTipoAcaoCadastro peAcao);

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao) override;

private:
    void AbreDetalhes(const QVariant &pvFuncao);
    QVariant FvFuncaoEditada;
};

class TFFUNC_Funcao : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFFUNC_Funcao(QObject *poDono);

    TkvCheckBoxCombo *cbAtiva;
    TkvCheckBoxCombo *cbComercial;
    QAction *acMudaComercial;
};

class TFFUNC_Funcao_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFFUNC_Funcao_Cadastro(QObject *poDono);

    TkvTextEdit *edCodFuncao;
    TkvTextEdit *edDescFuncao;
    QDoubleSpinBox *edPorcentagemInsalub;
    QDoubleSpinBox *edPorcentagemPericul;
    QDoubleSpinBox *edHorasSemanais;
    TkvComboBoxLookupConstante *edConsTipoSalario;
    TkvTextEdit *edCodCBO;
    TkvCheckBox *edConsAtivo;
    TkvMemo *edDescricaoFuncao;
    TkvCheckBox *edConsComercial;
    TkvCheckBox *edConsAnaliseRHSAFE;
    TkvTextEdit *edCodExterno;
    TkvGradeDetalhe *grEquivalentes;
    TkvGradeDetalhe *grCursos;
};

class TFFUNC_Funcao_CadastroEquiv : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFUNC_Funcao_CadastroEquiv(QWidget *pPai = nullptr);
    TkvComboBoxLookup *edCodEquivalente;
};

class TFFUNC_Funcao_CadastroCurso : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFUNC_Funcao_CadastroCurso(QWidget *pPai = nullptr);
    TkvComboBoxLookup *edIdTreinaCurso;
    QSpinBox *edMesesValidade;
};
