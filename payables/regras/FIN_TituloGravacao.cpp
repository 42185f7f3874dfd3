/*
 * Writes a title and its rows in one transaction. Grava applies the header, the accounting rows,
 * the instalments and the extras in that order, and commits at the end. The callbacks that Liga
 * installs turn each cached row into a package call and pass keys downwards: the header's apply
 * leaves the title's key for the rows, and the instalments' apply leaves a map from typed key to
 * stored key for the extras. Changing the order would leave the lower rows without their parent's
 * key. Grava does not run the check in ErroAntesDeGravar, so a caller who wants it asks first.
 */
#include "FIN_TituloGravacao.h"

#include "FIN_TituloRegras.h"
#include "Pkgfin.h"
#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <QHash>

namespace {

// The name is compared exactly, case included; one that is not in the package's list is a
// programming error and throws.
const TkvMembroPacote &Membro(const char *psNome)
{
    for (const TkvMembroPacote &M : TPkgfin::Membros())
        if (qstrcmp(M.sNome, psNome) == 0)
            return M;
    throw std::logic_error(psNome);
}

// The row being applied, with some fields read from elsewhere.
class TLinha : public IkvLinhaGravacao {
public:
    explicit TLinha(TkvOracleDataSet &pDados) : FLinha(pDados) {}
    void Substitui(const QString &psCampo, const QVariant &pvValor) { FaValores.insert(psCampo.toUpper(), pvValor); }
    // A substituted value wins even when it is null: the lookup then still answers true, so the
    // package gets null and not what the row holds.
    bool Valor(const QString &psCampo, QVariant &pvValor) const override
    {
        const auto LIt = FaValores.constFind(psCampo.toUpper());
        if (LIt == FaValores.cend())
            return FLinha.Valor(psCampo, pvValor);
        pvValor = LIt.value();
        return true;
    }
    // Writes go to the dataset's row and not to the substitutes, so a key the package gives back
    // can be read from the field after the apply.
    void DefineValor(const QString &psCampo, const QVariant &pvValor) override { FLinha.DefineValor(psCampo, pvValor); }

private:
    TkvLinhaDataSet FLinha;
    QHash<QString, QVariant> FaValores;
};

// A missing or closed dataset adds up to zero, and so does a cell that does not read as a decimal.
// The walk moves the cursor, hence the disabled controls and the row number put back.
TkvCentavos Soma(TkvOracleDataSet *poDados, const char *psCampo)
{
    TkvCentavos LTotal;
    if (!poDados || !poDados->Active())
        return LTotal;
    poDados->DisableControls();
    const int LiLinha = poDados->RecNo();
    for (poDados->First(); !poDados->Eof(); poDados->Next())
        // The stored decimal text, never through a double.
        LTotal += TkvCentavos::DeDecimal(QString::fromLatin1(poDados->FieldByName(QLatin1String(psCampo)).AsBytes()))
                      .value_or(TkvCentavos());
    poDados->SetRecNo(LiLinha);
    poDados->EnableControls();
    return LTotal;
}

// Without pending changes the callbacks do not run, so unchanged instalments never enter the key
// map.
void Aplica(TkvOracleDataSet *poDados)
{
    if (poDados && poDados->Active() && poDados->UpdatesPending())
        poDados->ApplyUpdates();
}

}  // namespace

// Only the pointers are copied; the datasets must outlive this object.
TFINTituloGravacao::TFINTituloGravacao(const TFINTituloDados &poDados) : FDados(poDados) {}

TkvCentavos TFINTituloGravacao::Diferenca() const
{
    return Soma(FDados.pValores, "VALOR") - Soma(FDados.pVencimentos, "VALOR");
}

QString TFINTituloGravacao::ErroAntesDeGravar() const
{
    // A row still being typed is posted first, otherwise its amount would be missing from the
    // totals. The header is not posted here.
    for (TkvOracleDataSet *LpDados : {FDados.pValores, FDados.pVencimentos, FDados.pOutros})
        if (LpDados && LpDados->Active() && (LpDados->State() == dsEdit || LpDados->State() == dsInsert))
            LpDados->Post();
    const int LiSituacao = FDados.pTitulo->FieldByName(QStringLiteral("CONSSITUACAO")).AsVariant().toInt();
    return FINErroDiferenca(Diferenca(), LiSituacao);
}

