#pragma once

#include "nfs_serv_intf.h"

#include <QString>

// A municipality of the library: its namespace root and schema folder (set by the factory
// from the installation's settings), how a request's root element declares its namespaces,
// and its services: the base offers none (its creators return nothing), each municipality
// those it has.
class TNFSTipoMunicipio : public INFSTipoMunicipio {
public:
    void SetAcessoInternet(const QString &psLogin, const QString &psSenha) override;
    // Raises ENFSEConfiguracao naming the setting when the root was missing.
    QString getRaizNameSpace() const override;
    QString getRaizSchema() const override { return FsRaizSchema; }
    QString getCaminhoNamespace() const override { return FsCaminhoNamespace; }
    std::shared_ptr<INFSServConsultaSituacaoLoteRPS> createConsultaSituacaoLoteRps() override { return nullptr; }
    std::shared_ptr<INFSServConsultaLoteRPS> createConsultaLoteRps() override { return nullptr; }
    std::shared_ptr<INFSServCancelaNFSe> createCancelaNFSe() override { return nullptr; }

    TNFSMunicipio Municipio() const { return FMunicipio; }
    const QString &LoginInternet() const { return FLogin; }

protected:
    explicit TNFSTipoMunicipio(TNFSMunicipio pMunicipio) : FMunicipio(pMunicipio) {}

private:
    friend class TNFSTipoMunicipioFact;
    // The root, or the setting it should have come from when that was missing.
    void setRaizNameSpace(const QString &psValor, const QString &psChave);
    void setRaizSchema(const QString &psValor) { FsRaizSchema = psValor; }

    QString FsRaizNameSpace;
    QString FsChaveRaizAusente;
    QString FsRaizSchema;
    QString FsCaminhoNamespace;
    TNFSMunicipio FMunicipio;
    QString FLogin;
    QString FSenha;
};

// The provider's cities: default namespace root + "/" + the request's path, "tipos" bound to
// the version-2 or version-3 types, "dsig" in version 3 only.
class TNFSTipoMuniProvedor : public TNFSTipoMunicipio {
public:
    QString getAtributosNameSpace(const INFSTipoServico_Envio &poEnvio) const override;

protected:
    using TNFSTipoMunicipio::TNFSTipoMunicipio;
};

// The ABRASF model's cities: root + "/nfse.xsd" as default namespace and "tipos", and "dsig".
class TNFSTipoMuniABRASF : public TNFSTipoMunicipio {
public:
    QString getAtributosNameSpace(const INFSTipoServico_Envio &poEnvio) const override;

protected:
    using TNFSTipoMunicipio::TNFSTipoMunicipio;
};

class TNFSTipoMuniStoAndre : public TNFSTipoMuniProvedor {
public:
    TNFSTipoMuniStoAndre() : TNFSTipoMuniProvedor(nfsMuniSantoAndre) {}
    std::shared_ptr<INFSServEnviaLoteRPS> createEnvioLoteRPS() override;
    std::shared_ptr<INFSServConsultaSituacaoLoteRPS> createConsultaSituacaoLoteRps() override;
    std::shared_ptr<INFSServConsultaLoteRPS> createConsultaLoteRps() override;
};

class TNFSTipoMuniBH : public TNFSTipoMuniABRASF {
public:
    TNFSTipoMuniBH() : TNFSTipoMuniABRASF(nfsMuniMG_BeloHorizonte) {}
    std::shared_ptr<INFSServEnviaLoteRPS> createEnvioLoteRPS() override;
};

class TNFSTipoMuniRJ : public TNFSTipoMuniABRASF {
public:
    TNFSTipoMuniRJ() : TNFSTipoMuniABRASF(nfsMuniRJ) {}
    std::shared_ptr<INFSServEnviaLoteRPS> createEnvioLoteRPS() override;
    std::shared_ptr<INFSServConsultaSituacaoLoteRPS> createConsultaSituacaoLoteRps() override;
    std::shared_ptr<INFSServConsultaLoteRPS> createConsultaLoteRps() override;
    std::shared_ptr<INFSServCancelaNFSe> createCancelaNFSe() override;
};

// Sorocaba's documents carry their own namespaces: no root, no folder, no declarations.
class TNFSTipoMuniSorocaba : public TNFSTipoMunicipio {
public:
    TNFSTipoMuniSorocaba() : TNFSTipoMunicipio(nfsMuniSorocaba) {}
    QString getAtributosNameSpace(const INFSTipoServico_Envio &) const override { return QString(); }
    // A batch document of its own format.
    std::shared_ptr<INFSServEnviaLoteRPS> createEnvioLoteRPS() override;
    std::shared_ptr<INFSServConsultaSituacaoLoteRPS> createConsultaSituacaoLoteRps() override;
    std::shared_ptr<INFSServConsultaLoteRPS> createConsultaLoteRps() override;
};

class TNFSTipoMuniRecife : public TNFSTipoMuniABRASF {
public:
    TNFSTipoMuniRecife() : TNFSTipoMuniABRASF(nfsMuniRecife) {}
    // A batch document of its own format.
    std::shared_ptr<INFSServEnviaLoteRPS> createEnvioLoteRPS() override;
    std::shared_ptr<INFSServConsultaSituacaoLoteRPS> createConsultaSituacaoLoteRps() override;
    std::shared_ptr<INFSServConsultaLoteRPS> createConsultaLoteRps() override;
};

class TNFSTipoMuniSaoCaetano : public TNFSTipoMuniProvedor {
public:
    TNFSTipoMuniSaoCaetano() : TNFSTipoMuniProvedor(nfsMuniSaoCaetano) {}
    std::shared_ptr<INFSServEnviaLoteRPS> createEnvioLoteRPS() override;
    std::shared_ptr<INFSServConsultaSituacaoLoteRPS> createConsultaSituacaoLoteRps() override;
    std::shared_ptr<INFSServConsultaLoteRPS> createConsultaLoteRps() override;
};

class TNFSTipoMuni_SP_SBC : public TNFSTipoMuniProvedor {
public:
    TNFSTipoMuni_SP_SBC() : TNFSTipoMuniProvedor(nfsMuniSP_SBC) {}
    std::shared_ptr<INFSServEnviaLoteRPS> createEnvioLoteRPS() override;
    std::shared_ptr<INFSServConsultaSituacaoLoteRPS> createConsultaSituacaoLoteRps() override;
    std::shared_ptr<INFSServConsultaLoteRPS> createConsultaLoteRps() override;
};

class TNFSTipoMuniDiadema : public TNFSTipoMuniProvedor {
public:
    TNFSTipoMuniDiadema() : TNFSTipoMuniProvedor(nfsMuniDiadema) {}
    std::shared_ptr<INFSServEnviaLoteRPS> createEnvioLoteRPS() override;
    std::shared_ptr<INFSServConsultaSituacaoLoteRPS> createConsultaSituacaoLoteRps() override;
    std::shared_ptr<INFSServConsultaLoteRPS> createConsultaLoteRps() override;
};

// The municipality object of a value, its namespace root read from the settings
// ("NFSE/Raiz.ABRASF", "NFSE/Raiz.Provedor") and its schema folder under "NFSE/PastaSchemas"
// (default: the schemas shipped with the library).
class TNFSTipoMunicipioFact {
public:
    static std::shared_ptr<INFSTipoMunicipio> getObjetoPorTipo(TNFSMunicipio ptMunicipio);
    // The folder the municipalities' schema folders are in.
    static QString PastaSchemas();
};
