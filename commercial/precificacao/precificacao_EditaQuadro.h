#pragma once

#include "FORMBaseCadastro.h"
#include "kvCalculoQuadro.h"
#include "kvPlanilhaCalculo.h"

class QGroupBox;
class QLabel;
class QTimeEdit;
class TdmGXR_Precificacao;
class TkvCheckBox;
class TkvComboBoxLookup;
class TkvCurrencyEditDB;
class TkvMemo;
class TkvOracleSession;
class TkvPlanilhaVisual;
class TkvSimNaoComboBoxDB;

// "Edição de Quadro de Planilha": one staffing row of a pricing sheet. In the computed mode (93)
// the hours and the pay follow every change of the row (kvCalculoQuadro); otherwise the
// remuneration is the model's calculation template's: the row's inputs are written into its
// named cells, the workbook recalculated (one engine run per change) and its results read
// into the row; the "Memória de Cálculo" group shows it and takes edits.
class TFPROP_Planilhas_EditaQuadro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPROP_Planilhas_EditaQuadro(QObject *poDono);

    // The sheet's values the row needs: its agreement, its staffing mode (93: computed here),
    // the insalubrity base and the agreement's monthly hours; set before the form prepares.
    void DefinePlanilha(const QVariant &pvCodSindicato, int piFormaQuadro, const TkvQuadroPlanilha &pPlanilha);
    bool ModoCalculado() const { return FbModoCalculado; }
    // The model's calculation template (XLSX; empty: none), used when not computed here.
    void DefineModelo(const QByteArray &psModelo) { FsModelo = psModelo; }
    const TkvPlanilhaCalculo &Calculo() const { return FCalculo; }
    // The current minimum wage read when the form opened (0 when it could not be read).
    const TkvDecimal &SalarioMinimo() const { return FrSalarioMinimo; }

    QTimeEdit *edHrInicio;
    QTimeEdit *edHrTermino;
    TkvCurrencyEditDB *edIntervalo;
    TkvCurrencyEditDB *edQuantidade;
    TkvComboBoxLookup *edCodFuncao;
    TkvComboBoxLookup *edCodEscala;
    TkvCurrencyEditDB *edHorasDia;
    TkvSimNaoComboBoxDB *edPadraoSind;
    TkvCurrencyEditDB *edSalario;
    TkvCurrencyEditDB *edCargaHoraria;
    TkvCurrencyEditDB *edCargaHorariaMes;
    TkvCurrencyEditDB *edFolguistas;
    TkvComboBoxLookup *edConsArredonda;
    TkvCurrencyEditDB *edFuncTotal;

    QGroupBox *grRemuneracao;
    TkvCurrencyEditDB *edPercGratificacao;
    TkvCurrencyEditDB *edVGratificacao;
    TkvCurrencyEditDB *edVSalGrat;
    TkvSimNaoComboBoxDB *edConsAmbContam;
    TkvComboBoxLookup *edPercInsalubridade;
    TkvCurrencyEditDB *edVInsalubridade;
    TkvCurrencyEditDB *edPercPericulosidade;
    TkvCurrencyEditDB *edVPericulosidade;
    TkvCurrencyEditDB *edPercRiscoDeVida;
    TkvCurrencyEditDB *edVRiscoDeVida;
    TkvCurrencyEditDB *edPercAdcNoturno;
    TkvCurrencyEditDB *edVAdicionalNoturno;
    TkvCurrencyEditDB *edHorasReduzidas;
    TkvCurrencyEditDB *edVNonaHora;
    TkvCurrencyEditDB *edHorasFeriados;
    TkvCurrencyEditDB *edVFeriados;
    TkvCurrencyEditDB *edHorasIntraJorn;
    TkvCurrencyEditDB *edVIntraJornada;
    TkvCurrencyEditDB *edHorasExtrasQt;
    TkvCurrencyEditDB *edVHorasExtras;
    TkvCurrencyEditDB *edHoraExtra;
    TkvCurrencyEditDB *edAdicionais;
    TkvCurrencyEditDB *edVRVNonaHora;
    TkvCurrencyEditDB *edVRVFeriados;
    TkvCurrencyEditDB *edVDSR;
    TkvCurrencyEditDB *edTotalSalario;
    TkvCurrencyEditDB *edTotalFuncao;
    TkvCheckBox *edBoolContaRefeicao;
    TkvCheckBox *edBoolContaTransp;
    TkvMemo *edObservacao;

    QGroupBox *grMemoria;
    TkvPlanilhaVisual *edMemoria;

protected:
    void _preparaTela() override;
    void PreparaCampos() override;

private:
    TkvOracleDataSet *Dados() const;
    bool EmEdicao() const;
    // The function list of the sheet's agreement (all functions, or only its standard ones).
    QString SQLFuncoes() const;
    // A lookup's selected row by column name.
    static QVariantMap LinhaDaLista(TkvComboBoxLookup *poLista);
    // Recomputes the row from its fields (and the function's or scale's defaults when asked)
    // and writes the computed values back; the form's own writes trigger nothing.
    void Recalcula(bool pbFuncao = false, bool pbEscala = false);
    void MostraHoras();
    void EscreveHora(QTimeEdit *poEdit, const char *psCampo);
    void VerificaSalario();
    void AtualizaInsalubridade();
    // Writes the row's inputs into the template and recalculates it; false (the message shown)
    // when that failed.
    bool CalculaModelo(const TkvQuadro &pQuadro);
    // The template's results into the row, and the values the row does not keep into the form.
    void LeResultadosModelo();

    TkvOracleSession *FpSessao = nullptr;
    QMetaObject::Connection FLigacaoLinha;
    TkvQuadro FQuadro;
    TkvQuadroPlanilha FPlanilha;
    QByteArray FsModelo;
    TkvPlanilhaCalculo FCalculo;
    TkvDecimal FrSalarioMinimo;
    bool FbModoCalculado = false;
    QVariant FvCodSindicato;
    // The function and scale last seen, so that only a new choice sets its defaults.
    QVariant FvFuncao, FvEscala;
    bool FbMostrandoHora = false;
    bool FbCalculando = false;
    bool FbPreparado = false;
};
