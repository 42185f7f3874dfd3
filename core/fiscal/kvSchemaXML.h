#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

struct _xmlDoc;
struct _xmlSchema;

// A schema file that could not be read or compiled.
class EkvSchemaInvalido : public std::runtime_error {
public:
    explicit EkvSchemaInvalido(const QString &psMensagem)
        : std::runtime_error(psMensagem.toStdString()) {}
};

// An XML schema compiled from a local file. Its imports and includes are read from local
// files only: a schema location on the network is refused, never fetched.
class TkvSchemaXML {
public:
    // Throws EkvSchemaInvalido with libxml2's reasons.
    explicit TkvSchemaXML(const QString &psArquivo);
    ~TkvSchemaXML();

    // One text per violation, "linha N: reason"; empty when the document is valid.
    QStringList Valida(_xmlDoc *poDocumento) const;

private:
    struct TLibera {
        void operator()(_xmlSchema *poSchema) const;
    };
    std::unique_ptr<_xmlSchema, TLibera> FoSchema;
};
