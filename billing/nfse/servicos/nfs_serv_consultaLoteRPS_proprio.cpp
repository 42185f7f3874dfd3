/*
 * Asks Recife and Sorocaba about a batch already sent, using each city's own XML format, and turns
 * the replies into NFS-e entries. A request class builds its text from the issuer and the
 * protocol; a reply class picks out the node that carries messages, then fills the message list or
 * the notes from the libxml2 tree. Message parsing is borrowed from the batch-sending readers, so
 * both services interpret errors alike. The service classes at the end just pair a request with
 * its reader and municipality.
 */
#include "nfs_serv_consultaLoteRPS_proprio.h"

#include "kvXMLSeguro.h"
#include "nfs_assinatura.h"
#include "nfs_serv_enviaLoteRPS_recife.h"
#include "nfs_serv_enviaLoteRPS_sorocaba.h"
#include "nfs_tipo_municipio.h"
#include "nfs_webs_configuracao.h"
#include "nfs_xml_assinatura.h"

#include <libxml/tree.h>

#include <functional>

namespace {

// The two flags say, in order, whether the request is signed and whether it has a document.
// TNFSServConsultaRPS_Envio holds its layout by reference, so these objects stay at namespace
// scope, where they outlive the requests.
const TNFSLayoutConsulta CRecife{QStringLiteral("TNFSServConsLoteRPS_Recife_Envio"), nfsMuniRecife, true, true,
                                 NFSWebServices::Recife};
const TNFSLayoutConsulta CSorocaba{QStringLiteral("TNFSServConsLoteRPS_Sorocaba_Envio"), nfsMuniSorocaba, false, true,
                                   NFSWebServices::Sorocaba};
const QString CDeclaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?> ");

using Leitura = TNFSServEnviaLoteRPS_Proprio_Retorno;

// Runs pfLeitura; a failure is raised as psTexto followed by its message.
void Le(const char *psTexto, const std::function<void()> &pfLeitura)
{
    try {
        pfLeitura();
    } catch (const std::exception &E) {
        // The new error is a plain runtime_error, so the original exception type is lost and just
        // its text survives behind the prefix. Anything not derived from std::exception passes
        // through unchanged.
        throw std::runtime_error(std::string(psTexto) + E.what());
    }
}
const char *const CErroMensagens = "Ocorreu um erro ao tentar interpretar as mensagens de retorno - ";
const char *const CErroNotas = "Ocorreu um erro ao tentar interpretar as notas geradas - ";

// The lookup goes through Obrigatorio, so this is for elements the reply must have. Optional ones
// are fetched with kvXML::Filho and tested for null, as ChaveRPS is.
QString Texto(const _xmlNode *poPai, const char *psNome)
{
    return kvXML::Texto(Leitura::Obrigatorio(poPai, QLatin1String(psNome)));
}

} // namespace

TNFSServConsLoteRPS_Recife_Envio::TNFSServConsLoteRPS_Recife_Envio() : TNFSServConsLoteRPS_Envio(CRecife) {}

QString TNFSServConsLoteRPS_Recife_Envio::GerarXML(bool pbAssinar)
{
    // The namespace root comes from configuration and is escaped because it lands inside an
    // attribute. Cabecalho carries xmlns="" to leave the default namespace of PedidoConsultaLote;
    // without it the header and its children would inherit that namespace.
    const QString lsXML =
        CDeclaracao
        + QStringLiteral("<PedidoConsultaLote xmlns=\"%1/nfe\"> ").arg(NFSEConfiguracao::Raiz(QStringLiteral("Recife")).toHtmlEscaped())
        + QStringLiteral("<Cabecalho xmlns=\"\" Versao=\"2\"> <CPFCNPJRemetente> ")
        + TNFSCComplexo::Elemento(QString(), QStringLiteral("CNPJ"), Prestador().CNPJ())
        + QStringLiteral(" </CPFCNPJRemetente> ") + TNFSCComplexo::Elemento(QString(), QStringLiteral("NumeroLote"), Protocolo())
        + QStringLiteral(" </Cabecalho> ") + TNFSAssinatura::getXMLEmBrancoSemPrefixo(QString())
        + QStringLiteral(" </PedidoConsultaLote>");
    // Signing comes last because a signature covers the finished text, and a later edit would
    // invalidate it. Without signing, the blank signature template stays in the result.
    return pbAssinar ? TNFSEAssinatura::assinarXML(lsXML) : lsXML;
}

