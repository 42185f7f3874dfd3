#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// What the logon needs to know of database servers before it logs on: the services of the
// PostgreSQL service file (the aliases the logon offers), connection strings composed from
// typed values, whether a host and its server answer, and the logo of a database kept from
// the last logon to it.
namespace kvServidorBanco {

// The service file in use (PGSERVICEFILE, ~/.pg_service.conf, PGSYSCONFDIR/pg_service.conf);
// empty when there is none.
QString ArquivoServicos();
// Service names and the database each names (empty when it names none). Throws EInOutError
// when the file exists but cannot be read.
QMap<QString, QString> Servicos(const QString &psArquivo);

// "key=value ..." with each value quoted as libpq expects; empty values are left out.
QString ComporConexao(const QList<std::pair<QString, QString>> &paValores);
// The value of psChave in a connection string; empty when it has none.
QString ValorConexao(const QString &psConexao, const QString &psChave);

// The host's name resolves (or, for a socket folder, the folder exists); psErro says why not.
bool HostExiste(const QString &psHost, QString &psErro);
// A server accepts connections on the port within piEspera milliseconds.
bool PortaResponde(const QString &psHost, int piPorta, int piEspera, QString &psErro);

// The logo last read from the database psConexao; empty when none was kept.
QByteArray LogoGuardado(const QString &psConexao);
// Keeps the logo (an empty one removes what was kept). Failures are ignored: the logo is
// a nicety.
void GuardaLogo(const QString &psConexao, const QByteArray &psImagem);

}  // namespace kvServidorBanco
