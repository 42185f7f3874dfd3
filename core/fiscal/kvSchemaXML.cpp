#include "kvSchemaXML.h"

#include <QFileInfo>

#include <libxml/parserInternals.h>
#include <libxml/xmlschemas.h>

namespace {

// Collects libxml2's structured errors as texts.
void GuardaErro(void *poLista, xmlErrorPtr poErro)
{
    if (!poErro || !poErro->message)
        return;
    static_cast<QStringList *>(poLista)->append(
        QStringLiteral("linha %1: %2")
            .arg(poErro->line)
            .arg(QString::fromUtf8(poErro->message).trimmed()));
}

// Schema documents name their imports by location; only local files are opened.
xmlParserInputPtr SoArquivoLocal(const char *psURL, [[maybe_unused]] const char *psID,
                                 xmlParserCtxtPtr poContexto)
{
    const QString lsURL = QString::fromUtf8(psURL ? psURL : "");
    const qsizetype liDoisPontos = lsURL.indexOf(QLatin1Char(':'));
    const bool lbEsquema = liDoisPontos > 1; // "C:" style would be one letter
    // Refused: libxml2 then reports that it failed to load the external entity.
    if (lbEsquema && !lsURL.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return nullptr;
    return xmlNewInputFromFile(poContexto, psURL);
}

// Installs the local-only loader for the lifetime of the object.
class TCarregadorLocal {
public:
    TCarregadorLocal() : FoAnterior(xmlGetExternalEntityLoader())
    {
        xmlSetExternalEntityLoader(SoArquivoLocal);
    }
    ~TCarregadorLocal() { xmlSetExternalEntityLoader(FoAnterior); }

private:
    xmlExternalEntityLoader FoAnterior;
};

} // namespace

void TkvSchemaXML::TLibera::operator()(_xmlSchema *poSchema) const
{
    xmlSchemaFree(poSchema);
}

TkvSchemaXML::TkvSchemaXML(const QString &psArquivo)
{
    if (!QFileInfo(psArquivo).isFile())
        throw EkvSchemaInvalido(QStringLiteral("Schema não encontrado: %1").arg(psArquivo));
    QStringList llErros;
    TCarregadorLocal lCarregador;
    xmlSchemaParserCtxtPtr loContexto =
        xmlSchemaNewParserCtxt(QFileInfo(psArquivo).absoluteFilePath().toUtf8().constData());
    xmlSchemaSetParserStructuredErrors(loContexto, GuardaErro, &llErros);
    FoSchema.reset(xmlSchemaParse(loContexto));
    xmlSchemaFreeParserCtxt(loContexto);
    if (!FoSchema)
        throw EkvSchemaInvalido(QStringLiteral("Schema %1 inválido: %2")
                                    .arg(psArquivo, llErros.join(QStringLiteral("; "))));
}

TkvSchemaXML::~TkvSchemaXML() = default;

QStringList TkvSchemaXML::Valida(_xmlDoc *poDocumento) const
{
    QStringList llErros;
    xmlSchemaValidCtxtPtr loContexto = xmlSchemaNewValidCtxt(FoSchema.get());
    xmlSchemaSetValidStructuredErrors(loContexto, GuardaErro, &llErros);
    const int liResultado = xmlSchemaValidateDoc(loContexto, poDocumento);
    xmlSchemaFreeValidCtxt(loContexto);
    if (liResultado != 0 && llErros.isEmpty())
        llErros << QStringLiteral("documento não validado (código %1)").arg(liResultado);
    return llErros;
}
