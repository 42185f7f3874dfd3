#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

struct _xmlDoc;
struct _xmlNode;

// Outside XML that was refused: larger than the limit, or not well-formed.
class EkvXMLInvalido : public std::runtime_error {
public:
    explicit EkvXMLInvalido(const QString &psMensagem)
        : std::runtime_error(psMensagem.toStdString()) {}
};

// A parsed XML document that came from outside the program: web-service replies, returned
// batch files, imported invoices. It is read with no network access, no external DTD or
// entity loaded and no entity substituted, and only up to a size limit. Owns the document.
class TkvDocumentoXML {
public:
    static constexpr qsizetype CLimitePadrao = 32 * 1024 * 1024;

    // Throws EkvXMLInvalido for a text above piLimite bytes or one that does not parse.
    static TkvDocumentoXML Le(const QByteArray &paXML, qsizetype piLimite = CLimitePadrao);

    TkvDocumentoXML(TkvDocumentoXML &&poOutro) noexcept;
    TkvDocumentoXML &operator=(TkvDocumentoXML &&poOutro) noexcept;
    TkvDocumentoXML(const TkvDocumentoXML &) = delete;
    TkvDocumentoXML &operator=(const TkvDocumentoXML &) = delete;
    ~TkvDocumentoXML();

    _xmlDoc *Documento() const { return FoDocumento; }
    _xmlNode *Raiz() const;

private:
    explicit TkvDocumentoXML(_xmlDoc *poDocumento) : FoDocumento(poDocumento) {}
    _xmlDoc *FoDocumento = nullptr;
};

// Walking the elements of a parsed document. Names match by the element's local name, so
// a child is found whatever prefix (or namespace) the sender gave it; a name written with
// a prefix matches that qualified name too.
namespace kvXML {

QString NomeLocal(const _xmlNode *poNo);
// First element among the direct children of poPai with that name; nullptr when none.
_xmlNode *Filho(const _xmlNode *poPai, const QString &psNome);
// Next element after poNo among its siblings; nullptr when none.
_xmlNode *ProximoElemento(const _xmlNode *poNo);
// The element's own text and CDATA children joined. Entity references are not expanded:
// what an undeclared or external entity would have brought in is simply missing.
QString Texto(const _xmlNode *poNo);

} // namespace kvXML
