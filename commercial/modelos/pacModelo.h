#pragma once

#include "KOVADMTela.h"

class T_FormCadastro;

// "Modelos de Planilha": the pricing models proposals are laid out from, shared by every
// company. The list reads each model's problems (no service, materials without a purchase
// region, equipment without lines); under it the focused model's services, equipment lines,
// purchase regions and indicators, and its cell tree, read when first shown. A new model
// allows staffing, equipment and use, with rate and profit over cost; saving calls MODELOCAD
// with the template workbook. "Duplicar Modelo Selecionado" copies the whole model.
class TdmPROP_Modelo : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmPROP_Modelo(QObject *AOwner = nullptr);

    TkvOracleDataSet *QServicos;
    TkvOracleDataSet *QLinhas;
    TkvOracleDataSet *QRegiaoCompra;
    TkvOracleDataSet *QIndicadores;
    TkvOracleDataSet *QCelula;
    // The product lines of the cell being edited, open while its editor shows.
    TkvOracleDataSet *QLinhaCel;

    // Reads the focused model's details again; the cells only once they were asked for.
    void AbreDetalhes();
    // Reads the focused model's cells (the tree, when its tab is first shown).
    void AbreCelulas();
    // Asks, copies the focused model and reads the list again.
    void Duplicar();
    // The actions on the focused model's scope (include, change, delete or view), each in its
    // sub-form; the list is read again after a change, for the problems.
    void ServicoAcao(TkvTipoAcaoCadastro piAcao);
    void LinhaAcao(TkvTipoAcaoCadastro piAcao);
    void RegiaoAcao(TkvTipoAcaoCadastro piAcao);
    void IndicadorAcao(TkvTipoAcaoCadastro piAcao);
    // The cell editor on the focused cell (or a new one), then the tree read again.
    void AcaoCelula(TkvTipoAcaoCadastro piAcao);
    void LinhaCelulaAcao(TkvTipoAcaoCadastro piAcao);
    void AoFecharPesquisa() override;

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
    void AposAtualizar() override { AbreDetalhes(); }

private:
    void AcaoDetalhe(T_FormCadastro *poForm, TkvOracleDataSet *poDados, TkvTipoAcaoCadastro piAcao, const QString &psNomeObjeto);

    bool FbCelulasPedidas = false;
};