// The callbacks capture the shared pointers and not this object, so they do not depend on its
// lifetime.
void TFINTituloGravacao::Liga()
{
    // Filled by the apply of the header and of the instalments, read by the rows below them.
    auto LpCodTitulo = FpCodTitulo;
    auto LpVencimentos = std::make_shared<QHash<qint64, QVariant>>();

    FDados.pTitulo->SetOnApplyRecord([LpCodTitulo](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        TLinha LLinha(*Sender);
        // The package's supplier parameter has another name than the view's field, so the value is
        // passed across by hand.
        LLinha.Substitui(QStringLiteral("CODFORNECEDOR"), Sender->FieldByName(QStringLiteral("CODPESSOA")).AsVariant());
        Applied = TkvGravacaoPacote(Membro("TITULOCAD")).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
        *LpCodTitulo = Sender->FieldByName(QStringLiteral("CODTITULO")).AsVariant();
    });
    if (FDados.pValores)
        FDados.pValores->SetOnApplyRecord([LpCodTitulo](TkvOracleDataSet *Sender, QChar Action, bool &Applied,
                                                         QString &NewRowId) {
            TLinha LLinha(*Sender);
            LLinha.Substitui(QStringLiteral("CODTITULO"), *LpCodTitulo);
            Applied = TkvGravacaoPacote(Membro("CADTITULOVALOR")).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
        });
    if (FDados.pVencimentos)
        FDados.pVencimentos->SetOnApplyRecord([LpCodTitulo, LpVencimentos](TkvOracleDataSet *Sender, QChar Action,
                                                                           bool &Applied, QString &NewRowId) {
            TkvCampo &LCodigo = Sender->FieldByName(QStringLiteral("CODTITULOVENCIMENTO"));
            // Read before the apply, which can replace the field with the stored key; afterwards
            // the local number would be lost and the extras could not be matched.
            const qint64 LiLocal = LCodigo.AsVariant().toLongLong();
            TLinha LLinha(*Sender);
            LLinha.Substitui(QStringLiteral("CODTITULO"), *LpCodTitulo);
            // A local number means nothing to the database, so the package receives null for a new
            // instalment.
            if (LiLocal <= 0)
                LLinha.Substitui(QStringLiteral("CODTITULOVENCIMENTO"), QVariant());
            Applied = TkvGravacaoPacote(Membro("CADTITULOVENCTO")).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
            // A new instalment typed as -2 and stored as 731 is entered as -2 to 731; an edited
            // one maps its key to itself.
            LpVencimentos->insert(LiLocal, LCodigo.AsVariant());
        });
    if (FDados.pOutros)
        FDados.pOutros->SetOnApplyRecord([LpVencimentos](TkvOracleDataSet *Sender, QChar Action, bool &Applied,
                                                         QString &NewRowId) {
            TLinha LLinha(*Sender);
            const qint64 LiVencimento = Sender->FieldByName(QStringLiteral("CODTITULOVENCIMENTO")).AsVariant().toLongLong();
            // An extra under an instalment that was not applied in this save finds no entry and
            // keeps its own key, which is already a stored one.
            if (LpVencimentos->contains(LiVencimento))
                LLinha.Substitui(QStringLiteral("CODTITULOVENCIMENTO"), LpVencimentos->value(LiVencimento));
            Applied = TkvGravacaoPacote(Membro("CADTITULOEXTRA")).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
        });
    FbLigado = true;
}

void TFINTituloGravacao::Grava()
{
    if (!FbLigado)
        Liga();
    TkvOracleSession &LSessao = *FDados.pTitulo->Session();
    TkvOracleDataSet &LTitulo = *FDados.pTitulo;
    // Both values are taken before the header's apply, since a new title has its key filled in by
    // then and would no longer look new.
    const bool LbNovo = LTitulo.FieldByName(QStringLiteral("CODTITULO")).AsVariant().toLongLong() <= 0;
    const int LiSituacao = LTitulo.FieldByName(QStringLiteral("CONSSITUACAO")).AsVariant().toInt();
    // Emptied in place, not replaced: the callbacks hold this same pointer.
    FpCodTitulo->clear();
    try {
        // The header always reaches the package: its key is what the rows are written under.
        if (!LTitulo.UpdatesPending()) {
            LTitulo.Edit();
            LTitulo.Post();
        }
        LTitulo.ApplyUpdates();
        Aplica(FDados.pValores);
        Aplica(FDados.pVencimentos);
        const QVariant LvCodTitulo = *FpCodTitulo;
        // Only a stored advance comes here. A difference of either sign is sent to the package as
        // the adjustment; at zero the advance is closed if the caller confirms, and with no
        // callback or a refusal it stays as it is.
        if (!LbNovo && LiSituacao == FINTitulo::SituacaoPrestacaoContas) {
            const TkvCentavos LDiferenca = Diferenca();
            TPkgfin LPacote(&LSessao);
            if (LDiferenca.Centavos() != 0)
                LPacote.Atualizaadiantamento(LvCodTitulo, LDiferenca.ParaPacote());
            else if (ConfirmaLiquidacao && ConfirmaLiquidacao())
                LPacote.Liquidaadiantamento(LvCodTitulo);
        }
        Aplica(FDados.pOutros);
        // Stored before the commit, so that a failing attachment also undoes the new title.
        if (LbNovo && GravaAnexo)
            GravaAnexo(LvCodTitulo);
        LSessao.Commit();
    } catch (...) {
        LSessao.Rollback();
        throw;
    }
    // The cached changes are dropped only once the commit has succeeded; doing it earlier would
    // leave nothing to retry after a rollback.
    for (TkvOracleDataSet *LpDados : {FDados.pTitulo, FDados.pValores, FDados.pVencimentos, FDados.pOutros})
        if (LpDados && LpDados->Active())
            LpDados->CommitUpdates();
}
