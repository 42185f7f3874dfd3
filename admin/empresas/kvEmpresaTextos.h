#pragma once

#include <QList>
#include <QPair>
#include <QString>

// What the company screens decide without widgets: the values taken from the CNPJ lookup and
// the situations of a company.
namespace kvEmpresaTextos {

// The document type that holds a company's main activity (CNAE).
constexpr int CiDocumentoCNAE = 16;

// The short name of a company found by the CNPJ lookup: its trade name, or its company name
// when the trade name is missing or starts with "**" (the service's "no trade name").
QString ApelidoDaConsulta(const QString &psFantasia, const QString &psRazaoSocial);

// The situations of a company (consSituacao and its text), in order.
const QList<QPair<int, QString>> &Situacoes();

}  // namespace kvEmpresaTextos