// Recife puts messages directly under the root, so the root itself stands for the message list;
// null means there are none. A lone Alerta is enough to select it, even when the batch produced
// notes.
const _xmlNode *TNFSServConsLoteRPS_Recife_Retorno::getNodeListaMensagemRetorno(_xmlDoc *poDoc) const
{
    const _xmlNode *loRaiz = xmlDocGetRootElement(poDoc);
    return kvXML::Filho(loRaiz, QStringLiteral("Erro")) || kvXML::Filho(loRaiz, QStringLiteral("Alerta")) ? loRaiz : nullptr;
}

void TNFSServConsLoteRPS_Recife_Retorno::LerListaMensagemRetorno(TNFSCListaMensagemRetorno &poLista, const _xmlNode *poRaiz)
{
    Le(CErroMensagens, [&] { TNFSServEnviaLoteRPSRecife_Retorno::Mensagens(poLista, poRaiz); });
    // A reply with an Alerta and two NFe arrives here rather than in LerRetorno, so the notes must
    // be picked up too or they would be lost.
    if (kvXML::Filho(poRaiz, QStringLiteral("NFe")))
        LerNotas(poRaiz);
}

void TNFSServConsLoteRPS_Recife_Retorno::LerRetorno(_xmlDoc *poDoc)
{
    LerNotas(xmlDocGetRootElement(poDoc));
}

void TNFSServConsLoteRPS_Recife_Retorno::LerNotas(const _xmlNode *poRaiz)
{
    Le(CErroNotas, [&] {
        for (const _xmlNode *loNFe = kvXML::Filho(poRaiz, QStringLiteral("NFe")); loNFe; loNFe = kvXML::ProximoElemento(loNFe)) {
            const _xmlNode *loChave = Leitura::Obrigatorio(loNFe, QStringLiteral("ChaveNFe"));
            // Key and date are read before NovaNfse is called, so a failure in either leaves no
            // entry for this NFe. Entries made for earlier ones are not undone here.
            const QString lsData = Texto(loNFe, "DataEmissaoNFe");
            TNFSCInfNfse &loNota = NovaNfse().Nfse().InfNfse();
            loNota.Numero().SetValor(Texto(loChave, "NumeroNFe"));
            loNota.CodigoVerificacao().SetValor(Texto(loChave, "CodigoVerificacao"));
            loNota.DataEmissaoRps().SetValor(lsData);
            loNota.DataEmissao().SetValor(lsData);
            // An NFS-e issued without an RPS has no RPS key.
            if (const _xmlNode *loRPS = kvXML::Filho(loNFe, QStringLiteral("ChaveRPS")))
                loNota.IdentificacaoRps().Numero().SetValor(Texto(loRPS, "NumeroRPS"));
        }
    });
}

TNFSServConsLoteRPS_Sorocaba_Envio::TNFSServConsLoteRPS_Sorocaba_Envio() : TNFSServConsLoteRPS_Envio(CSorocaba) {}

