#pragma once

#include "nfs_serv_intf.h"

#include <QString>

#include <optional>

// The cities the NFS-e library serves, shipped with the program: IBGE code → provider name,
// layout version and the library's municipality, with the name of the city's group of
// installation settings (its addresses: NFSE/<Cidade>.Producao, .Homologacao).
struct TNFSEProvedor {
    int iCodIBGE;
    const char *sProvedor;
    int iLayout;
    TNFSMunicipio eMunicipio;
    const char *sCidadeConfig;
};

namespace NFSEProvedores {
std::optional<TNFSEProvedor> PorCidade(int piCodIBGE);
}
