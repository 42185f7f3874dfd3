#pragma once

#include <QVariant>

// The rules the financial registers' forms follow, as the database states them too.
namespace kvFinRegras {

// Use of a classification that groups others ("Conta Totalizadora"); the tree's root marker.
constexpr int CiUsoTotalizadora = 120;
constexpr int CiSemPai = -999;
// Posting kind of a document type that takes the accounts of the title: no ledger account.
constexpr int CiDebitoContasDoTitulo = 122;

// Whether a document type of posting kind pvTipoDebito needs its own ledger account.
bool ExigeContaContabil(const QVariant &pvTipoDebito);
// Whether a classification may be changed: a new one (no code yet) or one above 0; codes up
// to 0 are the system's.
bool ClassificacaoEditavel(const QVariant &pvCodigo);
// The collection-default flag as CADCLASSPADRAO takes it: 1 or 0.
int PadraoCobranca(const QVariant &pvValor);

}  // namespace kvFinRegras
