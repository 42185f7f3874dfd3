/*
 * Finds the provider of a city by its IBGE code in a table fixed at compile time, giving a copy of
 * the row or nullopt for a city not listed.
 */
#include "NFSEProvedores.h"

#include <array>

namespace {
// Codes must stay unique, as the first match wins; a new row also needs the array size raised.
constexpr std::array<TNFSEProvedor, 8> CTabela{{
    {3547809, "proGINFES", 3, nfsMuniSantoAndre, "SantoAndre"},
    {3548807, "proGINFES", 3, nfsMuniSaoCaetano, "SaoCaetano"},
    {3548708, "proGINFES", 3, nfsMuniSP_SBC, "SaoBernardo"},
    {3513801, "proGINFES", 3, nfsMuniDiadema, "Diadema"},
    {3106200, "proBHISS", 1, nfsMuniMG_BeloHorizonte, "BeloHorizonte"},
    {3304557, "proRJ", 1, nfsMuniRJ, "RioJaneiro"},
    {2611606, "proRecife", 2, nfsMuniRecife, "Recife"},
    {3552205, "proIssDSF", 1, nfsMuniSorocaba, "Sorocaba"},
}};
} // namespace

namespace NFSEProvedores {
std::optional<TNFSEProvedor> PorCidade(int piCodIBGE)
{
    for (const TNFSEProvedor &lProvedor : CTabela)
        if (lProvedor.iCodIBGE == piCodIBGE)
            return lProvedor;
    return std::nullopt;
}
} // namespace NFSEProvedores
