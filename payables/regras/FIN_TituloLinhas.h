#pragma once
// The rows of a title as the edit form holds them (cached datasets of vw_fin_titulovencimento
// and vw_fin_titulovencvlextra): each instalment's extra total and total to pay kept from its
// extra values, and one extra value applied to several instalments at once.
#include <QString>
#include <QStringList>
#include <QVariant>

class TkvOracleDataSet;

// An extra value typed once for several instalments.
struct TFINExtraLote {
    QVariant vCodTipoValor;
    QVariant vTipoValor;
    QString sDescricao;
    QString sValor;   // decimal text
    int iFator = 1;
};

// Sets TOTALEXTRA (value × factor of the instalment's extras) and TOTALAPAGAR (value plus
// extras) of every instalment whose figures differ from them; the current row stays.
void FINAtualizaExtras(TkvOracleDataSet *poVencimentos, TkvOracleDataSet *poOutros);

// Appends the extra value under each listed instalment that is still open (the extras' new
// rows take the focused instalment's key), then the totals. How many received it.
int FINAplicaExtraLote(TkvOracleDataSet *poVencimentos, TkvOracleDataSet *poOutros, const QStringList &paChaves,
                       const TFINExtraLote &pValor);
