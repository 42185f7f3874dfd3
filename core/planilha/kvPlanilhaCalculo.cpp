/*
 * Keeps a workbook's bytes and the values calculated from them in step. A write goes into the kept
 * bytes, the engine recalculates those, and reads are answered from the engine's output. Both
 * members change together, once nothing can throw any more.
 */
#include "kvPlanilhaCalculo.h"

void TkvPlanilhaCalculo::Define(const QByteArray &psModelo)
{
    // Parsed into a local first, so refused bytes leave the former template and values in place.
    std::unique_ptr<TkvPlanilha> LpValores = psModelo.isEmpty() ? nullptr : TkvPlanilha::AbreDados(psModelo);
    FsPlanilha = psModelo;
    FpValores = std::move(LpValores);
}

void TkvPlanilhaCalculo::EscreveNomes(const TkvValoresNomeados &paValores)
{
    if (!FpValores)
        return;
    // Names are resolved before anything is written and go out as one batch, so many values cost a
    // single engine run.
    QList<TkvEscritaCelula> LaCelulas;
    for (const auto &[LsNome, LvValor] : paValores)
        if (const std::optional<TkvCelulaPlanilha> LCelula = FpValores->Nome(LsNome))
            LaCelulas.append({*LCelula, LvValor});
    EscreveCelulas(LaCelulas);
}

void TkvPlanilhaCalculo::EscreveCelulas(const QList<TkvEscritaCelula> &paCelulas)
{
    if (FsPlanilha.isEmpty())
        return;
    QByteArray LsNova = kvEscritaPlanilha::Escreve(FsPlanilha, paCelulas);
    std::unique_ptr<TkvPlanilha> LpValores = TkvPlanilha::AbreDados(FRecalculo.Recalcula(LsNova));
    FsPlanilha = std::move(LsNova);
    FpValores = std::move(LpValores);
}

QVariant TkvPlanilhaCalculo::Valor(const QString &psNome) const
{
    return FpValores ? FpValores->ValorDoNome(psNome) : QVariant();
}

double TkvPlanilhaCalculo::Numero(const QString &psNome) const
{
    const QVariant LvValor = Valor(psNome);
    switch (LvValor.typeId()) {
    case QMetaType::Double: return LvValor.toDouble();
    case QMetaType::Bool: return LvValor.toBool() ? 1 : 0;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: return kvPlanilha::SerialDaData(LvValor);
    case QMetaType::QString: {
        bool LbOk = false;
        // The parse takes a decimal point: " 12.5 " gives 12.5, "12,5" gives 0.
        const double LnValor = LvValor.toString().trimmed().toDouble(&LbOk);
        return LbOk ? LnValor : 0;
    }
    default: return 0;
    }
}
