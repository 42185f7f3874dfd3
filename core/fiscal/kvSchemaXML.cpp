/*
 * Compiles an XML schema with libxml2 and validates parsed documents against it, turning the
 * library's error callbacks into lists of violations. While a schema compiles, a replacement
 * entity loader confines what it imports to one folder. Loader and folder are process-wide state,
 * so a mutex lets one compilation run at a time. EmCache compiles through the constructor or hands
 * out a shared copy; Valida puts the result of Violacoes into words. Compilation failures are
 * thrown, validation problems are returned.
 */
#include "kvSchemaXML.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <libxml/parserInternals.h>
#include <libxml/xmlschemas.h>

#include <mutex>

namespace {

// Collects libxml2's structured errors.
void GuardaErro(void *poLista, xmlErrorPtr poErro)
{
    if (!poErro || !poErro->message)
        return;
    static_cast<QList<TkvViolacaoSchema> *>(poLista)->append(
        {poErro->code, poErro->line, QString::fromUtf8(poErro->message).trimmed()});
}

QStringList Textos(const QList<TkvViolacaoSchema> &plViolacoes)
{
    QStringList llTextos;
    // The reason goes in with the last arg, so a percent sign in libxml2's message is not taken
    // for a placeholder.
    for (const TkvViolacaoSchema &lViolacao : plViolacoes)
        llTextos << QStringLiteral("linha %1: %2").arg(lViolacao.iLinha).arg(lViolacao.sMotivo);
    return llTextos;
}

// The folder that imports may come from, while a schema compiles (one at a time).
std::mutex GTravaCompilacao;
QString GsPastaRaiz;

// Schema documents name their imports by location; only local files inside the folder are
// opened.
xmlParserInputPtr SoArquivoLocal(const char *psURL, [[maybe_unused]] const char *psID,
                                 xmlParserCtxtPtr poContexto)
{
    const QString lsURL = QString::fromUtf8(psURL ? psURL : "");
    const qsizetype liDoisPontos = lsURL.indexOf(QLatin1Char(':'));
    const bool lbEsquema = liDoisPontos > 1; // "C:" style would be one letter
    // Refused: libxml2 then reports that it failed to load the external entity.
    if (lbEsquema && !lsURL.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return nullptr;
    const QString lsCaminho = lbEsquema ? QUrl(lsURL).toLocalFile() : lsURL;
    // The canonical path has links and ".." resolved and is empty when the file does not exist, so
    // the real location is what gets compared. The slash added to the root matters: with root
    // /a/xsd, /a/xsd2/t.xsd is refused.
    const QString lsReal = QFileInfo(lsCaminho).canonicalFilePath();
    if (lsReal.isEmpty() || !lsReal.startsWith(GsPastaRaiz + QLatin1Char('/')))
        return nullptr;
    return xmlNewInputFromFile(poContexto, lsReal.toUtf8().constData());
}

// Installs the local-only loader for the lifetime of the object.
class TCarregadorLocal {
public:
    explicit TCarregadorLocal(const QString &psPastaRaiz)
        : FTrava(GTravaCompilacao), FoAnterior(xmlGetExternalEntityLoader())
    {
        GsPastaRaiz = psPastaRaiz;
        xmlSetExternalEntityLoader(SoArquivoLocal);
    }
    // The body runs before the members are destroyed, so the previous loader is back in place
    // before FTrava lets the next compilation in.
    ~TCarregadorLocal() { xmlSetExternalEntityLoader(FoAnterior); }

private:
    // Declared first so that it is taken first: if the current loader were read without the lock,
    // another compilation's SoArquivoLocal could be saved as the previous one.
    std::lock_guard<std::mutex> FTrava;
    xmlExternalEntityLoader FoAnterior;
};

} // namespace

void TkvSchemaXML::TLibera::operator()(_xmlSchema *poSchema) const
{
    xmlSchemaFree(poSchema);
}

TkvSchemaXML::TkvSchemaXML(const QString &psArquivo, const QString &psPastaRaiz)
{
    const QFileInfo lArquivo(psArquivo);
    if (!lArquivo.isFile())
        throw EkvSchemaInvalido(QStringLiteral("Schema não encontrado: %1").arg(psArquivo));
    const QString lsRaiz =
        QFileInfo(psPastaRaiz.isEmpty() ? lArquivo.absolutePath() : psPastaRaiz).canonicalFilePath();
    QList<TkvViolacaoSchema> llErros;
    TCarregadorLocal lCarregador(lsRaiz);
    xmlSchemaParserCtxtPtr loContexto = xmlSchemaNewParserCtxt(lArquivo.canonicalFilePath().toUtf8().constData());
    xmlSchemaSetParserStructuredErrors(loContexto, GuardaErro, &llErros);
    FoSchema.reset(xmlSchemaParse(loContexto));
    xmlSchemaFreeParserCtxt(loContexto);
    if (!FoSchema)
        throw EkvSchemaInvalido(
            QStringLiteral("Schema %1 inválido: %2").arg(psArquivo, Textos(llErros).join(QStringLiteral("; "))));
}

TkvSchemaXML::~TkvSchemaXML() = default;

std::shared_ptr<const TkvSchemaXML> TkvSchemaXML::EmCache(const QString &psArquivo, const QString &psPastaRaiz)
{
    struct TEntrada {
        QDateTime dAlterado;
        std::shared_ptr<const TkvSchemaXML> oSchema;
    };
    static std::mutex STrava;
    static QHash<QString, TEntrada> SCache;
    const QFileInfo lArquivo(psArquivo);
    const QString lsChave = lArquivo.absoluteFilePath() + QLatin1Char('|') + psPastaRaiz;
    // Read before compiling: if the file changes meanwhile, the entry carries the older time and
    // the next call compiles again.
    const QDateTime ldAlterado = lArquivo.lastModified();
    {
        std::lock_guard lTrava(STrava);
        const auto lIt = SCache.constFind(lsChave);
        if (lIt != SCache.constEnd() && lIt->dAlterado == ldAlterado)
            return lIt->oSchema;
    }
    // Compiled outside the cache lock, so hits on other schemas need not wait. Two threads may
    // compile the same file; the later insert replaces the entry, and the earlier schema lives on
    // while its callers hold it.
    auto loSchema = std::make_shared<const TkvSchemaXML>(psArquivo, psPastaRaiz);
    std::lock_guard lTrava(STrava);
    SCache.insert(lsChave, {ldAlterado, loSchema});
    return loSchema;
}

QList<TkvViolacaoSchema> TkvSchemaXML::Violacoes(_xmlDoc *poDocumento) const
{
    QList<TkvViolacaoSchema> llErros;
    xmlSchemaValidCtxtPtr loContexto = xmlSchemaNewValidCtxt(FoSchema.get());
    xmlSchemaSetValidStructuredErrors(loContexto, GuardaErro, &llErros);
    const int liResultado = xmlSchemaValidateDoc(loContexto, poDocumento);
    xmlSchemaFreeValidCtxt(loContexto);
    // Validation can fail without reporting an error, for instance with -1 for an internal
    // failure. One entry is added so that an empty list keeps meaning a valid document.
    if (liResultado != 0 && llErros.isEmpty())
        llErros.append({liResultado, 0, QStringLiteral("documento não validado (código %1)").arg(liResultado)});
    return llErros;
}

QStringList TkvSchemaXML::Valida(_xmlDoc *poDocumento) const
{
    return Textos(Violacoes(poDocumento));
}
