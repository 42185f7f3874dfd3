#pragma once

#include "FORMBaseCadastro.h"

class QLabel;
class QPlainTextEdit;
class TkvComboBoxLookup;
class TkvComboBoxLookupComum;
class TkvComboBoxLookupConstante;
class TkvCurrencyEditDB;
class TkvGridDBTableView;
class TkvMemo;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;
class TkvRotuloItem;
class TdmWQM_indicador;

// The indicator's edit form: its fields, its parameters with the formula, and the read-only
// grids of its scopes, users and meters, whose buttons open their own forms. The goal columns
// follow "Orientação da meta:" on show and at every change.
class TFWQM_indicador_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFWQM_indicador_Cadastro(QObject *poDono);

    TkvTextEdit *edCodIndicador;
    TkvTextEdit *edNomeIndicador;
    TkvMemo *edDescricaoFormula;
    TkvMemo *edObservacao;
    TkvComboBoxLookup *edCodPerspectiva;
    TkvComboBoxLookup *edCodProcesso;
    TkvSimNaoComboBoxDB *edConsAtivo;
    TkvComboBoxLookup *edCodUsuario;
    TkvComboBoxLookupConstante *edConsFormaAcuml;
    TkvComboBoxLookupConstante *edConsFormaMedida;
    TkvComboBoxLookupConstante *edConsAbrangencia;
    TkvTextEdit *edNumRealizacaoAno;
    TkvComboBoxLookupConstante *edConsOrientacao;
    TkvComboBoxLookupConstante *edConsMedicao;
    TkvMemo *edFormula;
    TkvGridDBTableView *grAbrangencia;
    TkvGridDBTableView *grUsuario;
    TkvGridDBTableView *grMedidor;

    // Shows the goal columns of the scopes grid as the orientation asks.
    void AplicaOrientacao(int piConsOrientacao);

protected:
    void PreparaCampos() override;
    void LiberaDados() override;

private:
    TkvGridDBTableView *NovaGrade(const QString &psTitulo, const char *psNome, bool pbIncluirExcluir,
                                  const std::function<void()> &pIncluir, const std::function<void()> &pEditar,
                                  const std::function<void()> &pExcluir);
    TdmWQM_indicador *Modulo() const { return FpModulo; }
    TdmWQM_indicador *FpModulo = nullptr;
};

// A scope of the indicator: its element by the indicator's scope kind (company, region, cost
// centre, board) and its goal for a year.
class TFWQM_indicador_CadastroAbrangencia : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFWQM_indicador_CadastroAbrangencia(QObject *poDono);

    TkvTextEdit *edCodInterno;
    TkvTextEdit *edNomeAbrangencia;
    TkvComboBoxLookupComum *edElemento = nullptr;
    TkvTextEdit *edAnoReferencia;
    TkvCurrencyEditDB *edMetaPiso;
    TkvCurrencyEditDB *edMetaTeto;
    TkvRotuloItem *lbMetaPiso;
    TkvRotuloItem *lbMetaTeto;
};

class TFWQM_indicador_CadastroUsuario : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFWQM_indicador_CadastroUsuario(QObject *poDono);

    TkvComboBoxLookup *edCodUsuario;
    TkvSimNaoComboBoxDB *edConsPodeLancar;

protected:
    void PreparaCampos() override;
};

class TFWQM_indicador_CadastroMedidor : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFWQM_indicador_CadastroMedidor(QObject *poDono);

    TkvTextEdit *edTituloMedidor;
    TkvMemo *edObservacao;
};
