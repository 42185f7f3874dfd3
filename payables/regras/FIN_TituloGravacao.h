#pragma once
// Saving a payable title with everything typed under it, all or nothing: the header through
// TITULOCAD, its accounting rows (CADTITULOVALOR), its instalments (CADTITULOVENCTO), the
// advance's adjustment or closing, the instalments' extra values (CADTITULOEXTRA) and the
// attachment, then one commit. The four datasets keep cached updates: each apply works on
// copies of the rows, so a failure at any step rolls the transaction back and leaves the
// header and every row pending as typed, without the keys and row ids of the undone attempt;
// the next save stores the title once.
#include "kvCentavos.h"

#include <QString>

#include <QVariant>

#include <functional>
#include <memory>

class TkvOracleDataSet;

struct TFINTituloDados {
    TkvOracleDataSet *pTitulo = nullptr;      // vw_fin_titulo's row (CODTITULO -1 while new)
    TkvOracleDataSet *pValores = nullptr;     // vw_fin_titulovalor
    TkvOracleDataSet *pVencimentos = nullptr; // vw_fin_titulovencimento; a new one's key is
                                              // a local number below 0 that its extras use
    TkvOracleDataSet *pOutros = nullptr;      // vw_fin_titulovencvlextra
};

class TFINTituloGravacao {
public:
    explicit TFINTituloGravacao(const TFINTituloDados &poDados);

    // Asked when an advance's report matches what was advanced: closes it on true.
    std::function<bool()> ConfirmaLiquidacao;
    // Stores the attachment of a new title (its key given); raises on failure.
    std::function<void(const QVariant &pvCodTitulo)> GravaAnexo;

    // The accounting rows' total minus the instalments' values.
    TkvCentavos Diferenca() const;
    // The warning when the totals differ (none for an advance awaiting its report); nothing
    // is written then.
    QString ErroAntesDeGravar() const;
    // Steps 2-7; database and attachment errors reach the caller after the rollback.
    void Grava();

private:
    void Liga();
    TFINTituloDados FDados;
    bool FbLigado = false;
    // The title's key as the package gave it in the attempt under way.
    std::shared_ptr<QVariant> FpCodTitulo = std::make_shared<QVariant>();
};
