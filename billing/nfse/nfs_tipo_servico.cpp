/*
 * Runs one exchange with the municipality's service, from building the request to reading the
 * reply. TNFSTipoServico::Enviar drives it: the request part generates or accepts a document,
 * validates and sends it, and the reply text then goes to the reply part. A reply holds either a
 * message list or the service's own results, and the two are read by different paths. Failures
 * inside Enviar are rethrown as TNFSExceptionTipoServico, marked with the stage where they
 * happened.
 */
#include "nfs_tipo_servico.h"

#include "XMLValidate.h"
#include "kvServicosDados.h"
#include "kvXMLSeguro.h"
#include "nfs_assinatura.h"
#include "nfs_xml_assinatura.h"

#include <QDir>

#include <libxml/tree.h>

#include <optional>

namespace {
const QString CErroEnviar = QStringLiteral("Erro ao enviar");
const QString CErroRetorno = QStringLiteral("Erro ao interpretar retorno");
} // namespace

TNFSTipoServico_Envio::TNFSTipoServico_Envio(std::shared_ptr<INFSTipoMunicipio> poMunicipio)
    : FoMunicipio(std::move(poMunicipio))
{
}

// Without a municipality there are no namespace attributes to write, so the bare body is returned,
// with no XML declaration, root element or signature.
QString TNFSTipoServico_Envio::GerarXML(bool pbAssinar)
{
    QString lsId;
    QString lsCorpo;
    GerarCorpo(lsId, lsCorpo);
    if (!FoMunicipio)
        return lsCorpo;
    // The caller's wish is not enough: the service itself must also be one that is signed.
    const bool lbAssina = pbAssinar && FbDeveAssinar;
    // The blank signature, tied to lsId, goes after the body and inside the root element.
    // assinarXML then receives the complete document, so nothing may be changed in the text after
    // that.
    QString lsXML = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><") + FsNomeServico + QLatin1Char(' ')
                    + FoMunicipio->getAtributosNameSpace(*this) + QStringLiteral(" >") + lsCorpo
                    + (lbAssina ? TNFSAssinatura::getXMLEmBranco(lsId) : QString()) + QStringLiteral("</")
                    + FsNomeServico + QLatin1Char('>');
    return lbAssina ? TNFSEAssinatura::assinarXML(lsXML) : lsXML;
}

QString TNFSTipoServico_Envio::Executa(bool, bool pbAssinar, bool pbValidar, bool pbEnviar, const QString &psXML)
{
    // A document is generated exactly when none is given.
    FsXML = psXML.isEmpty() ? GerarXML(pbAssinar) : psXML;
    // An empty document ends the run before validation and sending; Enviar recognises this case by
    // the empty XML().
    if (FsXML.isEmpty())
        return QString();
    if (pbValidar)
        Valida(FsXML);
    return pbEnviar ? EnviarXML() : QString();
}

// Parsing happens outside the try, so text that is not XML throws without showing the schema
// message. The schema file and the namespace share the same ending: with root "schemas" and path
// "v3/envio.xsd", the file is "schemas/v3/envio.xsd".
void TNFSTipoServico_Envio::Valida(const QString &psXML) const
{
    const TkvDocumentoXML loDoc = TkvDocumentoXML::Le(psXML.toUtf8());
    const QString lsRaizSchema = FoMunicipio ? FoMunicipio->getRaizSchema() : QString();
    const QString lsNamespace = (FoMunicipio ? FoMunicipio->getRaizNameSpace() : QString()) + QLatin1Char('/')
                                + FsCaminhoNameSpace;
    try {
        ValidateAgainstSchema(loDoc.Documento(), QDir(lsRaizSchema).filePath(FsCaminhoNameSpace), lsNamespace,
                              lsRaizSchema);
    } catch (const std::exception &E) {
        IkvMensagemErro::Mostra(QStringLiteral("NFS-e"), QStringLiteral("Erro de validação de schema"),
                                QStringLiteral("Erro de validação de schema"), QString::fromUtf8(E.what()));
        throw;
    }
}

TNFSTipoServico_Retorno::TNFSTipoServico_Retorno() : FoListaMensagemRetorno(3) {}

