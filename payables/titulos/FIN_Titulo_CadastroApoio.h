#pragma once
// What the title's edit form shares between its files: the lookups' bound values, the
// title's fields, and the retentions in the order of the form.
#include "KOVALookupComboBox.h"
#include "kvOracleDataSet.h"

#include <QVariant>

#include <array>

namespace FINCadastro {

// A value for a lookup's query; the list is read again when it is next used.
inline void Vincula(TkvComboBoxLookup *poLookup, const char *psVariavel, const QVariant &pvValor)
{
    poLookup->DataSetPesquisa()->SetVariable(QLatin1String(psVariavel), pvValor);
    poLookup->ReabrirAoUsar();
}

inline void Define(TkvOracleDataSet *poDados, const char *psCampo, const QVariant &pvValor)
{
    poDados->FieldByName(QLatin1String(psCampo)).SetValue(pvValor);
}

inline QVariant Campo(const TkvOracleDataSet *poDados, const char *psCampo)
{
    return poDados && poDados->Active() && !poDados->IsEmpty() ? poDados->FieldByName(QLatin1String(psCampo)).AsVariant()
                                                                : QVariant();
}

// The retentions in the order of the form: the title's fields and the service's percentages.
struct TRetencao {
    const char *sNome;
    const char *sPer;
    const char *sVal;
    const char *sServico;
};
constexpr std::array<TRetencao, 6> CaRetencoes{{{"INSS", "RETENCAOINSSPER", "RETENCAOINSSVAL", "PER_RETINSS"},
                                                {"IRRF", "RETENCAOIRRFPER", "RETENCAOIRRFVAL", "PER_RETIR"},
                                                {"ISS", "RETENCAOISSPER", "RETENCAOISSVAL", "PER_RETISS"},
                                                {"PIS", "RETENCAOPISPER", "RETENCAOPISVAL", "PER_RETPIS"},
                                                {"COFINS", "RETENCAOCOFPER", "RETENCAOCOFVAL", "PER_RETCOFINS"},
                                                {"CSLL", "RETENCAOCSLPER", "RETENCAOCSLVAL", "PER_RETCSLL"}}};

}  // namespace FINCadastro
