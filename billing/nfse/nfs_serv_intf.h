#pragma once

#include "Funcoes_Data.h"

#include <QString>

#include <memory>
#include <stdexcept>

// Special taxation regime of an RPS; 0 leaves the element out.
enum TNFSRegimeEspecialTribut : quint8 {
    NFSRegEspTribNenhum = 0,
    NFSRegEspTribMicroempresa = 1,
    NFSRegEspTribEstimativa = 2,
    NFSRegEspTribSociedade = 3,
    NFSRegEspTribCooperativa = 4,
};

// How the caller fills one RPS of a batch and reads it back. Texts lose their accents,
// booleans are stored as 1 (yes) or 2 (no), integers and reals are stored as given.
class INFSCRPS {
public:
    virtual ~INFSCRPS() = default;

    virtual void setNumeroRps(int piValor) = 0;
    virtual void setSerieRps(const QString &psValor) = 0;
    // Parsed as an integer: text that is none stores 0.
    virtual void setTipoRps(const QString &psValor) = 0;
    virtual void setDataEmissao(TDateTime pdValor) = 0;
    virtual void setNaturezaOperacao(quint8 piValor) = 0;
    virtual void setRegimeEspecialTributacao(TNFSRegimeEspecialTribut pValor) = 0;
    virtual void setOptanteSimplesNacional(bool pbValor) = 0;
    virtual void setIncentivadorCultural(bool pbValor) = 0;
    virtual void setStatus(quint8 piValor) = 0;
    virtual void setValorServicos(double prValor) = 0;
    virtual void setValorDeducoes(double prValor) = 0;
    virtual void setValorPIS(double prValor) = 0;
    virtual void setValorCOFINS(double prValor) = 0;
    virtual void setValorINSS(double prValor) = 0;
    virtual void setValorIR(double prValor) = 0;
    virtual void setISSRetido(bool pbValor) = 0;
    virtual void setValorISS(double prValor) = 0;
    virtual void setValorCSLL(double prValor) = 0;
    virtual void setOutrasRetencoes(double prValor) = 0;
    virtual void setBaseCalculo(double prValor) = 0;
    virtual void setAliquota(double prValor) = 0;
    virtual void setValorLiquido(double prValor) = 0;
    virtual void setValorISSRetido(double prValor) = 0;
    virtual void setDescontoCondic(double prValor) = 0;
    virtual void setDescontoIncondic(double prValor) = 0;
    virtual void setDiscriminacao(const QString &psValor) = 0;
    virtual void setCodCNAE(int piValor) = 0;
    virtual void setCodTributacaoMunicipio(const QString &psValor) = 0;
    virtual void setCodMunicipio(int piValor) = 0;
    virtual void setItemListaServico(const QString &psValor) = 0;
    virtual void setPrestadorCNPJ(const QString &psValor) = 0;
    virtual void setPrestadorIM(const QString &psValor) = 0;
    virtual void setTomadorCNPJ(const QString &psValor) = 0;
    virtual void setTomadorCPF(const QString &psValor) = 0;
    virtual void setTomadorIM(const QString &psValor) = 0;
    virtual void setTomadorRazaoSocial(const QString &psValor) = 0;
    virtual void setTomadorEndLogradouro(const QString &psValor) = 0;
    virtual void setTomadorEndNumero(const QString &psValor) = 0;
    virtual void setTomadorEndComplemento(const QString &psValor) = 0;
    virtual void setTomadorEndBairro(const QString &psValor) = 0;
    virtual void setTomadorEndEstado(const QString &psValor) = 0;
    virtual void setTomadorEndCidade(int piValor) = 0;
    // Parsed as an integer, written as eight digits.
    virtual void setTomadorEndCEP(const QString &psValor) = 0;
    virtual void setTomadorTelefone(const QString &psValor) = 0;
    virtual void setTomadorEmail(const QString &psValor) = 0;
    virtual void setAliquotaIR(double prValor) = 0;
    virtual void setAliquotaINSS(double prValor) = 0;

