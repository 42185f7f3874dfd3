#pragma once

#include <QString>
#include <QList>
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

// One violation of a schema: libxml2's error code, the line and the reason.
struct TkvViolacaoSchema {
    int iCodigo = 0;
    int iLinha = 0;
    QString sMotivo;
};

// An XML schema compiled from a local file. Its imports and includes are read from local
// files inside one folder only: a schema location on the network, or outside the folder,
// is refused, never fetched.
class TkvSchemaXML {
public:
    // Throws EkvSchemaInvalido with libxml2's reasons. psPastaRaiz is the folder imports may
    // come from; empty: the schema file's own folder.
    explicit TkvSchemaXML(const QString &psArquivo, const QString &psPastaRaiz = QString());
    ~TkvSchemaXML();

    // Compiled once per file (and folder) while the file is unchanged, shared by callers.
    static std::shared_ptr<const TkvSchemaXML> EmCache(const QString &psArquivo,
                                                       const QString &psPastaRaiz = QString());

    // One text per violation, "linha N: reason"; empty when the document is valid.
    QStringList Valida(_xmlDoc *poDocumento) const;
    QList<TkvViolacaoSchema> Violacoes(_xmlDoc *poDocumento) const;

private:
    struct TLibera {
        void operator()(_xmlSchema *poSchema) const;
    };
    std::unique_ptr<_xmlSchema, TLibera> FoSchema;
};
