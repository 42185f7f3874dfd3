#pragma once

#include "KOVADMTela.h"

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

    // Reads the focused model's details again; the cells only once they were asked for.
    void AbreDetalhes();
    // Reads the focused model's cells (the tree, when its tab is first shown).
    void AbreCelulas();
    // Asks, copies the focused model and reads the list again.
    void Duplicar();
    void AoFecharPesquisa() override;

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
    void AposAtualizar() override { AbreDetalhes(); }

private:
    bool FbCelulasPedidas = false;
};