    virtual int getNumeroRps() const = 0;
    virtual QString getSerieRps() const = 0;
    virtual QString getTipoRps() const = 0;
    virtual TDateTime getDataEmissao() const = 0;
    virtual quint8 getNaturezaOperacao() const = 0;
    virtual TNFSRegimeEspecialTribut getRegimeEspecialTributacao() const = 0;
    virtual bool getOptanteSimplesNacional() const = 0;
    virtual bool getIncentivadorCultural() const = 0;
    virtual quint8 getStatus() const = 0;
    virtual double getValorServicos() const = 0;
    virtual double getValorDeducoes() const = 0;
    virtual double getValorPIS() const = 0;
    virtual double getValorCOFINS() const = 0;
    virtual double getValorINSS() const = 0;
    virtual double getValorIR() const = 0;
    virtual bool getISSRetido() const = 0;
    virtual double getValorISS() const = 0;
    virtual double getValorCSLL() const = 0;
    virtual double getOutrasRetencoes() const = 0;
    virtual double getBaseCalculo() const = 0;
    virtual double getAliquota() const = 0;
    virtual double getValorLiquido() const = 0;
    virtual double getValorISSRetido() const = 0;
    virtual double getDescontoCondic() const = 0;
    virtual double getDescontoIncondic() const = 0;
    virtual QString getDiscriminacao() const = 0;
    virtual int getCodCNAE() const = 0;
    virtual QString getCodTributacaoMunicipio() const = 0;
    virtual int getCodMunicipio() const = 0;
    virtual QString getItemListaServico() const = 0;
    virtual QString getPrestadorCNPJ() const = 0;
    virtual QString getPrestadorIM() const = 0;
    virtual QString getTomadorCNPJ() const = 0;
    virtual QString getTomadorCPF() const = 0;
    virtual QString getTomadorIM() const = 0;
    virtual QString getTomadorRazaoSocial() const = 0;
    virtual QString getTomadorEndLogradouro() const = 0;
    virtual QString getTomadorEndNumero() const = 0;
    virtual QString getTomadorEndComplemento() const = 0;
    virtual QString getTomadorEndBairro() const = 0;
    virtual QString getTomadorEndEstado() const = 0;
    virtual int getTomadorEndCidade() const = 0;
    virtual QString getTomadorEndCEP() const = 0;
    virtual QString getTomadorTelefone() const = 0;
    virtual QString getTomadorEmail() const = 0;
    virtual double getAliquotaIR() const = 0;
    virtual double getAliquotaINSS() const = 0;
};

// An NFS-e read from a municipality's reply.
class INFSCNfe {
public:
    virtual ~INFSCNfe() = default;

    virtual qint64 getNumRPS() const = 0;
    virtual qint64 getNumNfse() const = 0;
    virtual QString getCodVerificacao() const = 0;
    virtual TDateTime getDataEmissaoRps() const = 0;
    virtual TDateTime getDataEmissao() const = 0;
};

// The error of a library service: the message of the error that caused it, and in Motivo
// the stage at which it failed ("Erro ao enviar" or "Erro ao interpretar retorno").
class TNFSExceptionTipoServico : public std::runtime_error {
public:
    TNFSExceptionTipoServico(const QString &psMensagem, const QString &psMotivo)
        : std::runtime_error(psMensagem.toStdString()), FsMotivo(psMotivo) {}
    const QString &Motivo() const { return FsMotivo; }

private:
    QString FsMotivo;
};

// The view of a request that the municipality gets when it writes the namespace
// declarations of the request's root element.
class INFSTipoServico_Envio {
public:
    virtual ~INFSTipoServico_Envio() = default;
    virtual QString getCaminhoNameSpace() const = 0;
    virtual int getVersao() const = 0;
};


// The returned messages of a service's last reply.
class INFSRetorno {
public:
    virtual ~INFSRetorno() = default;
    // Each message as code, "-", text; joined by ";".
    virtual QString getMensagemRetorno() const = 0;
};

// One operation towards a municipality: generate the request, sign it, validate it, send
// it and read the reply. Services are held by std::shared_ptr.
class INFSServico {
public:
    virtual ~INFSServico() = default;
    // psXML, when not empty, is sent as it is instead of a generated request.
    virtual void Enviar(bool pbGerarXML, bool pbAssinarXML, bool pbValidarXML, bool pbEnviar,
                        const QString &psXML) = 0;
    // Generate, sign, send and read the reply; no validation.
    virtual void enviar() = 0;
    virtual void validar(const QString &psXML) = 0;
    virtual QString getXMLEnvio() const = 0;
    virtual QString getXMLRetorno() const = 0;
    virtual int getTipoServico() const = 0;
    virtual void setTipoServico(int piValor) = 0;
    virtual int getVersaoXML() const = 0;
    virtual void setVersaoXML(int piValor) = 0;
};

// The batch's receipt: its number, when the municipality received it and the protocol with
// which its processing is consulted later (kept whole: protocols run beyond 32 bits).
class INFSServEnviaLoteRPS_Retorno : public virtual INFSRetorno {
public:
    virtual int getNumeroLote() const = 0;
    virtual TDateTime getDataRecebimento() const = 0;
    virtual qint64 getProtocolo() const = 0;
};

