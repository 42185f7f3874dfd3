#pragma once

#include <QList>
#include <QPair>
#include <QString>

// What the company screens decide without widgets: the situations of a company.
namespace kvEmpresaTextos {

// The document type that holds a company's main activity (CNAE).
constexpr int CiDocumentoCNAE = 16;

// The situations of a company (consSituacao and its text), in order.
const QList<QPair<int, QString>> &Situacoes();

}  // namespace kvEmpresaTextos