// The signing flag is ignored, so the text is the same whether or not signing is asked for.
QString TNFSServConsLoteRPS_Sorocaba_Envio::GerarXML(bool)
{
    const QString lsCabecalho = QStringLiteral("<CodCidade>1219</CodCidade>")
                                + TNFSCComplexo::Elemento(QString(), QStringLiteral("CPFCNPJRemetente"), Prestador().CNPJ())
                                + QStringLiteral("<Versao>1</Versao>")
                                + TNFSCComplexo::Elemento(QString(), QStringLiteral("NumeroLote"), Protocolo());
    // One arg call fills all four %1 markers, since QString::arg replaces every occurrence of the
    // lowest-numbered one. It binds to this literal before the concatenation, so a percent sign in
    // the header values is never taken for a marker.
    return CDeclaracao
           + QStringLiteral("<ns1:ReqConsultaLote xmlns:ns1=\"%1/WsNFe2/lote\" xmlns:tipos=\"%1/WsNFe2/tp\" "
                            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                            "xsi:schemaLocation=\"%1/WsNFe2/lote %1/WsNFe2/xsd/ReqConsultaLote.xsd\">")
                 .arg(NFSEConfiguracao::Raiz(QStringLiteral("Sorocaba")).toHtmlEscaped())
           + TNFSCComplexo::Elemento(QString(), QStringLiteral("Cabecalho"), lsCabecalho) + QStringLiteral("</ns1:ReqConsultaLote>");
}

// Uses the same error test as Sorocaba's batch sending; the node it returns is what
// LerListaMensagemRetorno receives as poErros.
const _xmlNode *TNFSServConsLoteRPSSorocaba_Retorno::getNodeListaMensagemRetorno(_xmlDoc *poDoc) const
{
    return TNFSServEnviaLoteRPSSorocaba_Retorno::NoErros(xmlDocGetRootElement(poDoc));
}

void TNFSServConsLoteRPSSorocaba_Retorno::LerListaMensagemRetorno(TNFSCListaMensagemRetorno &poLista, const _xmlNode *poErros)
{
    Le(CErroMensagens, [&] { TNFSServEnviaLoteRPSSorocaba_Retorno::Mensagens(poLista, poErros); });
}

void TNFSServConsLoteRPSSorocaba_Retorno::LerRetorno(_xmlDoc *poDoc)
{
    const _xmlNode *loRaiz = xmlDocGetRootElement(poDoc);
    // The published reply spells the list ListaNFSe.
    const _xmlNode *loLista = kvXML::Filho(loRaiz, QStringLiteral("ListaNfse"));
    if (!loLista)
        loLista = kvXML::Filho(loRaiz, QStringLiteral("ListaNFSe"));
    // With neither spelling present the reading ends quietly: no notes and no exception.
    if (!loLista)
        return;
    Le(CErroNotas, [&] {
        for (const _xmlNode *loNo = kvXML::Filho(loLista, QStringLiteral("ConsultaNFSe")); loNo; loNo = kvXML::ProximoElemento(loNo)) {
            TNFSCInfNfse &loNota = NovaNfse().Nfse().InfNfse();
            loNota.Numero().SetValor(Texto(loNo, "NumeroNFe"));
            loNota.CodigoVerificacao().SetValor(Texto(loNo, "CodigoVerificacao"));
            loNota.DataEmissaoRps().SetValor(Texto(loNo, "DataEmissaoRPS"));
            // The RPS number is read as a required element here, unlike Recife, where a note may
            // come without an RPS key.
            loNota.IdentificacaoRps().Numero().SetValor(Texto(loNo, "NumeroRPS"));
        }
    });
}

// The municipality appears both here and in the request's layout, and the two must name the same
// city. The same holds for Sorocaba below.
TNFSServConsLoteRPS_Recife::TNFSServConsLoteRPS_Recife()
    : TNFSServConsLoteRPS(std::make_unique<TNFSServConsLoteRPS_Recife_Envio>(), TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniRecife),
                          std::make_unique<TNFSServConsLoteRPS_Recife_Retorno>())
{
}
TNFSServConsLoteRPS_Sorocaba::TNFSServConsLoteRPS_Sorocaba()
    : TNFSServConsLoteRPS(std::make_unique<TNFSServConsLoteRPS_Sorocaba_Envio>(),
                          TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniSorocaba),
                          std::make_unique<TNFSServConsLoteRPSSorocaba_Retorno>())
{
}