// Sends a batch of RPS of one issuer. The calling order: setVersaoXML, setNumeroLote,
// setCNPJ, setInscricaoMunicipal, adicionaRPS once per invoice (and fill it), Enviar or
// enviar, then getRetorno and getMensagemRetorno.
class INFSServEnviaLoteRPS : public virtual INFSServico {
public:
    virtual void setNumeroLote(int piValor) = 0;
    virtual int getNumeroLote() const = 0;
    virtual INFSServEnviaLoteRPS_Retorno &getRetorno() = 0;
    virtual QString getCNPJ() const = 0;
    virtual QString getInscricaoMunicipal() const = 0;
    // A new RPS of the service's current layout version, owned by the service: set the
    // version first.
    virtual INFSCRPS &adicionaRPS() = 0;
    // Accents are removed.
    virtual void setCNPJ(const QString &psValor) = 0;
    virtual void setInscricaoMunicipal(const QString &psValor) = 0;
};
// The batch's read-only and version-specific views are the same interface.
using INFSServEnviaLoteRPS_VS = INFSServEnviaLoteRPS;
using INFSServEnviaLoteRPS_SomLeitura = INFSServEnviaLoteRPS;

// A consult about a batch the municipality received: the issuer and the batch's protocol
// (64 bits, as the receipt gives it).
class INFSServConsultaRPS : public virtual INFSServico {
public:
    virtual void setCNPJ(const QString &psValor) = 0;
    virtual void setInscricaoMunicipal(const QString &psValor) = 0;
    virtual void setNumProtocolo(qint64 piValor) = 0;
    virtual QString getCNPJ() const = 0;
    virtual QString getInscricaoMunicipal() const = 0;
    virtual qint64 getNumProtocolo() const = 0;
};

// Whether the batch was processed: 1 not received, 2 not processed, 3 processed with errors,
// 4 processed successfully; and the reply's messages.
class INFSServConsultaSituacaoLoteRPS : public virtual INFSServConsultaRPS, public virtual INFSRetorno {
public:
    virtual quint8 getSituacaoLote() const = 0;
};

// The NFS-e a processed batch produced, one per RPS.
class INFSServConsultaLoteRPS_Retorno : public virtual INFSRetorno {
public:
    virtual int getNfseCount() const = 0;
    // Throws std::out_of_range unless 0 <= piIndex < getNfseCount().
    virtual INFSCNfe &getNfse(int piIndex) const = 0;
};

class INFSServConsultaLoteRPS : public virtual INFSServConsultaRPS {
public:
    virtual INFSServConsultaLoteRPS_Retorno &getRetorno() = 0;
};

// Cancels one issued NFS-e.
class INFSServCancelaNFSe : public virtual INFSServico {
public:
    virtual void setCnpjPrestador(const QString &psValor) = 0;
    virtual void setInscrMunicipalPrestador(const QString &psValor) = 0;
    virtual void setNumNFE(qint64 piValor) = 0;
    virtual void setCodMunicipio(const QString &psValor) = 0;
    virtual void setCodCancelamento(const QString &psValor) = 0;
    virtual QString getCnpjPrestador() const = 0;
    virtual QString getInscrMunicipalPrestador() const = 0;
    virtual qint64 getNumNFE() const = 0;
    virtual QString getCodMunicipio() const = 0;
    virtual QString getCodCancelamento() const = 0;
};

// The cancel's outcome: whether the municipality cancelled the NFS-e, and when (0 when the
// reply gives no date); and the reply's messages.
class INFSServCancelaNfse_VS : public virtual INFSServico, public virtual INFSRetorno {
public:
    virtual qint64 getNumNFE() const = 0;
    virtual bool getSucesso() const = 0;
    virtual TDateTime getDataHora() const = 0;
};

// The municipalities the library serves, in this order.
enum TNFSMunicipio : quint8 {
    nfsMuniSantoAndre,
    nfsMuniMG_BeloHorizonte,
    nfsMuniRJ,
    nfsMuniSorocaba,
    nfsMuniRecife,
    nfsMuniSaoCaetano,
    nfsMuniSP_SBC,
    nfsMuniDiadema,
};

// A municipality as the services see it: where its namespaces and schemas are, and its
// services (a new one each call; empty where the municipality has none).
class INFSTipoMunicipio {
public:
    virtual ~INFSTipoMunicipio() = default;
    // An internet login and password kept on the object, in memory only.
    virtual void SetAcessoInternet(const QString &psLogin, const QString &psSenha) = 0;
    virtual QString getRaizNameSpace() const = 0;
    // The folder of the municipality's schema files.
    virtual QString getRaizSchema() const = 0;
    virtual QString getCaminhoNamespace() const = 0;
    // The root element's namespace declarations, each followed by a space.
    virtual QString getAtributosNameSpace(const INFSTipoServico_Envio &poEnvio) const = 0;
    virtual std::shared_ptr<INFSServEnviaLoteRPS> createEnvioLoteRPS() = 0;
    virtual std::shared_ptr<INFSServConsultaSituacaoLoteRPS> createConsultaSituacaoLoteRps() = 0;
    virtual std::shared_ptr<INFSServCancelaNFSe> createCancelaNFSe() = 0;
    virtual std::shared_ptr<INFSServConsultaLoteRPS> createConsultaLoteRps() = 0;
};
