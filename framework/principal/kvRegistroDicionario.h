#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QObject;
class TkvOracleDataSet;
class TkvOracleSession;

// The dictionary entry of a table and the code and description of one of its records, as
// the dialogs of a record (change log, attachments, follow-up notes) read them: QTabela by the
// table's name (compared with its upper case), QRegistro with the names of the entry written
// into its text. Those names come from the entry only, and go into SQL only once the
// catalogue knows them as a table or view and its columns.
class TkvRegistroDicionario {
public:
    // The datasets are made as children of poDono (named QTabela and QRegistro).
    TkvRegistroDicionario(QObject *poDono, TkvOracleSession *poSessao, const QString &psSQLEntrada,
                          const QString &psSQLRegistro);

    // Reads the entry of psTabela; false when the dictionary has none.
    bool LeEntrada(const QString &psTabela);
    // A column of the entry; null without one.
    QVariant Entrada(const QString &psCampo) const;
    // The entry query as it ran, its values written in, for the warnings.
    QString TextoEntrada() const;

    // Reads the record with key piPK; each substitution variable of the record query takes
    // the value of the entry's column paNomes names (the first pair names the table, the
    // others columns). False when a name is unknown to the catalogue or the query failed;
    // TextoRegistro then gives the statement with its values.
    bool LeRegistro(const QList<QPair<QString, QString>> &paNomes, qint64 piPK);
    // The names of the usual record query: TABELA, CAMPOPK and CAMPODESCRICAO from the
    // entry's NOMETABELA, NOMECAMPOCHAVE and CAMPODESCRICAO.
    static QList<QPair<QString, QString>> NomesRegistro();
    QVariant Registro(const QString &psCampo) const;
    QString TextoRegistro() const;

    TkvOracleDataSet *QTabela;
    TkvOracleDataSet *QRegistro;
};
