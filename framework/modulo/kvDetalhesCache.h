#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QVariant>

class QObject;
class TkvOracleDataSet;
class TkvOracleSession;
struct TkvMembroPacote;

// The detail lists of a record edited with it and saved in its transaction (cached updates):
// opened for the record's key, written after the record in the order given and under its
// key, confirmed after the commit, dropped when the edit form closes.
class TkvDetalhesCache {
public:
    // psVariavel: the key's variable in every list's statement.
    explicit TkvDetalhesCache(const QString &psVariavel) : FsVariavel(psVariavel) {}

    // A list with cached updates over psSQL, which takes the key as psVariavel.
    static TkvOracleDataSet *Novo(QObject *poDono, const char *psNome, const QString &psSQL, const QString &psVariavel);
    void Adiciona(TkvOracleDataSet *poDados) { FaDetalhes.append(poDados); }
    // Adds a list whose rows go each through pMembro ("I", "U", "D"; the rest acknowledged),
    // the key's argument taking the key being written, the row ids and in/out values that
    // come back written into the row.
    void AdicionaComGravador(TkvOracleDataSet *poDados, const TkvMembroPacote &pMembro);
    const QList<TkvOracleDataSet *> &Lista() const { return FaDetalhes; }

    void Abre(TkvOracleSession *poSessao, const QVariant &pvChave);
    // Whatever was left unsaved is dropped.
    void Fecha();
    // After the commit: the lists take their written rows.
    void Confirma();
    // The key the lists are written under while Grava runs (null otherwise).
    const QVariant &ChaveGravando() const { return FvChaveGravando; }

    // The record's apply-record step for "I", "U" and "D": the row through pMembro; then, but
    // for a delete, the pending rows of every list under the key written back into
    // psCampoChave. A failure gives the key field back its value and goes on to the caller
    // (who rolls back), the lists keeping their pending rows.
    bool Grava(TkvOracleDataSet &poMestre, QChar pcAcao, const TkvMembroPacote &pMembro, const QString &psCampoChave,
               QString &psNovoRowId);

private:
    QString FsVariavel;
    QList<TkvOracleDataSet *> FaDetalhes;
    QVariant FvChaveGravando;
};
