#pragma once

#include "nfs_serv_enviaLoteRPS.h"

class TNFSEWebService;

// How a municipality of the ABRASF style writes and sends its batch.
struct TNFSLayoutLote {
    // How a failure while writing the body reaches the caller: "<class>:<field>" for a
    // missing header field (others pass), or, for the provider's cities, "Problema com o
    // lote n, RPS m", the class and the failure on lines of their own (CR LF).
    enum TMensagem { ClasseCampo, ProblemaLote };

    QString sClasse;           // the envelope's class name, shown in messages
    TNFSMunicipio eMunicipio;
    bool bProvedor;            // schema name, batch prefix, wrapper and signing follow the version
    QString sCaminho;          // the schema file (not for the provider's cities)
    QString sTipos;            // prefix of the RPS elements
    QString sPrefixoLote;      // of the batch elements (not for the provider's cities)
    QString sAbertura;         // the LoteRps start tag and a blank (not for the provider's cities)
    QString sIdLote;           // the batch signature's reference
    bool bAssinaRps;           // a signature template in every Rps, referring to its InfRps
    TMensagem eMensagem;
    std::unique_ptr<TNFSEWebService> (*fWebService)();
};

// The batch of an ABRASF-style municipality: the LoteRps body by its layout, sent through the
// municipality's web service.
class TNFSServEnviaLoteRPS_ABRASF_Envio : public TNFSServEnviaLoteRPS_Envio {
public:
    explicit TNFSServEnviaLoteRPS_ABRASF_Envio(const TNFSLayoutLote &pLayout);

protected:
    QString EnviarXML() override;
    void GerarCorpo(QString &psId, QString &psCorpo) override;
    void SetVersao(int piValor) override;

private:
    QString Corpo(int &piRps) const;

    const TNFSLayoutLote &FLayout;
};

// The Part's classes, one per municipality; each is its layout.
class TNFSServEnviaLoteRPSStoAndre_Envio : public TNFSServEnviaLoteRPS_ABRASF_Envio {
public:
    TNFSServEnviaLoteRPSStoAndre_Envio();
};
class TNFSServEnviaLoteRPSBeloHorizonte_Envio : public TNFSServEnviaLoteRPS_ABRASF_Envio {
public:
    TNFSServEnviaLoteRPSBeloHorizonte_Envio();
};
class TNFSServEnviaLoteRPSRioJaneiro_Envio : public TNFSServEnviaLoteRPS_ABRASF_Envio {
public:
    TNFSServEnviaLoteRPSRioJaneiro_Envio();
};
class TNFSServEnviaLoteRPSSaoCaetano_Envio : public TNFSServEnviaLoteRPS_ABRASF_Envio {
public:
    TNFSServEnviaLoteRPSSaoCaetano_Envio();
};
class TNFSServEnviaLoteRPS_SP_SBC_Envio : public TNFSServEnviaLoteRPS_ABRASF_Envio {
public:
    TNFSServEnviaLoteRPS_SP_SBC_Envio();
};
class TNFSServEnviaLoteRPSDiadema_Envio : public TNFSServEnviaLoteRPS_ABRASF_Envio {
public:
    TNFSServEnviaLoteRPSDiadema_Envio();
};

class TNFSServEnviaLoteRPSStoAndre : public TNFSServEnviaLoteRPS {
public:
    TNFSServEnviaLoteRPSStoAndre();
};
class TNFSServEnviaLoteRPSBeloHorizonte : public TNFSServEnviaLoteRPS {
public:
    TNFSServEnviaLoteRPSBeloHorizonte();
};
class TNFSServEnviaLoteRPSRioJaneiro : public TNFSServEnviaLoteRPS {
public:
    TNFSServEnviaLoteRPSRioJaneiro();
};
class TNFSServEnviaLoteRPSSaoCaetano : public TNFSServEnviaLoteRPS {
public:
    TNFSServEnviaLoteRPSSaoCaetano();
};
class TNFSServEnviaLoteRPS_SP_SBC : public TNFSServEnviaLoteRPS {
public:
    TNFSServEnviaLoteRPS_SP_SBC();
};
class TNFSServEnviaLoteRPSDiadema : public TNFSServEnviaLoteRPS {
public:
    TNFSServEnviaLoteRPSDiadema();
};
