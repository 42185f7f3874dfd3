#include "kvDetalhesCache.h"

#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"

#include <QScopeGuard>

TkvOracleDataSet *TkvDetalhesCache::Novo(QObject *poDono, const char *psNome, const QString &psSQL, const QString &psVariavel)
{
    auto *LpDados = new TkvOracleDataSet(poDono);
    LpDados->setObjectName(QLatin1String(psNome));
    LpDados->SetSQL(psSQL);
    LpDados->DeclareVariable(psVariavel);
    LpDados->SetCachedUpdates(true);
    return LpDados;
}

void TkvDetalhesCache::Abre(TkvOracleSession *poSessao, const QVariant &pvChave)
{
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
    const QVariant LvAntes = LChave.AsVariant();
    TkvLinhaDataSet LLinha(poMestre);
    if (!TkvGravacaoPacote(pMembro).Aplica(*poMestre.Session(), pcAcao, LLinha, psNovoRowId))
        return false;
    if (pcAcao == QLatin1Char('D'))
        return true;
    FvChaveGravando = LChave.AsVariant();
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
