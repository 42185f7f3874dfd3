/*
 * Front end that holds the selected municipality's object and forwards each service request to it.
 * SetMunicipio comes first: without that object the creators return null, as they also do for a
 * service the municipality lacks.
 */
#include "nfse_serv_princ.h"

#include "nfs_tipo_municipio.h"

void TKOVA_NFSE::SetMunicipio(TNFSMunicipio pValor)
{
    FMunicipio = pValor;
    FTipoMunicipio = TNFSTipoMunicipioFact::getObjetoPorTipo(pValor);
    // The new object starts without credentials, so the ones held now are passed on at each
    // selection.
    FTipoMunicipio->SetAcessoInternet(FsUsuario_Internet, FsSenha_Internet);
}

std::shared_ptr<INFSServEnviaLoteRPS> TKOVA_NFSE::createEnvioLoteRPS()
{
    return FTipoMunicipio ? FTipoMunicipio->createEnvioLoteRPS() : nullptr;
}

std::shared_ptr<INFSServConsultaSituacaoLoteRPS> TKOVA_NFSE::createConsultaSituacaoLoteRps()
{
    return FTipoMunicipio ? FTipoMunicipio->createConsultaSituacaoLoteRps() : nullptr;
}

std::shared_ptr<INFSServConsultaLoteRPS> TKOVA_NFSE::createConsultaLoteRps()
{
    return FTipoMunicipio ? FTipoMunicipio->createConsultaLoteRps() : nullptr;
}

std::shared_ptr<INFSServCancelaNFSe> TKOVA_NFSE::createCancelaNFSe()
{
    return FTipoMunicipio ? FTipoMunicipio->createCancelaNFSe() : nullptr;
}
