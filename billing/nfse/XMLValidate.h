#pragma once

#include <QString>

#include <stdexcept>

struct _xmlDoc;

// A document that its schema refuses: "Validate XML Error (code in eight hexadecimal
// digits), Reason: reason".
class EValidateXMLError : public std::runtime_error {
public:
    EValidateXMLError(int AErrorCode, const QString &AReason);
    int ErrorCode() const { return FiErrorCode; }
    const QString &Reason() const { return FsReason; }

private:
    int FiErrorCode;
    QString FsReason;
};

// Validates the document against one schema file for one namespace; raises
// EValidateXMLError on the first violation. The schema is compiled once and kept while the
// file is unchanged; its imports are read only from psPastaSchemas (empty: the schema's
// own folder), never from the network. A schema that cannot be read raises
// EkvSchemaInvalido.
void ValidateAgainstSchema(_xmlDoc *doc, const QString &schemaLocation, const QString &schemaNS,
                           const QString &psPastaSchemas = QString());
