/*
 * Validation runs in two steps: the root element's namespace is compared with the expected one,
 * then the whole document goes through a compiled schema from TkvSchemaXML's cache. Both refusals
 * leave as EValidateXMLError, so a caller handles one type.
 */
#include "XMLValidate.h"

#include "kvSchemaXML.h"

#include <libxml/tree.h>
#include <libxml/xmlerror.h>

// The code is printed as unsigned, zero-padded hexadecimal: 1845 appears as 00000735.
EValidateXMLError::EValidateXMLError(int AErrorCode, const QString &AReason)
    : std::runtime_error(QString::asprintf("Validate XML Error (%.8x), Reason: %s", unsigned(AErrorCode),
                                           AReason.toUtf8().constData())
                             .toStdString()),
      FiErrorCode(AErrorCode), FsReason(AReason)
{
}

void ValidateAgainstSchema(_xmlDoc *doc, const QString &schemaLocation, const QString &schemaNS,
                           const QString &psPastaSchemas)
{
    const auto loSchema = TkvSchemaXML::EmCache(schemaLocation, psPastaSchemas);
    // The schema is registered for one namespace: a document of another has no declaration
    // in it.
    const xmlNode *loRaiz = xmlDocGetRootElement(doc);
    // A missing root or a root without a namespace gives an empty string here, which differs from
    // every non-empty schemaNS.
    const QString lsNamespace = loRaiz && loRaiz->ns && loRaiz->ns->href
                                    ? QString::fromUtf8(reinterpret_cast<const char *>(loRaiz->ns->href))
                                    : QString();
    // An empty schemaNS skips this check.
    if (!schemaNS.isEmpty() && lsNamespace != schemaNS)
        throw EValidateXMLError(XML_SCHEMAV_CVC_ELT_1,
                                QStringLiteral("o elemento raiz está no namespace \"%1\", e o schema é de \"%2\"")
                                    .arg(lsNamespace, schemaNS));
    const QList<TkvViolacaoSchema> llViolacoes = loSchema->Violacoes(doc);
    // Later violations are dropped; the line number survives only inside the reason text.
    if (!llViolacoes.isEmpty())
        throw EValidateXMLError(llViolacoes.first().iCodigo,
                                QStringLiteral("linha %1: %2").arg(llViolacoes.first().iLinha).arg(llViolacoes.first().sMotivo));
}
