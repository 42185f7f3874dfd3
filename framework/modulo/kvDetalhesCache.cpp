/*
 * Saves a record and its detail lists as one unit, each list holding its changes in cache until
 * the record itself is written. Abre loads the lists for a key, Grava writes the record and then
 * the pending rows, and Confirma settles the caches once the caller has committed. FvChaveGravando
 * links the two halves: Grava sets it from the record, and the handlers installed by
 * AdicionaComGravador read it for each detail row. Commit and rollback are left to the caller.
 */
#include "kvDetalhesCache.h"

#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"

#include <QScopeGuard>

namespace {

// The row being applied, but its key field, which is the key being written.
class TLinhaSobChave : public IkvLinhaGravacao {
public:
    TLinhaSobChave(TkvOracleDataSet &pDados, const QString &psChave, const QVariant &pvChave)
        : FLinha(pDados), FsChave(psChave), FvChave(pvChave) {}
    bool Valor(const QString &psCampo, QVariant &pvValor) const override
    {
        // The name is compared without regard to case. The row's own key field is bypassed, since
        // rows typed under a new record were entered before its key existed.
        if (psCampo.compare(FsChave, Qt::CaseInsensitive) != 0)
            return FLinha.Valor(psCampo, pvValor);
        pvValor = FvChave;
        return true;
    }
    void DefineValor(const QString &psCampo, const QVariant &pvValor) override { FLinha.DefineValor(psCampo, pvValor); }

private:
    TkvLinhaDataSet FLinha;
    QString FsChave;
    QVariant FvChave;
};

}  // namespace

TkvOracleDataSet *TkvDetalhesCache::Novo(QObject *poDono, const char *psNome, const QString &psSQL, const QString &psVariavel)
{
    auto *LpDados = new TkvOracleDataSet(poDono);
    LpDados->setObjectName(QLatin1String(psNome));
    LpDados->SetSQL(psSQL);
    LpDados->DeclareVariable(psVariavel);
    // Posted rows wait in the cache until ApplyUpdates; the variable declared above gets its value
    // in Abre.
    LpDados->SetCachedUpdates(true);
    return LpDados;
}

void TkvDetalhesCache::AdicionaComGravador(TkvOracleDataSet *poDados, const TkvMembroPacote &pMembro)
{
    Adiciona(poDados);
    // Only the address is kept, so pMembro must outlive the list's handler, and so must this
    // object.
    const TkvMembroPacote *LpMembro = &pMembro;
    poDados->SetOnApplyRecord([this, LpMembro](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        Applied = true;
        if (Action != QLatin1Char('I') && Action != QLatin1Char('U') && Action != QLatin1Char('D'))
            return;
        // The key is read when the row is applied, not when the handler is installed, so it is
        // valid only while Grava runs.
        TLinhaSobChave LLinha(*Sender, FsVariavel, FvChaveGravando);
        Applied = TkvGravacaoPacote(*LpMembro).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
    });
}

void TkvDetalhesCache::Abre(TkvOracleSession *poSessao, const QVariant &pvChave)
{
    // Pending changes of the previous record are dropped before the lists are bound to the new
    // key.
    Fecha();
    for (TkvOracleDataSet *LpDados : std::as_const(FaDetalhes)) {
        LpDados->SetSession(poSessao);
        LpDados->SetVariable(FsVariavel, pvChave);
        LpDados->Open();
    }
}

void TkvDetalhesCache::Fecha()
{
    for (TkvOracleDataSet *LpDados : std::as_const(FaDetalhes))
        if (LpDados->Active())
            LpDados->Close();
}

void TkvDetalhesCache::Confirma()
{
    for (TkvOracleDataSet *LpDados : std::as_const(FaDetalhes))
        if (LpDados->Active())
            LpDados->CommitUpdates();
}

bool TkvDetalhesCache::Grava(TkvOracleDataSet &poMestre, QChar pcAcao, const TkvMembroPacote &pMembro,
                             const QString &psCampoChave, QString &psNovoRowId)
{
    if (pcAcao != QLatin1Char('I') && pcAcao != QLatin1Char('U') && pcAcao != QLatin1Char('D'))
        return true;
    TkvCampo &LChave = poMestre.FieldByName(psCampoChave);
    // Kept because the call below can write a new key into the row, which has to be undone if a
    // detail then fails.
    const QVariant LvAntes = LChave.AsVariant();
    TkvLinhaDataSet LLinha(poMestre);
    if (!TkvGravacaoPacote(pMembro).Aplica(*poMestre.Session(), pcAcao, LLinha, psNovoRowId))
        return false;
    // A deleted record leaves its lists unapplied.
    if (pcAcao == QLatin1Char('D'))
        return true;
    // Read after the record is written: if the package hands back 57 for a new record, the detail
    // rows go out under 57.
    FvChaveGravando = LChave.AsVariant();
    // Clears the key on return and on exception alike, so no later write can pick up an old one.
    const auto LLimpa = qScopeGuard([this] { FvChaveGravando.clear(); });
    try {
        for (TkvOracleDataSet *LpDados : std::as_const(FaDetalhes))
            if (LpDados->Active() && LpDados->UpdatesPending())
                LpDados->ApplyUpdates();
    } catch (...) {
        // Rolled back by the caller: a new record is still new, the form as typed.
        LChave.SetValue(LvAntes);
        throw;
    }
    return true;
}