void TNFSTipoServico_Retorno::SetRetorno(const QString &PsXML)
{
    FsXML = PsXML;
    // Optional so that the document is created inside the try and still lives after it, while its
    // nodes are being read.
    std::optional<TkvDocumentoXML> loDoc;
    try {
        loDoc.emplace(TkvDocumentoXML::Le(PsXML.toUtf8()));
    } catch (const EkvXMLInvalido &E) {
        // A reply that is not XML is a message of its own, not an error.
        try {
            auto loMensagem = std::make_unique<TNFSCMensagemRetorno>(3);
            loMensagem->Codigo().SetValor(QStringLiteral("E00"));
            loMensagem->Mensagem().SetValor(PsXML + QLatin1Char('-') + QString::fromUtf8(E.what()));
            FoListaMensagemRetorno.addMensagemRetorno(std::move(loMensagem));
        } catch (const std::exception &EInterno) {
            throw std::runtime_error("Ocorreu um erro inesperado - " + std::string(EInterno.what()));
        }
        return;
    }
    if (!loDoc->Raiz())
        return;
    // A message list takes precedence: when it is present, LerRetorno is not called and the
    // results keep their earlier state.
    if (const _xmlNode *loLista = getNodeListaMensagemRetorno(loDoc->Documento()))
        LerListaMensagemRetorno(FoListaMensagemRetorno, loLista);
    else
        LerRetorno(loDoc->Documento());
}

void TNFSTipoServico_Retorno::LerListaMensagemRetorno(TNFSCListaMensagemRetorno &poLista, const _xmlNode *poNo)
{
    poLista.SetValorPorXMLNodeFilho(poNo);
}

const _xmlNode *TNFSTipoServico_Retorno::getNodeListaMensagemRetorno(_xmlDoc *poDoc) const
{
    return kvXML::Filho(xmlDocGetRootElement(poDoc), QStringLiteral("ListaMensagemRetorno"));
}

// Gives code and text joined by a hyphen and messages by semicolons, as in "E00-a;E01-b"; without
// messages it is empty. The correction is not included.
QString TNFSTipoServico_Retorno::getMensagemRetorno() const
{
    QStringList llMensagens;
    for (int i = 0; i < FoListaMensagemRetorno.getListCount(); ++i) {
        const TNFSCMensagemRetorno &loMensagem = FoListaMensagemRetorno.getMensagemRetorno(i);
        llMensagens << loMensagem.Codigo().GetValor() + QLatin1Char('-') + loMensagem.Mensagem().GetValor();
    }
    return llMensagens.join(QLatin1Char(';'));
}

TNFSTipoServico::TNFSTipoServico(std::unique_ptr<TNFSTipoServico_Envio> poEnvio,
                                 std::unique_ptr<TNFSTipoServico_Retorno> poRetorno,
                                 std::shared_ptr<INFSTipoMunicipio> poMunicipio)
    : FoEnvio(std::move(poEnvio)), FoRetorno(std::move(poRetorno)), FoMunicipio(std::move(poMunicipio))
{
}

void TNFSTipoServico::Enviar(bool pbGerarXML, bool pbAssinarXML, bool pbValidarXML, bool pbEnviar, const QString &psXML)
{
    QString lsResposta;
    try {
        lsResposta = FoEnvio->Executa(pbGerarXML, pbAssinarXML, pbValidarXML, pbEnviar, psXML);
    } catch (const std::exception &E) {
        throw TNFSExceptionTipoServico(QString::fromUtf8(E.what()), CErroEnviar);
    }
    // Nothing sent (no document to send), no reply to read.
    if (!pbEnviar || FoEnvio->XML().isEmpty())
        return;
    try {
        // Reached only after sending. When Enviar returns earlier, the reply part keeps the text
        // and messages of the previous run.
        FoRetorno->SetRetorno(lsResposta);
    } catch (const TNFSExceptionTipoServico &) {
        throw;
    } catch (const std::exception &E) {
        throw TNFSExceptionTipoServico(QString::fromUtf8(E.what()), CErroRetorno);
    }
}
