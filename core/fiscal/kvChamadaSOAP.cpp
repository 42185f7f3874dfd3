/*
 * Writes the body of a SOAP call as text and reads the value out of its reply. Parameters gather
 * in the object in call order, and Corpo writes them as children of the operation's element,
 * escaping the values. Resposta is static and keeps nothing from the request, so the caller gives
 * it the style and element name again.
 */
#include "kvChamadaSOAP.h"

#include "kvXMLSeguro.h"

#include <libxml/tree.h>

#include <optional>

namespace {

const char CNsEnvelope11[] = "http://schemas.xmlsoap.org/soap/envelope/";
const char CNsCodificacao[] = "http://schemas.xmlsoap.org/soap/encoding/";
const char CNsInstancia[] = "http://www.w3.org/2001/XMLSchema-instance";
const char CNsTipos[] = "http://www.w3.org/2001/XMLSchema";

// Element content: "&", "<" and ">" (so that "]]>" cannot appear); quotes may stay.
QByteArray Conteudo(const QString &psTexto)
{
    QByteArray laTexto = psTexto.toUtf8();
    // "&" must go first, or the ampersands of the later entities would be escaped again. "a<b&c"
    // becomes "a&lt;b&amp;c".
    laTexto.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    return laTexto;
}

// Adds the double quote to the content escapes, since the value is written between double quotes.
QByteArray Atributo(const QString &psTexto)
{
    return Conteudo(psTexto).replace('"', "&quot;");
}

} // namespace

TkvChamadaSOAP::TkvChamadaSOAP(TkvEstiloSOAP peEstilo, QString psNamespace, QString psElemento,
                               bool pbFilhosQualificados)
    : FeEstilo(peEstilo), FsNamespace(std::move(psNamespace)), FsElemento(std::move(psElemento)),
      FbFilhosQualificados(pbFilhosQualificados)
{
}

TkvChamadaSOAP &TkvChamadaSOAP::Parametro(const QString &psNome, const QString &psValor)
{
    FlParametros.append({psNome, psValor});
    return *this;
}

// With style Documento, element "Consulta", namespace "urn:x" and parameter a = "1", the result is
// <ns1:Consulta xmlns:ns1="urn:x"><a>1</a></ns1:Consulta>. Names are written as given, so they
// must be valid XML names.
QByteArray TkvChamadaSOAP::Corpo() const
{
    const bool lbCodificado = FeEstilo == TkvEstiloSOAP::RPCCodificado;
    const QByteArray laElemento = "ns1:" + FsElemento.toUtf8();
    QByteArray laCorpo = '<' + laElemento + " xmlns:ns1=\"" + Atributo(FsNamespace) + '"';
    if (lbCodificado)
        // The envelope's namespace is declared again here, so the body stands on its own.
        laCorpo += QByteArray(" xmlns:soap=\"") + CNsEnvelope11 + "\" xmlns:xsi=\"" + CNsInstancia
                   + "\" xmlns:xsd=\"" + CNsTipos + "\" soap:encodingStyle=\"" + CNsCodificacao + '"';
    laCorpo += '>';
    for (const auto &[lsNome, lsValor] : FlParametros) {
        const QByteArray laNome = (FbFilhosQualificados ? "ns1:" : "") + lsNome.toUtf8();
        laCorpo += '<' + laNome + (lbCodificado ? " xsi:type=\"xsd:string\">" : ">") + Conteudo(lsValor) + "</"
                   + laNome + '>';
    }
    return laCorpo + "</" + laElemento + '>';
}

QString TkvChamadaSOAP::Resposta(const QByteArray &paCorpo, TkvEstiloSOAP peEstilo, const QString &psElemento,
                                 const QString &psFilho)
{
    // Declared outside the try so that the parsed tree outlives it; the nodes read below belong to
    // this document.
    std::optional<TkvDocumentoXML> loDoc;
    try {
        loDoc.emplace(TkvDocumentoXML::Le(paCorpo));
    } catch (const EkvXMLInvalido &) {
        return QString::fromUtf8(paCorpo);
    }
    const xmlNode *loResposta = loDoc->Raiz();
    // Compares the local name, so the service may choose its own prefix.
    if (!loResposta || kvXML::NomeLocal(loResposta) != psElemento)
        return QString();
    if (peEstilo == TkvEstiloSOAP::Documento)
        return kvXML::Texto(kvXML::Filho(loResposta, psFilho));
    // In the RPC styles psFilho is not used: the first element child is the value whatever its
    // name, and whitespace text before it is skipped.
    for (const xmlNode *loNo = loResposta->children; loNo; loNo = loNo->next)
        if (loNo->type == XML_ELEMENT_NODE)
            return kvXML::Texto(loNo);
    return QString();
}
