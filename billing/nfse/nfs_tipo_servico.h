#pragma once

#include "Biblioteca_Intf.h"
#include "nfs_serv_intf.h"
#include "nfs_tipo_complexo.h"

#include <QString>

#include <memory>
#include <stdexcept>

struct _xmlDoc;
struct _xmlNode;

// A batch or request lacks data it must carry; the text names it.
class TNFSExceptionCampoObrigatorio : public std::runtime_error {
public:
    explicit TNFSExceptionCampoObrigatorio(const QString &psMensagem) : std::runtime_error(psMensagem.toStdString()) {}
};

// The request part of a service: builds the request document, signs it, validates it
// against the municipality's schema and sends it. Subclasses per operation and
// municipality give the body and the sending.
class TNFSTipoServico_Envio : public TInterfaceObjectNoRefCount, public INFSTipoServico_Envio {
public:
    explicit TNFSTipoServico_Envio(std::shared_ptr<INFSTipoMunicipio> poMunicipio = nullptr);

    QString getCaminhoNameSpace() const override { return FsCaminhoNameSpace; }
    int getVersao() const override { return FiVersao; }
    int Versao() const { return FiVersao; }
    void setVersao(int piValor) { SetVersao(piValor); }
    const QString &AliasTipos() const { return FsTipos; }
    void setAliasTipos(const QString &psValor) { FsTipos = psValor; }
    const QString &XML() const { return FsXML; }

    // The request pipeline: psXML when given (as it is), else a generated document, signed
    // when asked and due; validated when asked; sent when asked. Returns the reply, empty
    // when nothing was sent.
    QString Executa(bool pbGerar, bool pbAssinar, bool pbValidar, bool pbEnviar, const QString &psXML);
    // Validates against the municipality's schema; a failure shows "Erro de validação de
    // schema" and then reaches the caller.
    void Valida(const QString &psXML) const;

protected:
    // Sends FsXML through the municipality's transport; the reply text.
    virtual QString EnviarXML() = 0;
    // Everything inside the root element but the signature, and the id the signature
    // refers to (empty when none).
    virtual void GerarCorpo(QString &psId, QString &psCorpo) = 0;
    // Subclasses also switch FsCaminhoNameSpace by version.
    virtual void SetVersao(int piValor) { FiVersao = piValor; }
    virtual QString GerarXML(bool pbAssinar);

    bool FbDeveAssinar = false;
    QString FsXML;
    QString FsNomeServico;
    QString FsCaminhoNameSpace;
    std::shared_ptr<INFSTipoMunicipio> FoMunicipio;
    int FiVersao = 0;
    QString FsTipos;
};

// The reply part of a service: the reply text, its returned messages (accumulated over
// the service's life) and, in subclasses, the service's own results.
class TNFSTipoServico_Retorno : public TInterfaceObjectNoRefCount, public virtual INFSRetorno {
public:
    TNFSTipoServico_Retorno();

    QString getMensagemRetorno() const override;
    void SetRetorno(const QString &PsXML);
    const QString &XML() const { return FsXML; }
    TNFSCListaMensagemRetorno &ListaMensagemRetorno() { return FoListaMensagemRetorno; }

protected:
    // The service's own results, from a reply without a message list.
    virtual void LerRetorno(_xmlDoc *poDoc) = 0;
    virtual void LerListaMensagemRetorno(TNFSCListaMensagemRetorno &poLista, const _xmlNode *poNo);
    // The ListaMensagemRetorno child of the root element, or nullptr.
    virtual const _xmlNode *getNodeListaMensagemRetorno(_xmlDoc *poDoc) const;

    QString FsXML;
    TNFSCListaMensagemRetorno FoListaMensagemRetorno;
};

// A service: a request part and a reply part behind INFSServico. Every failure reaches the
// caller as TNFSExceptionTipoServico with its stage in Motivo.
class TNFSTipoServico : public virtual INFSServico {
public:
    TNFSTipoServico(std::unique_ptr<TNFSTipoServico_Envio> poEnvio, std::unique_ptr<TNFSTipoServico_Retorno> poRetorno,
                    std::shared_ptr<INFSTipoMunicipio> poMunicipio = nullptr);

    void Enviar(bool pbGerarXML, bool pbAssinarXML, bool pbValidarXML, bool pbEnviar, const QString &psXML) override;
    void enviar() override { Enviar(true, true, false, true, QString()); }
    void validar(const QString &psXML) override { FoEnvio->Valida(psXML); }
    QString getXMLEnvio() const override { return FoEnvio->XML(); }
    QString getXMLRetorno() const override { return FoRetorno->XML(); }
    int getTipoServico() const override { return FtTipoServico; }
    void setTipoServico(int piValor) override { FtTipoServico = piValor; }
    int getVersaoXML() const override { return FoEnvio->Versao(); }
    void setVersaoXML(int piValor) override { FoEnvio->setVersao(piValor); }

    TNFSTipoServico_Envio &Envio() { return *FoEnvio; }
    TNFSTipoServico_Retorno &Retorno() { return *FoRetorno; }

private:
    std::unique_ptr<TNFSTipoServico_Envio> FoEnvio;
    std::unique_ptr<TNFSTipoServico_Retorno> FoRetorno;
    std::shared_ptr<INFSTipoMunicipio> FoMunicipio;
    int FtTipoServico = 0;
};
