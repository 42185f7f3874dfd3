#pragma once

#include "KOVADMTela.h"

#include <QVariant>

class TkvOracleDataSet;

// "Centros de Custos": the cost centres of the companies released to the user. Saving is
// one transaction: CADCCUSTO, its key written back, then the purchase regions edited in the
// form's cache, each with that key (a new cost centre's regions get its new key); a refusal
// rolls all back and the regions keep their pending changes.
class TdmCTCL_centrodecustos : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmCTCL_centrodecustos(QObject *AOwner = nullptr);
    ~TdmCTCL_centrodecustos() override;

    // The purchase regions of the cost centre being edited (cached updates).
    TkvOracleDataSet *QRegiaoCompra;

    // "Ativar" / "Inativar" the current cost centre (asks first); whether it was written.
    bool Ativar();
    bool Inativar();
    // "Incluir" (0) or "Excluir" (2) a purchase region of the cost centre being edited.
    void regiaoAcao(int piAcao);
    // The setting CCUSTO/CODCC.AUTOMATICO ("0" when not set).
    QString ConfiguracaoCodigo();
    // Opens and closes the regions of the current cost centre (-1: a new one).
    void AbreRegioes(const QVariant &pvCodCCusto);
    void FechaRegioes();
    // After the commit: the regions take their written rows.
    void ConfirmaRegioes();

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void ExecutaAtualizacao() override;

private:
    bool MudaSituacao(bool pbAtivar);
    void GravaCentroCusto(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId);
    QVariant FvChaveGravada;
};
extern TdmCTCL_centrodecustos *dmCTCL_centrodecustos;
