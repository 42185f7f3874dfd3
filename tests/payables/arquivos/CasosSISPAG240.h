#pragma once

#include "uTBANCO_SISPAG240.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>

// The golden cases of tests/fixtures/sispag240: each folder holds the payments
// (pagamentos.json) and the file the bank must receive (esperado.rem).
namespace CasosSISPAG240 {

QString Pasta();
QStringList Casos();
QJsonObject Le(const QString &psCaso);
QByteArray Esperado(const QString &psCaso);
// The remittance of a case, filled as the lot's file generation fills it.
std::unique_ptr<TSISPAG240_Arquivo> Remessa(const QJsonObject &pCaso);

} // namespace CasosSISPAG240
