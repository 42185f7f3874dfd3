#pragma once

#include "nfs_tipo_complexo.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// The RPS cases of the golden documents: a folder per case holding entrada.txt, the values
// set, one "name=value" a line ("base=folder" first takes another case's values of the same
// folder; "#" starts a comment).
namespace CasosRPS {

// The file's bytes; throws when it cannot be read.
QByteArray LeArquivo(const QString &psCaminho);
QMap<QString, QString> LeEntrada(const QString &psPasta, const QString &psCaso);
// Applies the case's setters, and the groups the interface has no setter for, to the RPS.
void Preenche(TNFSCRPS &poRPS, const QMap<QString, QString> &paValores);

} // namespace CasosRPS
