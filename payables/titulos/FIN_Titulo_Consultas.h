#pragma once
// The lists and look-ups of the title's screens that follow the title: its payee (the
// classifications, services and ledger accounts of a supplier), its company (cost centres)
// and the nominal the payee's kind gives.
#include <QString>
#include <QVariant>

class TkvOracleSession;

// Bound to :CodFornecedor (null: no supplier, every entry).
QString FINSQLClassificacaoTitulo();
QString FINSQLContaTitulo();
QString FINSQLServicoTitulo();
// Bound to :CodEmpresa.
QString FINSQLCCustoTitulo();

// The nominal of a payee of the kind: the person's name (60-62), the bank's full name of the
// company's account (63), empty for the others.
QString FINNominalFavorecido(TkvOracleSession *poSessao, int piTpFavorecido, const QVariant &pvCodPessoa);
