#pragma once

#include <QString>

// The fixed header documents that travel beside the request document.
namespace NFSCabecalho {

// Belo Horizonte's nfseCabecMsg: standalone "yes", and the prefix ns2 is used without being
// declared, as the service has always received it (so the text is not namespace-well-formed).
QString BeloHorizonte();

// The provider's arg0, one line ending in one blank: ns1:cabecalho, version 3, with ns1 bound
// to psRaizProvedor + "/cabecalho_v03.xsd".
QString Provedor(const QString &psRaizProvedor);

} // namespace NFSCabecalho
