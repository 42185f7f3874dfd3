/*
 * Keeps the two calculated totals of each cached instalment in step with the extras typed under
 * it. Cells are read by row index without moving the cursor, which moves only to write. The batch
 * function appends its rows first and then calls the same recalculation once. Nothing here applies
 * updates to the database.
 */
#include "FIN_TituloLinhas.h"

#include "FIN_TituloRegras.h"

#include "kvCentavos.h"
#include "kvOracleDataSet.h"

#include <QHash>

namespace {

// A double is first written with two decimals, so 0.30000000000000004 is read as 0.30. What cannot
// be read counts as zero.
TkvCentavos Centavos(const QVariant &pvCelula)
{
    QVariant LvValor = pvCelula;
    if (LvValor.typeId() == QMetaType::Double)
        LvValor = QString::number(LvValor.toDouble(), 'f', 2);
    return TkvCentavos::DeValor(LvValor).value_or(TkvCentavos());
}

// The row index starts at 0, while SetRecNo counts from 1.
QVariant Celula(const TkvOracleDataSet *poDados, int piLinha, const char *psCampo)
{
    return poDados->ValorCelula(piLinha, poDados->FieldByName(QLatin1String(psCampo)).Index());
}

}  // namespace

void FINAtualizaExtras(TkvOracleDataSet *poVencimentos, TkvOracleDataSet *poOutros)
{
    // While an instalment is being edited or inserted nothing is done, since moving the cursor
    // would disturb that row; its totals wait for the next call.
    if (!poVencimentos || !poVencimentos->Active() || poVencimentos->State() != dsBrowse)
        return;
    QHash<qint64, TkvCentavos> LaExtras;
    if (poOutros && poOutros->Active())
        for (int i = 0; i < poOutros->RecordCount(); ++i) {
            const TkvCentavos LValor = Centavos(Celula(poOutros, i, "VALOR"));
            // Only the sign of FATOR counts: 50.00 with 1 and 20.00 with -1 under one instalment
            // give 30.00.
            LaExtras[Celula(poOutros, i, "CODTITULOVENCIMENTO").toLongLong()] +=
                Celula(poOutros, i, "FATOR").toInt() < 0 ? -LValor : LValor;
        }
    const int LiAtual = poVencimentos->RecNo();
    bool LbMoveu = false;
    for (int i = 0; i < poVencimentos->RecordCount(); ++i) {
        // An instalment without extras gets zero, which also resets one whose last extra was
        // removed.
        const TkvCentavos LExtra = LaExtras.value(Celula(poVencimentos, i, "CODTITULOVENCIMENTO").toLongLong());
        const TkvCentavos LPagar = Centavos(Celula(poVencimentos, i, "VALOR")) + LExtra;
        const QVariant LvExtra = Celula(poVencimentos, i, "TOTALEXTRA");
        const QVariant LvPagar = Celula(poVencimentos, i, "TOTALAPAGAR");
        // Rows already right are skipped, so they do not become pending changes. A null total
        // counts as different even when the result is zero.
        if (!LvExtra.isNull() && !LvPagar.isNull() && Centavos(LvExtra).Centavos() == LExtra.Centavos()
            && Centavos(LvPagar).Centavos() == LPagar.Centavos())
            continue;
        if (!LbMoveu)
            poVencimentos->DisableControls();
        LbMoveu = true;
        poVencimentos->SetRecNo(i + 1);
        poVencimentos->Edit();
        poVencimentos->FieldByName(QStringLiteral("TOTALEXTRA")).SetValue(LExtra.ParaPacote());
        poVencimentos->FieldByName(QStringLiteral("TOTALAPAGAR")).SetValue(LPagar.ParaPacote());
        poVencimentos->Post();
    }
    // The cursor and the controls were touched only if some row was written.
    if (LbMoveu) {
        poVencimentos->SetRecNo(LiAtual);
        poVencimentos->EnableControls();
    }
}

// A key that is not found, or whose instalment is not open, is passed over and not counted; a key
// listed twice receives the value twice.
int FINAplicaExtraLote(TkvOracleDataSet *poVencimentos, TkvOracleDataSet *poOutros, const QStringList &paChaves,
                       const TFINExtraLote &pValor)
{
    int LiAplicados = 0;
    for (const QString &LsChave : paChaves) {
        int LiLinha = -1;
        for (int i = 0; i < poVencimentos->RecordCount() && LiLinha < 0; ++i)
            if (Celula(poVencimentos, i, "CODTITULOVENCIMENTO").toString() == LsChave)
                LiLinha = i;
        if (LiLinha < 0 || Celula(poVencimentos, LiLinha, "CONSSITUACAO").toInt() != FINTitulo::VencimentoAberto)
            continue;
        // The focus is not put back afterwards: it ends on the last instalment that received the
        // value.
        poVencimentos->SetRecNo(LiLinha + 1);
        poOutros->Append();
        poOutros->FieldByName(QStringLiteral("CODTITULOVENCIMENTO")).SetValue(LsChave.toLongLong());
        poOutros->FieldByName(QStringLiteral("CODTIPOVALOR")).SetValue(pValor.vCodTipoValor);
        poOutros->FieldByName(QStringLiteral("TIPOVALOR")).SetValue(pValor.vTipoValor);
        poOutros->FieldByName(QStringLiteral("DESCRICAO")).SetValue(pValor.sDescricao);
        poOutros->FieldByName(QStringLiteral("VALOR")).SetValue(pValor.sValor);
        poOutros->FieldByName(QStringLiteral("FATOR")).SetValue(pValor.iFator);
        poOutros->Post();
        ++LiAplicados;
    }
    // One recalculation serves the whole batch.
    FINAtualizaExtras(poVencimentos, poOutros);
    return LiAplicados;
}
