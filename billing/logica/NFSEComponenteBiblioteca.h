#pragma once

#include "NFSEComponente.h"
#include "NFSEProvedores.h"

#include "nfse_serv_princ.h"

#include <optional>
#include <stdexcept>

// An error of the component, in Portuguese: a city outside the provider table, a service the
// city's library does not have (named), an environment without its address.
class ENFSEComponente : public std::runtime_error {
public:
    explicit ENFSEComponente(const QString &psMensagem) : std::runtime_error(psMensagem.toStdString()) {}
};

// The component over the system's own NFS-e library (TKOVA_NFSE), its version-3 services:
// the city's provider from the provider table, the addresses from the municipality's
// installation settings, the certificate by thumbprint (SetNFSEThumbprint) before each exchange.
// A batch is sent, then consulted after the configured wait, up to the configured attempts.
class TNFSEComponenteBiblioteca : public INFSEComponente {
    Q_OBJECT
public:
    using INFSEComponente::INFSEComponente;

    bool DefineCidade(int piCodIBGE) override;
    void Emitir(const QString &psLote, TNFSEModoEnvio peModo, bool pbImprimir) override;
    void ConsultarLote(const QString &psNumeroLote, const QString &psProtocolo) override;
    void ConsultarNFSePorRps(const QString &psNumero, const QString &psSerie, const QString &psTipo) override;
    void CarregarNFSe(const QString &psArquivo) override;
    void CancelarNFSe(const QString &psCodigoCancelamento) override;

private:
    // The provider, the environment's address and the certificate, before an exchange.
    void Prepara(const QString &psServico);
    QString NomeCidade() const;
    void EnviaLote(const QList<TNFSENota> &plNotas);
    void LeConsultaLote(INFSServConsultaLoteRPS &poConsulta, const QString &psNumeroLote);

    TKOVA_NFSE FoBiblioteca;
    std::optional<TNFSEProvedor> FProvedor;
    qint64 FiNFSeCarregada = 0;
};
