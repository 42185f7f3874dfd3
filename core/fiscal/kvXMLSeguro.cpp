/*
 * Parses XML text into a libxml2 tree owned by a move-only object, and offers small helpers to
 * walk that tree. Le checks the size, parses with restricted options and either returns the
 * document or throws with the line and reason. Raiz then gives the starting node for Filho,
 * ProximoElemento and Texto. The nodes they return are borrowed: they belong to the document and
 * are gone once it is destroyed or assigned over.
 */
#include "kvXMLSeguro.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace {

// No XML_PARSE_NOENT (entities stay references), no XML_PARSE_DTDLOAD or DTDATTR (the
// external subset is never read), no XML_PARSE_HUGE (libxml2's own depth and length
// limits stay), and NONET in case anything would still try to fetch.
constexpr int COpcoesLeitura = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct TLiberaContexto {
    void operator()(xmlParserCtxtPtr poContexto) const { xmlFreeParserCtxt(poContexto); }
};

QString DeXml(const xmlChar *paTexto)
{
    return paTexto ? QString::fromUtf8(reinterpret_cast<const char *>(paTexto)) : QString();
}

} // namespace

TkvDocumentoXML TkvDocumentoXML::Le(const QByteArray &paXML, qsizetype piLimite)
{
    if (paXML.size() > piLimite)
        throw EkvXMLInvalido(QStringLiteral("XML recebido com %1 bytes, acima do limite de %2.")
                                 .arg(paXML.size())
                                 .arg(piLimite));
    std::unique_ptr<xmlParserCtxt, TLiberaContexto> loContexto(xmlNewParserCtxt());
    if (!loContexto)
        throw EkvXMLInvalido(QStringLiteral("Memória insuficiente para ler o XML."));
    xmlDocPtr loDoc = xmlCtxtReadMemory(loContexto.get(), paXML.constData(),
                                        static_cast<int>(paXML.size()), nullptr, nullptr,
                                        COpcoesLeitura);
    if (!loDoc || !loContexto->wellFormed) {
        const xmlError *loErro = xmlCtxtGetLastError(loContexto.get());
        const QString lsMotivo =
            loErro && loErro->message ? QString::fromUtf8(loErro->message).trimmed()
                                      : QStringLiteral("documento vazio");
        const int liLinha = loErro ? loErro->line : 0;
        if (loDoc)
            xmlFreeDoc(loDoc);
        throw EkvXMLInvalido(
            QStringLiteral("XML inválido (linha %1): %2").arg(liLinha).arg(lsMotivo));
    }
    return TkvDocumentoXML(loDoc);
}

TkvDocumentoXML::TkvDocumentoXML(TkvDocumentoXML &&poOutro) noexcept
    : FoDocumento(poOutro.FoDocumento)
{
    // The source gives up the tree, so its destructor frees nothing and the document is released
    // once.
    poOutro.FoDocumento = nullptr;
}

TkvDocumentoXML &TkvDocumentoXML::operator=(TkvDocumentoXML &&poOutro) noexcept
{
    // Without this test a self-assignment would free the tree and then drop the pointer to it.
    if (this != &poOutro) {
        if (FoDocumento)
            xmlFreeDoc(FoDocumento);
        FoDocumento = poOutro.FoDocumento;
        poOutro.FoDocumento = nullptr;
    }
    return *this;
}

TkvDocumentoXML::~TkvDocumentoXML()
{
    if (FoDocumento)
        xmlFreeDoc(FoDocumento);
}

_xmlNode *TkvDocumentoXML::Raiz() const
{
    return FoDocumento ? xmlDocGetRootElement(FoDocumento) : nullptr;
}

namespace kvXML {

// Unlike the walking helpers below, this needs a non-null node. With an undeclared prefix,
// "x:nota" gives "nota".
QString NomeLocal(const _xmlNode *poNo)
{
    // An undeclared prefix leaves the whole qualified name in name.
    const QString lsNome = DeXml(poNo->name);
    const qsizetype liDoisPontos = lsNome.indexOf(QLatin1Char(':'));
    return liDoisPontos < 0 ? lsNome : lsNome.mid(liDoisPontos + 1);
}

namespace {

QString NomeQualificado(const _xmlNode *poNo)
{
    if (poNo->ns && poNo->ns->prefix)
        return DeXml(poNo->ns->prefix) + QLatin1Char(':') + DeXml(poNo->name);
    return DeXml(poNo->name);
}

bool TemNome(const _xmlNode *poNo, const QString &psNome)
{
    // "Signature" finds both Signature and ds:Signature; "ds:Signature" finds only an element
    // written with that prefix.
    return NomeLocal(poNo) == psNome || NomeQualificado(poNo) == psNome;
}

} // namespace

_xmlNode *Filho(const _xmlNode *poPai, const QString &psNome)
{
    // A null parent gives null, so calls can be nested, as in Filho(Filho(raiz, "a"), "b"), and
    // tested once at the end.
    if (!poPai)
        return nullptr;
    for (xmlNodePtr loNo = poPai->children; loNo; loNo = loNo->next)
        if (loNo->type == XML_ELEMENT_NODE && TemNome(loNo, psNome))
            return loNo;
    return nullptr;
}

_xmlNode *ProximoElemento(const _xmlNode *poNo)
{
    for (xmlNodePtr loNo = poNo ? poNo->next : nullptr; loNo; loNo = loNo->next)
        if (loNo->type == XML_ELEMENT_NODE)
            return loNo;
    return nullptr;
}

QString Texto(const _xmlNode *poNo)
{
    QString lsTexto;
    // Only direct children are read: for an element holding x, then a child element with y, then
    // z, the result is "xz".
    for (xmlNodePtr loNo = poNo ? poNo->children : nullptr; loNo; loNo = loNo->next)
        if (loNo->type == XML_TEXT_NODE || loNo->type == XML_CDATA_SECTION_NODE)
            lsTexto += DeXml(loNo->content);
    return lsTexto;
}

} // namespace kvXML
