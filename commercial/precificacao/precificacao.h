#pragma once

#include "KOVADMTela.h"

#include <QPointer>
#include <memory>

class TPkgprop;
class T_FormCadastro;
class QWidget;

// "Precificação": the pricing sheet of a proposal or contract sheet, docked in the screens
// that show one (CriaProposta). Cells with their formulas (evaluated by the database), the
// materials of the current cell (kept until the cell is saved), staffing rows and equipment;
// the input lists of the formula being edited.
class TdmGXR_Precificacao : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_Precificacao(QObject *AOwner = nullptr);
    ~TdmGXR_Precificacao() override;

    TkvOracleDataSet *QVersaoCelulas;
    TkvOracleDataSet *QCelulaProdutos;
    TkvOracleDataSet *QVersaoQuadro;
    TkvOracleDataSet *QVersaoEquip;
    TkvOracleDataSet *QPlanilhaExcel;
    // The inputs of FormulaAtual and of FOrmulaAtualOper while the cell editor is open.
    TkvOracleDataSet *dxMemFormula;
    TkvOracleDataSet *dxmemFormulaOper;

    int FiCodPlanilha = -1;
    std::unique_ptr<TPkgprop> FoPKG;

    // Shows sheet piCodPlanilha in poLocal; poOwner is the caller's reference to the module
    // (kept for the same sheet, freed and created anew for another).
    static void CriaProposta(T_dmGeral *poPrincipal, QWidget *poLocal, int piCodPlanilha, bool pbSomenteLeitura,
                             QPointer<T_dmGeral> &poOwner);

    // Fills an input list from a formula (no bound checked); EsvaziaEntradas empties both.
    void PreencheEntradas(TkvOracleDataSet *poLista, const QString &psFormula);
    void EsvaziaEntradas();
    // Posts the current row of the commercial input list: a value beyond a bound is refused
    // (or, blocking, confirmed by the user); once posted the value goes back into the cell's
    // FormulaAtual, which is evaluated again. False when the post was cancelled (the row keeps
    // its edit).
    bool GravaEntrada();
    // Posts a material of the current cell (kept until the cell is saved); false when a price
    // below its floor refused it.
    bool GravaMaterial();
    // Saves the current cell with its materials and recomputes the sheet from it; an error is
    // shown and the cell keeps its edit. True when saved.
    bool GravaCelula();
    // The total typed in the view on a cell of kind 11 (dataset row piLinha), saved as above;
    // the row's edit is cancelled when the save fails.
    bool GravaTotal(int piLinha, double pnTotal);
    // Posts and commits a staffing or equipment row; the error is shown and the row keeps its
    // edit. True when saved.
    bool GravaQuadro();
    bool GravaEquipamento();

    // "Editar Célula": the cell editor on the current cell.
    void celulaEditar();
    // The current cell's materials read and its input lists filled; with pbEdita (and a sheet
    // that may be edited) the cell put in edit.
    void PreparaCelula(bool pbEdita = true);
    void celulaForcar() {}
    void celulaAjustar() {}
    void quadroAcao(int piAcao);
    void eqptoAcao(int piAcao);

protected:
    void PreencheParametros() override;
    void QPesquisaBeforeOpen() override;
    void AposAtualizar() override;

private:
    void AbreDetalhes();
    void VerificaEntrada();
    void EscreveEntrada();
    void GravaCelulaBanco(QChar pcAcao);
    void GravaMaterialBanco(QChar pcAcao, QString &psNovoRowId);
    void GravaQuadroBanco(QChar pcAcao);
    void GravaEquipamentoBanco(QChar pcAcao);
    // A row editor shown modally on poDados (read only on a kept sheet), freed afterwards;
    // the sheet and its host are read again.
    void ApresentaEditor(T_FormCadastro *poEditor, TkvOracleDataSet *poDados, TkvTipoAcaoCadastro peAcao,
                         const QString &psObjeto);
    void NovoQuadro();
    bool PostaEComita(TkvOracleDataSet *poDados);
    // A sheet shown read only takes no edit: the row's edit is cancelled (true).
    bool Descarta(TkvOracleDataSet *poDados);

    bool FbPreenchendo = false;
    // A blocking bound was crossed and confirmed in the post being written back.
    bool FbConfirmouBloqueio = false;
    // An input row passed its check and is being posted: written back once posted.
    bool FbEscreveEntrada = false;
};
